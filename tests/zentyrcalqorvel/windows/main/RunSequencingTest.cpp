// The run of the ticked tests: Begin, the dark calibration, the way from one test to the next,
// the end with the report, over the real test windows and the report window, the tests' doubles
// and the simulated ZentyrC.
#include "common/texts/Qorvel_Strings1.h"
#include "tests/zentyrcalqorvel/windows/main/RunFixture.h"

#include <QApplication>
#include <QXmlStreamReader>

namespace zentyr::qorvel::testing {
namespace {

// The children of the document's root as a stream parser reads the saved bytes: name=text.
QStringList frameAsParsed(const QDomDocument& document)
{
    // Reading the serialised bytes back, instead of walking the DOM, checks what a saved report
    // would hold.
    QXmlStreamReader reader(report::serialise(document));
    QStringList found;
    // The count is tested before the reader moves on, so reading stops after two children and the
    // sections behind them stay unread. A document with fewer children gives a shorter list, which
    // then fails the comparison in the calling test.
    if (reader.readNextStartElement())
        while (found.size() < 2 && reader.readNextStartElement())
            found << reader.name().toString() + QLatin1Char('=') +
                    reader.readElementText(QXmlStreamReader::IncludeChildElements);
    // This covers the bytes read so far, up to the second child, not the rest of the document.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return found;
}

// "Earlier" matches none of the "Screen n" names a Begin writes, so a test can tell a kept
// document from a new one.
QDomDocument earlierRun()
{
    QDomDocument document;
    report::newRun(document, QStringLiteral("Earlier"));
    return document;
}

// A refused Begin keeps the earlier document and page 0, yet it still clears stopThread and takes
// over the display name. These two are therefore checked for the refused rows as well as for the
// ones that start.
TEST_F(RunTest, BeginStartsTheRunOnlyWithATestTickedAndTheSensorOpen)
{
    const struct {
        const char* name;
        const char* ticks;
        Sensor sensor;
        const char* message;  // none: no message
        int page;
        bool newDocument;
    } cases[] = {
        {"nothing ticked", "", Sensor::ZentyrC, "You must select at least one test.", 0, false},
        {"no colorimeter", "ga", Sensor::None, "Can't open sensor!", 0, false},
        {"a dark calibration asked for", "ga", Sensor::AsksForDarkCalibration, nullptr, 1, true},
        {"the ZentyrC", "ga", Sensor::ZentyrC, nullptr, 2, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        wndMain& w = openRun(row.sensor);
        tick(QLatin1String(row.ticks));
        w.cmbDisplay()->setCurrentIndex(1);
        // The old name, the earlier document and the raised stop flag are planted so that the
        // checks below can't pass on values that were right before the click.
        globals.Displayname = QStringLiteral("stale");
        globals.gReportXML = earlierRun();
        stopThread = true;
        // The messages add up over the rows, so a row compares just the part that came after this
        // count.
        const qsizetype shownBefore = messages().size();
        // The message box opens inside click(), so its answer has to be queued before the press.
        if (row.message)
            rig.dialogs().enqueue(ui::ScriptedAnswer::pressDefault());

        w.cmdBeginTests()->click();

        EXPECT_FALSE(stopThread.load());
        EXPECT_EQ(globals.Displayname, "Screen 1");
        EXPECT_EQ(messages().mid(shownBefore), row.message ? QStringList{row.message} : QStringList());
        EXPECT_EQ(w.shownPage(), row.page);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the pointer is back";
        if (row.newDocument)
            EXPECT_EQ(frameAsParsed(globals.gReportXML), (QStringList{"Version=2", "DisplayName=Screen 1"}));
        else
            EXPECT_EQ(frameAsParsed(globals.gReportXML), (QStringList{"Version=2", "DisplayName=Earlier"}));
        // A test started too early would show up through queued events or its own thread, so it
        // gets 50 ms to reach the journal before the journal is expected to be empty.
        test::pumpFor(50ms);
        EXPECT_EQ(journal, QStringList()) << "a test starts from its page";
    }
}

// With "ta" ticked the first test is tone response, so a successful calibration leads to page 6
// and not to the gamut page 2.
TEST_F(RunTest, TheDarkCalibrationPageLeadsOnOnlyAfterASuccess)
{
    wndMain& w = openRun(Sensor::AsksForDarkCalibration);
    tick("ta");
    w.cmdBeginTests()->click();
    EXPECT_EQ(dark.pointerAtOpening, Qt::WaitCursor);
    ASSERT_EQ(w.shownPage(), 1);
    // A result other than 0, here 3, keeps the page; setting it back to 0 below lets the same
    // button lead on.
    dark.darkResult = 3;
    w.cmdNextForCalibration()->click();
    EXPECT_EQ(w.shownPage(), 1) << "a failed calibration stays";
    EXPECT_EQ(dark.calibrations, 1);
    ASSERT_NE(madeTestWindows(), nullptr);
    EXPECT_EQ(madeTestWindows()->openCalibrationProgress(), nullptr) << "its progress shown and closed";
    dark.darkResult = 0;
    w.cmdNextForCalibration()->click();
    EXPECT_EQ(dark.calibrations, 2);
    EXPECT_EQ(w.shownPage(), 6);
    EXPECT_EQ(w.focusWidget(), w.cmdYesGammaSetting());
    EXPECT_EQ(journal, QStringList());
}

// NextTest takes the number of the test that ended and goes to the lowest ticked number above it;
// 0 means that none has ended yet. With "to" after 1, tests 3 and 5 are ticked, so 3 comes next,
// on page 6.
TEST_F(RunTest, NextTestShowsTheFirstTickedTestAboveTheOneThatEnded)
{
    // The letters g, u, t, c, o and a tick tests 1 to 6. Their order in the string has no effect:
    // "ot" after 3 goes to test 5 on page 11. With "gu" after 3 no higher number is ticked, so the
    // run ends.
    const struct {
        const char* ticks;
        int ended;
        int page;            // -1: the colour-accuracy windows; -2: the end of the run
        const char* button;  // focused on the page
    } cases[] = {
        {"gutcoa", 0, 2, "cmdNext_Page2"},
        {"gutcoa", 1, 4, "cmdMeasureWhite"},
        {"gutcoa", 2, 6, "cmdYesGammaSetting"},
        {"gutcoa", 3, 9, "cmdStartContrast"},
        {"gutcoa", 4, 11, "cmdOSDpresent"},
        {"gutcoa", 5, -1, nullptr},
        {"gutcoa", 6, -2, nullptr},
        {"to", 1, 6, "cmdYesGammaSetting"},
        {"ot", 3, 11, "cmdOSDpresent"},
        {"g", 1, -2, nullptr},
        {"gu", 3, -2, nullptr},
        {"a", 0, -1, nullptr},
        {"", 0, -2, nullptr},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(QStringLiteral("%1 after %2").arg(row.ticks).arg(row.ended).toStdString());
        wndMain& w = openRun(Sensor::ZentyrC);
        w.show();
        tick(QLatin1String(row.ticks));
        report::newRun(globals.gReportXML, QStringLiteral("Screen 0"));
        // The patch is put up so that there is something for NextTest to take away. The list of
        // closed windows is emptied after that, so it holds just what this call closes.
        testWindows().showPatch();
        closed.clear();
        bool ended = false;
        // The end of the run shows the report inside NextTest: ended is checked right after the
        // call with no events pumped between. The save answer and the callback must therefore be
        // in place first.
        if (row.page == -2) {
            notSaved();
            onReport([&ended](wndReport&) { ended = true; });
        }

        w.NextTest(row.ended);

        EXPECT_FALSE(testWindows().openPatch() && testWindows().openPatch()->isVisible());
        EXPECT_EQ(ended, row.page == -2);
        if (row.page >= 0) {
            EXPECT_EQ(w.shownPage(), row.page);
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(w.focusWidget()->objectName(), row.button);
        } else if (row.page == -1) {
            EXPECT_FALSE(w.isVisible());
            ASSERT_NE(testWindows().openTarget(), nullptr);
            EXPECT_TRUE(testWindows().openTarget()->isVisible());
            ASSERT_NE(testWindows().openCalibrationAccuracy(), nullptr);
            EXPECT_TRUE(testWindows().openCalibrationAccuracy()->isVisible());
            // The window is application-modal, so it is closed here and not left standing over the
            // next row's run.
            testWindows().closeCalibrationAccuracy();
        } else {
            // The comparison is of ordered lists, so a change in the closing order fails here too.
            EXPECT_EQ(closed,
                      (QStringList{"wndPlaceSensor", "wndCalibrationProgress", "wndNext", "wndTarget",
                                   "wndPlaceSensorToMeasureUniformity", "wndOSDSettings", "wndProgress", "wndPatch"}));
            EXPECT_EQ(w.shownPage(), 0);
        }
        EXPECT_EQ(journal, QStringList());
    }
}

// The ticks are given out of order to show that the numbers decide the sequence. One real press
// per page drives the run, and the waits pump events while the tests' doubles finish and hand on.
TEST_F(RunTest, ARunOfAllSixGoesInTheirNumbersOrderToTheReport)
{
    wndMain& w = openRun(Sensor::ZentyrC);
    w.show();
    tick("acotug");
    w.cmdBeginTests()->click();
    // The focused widget is known just as a QWidget, so click is invoked by name through its
    // meta-object. The wait asks for the next page and for a visible main window, so the following
    // press doesn't come too early.
    const auto pressFocused = [&w](const char* button, int next) {
        EXPECT_EQ(w.focusWidget()->objectName(), button);
        w.focusWidget()->metaObject()->invokeMethod(w.focusWidget(), "click");
        return test::pumpUntil([&] { return w.shownPage() == next && w.isVisible(); }, 10s);
    };
    ASSERT_EQ(w.shownPage(), 2);
    ASSERT_TRUE(pressFocused("cmdNext_Page2", 4));
    ASSERT_TRUE(pressFocused("cmdMeasureWhite", 6));
    w.cmdNoGammaSetting()->click();
    ASSERT_TRUE(test::pumpUntil([&] { return w.shownPage() == 9; }, 10s));
    ASSERT_TRUE(pressFocused("cmdStartContrast", 11));
    ASSERT_TRUE(pressFocused("cmdOSDpresent", 12));
    w.cmdNextGotoOSDMeasurement()->click();
    ASSERT_TRUE(test::pumpUntil([&] { return testWindows().openCalibrationAccuracy() != nullptr; }, 10s));
    EXPECT_FALSE(w.isVisible());
    // The last test's end leads straight to saving and the report, so both answers are set up
    // before the OK that starts it.
    notSaved();
    QStringList atTheEnd;
    onReport([this, &atTheEnd](wndReport&) { atTheEnd = sections(); });
    testWindows().openCalibrationAccuracy()->cmdOKforMeasurement()->click();
    ASSERT_TRUE(test::pumpUntil([&] { return reportsShown == 1; }, 10s));

    // An entry reads "test after number", the number being currentthread when the test was made.
    // Uniformity's start doesn't set it before making its test, so test 2 still sees the 1 left by
    // gamut.
    EXPECT_EQ(journal, (QStringList{"1 after 1", "2 after 1", "3 after 3", "4 after 4", "5 after 5", "6 after 6"}));
    EXPECT_EQ(atTheEnd, (QStringList{"gamut", "uniformity", "tone", "contrast", "osd", "coloraccuracy"}));
    EXPECT_EQ(osdRowsAtStart, QStringList{""}) << "Next with no rows";
    EXPECT_EQ(w.shownPage(), 0);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(RunTest, OnlyColourAccuracyTickedHidesTheMainWindowAtBegin)
{
    wndMain& w = openRun(Sensor::ZentyrC);
    w.show();
    tick("a");
    w.cmdBeginTests()->click();
    EXPECT_FALSE(w.isVisible());
    ASSERT_NE(madeTestWindows(), nullptr);
    EXPECT_TRUE(testWindows().openTarget() && testWindows().openTarget()->isVisible());
    EXPECT_TRUE(testWindows().openCalibrationAccuracy() && testWindows().openCalibrationAccuracy()->isVisible());
    testWindows().closeCalibrationAccuracy();
}

TEST_F(RunTest, WithoutItsReferenceFilesColourAccuracyLeavesTheRunOnTheFirstPage)
{
    // The folder has to be gone before Begin, since the colour-accuracy window looks for it when
    // it opens.
    ASSERT_TRUE(QDir(services.programFolder + QStringLiteral("/Data")).removeRecursively());
    wndMain& w = openRun(Sensor::ZentyrC);
    tick("a");
    rig.dialogs().enqueue(ui::ScriptedAnswer::pressDefault());
    w.cmdBeginTests()->click();
    EXPECT_EQ(messages().value(0), "Can't find folder '/Data/Qorvel' ");
    EXPECT_EQ(testWindows().openCalibrationAccuracy(), nullptr);
    // The null pointer above shows just that the factory holds no window. Going through the
    // top-level widgets also catches one that still exists and was made visible again.
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<wndCalibrationAccuracy*>(top) && top->isVisible()) << "not shown again";
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.shownPage(), 0);
}

// A Cancel's hand-back waits on colord with the events running; a Begin clicked meanwhile
// begins its run once the Cancel is done with the display, not under it, and not lost.
TEST_F(RunTest, ABeginDuringACancelsHandBackBeginsTheRunOnceTheHandBackHasEnded)
{
    wndMain& w = openRun(Sensor::ZentyrC);
    tick("g");
    globals.gReportXML = earlierRun();
    {
        // The hand-back counts as under way for as long as this object lives, so the closing brace
        // is what ends it.
        const Globals::HandingBack underWay(globals);
        stopThread = true;  // the Cancel's stop request
        w.cmdBeginTests()->click();
        // A Begin that was merely queued would run here, so the checks below show that it waits
        // for the hand-back and not just for the event loop.
        QCoreApplication::processEvents();
        EXPECT_EQ(w.shownPage(), 0) << "no run begins under the hand-back";
        EXPECT_TRUE(stopThread.load()) << "the Cancel's stop stands until it is done";
        EXPECT_EQ(frameAsParsed(globals.gReportXML), frameAsParsed(earlierRun()));
    }
    ASSERT_TRUE(test::pumpUntil([&] { return w.shownPage() == 2; }, 10s)) << "the Begin was kept";
    EXPECT_FALSE(stopThread.load());
    // Entry 1 is the display name, which differs from "Earlier" once the kept Begin has made its
    // own document.
    EXPECT_NE(frameAsParsed(globals.gReportXML).value(1), frameAsParsed(earlierRun()).value(1));
}

TEST_F(RunTest, TheEndOfARunSavesAndShowsTheReportAndTheNextBeginMakesANewOne)
{
    wndMain& w = openRun(Sensor::ZentyrC);
    w.show();
    tick("g");
    w.cmbDisplay()->setCurrentIndex(2);
    w.cmdBeginTests()->click();
    // Both prompts are opened by hand so that the report callback can tell whether they were
    // closed before the report came up.
    testWindows().showTarget();
    testWindows().showProgress();
    const QString saved = reportsFolder() + QStringLiteral("/Screen 2.xml");
    rig.dialogs().enqueue(ui::ScriptedAnswer::pressDefault());
    // The starting values are ones the checks reject, so a callback that doesn't run can't pass.
    // The values are copied while the report is up because it is hidden again by the time they are
    // checked.
    struct {
        bool modal = false;
        int tab = -1;
        QStringList sections;
        bool promptsOpen = true;
        QString gamutPage;
    } seen;
    onReport([&](wndReport& r) {
        seen.modal = r.isModal();
        seen.tab = int(r.tabs()->TabValue());
        seen.sections = test::childNames(r.mReportXML().documentElement());
        seen.promptsOpen = testWindows().openTarget() || testWindows().openProgress() || testWindows().openPatch();
        seen.gamutPage = r.GammutText()->toPlainText();
    });
    w.cmdNext_Page2()->click();
    ASSERT_TRUE(test::pumpUntil([&] { return reportsShown == 1; }, 10s));

    EXPECT_TRUE(seen.modal);
    EXPECT_EQ(seen.tab, 0);
    EXPECT_EQ(seen.sections, (QStringList{"Version", "DisplayName", "gamut"}));
    EXPECT_FALSE(seen.promptsOpen);
    EXPECT_FALSE(seen.gamutPage.isEmpty()) << "the sections are filled";
    const ui::DialogRequest& save = rig.dialogs().shown().back();
    EXPECT_EQ(save.kind, ui::DialogKind::SaveFile);
    EXPECT_EQ(save.directory, reportsFolder());
    EXPECT_EQ(save.defaultText, saved);
    // The file is parsed afresh from disk, so this checks the written report and not the document
    // in memory.
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument written;
    ASSERT_TRUE(written.setContent(&file));
    EXPECT_EQ(test::childNames(written.documentElement()), (QStringList{"Version", "DisplayName", "gamut"}));
    EXPECT_FALSE(report().isVisible());
    EXPECT_EQ(w.shownPage(), 0);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.focusWidget(), w.cmdBeginTests());

    // Another display, another run: a new document under its name; the shown one is the old.
    const QDomDocument first = globals.gReportXML;
    w.cmbDisplay()->setCurrentIndex(0);
    w.cmdBeginTests()->click();
    EXPECT_EQ(frameAsParsed(globals.gReportXML), (QStringList{"Version=2", "DisplayName=Screen 0"}));
    EXPECT_EQ(test::childNames(globals.gReportXML.documentElement()), (QStringList{"Version", "DisplayName"}));
    // Copies of a QDomDocument share their nodes. If Begin emptied the old document in place,
    // first would lose its gamut section as well.
    EXPECT_EQ(test::childNames(first.documentElement()), (QStringList{"Version", "DisplayName", "gamut"}));
}

}  // namespace
}  // namespace zentyr::qorvel::testing
