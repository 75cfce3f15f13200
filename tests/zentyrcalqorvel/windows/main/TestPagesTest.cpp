// The tests' pages: the start buttons, the tone response test's gamma presets over the real
// test and the simulated ZentyrC, the display preset list.
#include "common/texts/Qorvel_Strings1.h"
#include "tests/zentyrcalqorvel/windows/main/RunFixture.h"

namespace zentyr::qorvel::testing {
namespace {

// The titles of the report's tone sets.
QStringList toneTitles(const QDomDocument& report)
{
    // A missing tone element gives a null element, whose children are null too, so the list comes
    // back empty. A set with an empty title still adds "", which keeps "no set" and "one untitled
    // set" apart.
    QStringList titles;
    const QDomElement tone = report.documentElement().firstChildElement("tone");
    for (QDomElement set = tone.firstChildElement("set"); !set.isNull(); set = set.nextSiblingElement("set"))
        titles << set.firstChildElement("title").text();
    return titles;
}

class PagesTest : public RunTest {
public:
    // The real tests; the place-the-sensor prompt answered with OK, the progress window's Cancel
    // pressed once it is up when asked.
    wndMain& openReal()
    {
        realTests = true;
        wndMain& w = openRun(Sensor::ZentyrC);
        // The click is posted with a zero timer, so it comes after the observer has returned and
        // the prompt's event loop can take it. The prompt is the timer's context object, so the
        // click is dropped if the prompt is destroyed first.
        rig.dialogs().setObserver([](QWidget& window, ui::DialogKind) {
            if (auto* place = qobject_cast<wndPlaceSensor*>(&window))
                QTimer::singleShot(0, place, [place] { place->cmdOKforMeasurement()->click(); });
        });
        // The waits below ask for a visible main window, so it has to be shown at the start.
        w.show();
        return w;
    }
    // Begin with tone response and colour accuracy ticked: the tone test's page.
    void begin(wndMain& w)
    {
        // Colour accuracy is ticked as the test after tone response. The opening of its window
        // then marks the end of the tone test, with no report or save dialog in the way.
        tick("ta");
        w.cmdBeginTests()->click();
        ASSERT_EQ(w.shownPage(), 6);
    }
    bool toneHandedOn()
    {
        return test::pumpUntil([this] { return testWindows().openCalibrationAccuracy(); }, 30s);
    }
    // Page 8 alone is not enough: a press on Measure while the worker still runs is ignored, so
    // the wait also asks that it has stopped. The thread is dereferenced, so this must be called
    // while the window still holds its test.
    bool setMeasured(wndMain& w)
    {
        return test::pumpUntil([&] { return w.shownPage() == 8 && w.isVisible() && !w.mLuminanceThread->isRunning(); },
                               30s);
    }
};

TEST_F(PagesTest, NoMeasuresOneSetWithAnEmptyTitleAndHandsOn)
{
    wndMain& w = openReal();
    begin(w);
    // Text is put in the field first, to show that No empties it; the set's title is taken from
    // that field.
    w.txtGamma()->setText(QStringLiteral("2.2"));
    w.cmdNoGammaSetting()->click();
    EXPECT_TRUE(w.txtGamma()->text().isEmpty());
    // With this flag set the test measures one set, writes it and hands on by itself, without a
    // press on Next.
    EXPECT_TRUE(globals.MeasureLuminanceOnlyOnce);
    EXPECT_EQ(globals.currentthread, 3);
    ASSERT_TRUE(toneHandedOn());
    EXPECT_EQ(toneTitles(globals.gReportXML), QStringList{""});
    // One set holds one lum element per measured level.
    EXPECT_EQ(globals.gReportXML.documentElement()
                  .firstChildElement("tone")
                  .firstChildElement("set")
                  .elementsByTagName("lum")
                  .size(),
              LuminanceThread::kLevels);
    EXPECT_FALSE(w.mLuminanceThread);
}

// A set's title is read when its measurement completes, not when it starts. The first set starts
// with "kept" in the field and ends with it empty, so its title is "". The second ends with
// "Cinema" there.
TEST_F(PagesTest, EachPresetAddsASetTitledWithTheFieldAsItCompletes)
{
    wndMain& w = openReal();
    begin(w);
    w.txtGamma()->setText(QStringLiteral("kept"));
    w.cmdYesGammaSetting()->click();
    EXPECT_EQ(w.shownPage(), 7);
    EXPECT_FALSE(globals.MeasureLuminanceOnlyOnce);
    EXPECT_EQ(w.focusWidget(), w.txtGamma());
    EXPECT_EQ(w.txtGamma()->text(), "kept");

    w.cmdMeasureGamma()->click();
    w.txtGamma()->setText(QString());  // while the set is measured
    // This copy allows the later check that the second preset went to the same test object.
    const std::shared_ptr<LuminanceThread> tone = w.mLuminanceThread;
    ASSERT_TRUE(tone);
    ASSERT_TRUE(setMeasured(w));
    EXPECT_EQ(w.focusWidget(), w.cmdNewMeasurentGamma());
    w.txtGamma()->setText(QStringLiteral("Cinema"));
    w.cmdNewMeasurentGamma()->click();
    EXPECT_EQ(w.shownPage(), 7);
    EXPECT_EQ(w.focusWidget(), w.txtGamma());
    EXPECT_EQ(w.txtGamma()->text(), "Cinema");
    w.cmdMeasureGamma()->click();
    ASSERT_TRUE(setMeasured(w));
    EXPECT_EQ(w.mLuminanceThread, tone) << "one test for every preset";
    EXPECT_EQ(toneTitles(globals.gReportXML), QStringList()) << "written only by Next";

    // The sets gathered so far go into the report during this click, and the titles are read
    // straight after it without pumping events.
    w.cmdNextForLuminance()->click();
    EXPECT_EQ(toneTitles(globals.gReportXML), (QStringList{"", "Cinema"}));
    EXPECT_FALSE(w.mLuminanceThread);
    EXPECT_TRUE(testWindows().openCalibrationAccuracy()) << "NextTest(3)";
}

TEST_F(PagesTest, AToneTestAfterACancelledOneIsNewAndReportsOnlyItsOwnSets)
{
    wndMain& w = openReal();
    begin(w);
    w.cmdYesGammaSetting()->click();
    w.txtGamma()->setText(QStringLiteral("cancelled"));
    w.cmdMeasureGamma()->click();
    const std::shared_ptr<LuminanceThread> first = w.mLuminanceThread;
    // The Cancel button belongs to the progress window, which comes up some time after the press,
    // so the test waits for it.
    ASSERT_TRUE(test::pumpUntil([this] { return testWindows().openProgress() != nullptr; }, 30s));
    testWindows().progress().Cancel()->click();
    EXPECT_FALSE(w.mLuminanceThread);
    EXPECT_EQ(w.shownPage(), 0);
    // The window has already let go of the test, and this copy keeps it alive. Joining before the
    // document is read makes sure the worker can't write to it afterwards.
    ASSERT_TRUE(first->join(5s));
    EXPECT_EQ(test::childNames(globals.gReportXML.documentElement()), (QStringList{"Version", "DisplayName"}))
        << "the cancelled run's document keeps its frame";

    begin(w);
    w.cmdYesGammaSetting()->click();
    w.txtGamma()->setText(QStringLiteral("second"));
    w.cmdMeasureGamma()->click();
    // The first test is still held here, so its address can't have been reused and differing
    // pointers do mean a new object.
    ASSERT_NE(w.mLuminanceThread, first);
    ASSERT_TRUE(setMeasured(w));
    w.cmdNextForLuminance()->click();
    EXPECT_EQ(toneTitles(globals.gReportXML), QStringList{"second"});
}

TEST_F(RunTest, TheOsdListTakesEveryTypedNameAsItIs)
{
    wndMain& w = openRun(Sensor::ZentyrC);
    w.show();
    // A row from before is planted to show that answering Yes starts with an empty list, while the
    // text typed in the field stays.
    w.setOsdSettings({QStringLiteral("earlier")});
    w.txtOSDSetting()->setText(QStringLiteral("typed"));
    w.cmdOSDpresent()->click();
    EXPECT_EQ(w.shownPage(), 12);
    EXPECT_FALSE(globals.MeasureOSDonce);
    EXPECT_EQ(w.osdSettings(), QStringList());
    EXPECT_EQ(w.focusWidget(), w.txtOSDSetting());
    EXPECT_EQ(w.txtOSDSetting()->text(), "typed");

    // The rows build on one another: they show the whole list after that press. An empty name adds
    // nothing and brings a message, whereas a single space and a repeated "Cinema" are taken.
    const struct {
        const char* typed;
        QStringList rows;
    } adds[] = {
        {"typed", {"typed"}},
        {"", {"typed"}},
        {" ", {"typed", " "}},
        {"Cinema", {"typed", " ", "Cinema"}},
        {"Cinema", {"typed", " ", "Cinema", "Cinema"}},
    };
    for (const auto& add : adds) {
        SCOPED_TRACE(add.typed);
        const qsizetype before = messages().size();
        // The first character is the terminating zero just for the empty name, the one case that
        // opens a message box and needs an answer.
        if (!*add.typed)
            rig.dialogs().enqueue(ui::ScriptedAnswer::pressDefault());
        w.txtOSDSetting()->setText(QLatin1String(add.typed));
        w.cmdAddOSDSetting()->click();
        EXPECT_EQ(w.osdSettings(), add.rows);
        EXPECT_EQ(w.txtOSDSetting()->text(), "");
        EXPECT_EQ(messages().mid(before), *add.typed ? QStringList() : QStringList{"Enter an OSD Setting"});
    }

    // No on the question after rows were added: the one preset as the display stands.
    w.showPage(11);
    w.cmdMeasureBlack11()->click();
    EXPECT_TRUE(globals.MeasureOSDonce);
    EXPECT_EQ(w.osdSettings(), QStringList{"OSD Preset 1"});
    // The rows noted as the test started show that the single preset was in the list before the
    // test was made.
    EXPECT_EQ(osdRowsAtStart, QStringList{"OSD Preset 1"});
}

TEST_F(RunTest, EachStartButtonSetsItsNumberAndAPressWhileItsTestRunsStartsNothing)
{
    // The 7 expected for cmdMeasureWhite is the planted value: that button makes its test without
    // setting the number first. The other buttons set theirs before the test is made.
    const struct {
        const char* button;
        int test;
        int number;  // the number set when it is made (7 before)
    } cases[] = {
        {"cmdNext_Page2", 1, 1},
        {"cmdMeasureWhite", 2, 7},
        {"cmdNoGammaSetting", 3, 3},
        {"cmdMeasureGamma", 3, 3},
        {"cmdStartContrast", 4, 4},
        {"cmdMeasureBlack11", 5, 5},
        {"cmdNextGotoOSDMeasurement", 5, 5},
    };
    // Gated tests stay running until they are let go, which leaves time for a second press on the
    // same button.
    gated = true;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.button);
        wndMain& w = openRun(Sensor::ZentyrC);
        // The tests are kept in different places, four in the globals and the tone test in the
        // window, so this gives them back under one common type.
        const auto held = [this, &w, &row]() -> std::shared_ptr<Task> {
            switch (row.test) {
            case 1: return globals.gammut;
            case 2: return globals.uniformity;
            case 3: return w.mLuminanceThread;
            case 4: return globals.contrast;
            default: return globals.osd;
            }
        };
        report::newRun(globals.gReportXML, QStringLiteral("Screen 0"));
        globals.currentthread = 7;
        auto* button = w.findChild<QPushButton*>(QLatin1String(row.button));
        const QString made = QStringLiteral("%1 after %2").arg(row.test).arg(row.number);
        // click() also works on a button whose page isn't shown, so the rows needn't go through
        // the pages before it.
        button->click();
        ASSERT_EQ(journal, QStringList{made});
        const std::shared_ptr<Task> first = held();
        ASSERT_TRUE(first && first->isRunning());
        // A new number is planted before the second press. It shows that an ignored press doesn't
        // write currentthread either, which the journal alone wouldn't tell.
        globals.currentthread = 9;
        button->click();
        EXPECT_EQ(journal, QStringList{made}) << "the second press is ignored";
        EXPECT_EQ(globals.currentthread, 9);
        EXPECT_EQ(held(), first);

        // Ended, the test gives way to a new one.
        notSaved();
        onReport([](wndReport&) {});
        // Nothing is ticked in these rows, so a test that hands on brings the run to its end. That
        // is why the save answer and the report callback are set before the test is resumed.
        first->resume(Resume::step(99));
        ASSERT_TRUE(test::pumpUntil([this] { return reportsShown == reportsAwaited; }, 10s));
        // The next press is ignored while the old test runs, so its thread must have ended first.
        ASSERT_TRUE(first->join(5s));
        journal.clear();
        button->click();
        EXPECT_EQ(journal.size(), 1);
        EXPECT_NE(held(), first);
        // The second test is gated too and is let go here, so it isn't left waiting when the next
        // row opens its run.
        held()->release();
    }
}

}  // namespace
}  // namespace zentyr::qorvel::testing
