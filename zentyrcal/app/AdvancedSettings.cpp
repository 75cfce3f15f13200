#include "zentyrcal/app/AdvancedSettings.h"

#include "common/texts/Kzm_21_Strings.h"
#include "common/ui/CopyPasteTextField.h"
#include "common/ui/LabelExpansion.h"
#include "common/ui/StaticTextEX.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/PopupMenu.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "zentyrcal/app/AppUtils.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/app/ICC_Settings.h"
#include "zentyrcal/wizard/WizardPage.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMoveEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

namespace zentyr::app {
namespace {

using namespace ui::builder;
using A = AdvancedSettings;

constexpr Look kPlainText{"AdvancedText", {"System", 14}, rgb(0xBCBCBC), {}};
constexpr Look kLinkedText{"AdvancedLinkedText", {"System", 14}, rgb(0x9A9A9A), {}};

constexpr Property kLinkedToBasic[] = {{"LinkCtl", "m_ProgramMode"}, {"LinkCtlIndex", 0}};
constexpr Property kLinkedToClassic[] = {{"LinkCtl", "m_ProgramMode"}, {"LinkCtlIndex", 1}};
constexpr Property kLinkedToAdvanced[] = {{"LinkCtl", "m_ProgramMode"}, {"LinkCtlIndex", 2}};
constexpr Property kLinkedToRGB[] = {{"LinkCtl", "m_ShowRGB"}};
constexpr Property kLinkedToGeek[] = {{"LinkCtl", "CheckBox_GeekLuminance"}};
constexpr Property kLinkedToWhiteLum[] = {{"LinkCtl", "m_AdjustWhiteLum"}};
constexpr Property kLinkedToDarkMode[] = {{"LinkCtl", "CheckBox_DarkMode"}};
constexpr Property kLinkedToContinuous[] = {{"LinkCtl", "CheckBox_ContinuousMeasuring"}};

QString profileLocationRows()
{
    return texts::Kzm_21_Strings::kProfilingLocationAllUsers() + QLatin1Char('\r') +
        texts::Kzm_21_Strings::kProfilingLocationThisUser();
}

constexpr ControlSpec label(const char* name, Place place, const char* textKey)
{
    return control(name, kind::Label, place).withText(key(textKey)).withLook(kPlainText).seeThrough();
}
constexpr ControlSpec linked(const char* name, Place place, const char* textKey, const Property (&link)[1])
{
    return control(name, "StaticTextEX", place).withText(key(textKey)).withLook(kLinkedText).seeThrough().with(link);
}
template <size_t N>
constexpr ControlSpec linkedMember(const char* name, Place place, const char* textKey, const Property (&link)[N])
{
    return control(name, "StaticTextEX", place)
        .in("FlavorGroup")
        .withText(key(textKey))
        .withLook(kLinkedText)
        .seeThrough()
        .with(link);
}
constexpr ControlSpec box(const char* name, Place place) { return control(name, kind::CheckBox, place); }
constexpr ControlSpec mode(int index, Place place)
{
    return control("m_ProgramMode", kind::RadioButton, place).member(index).in("FlavorGroup");
}

constexpr WindowSpec kWindowSpec = settingsFrame("Vosk3_10_Strings.IDS_AdvancedSettings");

// The program mode's group at the top left, the delta E and profile-location rows beside it,
// the option rows below, the ICC button above Cancel and OK; the hidden rows at tops 381 and
// 413 lie below the content area.
constexpr ControlSpec kControls[] = {
    settingsHelp("PB_Help").tab(10),
    settingsOK("PB_OK1").tab(8),
    settingsCancel("PB_Cancel1").tab(9),
    control("FlavorGroup", kind::GroupBox, {20, 33, 168, 93}).tab(0),
    mode(0, {28, 45, 16, 20}).tab(0),
    mode(2, {28, 95, 16, 20}).tab(2),
    mode(1, {28, 70, 16, 20}).tab(1),
    linkedMember("StaticTextEX1", {52, 45, 126, 20}, "Vosk3_10_Strings.IDS_Basic", kLinkedToBasic),
    linkedMember("StaticTextEX2", {52, 70, 126, 20}, "Vosk3_10_Strings.IDS_Classic", kLinkedToClassic),
    linkedMember("StaticTextEX3", {52, 95, 126, 20}, "Vosk3_10_Strings.IDS_Advanced", kLinkedToAdvanced),
    label("m_MaxDeltaE_Title", {194, 48, 340, 34}, "Vosk3_10_Strings.IDS_AdvancedSettings_1")
        .aligned(Align::Right)
        .wrapped(),
    // Its mask "9.9" comes at open, with the user's decimal separator.
    control("m_MaxDeltaE", "CopyPasteTextField", {540, 45, 40, 22})
        .withText(literal("3.0"))
        .textIn(0x000000)
        .backIn(0xFFFFFF)
        .tab(4),
    control("PB_ICCSettings", kind::PushButton, {410, 248, 188, 22})
        .withText(key("Vosk3_10_Strings.IDS_AdvancedSettings_3"))
        .anchoredTo(kRight | kBottom)
        .tab(7),
    box("m_AdjustWhiteLum", {28, 413, 16, 20}).hidden().tab(3),
    box("m_ShowRGB", {28, 131, 16, 20}).tab(1),
    label("FlavorTitle", {28, 12, 200, 20}, "Vosk3_10_Strings.IDS_UserInterface"),
    label("m_ProfileLocationTitle", {194, 89, 229, 34}, "Vosk3_10_Strings.IDS_AdvancedSettings_2")
        .aligned(Align::Right)
        .wrapped(),
    control("m_ProfileLocation", kind::PopupMenu, {431, 88, 149, 20}).rows(text(&profileLocationRows), 0).tab(5),
    box("CheckBox_GeekLuminance", {28, 381, 16, 20}).hidden().tab(2),
    linked("StaticTextEX4", {52, 131, 528, 20}, "Vosk3_10_Strings.IDS_AdvancedSettings5", kLinkedToRGB),
    linked("StaticTextEX5", {52, 381, 528, 20}, "Vosk3_10_Strings.IDS_GeekLuminance", kLinkedToGeek).hidden(),
    linked("StaticTextEX6", {52, 413, 528, 41}, "Vosk3_10_Strings.IDS_AdvancedSettings_4", kLinkedToWhiteLum)
        .wrapped()
        .hidden(),
    box("CheckBox_DarkMode", {28, 159, 16, 20}).hidden().tab(11),
    box("CheckBox_ContinuousMeasuring", {28, 187, 16, 20}).hidden().tab(12),
    linked("StaticTextEX7", {52, 159, 528, 20}, "Vosk3_10_Strings.IDS_ZentyrProof_DarkMode", kLinkedToDarkMode)
        .hidden(),
    linked("StaticTextEX8", {52, 187, 528, 41}, "Vosk3_10_Strings.IDS_Precal_ContinuousMeasurements",
           kLinkedToContinuous)
        .wrapped()
        .hidden(),
    control("m_AnimationStyleDialog_popup", kind::PopupMenu, {203, 221, 149, 20})
        .rows(key("Kzm_21_Strings.kAnimationStyles"), 0)
        .hidden()
        .tab(13),
    label("m_AnimationStyleDialogTitle", {30, 219, 164, 20}, "Vosk3_10_Strings.IDS_AnimationStyleDialog").hidden(),
    control("m_AnimationStyleWindow_popup", kind::PopupMenu, {203, 249, 149, 20})
        .rows(key("Kzm_21_Strings.kAnimationStylesWindows"), 0)
        .hidden()
        .tab(14),
    label("m_AnimationStyleWindowTitle", {30, 247, 164, 20}, "Vosk3_10_Strings.IDS_AnimationStyleWindows").hidden(),
};

constexpr Binding<A> kBindings[] = {
    on("PB_Help", Event::Action, &A::PB_Help_Action),
    on("PB_OK1", Event::Action, &A::PB_OK1_Action),
    on("PB_Cancel1", Event::Action, &A::PB_Cancel1_Action),
    on("PB_ICCSettings", Event::Action, &A::PB_ICCSettings_Action),
    on("m_ProfileLocation", Event::Change, &A::m_ProfileLocation_Change),
    on("CheckBox_GeekLuminance", Event::Open, &A::CheckBox_GeekLuminance_Open),
    on("CheckBox_GeekLuminance", Event::Action, &A::CheckBox_GeekLuminance_Action),
    on("CheckBox_DarkMode", Event::Open, &A::CheckBox_DarkMode_Open),
    on("CheckBox_DarkMode", Event::Action, &A::CheckBox_DarkMode_Action),
    on("CheckBox_ContinuousMeasuring", Event::Action, &A::CheckBox_ContinuousMeasuring_Action),
    on("CheckBox_ContinuousMeasuring", Event::Open, &A::CheckBox_ContinuousMeasuring_Open),
    on("m_AnimationStyleDialog_popup", Event::Change, &A::m_AnimationStyleDialog_popup_Change),
    on("m_AnimationStyleWindow_popup", Event::Change, &A::m_AnimationStyleWindow_popup_Change),
    on(kWindow, Event::KeyDown, &A::Event_KeyDown),
};
const DeclareWindow kDeclared{declare("AdvancedSettings", &kWindowSpec, {kControls}, kBindings)};

const QString kProgramMode = QStringLiteral("programMode");
const QString kMaxDeltaE = QStringLiteral("maxDeltaE");
const QString kShowRGBSliders = QStringLiteral("showRGBSliders");
const QString kProfileLocation = QStringLiteral("profileLocation");
const QString kGeekLuminance = QStringLiteral("geekLuminance");
constexpr int kIdentifyControlsPage = 15;
constexpr int kTitleOneLineTop = 48, kTitleTwoLinesTop = 39;

}  // namespace

AdvancedSettings::AdvancedSettings(const SettingsServices& services, QWidget* parent)
    : HackWindow(*services.context, parent), m_services(services)
{
    buildFrom(*this, kWindowSpec, {kControls}, kBindings);
}

AdvancedSettings::~AdvancedSettings()
{
    delete fWindowMovedTimer;
    fWindowMovedTimer = nullptr;
}

// The accessors, in the order of the control table.
ZENTYR_CONTROL_OF(A, QPushButton, PB_Help)
ZENTYR_CONTROL_OF(A, QPushButton, PB_OK1)
ZENTYR_CONTROL_OF(A, QPushButton, PB_Cancel1)
ZENTYR_CONTROL_OF(A, QGroupBox, FlavorGroup)
ZENTYR_CONTROL_ARRAY_OF(A, QRadioButton, m_ProgramMode)
ZENTYR_CONTROL_OF(A, ui::StaticTextEX, StaticTextEX1)
ZENTYR_CONTROL_OF(A, ui::StaticTextEX, StaticTextEX2)
ZENTYR_CONTROL_OF(A, ui::StaticTextEX, StaticTextEX3)
ZENTYR_CONTROL_OF(A, QLabel, m_MaxDeltaE_Title)
ZENTYR_CONTROL_OF(A, ui::CopyPasteTextField, m_MaxDeltaE)
ZENTYR_CONTROL_OF(A, QPushButton, PB_ICCSettings)
ZENTYR_CONTROL_OF(A, QCheckBox, m_AdjustWhiteLum)
ZENTYR_CONTROL_OF(A, QCheckBox, m_ShowRGB)
ZENTYR_CONTROL_OF(A, QLabel, FlavorTitle)
ZENTYR_CONTROL_OF(A, QLabel, m_ProfileLocationTitle)
ZENTYR_CONTROL_OF(A, PopupMenu, m_ProfileLocation)
ZENTYR_CONTROL_OF(A, QCheckBox, CheckBox_GeekLuminance)
ZENTYR_CONTROL_OF(A, ui::StaticTextEX, StaticTextEX4)
ZENTYR_CONTROL_OF(A, ui::StaticTextEX, StaticTextEX5)
ZENTYR_CONTROL_OF(A, ui::StaticTextEX, StaticTextEX6)
ZENTYR_CONTROL_OF(A, QCheckBox, CheckBox_DarkMode)
ZENTYR_CONTROL_OF(A, QCheckBox, CheckBox_ContinuousMeasuring)
ZENTYR_CONTROL_OF(A, ui::StaticTextEX, StaticTextEX7)
ZENTYR_CONTROL_OF(A, ui::StaticTextEX, StaticTextEX8)
ZENTYR_CONTROL_OF(A, PopupMenu, m_AnimationStyleDialog_popup)
ZENTYR_CONTROL_OF(A, QLabel, m_AnimationStyleDialogTitle)
ZENTYR_CONTROL_OF(A, PopupMenu, m_AnimationStyleWindow_popup)
ZENTYR_CONTROL_OF(A, QLabel, m_AnimationStyleWindowTitle)

void AdvancedSettings::onOpen()
{
    store::Preferences& prefs = *m_services.globals->gNewPrefs;
    centreOverMainWindow(m_context, *this);
    fUpdateControlPosition = true;
    // The mask and the shown level use the user's decimal separator.
    const QLocale locale;
    m_MaxDeltaE()->setInputMask(QStringLiteral("9") + locale.decimalPoint() + QStringLiteral("9"));
    // The mask holds 0.0 to 9.9 and no sign: a stored level outside it shows at the nearest
    // end, never as another number with its sign or a digit dropped.
    const double level = std::clamp(prefs.GetValueDouble(kMaxDeltaE) / 10.0, 0.0, 9.9);
    m_MaxDeltaE()->setText(locale.toString(std::isfinite(level) ? level : 0.0, 'f', 1));
    m_ShowRGB()->setChecked(prefs.GetValueBoolean(kShowRGBSliders));
    // A stored mode that names no radio selects none.
    if (const int64_t stored = prefs.GetValueInteger(kProgramMode); stored >= 0 && stored <= 2)
        m_ProgramMode(int(stored))->setChecked(true);
    const int flavor = Utils::AppFlavor(*m_services.globals);
    m_MaxDeltaE()->setVisible(flavor == 2);
    m_MaxDeltaE_Title()->setVisible(flavor == 2);
    PB_ICCSettings()->setVisible(flavor != 0);
    m_ProfileLocation()->setListIndex(int(prefs.GetValueInteger(kProfileLocation)));
    m_ProfileLocation()->hide();
    m_ProfileLocationTitle()->hide();
    update();
}

void AdvancedSettings::PB_OK1_Action()
{
    store::Preferences& prefs = *m_services.globals->gNewPrefs;
    prefs.SetValue(kShowRGBSliders, m_ShowRGB()->isChecked());
    bool isNumber = false;
    const double level = QLocale().toDouble(m_MaxDeltaE()->text(), &isNumber);
    prefs.SetValue(kMaxDeltaE, (isNumber ? level : 0.0) * 10.0);
    prefs.SetValue(kProfileLocation, int64_t{m_ProfileLocation()->ListIndex()});
    // The display-controls page takes up the new "showRGBSliders" before the mode changes.
    if (m_services.shownPage)
        if (WizardPage* page = m_services.shownPage(); page && page->mIndex == kIdentifyControlsPage)
            page->OnSetActive();
    for (int index = 0; index < 3; ++index)
        if (m_ProgramMode(index)->isChecked()) {
            prefs.SetValue(kProgramMode, int64_t{index});
            break;
        }
    hide();
}

void AdvancedSettings::PB_Cancel1_Action() { hide(); }

void AdvancedSettings::PB_ICCSettings_Action()
{
    ICC_Settings window(m_services, this);
    window.exec();
}

void AdvancedSettings::PB_Help_Action()
{
    if (m_services.displayHelpFile)
        m_services.displayHelpFile(QString::fromLatin1(kHelpPage));
}

// The boxes' Open runs while the window is built, before its control table is kept: they are
// found by name.
void AdvancedSettings::loadBox(const char* name, const QString& key)
{
    if (auto* box = findChild<QCheckBox*>(QString::fromLatin1(name)))
        box->setChecked(m_services.globals->gNewPrefs->GetValueBoolean(key));
}

void AdvancedSettings::CheckBox_GeekLuminance_Open() { loadBox("CheckBox_GeekLuminance", kGeekLuminance); }

void AdvancedSettings::CheckBox_GeekLuminance_Action()
{
    // Also while the box is loaded, before the control table is kept.
    if (auto* box = findChild<QCheckBox*>(QStringLiteral("CheckBox_GeekLuminance")))
        m_services.globals->gNewPrefs->SetValue(kGeekLuminance, box->isChecked());
}

void AdvancedSettings::CheckBox_DarkMode_Open() { loadBox("CheckBox_DarkMode", QStringLiteral("Dark_Mode")); }

void AdvancedSettings::CheckBox_ContinuousMeasuring_Open()
{
    loadBox("CheckBox_ContinuousMeasuring", QStringLiteral("Cont_Meas_Precal"));
}

bool AdvancedSettings::Event_KeyDown(int, const QString& key) { return Globals::ProcessKeyDown(this, key); }

void AdvancedSettings::onPaint(QPainter& g)
{
    if (fUpdateControlPosition) {
        QLabel* title = m_MaxDeltaE_Title();
        const bool twoLines = QFontMetrics(title->font(), g.device()).horizontalAdvance(title->text()) > title->width();
        const int top = twoLines ? kTitleTwoLinesTop : kTitleOneLineTop;
        if (title->y() != top)
            title->move(title->x(), top);
        fUpdateControlPosition = false;
    }
    if (!fExpansionDone) {
        ui::ExpandStaticText(StaticTextEX4(), false);
        fExpansionDone = true;
    }
}

void AdvancedSettings::moveEvent(QMoveEvent* event)
{
    HackWindow::moveEvent(event);
    Event_Moved();
}

void AdvancedSettings::Event_Moved()
{
    if (fWindowMovedTimer)
        return;  // it restarts itself while the button is held
    fWindowMovedTimer = new ui::WindowMovedTimer(*this, *this, kMovedPeriodMs, m_context.mouseButtons);
    fWindowMovedTimer->Start();
}

void AdvancedSettings::DoMovedEvent() { fUpdateControlPosition = true; }

void AdvancedSettings::DoWindowsWindowMovedMouseUp()
{
    DoMovedEvent();
    if (fWindowMovedTimer) {
        fWindowMovedTimer->Stop();
        fWindowMovedTimer->deleteLater();
        fWindowMovedTimer = nullptr;
    }
}

}  // namespace zentyr::app
