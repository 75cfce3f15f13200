/*
 * Describes the preferences window in constant tables and moves the settings between the store and
 * the controls. Building the window runs the Open handlers, which read the stored texts and set
 * the popups, the radio group and the check box. Every way of closing goes through closeEvent,
 * where closeSteps writes the values back unless m_cancelled is set, so that flag has to be right
 * before close() is called.
 */
#include "zentyrtray/prefs/PreferencesDialog.h"

#include "zentyrtray/dialogs/UtilityLooks.h"
#include "zentyrtray/dialogs/UtilityWindow.h"
#include "zentyrtray/prefs/PreferenceSettings.h"
#include "zentyrtray/prefs/RoundRectangle.h"

#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

namespace zentyr::tray {
namespace {

using namespace ui::builder;

constexpr Size kPopupSize{154, 20};
// The names are those of RoundRectangle's Qt properties. Painting halves the sizes, so the page
// frame gets corner radii of 8 and the well radii of 4.
constexpr Property kPageFrameOvals[] = {{"ovalWidth", 16}, {"ovalHeight", 16}};
constexpr Property kWellOvals[] = {{"ovalWidth", 8}, {"ovalHeight", 8}};

// Tabs are 140 wide but placed 139 apart, so neighbours share a one-pixel edge. The six run from
// 14 to 709 + 140 = 849, the right edge of the page frame (14 + 835).
constexpr ControlSpec tabButton(const char* name, int left, const char* caption)
{
    return control(name, kind::PushButton, {left, 14, 140, 22}).withText(key(caption));
}
// Pages count from 0 here, while the tab buttons count from 1: TabButton2 shows page 1.
constexpr ControlSpec pageLabel(const char* name, int page, int left, int top, int width, const char* caption)
{
    return control(name, kind::Label, {left, top, width, 20})
        .in("PagePanel1")
        .onPanel(page)
        .withLook(looks::kLabel)
        .seeThrough()
        .withText(key(caption));
}
constexpr ControlSpec pagePopup(const char* name, int page, int left, int top, const char* rows)
{
    return control(name, kind::PopupMenu, {left, top, kPopupSize.width, kPopupSize.height})
        .in("PagePanel1")
        .onPanel(page)
        .rows(key(rows), 0);
}
// Left 95 clears the radio button, which ends at 68 + 16 = 84. Each label's top is two less than
// its button's, for example 96 against 98, so move the two together.
constexpr ControlSpec wellLabel(const char* name, int top, const char* caption)
{
    return control(name, kind::Label, {95, top, 234, 20})
        .in("WellRect11")
        .withLook(looks::kLabel)
        .seeThrough()
        .withText(key(caption));
}
// All three buttons carry one name and differ by index; that index is the member number
// startupMemberFor and startupTextFor work with.
constexpr ControlSpec startupMember(int index, int top)
{
    return control("StartupDialogs", kind::RadioButton, {68, top, 16, 16}).member(index).in("WellRect11");
}

constexpr WindowSpec kWindowSpec =
    window(870, 300).framed(Frame::MovableModal).boxes(true, false, false).backIn(looks::kBackground);

// In the order of creation: a later control lies above an earlier one.
constexpr ControlSpec kControls[] = {
    control("CancelButton", kind::PushButton, {661, 260, 88, 20})
        .withText(key("Vosk3_10_Strings.IDS_Cancel"))
        .cancelButton(),
    control("OKButton", kind::PushButton, {761, 260, 88, 20}).withText(key("Vosk3_10_Strings.IDS_OK")).defaultButton(),
    tabButton("TabButton1", 14, "UtilityStrings.kGeneral"),
    tabButton("TabButton2", 153, "UtilityStringsCHANGED.kAmbient"),
    tabButton("TabButton3", 292, "UtilityStrings.kLUT"),
    tabButton("TabButton4", 431, "UtilityStrings.kCertification"),
    tabButton("TabButton5", 570, "UtilityStrings.kRecalibration"),
    tabButton("TabButton6", 709, "UtilityStrings.kStartup"),
    control("RoundRectangle1", RoundRectangle::kKind, {14, 36, 835, 209})
        .filled(looks::kBackground)
        .edged(1, 0x000000, 0x000000)
        .with(kPageFrameOvals),
    control("PagePanel1", kind::PagePanel, {14, 36, 835, 209}).panelCount(6),
    // Page 0, general.
    pagePopup("mDismissDialogs", 0, 72, 90, "UtilityStrings.kDialogsAutoDismissedIn"),
    pageLabel("StaticText7", 0, 52, 62, 415, "UtilityStrings.kDialogsAutoDismissed"),
    // Page 1, room light.
    pagePopup("mAmbientPeriod", 1, 73, 91, "UtilityStrings.kCheckAmbientEvery"),
    pageLabel("StaticText3", 1, 52, 62, 658, "UtilityStringsCHANGED.kCheckAmbient"),
    // Page 2, video card.
    pageLabel("StaticText2", 2, 52, 62, 658, "UtilityStrings.kLoadLUT"),
    pagePopup("mLUTLoadPeriod", 2, 72, 90, "UtilityStrings.kLoadLUTEvery"),
    // Page 3, certification.
    pagePopup("mCertifiedFullCAL", 3, 72, 197, "UtilityStrings.kCertifyFullCALInTheLast"),
    pageLabel("StaticText5", 3, 52, 170, 658, "UtilityStrings.kCertifyFullCAL"),
    pagePopup("mCertifiedCheckCAL", 3, 72, 140, "UtilityStrings.kCertifyCheckCALInTheLast"),
    pageLabel("StaticText6", 3, 52, 112, 658, "UtilityStrings.kCertifyCheckCAL"),
    pagePopup("mCertificationPeriod", 3, 72, 86, "UtilityStrings.kCheckCertificationEvery"),
    pageLabel("StaticText8", 3, 52, 59, 658, "UtilityStrings.kCheckCertification"),
    // Page 4, recalibration.
    pagePopup("mRecalibrationNotification", 4, 72, 148, "UtilityStrings.IDS_Preferences_7"),
    pageLabel("StaticText9", 4, 52, 121, 658, "UtilityStrings.kRecalNotify"),
    pagePopup("mRecalibrationPeriod", 4, 72, 90, "UtilityStrings.kCheckRecalEvery"),
    pageLabel("StaticText1", 4, 52, 62, 658, "UtilityStrings.kCheckRecal"),
    // Page 5, start-up: the radio group in its well, each member with its label to the right.
    pageLabel("StaticText11", 5, 52, 62, 658, "UtilityStrings.kStartupDialogs"),
    control("WellRect11", RoundRectangle::kKind, {52, 85, 296, 93})
        .in("PagePanel1")
        .onPanel(5)
        .filled(looks::kBackground)
        .edged(1, 0x000000, 0x000000)
        .with(kWellOvals),
    startupMember(0, 98),
    startupMember(1, 124),
    wellLabel("StaticText15", 122, "UtilityStrings.kAlways"),
    startupMember(2, 149),
    wellLabel("StaticText16", 147, "UtilityStrings.kOnlyOnError"),
    wellLabel("StaticText17", 96, "UtilityStrings.kNever"),
    // Page 0 again.
    control("ShowNotificationsBox", kind::CheckBox, {469, 65, 16, 16})
        .in("PagePanel1")
        .onPanel(0)
        .withFont({"System", 11}),
    pageLabel("ShowNotificationsText", 0, 492, 62, 260, "DallowStrings.kNotificationsOnLaunch"),
    control("Logo", kind::Canvas, {764, 55, 64, 64})
        .in("PagePanel1")
        .onPanel(0)
        .seeThrough()
        .noFocus()
        .showing("ZentyrCUtilityIcon"),
};

using D = PreferencesDialog;
// Ties controls to handlers by name, so renaming a control means changing its entry here too. The
// label numbers do not follow the member order: StaticText17 is member 0, StaticText15 member 1
// and StaticText16 member 2.
constexpr Binding<D> kBindings[] = {
    on("OKButton", Event::Action, &D::OKButton_Action),
    on("CancelButton", Event::Action, &D::CancelButton_Action),
    on("TabButton1", Event::Action, &D::TabButton1_Action),
    on("TabButton2", Event::Action, &D::TabButton2_Action),
    on("TabButton3", Event::Action, &D::TabButton3_Action),
    on("TabButton4", Event::Action, &D::TabButton4_Action),
    on("TabButton5", Event::Action, &D::TabButton5_Action),
    on("TabButton6", Event::Action, &D::TabButton6_Action),
    on("PagePanel1", Event::Change, &D::PagePanel1_Change),
    on("mDismissDialogs", Event::Open, &D::mDismissDialogs_Open),
    on("mAmbientPeriod", Event::Open, &D::mAmbientPeriod_Open),
    on("mLUTLoadPeriod", Event::Open, &D::mLUTLoadPeriod_Open),
    on("mCertificationPeriod", Event::Open, &D::mCertificationPeriod_Open),
    on("mCertifiedCheckCAL", Event::Open, &D::mCertifiedCheckCAL_Open),
    on("mCertifiedFullCAL", Event::Open, &D::mCertifiedFullCAL_Open),
    on("mRecalibrationPeriod", Event::Open, &D::mRecalibrationPeriod_Open),
    on("mRecalibrationNotification", Event::Open, &D::mRecalibrationNotification_Open),
    on("StartupDialogs", Event::Open, &D::StartupDialogs_Open),
    on("ShowNotificationsBox", Event::Open, &D::ShowNotificationsBox_Open),
    on("StaticText15", Event::MouseDown, &D::StaticText15_MouseDown),
    on("StaticText16", Event::MouseDown, &D::StaticText16_MouseDown),
    on("StaticText17", Event::MouseDown, &D::StaticText17_MouseDown),
    on("ShowNotificationsText", Event::MouseDown, &D::ShowNotificationsText_MouseDown),
    on(kWindow, Event::Open, &D::Event_Open),
};
// Uses the same specification, controls and bindings as the constructor's build call; keep the two
// in step.
const DeclareWindow kDeclared{declare("tray.PreferencesDialog", &kWindowSpec, {kControls}, kBindings)};

const QString kStartupKey = QStringLiteral("StartupDialogs");
const QString kNotificationsKey = QStringLiteral("NotificationsOnStartup");

}  // namespace

PreferencesDialog::PreferencesDialog(const BuildContext& context, UtilityWindowServices& app,
                                     PreferencesServices& state)
    : m_app(app), m_state(state)
{
    // The Open handlers run during this call, before m_controls is assigned, so m_app and m_state
    // must already be bound and the handlers must not read m_controls.
    m_controls = build(*this, context, kWindowSpec, {kControls}, kBindings);
}

ZENTYR_CONTROL_OF(PreferencesDialog, QPushButton, OKButton)
ZENTYR_CONTROL_OF(PreferencesDialog, QPushButton, CancelButton)
QPushButton* PreferencesDialog::TabButton(int number) const
{
    // The number becomes part of the control's name: 3 looks up "TabButton3". Valid numbers are 1
    // to 6.
    return controlLookup(m_controls).get<QPushButton>(QStringLiteral("TabButton%1").arg(number));
}
ZENTYR_CONTROL_OF(PreferencesDialog, QStackedWidget, PagePanel1)
QComboBox* PreferencesDialog::popup(const char* name) const
{
    return controlLookup(m_controls).get<QComboBox>(QString::fromLatin1(name));
}
ZENTYR_CONTROL_ARRAY_OF(PreferencesDialog, QRadioButton, StartupDialogs)
ZENTYR_CONTROL_OF(PreferencesDialog, QCheckBox, ShowNotificationsBox)
QLabel* PreferencesDialog::label(const char* name) const
{
    return controlLookup(m_controls).get<QLabel>(QString::fromLatin1(name));
}
ZENTYR_CONTROL_OF(PreferencesDialog, Canvas, Logo)

void PreferencesDialog::OKButton_Action()
{
    // close() delivers the close event before it returns, so closeSteps has already put the new
    // values in the store when WriteFile runs. Writing first would save the old ones.
    m_cancelled = false;
    close();
    m_state.gPrefs().WriteFile();
}

void PreferencesDialog::CancelButton_Action()
{
    // Has to be set before close(), because closeSteps reads it during that call.
    m_cancelled = true;
    close();
}

void PreferencesDialog::PagePanel1_Show(int page) { PagePanel1()->setCurrentIndex(page); }

void PreferencesDialog::PagePanel1_Change()
{
    // The logo goes along to the page now shown.
    Canvas* logo = Logo();
    // Qt's setParent moves a widget to (0, 0) and hides it, hence the saved position and the
    // show() afterwards.
    const QPoint at = logo->pos();
    logo->setParent(PagePanel1()->currentWidget());
    logo->move(at);
    logo->show();
}

void PreferencesDialog::openPopup(const char* name)
{
    // Reads the stored text under the popup's key and selects the matching row. A stored "45"
    // under DismissDialogs shows row 2, the 60-second one, and closing with OK then stores 60.
    const PopupSetting& setting = *popupSetting(name);
    popup(name)->setCurrentIndex(
        rowForStoredText(setting, m_state.gPrefs().GetValue(QString::fromLatin1(setting.key))));
}

// Runs once for each member, and only the one matching the stored text checks itself. A text that
// is neither "Never" nor "Always" selects member 2.
void PreferencesDialog::StartupDialogs_Open(int index)
{
    if (startupMemberFor(m_state.gPrefs().GetValue(kStartupKey)) == index)
        StartupDialogs(index)->setChecked(true);
}

void PreferencesDialog::ShowNotificationsBox_Open()
{
    ShowNotificationsBox()->setChecked(m_state.gPrefs().GetValueBoolean(kNotificationsKey));
}

// Lets a click on a label act like one on its radio button.
bool PreferencesDialog::chooseStartup(int member)
{
    StartupDialogs(member)->setChecked(true);  // the group clears the others
    return false;
}

bool PreferencesDialog::ShowNotificationsText_MouseDown(int, int, int)
{
    // Only the box changes here; the store gets the new state in closeSteps.
    ShowNotificationsBox()->setChecked(!ShowNotificationsBox()->isChecked());
    return true;
}

void PreferencesDialog::Event_Open()
{
    // The logo serves as the icon canvas, so it receives the application's icon at this point.
    openUtilityWindow(*this, m_app, Logo());
    PagePanel1()->setAutoFillBackground(false);
    TabButton(6)->setVisible(false);
    TabButton(3)->setVisible(false);
    // Closes the gap left by the hidden tab 3. Tab 5 must move first, as it takes tab 4's old
    // place: 5 goes from 570 to 431, then 4 from 431 to 292. In the other order both would end at
    // 292.
    TabButton(5)->move(TabButton(4)->x(), TabButton(5)->y());
    TabButton(4)->move(TabButton(3)->x(), TabButton(4)->y());
    // The window is not on screen yet, so isVisible would be false; isVisibleTo tells whether the
    // button itself has been hidden. With tab 4 gone, tab 5 moves on from 431 to 292.
    if (m_app.IsZentyrC() && TabButton(4)->isVisibleTo(this)) {
        TabButton(4)->setVisible(false);
        TabButton(5)->move(TabButton(4)->x(), TabButton(5)->y());
    }
    PagePanel1()->setVisible(true);
    // Selects page 0 by the same path as a user's click, through TabButton1_Action.
    TabButton(1)->click();
}

// Stores one popup's value and, for a popup with a task, applies it. Row 3 of mAmbientPeriod
// stores "10" under MeasureAmbient, starts the room-light timer with a first delay of 16000 ms,
// empties its status text and calls DoSetMenuIcon(0, -1, -1, -1). There is no comparison with the
// old value, so an unchanged period restarts the timer too.
void PreferencesDialog::closePopup(const PopupSetting& setting)
{
    store::Preferences& prefs = m_state.gPrefs();
    const int64_t value = valueForRow(setting, popup(setting.control)->currentIndex());
    // Stored before the timer is touched, because after its first delay the timer runs by the
    // stored period.
    prefs.SetValue(QString::fromLatin1(setting.key), QString::number(value), true);
    if (!setting.task)
        return;
    const TaskSteps& steps = *setting.task;
    TaskTimerHandle& timer = m_state.taskTimer(steps.task);
    // 0 is the value of row 0 in the period lists and means the task is off.
    if (value == 0)
        timer.Stop();
    else
        timer.Start(steps.firstDelayMs);
    m_state.setStatusText(steps.task, QString());
    m_state.DoSetMenuIcon(steps.menuIcon[0], steps.menuIcon[1], steps.menuIcon[2], steps.menuIcon[3]);
}

void PreferencesDialog::closeSteps()
{
    // Returning here leaves the timers, status texts and icon states untouched as well as the
    // store.
    if (m_cancelled)
        return;
    for (const PopupSetting& setting : popupSettings())
        closePopup(setting);
    // With no member checked, the stored start-up text stays as it was.
    for (int member = 0; member < 3; ++member)
        if (StartupDialogs(member)->isChecked())
            m_state.gPrefs().SetValue(kStartupKey, startupTextFor(member), true);
    // Kept as the text "True" or "False", which ShowNotificationsBox_Open reads back through
    // GetValueBoolean.
    m_state.gPrefs().SetValue(kNotificationsKey,
                              ShowNotificationsBox()->isChecked() ? QStringLiteral("True") : QStringLiteral("False"),
                              true);
}

void PreferencesDialog::closeEvent(QCloseEvent* event)
{
    // The flag is set before the steps run, so a further close event cannot store again or restart
    // the timers. It is not reset here, so a dialog object gets one pass, and a cancelled close
    // uses it up.
    if (!m_closeStepsRun) {
        m_closeStepsRun = true;
        closeSteps();
    }
    ui::PaintedDialog::closeEvent(event);
}

}  // namespace zentyr::tray
