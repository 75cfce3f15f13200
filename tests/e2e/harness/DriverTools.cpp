// The frame and the tool windows at user-interface level 2, as a user reaches them: the large
// bar's menus opened with clicks, About closed with a click, the help pane under a hovered
// control of page 21, the colorimeter's reading, a calibration through the pages and the history
// window after it, the information window and its printing, the curve editor's arrows and Cancel,
// the curve view and Ctrl+Q; and a start with Control held, answered in the maintenance window
// (the device preview's leg: DriverToolsPreview.cpp).
// What the windows showed goes to the facts; the test reads the files and the server's ramps.
#include "tests/e2e/E2eSession.h"
#include "tests/e2e/harness/Driver.h"
#include "tests/e2e/harness/SimulatedRig.h"

#include "common/ui/CopyPasteTextField.h"
#include "common/ui/MultiColumnListBox.h"
#include "zentyrcal/ProgramShell.h"
#include "zentyrcal/app/AppDialog.h"
#include "zentyrcal/app/AppMenuBars.h"
#include "zentyrcal/app/AppServices.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/app/ShellWindows.h"
#include "zentyrcal/app/Utility.h"
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/wizard/WizardSheet.h"
#include "zentyrcal/pagekit/WelcomeZentyrC.h"
#include "zentyrcal/tools/Colorimeter.h"
#include "zentyrcal/tools/Curves.h"
#include "zentyrcal/tools/CurvesEdit.h"
#include "zentyrcal/tools/HistoryWindow.h"
#include "zentyrcal/tools/Information.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include <optional>

namespace zentyr::e2e {
namespace {

using namespace std::chrono_literals;

// Milliseconds between two looks of the single-shot timers that wait for About, the maintenance
// window and the welcome window. Timers are used there because those windows are answered from the
// event loop, not from the code that led to them.
constexpr int kPollMs = 50;
// The editor is clicked three times on the arrow pair with index 4, and the ramp is noted after
// each click, as editor:up1 to editor:up3.
constexpr int kEditorSteps = 3, kEditorArrow = 4;
// Object name of the control hoverHelp looks up on the page then showing. Both hovers of the first
// run happen with the settings page up, so a page without this control ends the leg.
const QString kHoverControl = QStringLiteral("RectangleText");

template <typename W>
W* shownWindow()
{
    // Qt's list of top-level widgets holds hidden ones too, so visibility is checked as well as
    // type: a window that was closed but still exists does not count as shown.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<W*>(window); found && found->isVisible())
            return found;
    return nullptr;
}

// The tool window once it is shown, given a moment to fill; nullptr (and failed) when it does not come.
template <typename W>
W* awaitWindow(PageDriver& pages, const PageDriver::Fail& fail, const QString& what)
{
    W* window = nullptr;
    // The condition stores what it finds, so the pointer is set by the same look that ends the
    // wait. The failure text is built from the caller's name for the window.
    if (!pages.waitUntil([&] { return (window = shownWindow<W>()) != nullptr; }, 10s)) {
        fail(what + QStringLiteral(" did not come"));
        return nullptr;
    }
    QTest::qWait(300);
    return window;
}

// The output's ramp around its middle, as another client of the server reads it.
QString middleOfRamp(int output)
{
    const auto ramp = outputRamp(qEnvironmentVariable("DISPLAY"), output);
    // The loop below reads up to index 136. A ramp that cannot be read, or one with fewer than 256
    // entries, gives an empty text instead of an index past the end.
    if (!ramp || ramp->size() < 256)
        return {};
    QStringList values;
    // Red, then green, then blue, 17 entries each (120 to 136 inclusive), so the text holds 51
    // numbers. A reader of the fact has to split it in that order.
    for (const QVector<uint16_t>* channel : {&ramp->red, &ramp->green, &ramp->blue})
        for (int i = 120; i <= 136; ++i)
            values << QString::number((*channel)[i]);
    return values.join(QLatin1Char(','));
}

// Gives x, y, width, height: a window at 10,20 that is 300 wide and 200 high reads
// "10,20,300,200".
QString rectText(const QRect& r)
{
    return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

// Runs the legs of the chosen scenario in order. Each leg returns false on failure and the &&
// chain stops there, because a later leg starts from the page the one before it left showing. What
// was noted up to that point stays in the facts.
void Driver::driveTools()
{
    if (!m_pages.attach(m_shell->instance()))
        return;
    auto* viewer = m_pages.window()->HelpViewer();
    if (viewer) {
        // The facts hold text, so the count is read back as a number, raised and written again; a
        // missing entry reads as 0 and the first load gives "1". Loads from before this connection
        // are not counted. With the viewer as context object, the connection ends with it.
        QObject::connect(viewer, &QTextBrowser::sourceChanged, viewer, [this](const QUrl& url) {
            m_log.line(QStringLiteral("help pane loads ") + url.toLocalFile());
            m_report.facts[QStringLiteral("helpLoads")] =
                QString::number(m_report.facts.value(QStringLiteral("helpLoads")).toInt() + 1);
        });
    }
    // No window manager runs: the main window is made active as one would make it at its mapping.
    m_pages.window()->activateWindow();
    // A window that does not become active is logged and the run goes on; hoverHelp tries again if
    // it finds no active window.
    if (!m_pages.waitUntil([this] { return QApplication::activeWindow() == m_pages.window(); }, 5s))
        m_log.line(QStringLiteral("the main window did not become active"));
    bool ok = true;
    if (m_options.scenario == Scenario::Tools) {
        // The order matters: the hover needs a control of the settings page, the colorimeter leg
        // hovers that control a second time, and the first calibration then starts from the same
        // page without walking to it.
        ok = frameAndAbout() && walkToSettingsPage() && hoverHelp(QStringLiteral("page21"), HoverLoads::ItsPage) && colorimeterReading() &&
            calibrationAndHistory(QStringLiteral("first"));
    } else if (m_options.scenario == Scenario::ToolsAgain) {
        // On the later start the calibration leg walks to the settings page itself. The curve view
        // comes last because its Ctrl+Q ends the program.
        ok = calibrationAndHistory(QStringLiteral("second")) && informationAndPrint() && curveEditorSteps() &&
            curvesThenQuit();
    }
    if (m_options.scenario == Scenario::Preview)
        ok = previewOnOutputOne();
    if (!ok)
        m_log.line(QStringLiteral("the tools run stopped"));
    // curvesThenQuit sets m_quitByWizard and arms the watchdog for the quit, which is still to
    // come when this line runs. Disarming it then would leave a quit that hangs without a limit.
    // After the other legs there is nothing more to watch.
    if (!m_quitByWizard)
        m_watchdog.disarm();
}

// Takes object names, not the texts on screen, so it does not depend on the language. True means
// that the item was clicked, not that anything opened: callers wait for their window themselves.
bool Driver::chooseMenuItem(const QString& menu, const QString& item)
{
    auto* bar = m_shell->instance().findChild<app::AppMenuBar*>();
    QMenu* owner = bar ? bar->ChildMenu(menu) : nullptr;
    QAction* action = bar ? bar->ChildItem(menu, item) : nullptr;
    if (!owner || !action) {
        fail(QStringLiteral("no %1 > %2 in the bar").arg(menu, item));
        return false;
    }
    m_log.line(QStringLiteral("%1 > %2 (\"%3\")").arg(menu, item, action->text()));
    // A title in a menu bar is not a widget of its own, so the click goes to the bar, at the
    // middle of the area it gives to this menu's action.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(owner->menuAction()).center());
    if (!m_pages.waitUntil([owner] { return owner->isVisible(); }, 5s)) {
        fail(menu + QStringLiteral(" did not open"));
        return false;
    }
    // Waiting past the double-click interval keeps the click on the item from being joined with
    // the one that opened the menu. With an interval of 400 ms the wait is 500 ms.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    const QPoint at = owner->actionGeometry(action).center();
    QTest::mouseMove(owner, at);
    // The item may open a modal window: its click returns once that is closed.
    QTest::mouseClick(owner, Qt::LeftButton, {}, at);
    return true;
}

// Notes the whole bar as text for the test, then opens About through the Help menu and closes it
// with a click on its middle.
bool Driver::frameAndAbout()
{
    m_watchdog.arm(QStringLiteral("the bar and About"), kPageLimit);
    auto* bar = m_shell->instance().findChild<app::AppMenuBar*>();
    if (!bar) {
        fail(QStringLiteral("the main window has no menu bar"));
        return false;
    }
    // Each menu: its name and its items' names and texts, in order.
    QStringList menus;
    // One line for each menu, items parted by "|" and a separator written as "-". A menu MenuFile
    // titled File with an item MenuItemQuit titled Quit after a separator gives
    // "MenuFile=File:-|MenuItemQuit=Quit". Bar entries without a menu are left out.
    for (QAction* entry : bar->actions()) {
        QMenu* menu = entry->menu();
        if (!menu)
            continue;
        QStringList items;
        for (QAction* action : menu->actions())
            items << (action->isSeparator() ? QStringLiteral("-") : action->objectName() + "=" + action->text());
        menus << menu->objectName() + "=" + entry->text() + ":" + items.join(QLatin1Char('|'));
    }
    m_report.facts.insert(QStringLiteral("menus"), menus.join(QLatin1Char('\n')));

    // About is modal: it is looked at and clicked from a poll started before its item's click.
    bool clicked = false;
    // Looks for About and, while it is not there, queues itself again. The geometry is noted
    // before the click, since the click is meant to close the window.
    std::function<void()> closeAbout = [&] {
        if (auto* about = shownWindow<app::About>()) {
            m_report.facts.insert(QStringLiteral("aboutGeometry"), rectText(about->geometry()));
            m_log.line(QStringLiteral("About at %1; clicked").arg(rectText(about->geometry())));
            QTest::mouseClick(about, Qt::LeftButton, {}, about->rect().center());
            clicked = true;
            return;
        }
        QTimer::singleShot(kPollMs, qApp, closeAbout);
    };
    QTimer::singleShot(kPollMs, qApp, closeAbout);
    if (!chooseMenuItem(QStringLiteral("MenuHelp"), QStringLiteral("MenuItemAbout")))
        return false;
    // Both halves are needed. Before About has come, "not shown" is already true, so that test
    // alone would pass at once; the flag alone would pass even if the click had left the window
    // open.
    if (!m_pages.waitUntil([&] { return clicked && !shownWindow<app::About>(); }, 10s)) {
        fail(QStringLiteral("About did not come, or a click did not close it"));
        return false;
    }
    m_report.facts.insert(QStringLiteral("aboutClosed"), QStringLiteral("true"));
    return true;
}

// Moves the pointer onto the control and notes what the help pane shows afterwards. It returns
// false just when the control or the pane is missing; a page that did not load is no failure here
// but is left for the test to see in the facts. The prefix keeps the results of the two hovers
// apart.
bool Driver::hoverHelp(const QString& as, HoverLoads loads)
{
    QWidget* control = m_pages.control<QWidget>(kHoverControl);
    auto* viewer = m_pages.window()->HelpViewer();
    if (!control || !viewer)
        return false;
    // A point of the rectangle's margin, outside its labels, that no other window covers.
    std::optional<QPoint> free;
    // Searches from the bottom up in steps of 16 pixels, keeping 8 pixels from the edges. In a
    // control 200 wide and 100 high, y runs 92, 76, 60, 44, 28, 12 and x runs from 8 to 184. The
    // first uncovered point ends both loops.
    for (int y = control->height() - 8; y > 8 && !free; y -= 16) {
        for (int x = 8; x < control->width() - 8; x += 16) {
            const QPoint at = control->mapToGlobal(QPoint(x, y));
            // A child at the point means that a label would get the hover instead of the control.
            // The main window is left out of the check on other windows because it contains the
            // control and would cover every point.
            bool covered = control->childAt(x, y) != nullptr;
            for (QWidget* other : QApplication::topLevelWidgets())
                covered =
                    covered || (other != m_pages.window() && other->isVisible() && other->frameGeometry().contains(at));
            if (!covered) {
                free = at;
                break;
            }
        }
    }
    // With no free point found, the hover is still made, 8 pixels in from the lower left corner,
    // and the log says so, to explain a help pane that did not change.
    if (!free) {
        m_log.line(QStringLiteral("%1 is covered by another window; hovered at its margin").arg(kHoverControl));
        free = control->mapToGlobal(QPoint(8, control->height() - 8));
    }
    // A closed dialog leaves no window active without a window manager: the user's click
    // into the main window's title would make it active again.
    if (!QApplication::activeWindow()) {
        m_pages.window()->activateWindow();
        m_pages.waitUntil([this] { return QApplication::activeWindow() == m_pages.window(); }, 5s);
    }
    // From a point of the other output, where no window is.
    QCursor::setPos(QPoint(1920 + 600, 500));
    QTest::qWait(300);
    m_log.line(QStringLiteral("hover %1 at %2,%3").arg(kHoverControl).arg(free->x()).arg(free->y()));
    // Read after the pointer has rested away from the control, so that a change caused by leaving
    // the earlier place is not taken for the effect of this hover.
    const QUrl before = viewer->source();
    QCursor::setPos(*free);
    QTest::mouseMove(control, control->mapFromGlobal(*free));
    // A page to come is waited for (a loaded machine takes its time); that nothing comes can
    // only be seen over a while.
    if (loads == HoverLoads::ItsPage)
        m_pages.waitUntil([&] { return viewer->source() != before; }, 10s);
    else
        QTest::qWait(800);
    m_report.facts.insert(as + QStringLiteral(":helpFile"), viewer->source().toLocalFile());
    // This is the running total since driveTools connected, not the loads of this hover. If page21
    // notes 1 and colorimeterActive notes 1 as well, the second hover loaded nothing. "0" stands
    // for a count that was never started.
    m_report.facts.insert(as + QStringLiteral(":helpLoads"), m_report.facts.value(QStringLiteral("helpLoads"), "0"));
    m_report.facts.insert(as + QStringLiteral(":activeWindow"),
                          QApplication::activeWindow() ? QApplication::activeWindow()->objectName() : QString());
    m_log.line(QStringLiteral("help pane: %1 after %2 loads")
                   .arg(viewer->source().toLocalFile(), m_report.facts.value(as + ":helpLoads")));
    return true;
}

// Needs the settings page showing, for the hover at its end. Types full white, takes a reading
// with Return, notes it beside the panel model's own value, and closes the window.
bool Driver::colorimeterReading()
{
    m_watchdog.arm(QStringLiteral("the colorimeter"), kPageLimit);
    if (!chooseMenuItem(QStringLiteral("MenuTools"), QStringLiteral("MenuItemColorimeter")))
        return false;
    tools::Colorimeter* window = nullptr;
    // Being visible is not enough: the window counts as ready once its reading button is enabled.
    // The pointer is looked up afresh at each try and is valid after the wait has succeeded.
    if (!m_pages.waitUntil(
            [&] {
                window = shownWindow<tools::Colorimeter>();
                return window && window->TakeReading()->isEnabled();
            },
            20s)) {
        fail(QStringLiteral("the colorimeter window did not come ready"));
        return false;
    }
    m_report.facts.insert(QStringLiteral("colorimeterGeometry"), rectText(window->geometry()));
    // No window manager runs: the new window is made active as one would make it.
    window->activateWindow();
    // Unlike the main window in driveTools, this one has to become active: fields are typed into
    // next, and the hover at the end is about the help pane while this window is the active one.
    if (!m_pages.waitUntil([window] { return QApplication::activeWindow() == window; }, 5s)) {
        fail(QStringLiteral("the colorimeter window did not become active"));
        return false;
    }
    // Kept before anything is typed, since a reading is recognised below by this text changing.
    const QString before = window->m_fL()->text();
    // The casts give the three fields one pointer type for the list. The click puts the focus in
    // the field and Ctrl+A selects its content, so that 255 replaces what is there; without the
    // selection the digits would be added to it.
    for (QLineEdit* field : {static_cast<QLineEdit*>(window->m_RGB_R()), static_cast<QLineEdit*>(window->m_RGB_G()),
                             static_cast<QLineEdit*>(window->m_RGB_B())}) {
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QStringLiteral("255"));
    }
    m_log.line(QStringLiteral("colorimeter: 255, 255, 255 typed, Return"));
    QTest::keyClick(window->m_RGB_B(), Qt::Key_Return);
    const int readings = readingsSoFar();
    // An empty text differs from the earlier one too, but it is no reading, so the wait goes on
    // until the field holds something new.
    if (!m_pages.waitUntil([&] { return window->m_fL()->text() != before && !window->m_fL()->text().isEmpty(); },
                           20s)) {
        fail(QStringLiteral("Return took no reading (%1 counts requests before, %2 after)")
                 .arg(readings)
                 .arg(readingsSoFar()));
        return false;
    }
    m_report.facts.insert(QStringLiteral("colorimeter:fL"), window->m_fL()->text());
    m_report.facts.insert(QStringLiteral("colorimeter:xyY"), window->m_xyY()->text());
    // The panel model's white through the loaded LUT, without the sensor's noise.
    if (auto panel = primaryPanel(); panel) {
        // Without a panel or a LUT the fact is simply left out and the leg goes on; the test can
        // then tell a missing value from a wrong one.
        if (auto lut = primaryLut(); lut) {
            const auto white = panel.value()->emittedForPixel(qRgb(255, 255, 255), lut.value());
            m_report.facts.insert(
                QStringLiteral("panelWhite"),
                QStringLiteral("%1 %2 %3").arg(white.X, 0, 'g', 8).arg(white.Y, 0, 'g', 8).arg(white.Z, 0, 'g', 8));
        }
    }
    // The xyY text can span several lines. They are joined in a copy to keep the log entry on one
    // line, while the fact above keeps the text as shown.
    m_log.line(QStringLiteral("colorimeter reads \"%1\", \"%2\"")
                   .arg(window->m_fL()->text(), QString(window->m_xyY()->text()).replace('\n', ' ')));
    // The help pane with the colorimeter the active window.
    if (!hoverHelp(QStringLiteral("colorimeterActive"), HoverLoads::Nothing))
        return false;
    // The wait after closing makes sure that the window is gone before the next leg works on the
    // pages again. The pointer is not used after this.
    window->close();
    return m_pages.waitUntil([] { return !shownWindow<tools::Colorimeter>(); }, 5s);
}

// Goes from the workflow page through page 12 to the settings, and returns with page 21 or 47
// showing and nothing on it answered yet. settingsToPlaceSensor takes over from there.
bool Driver::walkToSettingsPage()
{
    m_watchdog.arm(QStringLiteral("the route to page 21"), kRouteLimit);
    if (!m_pages.waitForPage(app::kSoftProofWorkflowPage) ||
        !m_pages.turnOn(QStringLiteral("AttachmentRadio"), 0, QStringLiteral("calibrate")) || !m_pages.next() ||
        !m_pages.waitForPage(12))
        return false;
    // A later start shows no boxes: a known user.
    for (int item = 0; item < 4; ++item) {
        // A box that is missing or hidden is passed over; one that is visible has to be turned on,
        // or the route ends here.
        auto* box = m_pages.control<QAbstractButton>(QStringLiteral("CheckBox1"), item);
        if (box && box->isVisible() && !m_pages.turnOn(QStringLiteral("CheckBox1"), item, QStringLiteral("item")))
            return false;
    }
    // Page 21 tells of room-light switching once, on its first entry.
    const QString notice = catalogue("DallowStrings.kDSARoomLightSwitching");
    // Registered before the pages are turned, because the notice comes while one is being entered.
    // It is matched by its first line: "A\rB" gives "A". A text without a carriage return is
    // matched whole, since left() with -1 returns everything.
    m_answers.expect({.name = "room-light switching notice",
                      .textContains = notice.left(notice.indexOf(QLatin1Char('\r'))),
                      .button = catalogue("DialogStrings.IDS_OK")});
    // The pages between, as the program chooses them for this display: the display chooser
    // (display 0, as it comes), its type and its controls; others left as they come.
    for (int turn = 0; turn < 10; ++turn) {
        const int from = m_pages.current();
        if (!m_pages.next())
            return false;
        // The wait ends when the page changes or when a dialog nobody expected turns up, which
        // would otherwise use up the full 20 seconds. The second test then tells the two apart, as
        // a dialog is a failure even if the page did change. Ten turns at most keep a route that
        // goes in circles from running on.
        if (!m_pages.waitUntil([&] { return m_pages.current() != from || !m_answers.unexpected().isEmpty(); }, 20s) ||
            !m_answers.unexpected().isEmpty()) {
            fail(QStringLiteral("no page after page %1").arg(from));
            return false;
        }
        const int page = m_pages.current();
        if (!m_pages.waitForPage(page))
            return false;
        // The calibration settings, or for a display calibrated before its recalibration settings.
        if (page == 21 || page == 47)
            return true;
        // Pages 25 and 15 get their answer here, right after they have come, so that the Next at
        // the top of the following turn finds it made.
        if (page == 25 && !m_pages.turnOn(QStringLiteral("m_MonitorType"), 0, QStringLiteral("desktop")))
            return false;
        if (page == 15 && !m_pages.turnOn(QStringLiteral("m_ControlType"), 1, QStringLiteral("brightness")))
            return false;
    }
    fail(QStringLiteral("no settings page came"));
    return false;
}

// Leads from the settings page to page 1, where the sensor is placed. Targets are chosen on page
// 21 only.
bool Driver::settingsToPlaceSensor()
{
    // Page 47 keeps the earlier calibration's settings.
    if (m_pages.current() == 21 && !chooseTargets())
        return false;
    // The prompt is announced before the pages are turned and awaited at the end, once page 1 is
    // there, so it is covered whenever it comes on the way.
    expectBrightnessPrompt();
    // The room light's measurement and analysis come while the program knows none: the
    // recommendation is not taken, the popups' target kept.
    for (int turn = 0; turn < 4 && m_pages.current() != 1; ++turn) {
        // At most four pages lie between. If page 1 is not reached by then, the loop just ends,
        // and the waitForPage(1) below decides whether the leg has failed.
        const int from = m_pages.current();
        if (from == 18 && !m_pages.turnOn(QStringLiteral("m_ChangeSettings"), 0, QStringLiteral("keep my settings")))
            return false;
        if (!m_pages.next() ||
            !m_pages.waitUntil([&] { return m_pages.current() != from || !m_answers.unexpected().isEmpty(); }, 20s) ||
            !m_pages.waitForPage(m_pages.current()))
            return false;
    }
    return m_pages.waitForPage(1) && awaitBrightnessPrompt();
}

// The name does two jobs: it prefixes the facts and the picture's file, and "second" also makes
// the leg walk to the settings page. With "first" the caller must already have done that walk.
bool Driver::calibrationAndHistory(const QString& as)
{
    if (as == QLatin1String("second") && !walkToSettingsPage())
        return false;
    if (!settingsToPlaceSensor())
        return false;
    noteTarget();
    if (!measureOnPlaceSensor() || !nameProfile())
        return false;
    m_watchdog.arm(QStringLiteral("the history window"), kPageLimit);
    if (!chooseMenuItem(QStringLiteral("MenuTools"), QStringLiteral("MenuItemHistory")))
        return false;
    auto* history = awaitWindow<tools::HistoryWindow>(
        m_pages, [this](const QString& why) { fail(why); }, QStringLiteral("the history window"));
    if (!history)
        return false;
    // With one display's file there is nothing chosen at opening: the user picks it.
    QComboBox* files = history->ComboBox1();
    // The last entry of the list is picked, so with three files index 2. Nothing is chosen if rows
    // are already there, or if there is no file to choose.
    if (history->ListBox1()->rowCount() == 0 && files->count() > 0 &&
        !m_pages.choose(files, files->itemText(files->count() - 1)))
        return false;
    QTest::qWait(300);
    const ui::MultiColumnListBox& list = *history->ListBox1();
    QStringList rows;
    // Column 1 holds the white's Y, one value for each calibration row, so the test can see the
    // second run add to the first.
    for (int row = 0; row < list.rowCount(); ++row)
        rows << list.cell(row, 1);
    m_report.facts.insert(as + QStringLiteral(":historyRows"), rows.join(QLatin1Char('|')));
    const QString picture = QDir::home().filePath(as + QStringLiteral("-history-graph.png"));
    // The fact is written just when the picture was saved, so a path in the report has a file
    // behind it. The prefix in its name keeps the second run from overwriting the first run's
    // graph.
    if (history->GraphCanvas1()->grab().save(picture, "PNG"))
        m_report.facts.insert(as + QStringLiteral(":historyGraph"), picture);
    m_log.line(QStringLiteral("history window rows, white Y: %1").arg(rows.join(", ")));
    history->close();
    return true;
}

// Starts on page 0 and goes on to page 23, whose Print button is used below. The information
// window is read and closed before that, so it is not in the way of the print dialog.
bool Driver::informationAndPrint()
{
    m_watchdog.arm(QStringLiteral("the information window and its printing"), kRouteLimit);
    if (!m_pages.waitForPage(0, kPageLimit) || !m_pages.next() || !m_pages.waitForPage(23, kPageLimit))
        return false;
    if (!chooseMenuItem(QStringLiteral("MenuTools"), QStringLiteral("MenuItemInformation")))
        return false;
    auto* info = awaitWindow<tools::Information>(
        m_pages, [this](const QString& why) { fail(why); }, QStringLiteral("the information window"));
    if (!info)
        return false;
    QMap<QString, QString>& facts = m_report.facts;
    facts.insert(QStringLiteral("info:luminance"), info->m_TxtLuminance()->text());
    facts.insert(QStringLiteral("info:whiteX"), info->m_TxtWhitePointXCtl()->text());
    facts.insert(QStringLiteral("info:whiteY"), info->m_TxtWhitePointYCtl()->text());
    facts.insert(QStringLiteral("info:gamma"), info->m_TxtGammaCtl()->text());
    facts.insert(QStringLiteral("info:headings"),
                 QStringList{info->m_TxtInfoLuminance()->text(), info->StaticText3()->text(),
                             info->StaticText4()->text(), info->StaticText5()->text(), info->StaticText20()->text()}
                     .join(QLatin1Char('|')));
    info->close();

    // The overview's Print: the system's print dialog, printing to a PDF file.
    const QString pdf = QDir::home().filePath(QStringLiteral("information.pdf"));
    // Registered before the click on Print, as the dialog is answered while it is open. The path
    // is captured by value because the preparation runs later, from the answering code.
    m_answers.expect({.name = "print",
                      .textContains = QStringLiteral("Print"),
                      .button = QStringLiteral("Print"),
                      .before = [pdf](QWidget& dialog) {
                          // The printer's list is not looked up by name: each list in the dialog
                          // is searched, and an entry with "PDF" in its text is chosen where there
                          // is one.
                          for (auto* popup : dialog.findChildren<QComboBox*>())
                              for (int i = 0; i < popup->count(); ++i)
                                  if (popup->itemText(i).contains(QLatin1String("PDF")))
                                      popup->setCurrentIndex(i);
                          // The proposed file name is selected and replaced by the full path, so
                          // that the file lands where the wait below looks for it.
                          if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))) {
                              QTest::mouseClick(file, Qt::LeftButton);
                              QTest::keyClick(file, Qt::Key_A, Qt::ControlModifier);
                              QTest::keyClicks(file, pdf);
                          }
                      }});
    if (!m_pages.click(m_pages.control<QAbstractButton>(QStringLiteral("ActionButtonPrint")), QStringLiteral("Print")))
        return false;
    // A file can exist while still empty, so its size is checked as well as the answered dialog. A
    // new QFileInfo at each try reads the size afresh instead of a remembered one.
    if (!m_pages.waitUntil([&] { return m_answers.count(QStringLiteral("print")) > 0 && QFileInfo(pdf).size() > 0; },
                           20s)) {
        fail(QStringLiteral("no PDF printed at ") + pdf);
        return false;
    }
    facts.insert(QStringLiteral("printed"), pdf);
    return true;
}

// Shows that the arrows act on the server's ramp at once and what Cancel leaves there. Channel All
// is chosen first so that the steps concern all three curves.
bool Driver::curveEditorSteps()
{
    m_watchdog.arm(QStringLiteral("the curve editor"), kPageLimit);
    if (!chooseMenuItem(QStringLiteral("MenuTools"), QStringLiteral("MenuItemEditCurves")))
        return false;
    auto* editor = awaitWindow<tools::CurvesEdit>(
        m_pages, [this](const QString& why) { fail(why); }, QStringLiteral("the curve editor"));
    if (!editor)
        return false;
    if (!m_pages.choose(editor->m_Channel(), QStringLiteral("All")))
        return false;
    m_report.facts.insert(QStringLiteral("editor:before"), middleOfRamp(0));
    // The whole ramp is kept here and again after Cancel, so the two can be compared entry by
    // entry. The steps between note just the middle, where their effect is looked for.
    if (const auto ramp = outputRamp(qEnvironmentVariable("DISPLAY"), 0))
        m_report.facts.insert(QStringLiteral("editor:opened"), rampText(*ramp));
    auto* arrows = editor->m_UpDownArrows(kEditorArrow);
    for (int step = 1; step <= kEditorSteps; ++step) {
        m_log.line(QStringLiteral("curve editor: Up on arrow %1").arg(kEditorArrow));
        // The pair's upper button.
        const QPoint upper(arrows->width() / 2, arrows->height() / 4);
        // The pair may be made of child buttons or be one widget. The click goes to the child
        // under the point if there is one, else to the pair itself, with the point turned into
        // that widget's coordinates. In a pair 16 wide and 32 high the point is 8,8, in the upper
        // half.
        QWidget* button = arrows->childAt(upper) ? arrows->childAt(upper) : arrows;
        QTest::mouseClick(button, Qt::LeftButton, {}, button->mapFrom(arrows, upper));
        QTest::qWait(300);
        m_report.facts.insert(QStringLiteral("editor:up%1").arg(step), middleOfRamp(0));
    }
    if (!m_pages.click(editor->m_Cancel(), QStringLiteral("Cancel")))
        return false;
    if (!m_pages.waitUntil([] { return !shownWindow<tools::CurvesEdit>(); }, 10s)) {
        fail(QStringLiteral("the curve editor stayed after Cancel"));
        return false;
    }
    QTest::qWait(300);
    // Read after the editor has gone and a short pause, so that a ramp put back by Cancel has had
    // time to reach the server.
    if (const auto ramp = outputRamp(qEnvironmentVariable("DISPLAY"), 0))
        m_report.facts.insert(QStringLiteral("editor:afterCancel"), rampText(*ramp));
    return true;
}

bool Driver::curvesThenQuit()
{
    if (!chooseMenuItem(QStringLiteral("MenuTools"), QStringLiteral("MenuItemCurves")))
        return false;
    tools::Curves* curves = nullptr;
    // Asks for activation again at each try until the view is active, since one request made just
    // as the window appears may come too early. The shortcut is to be tested from this window, not
    // from the main one.
    if (!m_pages.waitUntil(
            [&] {
                curves = shownWindow<tools::Curves>();
                if (curves && QApplication::activeWindow() != curves)
                    curves->activateWindow();
                return curves && QApplication::activeWindow() == curves;
            },
            10s)) {
        fail(QStringLiteral("the curve view did not come as the active window"));
        return false;
    }
    m_log.line(QStringLiteral("Ctrl+Q in the curve view"));
    // Flag and watchdog are set before the key is sent, because the quit may already start while
    // the key is being handled. The 30 seconds then cover the way out.
    m_quitByWizard = true;
    m_watchdog.arm(QStringLiteral("Ctrl+Q"), 30s);
    QTest::keyClick(curves, Qt::Key_Q, Qt::ControlModifier);
    return true;
}

// Called again by timer until the maintenance window is visible; it sets no limit of its own.
// After the answer it passes on to answerWelcome.
void Driver::answerMaintenance()
{
    auto* utility = shownWindow<app::Utility>();
    if (!utility) {
        QTimer::singleShot(kPollMs, qApp, [this] { answerMaintenance(); });
        return;
    }
    // "false" means that the main window was already on screen. exists() is asked first, so that
    // instance() is used just when there is a shell.
    m_report.facts.insert(QStringLiteral("maintenanceBeforeMain"),
                          m_shell->exists() && m_shell->instance().isVisible() ? QStringLiteral("false")
                                                                               : QStringLiteral("true"));
    m_log.line(QStringLiteral("maintenance window: Delete preferences, Done"));
    QTest::mouseClick(utility->m_DeletePrefs(), Qt::LeftButton);
    // Read between the two clicks: it shows the outcome of the deletion, and Done is pressed after
    // it.
    m_report.facts.insert(QStringLiteral("maintenanceStatus"), utility->m_Status()->text());
    QTest::mouseClick(utility->m_DoneButton(), Qt::LeftButton);
    // Control was held down in the X server for the start, so it has to be released there; a Qt
    // event would not do it. Held on, it would go along with later input. The exit code is noted:
    // 0 for success, -2 if the tool could not be started.
    const int released =
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("keyup"), QStringLiteral("ctrl")});
    m_report.facts.insert(QStringLiteral("controlReleased"), QString::number(released));
    QTimer::singleShot(kPollMs, qApp, [this] { answerWelcome(); });
}

void Driver::answerWelcome()
{
    // The preferences set aside, the start shows its welcome window as to a new user.
    auto* welcome = shownWindow<pages::WelcomeZentyrC>();
    if (!welcome) {
        // The search goes on until the main window is visible. From then on no welcome window is
        // expected, the polling stops, and the missing welcomeShown fact tells the test so.
        if (!m_shell->exists() || !m_shell->instance().isVisible())
            QTimer::singleShot(kPollMs, qApp, [this] { answerWelcome(); });
        return;
    }
    m_log.line(QStringLiteral("welcome window: OK"));
    m_report.facts.insert(QStringLiteral("welcomeShown"), QStringLiteral("true"));
    // With a key driver present the button is pressed from the keyboard, otherwise with the mouse.
    if (m_keys)
        m_keys->press(welcome->PB_OK1(), QStringLiteral("the welcome window's OK"));
    else
        QTest::mouseClick(welcome->PB_OK1(), Qt::LeftButton);
}

}  // namespace zentyr::e2e
