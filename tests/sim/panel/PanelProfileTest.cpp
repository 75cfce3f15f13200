// The panel model against an independent lcms2 evaluation: a relative-colorimetric transform
// of the drive values to PCS XYZ, then lumi × chad⁻¹ applied here.
#include "sim/panel/PanelProfile.h"
#include "sim/panel/VirtualPanel.h"

#include "tests/sim/panel/GeneratedProfiles.h"
#include "tests/support/TempHome.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>

#include <sys/stat.h>

using namespace zentyr::sim;
using zentyr::display::TransferTables;
using zentyr::test::readFile;
using namespace zentyr::sim::test;

namespace {

// A v4 display profile with a D65 white (so it carries a chad tag) and three kinds of
// parametric TRC, one of them above zero at 0 (the black).
QByteArray parametricProfile()
{
    // The parts are x, y and Y. lcms2 adapts the primaries from this white to the D50 of its
    // connection space, so the colorants in the profile are no longer the emitted ones until that
    // step is undone.
    const cmsCIExyY white{0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries{{0.655, 0.330, 1.0}, {0.280, 0.630, 1.0}, {0.148, 0.062, 1.0}};
    const double gamma[] = {2.3};
    const double srgb[] = {2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045};
    // The parameters run g, a, b, c in (a·x + b)^g + c. At drive 0 this gives 0.005^2.1 + 0.004,
    // about 0.00401, so blue keeps emitting when it is not driven.
    const double offset[] = {2.1, 0.995, 0.005, 0.004};
    cmsToneCurve* curves[3] = {cmsBuildParametricToneCurve(nullptr, 1, gamma),
                               cmsBuildParametricToneCurve(nullptr, 4, srgb),
                               cmsBuildParametricToneCurve(nullptr, 3, offset)};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    // The white's luminance in cd/m² sits in Y alone; X and Z stay 0.
    const cmsCIEXYZ luminance{0, 163.5, 0};
    cmsWriteTag(profile, cmsSigLuminanceTag, &luminance);
    const QByteArray bytes = saveToMemory(profile);
    cmsCloseProfile(profile);
    // The profile took its own copies of the curves, so these three still belong to this function
    // and are freed here.
    cmsFreeToneCurveTriple(curves);
    return bytes;
}

// Entry i of both lists belongs to painted value i. The tests walk the length of the model's list
// and index the reference with it, so both have to be equally long.
struct Evaluation {
    std::vector<Xyz> model, reference;
};

// Every painted value of the table through the LUT, by the model and by lcms2.
Evaluation evaluate(const QByteArray& icc, const TransferTables& lut, const std::vector<QRgb>& painted)
{
    auto panel = PanelProfile::fromBytes(icc, "test panel");
    EXPECT_TRUE(panel) << (panel ? "" : panel.error().message);
    std::vector<Rgb> drives;
    Evaluation out;
    // The model gets the raw pixel and the table, the reference gets drives looked up here, so a
    // mistake in the model's own lookup shows up as a difference. Indexing by the painted value
    // needs 256 entries per channel.
    for (QRgb pixel : painted) {
        // A 256-entry LUT maps painted value p to its entry p.
        drives.push_back({lut.red[qRed(pixel)], lut.green[qGreen(pixel)], lut.blue[qBlue(pixel)]});
        auto virtualPanel = VirtualPanel::create(panel.value());
        out.model.push_back(virtualPanel.value().emittedForPixel(pixel, lut));
    }
    out.reference = emittedByLcms(icc, drives);
    return out;
}

// The twelve grays come first, black at index 0 and white at index 11. The tabulated test takes
// its white from index 11, so a gray added or moved ahead of it would change that test's
// tolerance. The six mixed colours after them drive the channels unequally.
std::vector<QRgb> driveTable()
{
    std::vector<QRgb> table;
    for (int v : {0, 1, 3, 10, 32, 64, 100, 128, 180, 230, 254, 255})
        table.push_back(qRgb(v, v, v));
    for (QRgb mixed :
         {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(200, 40, 90), qRgb(12, 250, 128), qRgb(77, 5, 219)})
        table.push_back(mixed);
    return table;
}

// Each channel is bent in its own way, so mixing up two channels changes the result. Painted 128
// drives red at 0.576, green at 0.467 and blue at 0.477, while painted 0 still drives blue at
// 0.05.
TransferTables bentLut()
{
    TransferTables lut = TransferTables::identity(256);
    for (int i = 0; i < 256; ++i) {
        lut.red[i] = static_cast<float>(std::pow(i / 255.0, 0.8));
        lut.green[i] = static_cast<float>(0.93 * i / 255.0);
        lut.blue[i] = static_cast<float>(0.05 + 0.85 * i / 255.0);
    }
    return lut;
}

struct LutCase {
    const char* name;
    TransferTables lut;
};

}  // namespace

TEST(PanelProfile, ParametricTrcsGiveTheXyzLcmsGives)
{
    const QByteArray icc = parametricProfile();
    for (const LutCase& row :
         {LutCase{"identity LUT", TransferTables::identity(256)}, LutCase{"bent LUT", bentLut()}}) {
        SCOPED_TRACE(row.name);
        const Evaluation result = evaluate(icc, row.lut, driveTable());
        for (size_t i = 0; i < result.model.size(); ++i) {
            SCOPED_TRACE(i);
            const Xyz& m = result.model[i];
            const Xyz& r = result.reference[i];
            // The allowance is relative to the reference, so dark colours are held as tightly as
            // bright ones: a value of 100 may differ by 0.0001. The tiny absolute term keeps the
            // check usable where the reference is 0 and the relative part vanishes.
            const auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-6 * std::fabs(b) + 1e-12; };
            EXPECT_TRUE(near(m.X, r.X)) << m.X << " vs " << r.X;
            EXPECT_TRUE(near(m.Y, r.Y)) << m.Y << " vs " << r.Y;
            EXPECT_TRUE(near(m.Z, r.Z)) << m.Z << " vs " << r.Z;
        }
    }
}

TEST(PanelProfile, TabulatedTrcsGiveTheXyzLcmsGivesAtItsPrecision)
{
    const QByteArray icc = readFile(zentyr::test::testDataPath("panel-reference.icc"));
    ASSERT_FALSE(icc.isEmpty());
    for (const LutCase& row :
         {LutCase{"identity LUT", TransferTables::identity(256)}, LutCase{"bent LUT", bentLut()}}) {
        SCOPED_TRACE(row.name);
        const Evaluation result = evaluate(icc, row.lut, driveTable());
        // White as it comes through the row's own LUT, which under the bent one is dimmer than the
        // panel's full white. The allowance is one fixed amount for the whole table, unlike the
        // relative one above: a white of 180 lets each of X, Y and Z differ by 0.009.
        const double whiteY = result.reference[11].Y;
        for (size_t i = 0; i < result.model.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(result.model[i].X, result.reference[i].X, 5e-5 * whiteY);
            EXPECT_NEAR(result.model[i].Y, result.reference[i].Y, 5e-5 * whiteY);
            EXPECT_NEAR(result.model[i].Z, result.reference[i].Z, 5e-5 * whiteY);
        }
    }
}

TEST(PanelProfile, ReferencePanelHasItsDocumentedWhiteAndBlack)
{
    auto panel = PanelProfile::load(zentyr::test::testDataPath("panel-reference.icc"));
    ASSERT_TRUE(panel);
    // Divides by X + Y + Z, so it needs a colour that emits something; the black here does, at
    // about 0.30.
    const auto xy = [](const Xyz& c) { return std::pair(c.X / (c.X + c.Y + c.Z), c.Y / (c.X + c.Y + c.Z)); };
    // emitted() takes drives from 0 to 1 with no LUT in between, so these are the panel's own
    // extremes.
    const Xyz white = panel.value().emitted({1, 1, 1});
    const Xyz black = panel.value().emitted({0, 0, 0});
    EXPECT_NEAR(white.Y, 180.0, 0.5);
    EXPECT_NEAR(xy(white).first, 0.3050, 2e-3);
    EXPECT_NEAR(xy(white).second, 0.3240, 2e-3);
    EXPECT_NEAR(black.Y, 0.30, 0.02);
    EXPECT_NEAR(xy(black).first, 0.270, 5e-3);
    EXPECT_NEAR(xy(panel.value().primary(0)).first, 0.640, 2e-3);
}

TEST(PanelProfile, UnusableProfilesAreRefusedWithTheirName)
{
    // A well-formed profile, but of Lab and not of an RGB display, so it has to be refused for
    // what it describes and not for damage.
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    const QByteArray labBytes = saveToMemory(lab);
    cmsCloseProfile(lab);
    // Cutting at 200 bytes keeps the 128-byte ICC header and breaks off inside the tag table, so
    // the header reads well but no tag data is left.
    struct Row {
        const char* name;
        QByteArray bytes;
    } rows[] = {{"empty", {}}, {"truncated", parametricProfile().left(200)}, {"Lab", labBytes}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto panel = PanelProfile::fromBytes(row.bytes, row.name);
        ASSERT_FALSE(panel);
        EXPECT_NE(panel.error().message.find(row.name), std::string::npos);
    }
    EXPECT_FALSE(PanelProfile::load("/nonexistent/panel.icc"));

    // A pipe or device named as the panel is refused at once, never waited on.
    QTemporaryDir folder;
    const QString pipe = folder.filePath("panel.icc");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Opening a pipe that has no writer blocks, and /dev/zero never comes to an end, so a loader
    // that simply read the path would hang this test and not fail it.
    for (const QString& path : {pipe, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(path.toStdString());
        auto panel = PanelProfile::load(path);
        ASSERT_FALSE(panel);
        EXPECT_NE(panel.error().message.find(path.toStdString()), std::string::npos);
    }
}
