// Page 20 reached by a jump in the real main window: its controls, the curve rows of the
// "Curves" folder beside the test program folder, the current curve's row, choices loaded by
// the library (a deleted file's error), the activation rule and the new-curve window.
#include "tests/support/ProfileReadBack.h"
#include "tests/zentyrcal/pages/AdvancedSettingsFixture.h"

#include <QFile>

#include <cmath>
#include <functional>

namespace zentyr::pages::test {
namespace {

constexpr size_t kSampledPoints = 256;  // the target curves compared at this many inputs

// The helpers below reach the page through the open sheet, so a test calls start() and open()
// first. loadCurve() changes the target behind the page's back; the list follows when the page is
// entered again by jump() or OnSetActive().
class CurvePage : public AdvancedSettings {
protected:
    // The cast is unchecked: it holds as long as the sheet keeps a TGT_Curve under kNumber.
    TGT_Curve& curvePage() { return *static_cast<TGT_Curve*>(sheet().page(TGT_Curve::kNumber)); }
    QComboBox& list() { return *curvePage().m_List(); }
    // The wizard's jump from the page shown.
    void jump()
    {
        // A fatal assertion in a helper ends only the helper. After a failed jump the test is
        // marked as failed but its remaining lines still run.
        ASSERT_TRUE(sheet().CurrentPage()->WP_Go(TGT_Curve::kNumber));
        ASSERT_EQ(shown(), TGT_Curve::kNumber);
    }
    // A row's item data. For a curve outside the "Curves" folder it is the full path the page
    // loads again when the row is chosen.
    QString tag(int row) { return list().itemData(row).toString(); }
    void loadCurve(const QString& path) { ASSERT_EQ(target().OpenCurveFile(path, 0), 0) << path.toStdString(); }
    std::vector<ui::ScriptedDialogService::Record> errors()
    {
        // The records pile up over the whole test, so a caller interested in one action compares
        // against the count taken before it.
        std::vector<ui::ScriptedDialogService::Record> found;
        for (const auto& record : dialogs.records())
            if (record.request.kind == ui::DialogKind::Error)
                found.push_back(record);
        return found;
    }
};

TEST_F(CurvePage, ControlsAtTheirPlaces)
{
    start(1);
    open();
    TGT_Curve& p = curvePage();
    // Positions are relative to the page, not to the window, as place() is given the page as the
    // reference.
    const struct {
        const char16_t* name;
        QRect place;
    } places[] = {{u"ScreenTitle", {180, 94, 400, 28}},   {u"Canvas1", {170, 120, 785, 498}},
                  {u"StaticText2", {182, 134, 749, 169}}, {u"m_List", {452, 327, 235, 20}},
                  {u"StaticText3", {180, 327, 260, 20}},  {u"ActionButton", {443, 622, 123, 22}}};
    for (const auto& c : places) {
        QWidget* control = p.controls().widget(c.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(place(&p, control), c.place) << QString::fromUtf16(c.name).toStdString();
        EXPECT_FALSE(control->isHidden());
    }
    EXPECT_EQ(p.ScreenTitle()->text(), "Select Response Curve");
    EXPECT_EQ(p.StaticText3()->text(), "Curve:");
    EXPECT_EQ(p.ActionButton()->text(), "Advanced");
    EXPECT_TRUE(p.StaticText2()->text().startsWith("Please select the desired Response Curve"));
}

TEST_F(CurvePage, NoCurvesFolderAndAGammaTarget)
{
    start(1);
    open();
    // With a plain gamma as the target there is no curve name to look up, so the "Untitled" row is
    // the one expected to be current.
    target().SetTargetGammaExt(2.2);
    jump();
    EXPECT_EQ(rows(&list()), QStringList({"-", "Untitled"}));
    EXPECT_EQ(list().currentIndex(), 1);
    // Choosing "Untitled" again does nothing.
    list().setCurrentIndex(-1);
    // Row 1 is already current, and a combo box reports only a change of index. Going through -1
    // first makes this a real choice for the page to handle.
    list().setCurrentIndex(1);
    EXPECT_NEAR(target().GetTargetGamma(), 2.2, 1e-9);
    EXPECT_TRUE(dialogs.records().empty());
}

TEST_F(CurvePage, ListedCurvesAndTheCurrentOne)
{
    start(1);
    // Opening for writing creates the file. It has to stay out of the list, which takes only curve
    // files, in either case of the extension.
    QFile(programCurve("notes.txt")).open(QIODevice::WriteOnly);
    saveTarget(programCurve("Film.crv"), 1.9, kSaveCurveFile);
    saveTarget(programCurve("LOUD.CRV"), 2.4, kSaveCurveFile);
    open();
    target().SetTargetGammaExt(2.2);
    jump();
    // The first two rows are sorted before comparing, so the test does not depend on the order in
    // which the folder is read.
    QStringList listed = rows(&list()).mid(0, 2);
    listed.sort();
    EXPECT_EQ(listed, QStringList({"Film", "LOUD"}));
    EXPECT_EQ(rows(&list()).mid(2), QStringList({"-", "Untitled"}));
    // Counts the two rows from the folder, without the separator and "Untitled".
    EXPECT_EQ(curvePage().mOriginalCurveCount, 2);

    // A curve whose file is listed: its row, nothing added (the untitled row stays until a
    // choice or an unlisted curve).
    loadCurve(programCurve("Film.crv"));
    jump();
    EXPECT_EQ(list().currentText(), "Film");
    EXPECT_EQ(rows(&list()).mid(2), QStringList({"-", "Untitled"}));

    // ".CRV" in capitals matches a current name in another case.
    const QString elsewhere = QDir::home().filePath("elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // The copy lies in another folder and differs in case, yet the "LOUD" row is to be selected:
    // the match is by name, not by path. Four rows mean that nothing was appended.
    ASSERT_TRUE(QFile::copy(programCurve("LOUD.CRV"), elsewhere + "/loud.crv"));
    loadCurve(elsewhere + "/loud.crv");
    jump();
    EXPECT_EQ(list().currentText(), "LOUD");
    EXPECT_EQ(rows(&list()).size(), 4);
    EXPECT_TRUE(dialogs.records().empty());
}

TEST_F(CurvePage, ACurveFromElsewhereIsAppendedAndLoadsAgainFromItsTag)
{
    start(1);
    saveTarget(programCurve("Film.crv"), 1.9, kSaveCurveFile);
    const QString away = QDir::home().filePath("elsewhere/Away.crv");
    ASSERT_TRUE(QDir().mkpath(QDir::home().filePath("elsewhere")));
    saveTarget(away, 2.4, kSaveCurveFile);
    open();
    loadCurve(away);
    jump();
    // The target now has a curve of its own, so the row after the separator carries that curve's
    // name in place of "Untitled".
    EXPECT_EQ(rows(&list()), QStringList({"Film", "-", "Away"}));
    EXPECT_EQ(list().currentIndex(), 2);
    EXPECT_EQ(tag(2), away);

    list().setCurrentIndex(0);  // the user's choices
    EXPECT_EQ(target().GetCurveName(), "Film");
    EXPECT_EQ(target().GetTargetName(), "Untitled");
    list().setCurrentIndex(2);
    EXPECT_EQ(target().GetCurveName(), "Away");
    // The library gives the path with colons and without the leading slash: /home/u/Away.crv reads
    // as home:u:Away.crv.
    EXPECT_EQ(target().GetCurvePath(), away.mid(1).replace('/', ':'));
    EXPECT_EQ(list().currentIndex(), 2);
    EXPECT_TRUE(dialogs.records().empty());

    // Two unlisted curves: one separator, a row each.
    const QString other = QDir::home().filePath("elsewhere/Other.crv");
    saveTarget(other, 2.0, kSaveCurveFile);
    loadCurve(other);
    curvePage().OnSetActive();
    EXPECT_EQ(rows(&list()), QStringList({"Film", "-", "Away", "Other"}));
    EXPECT_EQ(list().currentIndex(), 3);
}

TEST_F(CurvePage, ADeletedFileShowsTheErrorThenTheTargetIsUntitled)
{
    start(1);
    saveTarget(programCurve("Film.crv"), 1.9, kSaveCurveFile);
    open();
    target().SetTargetGammaExt(2.2);
    target().SetTargetName("Mine");
    jump();
    // Removed only after the jump, so the row is still in the list while its file is gone.
    ASSERT_TRUE(QFile::remove(programCurve("Film.crv")));
    // The answer has to be waiting before the row is chosen, because the error box is shown and
    // answered inside that call.
    dialogs.enqueue(ui::ScriptedAnswer::pressIndex(0));
    list().setCurrentIndex(0);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].request.message, "Sorry, there was a problem reading the Target file.");
    EXPECT_TRUE(errors()[0].request.details.join(" ").contains("TGT_Curve-OpenCurveFile"))
        << errors()[0].request.details.join(" ").toStdString();
    // The failed load leaves the gamma alone but not the name: "Mine" becomes "Untitled", and the
    // list moves from the "Film" row to match.
    EXPECT_NEAR(target().GetTargetGamma(), 2.2, 1e-9);
    EXPECT_EQ(target().GetTargetName(), "Untitled");
    EXPECT_EQ(list().currentText(), "Untitled");
}

// A curve file no calibration can reach is refused as the popup loads it, with the box that
// names the file and the point, before any measuring run is spent on it; the target stays.
TEST_F(CurvePage, ACurveNoCalibrationCanReachIsRefusedAtOnceNamingTheFileAndThePoint)
{
    start(1);
    // A curve profile's header as the library writes it, for curve tags of the rows' own.
    const QString written = programCurve("Written.crv");
    saveTarget(written, 1.9, kSaveCurveFile);
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(128);
    // A sampled curve tag: signature, four reserved bytes, then the count as a big-endian 32-bit
    // number, here 0x00000100 = 256. The length 12 is passed explicitly because the literal
    // contains zero bytes. Each entry follows high byte first.
    const auto sampled = [](const std::function<uint16_t(int)>& entry) {
        QByteArray tag("curv\0\0\0\0\0\0\x01\0", 12);
        for (int i = 0; i < 256; ++i)
            tag.append(char(entry(i) >> 8)).append(char(entry(i) & 0xFF));
        return tag;
    };
    // The same tag type with a count of 1 holds a single gamma in 8.8 fixed point: 0xFFFF is 65535
    // / 256 = 255.996.
    const auto gamma = [](uint16_t fixed8) {
        return QByteArray("curv\0\0\0\0\0\0\0\x01", 12).append(char(fixed8 >> 8)).append(char(fixed8 & 0xFF));
    };
    // A parametric curve of function type 0, whose one parameter is the gamma in signed 16.16
    // fixed point: -65536 is -1, and 0x7FFFFD71 is about 32767.99, which six significant digits
    // show as 32768.
    const auto power = [](int32_t fixed16) {
        QByteArray tag("para\0\0\0\0\0\0\0\0", 12);
        // Writes the high byte first. The cast to unsigned keeps the shift well defined for a
        // negative gamma.
        for (int shift = 24; shift >= 0; shift -= 8)
            tag.append(char(uint32_t(fixed16) >> shift));
        return tag;
    };
    // All three channels get the same curve, and the expected messages name rTRC alone: one box,
    // for the first channel at fault.
    const auto profile = [&](const QByteArray& curve) {
        return zentyr::test::buildProfile(header, {{"rTRC", curve}, {"gTRC", curve}, {"bTRC", curve}});
    };
    QByteArray zeros("256");
    for (int i = 0; i < 256; ++i)
        zeros.append(" 0");
    // Points are counted from 1. A text curve starts with its number of points: in "3 / 1 0.5 0"
    // the second point, 0.5, is below the first. A flat curve never falls, so it is refused only
    // at its last point. In the black-to-the-middle row, 1e-45 as a float is the smallest one,
    // 2^-149; at the middle input 0.5 that takes a gamma of 149.
    const struct Row {
        const char* name;
        QByteArray bytes;
        const char* why;  // after the file's name; for a profile after "(10) [file]: "
    } rows[] = {
        {"falling.txt", "3\n1 0.5 0\n", "point 2 of \"%1\" falls below the point before it"},
        {"zeros.txt", zeros, "point 256 of \"%1\" is no higher than the first: the curve does not rise"},
        {"high.txt", "3\n0 3e38 1\n", "point 2 of \"%1\" lies outside 0 to 1"},
        {"low.txt", "3\n0 -3e38 1\n", "point 2 of \"%1\" lies outside 0 to 1"},
        {"overflow.txt", "3\n0 1e400 1\n", "point 2 of \"%1\" lies outside 0 to 1"},
        {"beyond.txt", "3\n-5 0 5\n", "point 1 of \"%1\" lies outside 0 to 1"},
        {"black-to-the-middle.txt", "3\n0 1e-45 1\n",
         "point 2 of \"%1\" gives the curve a gamma of 149, outside 0.5 to 3.0"},
        {"falling.crv", profile(sampled([](int i) { return uint16_t((255 - i) * 257); })),
         "point 2 of the curve rTRC falls below the point before it"},
        {"zeros.crv", profile(sampled([](int) { return uint16_t(0); })),
         "point 256 of the curve rTRC is no higher than the first: the curve does not rise"},
        {"gamma-0.crv", profile(gamma(0)), "the curve rTRC has a gamma of 0, outside 0.5 to 3.0"},
        {"gamma-255.crv", profile(gamma(0xFFFF)), "the curve rTRC has a gamma of 255.996, outside 0.5 to 3.0"},
        {"para-0.crv", profile(power(0)), "the curve rTRC has a gamma of 0, outside 0.5 to 3.0"},
        {"para-minus-1.crv", profile(power(-65536)), "the curve rTRC has a gamma of -1, outside 0.5 to 3.0"},
        {"para-32767.crv", profile(power(0x7FFFFD71)), "the curve rTRC has a gamma of 32768, outside 0.5 to 3.0"},
    };
    open();
    // Gamma 2.2 and the name "Mine" mark the target, so that a refused file which changed either
    // would show in every row below.
    target().SetTargetGammaExt(2.2);
    target().SetTargetName("Mine");
    jump();
    // The boxes one load shows: one, the page's, in the library's words.
    const auto load = [&](const QString& path) {
        // errors() also returns the boxes of earlier rows, so only those past this count belong to
        // this load.
        const size_t before = errors().size();
        dialogs.enqueue(ui::ScriptedAnswer::pressIndex(0));
        // Called on the page directly, since these files lie outside the "Curves" folder and have
        // no row to choose.
        curvePage().OpenCurveFile(path);
        const std::vector<ui::ScriptedDialogService::Record> all = errors();
        return std::vector<ui::ScriptedDialogService::Record>(all.begin() + std::ptrdiff_t(before), all.end());
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = QDir::home().filePath(row.name);
        zentyr::test::writeFile(path, row.bytes);
        const auto boxes = load(path);
        EXPECT_NEAR(target().GetTargetGamma(), 2.2, 1e-9) << "the target stays as it was";
        EXPECT_EQ(target().GetTargetName(), "Mine");
        // Without exactly one box the checks below would read a missing element or the wrong one.
        if (boxes.size() != 1u) {
            ADD_FAILURE() << boxes.size() << " boxes for one refusal";  // every row still runs
            continue;
        }
        const QString why = QString(row.why).arg(path);
        // The two readers word the refusal differently: the text reader puts its own name before
        // the reason, the profile reader an error number and the file in brackets.
        const QString said = path.endsWith(".txt")
            ? "Sorry, there was a problem reading the Target file.\n"
              "TintaraTarget::ReadTargetFromText-goofy point value: " +
                why
            : QString("Sorry, there was a problem reading the Target file. (10) [%1]: %2").arg(path, why);
        EXPECT_EQ(boxes[0].request.message.toStdString(), said.toStdString());
        EXPECT_EQ(boxes[0].request.details.value(0), "TGT_Curve-OpenCurveFile ");
        EXPECT_EQ(boxes[0].request.details.value(1), "2 (0x2)");
    }

    // A curve that cannot be read names its own file.
    const QString absent = QDir::home().filePath("absent.txt");
    const auto boxes = load(absent);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].request.message,
              "Sorry, there was a problem reading the Target file.\n"
              "TintaraTarget::ReadTargetFromText - error opening " +
                  absent + ": No such file or directory");

    // The program's own curves and the shipped shapes still load.
    const size_t before = errors().size();
    const QString srgb = QDir::home().filePath("srgb.txt");
    QByteArray text("11");
    for (int i = 0; i <= 10; ++i) {
        // The sRGB curve at 11 inputs: 0 takes the linear part, and from 0.1 on the power part
        // applies, giving about 0.01 there.
        const double x = i / 10.0;
        text.append(' ').append(QByteArray::number(x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4)));
    }
    zentyr::test::writeFile(srgb, text);
    const QString lstar = QDir::home().filePath("lstar.txt");
    QByteArray lstarText("256");
    for (int i = 0; i < 256; ++i) {
        // The inverse of CIE lightness. The linear part ends at L* = 8: i = 20 gives 7.84 and is
        // still linear, i = 21 gives 8.24 and takes the cube. Nine digits are enough to tell
        // neighbouring floats apart.
        const double t = (100.0 * i / 255 + 16) / 116;
        lstarText.append(' ').append(QByteArray::number(i <= 20 ? 100.0 * i / 255 / 903.3 : t * t * t, 'g', 9));
    }
    zentyr::test::writeFile(lstar, lstarText);
    for (const QString& loadable : {written, srgb, lstar}) {
        curvePage().OpenCurveFile(loadable);
        // A target loaded from a curve reports -1 instead of a gamma, even the one saved from a
        // gamma of 1.9.
        EXPECT_EQ(target().GetTargetGamma(), -1) << loadable.toStdString();
    }
    EXPECT_EQ(errors().size(), before);
}

TEST_F(CurvePage, ActivationRebuildsAtMostOnceInFourSecondsAndOnlyWhileShown)
{
    start(1);
    open();
    target().SetTargetGammaExt(2.2);
    jump();
    activate();
    saveTarget(programCurve("Late.crv"), 1.9, kSaveCurveFile);
    // Set again after the save so that the current target is a plain gamma and "Untitled" remains
    // the expected row.
    target().SetTargetGammaExt(2.2);
    clock->advance(std::chrono::seconds(2));
    activate();
    EXPECT_EQ(rows(&list()), QStringList({"-", "Untitled"}));
    // Now four seconds after the first activation, which is enough. The refused one at two seconds
    // did not restart the wait, or this one would come too early as well.
    clock->advance(std::chrono::seconds(2));
    activate();
    EXPECT_EQ(rows(&list()), QStringList({"Late", "-", "Untitled"}));

    go(21);
    saveTarget(programCurve("Later.crv"), 1.9, kSaveCurveFile);
    clock->advance(std::chrono::seconds(5));
    activate();
    // The time is taken even while another page is shown; only the rebuild is skipped, so "Later"
    // does not appear.
    EXPECT_EQ(TGT_Curve::tThen(), clock->now());
    EXPECT_EQ(rows(&list()), QStringList({"Late", "-", "Untitled"}));
}

TEST_F(CurvePage, AdvancedOpensTheNewCurveWindow)
{
    start(1);
    open();
    target().SetTargetGammaExt(2.2);
    jump();

    // OK saves the curve through the application.
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    // Set before the click, because the window opens, runs this script and closes within it.
    newCurveScript = [](tools::CurvesNew& shown) { shown.m_OK1()->click(); };
    curvePage().ActionButton()->click();
    EXPECT_EQ(newCurveWindows, 1);
    EXPECT_EQ(windowRefreshes, 1);
    // Stops here if no file dialog came up, as back() on an empty list is undefined.
    ASSERT_FALSE(dialogs.shown().empty());
    const QString saved = dialogs.shown().back().directory + "/Untitled.crv";
    EXPECT_GT(QFileInfo(saved).size(), 0) << saved.toStdString();

    // Cancel writes nothing and puts back the target curves and name.
    target().SetTargetName("Mine");
    std::vector<double> before(kSampledPoints);
    ASSERT_TRUE(target().GetTargetCurve(1, before));
    const size_t asked = dialogs.shown().size();
    // Changes both curves and name before cancelling, so that there is something to put back.
    newCurveScript = [this](tools::CurvesNew& shown) {
        target().SetTargetGammaExt(1.5);
        target().SetTargetName("Changed");
        shown.m_Cancel1()->click();
    };
    curvePage().ActionButton()->click();
    EXPECT_EQ(newCurveWindows, 2);
    EXPECT_EQ(windowRefreshes, 2);
    // The count is unchanged: cancelling brings up no file dialog.
    EXPECT_EQ(dialogs.shown().size(), asked);
    EXPECT_EQ(target().GetTargetName(), "Mine");
    std::vector<double> after(kSampledPoints);
    ASSERT_TRUE(target().GetTargetCurve(1, after));
    // Steps of 51 check six points including both ends, as 255 = 5 * 51. The tolerance is tight
    // enough: at index 102, gammas of 1.5 and 2.2 differ by about 0.12.
    for (size_t i = 0; i < after.size(); i += 51)
        EXPECT_NEAR(after[i], before[i], 1e-3) << i;
    EXPECT_EQ(shown(), TGT_Curve::kNumber);
}

TEST_F(CurvePage, NoRouteOfThePageOrderLeadsHere)
{
    start(1);
    open();
    // Next from each of these pages has to lead somewhere else; the other tests get here by WP_Go.
    for (int from : {21, 22, 47}) {
        go(from);
        next();
        EXPECT_NE(shown(), TGT_Curve::kNumber) << from;
    }
}

}  // namespace
}  // namespace zentyr::pages::test
