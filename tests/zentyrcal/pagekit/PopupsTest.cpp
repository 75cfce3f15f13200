// The gamma, luminance and white-point popups on the rig's display object: the rows by level
// and display type, the selection of the current target, and each choice read back through
// the proxy.
#include "tests/zentyrcal/pagekit/PopupsFixture.h"

#include "common/texts/Vosk3_10_Strings.h"

#include <QFile>
#include <QMenu>
#include <QToolButton>

#include <cmath>

namespace zentyr::pages::test {
namespace {

using Answer = ScriptedTargetDialogs;
const QString kSep = "-";

// These helpers work on plain text, so the test runs without the fixture and its calibration rig.
TEST(PopupsHelpers, RemoveSuffixJustNumberAndTheMark)
{
    // The suffix is matched ignoring case, and one suffix goes per call: "x.tgt.crv" keeps its
    // ".tgt". A name that is nothing but a suffix becomes empty, and ".icc" is not a suffix the
    // function removes.
    const struct {
        const char* name;
        const char* stripped;
    } suffixes[] = {{"abc", "abc"},         {".tgt", ""},       {"x.CRV", "x"},
                    {"x.tgt.crv", "x.tgt"}, {"x.icc", "x.icc"}, {"ab", "ab"}};
    for (const auto& c : suffixes) {
        // RemoveSuffix edits its argument in place, so each case works on a fresh copy of the
        // table's text.
        QString name = c.name;
        Popups::RemoveSuffix(name);
        EXPECT_EQ(name, c.stripped) << c.name;
    }
    // A text that starts with digits is cut after them, so "6500K" gives "6500" and "2.2" gives
    // just "2". A text that starts with a word comes back whole apart from the mark, which is why
    // "Gamma 2.2 - Recommended" keeps its decimals. The mark is found in capitals too.
    const struct {
        const char* text;
        const char* number;
    } numbers[] = {{"120 - Recommended", "120"},
                   {"6500K", "6500"},
                   {"2.2", "2"},
                   {"Gamma 2.2 - Recommended", "Gamma 2.2"},
                   {"Adjust - Recommended", "Adjust"},
                   {"Do Not Adjust", "Do Not Adjust"},
                   {"Do Not Adjust - RECOMMENDED", "Do Not Adjust"},
                   {"", ""}};
    for (const auto& c : numbers)
        EXPECT_EQ(Popups::JustNumber(c.text), c.number) << c.text;
    // Only the first mark goes.
    EXPECT_EQ(Popups::withoutMark("a - Recommended - Recommended"), "a - Recommended");
}

TEST(PopupsHelpers, AddToListSortsIgnoringCaseAndKeepsEqualTextsInOrder)
{
    QComboBox popup;
    for (const char* text : {"a", "c"})
        popup.addItem(text);
    // The third argument becomes the row's data, which is where a later choice finds a file's
    // path. The fourth asks for the sorted place instead of the end.
    Popups::AddToList(popup, "b", "/b", true);
    EXPECT_EQ(rowsOf(popup), QStringList({"a", "b", "c"}));
    EXPECT_EQ(popup.itemData(1).toString(), "/b");

    popup.clear();
    for (const char* text : {"a", "B", "c"})
        popup.addItem(text);
    // "b" equals "B" when case is ignored, so the new row goes after the one already there: "B"
    // stays at row 1 and "b" lands at row 2.
    Popups::AddToList(popup, "b", "", true);
    EXPECT_EQ(rowsOf(popup), QStringList({"a", "B", "b", "c"}));
    // The suffix is gone from the row as shown, even in capitals, while the tag is passed
    // separately and is not derived from the shortened text.
    Popups::AddToList(popup, "Film.CRV", "p", true);
    EXPECT_EQ(rowsOf(popup), QStringList({"a", "B", "b", "c", "Film"}));
    // Without sorting the row goes to the end, although "a" would sort to the top, and a text
    // already in the list is added a second time.
    Popups::AddToList(popup, "a", "unsorted", false);
    EXPECT_EQ(rowsOf(popup).last(), "a");

    // The button starts without a menu, so the first call has to create one and the second has to
    // add to it.
    QToolButton button;
    Popups::AddToListBevel(button, "Profile.tgt", "tag", true);
    Popups::AddToListBevel(button, "A", "tag", true);
    ASSERT_NE(button.menu(), nullptr);
    ASSERT_EQ(button.menu()->actions().size(), 2);
    // The bevel variant removes the suffix too, but it keeps the order of the calls in spite of
    // the sort flag: "Profile" stays before "A". The tag is not stored in the action, as the
    // invalid data shows.
    EXPECT_EQ(button.menu()->actions()[0]->text(), "Profile");
    EXPECT_EQ(button.menu()->actions()[1]->text(), "A");
    EXPECT_FALSE(button.menu()->actions()[1]->data().isValid());
}

// The level picks the set of rows and the display type picks which row carries the mark. Level 2
// has the full lists with "Other...", levels 1 and 0 the short ones. Gamma 2.2 is marked whatever
// the type, while the luminance and white-point marks move with it.
TEST_F(PopupsTest, RowsByLevelAndDisplayType)
{
    // Ten rows: eight gammas at indices 0 to 7, the separator at 8 and "Other..." at 9. Other
    // tests pass these indices to GammaPopup_Hit, so a change to the list's order must be carried
    // over there.
    const QStringList gammaTop = {
        "Gamma 1.0", "Gamma 1.2", "Gamma 1.4", "Gamma 1.6", "Gamma 1.8", "Gamma 2.0", "Gamma 2.2 - Recommended",
        "Gamma 2.4", kSep,        "Other..."};
    const QStringList gammaLow = {"Gamma 1.8", "Gamma 2.0", "Gamma 2.2 - Recommended", "Gamma 2.4"};
    const struct {
        const char* name;
        int level, type;
        QStringList gamma, luminance, white;
    } cases[] = {
        {"LCD level 2",
         2,
         0,
         gammaTop,
         {"80", "90", "100", "120 - Recommended", "140", "160", "180", kSep, "Do Not Adjust", "Other..."},
         {"4000K", "5000K", "5800K", "6500K - Recommended", "7500K", "9300K", kSep, "Do Not Adjust", "Other..."}},
        {"LCD level 1",
         1,
         0,
         gammaLow,
         {"Adjust - Recommended", kSep, "Do Not Adjust"},
         {"5000K", "5800K", "6500K - Recommended", kSep, "Do Not Adjust"}},
        {"LCD level 0",
         0,
         0,
         gammaLow,
         {"Adjust - Recommended", kSep, "Do Not Adjust"},
         {"5000K", "5800K", "6500K - Recommended", kSep, "Do Not Adjust"}},
        {"CRT level 2",
         2,
         1,
         gammaTop,
         {"80", "90 - Recommended", "100", "120", "140", "160", "180", kSep, "Do Not Adjust", "Other..."},
         {"4000K", "5000K", "5800K - Recommended", "6500K", "7500K", "9300K", kSep, "Do Not Adjust", "Other..."}},
        {"CRT level 1",
         1,
         1,
         gammaLow,
         {"Adjust", kSep, "Do Not Adjust"},
         {"5000K", "5800K - Recommended", "6500K", kSep, "Do Not Adjust"}},
        {"projector",
         2,
         2,
         gammaTop,
         {"80", "90", "100", "120", "140", "160", "180", kSep, "Do Not Adjust - Recommended", "Other..."},
         {"4000K", "5000K", "5800K", "6500K", "7500K", "9300K", kSep, "Do Not Adjust - Recommended", "Other..."}},
        {"laptop",
         2,
         3,
         gammaTop,
         {"80", "90", "100", "120", "140", "160", "180", kSep, "Do Not Adjust - Recommended", "Other..."},
         {"4000K", "5000K", "5800K", "6500K - Recommended", "7500K", "9300K", kSep, "Do Not Adjust", "Other..."}},
        {"unknown type",
         2,
         -1,
         gammaTop,
         {"80", "90", "100", "120", "140", "160", "180", kSep, "Do Not Adjust", "Other..."},
         {"4000K", "5000K", "5800K", "6500K", "7500K", "9300K", kSep, "Do Not Adjust", "Other..."}},
    };
    for (const auto& c : cases) {
        // Level and type are read when a popup is filled, so both must be set before the three
        // setups. The popups are reused from case to case, which also checks that a setup replaces
        // the old rows instead of adding to them.
        setLevel(c.level);
        setType(c.type);
        Popups::GammaPopup_Setup(context, gammaPopup());
        Popups::LuminancePopup_Setup(context, luminancePopup());
        Popups::WhitePointPopup_Setup(context, whitePopup());
        // The lists are compared as joined text so that a failure prints both in full on one line.
        EXPECT_EQ(rows(gammaPopup()).join(" | "), c.gamma.join(" | ")) << c.name;
        EXPECT_EQ(rows(luminancePopup()).join(" | "), c.luminance.join(" | ")) << c.name;
        EXPECT_EQ(rows(whitePopup()).join(" | "), c.white.join(" | ")) << c.name;
        // A fill leaves nothing selected, not even the marked row. Selecting is the separate job
        // of the SetToCurrentTarget functions.
        EXPECT_EQ(gammaPopup().currentIndex(), -1) << c.name;
        EXPECT_EQ(luminancePopup().currentIndex(), -1) << c.name;
        EXPECT_EQ(whitePopup().currentIndex(), -1) << c.name;
        // isVisible also needs the parent window to be on screen, which the fixture's SetUp takes
        // care of.
        EXPECT_TRUE(luminancePopup().isVisible() && whitePopup().isVisible()) << c.name;
    }
}

TEST_F(PopupsTest, AFillOfAHiddenPopupLeavesItHidden)
{
    // The other fill test starts with shown popups and finds them shown afterwards. Here the
    // starting state is hidden, so a fill that simply showed its popup at the end would fail.
    luminancePopup().hide();
    whitePopup().hide();
    Popups::LuminancePopup_Setup(context, luminancePopup());
    Popups::WhitePointPopup_Setup(context, whitePopup());
    EXPECT_TRUE(luminancePopup().isHidden());
    EXPECT_TRUE(whitePopup().isHidden());
    // A select operation that changes the selection shows it.
    Popups::WhitePointPopup_SetToCurrentTarget(context, whitePopup());
    // isHidden reports the popup's own flag, whatever the state of its window.
    EXPECT_FALSE(whitePopup().isHidden());
}

TEST_F(PopupsTest, EveryChangeByCodeHappensWhileThePopupIsHidden)
{
    // A page's change handler ignores a hidden popup: code must never change a shown one.
    QStringList shownChanges;
    // The handler captures the popup pointer by value because the loop variable is gone by the
    // time the signal arrives. The list is captured by reference, so the three popups write to the
    // same one.
    for (QComboBox* popup : {&gammaPopup(), &luminancePopup(), &whitePopup()})
        QObject::connect(popup, &QComboBox::currentIndexChanged, popup, [popup, &shownChanges](int row) {
            if (!popup->isHidden())
                shownChanges << popup->objectName() + " " + QString::number(row);
        });
    // Neither 2.25 nor the code -65 has a row in a fresh fill, so the selects below must also
    // append rows, and those changes are watched as well.
    target->SetTargetGammaExt(2.25);
    target->SetTargetWhitePoint(-65);
    Popups::GammaPopup_Setup(context, gammaPopup());
    Popups::GammaPopup_SetToCurrentTarget(context, gammaPopup());
    Popups::GammaPopup_Hit(context, gammaPopup(), 4, "Gamma 1.8");
    Popups::LuminancePopup_Setup(context, luminancePopup());
    Popups::LuminancePopup_SetToCurrentTarget(context, luminancePopup());
    Popups::LuminancePopup_Hit(context, luminancePopup(), "140");
    Popups::WhitePointPopup_Setup(context, whitePopup());
    Popups::WhitePointPopup_SetToCurrentTarget(context, whitePopup());
    Popups::WhitePointPopup_Hit(context, whitePopup(), "5000K");
    // Comparing with an empty list, instead of asking whether it is empty, makes a failure name
    // the popup and the row that changed while shown.
    EXPECT_EQ(shownChanges, QStringList());
    // The final selections prove that the calls did change the popups, so the empty list above is
    // not merely the result of nothing happening.
    EXPECT_EQ(selected(gammaPopup()), "Gamma 1.8");
    EXPECT_EQ(selected(luminancePopup()), "140");
    EXPECT_EQ(selected(whitePopup()), "5000K");
}

TEST_F(PopupsTest, SelectingTheCurrentGamma)
{
    // The order of the cases matters. 2.25 is the first value that needs its own row and brings a
    // separator, giving 10 + 2 = 12 rows; 2.21 comes later and adds just its row, giving 11. 2.204
    // is close enough to select the 2.2 row, while 2.21 is not.
    const struct {
        double gamma;
        const char* selected;
        int rows;  // after a fresh fill (10 rows at level 2)
    } cases[] = {
        {2.2, "Gamma 2.2 - Recommended", 10},
        {2.204, "Gamma 2.2 - Recommended", 10},
        {2.25, "Gamma 2.25", 12},
        {2.21, "Gamma 2.21", 11},
        {1.95, "Gamma 1.95", 11},
        {1.9, "Gamma 1.9", 11},
        {1.8, "Gamma 1.8", 10},
    };
    for (const auto& c : cases) {
        plugins::GammaObject(calibration.host, calibration.globals->gGamma).SetTargetGamma(c.gamma);
        // The refill drops the rows appended by the previous case, but the state held in the
        // context goes on remembering that a separator was added.
        Popups::GammaPopup_Setup(context, gammaPopup());
        Popups::GammaPopup_SetToCurrentTarget(context, gammaPopup());
        EXPECT_EQ(selected(gammaPopup()), c.selected) << c.gamma;
        EXPECT_EQ(gammaPopup().count(), c.rows) << c.gamma << " (the first appended row brings a separator)";
        // An appended row carries its own text as its tag, whereas a row from the fill has no tag
        // and reads back as an empty string.
        EXPECT_EQ(gammaPopup().itemData(gammaPopup().currentIndex()).toString(),
                  c.rows > 10 ? QString(c.selected) : QString())
            << c.gamma;
    }
}

TEST_F(PopupsTest, DoNotAdjustGammaGetsASeparatorOnlyTheFirstTimeInTheRun)
{
    // A gamma of 0 stands for no adjustment. The fill has no such row for gamma, so the select
    // must append it.
    target->SetTargetGammaExt(0);
    Popups::GammaPopup_Setup(context, gammaPopup());
    Popups::GammaPopup_SetToCurrentTarget(context, gammaPopup());
    // The first ten rows are the fill itself, so what follows is what the select appended: the
    // separator at 10 and the row at 11.
    EXPECT_EQ(rows(gammaPopup()).mid(10), QStringList({kSep, "Do Not Adjust"}));
    EXPECT_EQ(gammaPopup().itemData(11).toString(), "Do Not Adjust");
    EXPECT_EQ(gammaPopup().currentIndex(), 11);
    // The second fill starts from ten rows again, but the context's state is the same, so no
    // separator comes and the row sits at 10 instead of 11.
    Popups::GammaPopup_Setup(context, gammaPopup());
    Popups::GammaPopup_SetToCurrentTarget(context, gammaPopup());
    EXPECT_EQ(rows(gammaPopup()).mid(10), QStringList({"Do Not Adjust"}));
    EXPECT_EQ(gammaPopup().currentIndex(), 10);
}

TEST_F(PopupsTest, ACurveTargetAppendsTheCurveNameWithItsPathAsTag)
{
    // The returned path is in the library's colon form, which is also the form that OpenCurveFile
    // takes and GetCurvePath gives back.
    const QString path = writeCurveFile("Film.crv", 1.7);
    ASSERT_EQ(target->OpenCurveFile(path, 1), 0);
    // A gamma of -1 is how a loaded curve shows itself, and it makes the select use the curve's
    // name. The rest of the test depends on it, hence the ASSERT.
    ASSERT_EQ(target->GetTargetGamma(), -1);
    EXPECT_EQ(target->GetCurvePath(), path);
    Popups::GammaPopup_Setup(context, gammaPopup());
    Popups::GammaPopup_SetToCurrentTarget(context, gammaPopup());
    EXPECT_EQ(selected(gammaPopup()), "Film");
    EXPECT_EQ(gammaPopup().itemData(gammaPopup().currentIndex()).toString(), path);

    // Choosing that row loads the file again from the tag.
    target->SetTargetGammaExt(2.2);
    // The row index matters here: the text "Film" does not say where the file is, so the path must
    // come from the tag of that row.
    Popups::GammaPopup_Hit(context, gammaPopup(), gammaPopup().currentIndex(), "Film");
    EXPECT_EQ(target->GetTargetGamma(), -1);
    EXPECT_EQ(target->GetCurveName(), "Film");
    EXPECT_EQ(selected(gammaPopup()), "Film");
    EXPECT_TRUE(calibration.rig.dialogs().records().empty());

    // Unreadable now: the error once, gamma -1 and the untitled name.
    ASSERT_TRUE(QFile::remove(QDir::home().filePath("Film.crv")));
    // The answer must be queued before the choice, because the error dialog is asked for during
    // the call below.
    calibration.rig.dialogs().enqueue(ui::ScriptedAnswer::pressIndex(0));
    // The row and its tag outlive the deleted file, so the choice still tries to open the old
    // path.
    Popups::GammaPopup_Hit(context, gammaPopup(), gammaPopup().currentIndex(), "Film");
    const auto& errors = calibration.rig.dialogs().records();
    // The records were empty after the successful load, so a count of one belongs to this failure
    // alone and shows that it is reported once.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].request.kind, ui::DialogKind::Error);
    EXPECT_EQ(errors[0].request.message, "Sorry, there was a problem reading the Target file.");
    EXPECT_TRUE(errors[0].request.details.join(" ").contains("HandleTargetGammaPopupHit-OpenCurveFile"))
        << errors[0].request.details.join(" ").toStdString();
    EXPECT_EQ(target->GetTargetGamma(), -1);
    EXPECT_EQ(target->GetTargetName(), "Untitled");
}

TEST_F(PopupsTest, ACurveRowLoadsItsFileWhenTheNameHoldsAColon)
{
    const QString path = writeCurveFile("Film:Warm.crv", 1.7);
    // This checks the fixture's conversion first: the colon inside the name must have become a
    // slash, since colons separate the folders in this form. Going back to a file path has to
    // reverse both replacements, or the name falls apart into a folder and a file.
    ASSERT_TRUE(path.endsWith(":Film/Warm.crv")) << path.toStdString();
    ASSERT_EQ(target->OpenCurveFile(path, 1), 0);
    EXPECT_EQ(target->GetCurvePath(), path);
    Popups::GammaPopup_Setup(context, gammaPopup());
    Popups::GammaPopup_SetToCurrentTarget(context, gammaPopup());
    ASSERT_EQ(gammaPopup().itemData(gammaPopup().currentIndex()).toString(), path);

    target->SetTargetGammaExt(2.2);
    Popups::GammaPopup_Hit(context, gammaPopup(), gammaPopup().currentIndex(), gammaPopup().currentText());
    EXPECT_TRUE(calibration.rig.dialogs().records().empty()) << "the file was looked for in a folder \"Film\"";
    EXPECT_EQ(target->GetTargetGamma(), -1);
    EXPECT_EQ(target->GetCurvePath(), path);
}

TEST_F(PopupsTest, ASelectThatFindsItsRowSelectedChangesNothing)
{
    target->SetTargetGammaExt(2.2);
    Popups::GammaPopup_Setup(context, gammaPopup());
    Popups::GammaPopup_SetToCurrentTarget(context, gammaPopup());
    // Hiding the popup serves as a probe. A select that changes the selection shows the popup, so
    // one that is still hidden afterwards was left alone.
    gammaPopup().hide();
    Popups::GammaPopup_SetToCurrentTarget(context, gammaPopup());
    EXPECT_TRUE(gammaPopup().isHidden()) << "selected already: not even shown";

    // Mode 0 selects "Do Not Adjust", whatever luminance is stored.
    target->setLuminanceMode(0);
    Popups::LuminancePopup_Setup(context, luminancePopup());
    Popups::LuminancePopup_SetToCurrentTarget(context, luminancePopup());
    luminancePopup().hide();
    Popups::LuminancePopup_SetToCurrentTarget(context, luminancePopup());
    EXPECT_TRUE(luminancePopup().isHidden());

    // The white-point popup compares the selected row as shown: an unmarked row stays
    // untouched, the marked "6500K - Recommended" is selected again and shown.
    target->SetTargetWhitePoint(5000);
    Popups::WhitePointPopup_Setup(context, whitePopup());
    Popups::WhitePointPopup_SetToCurrentTarget(context, whitePopup());
    whitePopup().hide();
    Popups::WhitePointPopup_SetToCurrentTarget(context, whitePopup());
    EXPECT_TRUE(whitePopup().isHidden());
    target->SetTargetWhitePoint(6500);
    Popups::WhitePointPopup_SetToCurrentTarget(context, whitePopup());
    EXPECT_EQ(selected(whitePopup()), "6500K - Recommended");
    whitePopup().hide();
    Popups::WhitePointPopup_SetToCurrentTarget(context, whitePopup());
    EXPECT_FALSE(whitePopup().isHidden());
}

TEST_F(PopupsTest, SelectingTheCurrentLuminance)
{
    // 119.6 is rounded to find the 120 row. Level 1 maps 120 to its "Adjust" row and 90 to an
    // appended "CRT", but level 0 does not and appends the plain "120". With mode 1 and no
    // luminance set, shown as -1, "Do Not Adjust" is selected.
    const struct {
        const char* name;
        int level;
        int mode;
        double luminance;
        const char* selected;
        bool appended;
    } cases[] = {
        {"mode 0", 2, 0, 120, "Do Not Adjust", false},
        {"119.6 at level 2", 2, 1, 119.6, "120 - Recommended", false},
        {"120 at level 1", 1, 1, 120, "Adjust - Recommended", false},
        {"90 at level 1", 1, 1, 90, "CRT", true},
        {"120 at level 0", 0, 1, 120, "120", true},
        {"100 at level 1", 1, 1, 100, "100", true},
        {"none set", 2, 1, -1, "Do Not Adjust", false},
    };
    for (const auto& c : cases) {
        setLevel(c.level);
        // The file's luminance is stored apart from the user's. It is cleared here so that the
        // case's own value is the one in effect.
        target->SetTargetFileWhiteLuminance(-1);
        target->SetUserWhiteLuminance(c.luminance);
        target->setLuminanceMode(c.mode);
        Popups::LuminancePopup_Setup(context, luminancePopup());
        const int built = luminancePopup().count();
        Popups::LuminancePopup_SetToCurrentTarget(context, luminancePopup());
        EXPECT_EQ(selected(luminancePopup()), c.selected) << c.name;
        // The test asks whether the list grew and not by how much, since the first appended row
        // may bring a separator with it.
        EXPECT_EQ(luminancePopup().count() > built, c.appended) << c.name;
    }
}

TEST_F(PopupsTest, SelectingTheCurrentWhitePoint)
{
    // Positive codes are temperatures in kelvin, -50 and -65 stand for D50 and D65, and -1 means
    // not adjusted.
    const auto byCode = [this](int code) { target->SetTargetWhitePoint(code); };
    const struct {
        const char* name;
        std::function<void()> set;
        // Nine is six temperatures, the separator, "Do Not Adjust" and "Other...". The cases share
        // one state, so their order counts: the first D65 brings the separator and the later rows
        // come without it.
        QStringList appended;  // rows after the fresh fill's nine
    } cases[] = {
        {"6500", [&] { byCode(6500); }, {}},
        {"D65 first", [&] { byCode(-65); }, {kSep, "D65"}},
        {"D65 again", [&] { byCode(-65); }, {"D65"}},
        {"chromaticity",
         [&] {
             // The third component is what remains of 1, so the colour is given by its
             // chromaticity. The row shows three decimals, turning 0.3127 into 0.313.
             target->SetTargetWhitePoint(colour::XYZColor{0.3127, 0.329, 1 - 0.3127 - 0.329});
         },
         {"x 0.313 y 0.329"}},
        {"6000", [&] { byCode(6000); }, {"6000K"}},
        {"not adjusted", [&] { byCode(-1); }, {}},
    };
    for (const auto& c : cases) {
        c.set();
        Popups::WhitePointPopup_Setup(context, whitePopup());
        Popups::WhitePointPopup_SetToCurrentTarget(context, whitePopup());
        EXPECT_EQ(rows(whitePopup()).mid(9).join(" | "), c.appended.join(" | ")) << c.name;
        if (!c.appended.isEmpty()) {
            EXPECT_EQ(selected(whitePopup()), c.appended.last()) << c.name;
        }
    }
    // The cases that append nothing skip the selection check in the loop, so the two rows they
    // select are checked here.
    byCode(6500);
    Popups::WhitePointPopup_SetToCurrentTarget(context, whitePopup());
    EXPECT_EQ(selected(whitePopup()), "6500K - Recommended");
    byCode(-1);
    Popups::WhitePointPopup_SetToCurrentTarget(context, whitePopup());
    EXPECT_EQ(selected(whitePopup()), "Do Not Adjust");
}

TEST_F(PopupsTest, ApplyingGamma)
{
    Popups::GammaPopup_Setup(context, gammaPopup());
    target->SetTargetName("Gamma Film Target.tgt");
    // The index and the text must describe the same row: "Gamma 1.8" is at index 4 of the level 2
    // list.
    Popups::GammaPopup_Hit(context, gammaPopup(), 4, "Gamma 1.8");
    EXPECT_DOUBLE_EQ(target->GetTargetGamma(), 1.8);
    EXPECT_EQ(target->GetTargetName(), "Untitled") << "the gamma popup renames on every choice";
    EXPECT_EQ(tools.refreshed,
              QList<ToolWindow>({ToolWindow::Information, ToolWindow::Curves, ToolWindow::CurvesEdit}));
    EXPECT_EQ(selected(gammaPopup()), "Gamma 1.8");

    dialogs.enqueue(Answer::gammaOK(1.9));
    Popups::GammaPopup_Hit(context, gammaPopup(), 9, "Other...");
    ASSERT_EQ(dialogs.requests().size(), 1u);
    // The dialog opens with the gamma now in effect, here the 1.8 chosen just before.
    EXPECT_DOUBLE_EQ(dialogs.requests()[0].value, 1.8);
    EXPECT_DOUBLE_EQ(target->GetTargetGamma(), 1.9);
    EXPECT_EQ(selected(gammaPopup()), "Gamma 1.9");
    // Ten rows plus the separator and "Gamma 1.9", the first row appended in this test. Both go to
    // the end, so "Other..." stays at index 9 for the calls below.
    EXPECT_EQ(gammaPopup().count(), 12);

    // Cancelled: the current gamma is stored again, the name and the windows as after any choice.
    target->SetTargetName("Office.tgt");
    tools.refreshed.clear();
    dialogs.enqueue(Answer::cancel(Answer::Kind::Gamma));
    Popups::GammaPopup_Hit(context, gammaPopup(), 9, "Other...");
    EXPECT_DOUBLE_EQ(target->GetTargetGamma(), 1.9);
    EXPECT_EQ(target->GetTargetName(), "Untitled");
    EXPECT_EQ(tools.refreshed.size(), 3);
    EXPECT_EQ(selected(gammaPopup()), "Gamma 1.9");

    // Closed windows are not refreshed.
    tools.open = {ToolWindow::Curves};
    tools.refreshed.clear();
    Popups::GammaPopup_Hit(context, gammaPopup(), 6, "Gamma 2.2 - Recommended");
    EXPECT_DOUBLE_EQ(target->GetTargetGamma(), 2.2);
    EXPECT_EQ(tools.refreshed, QList<ToolWindow>({ToolWindow::Curves}));
}

TEST_F(PopupsTest, ApplyingLuminance)
{
    Popups::LuminancePopup_Setup(context, luminancePopup());
    target->SetUserWhiteLuminance(150);
    target->setLuminanceMode(1);
    target->SetTargetName("Gamma Office.tgt");
    Popups::LuminancePopup_Hit(context, luminancePopup(), "Do Not Adjust");
    EXPECT_EQ(target->mLuminanceMode(), 0);
    EXPECT_DOUBLE_EQ(target->GetTargetWhiteLuminance(), 150) << "the values stay";
    // The suffix is dropped when the name is stored, so the unchanged name reads back as "Gamma
    // Office".
    EXPECT_EQ(target->GetTargetName(), "Gamma Office") << "a name holding Gamma stays";
    // A luminance choice refreshes the information window and leaves the two curve windows alone,
    // although they are open; gamma and white-point choices refresh the three of them.
    EXPECT_EQ(tools.refreshed, QList<ToolWindow>({ToolWindow::Information}));

    target->SetTargetFileWhiteLuminance(200);
    target->SetTargetName("Office.tgt");
    Popups::LuminancePopup_Hit(context, luminancePopup(), "140");
    EXPECT_EQ(target->mLuminanceMode(), 1);
    EXPECT_DOUBLE_EQ(target->GetTargetWhiteLuminance(), 140) << "the file's luminance is dropped";
    // Choosing a white luminance also leaves the black luminance unset, which reads back as -1.
    EXPECT_EQ(plugins::GammaObject(calibration.host, calibration.globals->gGamma).GetTargetBlackLuminance(), -1);
    EXPECT_EQ(target->GetTargetName(), "Untitled");
    EXPECT_EQ(selected(luminancePopup()), "140");

    // The choice goes by the text alone, so "CRT" works although the level 2 list has no such row.
    // These values match the select: 90 and 120 are what shows as "CRT" and "Adjust" at level 1.
    const struct {
        const char* row;
        double stored;
    } named[] = {{"CRT", 90}, {"Adjust - Recommended", 120}, {"120 - Recommended", 120}};
    for (const auto& c : named) {
        // Two of the rows store 120, so without this reset the second would pass even if it stored
        // nothing.
        target->SetUserWhiteLuminance(-1);
        Popups::LuminancePopup_Hit(context, luminancePopup(), c.row);
        EXPECT_DOUBLE_EQ(target->GetTargetWhiteLuminance(), c.stored) << c.row;
    }

    // "Other..." with no luminance set: the dialog gets -1; 250 is stored.
    target->SetUserWhiteLuminance(-1);
    target->setLuminanceMode(0);
    dialogs.enqueue(Answer::luminanceOK(250));
    Popups::LuminancePopup_Hit(context, luminancePopup(), "Other...");
    ASSERT_EQ(dialogs.requests().size(), 1u);
    EXPECT_EQ(dialogs.requests()[0].value, -1);
    EXPECT_DOUBLE_EQ(target->GetTargetWhiteLuminance(), 250);
    EXPECT_EQ(target->mLuminanceMode(), 1);

    // Cancelled: neither target, name nor the information window change.
    target->SetTargetName("Office.tgt");
    tools.refreshed.clear();
    dialogs.enqueue(Answer::cancel(Answer::Kind::Luminance));
    Popups::LuminancePopup_Hit(context, luminancePopup(), "Other...");
    EXPECT_DOUBLE_EQ(target->GetTargetWhiteLuminance(), 250);
    EXPECT_EQ(target->GetTargetName(), "Office");
    EXPECT_TRUE(tools.refreshed.isEmpty());
    // 250 has no row of its own in the fill, so the selected row is one appended for it, and a
    // cancelled dialog returns to that row.
    EXPECT_EQ(selected(luminancePopup()), "250");
}

TEST_F(PopupsTest, ApplyingWhitePoint)
{
    Popups::WhitePointPopup_Setup(context, whitePopup());
    target->SetTargetWhitePoint(5000);
    // Kept for comparison further down, where the stored white must still be this one after "Do
    // Not Adjust" has changed the code.
    const colour::XYZColor white5000 = target->GetTargetWhitePoint();
    for (const char* row : {"Do Not Adjust", "Do Not Adjust - Recommended"}) {
        // Set again in each round, so that the -1 read below comes from this row's text and not
        // from the round before.
        target->SetTargetWhitePoint(5000);
        Popups::WhitePointPopup_Hit(context, whitePopup(), row);
        EXPECT_EQ(target->GetTargetKelvin(), -1) << row;
        // For this display type the row has no mark, so both texts must end up at the unmarked
        // row.
        EXPECT_EQ(selected(whitePopup()), "Do Not Adjust") << row;
    }
    // The stored white stays (read back at code 0).
    target->SetTargetWhitePoint(0);
    EXPECT_NEAR(target->GetTargetWhitePoint().X, white5000.X, 1e-9);

    Popups::WhitePointPopup_Hit(context, whitePopup(), "D50");
    EXPECT_EQ(target->GetTargetKelvin(), -50);
    // Code 0 makes the target give back its stored white, so switching to it shows which colour
    // the choice of D50 left behind.
    target->SetTargetWhitePoint(0);
    colour::XYZColor d50 = target->GetTargetWhitePoint();
    // The white is scaled to Y = 1, so X = x / y = 0.3457 / 0.3585, about 0.964, and Z = (1 - x -
    // y) / y, about 0.825.
    EXPECT_NEAR(d50.X, 0.3457 / 0.3585, 1e-9);
    EXPECT_NEAR(d50.Z, (1 - 0.3457 - 0.3585) / 0.3585, 1e-9);

    target->SetTargetName("Office.tgt");
    Popups::WhitePointPopup_Hit(context, whitePopup(), "x 0.310 y 0.320");
    // A white given by its chromaticity has no temperature, so the code becomes 0 and the colour
    // itself carries the choice.
    EXPECT_EQ(target->GetTargetKelvin(), 0);
    EXPECT_NEAR(target->GetTargetWhitePoint().X, 0.31 / 0.32, 1e-9);
    EXPECT_EQ(target->GetTargetName(), "Untitled");
    EXPECT_EQ(selected(whitePopup()), "x 0.310 y 0.320");

    target->SetTargetName("My gamma target.tgt");
    tools.refreshed.clear();
    Popups::WhitePointPopup_Hit(context, whitePopup(), "6500K - Recommended");
    EXPECT_EQ(target->GetTargetKelvin(), 6500);
    // The name is kept because it holds "gamma", here in small letters, whereas "Office" above was
    // replaced by "Untitled".
    EXPECT_EQ(target->GetTargetName(), "My gamma target");
    EXPECT_EQ(tools.refreshed.size(), 3);
    EXPECT_EQ(selected(whitePopup()), "6500K - Recommended");

    // "Other..." cancelled: target, name and windows as they were, the row reselected.
    target->SetTargetName("Office.tgt");
    tools.refreshed.clear();
    dialogs.enqueue(Answer::cancel(Answer::Kind::WhitePoint));
    // This moves the selection off the 6500K row, as a user's pick would, so that the check below
    // proves the row was selected again and not just left as it was.
    whitePopup().setCurrentIndex(whitePopup().count() - 1);
    Popups::WhitePointPopup_Hit(context, whitePopup(), "Other...");
    EXPECT_EQ(target->GetTargetKelvin(), 6500);
    EXPECT_EQ(target->GetTargetName(), "Office");
    EXPECT_TRUE(tools.refreshed.isEmpty());
    EXPECT_EQ(selected(whitePopup()), "6500K - Recommended");

    dialogs.enqueue(Answer::whiteKelvinOK(7100));
    Popups::WhitePointPopup_Hit(context, whitePopup(), "Other...");
    EXPECT_EQ(target->GetTargetKelvin(), 7100);
    // 7100 has no row in the fill, so the confirmed value is appended with its "K" and selected.
    EXPECT_EQ(selected(whitePopup()), "7100K");
}

}  // namespace
}  // namespace zentyr::pages::test
