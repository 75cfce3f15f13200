// Page 18 in the real main window on the simulated rig, after page 34 measured with a sensor
// double: the value labels, the level texts, the caption fitted to a translation, Next by the
// choice and the display type with the display object and the utility's file read back, the
// tool windows refreshed, the ways out that apply nothing, the layout and the hover help.
#include "tests/zentyrcal/pages/RoomLightFixture.h"
#include "tests/zentyrcal/tools/CurveWindowWorld.h"
#include "tests/zentyrcal/tools/InformationDoubles.h"

#include "tests/zentyrcal/pages/CorrectedRamp.h"

#include "common/ui/HelpOnHover.h"
#include "zentyrcal/tools/ToolWindows.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QTest>

#include <cmath>

namespace zentyr::pages::test {
namespace {

namespace codes = store::gamma_codes;
namespace d = plugins::declarations;

// Helpers that give the display a target unlike the recommendations, snapshot it and set page 18's
// radio buttons. A test calls giveOwnTarget(), keeps target() as the expected value, walks to the
// page, and compares a fresh target() after Next or Back.
class Analysis : public RoomLight {
public:
    // A target of its own and a corrected ramp, so that what Next changes shows.
    void giveOwnTarget()
    {
        // validated() and target() call display() afresh, so the assertion at the end of this
        // method holds only if the calls on this local reach the object that the later calls see.
        plugins::GammaObject target = display();
        // These values differ from what 0, 20 and 25 lux recommend: 5800 K against 5000 or 6500,
        // and 140 cd/m² against 90 or 180. With a matching value, a comparison after Next could
        // not tell a kept target from a replaced one.
        target.SetTargetWhitePoint(5800);
        target.setLuminanceMode(0);
        target.SetUserBlackLuminance(0.5);
        target.SetUserWhiteLuminance(140.0);
        target.SetTargetFileWhiteLuminance(110.0);
        target.SetTargetName("Mine.tgt");
        // Last: a new white point discards the corrected data.
        ASSERT_EQ(giveCorrectedRamp(target, {0.10, 0.11, 0.12}, {95.0, 100.0, 108.9}, 2.2), 0);
        // The flag has to start as true, because accepting a recommendation is expected to turn it
        // false.
        ASSERT_TRUE(validated());
    }
    bool validated()
    {
        // The member is looked up by its declaration text. If it cannot be bound, the && yields
        // false without a call, and the assertion in giveOwnTarget() then stops the set-up.
        const plugin::Member<int32_t()> member(calibration.host, d::kLutorixClass, "HasBeenValidated() As Integer");
        return member && member(display().object()) != 0;
    }
    // A snapshot of the target. The defaulted operator== lets one EXPECT_EQ cover the six fields;
    // the doubles are compared exactly, so expected values must be ones the library hands back
    // unrounded.
    struct Target {
        int32_t kelvin;
        int64_t luminanceMode;
        double white, black;
        QString name;
        bool validated;
        bool operator==(const Target&) const = default;
    };
    Target target()
    {
        // The fields are copied out as plain values, so a snapshot taken before Next does not
        // follow later changes to the display object.
        plugins::GammaObject shown = display();
        return {shown.GetTargetKelvin(),         shown.mLuminanceMode(), shown.GetTargetWhiteLuminance(),
                shown.GetTargetBlackLuminance(), shown.GetTargetName(),  validated()};
    }
    // Neither radio button: Qt keeps one of an exclusive pair checked, so exclusivity is lifted.
    void clearChoice()
    {
        // Exclusivity is not switched back on, so a later choose() on the same page would check
        // one button and leave the other as it is.
        for (int i : {0, 1}) {
            analysis().m_ChangeSettings(i)->setAutoExclusive(false);
            analysis().m_ChangeSettings(i)->setChecked(false);
        }
    }
    // setChecked() emits toggled but not clicked, so the choice is made without the click path;
    // Qt's exclusivity unchecks the other button.
    void choose(int index) { analysis().m_ChangeSettings(index)->setChecked(true); }
};

TEST_F(Analysis, TheLabelsShowTheLevelAndItsRecommendations)
{
    // 20 lux falls in the Medium level, which runs from 14 to 30 and recommends 6500 K and 180
    // cd/m².
    reachAnalysis(20);
    TGT_AmbientAnalysis& page = analysis();
    EXPECT_EQ(page.StaticText1()->text(), "Room light is");
    EXPECT_EQ(page.StaticTextAmbientLevel()->text(), "Medium.");
    // The comment names a range, 175-200, while the brightness label below shows the single
    // recommended value, 180, that Next would apply.
    EXPECT_EQ(page.StaticTextComment()->text(),
              "This level is appropriate for typical photo editing. Calibrate the Display to a Brightness of 175-200 "
              "cd/m^2. Only LCD monitors (including laptops) can be used in this situation.");
    EXPECT_EQ(page.StaticTextBrightness()->text(), "180 cd/m^2");
    EXPECT_EQ(page.StaticTextWhitePoint()->text(), "6500");
    page.grab();  // the first paint fits the caption
    const QRect caption = pagePlace(&page, page.StaticText1());
    const QRect level = pagePlace(&page, page.StaticTextAmbientLevel());
    EXPECT_EQ(level.top(), caption.top()) << "on the caption's line";
    // QRect::right() is left + width - 1. A caption at 651 that is 80 wide ends at 730, so a level
    // text that follows without a gap starts at 731.
    EXPECT_EQ(level.left(), caption.right() + 1);

    // The index is written straight into the shared state, without a reading; OnSetActive() must
    // read it again and refill the labels. The full stop in "Str5555." comes from the label, as
    // GetStr5555() returns the text without it.
    state().gAmbientIndex = 7;
    page.OnSetActive();
    EXPECT_EQ(page.StaticTextAmbientLevel()->text(), "Str5555.");
    EXPECT_EQ(page.StaticTextComment()->text(), "This level is Str5566");
}

TEST_F(Analysis, LevelTextsByIndex)
{
    // The texts are asked for by index on the page object, so no reading is taken and page 18 need
    // not be entered.
    openAtMeasurement(true);
    const TGT_AmbientAnalysis& page = analysis();
    struct Row {
        int64_t index;
        const char* name;
        const char* comment;  // its start
        const char* medium;   // the whole shorter comment
    };
    const Row rows[] = {
        {0, "Very Low", "appropriate for prepress image editing. Calibrate",
         "appropriate for prepress image editing. LCD monitors (including laptops) can be used in this situation as "
         "well as CRT displays."},
        {1, "Moderately Low", "dim but appropriate for photo image editing. Calibrate",
         "dim but appropriate for photo image editing. LCD monitors (including laptops) can be used in this situation "
         "as well as very bright CRT displays."},
        {2, "Medium", "appropriate for typical photo editing. Calibrate",
         "appropriate for typical photo editing. Only LCD monitors (including laptops) can be used in this situation."},
        {3, "High", "uncontrolled. Lower the room light", "uncontrolled. Lower the room light"},
        {4, "Very High", "not recommended. If you must work", "not recommended. If you must work"},
        {5, "Str5555", "Str5566", "Str5566"},
        {-1, "Str5555", "Str5566", "Str5566"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(page.GetStr5555(row.index), row.name);
        EXPECT_TRUE(page.GetStr5566(row.index).startsWith(row.comment)) << page.GetStr5566(row.index).toStdString();
        // Levels 0 to 2 have a shorter comment of their own, without the calibration advice. For 3
        // and above, and for negative indexes, the shorter comment must equal the full one, so the
        // expectation is taken from GetStr5566() and the row's medium text is not used.
        const QString medium = row.index >= 3 || row.index < 0 ? page.GetStr5566(row.index) : QString(row.medium);
        EXPECT_EQ(page.GetStr5566_Medium(row.index), medium);
    }
}

TEST_F(Analysis, TheCaptionIsFittedOncePerOpeningToItsTranslation)
{
    // Set before the page is reached, so that the caption already carries the longer text at its
    // first paint.
    translation = QStringLiteral("The light in this room is");
    reachAnalysis(20);
    TGT_AmbientAnalysis& page = analysis();
    QLabel* caption = page.StaticText1();
    ASSERT_EQ(caption->text(), *translation);
    // The width is that of the text plus one space, cut to whole pixels. With w = 150.7 and the
    // caption at 651, the caption is 150 wide and the level text starts at 801. The lambda
    // measures again on each call, so it serves both openings.
    auto fitted = [&] {
        const double w = QFontMetricsF(caption->font()).horizontalAdvance(*translation + " ");
        EXPECT_EQ(caption->width(), static_cast<int>(w));
        EXPECT_EQ(pagePlace(&page, page.StaticTextAmbientLevel()).left(),
                  static_cast<int>(pagePlace(&page, caption).left() + w));
    };
    page.grab();
    fitted();
    // The flag is up after the first paint. The next steps show the effect: a further paint keeps
    // a width set by hand.
    EXPECT_TRUE(page.fUpdatedLabel);

    // Moved by hand: a second paint leaves it, reopening fits again.
    caption->resize(122, caption->height());
    page.grab();
    EXPECT_EQ(caption->width(), 122);
    // Event_Open() is called directly to stand for a new opening. The fit is checked after another
    // grab(), because it takes place while painting.
    page.Event_Open();
    page.grab();
    fitted();
}

// Next on page 18 by the choice and the display type.
struct NextCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores, as GoogleTest requires.
    const char* name;
    int choice;  // -1: neither radio button
    int64_t monitorType;
    double lux;
    bool accepted;        // the target afterwards is the recommendation
    const char* written;  // "AmbientLevel" afterwards; nullptr: the file is not touched
};

// Kept apart from Analysis so that the plain TEST_F cases need no parameter.
class AnalysisNext : public Analysis, public testing::WithParamInterface<NextCase> {};

TEST_P(AnalysisNext, AppliesTheChoiceAndHandsTheReadingToTheUtility)
{
    const NextCase& row = GetParam();
    // Set before the snapshot, so that anything the display type changes in the target is already
    // part of what a kept target is compared with.
    display().SetMonitorType(row.monitorType);
    giveOwnTarget();
    // Taken before page 18 is reached. In the keeping cases the comparison therefore also shows
    // that the measurement and entering the page leave the target alone.
    const Target own = target();
    reachAnalysis(row.lux);
    if (row.choice < 0)
        clearChoice();
    else
        choose(row.choice);
    // Read as late as possible before Next, so that a difference afterwards can come only from
    // that step.
    const QByteArray fileBefore = utilityBytes();
    next();
    // The level's recommendation (25 lux: 6500 K, 180 cd/m²; none: 5000 K, 90 cd/m²); the
    // library names a target without its ".tgt".
    const bool dark = row.lux == 0;
    // Accepting replaces the whole target, not just white point and brightness. At 25 lux, 5800
    // becomes 6500, mode 0 becomes 1, 140 becomes 180, black 0.5 becomes -1, the name becomes
    // "Untitled" and the validation is lost.
    const Target recommended{dark ? 5000 : 6500, 1, dark ? 90.0 : 180.0, -1.0, "Untitled", false};
    EXPECT_EQ(target(), row.accepted ? recommended : own);
    // Without a choice Next beeps once and stays on page 18. Its row still expects "25.00" in the
    // file: the reading is handed over even though the page refuses to move on.
    if (row.choice < 0) {
        EXPECT_EQ(wizardApp.beeps, 1);
        EXPECT_EQ(shown(), TGT_AmbientAnalysis::kNumber);
    } else {
        EXPECT_EQ(wizardApp.beeps, 0);
        EXPECT_EQ(shown(), 1);
    }
    // The level is stored as text with two decimals and no leading zero: 25 gives "25.00" and 0
    // gives ".00". For the projector rows the file must stay the same byte for byte.
    if (row.written) {
        EXPECT_EQ(storedAmbientLevel(), row.written);
    } else {
        EXPECT_EQ(utilityBytes(), fileBefore);
    }
}

// The choice decides the target and the display type decides the file. Accepting and keeping are
// therefore both run on an LCD and on a projector, which would reveal one depending on the other.
INSTANTIATE_TEST_SUITE_P(
    Choices, AnalysisNext,
    testing::Values(
        NextCase{"AcceptOnAnLCD", TGT_AmbientAnalysis::kAccept, codes::kGA_MonitorLCD, 25, true, "25.00"},
        NextCase{"KeepOnAnLCD", TGT_AmbientAnalysis::kKeep, codes::kGA_MonitorLCD, 25, false, "25.00"},
        NextCase{"AcceptOnAProjector", TGT_AmbientAnalysis::kAccept, codes::kGA_MonitorProjector, 25, true, nullptr},
        NextCase{"KeepOnAProjector", TGT_AmbientAnalysis::kKeep, codes::kGA_MonitorProjector, 25, false, nullptr},
        NextCase{"AcceptNoLight", TGT_AmbientAnalysis::kAccept, codes::kGA_MonitorLCD, 0, true, ".00"},
        NextCase{"Neither", -1, codes::kGA_MonitorLCD, 25, false, "25.00"}),
    [](const testing::TestParamInfo<NextCase>& info) { return std::string(info.param.name); });

TEST_F(Analysis, TheUtilitysFileIsTheTraysPreferencesInTheHome)
{
    reachAnalysis(25);
    next();
    EXPECT_EQ(utilityFile(), QDir::homePath() + "/.config/Orvanta/ZentyrTray/Preferences.xml");
    EXPECT_EQ(storedAmbientLevel(), "25.00");
    // One Next must write once; the text alone would not show a second write of the same value.
    EXPECT_EQ(world->utilityWrites, 1);
}

TEST_F(Analysis, AcceptingRefreshesTheOpenToolWindowsAndOpensNone)
{
    // Filled by the signal handlers in the order they run, so the final comparison checks the
    // order of the refreshes as well as their number.
    QStringList refreshed;
    zentyr::test::InformationWorld informationWorld;
    informationWorld.displays.add("Studio");
    // The test owns both windows and deletes them at its end, while the two worlds that supply
    // their services, and the list their handlers write to, are still alive.
    auto* information = new tools::Information(informationWorld.services());
    zentyr::test::CurveWindowWorld curveWindows;
    auto* curves = tools::newCurves(curveWindows.kit);
    QObject::connect(information, &tools::Information::infoSet, [&] { refreshed << "Information.SetInfo"; });
    QObject::connect(curves, &tools::Curves::graphsSet, [&] { refreshed << "Curves.SetGraphs"; });
    // Page 18 finds open tool windows through these globals, so they must be set before Next.
    calibration.globals->gInfo = information;
    calibration.globals->gCurves = curves;
    reachAnalysis(20);
    choose(TGT_AmbientAnalysis::kKeep);
    next();
    EXPECT_TRUE(refreshed.isEmpty()) << "keeping changes no target";

    // Keeping comes first, while the list is still empty; the comparison after accepting then
    // shows that each window was refreshed exactly once over both passes.
    back();
    choose(TGT_AmbientAnalysis::kAccept);
    next();
    EXPECT_EQ(refreshed, (QStringList{"Information.SetInfo", "Curves.SetGraphs"}));
    EXPECT_TRUE(calibration.globals->gCurvesEdit.isNull()) << "no window is opened";
    delete information;
    delete curves;
}

TEST_F(Analysis, ARecommendationOutsideTheKelvinRangeIsStoredAsItIs)
{
    reachAnalysis(20);
    // Changed after the page was entered, so Next must take the value from the shared state when
    // it runs. Brightness still comes from the 20 lux reading, hence 180 below.
    state().gWhitePointRecommendation = 20000;
    next();
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(display().GetTargetKelvin(), 20000) << "the library keeps its former white beside it";
    EXPECT_EQ(display().GetTargetWhiteLuminance(), 180.0);
}

TEST_F(Analysis, BackOrAMenuJumpAppliesAndWritesNothing)
{
    giveOwnTarget();
    const Target own = target();
    reachAnalysis(20);
    const QByteArray fileBefore = utilityBytes();
    back();
    EXPECT_EQ(shown(), TGT_AmbientMeasurement::kNumber);
    // Goes straight back to page 18 without a new reading, so that the menu jump starts from the
    // same state as Back did.
    sheet().setCurrentNumber(TGT_AmbientAnalysis::kNumber);
    EXPECT_TRUE(analysis().MenuItemGoWelcome_Action());
    EXPECT_EQ(shown(), 12);
    EXPECT_EQ(target(), own);
    // The counter would catch a write that put the same bytes back, which comparing the file could
    // not.
    EXPECT_EQ(world->utilityWrites, 0);
    EXPECT_EQ(utilityBytes(), fileBefore);
}

TEST_F(Analysis, ANewReadingShowsItsLevelAndTheChoiceStays)
{
    reachAnalysis(20);
    // Keep is not the default, so its survival shows that entering the page again does not reset
    // the choice.
    choose(TGT_AmbientAnalysis::kKeep);
    back();
    // Back led to page 34, so the next Next measures again. 50 lux lies between 31 and 65, the
    // High level with 200 cd/m².
    world->exact = 50;
    next();
    ASSERT_EQ(shown(), TGT_AmbientAnalysis::kNumber);
    EXPECT_EQ(analysis().StaticTextAmbientLevel()->text(), "High.");
    EXPECT_EQ(analysis().StaticTextBrightness()->text(), "200 cd/m^2");
    EXPECT_TRUE(analysis().m_ChangeSettings(TGT_AmbientAnalysis::kKeep)->isChecked());
    EXPECT_FALSE(analysis().m_ChangeSettings(TGT_AmbientAnalysis::kAccept)->isChecked());
}

TEST_F(Analysis, LayoutByTable)
{
    // Page 18 exists but has not been entered, so its labels still hold the "#1" markers that
    // OnSetActive() replaces.
    openAtMeasurement(true);
    TGT_AmbientAnalysis& page = analysis();
    // The texts as created, before the page is entered.
    const LabelRow rows[] = {
        {"StaticText2", {171, 81, 799, 28}, "Room Light Analysis", 20, 0xFFFFFF},
        {"m_Instructions1", {188, 135, 791, 22}, "View the results of your room light reading", 16, 0xFFFFFF},
        {"StaticText1", {651, 188, 122, 20}, "Room light is", 15, 0x9A9A9A},
        {"StaticTextAmbientLevel", {774, 188, 169, 39}, "#1.", 15, 0x9A9A9A},
        {"StaticTextComment", {651, 224, 315, 122}, "This level is #1", 14, 0x9A9A9A},
        {"StaticText5", {648, 358, 317, 20}, "Recommended Target Settings:", 15, 0x9A9A9A},
        {"StaticText6", {648, 393, 172, 21}, "Brightness", 14, 0x9A9A9A},
        {"StaticTextBrightness", {849, 393, 116, 21}, "#1 cd/m^2", 14, 0x9A9A9A},
        {"StaticText7", {648, 414, 172, 21}, "White Point", 14, 0x9A9A9A},
        {"StaticTextWhitePoint", {849, 414, 116, 21}, "#1", 14, 0x9A9A9A},
        {"StaticTextEX1", {688, 508, 273, 20}, "Keep the settings you selected", 14, 0x9A9A9A},
        {"StaticTextEX2", {688, 540, 273, 20}, "Accept recommended settings", 14, 0x9A9A9A},
    };
    expectLabels(page, page.controls(), rows);
    expectPanels(page, page.controls(), 0x3B3B3B, "Canvas2");
    QWidget* right = page.Rectangle2();
    // The first two rows are the headings, which are left out; the other ten labels must be
    // children of the right panel.
    for (const LabelRow& row : std::span(rows).subspan(2))
        EXPECT_EQ(page.controls().widget(QString::fromLatin1(row.name))->parentWidget(), right) << row.name;
    EXPECT_TRUE(page.StaticTextAmbientLevel()->font().bold());
    for (const int index : {0, 1}) {
        QRadioButton* radio = page.m_ChangeSettings(index);
        ASSERT_TRUE(qobject_cast<ChangeSettingsRadio*>(radio)) << index;
        EXPECT_EQ(radio->parentWidget(), right);
        // Each button shares the top of its text, 508 or 540, and ends at 682, six pixels before
        // the text starts at 688.
        EXPECT_EQ(pagePlace(&page, radio), QRect(664, index == 0 ? 508 : 540, 18, 20));
        EXPECT_EQ(radio->isChecked(), index == TGT_AmbientAnalysis::kAccept) << "accept is chosen at creation";
    }
    EXPECT_EQ(page.fHelpFileName, "TGT_AmbientAnalysis.htm");
}

TEST_F(Analysis, ALabelsTextSelectsItsRadioAndFocusSelectsNothing)
{
    reachAnalysis(20);
    TGT_AmbientAnalysis& page = analysis();
    // Keep is clicked first because accept is checked from the start; clicking accept first would
    // change nothing.
    QTest::mouseClick(page.StaticTextEX1(), Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_TRUE(page.m_ChangeSettings(TGT_AmbientAnalysis::kKeep)->isChecked());
    EXPECT_FALSE(page.m_ChangeSettings(TGT_AmbientAnalysis::kAccept)->isChecked());
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    // The event goes to the button that is not checked. If gaining focus selected it, keep would
    // lose its mark here.
    QApplication::sendEvent(page.m_ChangeSettings(TGT_AmbientAnalysis::kAccept), &focus);
    EXPECT_TRUE(page.m_ChangeSettings(TGT_AmbientAnalysis::kKeep)->isChecked());
    QTest::mouseClick(page.StaticTextEX2(), Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_TRUE(page.m_ChangeSettings(TGT_AmbientAnalysis::kAccept)->isChecked());
    EXPECT_FALSE(page.m_ChangeSettings(TGT_AmbientAnalysis::kKeep)->isChecked());
}

TEST_F(Analysis, HoveringAPanelAsksItsHelpForThePageShown)
{
    reachAnalysis(20);
    // Reaching the page may already have asked for help, so the record is emptied to hold just the
    // two hovers.
    helpAsked.clear();
    for (QWidget* panel : {analysis().Rectangle1(), analysis().Rectangle2()}) {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        // sendEvent() delivers at once, so no real pointer or event loop is needed. Each request
        // is recorded as page number and panel name.
        QApplication::sendEvent(panel, &enter);
    }
    EXPECT_EQ(helpAsked, (QStringList{"18:Rectangle1", "18:Rectangle2"}));
}

}  // namespace
}  // namespace zentyr::pages::test
