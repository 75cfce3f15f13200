/*
 * Builds the main window from constant tables and routes its events to the wizard page on show.
 * The constructor lays out the controls, wires the sheet and binds the handlers before it runs the
 * open hooks, since those already use the controls and the sheet. Afterwards the buttons and menu
 * updates are passed to the sheet's current page, while moves go through a timer that has the
 * window placed again once the drag ends. The single instance is held in a guarded pointer, which
 * closing clears before the window is deleted later.
 */
#include "zentyrcal/app/AppDialog.h"

#include "common/texts/Vosk3_10_StringsCHANGED.h"
#include "common/ui/HelpViewer.h"
#include "common/ui/ScreenFittedArea.h"
#include "common/ui/StatusIndicatorControl.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/EventHub.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "zentyrcal/app/AppIdentity.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/wizard/InteractiveHelp.h"
#include "zentyrcal/wizard/MainWindowBackdrop.h"
#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/wizard/WizardState.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QHideEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QShowEvent>

#include <utility>

namespace zentyr::app {
namespace {

using namespace ui::builder;

constexpr int kPlaceSensorPage = 1;
// Lies beyond the 1280 x 677 area, so such a control stays out of sight until Event_Open moves it.
constexpr int kOutside = 2000;  // the layout's place of the controls Open places

constexpr WindowSpec kWindowSpec = window(1280, 677).boxes(true, true, false).backIn(0x2F2F2F).compositing(true);

constexpr Colour kWhite = rgb(0xFFFFFF);
// The help viewer starts at x 988, so a content width of 985 cuts it off while the dock button,
// which ends at 968, stays in reach.
constexpr int kHelpShownWidth = 1280, kHelpHiddenWidth = 985;
constexpr QRgb kLinkColour = 0x6FCDE4, kTextColour = 0xFFFEFE;  // App.GetCustomLinkColor, GetCustomTextColor

// The names are the keys by which the bindings and the accessors find a control, so a rename must
// be made in all of these places.
constexpr ControlSpec kControls[] = {
    control("PagePanel1", "WizardSheet", {0, 0, 999, 677}).tab(1),
    control("BackButton", "HelpPushButton", {kOutside, kOutside, 100, 22})
        .tab(7)
        .cancelButton()
        .withText(key("DialogStrings.IDS_Back")),
    control("NextButton", "HelpPushButton", {kOutside, kOutside, 100, 22})
        .tab(0)
        .defaultButton()
        .withText(key("DialogStrings.IDS_Next")),
    control("HelpButton", "HelpPushButton", {kOutside, kOutside, 100, 22})
        .tab(2)
        .withText(key("Vosk3_10_Strings.IDS_Help")),
    control("StatusBar1", "StatusIndicatorControl", {kOutside, kOutside, 167, 438}).tab(5).seeThrough().noFocus(),
    control("ActionButton", "HelpPushButton", {1318, 836, 100, 22})
        .tab(4)
        .hidden()
        .withText(key("Vosk3_10_WizardStrings.IDS_CAL_BeforeAfter_Switch")),
    control("ShortcutsLabel", kind::Label, {1491, 882, 153, 20})
        .tab(8)
        .hidden()
        .seeThrough()
        .textIn(0x000000)
        .withFont({"System", 14})
        .withText(key("Vosk3_10_Strings.IDS_Shortcuts")),
    control("ShortcutsCombo", "HelpPopupMenu", {kOutside, kOutside, 135, 20}).tab(3).hidden().withFont({"System", 13}),
    control("btn_ClickToLearn", kind::Label, {990, 637, 280, 40})
        .tab(13)
        .seeThrough()
        .wrapped()
        .aligned(Align::Centre)
        .textIn(kWhite.rgb)
        .withFont({"System", 16, false, false, true})
        .withText(key("Vosk3_10_StringsCHANGED.IDS_ClickToLearn")),
    control("txtInteractiveHelp", kind::Label, {990, 0, 280, 56})
        .tab(14)
        .seeThrough()
        .aligned(Align::Centre)
        .textIn(kWhite.rgb)
        .withFont({"System", 20})
        .withText(key("Vosk3_10_StringsCHANGED.IDS_InteractiveHelp")),
    control("DockHelpButton", "HelpPushButton", {939, 77, 29, 20})
        .tab(16)
        .noFocus()
        .withText(literal("◄"))
        .withTip(key("Vosk3_10_StringsCHANGED.IDS_HideiHelp")),
    control("HelpViewer", "HelpBrowser", {988, 68, 292, 542}).tab(10),
};

constexpr Binding<AppDialog> kBindings[] = {
    on("PagePanel1", Event::Open, &AppDialog::PagePanel1_Open),
    on("BackButton", Event::Action, &AppDialog::BackButton_Action),
    on("NextButton", Event::Action, &AppDialog::NextButton_Action),
    on("HelpButton", Event::Action, &AppDialog::HelpButton_Action),
    on("ActionButton", Event::Action, &AppDialog::ActionButton_Action),
    on("ShortcutsLabel", Event::Open, &AppDialog::ShortcutsLabel_Open),
    on("ShortcutsCombo", Event::Change, &AppDialog::ShortcutsCombo_Change),
    on("ShortcutsCombo", Event::MouseDown, &AppDialog::ShortcutsCombo_MouseDown),
    on("btn_ClickToLearn", Event::MouseDown, &AppDialog::btn_ClickToLearn_MouseDown),
    on("btn_ClickToLearn", Event::MouseEnter, &AppDialog::btn_ClickToLearn_MouseEnter),
    on("btn_ClickToLearn", Event::MouseExit, &AppDialog::btn_ClickToLearn_MouseExit),
    on("txtInteractiveHelp", Event::MouseDown, &AppDialog::txtInteractiveHelp_MouseDown),
    on("DockHelpButton", Event::Action, &AppDialog::DockHelpButton_Action),
    on(kWindow, Event::KeyDown, &AppDialog::Event_KeyDown),
    on(kWindow, Event::Open, &AppDialog::Event_Open),
};

// Takes the same tables the constructor builds from, so the declaration and the real window cannot
// drift apart.
const DeclareWindow kDeclared{declare("AppDialog", &kWindowSpec, {kControls}, kBindings)};

AppDialog::Wiring& installed()
{
    static AppDialog::Wiring wiring;
    return wiring;
}

// A QPointer turns null by itself if the window is destroyed without passing through Event_Close.
QPointer<AppDialog>& single()
{
    static QPointer<AppDialog> window;
    return window;
}

}  // namespace

void AppDialog::install(Wiring wiring) { installed() = std::move(wiring); }

AppDialog& AppDialog::instance()
{
    // The pointer is set inside the constructor, so the result of new is not needed here. The
    // wiring is copied into the window: a later install affects only a window made after it.
    if (!single())
        new AppDialog(installed());
    return *single();
}

bool AppDialog::exists() { return !single().isNull(); }

AppDialog::AppDialog(const Wiring& wiring) : m_wiring(wiring)
{
    // Without this, a call to instance() while the controls are being built would start a second
    // window, and that one a third.
    single() = this;  // pages opened below reach the window that is being made
    applyWindow(*this, kWindowSpec, m_wiring.build);
    // The fixed size is the central area's; a menu bar adds its own height.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    auto* central = new QWidget;
    central->setFixedSize(kWindowSpec.size.width, kWindowSpec.size.height);
    m_content = central;
    ui::ScreenFittedArea::install(*this, *central);
    // Ties the window to its layout's size hint, so the user cannot drag it to another size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // A copy of the shared registry, so that the WizardSheet kind is added for this window only.
    // It is a member because the build context keeps a pointer to it.
    if (m_wiring.build.kinds)
        m_kinds = *m_wiring.build.kinds;
    m_kinds.add(QStringLiteral("WizardSheet"),
                [](QWidget* parent, const ControlSpec&, const BuildContext&) { return new WizardSheet(parent); });
    BuildContext context = m_wiring.build;
    context.kinds = &m_kinds;
    m_controls = buildControls(*central, context, {kControls});

    WizardSheet* sheet = PagePanel1();
    // Must come before the open hooks, because PagePanel1_Open starts the sheet. The last entry is
    // a callback that docks the help into this window's content and viewer whenever the sheet asks
    // for it.
    sheet->wire({m_wiring.app, m_wiring.help, m_wiring.makePage, m_wiring.createPages, m_wiring.order,
                 [this] { m_wiring.help->Dock(*content(), *HelpViewer()); }});
    connect(sheet, &WizardSheet::shortcutsFor, this, &AppDialog::SetShortcutsVisibility);
    connect(sheet, &WizardSheet::OnUpdateStatusBar, this, &AppDialog::PagePanel1_OnUpdateStatusBar);
    connect(sheet, &QStackedWidget::currentChanged, this, &AppDialog::Event_EnableMenuItems);
    // The hook is held by the shared state and may outlive this window, so it captures nothing and
    // looks the instance up. The exists() test keeps a track change from creating a window.
    WizardState::shared().onTrackChanged([] {
        if (AppDialog::exists())
            AppDialog::instance().Event_EnableMenuItems();
    });

    // The handlers are bound first and the open hooks run last, so that the Open handlers are in
    // place when the hooks fire and find the controls and the sheet ready.
    auto* hub = new EventHub(*this);
    bindTable(*hub, *this, m_controls, kBindings);
    hub->watch(m_controls);
    hub->runOpenHooks(m_controls);
}

AppDialog::~AppDialog()
{
    // After Event_Close the pointer is already null or names a newer window, whose own hook must
    // not be removed by the late deletion of this one.
    if (single() == this)
        WizardState::shared().onTrackChanged({});
}

// Back, Next and Help are written out below because they override virtual functions that are not
// const, while the other accessors are declared const.
ZENTYR_CONTROL_OF(AppDialog, WizardSheet, PagePanel1)
ui::HelpPushButton* AppDialog::BackButton() { return controlLookup(m_controls).get<ui::HelpPushButton>(u"BackButton"); }
ui::HelpPushButton* AppDialog::NextButton() { return controlLookup(m_controls).get<ui::HelpPushButton>(u"NextButton"); }
ui::HelpPushButton* AppDialog::HelpButton() { return controlLookup(m_controls).get<ui::HelpPushButton>(u"HelpButton"); }
ZENTYR_CONTROL_OF(AppDialog, ui::StatusIndicatorControl, StatusBar1)
ZENTYR_CONTROL_OF(AppDialog, ui::HelpPushButton, ActionButton)
ZENTYR_CONTROL_OF(AppDialog, QLabel, ShortcutsLabel)
ZENTYR_CONTROL_OF(AppDialog, ui::HelpPopupMenu, ShortcutsCombo)
ZENTYR_CONTROL_OF(AppDialog, QLabel, btn_ClickToLearn)
ZENTYR_CONTROL_OF(AppDialog, QLabel, txtInteractiveHelp)
ZENTYR_CONTROL_OF(AppDialog, QPushButton, DockHelpButton)
ZENTYR_CONTROL_OF(AppDialog, QTextBrowser, HelpViewer)

void AppDialog::Event_Open()
{
    setAutoFillBackground(false);
    UpdateTitle();
    // The backdrop is painted by the content widget through its palette; the window's own
    // background fill is switched off above.
    QPalette palette = content()->palette();
    palette.setBrush(QPalette::Window, QBrush(mainWindowBackdrop()));
    content()->setPalette(palette);
    content()->setAutoFillBackground(true);

    StatusBar1()->move(10, 184);
    BackButton()->move(761, 638);
    NextButton()->move(875, 638);
    HelpButton()->move(875, 81);
    ShortcutsCombo()->move(14, 596);

    // Adjusts the places set just above for languages that need other widths, so it must run after
    // those moves.
    const QString language = m_wiring.app->languageCode().toUpper();
    if (language == u"RUS" || language == u"KOR") {
        QPushButton* help = HelpButton();
        // Widens to 150 and keeps the right edge: from x 875 and width 100 the button goes to x
        // 825, still ending at 975.
        help->setGeometry(help->x() + help->width() - 150, help->y(), 150, help->height());
        StatusBar1()->move(6, StatusBar1()->y());
    } else if (language == u"FRA") {
        QPushButton* back = BackButton();
        // Grows to the left by 5: x 761 becomes 756 and the width 105, so the gap to Next does not
        // change.
        back->setGeometry(back->x() - 5, back->y(), back->width() + 5, back->height());
    } else if (language == u"JPN" || language == u"DEU") {
        StatusBar1()->move(6, StatusBar1()->y());
    }

    // The caption is measured in the Help button's font with bold, italic and underline off, not
    // in the Action button's own font.
    QFont font = HelpButton()->font();
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    fitActionButton(QFontMetricsF(font).horizontalAdvance(ActionButton()->text()));

    // Only the button is hidden. Its action stays in use through btn_ClickToLearn, and its name
    // still selects the hover help.
    HelpButton()->hide();
}

void AppDialog::fitActionButton(qreal w)
{
    QPushButton* action = ActionButton();
    // A caption needs 10 pixels to spare, and a button that grows gets 20. At width 100, a caption
    // of 85 changes nothing, while one of 95 gives width 115 and moves x left by 15. The button
    // never shrinks here, so a shorter caption later keeps the wider size.
    if (w + 10 <= action->width())
        return;
    const int width = static_cast<int>(w + 20);
    action->setGeometry(action->x() + action->width() - width, action->y(), width, action->height());
}

void AppDialog::UpdateTitle()
{
    setWindowTitle(
        QStringLiteral("%1 %2").arg(QString::fromLatin1(kApplicationName), applicationVersion().shortText()));
}

bool AppDialog::event(QEvent* event)
{
    // The activation state is brought up to date before the base class handles the event; the
    // event is passed on in either case.
    if (event->type() == QEvent::WindowActivate)
        Event_Activate();
    else if (event->type() == QEvent::WindowDeactivate)
        Event_Deactivate();
    return QMainWindow::event(event);
}

void AppDialog::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    // A spontaneous hide comes from the window system, as when the user minimises the window, and
    // must not count as hidden by the program.
    if (!event->spontaneous())
        m_hidden = true;
}

void AppDialog::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The first show is skipped too, because m_hidden is set only by an earlier hide from the
    // program.
    if (event->spontaneous() || !m_hidden)
        return;
    m_hidden = false;
    // Back after another program or window stood in its place: the page's own help again, as
    // on arrival, whatever a control left in the pane before; a control that comes to lie under
    // the resting pointer waits for the pointer to move.
    const WizardSheet* sheet = PagePanel1();
    // help may be unset in the wiring, and the sheet is tested as well, since a show event can
    // come at any time.
    if (m_wiring.help && sheet)
        m_wiring.help->DisplayWizardPageHelp(sheet->page(sheet->currentNumber()));
}

void AppDialog::Event_Activate()
{
    IsActiveWindow = true;
    // Runs on every activation, so the soft proof dialog does not stay open once the user returns
    // to this window.
    m_wiring.app->closeSoftProofDialog();
}

void AppDialog::Event_Deactivate() { IsActiveWindow = false; }

bool AppDialog::Event_KeyDown(int, const QString& key) { return Globals::ProcessKeyDown(this, key); }

void AppDialog::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    Event_Moved();
}

void AppDialog::Event_Moved()
{
    // Our own re-placement is no drag of the user's (its move may arrive after it).
    const std::optional<QPoint> placed = std::exchange(m_placedAt, std::nullopt);
    // The noted position is used up by the first move that arrives, whether it matches or not. A
    // later drag that happens to end on the same spot is therefore treated as the user's.
    if (m_wiring.app->placement().gPositioning || placed == pos())
        return;
    // The first move of a drag only creates and starts the timer; later moves are reported to it.
    // The placing itself waits for DoWindowsWindowMovedMouseUp, so the window is not pulled away
    // while the button is still down.
    if (!fWindowMovedTimer) {
        fWindowMovedTimer = new ui::WindowMovedTimer(*this, *this, 50, m_wiring.mouseButtons);
        fWindowMovedTimer->Start();
        return;
    }
    fWindowMovedTimer->windowMoved();
}

void AppDialog::DoWindowsWindowMovedMouseUp()
{
    // Placed first, then the timer is dropped, so moves that arrive during the placing find a
    // timer and do not start a new one.
    DoMovedEvent();
    if (fWindowMovedTimer) {
        fWindowMovedTimer->Stop();
        // Deleted later because this call may come from the timer itself. The pointer is cleared
        // at once, so the next drag gets a new timer even before the old one is gone.
        fWindowMovedTimer->deleteLater();
        fWindowMovedTimer = nullptr;
    }
}

void AppDialog::DoMovedEvent()
{
    // A window without an area cannot be placed sensibly.
    if (width() == 0 || height() == 0)
        return;
    ui::WindowPlacement& placement = m_wiring.app->placement();
    const QPoint before = pos();
    // In the identification track the window is kept on the current display on every page; in
    // other tracks only on the sensor placing page, and not while a placement is already running.
    // Elsewhere the user may leave it where it was dropped.
    if (WizardState::shared().track() == kTrackIdentification)
        placement.PositionWindowOnThisDevice(this, m_wiring.app->currentDisplayId(), 5);
    else if (PagePanel1()->currentNumber() == kPlaceSensorPage && !placement.gPositioning)
        placement.PositionWindowOnThisDevice(this, m_wiring.app->currentDisplayId(), 8);
    // Noted only when the window really moved. Otherwise no move event would follow, and the stale
    // note could swallow a real drag.
    if (pos() != before)
        m_placedAt = pos();
}

void AppDialog::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    // The base class goes first because it may leave the close refused; in that case the window
    // must stay registered and alive.
    if (event->isAccepted())
        Event_Close();
}

void AppDialog::Event_Close()
{
    // Cleared before the application is told, so exists() already answers false in
    // mainWindowClosed and instance() would make a new window instead of returning the dying one.
    if (single() == this)
        single() = nullptr;
    // Deletion waits for the event loop, since the close event of this very object is still being
    // handled.
    deleteLater();
    m_wiring.app->mainWindowClosed();
}

bool AppDialog::helpViewerCommand(const QString& item) const { return ui::viewerEditCommand(*HelpViewer(), item); }

ui::builder::CommandRoute AppDialog::commandRoute(std::function<bool(const QString&)> application) const
{
    // Ordered from the most specific taker to the most general: the help viewer, the page shown,
    // then the application. The page is looked up at each command, so the route follows page
    // changes. Both lambdas hold this window, so the route must not be used after it is gone.
    return {[this](const QString& item) { return helpViewerCommand(item); },
            [this](const QString& item) {
                WizardPage* page = PagePanel1()->CurrentPage();
                return page && page->handleMenuItem(item);
            },
            std::move(application)};
}

void AppDialog::Event_EnableMenuItems()
{
    // The sheet may have no current page yet, for example when the track changes early; then there
    // is nothing to enable.
    if (WizardPage* page = PagePanel1()->CurrentPage())
        page->Event_EnableMenuItems();
}

void AppDialog::watchMenus(QMenuBar& bar)
{
    // Covers only the menus in the bar at the time of the call, so it has to run after the bar is
    // filled. Entries without a menu are skipped, and submenus are not connected here.
    for (QAction* entry : bar.actions())
        if (QMenu* menu = entry->menu())
            connect(menu, &QMenu::aboutToShow, this, &AppDialog::Event_EnableMenuItems);
}

void AppDialog::PagePanel1_Open() { PagePanel1()->Event_Open(); }

void AppDialog::PagePanel1_OnUpdateStatusBar(int page)
{
    // Stored before the list is rebuilt, so lastStatusBarPage() already names the new page while
    // the builders run.
    m_lastStatusBarPage = page;
    UpdateProgressStatusBar5(page);
}

void AppDialog::lockWindow(int) {}

void AppDialog::unlockWindow() {}

void AppDialog::BackButton_Action()
{
    lockWindow(static_cast<int>(internalWinId()));
    // What Back does is up to the page; the window itself does not change pages here.
    if (WizardPage* page = PagePanel1()->CurrentPage())
        page->WP_Back();
    unlockWindow();
}

void AppDialog::NextButton_Action()
{
    lockWindow(static_cast<int>(internalWinId()));
    if (WizardPage* page = PagePanel1()->CurrentPage())
        page->WP_Next();
    unlockWindow();
}

void AppDialog::HelpButton_Action()
{
    if (WizardPage* page = PagePanel1()->CurrentPage())
        page->WP_Help();
}

void AppDialog::ActionButton_Action()
{
    if (WizardPage* page = PagePanel1()->CurrentPage())
        page->WP_Action();
}

bool AppDialog::btn_ClickToLearn_MouseDown(int, int, int)
{
    // Shares the Help button's handler, so the label and the button cannot come to do different
    // things.
    HelpButton_Action();
    return false;
}

void AppDialog::btn_ClickToLearn_MouseEnter()
{
    const WizardSheet* sheet = PagePanel1();
    // Shows the help text filed under the hidden Help button's name for the page on show, because
    // the label stands in for that button.
    m_wiring.help->DisplayPointedControlHelp(sheet->page(sheet->currentNumber()), QStringLiteral("HelpButton"));
    setCursor(Qt::PointingHandCursor);
    QPalette palette = btn_ClickToLearn()->palette();
    palette.setColor(QPalette::WindowText, QColor(kLinkColour));
    btn_ClickToLearn()->setPalette(palette);
}

void AppDialog::btn_ClickToLearn_MouseExit()
{
    // The cursor is set on the whole window, not on the label, so leaving must put the arrow back
    // or the hand would remain everywhere.
    setCursor(Qt::ArrowCursor);
    QPalette palette = btn_ClickToLearn()->palette();
    palette.setColor(QPalette::WindowText, QColor(kTextColour));
    btn_ClickToLearn()->setPalette(palette);
}

bool AppDialog::txtInteractiveHelp_MouseDown(int, int, int) { return false; }

void AppDialog::DockHelpButton_Action()
{
    // The panel's state is the window's width; any width but the hidden one counts as shown.
    QPushButton* dock = DockHelpButton();
    // At width 1280 a click sets the arrow to point right, the width to 985 and the tip to the one
    // for showing; the next click reverses all three. Arrow and tip describe the next click, so
    // they must change together with the width.
    const bool hidden = content()->width() == kHelpHiddenWidth;
    dock->setText(hidden ? QStringLiteral("◄") : QStringLiteral("►"));
    setContentSize(*content(), QSize(hidden ? kHelpShownWidth : kHelpHiddenWidth, content()->height()));
    dock->setToolTip(hidden ? texts::Vosk3_10_StringsCHANGED::IDS_HideiHelp()
                            : texts::Vosk3_10_StringsCHANGED::IDS_ShowiHelp());
}

}  // namespace zentyr::app
