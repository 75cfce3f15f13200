// The colour accuracy test over the recording windows, main window and a sensor that reads the
// colour the patch window was last given: the reference file reader, the conversions against
// lcms2 as the independent reference, and the test's flow (its requests, the keep-awake, the
// stop request, the end).
#include "common/texts/AnalysisEngine.h"
#include "tests/zentyrcalqorvel/analyses/MeasuringTestsWorld.h"
#include "zentyrcalqorvel/analyses/CalibrationAccuracyThread.h"
#include "zentyrcalqorvel/analyses/ReferenceFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <lcms2.h>
#include <sys/stat.h>

#include <cmath>
#include <optional>

namespace zentyr::qorvel {
namespace {

using namespace std::chrono_literals;
using test::MeasuringTestsWorld;
using test::OpenHook;
using test::runToEnd;

// Checks the colour accuracy test in three layers: FillLabColors on reference files good and bad,
// the colour conversions against lcms2, and whole runs through runToEnd. Each case builds its own
// MeasuringTestsWorld, whose journal, window calls, host calls and report record what the thread
// did, so the checks are mostly on exact lists and their order. For the conversions, measure fills
// the device space by calculation, which has to happen before ConvertLab2RGB or ConvertXYZ2Lab is
// called. The flow tests steer a run through the world's stop flag and its window hook.
class ColourAccuracy : public testing::Test {
protected:
    // Returns the full path for use as the world's reference file. Opening for writing empties an
    // existing file, so the table tests can reuse one name for each row.
    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    // Counts exact matches over all dialogs shown, so a test can tell one message from a repeated
    // one as well as from none.
    static int messages(const MeasuringTestsWorld& world, const QString& text)
    {
        int count = 0;
        for (const auto& shown : world.dialogs.shown())
            count += shown.message == text;
        return count;
    }
    // What FillLabColors gives back when the test cannot go on.
    static bool restored(const MeasuringTestsWorld& world)
    {
        // The window and host lists are compared whole and in order, so an additional call, such
        // as a patch being shown, makes this false too.
        return world.journal.entries().contains("correction restored") &&
            world.windows.calls() == QStringList({"closePatch", "closeTarget", "closeProgress"}) &&
            world.host.calls() == QStringList({"showPage(0)", "showMain"});
    }

    QTemporaryDir folder;
    test::UnhandledErrors errors;
};

// FillLabColors returns true when the test cannot go on. Patches read before a bad line stay in
// the arrays and nothing after that line is read: in "a bad line after good ones" A is kept and B
// is not.
TEST_F(ColourAccuracy, ReferenceFilesAreReadLineByLine)
{
    const struct {
        const char* name;
        QByteArray text;
        QStringList names;
        std::vector<colour::LabColor> lab;
        bool wrong;
    } rows[] = {
        {"tabs", "Patch1\t50\t-20.5\t30\n", {"Patch1"}, {{50, -20.5, 30}}, false},
        {"single blanks read as their tab twin", "Patch1 50 -20.5 30\n", {"Patch1"}, {{50, -20.5, 30}}, false},
        {"a name with a blank", "Patch 1\t50\t0\t0\n", {}, {}, true},
        {"a leading point", "P\t.5\t0\t0\n", {}, {}, true},
        {"a plus sign", "P\t+5\t0\t0\n", {}, {}, true},
        {"an exponent", "P\t5e1\t0\t0\n", {}, {}, true},
        {"a trailing blank", "P\t5\t0\t0 \n", {}, {}, true},
        {"two tabs", "P\t\t5\t0\t0\n", {}, {}, true},
        {"digits and a point", "P\t50.\t1\t2", {"P"}, {{50, 1, 2}}, false},
        {"empty lines anywhere", "\n\nA\t1\t2\t3\n\n\nB\t4\t5\t6\n\n", {"A", "B"}, {{1, 2, 3}, {4, 5, 6}}, false},
        {"empty lines only", "\n\n\r\n", {}, {}, false},
        {"a bad line after good ones", "A\t1\t2\t3\nbad line\nB\t4\t5\t6\n", {"A"}, {{1, 2, 3}}, true},
        {"CRLF ends", "A\t1\t2\t3\r\nB\t-4.25\t5\t6\r\n", {"A", "B"}, {{1, 2, 3}, {-4.25, 5, 6}}, false},
        {"word characters", "Dark_Red_2\t20\t30\t-40\n", {"Dark_Red_2"}, {{20, 30, -40}}, false},
    };
    // German writes a decimal comma, so a reader that followed the locale would not take "-20.5"
    // as a number. Running each row under both locales shows that the result does not depend on
    // it.
    for (const bool german : {false, true}) {
        // Numbers are read with "." whatever the locale.
        QLocale::setDefault(german ? QLocale(QLocale::German) : QLocale::c());
        for (const auto& row : rows) {
            SCOPED_TRACE(row.name);
            MeasuringTestsWorld world;
            world.referenceFile = write("references.txt", row.text);
            CalibrationAccuracyThread test(world.services());
            EXPECT_EQ(test.FillLabColors(), row.wrong);
            EXPECT_EQ(test.names, row.names);
            ASSERT_EQ(test.originColorsLab.size(), row.lab.size());
            for (size_t i = 0; i < row.lab.size(); ++i) {
                EXPECT_EQ(test.originColorsLab[i].L, row.lab[i].L);
                EXPECT_EQ(test.originColorsLab[i].a, row.lab[i].a);
                EXPECT_EQ(test.originColorsLab[i].b, row.lab[i].b);
            }
            // The later steps index these arrays by patch number, so they need their full size
            // before the first reading, also when the file ended in an error or held no patch.
            for (const size_t size : {test.originColorsRGB.size(), test.measuredColorsXYZ.size(),
                                      test.measuredColorsLab.size(), test.measuredColorsRGB.size(), test.deltaE.size()})
                EXPECT_EQ(size, row.lab.size()) << "every array sized to the patches";
            EXPECT_EQ(messages(world, "Wrong file format"), row.wrong ? 1 : 0);
            EXPECT_EQ(restored(world), row.wrong);
        }
    }
    // The default locale belongs to the whole process and would otherwise carry over into the
    // tests that run next.
    QLocale::setDefault(QLocale::c());
}

TEST_F(ColourAccuracy, WhatIsNoReferenceFileEndsTheTestAtOnce)
{
    // Opening a FIFO for reading normally blocks until someone opens it for writing. No one does
    // here, so a reader that simply opened the path would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.filePath("pipe.txt")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.txt"));
    // A file of empty lines is valid by its format, as the table above shows, so only its size can
    // be the reason for refusing this one.
    const QString large = write("large.txt", QByteArray(2 * 1024 * 1024, '\n'));
    const struct {
        const char* name;
        QString file;
        // An absent file ends the test silently, while something that exists but cannot serve as a
        // reference file brings the format message. The windows are restored in both cases.
        bool message;
    } rows[] = {
        {"no file chosen", QString(), false},
        {"a missing file", folder.filePath("gone.txt"), false},
        {"a FIFO", folder.filePath("pipe.txt"), true},
        {"a sub-folder", folder.filePath("folder.txt"), true},
        {"a file of 2 MiB", large, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MeasuringTestsWorld world;
        world.referenceFile = row.file;
        CalibrationAccuracyThread test(world.services());
        QElapsedTimer timer;
        timer.start();
        EXPECT_TRUE(test.FillLabColors());
        EXPECT_LT(timer.elapsed(), 1000) << "never waits for a writer";
        EXPECT_EQ(messages(world, "Wrong file format"), row.message ? 1 : 0);
        EXPECT_TRUE(restored(world));
        EXPECT_TRUE(test.names.isEmpty());
    }
}

// xy of a display's primaries and white, and its white luminance.
struct Display {
    std::array<QPointF, 3> primaries{QPointF(0.64, 0.33), QPointF(0.30, 0.60), QPointF(0.15, 0.06)};
    QPointF white{0.3127, 0.3290};
    // The device space is kept relative to a white of Y = 1; this value turns it back into
    // absolute readings.
    double whiteY = 180;
    double gamma = 2.2;
};

// The readings relative to the white, as getDeviceSpace leaves them: the primaries scaled so
// that their sum is the white.
void measure(CalibrationAccuracyThread& test, const Display& display)
{
    // XYZ of a chromaticity at Y = 1: X = x / y and Z = (1 - x - y) / y. The default white gives
    // about 0.9505, 1 and 1.0891.
    const auto column = [](QPointF xy) {
        return std::array<double, 3>{xy.x() / xy.y(), 1, (1 - xy.x() - xy.y()) / xy.y()};
    };
    const std::array<double, 3> w = column(display.white);
    std::array<std::array<double, 3>, 3> m{};  // m[row][primary]
    for (int p = 0; p < 3; ++p)
        for (int r = 0; r < 3; ++r)
            m[size_t(r)][size_t(p)] = column(display.primaries[size_t(p)])[size_t(r)];
    // The determinant of a 3 by 3 matrix, expanded along its first row.
    const auto det = [](const std::array<std::array<double, 3>, 3>& a) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
            a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    const double d = det(m);
    // The slots follow the order in which the patches are measured: 0 is white, 1 is grey, and 2
    // to 4 are red, green and blue, hence the p + 2 below.
    test.deviceSpaceX[0] = w[0];
    test.deviceSpaceY[0] = 1;
    test.deviceSpaceZ[0] = w[2];
    for (int p = 0; p < 3; ++p) {
        // Each primary starts from a fresh copy of the matrix with only its own column replaced by
        // the white; the ratio of the two determinants is then the share of that primary in the
        // white.
        auto replaced = m;
        for (int r = 0; r < 3; ++r)
            replaced[size_t(r)][size_t(p)] = w[size_t(r)];
        // Primaries that lie on one line have no solution. The scale of 0 avoids a division by
        // zero and leaves all three primaries at zero, which the singular case further down relies
        // on.
        const double scale = d == 0 ? 0 : det(replaced) / d;  // Cramer's rule
        test.deviceSpaceX[size_t(p) + 2] = m[0][size_t(p)] * scale;
        test.deviceSpaceY[size_t(p) + 2] = m[1][size_t(p)] * scale;
        test.deviceSpaceZ[size_t(p) + 2] = m[2][size_t(p)] * scale;
    }
    // A neutral grey has the chromaticity of the white, so one factor scales X, Y and Z alike.
    const double grey = std::pow(CalibrationAccuracyThread::kGreyShare, display.gamma);
    test.deviceSpaceX[1] = w[0] * grey;
    test.deviceSpaceY[1] = grey;
    test.deviceSpaceZ[1] = w[2] * grey;
    // The gamma is derived from the white and grey luminances, so both have to be in place before
    // this call.
    test.deviceGamma = test.getDeviceGamma();
    test.deviceWhiteY = display.whiteY;
}

// What lcms2 makes of the Lab through a profile of the measured white, primaries and gamma.
std::array<double, 3> lcmsRgb(const Display& display, const colour::LabColor& lab)
{
    // The third member is the luminance Y; the profile needs only chromaticities, so 1 serves for
    // the white and for each primary.
    const cmsCIExyY white{display.white.x(), display.white.y(), 1};
    const cmsCIExyYTRIPLE primaries{{display.primaries[0].x(), display.primaries[0].y(), 1},
                                    {display.primaries[1].x(), display.primaries[1].y(), 1},
                                    {display.primaries[2].x(), display.primaries[2].y(), 1}};
    // One curve serves all three channels, which is why it is freed once at the end.
    cmsToneCurve* curve = cmsBuildGamma(nullptr, display.gamma);
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE rgb = cmsCreateRGBProfile(&white, &primaries, curves);
    // Without a white point of its own the Lab profile uses D50, the white of the profile
    // connection space.
    cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
    // The relative intent maps the display's white to L* 100 with a and b at 0, which matches
    // references that are meant relative to the measured white.
    cmsHTRANSFORM transform =
        cmsCreateTransform(labProfile, TYPE_Lab_DBL, rgb, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    const cmsCIELab in{lab.L, lab.a, lab.b};
    double out[3] = {};
    cmsDoTransform(transform, &in, out, 1);
    cmsDeleteTransform(transform);
    cmsCloseProfile(labProfile);
    cmsCloseProfile(rgb);
    cmsFreeToneCurve(curve);
    // lcms2 gives doubles from 0 to 1 here; they are scaled to the 0 to 255 of a QColor but not
    // rounded, which the tolerance of 1 in the comparison takes up.
    return {out[0] * 255, out[1] * 255, out[2] * 255};
}

TEST_F(ColourAccuracy, ReferencesBecomeTheRgbLcms2GivesThroughTheMeasuredSpace)
{
    MeasuringTestsWorld world;
    CalibrationAccuracyThread test(world.services());
    const Display display;
    measure(test, display);
    EXPECT_NEAR(test.deviceGamma, 2.2, 1e-9);
    {
        // A separate object with only the two luminances set, in absolute units this time, shows
        // that the gamma depends on their ratio: ln(0.5356416) / ln(192 / 255) is 2.2.
        CalibrationAccuracyThread grey(world.services());
        grey.deviceSpaceY[0] = 180;
        grey.deviceSpaceY[1] = 180 * 0.5356416;
        EXPECT_NEAR(grey.getDeviceGamma(), 2.2, 1e-6) << "a grey of 0.5356416 of the white";
    }

    // These colours lie within the display's range, so no channel is clipped and all three can be
    // compared with lcms2.
    const colour::LabColor inside[] = {{50, 0, 0},   {75, 10, 20}, {40, -20, -10}, {60, 30, -30},
                                       {85, -5, 40}, {30, 15, 5},  {20, 0, -15},   {95, 2, -3}};
    for (const colour::LabColor& lab : inside) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(lab.L).arg(lab.a).arg(lab.b).toStdString());
        const std::array<double, 3> reference = lcmsRgb(display, lab);
        const QColor made = test.ConvertLab2RGB(lab);
        EXPECT_NEAR(made.red(), reference[0], 1);
        EXPECT_NEAR(made.green(), reference[1], 1);
        EXPECT_NEAR(made.blue(), reference[2], 1);
    }

    const struct {
        const char* name;
        colour::LabColor lab;
        // When this is empty, only the channel named by one of the two indices below is checked;
        // an index of -1 checks nothing.
        std::optional<QColor> exactly;
        int channelOf255 = -1;  // a channel that is 255
        int channelOf0 = -1;    // a channel that is 0
    } edges[] = {
        {"the white", {100, 0, 0}, QColor(255, 255, 255)},
        {"black", {0, 0, 0}, QColor(0, 0, 0)},
        {"lighter than the white", {110, 0, 0}, std::nullopt, 0},
        {"a green beyond the display's: red below 0", {87.8, -79.3, 81.0}, std::nullopt, -1, 0},
    };
    // Colours the display cannot show have to stop at the ends of the range: L* 110 would need
    // more than full red and gives 255, and the strong green would need negative red and gives 0.
    for (const auto& edge : edges) {
        SCOPED_TRACE(edge.name);
        const QColor made = test.ConvertLab2RGB(edge.lab);
        if (edge.exactly) {
            EXPECT_EQ(made, *edge.exactly);
        }
        const int channels[] = {made.red(), made.green(), made.blue()};
        if (edge.channelOf255 >= 0) {
            EXPECT_EQ(channels[edge.channelOf255], 255);
        }
        if (edge.channelOf0 >= 0) {
            EXPECT_EQ(channels[edge.channelOf0], 0);
        }
    }

    // A reading equal to the white's is L* 100 and its swatch white.
    const colour::LabColor white = test.ConvertXYZ2Lab(
        {test.deviceSpaceX[0] * display.whiteY, display.whiteY, test.deviceSpaceZ[0] * display.whiteY});
    // ConvertXYZ2Lab takes the absolute reading, here Y = 180, and relates it to the measured
    // white. Without that step L* would come out far above 100.
    EXPECT_NEAR(white.L, 100, 1e-9);
    EXPECT_NEAR(white.a, 0, 1e-9);
    EXPECT_NEAR(white.b, 0, 1e-9);
    EXPECT_EQ(test.ConvertLab2RGB(white), QColor(255, 255, 255));

    // Two primaries of one chromaticity leave no matrix: black.
    Display singular;
    // With red and green at the same point the matrix has two equal columns and a determinant of
    // 0, so measure leaves the primaries at zero and no colour can be mixed from them.
    singular.primaries[1] = singular.primaries[0];
    measure(test, singular);
    EXPECT_EQ(test.ConvertLab2RGB({50, 0, 0}), QColor(0, 0, 0));
}

TEST_F(ColourAccuracy, ReadingsBecomeLabAndDifferencesAsLcms2Has)
{
    MeasuringTestsWorld world;
    CalibrationAccuracyThread test(world.services());
    const Display display;
    measure(test, display);
    // A reading of RGB through the display's own model comes back as lcms2's Lab of that RGB.
    cmsCIExyY white{display.white.x(), display.white.y(), 1};
    const cmsCIExyYTRIPLE primaries{{display.primaries[0].x(), display.primaries[0].y(), 1},
                                    {display.primaries[1].x(), display.primaries[1].y(), 1},
                                    {display.primaries[2].x(), display.primaries[2].y(), 1}};
    // A gamma of 1 makes the profile take linear light, because the readings below are mixed from
    // linear shares of the primaries and not from encoded RGB values.
    cmsToneCurve* linear = cmsBuildGamma(nullptr, 1.0);
    cmsToneCurve* curves[3] = {linear, linear, linear};
    cmsHPROFILE rgb = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM toLab =
        cmsCreateTransform(rgb, TYPE_RGB_DBL, labProfile, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    for (const std::array<double, 3> linearRgb :
         {std::array<double, 3>{0.5, 0.2, 0.1}, {0.1, 0.6, 0.3}, {0.2, 0.2, 0.9}}) {
        // Light adds up, so the reading is the sum of the primaries weighted by their shares. For
        // {0.5, 0.2, 0.1} the luminance is about (0.106 + 0.143 + 0.007) * 180 = 46.2.
        colour::XYZColor reading{};
        for (int c = 0; c < 3; ++c) {
            reading.X += test.deviceSpaceX[size_t(c) + 2] * linearRgb[size_t(c)] * display.whiteY;
            reading.Y += test.deviceSpaceY[size_t(c) + 2] * linearRgb[size_t(c)] * display.whiteY;
            reading.Z += test.deviceSpaceZ[size_t(c) + 2] * linearRgb[size_t(c)] * display.whiteY;
        }
        cmsCIELab expected{};
        cmsDoTransform(toLab, linearRgb.data(), &expected, 1);
        const colour::LabColor made = test.ConvertXYZ2Lab(reading);
        // The cast relies on LabColor being three doubles in the order L, a, b, the same layout as
        // cmsCIELab.
        EXPECT_LT(cmsCIE2000DeltaE(&expected, reinterpret_cast<const cmsCIELab*>(&made), 1, 1, 1), 0.01);
    }
    cmsDeleteTransform(toLab);
    cmsCloseProfile(labProfile);
    cmsCloseProfile(rgb);
    cmsFreeToneCurve(linear);

    // The first pair lies in the blue region, where the rotation term of CIEDE2000 takes effect;
    // the other two cover a mixed difference and a dark, nearly neutral one.
    const colour::LabColor pairs[][2] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}}, {{60, 30, -30}, {62, 25, -20}}, {{20, 0, 0}, {25, 3, -3}}};
    for (const auto& pair : pairs) {
        const cmsCIELab a{pair[0].L, pair[0].a, pair[0].b}, b{pair[1].L, pair[1].a, pair[1].b};
        EXPECT_NEAR(test.CountDeltaE(pair[0], pair[1]), cmsCIE2000DeltaE(&a, &b, 1, 1, 1), 1e-4);
    }
}

TEST_F(ColourAccuracy, MeasuresTheDeviceSpaceThenEveryReferenceInFileOrder)
{
    MeasuringTestsWorld world;
    world.referenceFile = write("refs.txt", "Grey\t50\t0\t0\nWhite\t100\t0\t0\nDark\t20\t5\t-5\n");
    std::shared_ptr<Task> task = std::make_shared<CalibrationAccuracyThread>(world.services());
    auto& test = static_cast<CalibrationAccuracyThread&>(*task);
    world.placementHolder = &task;
    ASSERT_TRUE(runToEnd(*task));

    const QStringList reads = world.only({"read"});
    // Five device-space patches and three references make eight readings, so reads[5] is the first
    // reference. The grey appears as 192 / 255 = 0.752941.
    ASSERT_EQ(reads.size(), 8);
    EXPECT_EQ(reads.mid(0, 5),
              QStringList({"read 1,1,1", "read 0.752941,0.752941,0.752941", "read 1,0,0", "read 0,1,0", "read 0,0,1"}))
        << "the device space before any reference";
    const QStringList order = world.only({"showPlaceSensorPrompt", "correction restored", "showPatch", "keepAwake",
                                          "allowSleep", "hideProgress", "hidePatch", "NextTest"});
    // The correction is restored twice: after the prompt and before the first patch goes up, and
    // again once the patch is hidden. The request for the next test comes last.
    EXPECT_EQ(order,
              QStringList({"keepAwake", "showPlaceSensorPrompt", "correction restored", "showPatch", "allowSleep",
                           "hideProgress", "hidePatch", "correction restored", "NextTest"}))
        << "kept awake from the start, the prompt and the device space too";
    EXPECT_EQ(world.windows.calls().filter("setPatchModes"), QStringList{"setPatchModes(0,0,0)"});
    EXPECT_EQ(world.host.calls().filter("NextTest"), QStringList{"NextTest(6)"});
    EXPECT_EQ(test.names, QStringList({"Grey", "White", "Dark"}));
    EXPECT_EQ(test.originColorsRGB[1], QColor(255, 255, 255));
    EXPECT_EQ(reads[6], "read 1,1,1") << "the second reference shows the display's white";
    // Nearly exact equality is possible here because the stored difference must come from the same
    // function and the same Lab pairs.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(test.deltaE[i], test.CountDeltaE(test.originColorsLab[i], test.measuredColorsLab[i]), 1e-12);
    const QDomElement section = world.report.documentElement().firstChildElement("coloraccuracy");
    ASSERT_FALSE(section.isNull());
    // The section has to be in the report by the time NextTest is called, not merely at the end of
    // the run.
    EXPECT_EQ(world.sectionsAtNextTest, QStringList{"coloraccuracy"});
}

// Empty lines alone are no format error, so the run goes its full way with no references and still
// writes its section, which then holds no sample.
TEST_F(ColourAccuracy, AFileWithoutPatchesStillMeasuresTheDeviceSpaceAndEnds)
{
    MeasuringTestsWorld world;
    world.referenceFile = write("empty.txt", "\n\n");
    std::shared_ptr<Task> task = std::make_shared<CalibrationAccuracyThread>(world.services());
    world.placementHolder = &task;
    ASSERT_TRUE(runToEnd(*task));
    EXPECT_EQ(world.only({"read"}).size(), 5);
    EXPECT_EQ(world.host.calls().filter("NextTest"), QStringList{"NextTest(6)"});
    const QDomElement section = world.report.documentElement().firstChildElement("coloraccuracy");
    ASSERT_FALSE(section.isNull());
    EXPECT_TRUE(section.firstChildElement("sample").isNull());
}

TEST_F(ColourAccuracy, ABadFileLeavesTheWorkerToEnd)
{
    MeasuringTestsWorld world;
    world.referenceFile = write("bad.txt", "A\t1\t2\t3\nnot a patch\n");
    std::shared_ptr<Task> task = std::make_shared<CalibrationAccuracyThread>(world.services());
    world.placementHolder = &task;
    ASSERT_TRUE(runToEnd(*task)) << "the worker does not wait for ever";
    // The first line of the file is good, yet not even the device space is measured, because one
    // bad line rejects the whole file.
    EXPECT_TRUE(world.only({"read"}).isEmpty());
    EXPECT_EQ(messages(world, "Wrong file format"), 1);
    EXPECT_EQ(world.host.calls().mid(world.host.calls().size() - 2), QStringList({"showPage(0)", "showMain"}));
    EXPECT_TRUE(world.host.calls().filter("NextTest").isEmpty());
}

// A stop during a patch decides what is read: released as the third goes up, the worker has read
// two references; with a bare stop during the last, that reading still completes and makes four.
// Neither case writes a report section.
TEST_F(ColourAccuracy, CancelKeepsTheResultsOfThePatchesReadBeforeIt)
{
    const struct {
        const char* name;
        int at;        // the reference whose patch is going up (from 0)
        bool release;  // the Cancel of the progress window releases the worker; a bare stop does not
        int read;      // references read
    } rows[] = {{"as the third of four goes up", 2, true, 2}, {"while the last is read", 3, false, 4}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MeasuringTestsWorld world;
        world.referenceFile = write("four.txt", "A\t30\t0\t0\nB\t40\t0\t0\nC\t50\t0\t0\nD\t60\t0\t0\n");
        std::shared_ptr<Task> task = std::make_shared<CalibrationAccuracyThread>(world.services());
        // The release acts on this second pointer, while task keeps the object alive so that its
        // arrays can be checked after the run.
        std::shared_ptr<Task> holder = task;
        world.placementHolder = &holder;
        auto& test = static_cast<CalibrationAccuracyThread&>(*task);
        int refreshes = 0;
        // The world's own hook is kept and called first, so its usual handling still takes place
        // for each call.
        world.windows.during = [&, previous = world.windows.during](const QString& call) {
            previous(call);
            // Five device patches, then the references.
            if (call == "refreshPatch" && ++refreshes == 5 + row.at + 1) {
                // For at = 2 this is reached at refresh 5 + 2 + 1 = 8, for at = 3 at refresh 9.
                world.stopThread = true;
                if (row.release)
                    releaseHolder(holder);
            }
        };
        ASSERT_TRUE(runToEnd(*task));
        EXPECT_EQ(world.only({"read"}).size(), 5 + row.read);
        // A delta E of 0 marks a patch that was never evaluated, as the arrays are sized before
        // the first reading.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(test.deltaE[size_t(i)] != 0, i < row.read) << "patch " << i;
        EXPECT_TRUE(world.report.documentElement().firstChildElement("coloraccuracy").isNull());
        EXPECT_TRUE(world.host.calls().filter("NextTest").isEmpty()) << "the last request is ignored";
        EXPECT_TRUE(world.windows.calls().filter("hidePatch").isEmpty());
        // The hold on the display's sleep is given back exactly once, also when the run is
        // cancelled.
        EXPECT_EQ(world.only({"keepAwake", "allowSleep"}), QStringList({"keepAwake", "allowSleep"}));
    }
}

// The place-the-sensor prompt closed from outside abandons the test while it is up (the worker
// released, the windows closed): nothing is put up again once it has gone.
TEST_F(ColourAccuracy, AbandonedAtItsPlaceTheSensorPromptItShowsNoPatch)
{
    MeasuringTestsWorld world;
    world.referenceFile = write("refs.txt", "Grey\t50\t0\t0\n");
    std::shared_ptr<Task> task = std::make_shared<CalibrationAccuracyThread>(world.services());
    std::shared_ptr<Task> holder = task;
    // Stopping and releasing inside the hook means that the prompt is still up when the test is
    // abandoned, and the worker finds both changes when it returns.
    world.windows.during = [&, previous = world.windows.during](const QString& call) {
        previous(call);
        if (call == "showPlaceSensorPrompt") {
            world.stopThread = true;
            releaseHolder(holder);
        }
    };
    ASSERT_TRUE(runToEnd(*task));
    // The complete list holds the prompt alone, so the thread neither shows a patch nor closes
    // windows itself after the release.
    EXPECT_EQ(world.windows.calls(), QStringList{"showPlaceSensorPrompt"});
    EXPECT_TRUE(world.only({"read"}).isEmpty());
    EXPECT_TRUE(world.report.documentElement().firstChildElement("coloraccuracy").isNull());
}

TEST_F(ColourAccuracy, NoLightUnderTheSensorStopsTheTestWithOneMessage)
{
    MeasuringTestsWorld world(false);  // no sensor object: every reading is (0, 0, 0)
    world.referenceFile = write("refs.txt", "A\t50\t0\t0\n");
    std::shared_ptr<Task> task = std::make_shared<CalibrationAccuracyThread>(world.services());
    world.placementHolder = &task;
    ASSERT_TRUE(runToEnd(*task));
    // A reading of zero is reported as missing light and not as a failed reading, and only once
    // although more patches were due.
    EXPECT_EQ(messages(world, texts::AnalysisEngine::kSensorSawNoLight()), 1);
    EXPECT_EQ(messages(world, texts::AnalysisEngine::kSensorReadingFailed()), 0);
    EXPECT_TRUE(world.report.documentElement().firstChildElement("coloraccuracy").isNull());
    EXPECT_TRUE(world.host.calls().filter("NextTest").isEmpty());
    EXPECT_EQ(world.host.calls().mid(world.host.calls().size() - 2), QStringList({"showPage(0)", "showMain"}));
    // Nothing in this test sets the flag, so it is the run itself that requests the stop when it
    // finds no light.
    EXPECT_TRUE(world.stopThread);
    EXPECT_EQ(world.only({"keepAwake", "allowSleep"}), QStringList({"keepAwake", "allowSleep"}))
        << "the hold taken at the start is given back";
}

TEST_F(ColourAccuracy, RequestsWithoutAKnownStepOrAfterAStopChangeNothing)
{
    MeasuringTestsWorld world;
    OpenHook<CalibrationAccuracyThread> accuracy(world.services());
    // One colour makes id 0 a valid index, so the requests below cannot be turned away merely for
    // an index out of range.
    accuracy.originColorsRGB = {QColor(1, 2, 3)};
    // The steps 0 and 5 lie just outside the known ones, 1 to 4; the last two requests name no
    // step at all.
    for (const QVariantMap& request :
         {QVariantMap{{"where", 0}}, QVariantMap{{"where", 5}}, QVariantMap{{"id", 0}}, QVariantMap{}})
        accuracy.onUpdateUI(request);
    // From here on the steps are known and the id is valid, so only the stop flag can keep them
    // from acting.
    world.stopThread = true;
    for (int where : {1, 2, 3, 4})
        accuracy.onUpdateUI({{"where", where}, {"id", 0}});
    EXPECT_TRUE(world.windows.calls().isEmpty()) << world.windows.calls().join(", ").toStdString();
    EXPECT_TRUE(world.host.calls().isEmpty()) << world.host.calls().join(", ").toStdString();
    EXPECT_TRUE(world.journal.entries().filter("correction").isEmpty());
    EXPECT_TRUE(test::childNames(world.report.documentElement()).isEmpty());
}

}  // namespace
}  // namespace zentyr::qorvel
