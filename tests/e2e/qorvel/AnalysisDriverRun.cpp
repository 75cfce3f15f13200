// The tests' run from page 0, as the user at the main window and the test prompts: the boxes
// of the tests on the route ticked by presses on their rectangles (or, keys only, by Tab and
// Space, as every button the route presses), Begin Tests, each test
// started on its page and its prompts answered (the display turned in the harness's simulated
// world where a prompt asks for it), the report saved under its suggested name and its window
// closed. Each test's readings are counted from the simulated device around it.
#include "tests/e2e/E2eSession.h"
#include "tests/e2e/harness/SimulatedRig.h"
#include "tests/e2e/qorvel/AnalysisDriver.h"
#include "tests/e2e/qorvel/ShownTables.h"

#include "common/texts/Qorvel_Strings1.h"
#include "common/ui/builder/PopupMenu.h"
#include "platform/system/Clock.h"
#include "sim/panel/PanelWorld.h"
#include "zentyrcalqorvel/app/Globals.h"
#include "zentyrcalqorvel/app/QorvelShell.h"
#include "zentyrcalqorvel/windows/main/QorvelWindows.h"
#include "zentyrcalqorvel/windows/measuring/AnalysisTestWindows.h"
#include "zentyrcalqorvel/windows/measuring/wndCalibrationAccuracy.h"

#include <QApplication>
#include <QCheckBox>
#include <QDomDocument>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include <array>
#include <tuple>
#include <cmath>

namespace zentyr::e2e {
namespace {

using namespace std::chrono_literals;

// Real time for one test at a fast clock. testLimit() stretches it for slower clocks, so the steps
// pass that and not this constant.
constexpr auto kTestLimit = 120s;
constexpr system::Clock::Duration kSettle = std::chrono::seconds(3);  // on the program's clock

// The main window's pages the route waits on.
constexpr int kGamutPage = 2, kUniformityPage = 4, kTonePage = 6, kGammaPresetPage = 7, kToneEndPage = 8,
              kContrastPage = 9, kOsdAskPage = 11, kOsdListPage = 12;
// Has to equal an entry of the reference-file list letter for letter, since accuracySteps() finds
// it with findText and compares the chosen text again afterwards.
constexpr auto kReferenceFile = "Colors24.txt";

// In the view of the page that scrolls it: a small control whole, a large one (the help text,
// scrolled to its cursor) in part.
bool inTheView(const QWidget& control)
{
    // Both rectangles are taken in global coordinates, because the control may sit several parents
    // below the scroll area and their local positions can't be compared.
    const QRect place(control.mapToGlobal(QPoint()), control.size());
    // Climbs from the control to the nearest scroll area whose content holds it, and that area
    // alone decides. A control with no such area above it counts as in view.
    for (const QWidget* w = control.parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<const QScrollArea*>(w); area && area->widget() && area->widget()->isAncestorOf(&control)) {
            const QRect view(area->viewport()->mapToGlobal(QPoint()), area->viewport()->size());
            // Over half the viewport in either direction is large. In a 400 by 300 viewport a 250
            // wide text passes if part of it shows, while a 100 by 30 button must lie wholly
            // inside.
            const bool large = place.width() > view.width() / 2 || place.height() > view.height() / 2;
            return large ? view.intersects(place) : view.contains(place);
        }
    return true;
}

}  // namespace

// Brings the focus to the control as a user would, by the keyboard user where there is one and
// else by Tab events sent to the focused widget. False means the control must not be typed at. On
// the Tab path the failure has then been recorded, so callers just return.
bool AnalysisDriver::tabTo(QWidget* control)
{
    if (m_keys)
        return m_keys->reach(control, control->objectName());
    // Bounds the walk: a control outside the Tab order would otherwise keep it going round for
    // ever. A control that already has the focus takes no Tab at all.
    constexpr int kMostStops = 80;
    for (int i = 0; i < kMostStops && QApplication::focusWidget() != control; ++i) {
        QWidget* at = QApplication::focusWidget();
        // With no widget focused, the first Tab goes to the main window, which then hands the
        // focus to one of its controls.
        QTest::keyClick(at ? at : static_cast<QWidget*>(&main()), Qt::Key_Tab);
        // Every stop on the way is checked, not just the last, so a page that fails to scroll to a
        // focused control is caught even when that control isn't the one wanted.
        if (QWidget* now = QApplication::focusWidget(); now && !inTheView(*now)) {
            fail(QStringLiteral("Tab gave the focus to %1 out of view").arg(now->objectName()));
            return false;
        }
    }
    if (QApplication::focusWidget() == control)
        return true;
    fail(QStringLiteral("Tab never reached %1").arg(control->objectName()));
    return false;
}

// Presses a button or box by mouse or by Space. Use posted for a button that brings up a prompt: a
// direct click returns after the button's handler does, and a modal prompt opened there would hold
// up the calling step until it closed.
void AnalysisDriver::press(QWidget* control, bool posted)
{
    // Posted, it is pressed from the event loop, by the keys with keysOnly (postClick).
    if (posted) {
        postClick(control);
        return;
    }
    if (!m_keys) {
        QTest::mouseClick(control, Qt::LeftButton);
        return;
    }
    // Space goes to whatever has the focus, so it is held back when the control wasn't reached;
    // otherwise it would press another button.
    if (!tabTo(control))
        return;
    m_log.line(QStringLiteral("keys: Space on ") + control->objectName());
    m_keys->key(QStringLiteral("space"));
}

// Looks the panel up afresh by the program's current display, so it follows a change of display.
// Null when the simulated world has no panel with that id; callers check before use.
sim::PanelControls* AnalysisDriver::analysedPanel()
{
    const uint32_t id = m_shell->globals().currentDisplayId();
    auto panel = sim::panelWorld().panel(id);
    return panel ? &panel.value()->controls() : nullptr;
}

// Plays the user's hand on the display for a prompt that asks for a brightness or a preset. False
// leaves the prompt to other answers. True means it was such a prompt, even if the turning failed;
// in that case no Return is scheduled and the recorded failure tells why.
bool AnalysisDriver::turnsTheDisplay(QWidget& prompt)
{
    // The captures are what the panel is given: "Set brightness to 50%" yields 50, and "Set OSD to
    // 'Warm'" yields Warm. A text matching both is treated as a brightness prompt.
    static const QRegularExpression brightness(QStringLiteral("Set brightness to (\\d+)%")),
        preset(QStringLiteral("Set OSD to '([^']*)'"));
    const QString text = DialogAnswerer::dialogText(prompt);
    const QRegularExpressionMatch toBrightness = brightness.match(text), toPreset = preset.match(text);
    if (!toBrightness.hasMatch() && !toPreset.hasMatch())
        return false;
    m_log.line(QStringLiteral("dialog (window): ") + QString(text).replace('\n', QLatin1String(" | ")));
    sim::PanelControls* panel = analysedPanel();
    if (!panel) {
        fail(QStringLiteral("no simulated panel under the display analysed"));
        return true;
    }
    if (toBrightness.hasMatch()) {
        panel->setBrightness(toBrightness.captured(1).toInt());
        m_log.line(QStringLiteral("  brightness turned to %1").arg(toBrightness.captured(1)));
    } else if (!panel->applyPreset(toPreset.captured(1))) {
        fail(QStringLiteral("the panel has no preset \"%1\"").arg(toPreset.captured(1)));
        return true;
    } else {
        m_log.line(QStringLiteral("  preset \"%1\" chosen").arg(toPreset.captured(1)));
    }
    // A few seconds of the program's clock for the light to settle, then the prompt's OK.
    QPointer<QWidget> window(&prompt);
    // The call returns at once and Return follows when the clock gets there. By then the prompt
    // may be gone, so the QPointer is tested first; a plain pointer could dangle.
    system::processClock()->schedule(kSettle, [window] {
        if (window && KeyboardUser::active())
            KeyboardUser::active()->key(QStringLiteral("Return"));
        else if (window)
            QTest::keyClick(window->focusWidget() ? window->focusWidget() : window.data(), Qt::Key_Return);
    });
    return true;
}

// Tells that the test on the given page is over by what follows it: another page, the
// reference-file window, or, after the last ticked test, the report. Hence it needs no knowledge
// of which test comes next.
bool AnalysisDriver::testEnded(int page)
{
    // Colour accuracy begins in its modal reference-file window instead of a page.
    const QWidget* modal = QApplication::activeModalWidget();
    // testWindowsExist() is asked before testWindows() is touched. The modal must be the
    // reference-file window itself, as a test's own prompts are modal too and don't end it.
    const bool referenceFiles =
        modal && m_windows->testWindowsExist() && modal == m_windows->testWindows().openCalibrationAccuracy();
    // The page counts only while the main window is shown, so a hidden main window isn't by itself
    // taken for the end.
    return (mainShown() && main().PagePanel1()->currentIndex() != page) || m_reportSaveAnswered || reportShown() ||
        referenceFiles;
}

std::chrono::milliseconds AnalysisDriver::testLimit() const
{
    // Clock speed from which the plain limit is enough. At a timescale of 20 or more the limit
    // stays 120 s; at 5 it is four times that, 480 s, and at 1 it is 2400 s.
    constexpr double kCompressed = 20;
    return std::chrono::milliseconds(int64_t(double(std::chrono::milliseconds(kTestLimit).count()) *
                                             std::max(1.0, kCompressed / m_report.timescale)));
}

bool AnalysisDriver::onPage(int page) { return mainShown() && main().PagePanel1()->currentIndex() == page; }

// Waits for the gamut page and starts its test. The optional first runs before countFrom(), so
// readings it causes stay out of the gamut count.
void AnalysisDriver::startGamutTest(std::function<void()> first)
{
    then(
        QStringLiteral("the gamut page"), [this] { return onPage(kGamutPage); },
        [this, first = std::move(first)] {
            if (first)
                first();
            countFrom(QStringLiteral("gamut"));
            // The answer is laid ready before the click that brings up the prompt. The other tests
            // keep this order too: count, expect, then press.
            m_answers.expect({.name = QStringLiteral("gamut: place the sensor"), .key = Qt::Key_Return});
            postClick(main().cmdNext_Page2());
        });
}

// Replaces the field's whole text. Without a keyboard user, or for a field that isn't a line edit,
// Ctrl+A selects the old text first, so that "1.8" becomes "2.2" and not a mixture of both.
void AnalysisDriver::typeInto(QWidget* field, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(field); line && KeyboardUser::active()) {
        KeyboardUser::active()->type(line, text);
        return;
    }
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

// Opens a test's count by noting the readings and the time so far. There is one set of start
// values, so counts can't be nested: each countFrom() needs its countTo() before the next one.
void AnalysisDriver::countFrom(const QString& test)
{
    m_testStart = readingsSoFar();
    m_testStartMs = m_sinceStart.elapsed();
    // Set at the first test and kept from then on, so the display measured is the one the run
    // began with.
    if (!m_measuredDisplay)
        m_measuredDisplay = m_shell->globals().currentDisplayId();
    // m_currentTest is written under this mutex here and in countTo(); keep any new write under
    // it.
    const std::lock_guard lock(m_seenMutex);
    m_currentTest = test;
    m_log.line(QStringLiteral("%1: from %2 readings").arg(test).arg(m_testStart));
}

// Closes the count opened by countFrom() and stores the differences under the test's name: 40
// readings at the start and 65 now give "readings.gamut" as 25. The name must be the one given to
// countFrom() for the facts to belong together.
void AnalysisDriver::countTo(const QString& test)
{
    // Folded while m_currentTest still names this test, and before the lock is taken. The name is
    // cleared next, in a block of its own, so that the lock is released before the facts are
    // gathered.
    foldReadings();
    {
        const std::lock_guard lock(m_seenMutex);
        m_currentTest.clear();
    }
    m_report.facts[QStringLiteral("lutAfter.") + test] = lutState();
    const int taken = readingsSoFar() - m_testStart;
    m_report.facts[QStringLiteral("readings.") + test] = QString::number(taken);
    m_report.facts[QStringLiteral("ms.") + test] = QString::number(m_sinceStart.elapsed() - m_testStartMs);
    m_log.line(QStringLiteral("%1: %2 readings").arg(test).arg(taken));
}

// Gathers the figures from three places: the report window's XML and ratings, the facts noted
// earlier, and the tables seen on screen. A test that wasn't run has no element or row there, and
// its figures are left out. The report must exist when this is called.
void AnalysisDriver::noteFigures()
{
    // The run's figures as the benchmark prints them, each beside the panel model's.
    const QDomElement root = m_windows->report()().mReportXML().documentElement();
    QMap<QString, QString>& facts = m_report.facts;
    const auto xyz = [](const QDomElement& element) {
        const QStringList v = element.text().split(';');
        // Values are stored as "X;Y;Z". A missing element has an empty text, which splits into one
        // part, and so gives zeros instead of an index out of range.
        return v.size() == 3 ? std::array<double, 3>{v[0].toDouble(), v[1].toDouble(), v[2].toDouble()}
                             : std::array<double, 3>{0, 0, 0};
    };
    const auto whiteText = [&](const QDomElement& element, const char* model) {
        const std::array<double, 3> v = xyz(element);
        // Chromaticity is x = X / sum and y = Y / sum. For "169.44;180;206.11" the sum is 555.55,
        // which prints Y 180.00 at (0.3050, 0.3240). A sum of zero prints zeros rather than
        // dividing by it.
        const double sum = v[0] + v[1] + v[2];
        return QStringLiteral("Y %1 at (%2, %3)   model %4")
            .arg(v[1], 0, 'f', 2)
            .arg(sum > 0 ? v[0] / sum : 0, 0, 'f', 4)
            .arg(sum > 0 ? v[1] / sum : 0, 0, 'f', 4)
            .arg(QString::fromLatin1(model));
    };
    const QDomElement gamut = root.firstChildElement(QStringLiteral("gamut"));
    if (!gamut.isNull()) {
        facts[QStringLiteral("figure.gamut white")] =
            whiteText(gamut.firstChildElement(QStringLiteral("white")), "Y 180.00 at (0.3050, 0.3240)");
        facts[QStringLiteral("figure.gamut black")] =
            QStringLiteral("Y %1   model 0.299")
                .arg(xyz(gamut.firstChildElement(QStringLiteral("black")))[1], 0, 'f', 3);
        const std::pair<const char*, const char*> primaries[] = {
            {"red", "(0.6363, 0.3343)"}, {"green", "(0.2949, 0.6131)"}, {"blue", "(0.1526, 0.0590)"}};
        for (const auto& [name, model] : primaries) {
            const std::array<double, 3> v = xyz(gamut.firstChildElement(QString::fromLatin1(name)));
            const double sum = v[0] + v[1] + v[2];
            facts[QStringLiteral("figure.gamut %1 xy").arg(QString::fromLatin1(name))] =
                QStringLiteral("(%1, %2)   model %3")
                    .arg(sum > 0 ? v[0] / sum : 0, 0, 'f', 4)
                    .arg(sum > 0 ? v[1] / sum : 0, 0, 'f', 4)
                    .arg(QString::fromLatin1(model));
        }
        facts[QStringLiteral("figure.gamut % of sRGB, score")] =
            QStringLiteral("%1, %2   model about 99, 5.0")
                .arg(m_windows->report()().PercentSRGBText()->text())
                .arg(m_windows->report()().mMonitorRating[0]);
    }
    // Reads the rest of the line after the label from the fact "run.page1", so that page must have
    // been noted before. Without the fact the text is empty, nothing matches and no figure is
    // added.
    const QRegularExpressionMatch gamma = QRegularExpression(QStringLiteral("Measured Display Gamma: ([^\\n]*)"))
                                              .match(facts.value(QStringLiteral("run.page1")));
    if (gamma.hasMatch())
        facts[QStringLiteral("figure.tone measured gamma")] =
            gamma.captured(1) + QStringLiteral("   model 2.4 (2.389)");
    const QDomElement osd = root.firstChildElement(QStringLiteral("osd"));
    // One figure for each measured preset. Only the title "Warm" has a model white of its own;
    // other titles are set beside the native white.
    for (QDomElement meas = osd.firstChildElement(QStringLiteral("meas")); !meas.isNull();
         meas = meas.nextSiblingElement(QStringLiteral("meas"))) {
        const QString name = meas.firstChildElement(QStringLiteral("title")).text();
        facts[QStringLiteral("figure.preset %1 white").arg(name)] =
            whiteText(meas.firstChildElement(QStringLiteral("white")),
                      name == QLatin1String("Warm") ? "Y 148.00 at (0.3448, 0.3613)" : "Y 180.00 at (0.3050, 0.3240)");
    }
    // The contrast rows 50, 75 and 100 % and the white point as the window's table shows them.
    if (m_shownTables) {
        const QStringList rows = m_shownTables->rows().value(QStringLiteral("contrast"));
        const char* const models[] = {"white 99.0, black 0.165, about 600 : 1 (530-690)",
                                      "white 139.5, black 0.232, about 600 : 1 (548-665)",
                                      "white 180.0, black 0.299, about 600 : 1 (558-652), 7000 (0.305,0.324)"};
        // Row 3 is (3 - 1) * 25 = 50 %, row 4 is 75 % and row 5 is 100 %. The upper bound also
        // keeps row - 3 inside the three models.
        for (int row = 3; row < rows.size() && row <= 5; ++row)
            facts[QStringLiteral("figure.contrast %1 %").arg((row - 1) * 25)] =
                rows[row] + QStringLiteral("   model ") + QString::fromLatin1(models[row - 3]);
        // The luminance tables: the cells' shortfalls from the brightest, per level.
        const QStringList uniformity = m_shownTables->rows().value(QStringLiteral("uniformity"));
        // The lines come in blocks of ten, a level's heading and its nine cells. With 20 lines the
        // blocks start at 0 and 10; a last block short of nine cells is passed over.
        for (qsizetype level = 0; level + 9 < uniformity.size(); level += 10) {
            QStringList shortfalls;
            for (qsizetype cell = level + 1; cell <= level + 9; ++cell)
                shortfalls << uniformity[cell].section(QLatin1String(" | "), 2);
            facts[QStringLiteral("figure.uniformity ") + uniformity[level]] =
                shortfalls.join(' ') + QStringLiteral("   model 5 3 5 3 0 3 5 3 5 %");
        }
    }
    const QDomElement accuracy = root.firstChildElement(QStringLiteral("coloraccuracy"));
    if (!accuracy.isNull())
        facts[QStringLiteral("figure.colour accuracy min, avg, max")] =
            QStringLiteral("%1, %2, %3 (against the references)")
                .arg(accuracy.firstChildElement(QStringLiteral("min")).text(),
                     accuracy.firstChildElement(QStringLiteral("avg")).text(),
                     accuracy.firstChildElement(QStringLiteral("max")).text());
    // The ratings as stored (the shown ones are their half marks), beside the model's.
    const QStringList categories{QStringLiteral("gamut"),           QStringLiteral("tone"),
                                 QStringLiteral("white point"),     QStringLiteral("contrast"),
                                 QStringLiteral("luminance unif."), QStringLiteral("colour unif."),
                                 QStringLiteral("colour accuracy"), QStringLiteral("overall")};
    // Categories, model ratings and mMonitorRating are matched by index alone. An entry added to
    // one list has to go in at the same place in the others.
    const char* const modelRatings[] = {"5.0", "2.5", "1.0", "5.0", "4.0", "5.0", "from its average", "formed"};
    const auto& ratings = m_windows->report()().mMonitorRating;
    for (int i = 0; i < categories.size() && i < int(ratings.size()); ++i)
        facts[QStringLiteral("figure.rating %1").arg(categories[i])] =
            QStringLiteral("%1 (shown %2)   model %3")
                .arg(ratings[size_t(i)], 0, 'f', 3)
                .arg(std::floor((ratings[size_t(i)] * 10 + 2.5) / 5) * 5 / 10, 0, 'f', 1)
                .arg(QString::fromLatin1(modelRatings[i]));
}

// Lays out the whole run as steps, each with a condition to wait for and an action to take then.
// The blocks stand in the order in which the program goes through its tests, and a test not asked
// for adds no steps, since its page wouldn't come up.
void AnalysisDriver::fullRunSteps()
{
    const QStringList& tests = m_options.tests;
    then(
        QStringLiteral("page 0"), [this] { return backOnPageZero(); },
        [this, tests] {
            qorvel::wndMain& window = main();
            // The display, chosen with the keys in the display list.
            if (m_options.keysOnly) {
                // For row 0 the list needs no key, so it isn't visited. If it can't be reached the
                // step ends here, before any box is ticked or the tests begun.
                if (m_options.displayRow > 0 && !tabTo(window.cmbDisplay()))
                    return;
            } else {
                window.cmbDisplay()->setFocus();
            }
            // One Down for each row, counted from the entry chosen when the page opens. The name
            // it ends on is noted below as "runDisplay".
            for (int row = 0; row < m_options.displayRow; ++row)
                if (m_keys)
                    m_keys->key(QStringLiteral("Down"));
                else
                    QTest::keyClick(window.cmbDisplay(), Qt::Key_Down);
            m_report.facts[QStringLiteral("runDisplay")] = window.cmbDisplay()->currentText();
            // The names are those used in the options' test list. Each goes with the rectangle for
            // the mouse and the box for the keys, as Space works on the focused box.
            const std::tuple<const char*, QWidget*, QCheckBox*> boxes[] = {
                {"gamut", window.GamutRect(), window.chkGamut()},
                {"uniformity", window.UniformityRect(), window.chkScreenUniformity()},
                {"tone", window.ToneResponseRect(), window.chkToneResponse()},
                {"contrast", window.WhiteLumAndContrastRect(), window.chkWhiteLuminanceAndContrast()},
                {"presets", window.WhitePointOSDRect(), window.chkWhitePointOSDsettings()},
                {"accuracy", window.CalibrationAccuracyRect(), window.chkCalibrationAccuracy()}};
            for (const auto& [name, rect, box] : boxes)
                if (tests.contains(QLatin1String(name))) {
                    if (m_options.keysOnly)
                        press(box, false);
                    else
                        QTest::mouseClick(rect, Qt::LeftButton, {}, QPoint(8, 8));
                }
            // One digit for each box in the order of the table above, read before the tests begin:
            // gamut and tone alone give "101000". It shows whether the presses really ticked the
            // boxes.
            QStringList ticked;
            for (QCheckBox* box : {window.chkGamut(), window.chkScreenUniformity(), window.chkToneResponse(),
                                   window.chkWhiteLuminanceAndContrast(), window.chkWhitePointOSDsettings(),
                                   window.chkCalibrationAccuracy()})
                ticked << (box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
            m_report.facts[QStringLiteral("ticked")] = ticked.join(QString());
            press(window.cmdBeginTests(), true);
        });
    if (tests.contains(QLatin1String("gamut"))) {
        startGamutTest();
        then(
            QStringLiteral("the gamut test's end"), [this] { return testEnded(kGamutPage); },
            [this] { countTo(QStringLiteral("gamut")); }, testLimit());
    }
    if (tests.contains(QLatin1String("uniformity")))
        uniformitySteps();
    // Unlike the others, this test passes through a page for its setting and ends on a page of its
    // own. So it waits for that page instead of testEnded(), and must press on from there or the
    // next test wouldn't come.
    if (tests.contains(QLatin1String("tone"))) {
        then(
            QStringLiteral("the tone page"), [this] { return onPage(kTonePage); },
            [this] { press(main().cmdYesGammaSetting(), false); });
        then(
            QStringLiteral("the gamma preset page"), [this] { return onPage(kGammaPresetPage); },
            [this] {
                if (m_options.keysOnly && !tabTo(main().txtGamma()))
                    return;
                typeInto(main().txtGamma(), QStringLiteral("2.2"));
                countFrom(QStringLiteral("tone"));
                m_answers.expect({.name = QStringLiteral("tone: place the sensor"), .key = Qt::Key_Return});
                press(main().cmdMeasureGamma(), true);
            });
        then(
            QStringLiteral("the tone test's end"), [this] { return onPage(kToneEndPage); },
            [this] {
                // Counted before the button is pressed, so that readings of the next test can't
                // fall into this one.
                countTo(QStringLiteral("tone"));
                press(main().cmdNextForLuminance(), true);
            },
            testLimit());
    }
    if (tests.contains(QLatin1String("contrast")))
        contrastSteps();
    if (tests.contains(QLatin1String("presets"))) {
        then(
            QStringLiteral("the presets page"), [this] { return onPage(kOsdAskPage); },
            [this] { QTest::mouseClick(main().cmdOSDpresent(), Qt::LeftButton); });
        then(
            QStringLiteral("the preset list"), [this] { return onPage(kOsdListPage); },
            [this] {
                // Each name typed replaces the one before it. The names must be presets of the
                // simulated panel, because turnsTheDisplay() later applies them by the name in the
                // prompt and fails on one the panel doesn't have.
                for (const char* preset : {"Native", "Warm"}) {
                    typeInto(main().txtOSDSetting(), QString::fromLatin1(preset));
                    QTest::mouseClick(main().cmdAddOSDSetting(), Qt::LeftButton);
                }
                countFrom(QStringLiteral("presets"));
                m_answers.expect({.name = QStringLiteral("presets: place the sensor"), .key = Qt::Key_Return});
                postClick(main().cmdNextGotoOSDMeasurement());
            });
        then(
            QStringLiteral("the presets test's end"), [this] { return testEnded(kOsdListPage); },
            [this] {
                countTo(QStringLiteral("presets"));
                // The user puts the display back on its own preset before measuring its colours,
                // and lets the light settle.
                if (sim::PanelControls* panel = analysedPanel();
                    panel && panel->applyPreset(QStringLiteral("Native"))) {
                    m_log.line(QStringLiteral("  preset \"Native\" chosen again"));
                    // accuracySteps() waits for this time as well as for its window, so its
                    // colours aren't measured while the light is still changing.
                    m_settledAt = system::processClock()->now() + kSettle;
                }
            },
            testLimit());
    }
    if (tests.contains(QLatin1String("accuracy")))
        accuracySteps();
    // The run's end: the report offered for saving under its suggested name, then its window.
    then(
        QStringLiteral("the report's save dialog"), [this] { return m_reportSaveAnswered || reportShown(); },
        [this, tests] {
            // The accuracy test has no end step of its own: the report's appearing is its end.
            // That is also why this wait is given a test's full limit.
            if (tests.contains(QLatin1String("accuracy")))
                countTo(QStringLiteral("accuracy"));
            if (m_options.rampAfterTests)
                m_report.facts[QStringLiteral("rampAfterTests")] =
                    settledOutputRamp(qEnvironmentVariable("DISPLAY"), 0);
            m_log.line(QStringLiteral("the report: saved"));
        },
        testLimit());
    // The prefix "run." matters: noteFigures() looks for the measured gamma under "run.page1".
    reportWindowSteps(QStringLiteral("run."), ReportFrom::RunsEnd, [this] {
        noteHeader(QStringLiteral("afterSave."));
        noteFigures();
    });
    if (!m_options.viewSaved)
        return;
    then(
        QStringLiteral("View Report (the saved one)"), [this] { return backOnPageZero(); },
        [this] {
            // m_savedReport is read when the step runs, not when the steps are laid out, as the
            // report hasn't been saved by then.
            m_report.facts[QStringLiteral("savedReport")] = m_savedReport;
            viewReport(m_savedReport);
        });
    then(
        QStringLiteral("the saved report's window"), [this] { return reportShown(); },
        [this] {
            // A prefix of its own keeps the facts of the reopened report beside those of the run's
            // end instead of overwriting them.
            noteReport(QStringLiteral("again."));
            QTest::mouseClick(m_windows->report()().Close(), Qt::LeftButton);
        });
}

void AnalysisDriver::uniformitySteps()
{
    then(
        QStringLiteral("the uniformity page"), [this] { return onPage(kUniformityPage); },
        [this] {
            countFrom(QStringLiteral("uniformity"));
            // Before each Measure the sensor is carried to the lit cell's centre.
            m_answers.expect({.name = QStringLiteral("uniformity: a cell"),
                              .textContains = texts::Qorvel_Strings1::kToMeasureScreenUniformity(),
                              .key = Qt::Key_Return,
                              .repeats = true,
                              .before = [this](QWidget&) { placeSensorOnLitCell(); }});
            m_answers.expect(
                {.name = QStringLiteral("uniformity: a result"),
                 .textContains = texts::Qorvel_Strings1::kMeasurementsScreenUniformity().section('{', 0, 0),
                 .key = Qt::Key_Return,
                 .repeats = true});
            postClick(main().cmdMeasureWhite());
        });
    then(
        QStringLiteral("the uniformity test's end"), [this] { return testEnded(kUniformityPage); },
        [this] {
            countTo(QStringLiteral("uniformity"));
            // Repeating answers would stay in force and could answer prompts of later tests, so
            // they are withdrawn here. The sensor's placement is likewise undone, or the next
            // tests would measure at the last cell.
            m_answers.clearExpected();
            sim::panelWorld().sampler().setPlacement({});  // back at the display's centre
            m_report.facts[QStringLiteral("uniformity.prompts")] =
                QStringLiteral("%1 cells, %2 results")
                    .arg(m_answers.count(QStringLiteral("uniformity: a cell")))
                    .arg(m_answers.count(QStringLiteral("uniformity: a result")));
        },
        testLimit());
}

// Runs from its page to testEnded() like the gamut test, with a single prompt to answer.
void AnalysisDriver::contrastSteps()
{
    then(
        QStringLiteral("the contrast page"), [this] { return onPage(kContrastPage); },
        [this] {
            countFrom(QStringLiteral("contrast"));
            m_answers.expect({.name = QStringLiteral("contrast: place the sensor"), .key = Qt::Key_Return});
            postClick(main().cmdStartContrast());
        });
    then(
        QStringLiteral("the contrast test's end"), [this] { return testEnded(kContrastPage); },
        [this] { countTo(QStringLiteral("contrast")); }, testLimit());
}

// Chooses the reference file in the modal window and starts the measuring. The end is counted in
// fullRunSteps(), where the report comes up.
void AnalysisDriver::accuracySteps()
{
    const auto window = [this]() -> qorvel::wndCalibrationAccuracy* {
        qorvel::wndCalibrationAccuracy* open =
            m_windows->testWindowsExist() ? m_windows->testWindows().openCalibrationAccuracy() : nullptr;
        // Gives the window only while it is visible and the active modal one. With another prompt
        // in front of it the result is null, and the step goes on waiting.
        return open && open->isVisible() && QApplication::activeModalWidget() == open ? open : nullptr;
    };
    then(
        QStringLiteral("the reference-file window"),
        [this, window] { return window() != nullptr && system::processClock()->now() >= m_settledAt; },
        [this, window] {
            // The step's condition has just found the window, so the pointer isn't null here.
            qorvel::wndCalibrationAccuracy& files = *window();
            ui::builder::PopupMenu* list = files.mSelectFile();
            QStringList offered;
            for (int row = 0; row < list->count(); ++row)
                offered << list->itemText(row);
            // Noted before the choice is made, so the list offered is known even if the file isn't
            // in it.
            m_report.facts[QStringLiteral("referenceFiles")] = offered.join(';');
            // The file chosen with the keys, as a user steps through the list.
            if (!m_keys)
                list->setFocus();
            else if (!m_keys->reach(list, list->objectName()))
                return;
            // The index is -1 for a file not offered; the loop then sends no key and the check
            // below reports it. From row 0 to row 5 it sends five Downs, and it gives up after as
            // many keys as there are rows.
            const int wanted = list->findText(QString::fromLatin1(kReferenceFile));
            for (int tries = 0; wanted >= 0 && list->currentIndex() != wanted && tries < list->count(); ++tries)
                if (m_keys)
                    m_keys->key(QString::fromLatin1(list->currentIndex() < wanted ? "Down" : "Up"));
                else
                    QTest::keyClick(list, list->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
            if (list->currentText() != QLatin1String(kReferenceFile)) {
                fail(QStringLiteral("no %1 among the reference files: %2").arg(kReferenceFile, offered.join(", ")));
                return;
            }
            // Counting starts once the file is chosen, and the press is posted because the sensor
            // prompt follows it.
            countFrom(QStringLiteral("accuracy"));
            m_answers.expect({.name = QStringLiteral("accuracy: place the sensor"), .key = Qt::Key_Return});
            press(files.cmdOKforMeasurement(), true);
        });
}

}  // namespace zentyr::e2e
