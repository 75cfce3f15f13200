// The curve view, the target editor and the new-curve dialog over the real library on simulated
// displays: the display popup and the name label, what each choice draws, the editor's steps
// into the display's LUT, OK, Cancel, Reset and the close box with the application's own file
// saving, the refreshes of the other windows, and the tables check.
#include "common/ui/StaticTextEX.h"
#include "common/ui/builder/PopupMenu.h"
#include "common/ui/builder/TableCheck.h"
#include "tests/support/ProfileReadBack.h"
#include "tests/zentyrcal/tools/CurveWindowsFixture.h"
#include "zentyrcal/tools/Curves.h"
#include "zentyrcal/tools/CurvesEdit.h"
#include "zentyrcal/tools/CurvesNew.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cmath>

namespace zentyr::tools::test {
namespace {

// The visible data sets' names.
QStringList shownSets(ui::graph::GraphCanvas& graph)
{
    // Names keep the graph's own order, so comparing the list with an expected one checks the
    // order of the sets as well.
    QStringList names;
    for (const auto& set : graph.getSets())
        if (set->Visible())
            names << set->name();
    return names;
}

// Unlike shownSets, this counts hidden sets too. Use it to check which sets a draw created, and
// shownSets to check what the user sees.
QStringList allSets(ui::graph::GraphCanvas& graph)
{
    QStringList names;
    for (const auto& set : graph.getSets())
        names << set->name();
    return names;
}

double maxDifference(const display::TransferTables& a, const display::TransferTables& b)
{
    // Tables of different length start at 1.0 and the loop can only raise that, so a mismatch
    // fails an upper bound such as 0.03. The loop stops at the shorter length to keep the indexing
    // in range.
    double most = a.size() == b.size() ? 0.0 : 1.0;
    for (int i = 0; i < std::min(a.size(), b.size()); ++i)
        most = std::max({most, std::abs(double(a.red[i] - b.red[i])), std::abs(double(a.green[i] - b.green[i])),
                         std::abs(double(a.blue[i] - b.blue[i]))});
    return most;
}

// A click on the start of a legend's text.
void clickLegend(QWidget& window, const char* name)
{
    // The assertion on a wrong name leaves this helper only; the calling test goes on with a
    // failure recorded.
    auto* legend = window.findChild<ui::StaticTextEX*>(name);
    ASSERT_NE(legend, nullptr) << name;
    // Without a position QTest clicks the widget's centre, which may lie beyond the text in a wide
    // label.
    QTest::mouseClick(legend, Qt::LeftButton, {}, QPoint(3, 5));
}

// No SetUp here: the tests need different numbers of displays, so each calls start() itself,
// before anything that reads the globals.
class CurveView : public CurveWindowsTest {
protected:
    void name(int index, const QString& text)
    {
        // The name goes into the display records under the tracker's object, not into the object.
        // The index is in tracker order, and at() throws when it is not below the number of
        // displays started.
        calibration.globals->displayInfo()->SetValue(objects().at(size_t(index)), "DisplayNameUser", text);
    }
};

TEST_F(CurveView, OneDisplayIsNamedByTheLabel)
{
    start(1);
    name(0, "Studio 27");
    Curves window(context, services);
    EXPECT_TRUE(window.m_selectMonitorControl()->isHidden());
    EXPECT_FALSE(window.m_TxtDisplayName()->isHidden());
    EXPECT_EQ(window.m_TxtDisplayName()->text(), "Studio 27");
    EXPECT_EQ(window.m_TxtDisplayName()->pos(), QPoint(25, 9));
    EXPECT_EQ(window.windowTitle(), "Curves");
    EXPECT_EQ(window.size(), QSize(634, 504));
    EXPECT_EQ(window.minimumSize(), QSize(400, 294));
    EXPECT_EQ(window.m_Channel()->currentText(), "All");
    for (QCheckBox* box :
         {window.m_ShowTarget(), window.m_ShowUncalibrated(), window.m_ShowCalibrated(), window.m_ShowCorrection()})
        EXPECT_TRUE(box->isChecked());
    // Four checked boxes times the three channels of "All" make 12 sets. The hidden ones are
    // counted, so the result doesn't depend on which curves this unmeasured display can supply.
    EXPECT_EQ(allSets(*window.m_GraphView()).size(), 12);
    for (const QString& key : {QStringLiteral("\r"), QStringLiteral("\x03"), QStringLiteral("\x1b")})
        EXPECT_FALSE(window.Event_KeyDown(-1, key)) << "no button of the view is a default or cancel button";
}

TEST_F(CurveView, SeveralDisplaysAreChosenInThePopupAndOnlyForTheWindow)
{
    start(2);
    // Names in tracker order; the last row equal to the current name wins, letter case aside.
    name(0, "Twin");
    // Differs from the first name in case only, so both rows match the current display whichever
    // of the two it is, and the expected row is 1 either way.
    name(1, "twin");
    {
        // The inner scope destroys this window before the displays are renamed; the next one
        // builds its popup from the new names.
        Curves window(context, services);
        EXPECT_FALSE(window.m_selectMonitorControl()->isHidden());
        EXPECT_TRUE(window.m_TxtDisplayName()->isHidden());
        ASSERT_EQ(window.m_selectMonitorControl()->ListCount(), 2);
        EXPECT_EQ(window.m_selectMonitorControl()->List(0), "Twin");
        EXPECT_EQ(window.m_selectMonitorControl()->List(1), "twin");
        EXPECT_EQ(window.m_selectMonitorControl()->ListIndex(), 1);
    }
    name(0, "Left");
    name(1, "Right");
    // Which display is current is not assumed: its monitor handle is compared with that of the
    // tracker's first object. With the first one current, own is 0 and other is 1 - 0 = 1.
    const bool currentIsFirst = gamma().GetMonitorHandle() == objects()[0].GetMonitorHandle();
    const int own = currentIsFirst ? 0 : 1, other = 1 - own;
    Curves window(context, services);
    EXPECT_EQ(window.m_selectMonitorControl()->ListIndex(), own);

    // Another display drawn; the application's current display stays.
    const ZPObject* currentObject = calibration.globals->gGamma.get();
    const int before = window.draws();
    window.m_selectMonitorControl()->setListIndex(other);
    // Exactly one more draw: a choice in the popup must not redraw twice, for instance once for
    // the row and once for the label.
    EXPECT_EQ(window.draws(), before + 1);
    EXPECT_EQ(window.m_TxtDisplayName()->text(), other == 0 ? "Left" : "Right");
    EXPECT_EQ(calibration.globals->gGamma.get(), currentObject);
    // A change of channel also redraws, and this draw must take the display from the popup instead
    // of falling back to the application's current one.
    window.m_Channel()->setListIndex(2);
    EXPECT_EQ(window.m_TxtDisplayName()->text(), other == 0 ? "Left" : "Right") << "the popup's display is drawn";

    // A refresh draws the current display and its row follows.
    window.SetGraphs();
    // SetGraphs is what other windows call for a refresh, so it drops the window's own choice of
    // display and moves the popup back to the current one.
    EXPECT_EQ(window.m_selectMonitorControl()->ListIndex(), own);
    EXPECT_EQ(window.m_TxtDisplayName()->text(), own == 0 ? "Left" : "Right");
}

// Displays of fixed names, the current one among them or not.
class NamedDisplays : public CurveDisplays {
public:
    // Builds one fixed display per name, in the given order. The current display stays null until
    // the test sets it, so set it before opening a window.
    explicit NamedDisplays(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            auto display = std::make_shared<FixedCurveGamma>();
            display->name = QString::fromUtf8(name);
            list.push_back(display);
        }
    }
    // The current display is held apart from the list, which lets a test name a current display
    // that has no row in the popup.
    CurveGammaPtr current() override { return currentOne; }
    CurveGammaPtr trackerCurrent() override { return currentOne; }
    std::vector<CurveGammaPtr> all() override { return list; }
    int count() override { return int(list.size()); }
    // An index outside the list gives null instead of reading past its end, also after a test has
    // shortened the list.
    CurveGammaPtr at(int index) override { return index >= 0 && index < count() ? list[size_t(index)] : nullptr; }
    int64_t GetWhitepointLUT(uint32_t, int64_t& red, int64_t& green, int64_t& blue) override
    {
        // Full white on the three channels with status 0, so these displays report a successful
        // read and no lowered white entry.
        red = green = blue = 255;
        return 0;
    }
    std::vector<CurveGammaPtr> list;
    CurveGammaPtr currentOne;
};

TEST_F(CurveView, WithoutAnEqualNameThePopupStartsAtTheFirstRow)
{
    // Needed although the displays are replaced below: it also fills the context, the dialogs and
    // the other services the windows use.
    start(1);
    NamedDisplays named{"Left", "Right", "left"};
    auto elsewhere = std::make_shared<FixedCurveGamma>();
    elsewhere->name = "Projector";
    named.currentOne = elsewhere;
    // The services hold a plain pointer to this local object. The windows are declared after it
    // and so are destroyed first.
    services.displays = &named;
    Curves unmatched(context, services);
    // "Projector" equals none of the three names, so the popup falls back to row 0 instead of
    // having no selection.
    EXPECT_EQ(unmatched.m_selectMonitorControl()->ListIndex(), 0);
    elsewhere->name = "LEFT";
    named.currentOne = elsewhere;
    Curves matched(context, services);
    // "LEFT" matches row 0 "Left" and row 2 "left"; the later match replaces the earlier, giving
    // 2.
    EXPECT_EQ(matched.m_selectMonitorControl()->ListIndex(), 2) << "the last equal name, letter case aside";
    // Hidden, the popup draws nothing when its row changes.
    named.list.resize(1);
    Curves single(context, services);
    EXPECT_TRUE(single.m_selectMonitorControl()->isHidden());
    const int draws = single.draws();
    // With one display the popup has a single row. A second is added so that the selection can
    // really change from 0 to 1; otherwise an unchanged draw count would prove nothing.
    single.m_selectMonitorControl()->AddRow("Other");
    single.m_selectMonitorControl()->setListIndex(1);
    EXPECT_EQ(single.draws(), draws);
}

TEST_F(CurveView, TheChannelAndTheBoxesChooseWhatIsDrawn)
{
    start(1);
    target().SetTargetGammaExt(2.2);
    Curves window(context, services);
    // With three of the four boxes off, each channel contributes its target alone, which keeps the
    // expected lists below to one name per channel.
    window.m_ShowUncalibrated()->setChecked(false);
    window.m_ShowCalibrated()->setChecked(false);
    window.m_ShowCorrection()->setChecked(false);
    // Row 0 is "All" and rows 1 to 3 are the single channels. "All" comes last because the window
    // opens on it: chosen first it would be no change. It also leaves three channels selected for
    // the legend check further down.
    const struct {
        int row;
        QStringList sets;
    } cases[] = {{1, {"Red Target"}},
                 {2, {"Green Target"}},
                 {3, {"Blue Target"}},
                 {0, {"Red Target", "Green Target", "Blue Target"}}};
    for (const auto& c : cases) {
        window.m_Channel()->setListIndex(c.row);
        EXPECT_EQ(allSets(*window.m_GraphView()), c.sets) << c.row;
    }
    window.m_ShowTarget()->setChecked(false);
    // Cleared boxes leave no sets at all, as opposed to sets that exist but are hidden.
    EXPECT_TRUE(window.m_GraphView()->getSets().empty()) << "all boxes off";

    // The legend's text toggles its box, which redraws.
    const int draws = window.draws();
    clickLegend(window, "StaticTextEX1");
    EXPECT_TRUE(window.m_ShowTarget()->isChecked());
    // One click gives one draw: the legend changes the box, and the box's change does the drawing.
    EXPECT_EQ(window.draws(), draws + 1);
    EXPECT_EQ(shownSets(*window.m_GraphView()).size(), 3);

    // Help and closing.
    window.HelpButton()->click();
    // The whole record is compared, so this also shows that the choices and draws above asked for
    // no refresh of other windows.
    EXPECT_EQ(calls, QStringList{"help HLP_CurvesWindow.htm"});
    window.show();
    window.close();
    EXPECT_TRUE(calls.contains("closed"));
}

// A display with a measured gray ramp and its correction on, its target gamma 2.2 "Studio".
class Editor : public CurveWindowsTest {
protected:
    // The order matters: start() makes the globals that target() reads, and measureAndCorrect()
    // comes last because its ApplyCorrection loads the table for the target set just before.
    void SetUp() override
    {
        start(1);
        target().SetTargetGammaExt(2.2);
        target().SetTargetName("Studio");
        measureAndCorrect();
    }
};

TEST_F(Editor, OpensOnTheTargetAndCorrectionWithTheCalibratedBoxOff)
{
    // Opened twice to show that the second window starts from the same boxes and layout, with
    // nothing carried over from the first.
    for (int opening = 0; opening < 2; ++opening) {
        CurvesEdit window(context, services);
        EXPECT_EQ(window.windowTitle(), "Edit Curve");
        EXPECT_EQ(window.size(), QSize(671, 538));
        EXPECT_EQ(window.minimumSize(), QSize(400, 267));
        EXPECT_TRUE(window.m_ShowTarget()->isChecked());
        EXPECT_TRUE(window.m_ShowCorrection()->isChecked());
        EXPECT_FALSE(window.m_ShowUncalibrated()->isChecked());
        EXPECT_FALSE(window.m_ShowCalibrated()->isChecked());
        EXPECT_FALSE(window.m_ShowCalibrated()->isEnabled());
        clickLegend(window, "StaticTextEX3");
        EXPECT_FALSE(window.m_ShowCalibrated()->isChecked()) << "a disabled box is not toggled";
        // The arrows in their row under the graph.
        const int lefts[] = {96, 134, 172, 210, 249, 287, 326, 363, 401};
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(window.m_UpDownArrows(i)->geometry(), QRect(lefts[i], 498, 13, 23)) << i;
        // An arrow that took the focus would take it from the control in use at each click and add
        // a stop to the Tab chain.
        EXPECT_EQ(window.m_UpDownArrows(4)->focusPolicy(), Qt::NoFocus);
    }
}

TEST_F(Editor, AStepLoadsTheEditedTargetIntoTheDisplay)
{
    const display::TransferTables before = lut();
    CurvesEdit window(context, services);
    const std::vector<double> green = points(1);
    // Arrow i moves point i + 1 of the 11 target points: arrow 4 moves points[5], at input 5/10 =
    // 50 %. The end points 0 and 10 have no arrow.
    emit window.m_UpDownArrows(4)->Up();
    const display::TransferTables stepped = lut();
    EXPECT_NE(stepped, before);
    // With "All" chosen, the red point is checked against green's value from before the step, with
    // a wider tolerance than the single-channel check below.
    EXPECT_NEAR(points(0)[5], green[5] + kPointStep, 0.02);
    // What the library loads for the edited target now.
    ASSERT_EQ(gamma().ApplyCorrection(0, 0), 0);
    // Exact equality: the display must already have held the table the library computes for these
    // points, not an approximation made by the window.
    EXPECT_EQ(lut(), stepped);

    // With "Green" only the green target moves.
    const std::vector<double> red = points(0), blue = points(2), green2 = points(1);
    // Popup rows are one above the channel numbers because row 0 is "All": row 2 is green, which
    // is channel 1 in points().
    window.m_Channel()->setListIndex(2);
    emit window.m_UpDownArrows(2)->Down();
    // Compared exactly, since a channel that is not selected must not even be rewritten with
    // rounded values.
    EXPECT_EQ(points(0), red);
    EXPECT_EQ(points(2), blue);
    EXPECT_NEAR(points(1)[3], green2[3] - kPointStep, 1e-9);
}

TEST_F(Editor, OkOffersTheTargetForSavingAndClosesWhateverTheAnswer)
{
    const std::vector<double> red = points(0);
    {
        CurvesEdit window(context, services);
        window.show();
        emit window.m_UpDownArrows(0)->Up();
        const display::TransferTables edited = lut();
        // The answer is queued before the click because the save dialog is asked for, and
        // answered, inside click().
        dialogs().enqueue(ui::ScriptedAnswer::pressCancel());
        window.m_OK()->click();
        EXPECT_FALSE(window.isVisible());
        EXPECT_NEAR(points(0)[1], red[1] + kPointStep, 1e-9) << "the edit stays";
        EXPECT_EQ(lut(), edited);
        ASSERT_EQ(dialogs().shown().size(), 1u);
        EXPECT_TRUE(QDir(dialogs().shown()[0].directory).entryList(QDir::Files).isEmpty()) << "nothing written";
    }
    // The cancelled save left the edited target in place, so this second window opens on it. No
    // further step is made, and the saved file is expected to hold the single step from above.
    CurvesEdit window(context, services);
    window.show();
    dialogs().enqueue(ui::ScriptedAnswer::pressDefault());
    window.m_OK()->click();
    // The record of shown dialogs grows through the test, so the second dialog is at index 1.
    ASSERT_EQ(dialogs().shown().size(), 2u);
    const QString file = dialogs().shown()[1].directory + "/Untitled.tgt";
    const QByteArray tag = zentyr::test::lcmsRawTag(file, "rTRC");
    ASSERT_GE(tag.size(), 12) << file.toStdString();
    // An ICC "curv" tag has a 4-byte type, 4 reserved bytes and a big-endian entry count at offset
    // 8; the 16-bit entries start at 12. Hence the minimum size of 12 checked above.
    const uint32_t count = zentyr::test::be32(tag, 8);
    // Point 1 lies at input 0.1, so the nearest entry is looked up. With a count of 256, 0.1 * 255
    // = 25.5 rounds to 26, read at byte 12 + 2 * 26 = 64.
    const int at10 = int(std::lround(0.1 * (count - 1)));
    // The tolerance covers the 16-bit rounding and an entry that lies slightly beside input 0.1.
    EXPECT_NEAR(zentyr::test::be16(tag, 12 + 2 * at10) / 65535.0, red[1] + kPointStep, 2e-3);
    // One for each window: the closing is reported after a cancelled save too.
    EXPECT_EQ(calls.filter("closed").size(), 2);
}

TEST_F(Editor, CancelPutsTargetAndLutBackTheCloseBoxKeepsTheEdits)
{
    const display::TransferTables before = lut();
    const std::vector<double> blue = points(2);
    {
        CurvesEdit window(context, services);
        window.show();
        emit window.m_UpDownArrows(6)->Up();
        window.close();
        EXPECT_NEAR(points(2)[7], blue[7] + kPointStep, 1e-9) << "the close box keeps the edit";
        EXPECT_NE(lut(), before);
    }
    // Drops the first window's calls, so the list compared at the end holds the second window's
    // alone.
    calls.clear();
    // The first window's edit was kept, so gamma and name are set again before the second opening.
    // The blue points read at the top are then valid as the expected values once more.
    target().SetTargetGammaExt(2.2);
    target().SetTargetName("Studio");
    // Setting the target does not by itself stand for a loaded table; this call puts the
    // correction for the renewed target into the LUT before it is recorded as the opening state.
    ASSERT_EQ(gamma().ApplyCorrection(0, 0), 0);
    const display::TransferTables opening = lut();
    CurvesEdit window(context, services);
    window.show();
    for (int i = 0; i < 5; ++i)
        emit window.m_UpDownArrows(3)->Down();
    const display::TransferTables stepped = lut();
    window.m_Cancel()->click();
    EXPECT_FALSE(window.isVisible());
    for (int i = 0; i <= 10; ++i)
        EXPECT_NEAR(points(2)[size_t(i)], blue[size_t(i)], 1e-9) << i;
    // Gamma and name are restored beside the points; putting back the points alone would not show
    // that the target is again the one the user had.
    EXPECT_EQ(target().GetTargetGamma(), 2.2);
    EXPECT_EQ(target().GetTargetName(), "Studio");
    // The target comes back as its 11 points: the table is the library's for them, which
    // differs from the opening's only by the line through the points in the dark end.
    const display::TransferTables restored = lut();
    EXPECT_LT(maxDifference(restored, opening), 0.03);
    // The upper bound alone could pass if the five steps had changed the table by less than 0.03,
    // so the restored table must also differ from the stepped one.
    EXPECT_GT(maxDifference(restored, stepped), 0.001) << "the steps are undone";
    ASSERT_EQ(gamma().ApplyCorrection(0, 0), 0);
    EXPECT_EQ(lut(), restored);
    // Cancel's reset and the closing each refresh the open information and curve windows.
    EXPECT_EQ(
        calls,
        (QStringList{"Information.SetInfo", "Curves.SetGraphs", "closed", "Information.SetInfo", "Curves.SetGraphs"}));
}

TEST_F(Editor, ResetReturnsToTheFirstOpeningsTargetAnyNumberOfTimes)
{
    const std::vector<double> red = points(0);
    CurvesEdit window(context, services);
    // The second round shows that a reset leaves the stored opening target intact, so that later
    // edits can be undone from it again.
    for (int round = 0; round < 2; ++round) {
        emit window.m_UpDownArrows(1)->Up();
        window.m_Reset()->click();
        EXPECT_NEAR(points(0)[2], red[2], 1e-9) << round;
    }
    window.m_Help()->click();
    EXPECT_TRUE(calls.contains("help HLP_CurvesWindow.htm"));
}

// Inherits the measured display with its correction on. A load of the edited target would
// therefore change the LUT, which gives the checks for an untouched LUT their meaning.
class NewCurve : public Editor {};

TEST_F(NewCurve, OpensFreshOnTheTargetAloneAndNeverTouchesTheLut)
{
    for (int opening = 0; opening < 2; ++opening) {
        CurvesNew window(context, services);
        EXPECT_EQ(window.windowTitle(), "New Curve");
        EXPECT_EQ(window.minimumSize(), QSize(400, 267));
        EXPECT_EQ(window.m_Channel()->currentText(), "All");
        EXPECT_TRUE(window.m_ShowTarget()->isChecked());
        for (QCheckBox* box : {window.m_ShowCorrection(), window.m_ShowCalibrated(), window.m_ShowUncalibrated()})
            EXPECT_FALSE(box->isChecked());
        for (QCheckBox* box :
             {window.m_ShowTarget(), window.m_ShowCorrection(), window.m_ShowCalibrated(), window.m_ShowUncalibrated()})
            EXPECT_TRUE(box->isEnabled());
        // Visible sets are compared here, so sets of the cleared boxes would be noticed only if
        // they were shown.
        EXPECT_EQ(shownSets(*window.m_GraphView()), (QStringList{"Red Target", "Green Target", "Blue Target"}));
        window.m_ShowCorrection()->setChecked(true);  // the next opening starts afresh
    }
    const display::TransferTables before = lut();
    CurvesNew window(context, services);
    // The index runs through the nine arrows twice and then takes arrows 0 and 1 a third time, so
    // each editable point has moved before the LUT is compared.
    for (int i = 0; i < 20; ++i)
        emit window.m_UpDownArrows(i % 9)->Up();
    EXPECT_EQ(lut(), before);
    window.resize(100, 100);
    EXPECT_EQ(window.size(), QSize(400, 267)) << "no smaller than its minimum";
}

TEST_F(NewCurve, OkSavesACurveFileTheLibraryReadsBack)
{
    CurvesNew window(context, services);
    window.show();
    // Eight steps move the middle point, points[5], clear of its starting value, so a file with
    // the unedited curve would not pass.
    for (int i = 0; i < 8; ++i)
        emit window.m_UpDownArrows(4)->Up();
    const std::vector<double> edited = points(0);
    dialogs().enqueue(ui::ScriptedAnswer::pressDefault());
    window.m_OK1()->click();
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(dialogs().shown().size(), 1u);
    const QString file = dialogs().shown()[0].directory + "/Untitled.crv";
    ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    // Replaces the edited target, so that the value compared below can come only from the file.
    target().SetTargetGammaExt(1.8);
    ASSERT_EQ(target().OpenCurveFile(file, 0), 0);
    EXPECT_NEAR(points(0)[5], edited[5], 2e-3);
    // One round of refreshes for the whole of OK. Unlike the target editor this window also
    // refreshes that editor, and it reports no "closed".
    EXPECT_EQ(calls, (QStringList{"Information.SetInfo", "Curves.SetGraphs", "CurvesEdit.SetGraphs"}));
}

TEST_F(NewCurve, OkWithTheDialogCancelledAndTheCloseBoxKeepTheEdits)
{
    const std::vector<double> green = points(1);
    {
        CurvesNew window(context, services);
        window.show();
        emit window.m_UpDownArrows(0)->Up();
        dialogs().enqueue(ui::ScriptedAnswer::pressCancel());
        window.m_OK1()->click();
        EXPECT_FALSE(window.isVisible());
    }
    EXPECT_NEAR(points(1)[1], green[1] + kPointStep, 1e-9);
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_TRUE(QDir(dialogs().shown()[0].directory).entryList(QDir::Files).isEmpty());
    CurvesNew window(context, services);
    window.show();
    emit window.m_UpDownArrows(0)->Up();
    window.close();
    // Two steps in all: the first window's edit survived its cancelled save and the second window
    // started from it. Restoring on either path would leave one step or none.
    EXPECT_NEAR(points(1)[1], green[1] + 2 * kPointStep, 1e-9);
}

TEST_F(NewCurve, CancelRestoresAndTheClosingRefreshesOnceResetRefreshesToo)
{
    const std::vector<double> blue = points(2);
    CurvesNew window(context, services);
    window.show();
    emit window.m_UpDownArrows(8)->Down();
    window.m_Reset1()->click();
    EXPECT_NEAR(points(2)[9], blue[9], 1e-9);
    EXPECT_EQ(calls, (QStringList{"Information.SetInfo", "Curves.SetGraphs", "CurvesEdit.SetGraphs"}));
    // Separates the Reset above from the Cancel below, each of which must produce exactly one
    // round.
    calls.clear();
    emit window.m_UpDownArrows(8)->Down();
    window.m_Cancel1()->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_NEAR(points(2)[9], blue[9], 1e-9);
    EXPECT_EQ(target().GetTargetName(), "Studio");
    // Cancel both restores and closes, yet there is one round here where the target editor has
    // two: the restoring itself must stay silent and leave the refresh to the closing.
    EXPECT_EQ(calls, (QStringList{"Information.SetInfo", "Curves.SetGraphs", "CurvesEdit.SetGraphs"}));
    window.m_Help1()->click();
}

// Cancel leaves every kind of target as it was, not as its 11-point copy: a 256-point curve
// file, a 5-point one, a profile's parametric sRGB curve and a target file's gamma.
TEST_F(NewCurve, CancelLeavesEveryTargetAsItWas)
{
    // The sRGB decoding: linear up to 0.04045, a 2.4 power with offset above. An input of 0.5
    // gives (0.555 / 1.055)^2.4, about 0.214.
    const auto srgb = [](double x) { return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4); };
    // The curve text starts with the number of values, followed by the values separated by spaces;
    // the "5 points" row below has the same form.
    QByteArray sampled("256");
    for (int i = 0; i < 256; ++i)
        sampled.append(' ').append(QByteArray::number(srgb(i / 255.0), 'g', 9));
    const QString shipped =
        QDir(qEnvironmentVariable("ZENTYR_TEST_DATA")).filePath("../../resources/Support/Resources/Defs");
    // A row with text has its file written first, a row with a file alone loads an existing one,
    // and a row with neither keeps the plain gamma target.
    const struct Row {
        const char* name;
        QString file;  // loaded as the curve; none: the gamma 2.2 target
        QByteArray text;
    } rows[] = {
        {"256 points", QDir::home().filePath("sRGB.txt"), sampled},
        {"5 points", QDir::home().filePath("five.txt"), "5 0 0.02 0.2 0.55 1"},
        {"para sRGB", QDir(shipped).filePath("sRGB IEC61966-2.1.icc"), {}},
        {"gamma 2.2", {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Gives each row the same start, whatever curve the row before loaded; for the last row
        // this is the target under test.
        target().SetTargetGammaExt(2.2);
        if (!row.text.isEmpty())
            zentyr::test::writeFile(row.file, row.text);
        if (!row.file.isEmpty()) {
            ASSERT_EQ(target().OpenCurveFile(row.file, 0), 0);
        }
        // Read after the file is opened, since loading a curve may itself change the gamma that
        // Cancel has to bring back.
        const double gamma = target().GetTargetGamma();
        // Every tenth, quarter and 1/255 of the input on the grid, and the inputs between.
        std::vector<double> before[3];
        for (int chan = 0; chan < 3; ++chan) {
            // 1021 points make 1020 intervals, divisible by 10, 4 and 255: a tenth is 102 steps, a
            // quarter 255 and 1/255 is 4.
            before[chan].resize(1021);
            ASSERT_TRUE(target().GetTargetCurve(chan, before[chan]));
        }

        CurvesNew window(context, services);
        window.show();
        // Moves the nine inner points, so a Cancel that restored only some of them would be
        // caught.
        for (int i = 0; i < 9; ++i)
            emit window.m_UpDownArrows(i)->Up();
        window.m_Cancel1()->click();
        EXPECT_EQ(target().GetTargetGamma(), gamma);
        for (int chan = 0; chan < 3; ++chan) {
            std::vector<double> after(before[chan].size());
            ASSERT_TRUE(target().GetTargetCurve(chan, after));
            // Index 51 is 51/1020 = 5 %, halfway between points 0 and 1. For gamma 2.2 the true
            // value is about 0.0014, while a straight line between 11 points would give about
            // 0.0032, so a restored copy shows up here first.
            EXPECT_DOUBLE_EQ(after[51], before[chan][51]) << "at 5 %, channel " << chan;
            EXPECT_EQ(after, before[chan]) << "channel " << chan;
        }
    }
}

TEST_F(NewCurve, TheKeyboardGoesFromThePopupThroughTheBoxesToTheButtons)
{
    CurvesNew window(context, services);
    window.show();
    // The Tab chain from the popup, over the controls that take the focus.
    QStringList order;
    QWidget* widget = window.m_Channel();
    // The test comes after the step so that the popup itself is listed. The walk ends on returning
    // to it, or at nine names, so the loop stays bounded.
    do {
        // The chain also runs through widgets that Tab skips and through unnamed inner parts of
        // controls; only enabled, named ones that accept Tab are kept.
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && !widget->objectName().isEmpty())
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != window.m_Channel() && order.size() < 9);
    EXPECT_EQ(order,
              (QStringList{"m_Channel", "m_ShowTarget", "m_ShowCorrection", "m_ShowCalibrated", "m_ShowUncalibrated",
                           "m_Help1", "m_Reset1", "m_Cancel1", "m_OK1"}));
    for (const QString& key : {QStringLiteral("\r"), QStringLiteral("\x03"), QStringLiteral("\x1b")})
        EXPECT_FALSE(window.Event_KeyDown(-1, key));
    QTest::keyClick(window.m_Cancel1(), Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible()) << "Escape pushes no button";
}

TEST_F(CurveWindowsTest, TheCurveWindowsPassTheTablesCheck)
{
    start(1);
    // The three names are struck off as their declarations are found. Without this list a window
    // missing from the declarations would go unchecked and the test would still pass.
    QStringList faults, unchecked{"Curves", "CurvesEdit", "CurvesNew"};
    for (const auto& declared : ui::builder::declaredWindows()) {
        if (!unchecked.contains(declared.name))
            continue;
        unchecked.removeAll(declared.name);
        // Faults are gathered over the windows instead of stopping at the first, so one run
        // reports them together.
        faults << ui::builder::checkWindow(declared, kinds, &catalogue);
    }
    EXPECT_TRUE(unchecked.isEmpty()) << unchecked.join(", ").toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

}  // namespace
}  // namespace zentyr::tools::test
