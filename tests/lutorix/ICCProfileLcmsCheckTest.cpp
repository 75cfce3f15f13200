// Display profiles evaluated by lcms2 itself: each tag read through its type reader, white and
// black through relative colorimetric transforms, and the absolute white from `wtpt` and `chad`.
#include "lutorix/CalKinds.h"
#include "lutorix/HostCallbacks.h"
#include "lutorix/ICCDisplayProfile.h"
#include "tests/lutorix/BoundRig.h"
#include "tests/lutorix/PrefsCallbacks.h"
#include "tests/support/ProfileReadBack.h"

#include <QDir>

#include <cmath>

#include <gtest/gtest.h>
#include <lcms2.h>

using namespace zentyr::lutorix;

namespace {

// Chromaticity plus luminance to XYZ; y is a divisor and must not be zero. For kRed, Y is 34.5, so
// X = 0.68 / 0.31 × 34.5 ≈ 75.7 and Z = 0.01 / 0.31 × 34.5 ≈ 1.1.
xyzColor fromxyY(double x, double y, double Y) { return {x / y * Y, Y, (1.0 - x - y) / y * Y}; }

// A warm white and wide primaries, so that the adaptation to D50 and its cone matrix matter.
const xyzColor kWhite = fromxyY(0.3457, 0.3585, 150.0);
// The luminance shares 0.23, 0.69 and 0.08 add up to 1, so the three primaries together reach the
// white's 150.
const xyzColor kRed = fromxyY(0.68, 0.31, 0.23 * 150.0);
const xyzColor kGreen = fromxyY(0.265, 0.69, 0.69 * 150.0);
const xyzColor kBlue = fromxyY(0.15, 0.06, 0.08 * 150.0);
// Sets both the foot of the sampled curves and the black expected from them, so the two change
// together.
constexpr double kBlackLevel = 0.02;

// Closes the profile even when an ASSERT leaves the test early. The handle is null if the file
// could not be opened, hence the check before closing. Do not copy an instance: both copies would
// close the same handle.
struct Lcms {
    cmsHPROFILE h;
    explicit Lcms(const QString& path) : h(cmsOpenProfileFromFile(path.toLocal8Bit().constData(), "r")) {}
    ~Lcms()
    {
        if (h)
            cmsCloseProfile(h);
    }
};

// Sends one gray through the profile to XYZ, with drive 0 to 1 and white at Y = 1. If no transform
// can be made, the result stays at -1, which no expectation here accepts, so the failure shows up
// as a mismatch.
cmsCIEXYZ transformed(cmsHPROFILE h, double level, cmsUInt32Number intent)
{
    cmsHPROFILE xyz = cmsCreateXYZProfile();
    cmsHTRANSFORM t = cmsCreateTransform(h, TYPE_RGB_DBL, xyz, TYPE_XYZ_DBL, intent, 0);
    cmsCIEXYZ out{-1, -1, -1};
    if (t) {
        const double rgb[3] = {level, level, level};
        cmsDoTransform(t, rgb, &out, 1);
        cmsDeleteTransform(t);
    }
    cmsCloseProfile(xyz);
    return out;
}

void expectXYZ(const cmsCIEXYZ& got, double X, double Y, double Z, double tolerance)
{
    EXPECT_NEAR(got.X, X, tolerance);
    EXPECT_NEAR(got.Y, Y, tolerance);
    EXPECT_NEAR(got.Z, Z, tolerance);
}

// inverse(chad) × wtpt, by Cramer's rule on the 3 × 3 matrix lcms2 reads.
cmsCIEXYZ unadapted(const double* m, const cmsCIEXYZ& w)
{
    // Takes the nine elements row by row, as `chad` is stored. The matrix must be invertible,
    // since its determinant is the divisor below.
    const auto det3 = [](double a, double b, double c, double d, double e, double f, double g, double h, double i) {
        return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    };
    const double det = det3(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]);
    // Each numerator is the matrix with one column replaced by the white: the first for X, the
    // second for Y, the third for Z.
    return {det3(w.X, m[1], m[2], w.Y, m[4], m[5], w.Z, m[7], m[8]) / det,
            det3(m[0], w.X, m[2], m[3], w.Y, m[5], m[6], w.Z, m[8]) / det,
            det3(m[0], m[1], w.X, m[3], m[4], w.Y, m[6], m[7], w.Z) / det};
}

// The three parts of a version 2 description, laid out as textDescriptionType gives them.
void expectTextDescription(const QByteArray& tag, const std::u16string& text)
{
    // A failed ASSERT returns from this helper only; the calling test carries on with its next
    // check.
    ASSERT_EQ(tag.left(8), QByteArray("desc\0\0\0\0", 8));
    const uint32_t asciiCount = zentyr::test::be32(tag, 8);
    // With a count of zero, the check for the closing zero would look at the byte before the text.
    ASSERT_GE(asciiCount, 1u);
    EXPECT_EQ(tag.at(12 + asciiCount - 1), '\0') << "ASCII count includes the zero";
    // The Unicode part starts right after the ASCII bytes: a 4-byte language code, a 4-byte count,
    // then 2 bytes per unit. The ten characters of "Écran test" therefore give a count of 11 and
    // 22 bytes of text.
    const int unicode = int(12 + asciiCount);
    const uint32_t units = zentyr::test::be32(tag, unicode + 4);
    ASSERT_EQ(units, text.size() + 1) << "Unicode count includes the zero";
    std::u16string read;
    for (uint32_t i = 0; i < units; ++i)
        read.push_back(char16_t(zentyr::test::be16(tag, unicode + 8 + 2 * int(i))));
    EXPECT_EQ(read, text + u'\0');
    // The last part has a fixed size whatever its count says: a 2-byte code, a 1-byte count and 67
    // bytes of text. The tag must end exactly there.
    const int script = unicode + 8 + 2 * int(units);
    EXPECT_LE(uint8_t(tag.at(script + 2)), 67) << "ScriptCode count";
    EXPECT_EQ(tag.size(), script + 3 + 67);
}

class ICCProfileLcmsCheckTest : public testing::Test {
protected:
    void SetUp() override
    {
        RBA_SetObject(callbacks.object());
        gamma.mDisplayDescriptor.SetDisplayInformation(display.uuid(), 0);
        // All three channels get the same straight line from the black level up to full drive: x =
        // 0 gives 0.02, x = 0.5 gives 0.51 and x = 1 gives 1.
        for (CSpline& c : curves) {
            c.InitSpline(kSplineLinear, 11, 0.0, 1.0);
            for (int i = 0; i < 11; ++i) {
                Point2D p = c.GetPoint(i);
                p.y = kBlackLevel + (1.0 - kBlackLevel) * p.x;
                c.SetPoint(i, p);
            }
        }
    }
    // Runs before the members are destroyed, so the callback object is unset while it still
    // exists.
    void TearDown() override { RBA_SetObject(nullptr); }

    // Writes one profile with the preferences in force at the time of the call, so the caller sets
    // them first. The file is closed before its path is returned, because lcms2 opens it next.
    QString write(const QString& name, bool sampled)
    {
        const QString path = QDir::home().filePath(name);
        ICCDisplayProfile writer;
        writer.CreateProfile(QUrl::fromLocalFile(path));
        writer.SetProfileWhitePoint(kWhite);
        writer.SetProfilePhosphors(kRed, kGreen, kBlue);
        if (sampled)
            writer.SetTRCSplines(&curves[0], &curves[1], &curves[2]);
        else
            writer.SetTRCGamma(2.2f, 2.2f, 2.2f);
        writer.SetProfileCopyright("Copyright Orvanta");
        // The accented letter lies outside ASCII, so only the Unicode part of a version 2
        // description can hold this text exactly.
        writer.SetProfileDescription(QString::fromUtf8("Écran test"));
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(writer.WriteDisplayProfile(gamma), 0);
        writer.CloseProfile();
        return path;
    }

    // Declared before the callbacks, which are built from its host, and so destroyed after them.
    test::CoreHost core;
    test::PrefsCallbacks callbacks{core.host()};
    test::BoundRig display;
    CCalGB gamma;
    CSpline curves[3];
};

TEST_F(ICCProfileLcmsCheckTest, LcmsReadsEveryTagAndMapsWhiteAndBlack)
{
    const struct Row {
        const char* name;
        int fileVersion;
        int camMode;
        bool sampled;
    } rows[] = {
        {"v2-bradford", 0, 0, false},     {"v2-sampled", 0, 0, true},           {"v4-bradford", 1, 0, false},
        {"v4-identity-cone", 1, 1, true}, {"v4-scaled-primaries", 1, 2, false},
    };
    const double normalisedWhite[3] = {kWhite.X / kWhite.Y, 1.0, kWhite.Z / kWhite.Y};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Replaces the whole set, so nothing carries over from the previous row. Key 1 holds the
        // file version and key 0 the mode.
        test::PrefsCallbacks::prefs() = {{1, row.fileVersion}, {0, row.camMode}};
        const QString path = write(QString("%1.icc").arg(row.name), row.sampled);
        const Lcms profile(path);
        ASSERT_TRUE(profile.h);
        const bool v4 = row.fileVersion == 1;
        EXPECT_TRUE(cmsIsMatrixShaper(profile.h));

        // Every tag through lcms2's own type readers.
        for (const cmsTagSignature tag : {cmsSigProfileDescriptionTag, cmsSigCopyrightTag})
            EXPECT_TRUE(cmsReadTag(profile.h, tag)) << std::hex << tag;
        // Checked on the raw bytes, and for version 2 only, since version 4 stores descriptions in
        // another tag type.
        if (!v4)
            expectTextDescription(*zentyr::test::RawProfile::read(path).tag("desc"), u"\u00c9cran test");
        for (const cmsTagSignature tag :
             {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag, cmsSigMediaWhitePointTag})
            EXPECT_TRUE(cmsReadTag(profile.h, tag)) << std::hex << tag;
        for (const cmsTagSignature tag : {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag}) {
            // The curve belongs to the open profile and must not be freed here.
            auto* curve = static_cast<cmsToneCurve*>(cmsReadTag(profile.h, tag));
            ASSERT_TRUE(curve);
            // 563 / 256 ≈ 2.1992 is 2.2 rounded to the 8 fraction bits of a gamma entry. Half
            // drive gives about 0.218 for the gamma rows and 0.51 for the sampled ones.
            EXPECT_NEAR(cmsEvalToneCurveFloat(curve, 0.5f),
                        row.sampled ? kBlackLevel + (1.0 - kBlackLevel) * 0.5 : std::pow(0.5, 563.0 / 256.0), 0.002);
        }
        auto** vcgt = static_cast<cmsToneCurve**>(cmsReadTag(profile.h, cmsSigVcgtTag));
        ASSERT_TRUE(vcgt);
        EXPECT_NEAR(cmsEvalToneCurveFloat(vcgt[1], 1.0f), 1.0, 0.01);
        // Table kind 0, then 3 channels, 256 entries, 1 byte each, all big-endian.
        EXPECT_EQ(zentyr::test::RawProfile::read(path).tag("vcgt")->mid(8, 10),
                  QByteArray::fromHex("00000000000301000001"));

        // The matrix method's colorants and `chad` are those lcms2 builds itself from the same chromaticities.
        if (row.camMode == 0) {
            // Recovers the chromaticities and drops the luminance: kRed gives 0.68 and 0.31 again,
            // with Y set to 1.
            const auto xyY = [](const xyzColor& c) {
                return cmsCIExyY{c.X / (c.X + c.Y + c.Z), c.Y / (c.X + c.Y + c.Z), 1.0};
            };
            const cmsCIExyY white = xyY(kWhite);
            const cmsCIExyYTRIPLE primaries{xyY(kRed), xyY(kGreen), xyY(kBlue)};
            // Linear curves are enough, as only colorants and `chad` are compared. One curve fills
            // all three slots, so it is freed once, and lcms2 keeps its own copy in the reference
            // profile.
            cmsToneCurve* linear = cmsBuildGamma(nullptr, 1.0);
            cmsToneCurve* curves3[3] = {linear, linear, linear};
            cmsHPROFILE reference = cmsCreateRGBProfile(&white, &primaries, curves3);
            cmsFreeToneCurve(linear);
            ASSERT_TRUE(reference);
            for (const cmsTagSignature tag : {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag}) {
                const auto* ours = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile.h, tag));
                const auto* theirs = static_cast<const cmsCIEXYZ*>(cmsReadTag(reference, tag));
                ASSERT_TRUE(ours && theirs);
                // Two steps of the 16-bit fraction in which XYZ tags are stored.
                expectXYZ(*ours, theirs->X, theirs->Y, theirs->Z, 2.0 / 65536.0);
            }
            const auto* theirChad = static_cast<const double*>(cmsReadTag(reference, cmsSigChromaticAdaptationTag));
            const auto* ourChad = static_cast<const double*>(cmsReadTag(profile.h, cmsSigChromaticAdaptationTag));
            // Version 2 rows have no `chad`, as asserted further down, so there is nothing to
            // compare for them.
            if (ourChad) {
                ASSERT_TRUE(theirChad);
                for (int i = 0; i < 9; ++i)
                    EXPECT_NEAR(ourChad[i], theirChad[i], 1.0 / 65536.0) << i;
            }
            cmsCloseProfile(reference);
        }

        // Relative colorimetric: full drive is D50, zero drive the curves' black scaled to D50.
        expectXYZ(transformed(profile.h, 1.0, INTENT_RELATIVE_COLORIMETRIC), 0.9642, 1.0, 0.8249, 0.002);
        // Sampled curves hold 16-bit values cut off rather than rounded: 0.02 × 65535 = 1310.7
        // becomes 1310, or about 0.01999. A pure gamma curve starts at exactly zero.
        const double black = row.sampled ? std::trunc(kBlackLevel * 65535.0) / 65535.0 : 0.0;
        expectXYZ(transformed(profile.h, 0.0, INTENT_RELATIVE_COLORIMETRIC), black * 0.9642, black, black * 0.8249,
                  0.0005);
        cmsCIEXYZ detected{};
        // A second route to the same black, through the library's own detection instead of the
        // transform above.
        ASSERT_TRUE(cmsDetectBlackPoint(&detected, profile.h, INTENT_RELATIVE_COLORIMETRIC, 0));
        EXPECT_NEAR(detected.Y, black, 0.001);

        // The absolute white is the measured one: `wtpt` itself in version 2, inverse `chad` of the D50 `wtpt` in 4.
        const auto* wtpt = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile.h, cmsSigMediaWhitePointTag));
        const auto* chad = static_cast<const double*>(cmsReadTag(profile.h, cmsSigChromaticAdaptationTag));
        // Also guards the next line, which reads through the matrix pointer in version 4.
        ASSERT_EQ(chad != nullptr, v4);
        const cmsCIEXYZ white = v4 ? unadapted(chad, *wtpt) : *wtpt;
        if (v4)
            expectXYZ(*wtpt, 0.9642, 1.0, 0.8249, 0.0001);
        expectXYZ(white, normalisedWhite[0], normalisedWhite[1], normalisedWhite[2], 0.0005);
    }
}

}  // namespace
