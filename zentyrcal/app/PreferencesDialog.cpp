/*
 * Declares the preferences window as tables of controls and handlers, builds it from them, and
 * moves values between its controls and two preference stores. Opening fills the controls from the
 * sensor and both stores. OK writes the check boxes and the sensor's port and type to gNewPrefs.
 * The reminder period follows another path: each choice goes to gKwx_Prefs at once, and Cancel
 * puts back the value saved at opening. Reset also writes at once, and Cancel does not undo it.
 */
#include "zentyrcal/app/PreferencesDialog.h"

#include "common/texts/Vosk3_10_Strings.h"
#include "common/ui/LabelExpansion.h"
#include "common/ui/NetbookControls.h"
#include "common/ui/StaticTextEX.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/PopupMenu.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "zentyrcal/app/AdvancedSettings.h"
#include "zentyrcal/app/Globals.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <array>

namespace zentyr::app {
namespace {

using namespace ui::builder;
using D = PreferencesDialog;

constexpr Look kHeading{"SettingsHeading", {"System", 13}, rgb(0xBCBCBC), {}};
constexpr Look kLinkedText{"SettingsLinkedText", {"System", 13}, rgb(0x9A9A9A), {}};
constexpr Look kSensorInfo{"SensorInformation", {"System", 0}, rgb(0xA9ABA9), {}};
constexpr FontSpec kGroupFont{"System", 10};

// Each value below names a check box of kControls as plain text. Renaming a box without changing
// it here breaks the pairing, and the compiler cannot tell.
constexpr Property kLinkedToNetbook[] = {{"LinkCtl", "mNetbookCtls"}};
constexpr Property kLinkedToLCDNative[] = {{"LinkCtl", "mLCDNative"}};
constexpr Property kLinkedToUpdates[] = {{"LinkCtl", "m_CheckForUpdates"}};
constexpr Property kLinkedToSharing[] = {{"LinkCtl", "m_Sharing"}};

// "USB" is the port's own name in every language.
QString portRows() { return QStringLiteral("USB\r") + texts::Vosk3_10_Strings::IDS_None(); }

// This and the helpers below hold what repeated rows share. They are constexpr so that kControls
// can be a compile-time table.
constexpr ControlSpec group(const char* name, Place place, int tab)
{
    return control(name, kind::GroupBox, place).withFont(kGroupFont).tab(tab);
}
constexpr ControlSpec heading(const char* name, Place place, const char* textKey, int tab)
{
    return control(name, kind::Label, place).withText(key(textKey)).withLook(kHeading).seeThrough().tab(tab);
}
constexpr ControlSpec box(const char* name, Place place, int tab)
{
    return control(name, kind::CheckBox, place).tab(tab);
}
constexpr ControlSpec linkedText(const char* name, Place place, const char* textKey, int tab)
{
    return control(name, "StaticTextEX", place).withText(key(textKey)).withLook(kLinkedText).seeThrough().tab(tab);
}
// The place is in the window's coordinates, not the group's: mSerial at 143, 119 lies 123 across
// and 10 down from the corner of SensorInfo at 20, 109.
constexpr ControlSpec sensorInfo(const char* name, Place place, int tab)
{
    return control(name, kind::Label, place).in("SensorInfo").withLook(kSensorInfo).seeThrough().tab(tab);
}

constexpr WindowSpec kWindowSpec = settingsFrame("Vosk3_10_Strings.IDS_Preferences");

// The left column (sensor, its information, updates, sharing), the divider, the right column
// (reminder, reset, palette, the hidden LCD option); the port section lies below the content
// area. Advanced Settings, Cancel and OK at the bottom right.
constexpr ControlSpec kControls[] = {
    settingsOK("PB_OK1").tab(8),
    settingsCancel("PB_Cancel1").tab(9),
    control("PB_AdvSettings", kind::PushButton, {410, 248, 188, 22})
        .withText(key("Vosk3_10_Strings.IDS_AdvancedSettings"))
        .anchoredTo(kRight | kBottom)
        .tab(7),
    group("GroupBox1", {20, 32, 242, 46}, 0),
    control("mSensorMenu", kind::PopupMenu, {31, 47, 220, 20})
        .in("GroupBox1")
        .rows(key("Vosk3_10_Strings.IDS_None"), 0)
        .tab(0),
    line("Line1", {279, 14, 279, 170}, 1, 0x000000).tab(4),
    group("GroupBox2", {37, 422, 242, 46}, 1),
    control("mPortMenu", kind::PopupMenu, {48, 436, 220, 20}).in("GroupBox2").rows(text(&portRows), 0).tab(0),
    group("SensorInfo", {20, 109, 242, 62}, 6),
    sensorInfo("ScreenTitle", {31, 119, 100, 20}, 0)
        .withText(key("Vosk3_10_Strings.IDS_Preferences_4"))
        .aligned(Align::Right),
    sensorInfo("StaticText2", {31, 142, 100, 20}, 1)
        .withText(key("Vosk3_10_Strings.IDS_Preferences_5"))
        .aligned(Align::Right),
    sensorInfo("mSerial", {143, 119, 108, 20}, 2).withText(literal("88888888")),
    sensorInfo("mVersion", {143, 142, 108, 20}, 3).withText(literal("na")),
    group("GroupBox4", {296, 32, 302, 46}, 2),
    control("mRecalMenu", kind::PopupMenu, {307, 46, 279, 20})
        .in("GroupBox4")
        .rows(key("Vosk3_10_Strings.IDS_Preferences7"), 0)
        .tab(0),
    box("m_CheckForUpdates", {20, 185, 18, 20}, 6),
    settingsHelp("PB_Help").tab(10),
    heading("TargetLumValuesGroupText", {302, 12, 296, 20}, "Vosk3_10_Strings.IDS_Preferences_2", 11),
    heading("TargetLumValuesGroupText1", {26, 12, 236, 20}, "Vosk3_10_Strings.IDS_Sensor", 12),
    control("TargetLumValuesGroupText11", kind::Label, {43, 405, 236, 20})
        .withText(key("Vosk3_10_Strings.IDS_Port"))
        .withFont({"System", 13})
        .textIn(0x000000)
        .backIn(ui::kDialogBackColour)
        .tab(13),
    heading("TargetLumValuesGroupText111", {26, 89, 236, 20}, "Vosk3_10_Strings.IDS_Preferences_1", 14),
    group("GroupBox5", {296, 109, 302, 46}, 3),
    control("PB_Reset", kind::PushButton, {307, 120, 153, 22})
        .in("GroupBox5")
        .withText(key("Vosk3_10_Strings.IDS_Reset"))
        .tab(0),
    heading("TargetLumValuesGroupText12", {302, 89, 296, 20}, "Vosk3_10_Strings.IDS_Preferences_6", 16),
    box("mLCDNative", {333, 214, 18, 20}, 5).hidden(),
    linkedText("mNetbookCtlsText", {357, 185, 241, 20}, "Vosk3_10_Strings.IDS_Netbook_Controls_Option", 17)
        .with(kLinkedToNetbook),
    control("StaticTextEX2", "StaticTextEX", {357, 214, 241, 20})
        .withText(key("Vosk3_10_Strings.IDS_LCD_Native"))
        .withLook(kLinkedText)
        .backIn(ui::kDialogBackColour)
        .with(kLinkedToLCDNative)
        .tab(18)
        .hidden(),
    linkedText("StaticTextEX3", {44, 185, 270, 20}, "SoftwareUpdateSTRs.IDS_SU_AutomaticallyCheck", 19)
        .with(kLinkedToUpdates),
    box("mNetbookCtls", {333, 185, 18, 20}, 20),
    box("m_Sharing", {20, 214, 18, 20}, 21),
    linkedText("StaticTextEX4", {44, 216, 270, 40}, "ActivationStrings.IDS_Sharing", 23)
        .with(kLinkedToSharing)
        .wrapped(),
};

// Each handler is tied to its control by name alone, so the names must match the rows of
// kControls; kWindow stands for the window itself.
constexpr Binding<D> kBindings[] = {
    on("PB_OK1", Event::Action, &D::PB_OK1_Action),
    on("PB_Cancel1", Event::Action, &D::PB_Cancel1_Action),
    on("PB_AdvSettings", Event::Action, &D::PB_AdvSettings_Action),
    on("mSensorMenu", Event::Change, &D::mSensorMenu_Change),
    on("mPortMenu", Event::Change, &D::mPortMenu_Change),
    on("mRecalMenu", Event::Change, &D::mRecalMenu_Change),
    on("PB_Help", Event::Action, &D::PB_Help_Action),
    on("PB_Reset", Event::Action, &D::PB_Reset_Action),
    on(kWindow, Event::KeyDown, &D::Event_KeyDown),
};
// The constructor builds from these same tables. A table added to one call must be added to the
// other, or the declared window and the built one differ.
const DeclareWindow kDeclared{declare("PreferencesDialog", &kWindowSpec, {kControls}, kBindings)};

// Kept in gKwx_Prefs, not in gNewPrefs like the check boxes. Opening reads it, the reminder popup
// writes it and Cancel restores it.
const QString kRecalDays = QStringLiteral("RecalDays");

// The reminder's rows: the days each writes; a stored period above a row's days opens the
// popup on a later row.
constexpr std::array<int64_t, 10> kRowDays = {0, 1, 2, 7, 14, 30, 60, 90, 120, 180};

// ResetDontShowAgain, in its order: each key's whole remembered answer.
struct ResetKey {
    const char* key;
    bool asText;  // the text "False", else the integer 0
};
// Reset touches these keys and no others, so a new message with a remembered answer needs a row
// here. Only the silent callout's answer is written as text.
constexpr ResetKey kResetKeys[] = {
    {"dontShowAgain_IterativeGray", false},           {"dontShowAgain_CoreSampleTechCheck", false},
    {"dontShowAgain_WaitToAdjustBrightness", false},  {"dontShowAgain_AdjustBrightness", false},
    {"dontShowAgain_FirstTimeVideo", false},          {"dontShowAgain_ZentyrProof_Fullscreen_Instructions", false},
    {"dontShowAgain_RLS_CalibrationSettings", false}, {"dontShowAgain_Softproof_InstallSampleProfiles", false},
    {"dontShowAgain_Silent_RLS_CalloutSeen", true},   {"dontShowAgain_UnisyncZentyrTune", false},
    {"dontShowAgain_UnisyncCalibrateAll", false},     {"dontShowAgain_UnisyncMeasureLuminance", false},
};

// The Booleans OK stores, in its order, each from its check box.
struct BoxKey {
    const char* key;
    // An accessor rather than a widget pointer, because the table is constant and shared while
    // each window has its own boxes.
    QCheckBox* (D::*box)() const;
};
// Opening and OK both walk these rows, so a new option needs one row and its box. LCD_Native is
// listed although its box is hidden: its stored value is loaded into the box and written back by
// OK.
constexpr BoxKey kBoxKeys[] = {
    {"LCD_Native", &D::mLCDNative},
    {"shareInformation", &D::m_Sharing},
    {"SU_Check", &D::m_CheckForUpdates},
    {ui::kNetbookControlsKey, &D::mNetbookCtls},
};

}  // namespace

// Without a main window or a placement service the window stays where it is; an unset
// existingMainWindow counts as no window.
void centreOverMainWindow(const ui::DialogContext& context, QWidget& window)
{
    QWidget* main = context.existingMainWindow ? context.existingMainWindow() : nullptr;
    if (main && context.placement)
        context.placement->PositionWindowOnCurrentDevice(&window, main);
}

// The context is dereferenced before the body runs, so services.context must be set.
PreferencesDialog::PreferencesDialog(const SettingsServices& services, QWidget* parent)
    : HackWindow(*services.context, parent), m_services(services)
{
    buildFrom(*this, kWindowSpec, {kControls}, kBindings);
}

// The accessors, in the order of the control table.
ZENTYR_CONTROL_OF(D, QPushButton, PB_OK1)
ZENTYR_CONTROL_OF(D, QPushButton, PB_Cancel1)
ZENTYR_CONTROL_OF(D, QPushButton, PB_AdvSettings)
ZENTYR_CONTROL_OF(D, QGroupBox, GroupBox1)
ZENTYR_CONTROL_OF(D, PopupMenu, mSensorMenu)
ZENTYR_CONTROL_OF(D, QWidget, Line1)
ZENTYR_CONTROL_OF(D, QGroupBox, GroupBox2)
ZENTYR_CONTROL_OF(D, PopupMenu, mPortMenu)
ZENTYR_CONTROL_OF(D, QGroupBox, SensorInfo)
ZENTYR_CONTROL_OF(D, QLabel, ScreenTitle)
ZENTYR_CONTROL_OF(D, QLabel, StaticText2)
ZENTYR_CONTROL_OF(D, QLabel, mSerial)
ZENTYR_CONTROL_OF(D, QLabel, mVersion)
ZENTYR_CONTROL_OF(D, QGroupBox, GroupBox4)
ZENTYR_CONTROL_OF(D, PopupMenu, mRecalMenu)
ZENTYR_CONTROL_OF(D, QCheckBox, m_CheckForUpdates)
ZENTYR_CONTROL_OF(D, QPushButton, PB_Help)
ZENTYR_CONTROL_OF(D, QLabel, TargetLumValuesGroupText)
ZENTYR_CONTROL_OF(D, QLabel, TargetLumValuesGroupText1)
ZENTYR_CONTROL_OF(D, QLabel, TargetLumValuesGroupText11)
ZENTYR_CONTROL_OF(D, QLabel, TargetLumValuesGroupText111)
ZENTYR_CONTROL_OF(D, QGroupBox, GroupBox5)
ZENTYR_CONTROL_OF(D, QPushButton, PB_Reset)
ZENTYR_CONTROL_OF(D, QLabel, TargetLumValuesGroupText12)
ZENTYR_CONTROL_OF(D, QCheckBox, mLCDNative)
ZENTYR_CONTROL_OF(D, ui::StaticTextEX, mNetbookCtlsText)
ZENTYR_CONTROL_OF(D, ui::StaticTextEX, StaticTextEX2)
ZENTYR_CONTROL_OF(D, ui::StaticTextEX, StaticTextEX3)
ZENTYR_CONTROL_OF(D, QCheckBox, mNetbookCtls)
ZENTYR_CONTROL_OF(D, QCheckBox, m_Sharing)
ZENTYR_CONTROL_OF(D, ui::StaticTextEX, StaticTextEX4)

void PreferencesDialog::onOpen()
{
    // Dereferenced without a test, here and in the handlers that store values, so the globals must
    // be set before the window opens.
    Globals& globals = *m_services.globals;
    (void)sensor().Initialize(0, 0);
    // Saved before the popup can be used, because a choice there overwrites the stored period at
    // once and Cancel needs the old one.
    mSavedRecalPeriod = globals.gKwx_Prefs->GetValueInteger(kRecalDays);

    // Both popups stay hidden while they are filled, so neither handler runs.
    mPortMenu()->hide();
    mSensorMenu()->hide();
    // The control table already gives the popup its "None" row at index 0, so this row becomes
    // index 1, the one chosen below when a device is present.
    mSensorMenu()->AddRow(QStringLiteral("ZentyrC"));
    if (sensor().DeviceIsPresent()) {
        mSensorMenu()->setListIndex(1);
        SetCurrentPortItem();
    } else {
        mPortMenu()->setListIndex(kPortNone);
        mSensorMenu()->setListIndex(0);
    }
    centreOverMainWindow(m_context, *this);
    mPortMenu()->show();
    mSensorMenu()->show();

    // Hidden so that setting the row does not count as a choice. Otherwise a stored period of 10
    // days, which opens on the 14-day row, would be overwritten with 14 just by opening the
    // window.
    mRecalMenu()->hide();
    mRecalMenu()->setListIndex(0);
    // The last row that passes wins, which rounds the period up to the next one offered. A stored
    // 7 exceeds 0, 1 and 2 but not 7, so it opens on row 3, exactly 7 days; 10 opens on row 4, 14
    // days; 200 exceeds every entry and opens on row 9, 180 days. Zero or less leaves row 0.
    for (size_t row = 1; row < kRowDays.size(); ++row)
        if (mSavedRecalPeriod > kRowDays[row - 1])
            mRecalMenu()->setListIndex(int(row));
    mRecalMenu()->show();

    PB_AdvSettings()->show();
    mNetbookCtls()->show();
    mNetbookCtlsText()->show();
    mLCDNative()->hide();
    StaticTextEX2()->hide();

    store::Preferences& prefs = *globals.gNewPrefs;
    for (const BoxKey& row : kBoxKeys)
        (this->*row.box)()->setChecked(prefs.GetValueBoolean(QString::fromLatin1(row.key)));

    UpdateDeviceInformation();
    // The modal run shows the window.
    update();
}

void PreferencesDialog::mRecalMenu_Change()
{
    // Drops the changes onOpen makes while it has the popup hidden. isHidden tests the popup's own
    // flag; isVisible would not do, as it is also false while the window itself is not yet on the
    // screen.
    if (mRecalMenu()->isHidden())
        return;
    const int row = mRecalMenu()->ListIndex();
    // A negative index means no row is selected, and the stored period is left alone.
    if (row < 0)
        return;
    // The popup's rows come from a text, so nothing ties their number to the ten entries of
    // kRowDays. A row past the table gives the last period, 180 days.
    const int64_t days = row < int(kRowDays.size()) ? kRowDays[size_t(row)] : kRowDays.back();
    m_services.globals->gKwx_Prefs->SetValue(kRecalDays, days);
}

void PreferencesDialog::PB_OK1_Action()
{
    // The reminder period is absent from what OK writes because mRecalMenu_Change has already
    // stored it.
    store::Preferences& prefs = *m_services.globals->gNewPrefs;
    // One object serves both reads, so the port and the type stored belong together.
    plugins::SensorObject current = sensor();
    prefs.SetValue(QStringLiteral("sensorPort"), int64_t{current.GetSensorPort()});
    prefs.SetValue(QStringLiteral("sensorType"), int64_t{current.GetSensorType()});
    for (const BoxKey& row : kBoxKeys)
        prefs.SetValue(QString::fromLatin1(row.key), (this->*row.box)()->isChecked());
    hide();
}

void PreferencesDialog::PB_Cancel1_Action()
{
    hide();
    // Runs whether or not the reminder was changed. The saved number itself goes back, not a row's
    // days: a period of 10 returns as 10 even though the popup showed the 14-day row.
    m_services.globals->gKwx_Prefs->SetValue(kRecalDays, QString::number(mSavedRecalPeriod), true);
}

void PreferencesDialog::PB_AdvSettings_Action()
{
    // A local object is enough, since exec returns only after the window has closed.
    AdvancedSettings window(m_services, this);
    window.exec();
}

void PreferencesDialog::PB_Help_Action()
{
    // The help callback is optional; without it the button does nothing.
    if (m_services.displayHelpFile)
        m_services.displayHelpFile(QString::fromLatin1(kHelpPage));
}

void PreferencesDialog::PB_Reset_Action() { ResetDontShowAgain(); }

void PreferencesDialog::ResetDontShowAgain()
{
    store::Preferences& prefs = *m_services.globals->gNewPrefs;
    for (const ResetKey& row : kResetKeys) {
        const QString key = QString::fromLatin1(row.key);
        // The integer is passed as int64_t because SetValue takes Booleans too, and a plain 0
        // would convert to either.
        if (row.asText)
            prefs.SetValue(key, QStringLiteral("False"), true);
        else
            prefs.SetValue(key, int64_t{0});
    }
}

bool PreferencesDialog::Event_KeyDown(int, const QString& key) { return Globals::ProcessKeyDown(this, key); }

void PreferencesDialog::onPaint(QPainter&)
{
    // The labels are expanded once, at the first paint. Resizing a label can cause another paint,
    // and the flag keeps that one from expanding them again.
    if (fExpansionDone)
        return;
    // The cast gives the list a single element type, since StaticTextEX3 is a StaticTextEX and the
    // other two are plain labels.
    for (QLabel* label :
         {TargetLumValuesGroupText(), TargetLumValuesGroupText12(), static_cast<QLabel*>(StaticTextEX3())})
        ui::ExpandStaticText(label, false);
    fExpansionDone = true;
}

}  // namespace zentyr::app
