// The plausibility checks of white and black, of one colour's chromaticity and of the
// declared gamut, answered through the scripted dialog service.
#include "tests/zentyrcal/engine/EngineDoubles.h"

#include "common/colour/GamutCoverage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cmath>

using namespace zentyr;
using namespace zentyr::engine;
using namespace zentyr::test;

namespace {

using ReadingChecksTest = EngineFixture;

// A key with no entry comes back as the key itself, so a missing text shows up by name in a failed
// comparison instead of as an empty string.
QString text(const char* key) { return texts::textForKey(QString::fromLatin1(key)).value_or(key); }

// A colour of chromaticity x, y at luminance 1.
XYZ chromaticity(double x, double y) { return {x / y, 1, (1 - x - y) / y}; }

TEST_F(ReadingChecksTest, WhiteAndBlackSanity)
{
    // Only Y is filled in from these rows. With black at 0.2, a white of 10 is refused and 10.5
    // passes, which pins the limit from both sides. The row of 20 and 30 has a brighter white than
    // the passing one and is still refused, with both values in its message; the NaN row expects
    // the same text without numbers.
    const struct {
        double black, white;
        int64_t result;
        QString message;
    } rows[] = {
        {0.2, 10, kSanityFailed, text("Vosk3_10_StringsCHANGED.IDS_MeasurementInvalid")},
        {0.2, 10.5, 0, {}},
        {20, 30, kSanityFailed, text("Vosk3_10_Strings.IDS_UnexpectedValue") + " (20.0, 30.0)"},
        {0.3, NAN, kSanityFailed, text("Vosk3_10_Strings.IDS_UnexpectedValue")},
    };
    for (const auto& row : rows) {
        FakeWindow window;
        auto made = task({98, 33}, &window);
        // The dialog service outlives the row, so dialogs are counted from here; the window is new
        // in each row and its calls need no such offset.
        const size_t before = dialogs.shown().size();
        EXPECT_EQ(made->SanityCheck({0, row.black, 0}, {0, row.white, 0}), row.result) << row.white;
        // A passing row must leave here, because the checks below would read the dialog of an
        // earlier row.
        if (row.result == 0) {
            EXPECT_EQ(dialogs.shown().size(), before);
            continue;
        }
        ASSERT_EQ(dialogs.shown().size(), before + 1);
        EXPECT_EQ(dialogs.shown().back().message, row.message);
        EXPECT_TRUE(dialogs.shown().back().details.join(" ").contains("CoreSample SanityCheck"));
        EXPECT_EQ(window.calls, QStringList{"Close"}) << "closed before the dialog";
    }
}

TEST_F(ReadingChecksTest, ChromaticityWindows)
{
    // The code selects the window: 0.3, 0.6 is refused for 22 and accepted for 23. An all-zero
    // reading has X + Y + Z = 0 and so no chromaticity to compare; codes 19, 22, 23 and 24 refuse
    // it, while 25 lets it through.
    const struct {
        StepCode code;
        XYZ reading;
        int64_t result;
    } rows[] = {
        {19, chromaticity(0.313, 0.329), 0},
        {19, chromaticity(0.5, 0.3), kColorOutOfRange},
        {22, chromaticity(0.64, 0.33), 0},
        {22, chromaticity(0.3, 0.6), kColorOutOfRange},
        {23, chromaticity(0.3, 0.6), 0},
        {24, chromaticity(0.15, 0.06), 0},
        {24, XYZ{0, 0, 0}, kColorOutOfRange},
        {19, XYZ{0, 0, 0}, kColorOutOfRange},
        {22, XYZ{0, 0, 0}, kColorOutOfRange},
        {23, XYZ{0, 0, 0}, kColorOutOfRange},
        {25, XYZ{0, 0, 0}, 0},
    };
    // One task serves every row, since the code under test is passed as an argument and need not
    // be in the task's list.
    auto made = task({33});
    for (const auto& row : rows)
        EXPECT_EQ(made->CheckColorSanity(row.code, row.reading), row.result) << row.code << " " << row.reading.X;
    EXPECT_TRUE(shownMessages().contains(text("Vosk3_10_Strings.IDS_UnexpectedValue") + " (0.500, 0.300)"));
}

class TechCheckTest : public ReadingChecksTest {
protected:
    // Primaries whose NTSC coverage is the given whole percentage: the coverage grows with
    // the green's y, so the green is found by halving.
    struct Primaries {
        XYZ red, green, blue;
    };
    static Primaries primariesCovering(int64_t percent)
    {
        const XYZ red = chromaticity(0.64, 0.33), blue = chromaticity(0.15, 0.06);
        double low = 0.35, high = 0.8;
        for (int i = 0; i < 40; ++i) {
            // The first green tried is y = 0.575; if it covers too little, low moves up to it and
            // the next try is 0.6875.
            const double y = (low + high) / 2;
            const int64_t covered = colour::PercentOfColorspace(3, red, chromaticity(0.25, y), blue);
            // Coverage is a whole percentage, so a small range of y matches and the search can
            // stop at the first hit.
            if (covered == percent)
                return {red, chromaticity(0.25, y), blue};
            (covered < percent ? low : high) = y;
        }
        // ADD_FAILURE marks the test failed without returning, which a function with a return
        // value needs; the zero primaries only let the caller carry on.
        ADD_FAILURE() << "no green covers " << percent;
        return {};
    }
    int64_t check(int64_t percent)
    {
        const Primaries p = primariesCovering(percent);
        // Each call makes a new task, so an answer remembered between two checks has to be kept
        // outside the task.
        return task({33})->TechCheck(p.red, p.green, p.blue, {});
    }
};

TEST_F(TechCheckTest, TheDeclaredGamutIsQuestionedOnlyAcrossTheLine)
{
    // Under "1" a coverage of 75 passes silently and 76 asks; under "2" below, the same two values
    // swap roles.
    record.values["Gamut"] = "1";
    EXPECT_EQ(check(75), 0);
    EXPECT_TRUE(dialogs.shown().empty());
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    EXPECT_EQ(check(76), 0);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].message.endsWith("(76)"));
    EXPECT_TRUE(
        dialogs.shown()[0].message.startsWith("In your Display Type settings you indicated that this is a normal"));

    record.values["Gamut"] = "2";
    EXPECT_EQ(check(76), 0);
    EXPECT_EQ(dialogs.shown().size(), 1u);
    dialogs.enqueue(ui::ScriptedAnswer::press("Yes"));
    EXPECT_EQ(check(75), 0);
    EXPECT_EQ(dialogs.shown().size(), 2u);

    record.values["Gamut"] = "1";
    const XYZ broken{NAN, 1, 1};
    EXPECT_EQ(task({33})->TechCheck(broken, broken, broken, {}), 0) << "no coverage walk over a broken reading";
    EXPECT_EQ(dialogs.shown().size(), 2u);

    // 80 lies on the side that asks under "1", so the silence here comes from the declared value.
    for (const char* other : {"0", "3"}) {
        record.values["Gamut"] = other;
        EXPECT_EQ(check(80), 0);
        EXPECT_EQ(dialogs.shown().size(), 2u);
    }
}

TEST_F(TechCheckTest, NoWithTheBoxTickedEndsThisRunAndSilencesLaterOnes)
{
    record.values["Gamut"] = "1";
    dialogs.enqueue(ui::ScriptedAnswer::press("No").ticking());
    EXPECT_EQ(check(80), kTechDeclined);
    EXPECT_TRUE(preferences.GetValueBoolean("dontShowAgain_CoreSampleTechCheck"));
    // The remembered tick yields 0, not a repeat of kTechDeclined, and no second answer is queued
    // for it.
    EXPECT_EQ(check(80), 0);
    EXPECT_EQ(dialogs.shown().size(), 1u) << "the remembered answer asks nothing";
}

TEST_F(ReadingChecksTest, TheReadingsLogAppendsOneLinePerReading)
{
    auto c = context();
    // The process id keeps test processes running at the same time out of each other's folder.
    const QString folder = QDir::temp().filePath(QString("engine-log-%1").arg(QCoreApplication::applicationPid()));
    QDir().mkpath(folder);
    c.dataFolder = folder;
    ListTask made(c, {33});
    const QString path = folder + "/ZentyrReadingsLog.csv";
    // The log is appended to, so a file left from an earlier run would add its lines to the
    // comparison.
    QFile::remove(path);
    made.LogReading({90, 100, 110});
    made.LogReading({0, 0, 0});
    made.LogReading({10, 21.26, 10});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // For 90, 100, 110 the sum is 300, giving x = 0.300, y = 0.333 and Y with one decimal. The
    // zero reading is written as zeros, not as the result of 0 / 0. In the last, 10 / 41.26 =
    // 0.242 and 21.26 rounds to 21.3.
    EXPECT_EQ(QString::fromUtf8(file.readAll()), "0.300, 0.333, 100.0\n0.000, 0.000, 0.0\n0.242, 0.515, 21.3\n");
    QDir(folder).removeRecursively();
}

}  // namespace
