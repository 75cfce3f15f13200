// Display profiles written by the library, read back by lcms2 and by the tests' own byte reader.
#include "lutorix/ICCDisplayProfile.h"
#include "lutorix/CalKinds.h"
#include "lutorix/ColorSpaces.h"
#include "lutorix/HostCallbacks.h"
#include "lutorix/PrivateTags.h"
#include "lutorix/TintaraTarget.h"
#include "tests/lutorix/BoundRig.h"
#include "tests/lutorix/PrefsCallbacks.h"
#include "tests/support/ProfileReadBack.h"

#include <QDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <ctime>

using namespace zentyr::lutorix;
using test::PrefsCallbacks;
using test::RecordingCallbacks;
using zentyr::test::RawProfile;

namespace {

// Chromaticity and luminance to XYZ; y must not be 0, as both X and Z divide by it. The white
// below gives X = 0.3127 / 0.3290 * 120 = 114.05 and Z = 0.3583 / 0.3290 * 120 = 130.69.
xyzColor fromxyY(double x, double y, double Y) { return {x / y * Y, Y, (1.0 - x - y) / y * Y}; }

const xyzColor kWhite = fromxyY(0.3127, 0.3290, 120.0);
// The three luminance shares add up to 1, so the primaries together reach the white's 120 and the
// set behaves like one additive display.
const xyzColor kRed = fromxyY(0.64, 0.33, 0.2126 * 120.0);
const xyzColor kGreen = fromxyY(0.30, 0.60, 0.7152 * 120.0);
const xyzColor kBlue = fromxyY(0.15, 0.06, 0.0722 * 120.0);

// The host's answers for one case, file version first although it is preference 1 and the colorant
// method preference 0. An empty field leaves that preference out of the host's map, so the writer
// meets a question without an answer.
struct Pref {
    std::optional<int> fileVersion;
    std::optional<int> camMode;
};

// Gives each test a host that answers preferences, a bound display and a calibration filled with
// readings of it. Tests set the preferences, write a profile under the home directory and read the
// file back from `path`.
class ICCDisplayProfileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The object must be in place before any writer is used, because the writers take the file
        // version and the colorant method from the host's answers.
        RBA_SetObject(callbacks.object());
        gamma.mDisplayDescriptor.SetDisplayInformation(display.uuid(), 0);
        gamma.mUncorrectedRed = kRed;
        gamma.mUncorrectedGreen = kGreen;
        gamma.mUncorrectedBlue = kBlue;
        gamma.mUncorrectedWhite = kWhite;
        gamma.mUncorrectedBlack = {0.1, 0.1, 0.12};
        gamma.mUncorrectedGray = fromxyY(0.3127, 0.3290, 25.0);
    }
    void TearDown() override { RBA_SetObject(nullptr); }

    // The map is static and outlives a case, so it is emptied first; otherwise a row that leaves a
    // field out would inherit the answer of the row before it.
    static void setPrefs(const Pref& pref)
    {
        PrefsCallbacks::prefs().clear();
        if (pref.fileVersion)
            PrefsCallbacks::prefs()[1] = *pref.fileVersion;
        if (pref.camMode)
            PrefsCallbacks::prefs()[0] = *pref.camMode;
    }

    // A whole profile of the test display with gamma 2.2 curves; returns WriteDisplayProfile's code.
    int16_t write(const QString& name, ICCDisplayProfile& writer, const char* copyright = "Copyright Orvanta")
    {
        // Kept in the fixture so that the test can open the same file after the writer is done.
        path = QDir::home().filePath(name);
        writer.CreateProfile(QUrl::fromLocalFile(path));
        writer.SetProfileWhitePoint(kWhite);
        writer.SetProfilePhosphors(kRed, kGreen, kBlue);
        // The fraction is there for the private record, which stores the whole part and the
        // 65536ths in separate fields.
        writer.SetProfileWhiteLuminance(123.456);
        writer.SetProfileCopyright(copyright);
        writer.SetProfileDescription(QStringLiteral("Test display"));
        // The code is held back until the profile is closed, so a failed write closes its file too
        // and still answers with its own error.
        const int16_t code = writer.WriteDisplayProfile(gamma);
        writer.CloseProfile();
        return code;
    }
    int16_t writeGamma22(const QString& name)
    {
        ICCDisplayProfile writer;
        writer.SetTRCGamma(2.2f, 2.2f, 2.2f);
        return write(name, writer);
    }

    // The order of these members matters: the callbacks are built from the core's host, so the
    // core has to come first and is destroyed after them.
    test::CoreHost core;
    PrefsCallbacks callbacks{core.host()};
    test::BoundRig display;
    CCalGB gamma;
    QString path;
};

// Owns an lcms2 handle for one scope. A file lcms2 cannot open leaves the handle null, which tests
// check before use and the destructor skips.
struct LcmsProfile {
    cmsHPROFILE h;
    explicit LcmsProfile(const QString& path) : h(cmsOpenProfileFromFile(path.toLocal8Bit().constData(), "r")) {}
    ~LcmsProfile()
    {
        if (h)
            cmsCloseProfile(h);
    }
};

std::string mluText(cmsHPROFILE h, cmsTagSignature tag)
{
    auto* mlu = static_cast<cmsMLU*>(cmsReadTag(h, tag));
    if (!mlu)
        return "<none>";
    char text[512] = {};
    cmsMLUgetASCII(mlu, cmsNoLanguage, cmsNoCountry, text, sizeof text);
    return text;
}

TEST_F(ICCDisplayProfileTest, BothVersionsAndBothColorantMethodsReadBackThroughLcms)
{
    // Preference 1 decides the version: the answer 1 gives version 4, while 0, 2 and no answer
    // give 2.4. Of the version 2 rows only the answer 0 stores the measured white; the others
    // store D50. The colorant method changes neither.
    const struct Row {
        const char* name;
        Pref pref;
        uint32_t version;
        bool d50White;
    } rows[] = {
        {"v4-bradford", {1, 0}, 0x04000000, true},
        {"v4-identity-cone", {1, 1}, 0x04000000, true},
        {"v4-scaled-primaries", {1, 2}, 0x04000000, true},
        {"v2-measured-white", {0, 0}, 0x02400000, false},
        {"v2-pref-2", {2, 1}, 0x02400000, true},
        {"v2-no-answer", {std::nullopt, std::nullopt}, 0x02400000, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setPrefs(row.pref);
        ASSERT_EQ(writeGamma22(QString("%1.icc").arg(row.name)), 0);
        zentyr::test::keepSeed(path);
        LcmsProfile profile(path);
        ASSERT_TRUE(profile.h);
        EXPECT_EQ(cmsGetEncodedICCversion(profile.h), row.version);
        EXPECT_EQ(cmsGetDeviceClass(profile.h), cmsSigDisplayClass);
        EXPECT_EQ(cmsGetColorSpace(profile.h), cmsSigRgbData);
        EXPECT_EQ(cmsGetPCS(profile.h), cmsSigXYZData);
        EXPECT_EQ(cmsGetHeaderCreator(profile.h), uint32_t(sig("Nkzt")));
        EXPECT_EQ(cmsGetHeaderManufacturer(profile.h), uint32_t(sig("NONE")));
        EXPECT_EQ(cmsGetHeaderRenderingIntent(profile.h), 0u);
        EXPECT_EQ(mluText(profile.h, cmsSigProfileDescriptionTag), "Test display");
        EXPECT_EQ(mluText(profile.h, cmsSigCopyrightTag), "Copyright Orvanta");

        // The header bytes lcms2 does not show, and the tag types, from the file itself.
        const RawProfile raw = RawProfile::read(path);
        // The profile's own size field has to equal the length of the file, so neither padding nor
        // a late tag may be left out of it.
        EXPECT_EQ(zentyr::test::be32(raw.bytes, 0), uint32_t(raw.bytes.size()));
        EXPECT_EQ(zentyr::test::be32(raw.bytes, 4), 0u) << "preferred CMM";
        EXPECT_EQ(zentyr::test::be32(raw.bytes, 40), sig("APPL"));
        EXPECT_EQ(zentyr::test::be32(raw.bytes, 44), 0u);
        // The header's illuminant is D50 as three 16.16 numbers: 0xF6D6 / 65536 = 0.9642, 1.0, and
        // 0xD32D / 65536 = 0.8249.
        EXPECT_EQ(raw.bytes.mid(68, 12), QByteArray::fromHex("0000F6D6000100000000D32D"));
        // The 16 bytes of the profile ID and the 28 reserved ones after it stay zero, so the
        // writer stores no checksum.
        EXPECT_EQ(raw.bytes.mid(84, 44), QByteArray(44, '\0'));
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // The creation date is compared in local time and by its year only, since the exact moment
        // of writing is unknown here.
        EXPECT_EQ(zentyr::test::be16(raw.bytes, 24), local.tm_year + 1900);
        const bool v4 = row.version == 0x04000000;
        EXPECT_EQ(raw.tag("desc")->left(4), v4 ? "mluc" : "desc");
        EXPECT_EQ(raw.tag("cprt")->left(4), v4 ? "mluc" : "text");
        // The order of the tag table is part of the check. Version 4 adds the adaptation matrix
        // between the curves and the video-card table; the rest is the same in both.
        const std::vector<std::string> expected = v4
            ? std::vector<std::string>{"desc", "cprt", "wtpt", "rXYZ", "gXYZ", "bXYZ", "rTRC",
                                       "gTRC", "bTRC", "chad", "vcgt", "QV00", "TCPt", "QV02"}
            : std::vector<std::string>{"desc", "cprt", "wtpt", "rXYZ", "gXYZ", "bXYZ", "rTRC",
                                       "gTRC", "bTRC", "vcgt", "QV00", "TCPt", "QV02"};
        EXPECT_EQ(raw.signatures(), expected);

        const QByteArray wtpt = *raw.tag("wtpt");
        // The measured white is stored relative to its luminance, so Y is 1.0, or 0x10000,
        // whatever the 120 cd/m2 were.
        const std::vector<uint32_t> measured{uint32_t(X2Fix(kWhite.X / kWhite.Y)), 0x10000u,
                                             uint32_t(X2Fix(kWhite.Z / kWhite.Y))};
        const std::vector<uint32_t> d50{0xF6D6u, 0x10000u, 0xD32Du};
        EXPECT_EQ((std::vector<uint32_t>{zentyr::test::be32(wtpt, 8), zentyr::test::be32(wtpt, 12),
                                         zentyr::test::be32(wtpt, 16)}),
                  row.d50White ? d50 : measured);
        // A curve with a count of one holds a gamma in 8.8 form: 2.2 * 256 = 563.2 is stored as
        // 563, or 0x0233. Read back that is 563 / 256 = 2.199, which is why the estimate below is
        // not compared with 2.2.
        EXPECT_EQ(*raw.tag("rTRC"), QByteArray::fromHex("6375727600000000000000010233"));
        auto* trc = static_cast<cmsToneCurve*>(cmsReadTag(profile.h, cmsSigRedTRCTag));
        ASSERT_TRUE(trc);
        EXPECT_NEAR(cmsEstimateGamma(trc, 0.01), 563.0 / 256.0, 0.01);
        EXPECT_EQ(cmsIsTag(profile.h, cmsSigChromaticAdaptationTag), v4);

        // The video-card table and its private copy.
        ASSERT_TRUE(cmsReadTag(profile.h, cmsSigVcgtTag));
        // 18 bytes of header and three channels of 256 one-byte entries: 18 + 768 = 786.
        EXPECT_EQ(raw.tag("vcgt")->size(), 786);
        EXPECT_EQ(*raw.tag("QV00"), *raw.tag("vcgt"));
        // The record has a fixed size: its last field, three 4-byte numbers, starts at 8140 and
        // ends at 8152.
        EXPECT_EQ(raw.tag("TCPt")->size(), 8152);

        // White in, D50 out, relative colorimetric.
        cmsHPROFILE xyz = cmsCreateXYZProfile();
        // With a matrix profile full white comes out as the sum of the three colorants, so this
        // holds even for the row whose white point tag is the measured one.
        cmsHTRANSFORM transform =
            cmsCreateTransform(profile.h, TYPE_RGB_DBL, xyz, TYPE_XYZ_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
        ASSERT_TRUE(transform);
        const double rgb[3] = {1.0, 1.0, 1.0};
        cmsCIEXYZ out{};
        cmsDoTransform(transform, rgb, &out, 1);
        EXPECT_NEAR(out.X, 0.9642, 0.002);
        EXPECT_NEAR(out.Y, 1.0, 0.002);
        EXPECT_NEAR(out.Z, 0.8249, 0.002);
        cmsDeleteTransform(transform);
        cmsCloseProfile(xyz);
    }
}

TEST_F(ICCDisplayProfileTest, ColorantMethodsDiffer)
{
    // The host's answer is changed between the two writers, so each works out its colorants under
    // its own method and keeps them for the comparison.
    setPrefs({1, 0});
    ICCDisplayProfile matrix;
    matrix.SetProfileWhitePoint(kWhite);
    matrix.SetProfilePhosphors(kRed, kGreen, kBlue);
    setPrefs({1, 2});
    ICCDisplayProfile scaled;
    scaled.SetProfileWhitePoint(kWhite);
    scaled.SetProfilePhosphors(kRed, kGreen, kBlue);
    // The scaled primaries add up to D50 with no adaptation.
    for (int i = 0; i < 3; ++i) {
        // The nine colorants lie primary by primary, X, Y and Z of red, then green, then blue.
        // Index i with 3 + i and 6 + i therefore adds up one coordinate over the primaries.
        const double sum =
            Fix2X(scaled.colorants()[i]) + Fix2X(scaled.colorants()[3 + i]) + Fix2X(scaled.colorants()[6 + i]);
        const double d50[3] = {0.9642, 1.0, 0.8249};
        EXPECT_NEAR(sum, d50[i], 0.0001);
    }
    EXPECT_GT(std::abs(Fix2X(matrix.colorants()[0]) - Fix2X(scaled.colorants()[0])), 0.001);
}

TEST_F(ICCDisplayProfileTest, BlueBeyondTheSRGBGreenBlueLineIsMovedOntoIt)
{
    setPrefs({1, 0});
    // The values are copied into a vector because the writer that holds them is gone when the
    // lambda returns.
    const auto colorants = [](xyzColor blue) {
        ICCDisplayProfile writer;
        writer.SetProfileWhitePoint(kWhite);
        writer.SetProfilePhosphors(kRed, kGreen, blue);
        return std::vector<Fixed>(writer.colorants(), writer.colorants() + 9);
    };
    // (0.14, 0.08) projects onto G-B at t = 0.0093 / 0.3141.
    const double t = ((0.14 - 0.15) * 0.15 + (0.08 - 0.06) * 0.54) / (0.15 * 0.15 + 0.54 * 0.54);
    // Here t is about 0.0296, so the expected blue is (0.1544, 0.0760) at the same luminance. Both
    // sets may differ by one 65536th, since they reach the same point through different roundings.
    const std::vector<Fixed> beyond = colorants(fromxyY(0.14, 0.08, 8.0));
    const std::vector<Fixed> projected = colorants(fromxyY(0.15 + t * 0.15, 0.06 + t * 0.54, 8.0));
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(beyond[i], projected[i], 1) << i;
    // This blue lies on the other side of the line, where it has to stay as measured. Pulled to
    // the line's blue end it would give the second set, so the two must differ.
    const std::vector<Fixed> inside = colorants(fromxyY(0.16, 0.05, 8.0));
    const std::vector<Fixed> insideMoved = colorants(fromxyY(0.15, 0.06, 8.0));
    EXPECT_NE(inside, insideMoved);
}

TEST_F(ICCDisplayProfileTest, ColorantsAtOrBelowZeroTakeTheFloor)
{
    setPrefs({1, 0});
    ICCDisplayProfile writer;
    writer.SetProfileWhitePoint(kWhite);
    // A red with no Z at all: its Z colorant comes out near 0 or below.
    writer.SetProfilePhosphors(fromxyY(0.70, 0.30, 25.0), kGreen, kBlue);
    // Index 2 is red's Z. The floor is 8 / 65536, about 0.00012, so the stored colorant is small
    // but still positive.
    EXPECT_EQ(writer.colorants()[2], 0x00000008);
}

// Primaries that give no colorants are reported as a reading problem and answered with its
// code, by both methods; primaries that give colorants are neither.
TEST_F(ICCDisplayProfileTest, PrimariesThatGiveNoColorantsAnswerTheReportedCode)
{
    const xyzColor dark{0.4, 0.42, 0.45};  // a capped sensor reads the same for every patch
    const xyzColor zero{0.0, 0.0, 0.0};
    // Covers both colorant methods: 0 is the matrix one and 2 the scaled one. The last two rows
    // make sure that usable primaries raise no report.
    struct Case {
        const char* name;
        int camMode;
        xyzColor red, green, blue;
        bool fails;
    };
    const Case cases[] = {
        {"matrix, one reading for every primary", 0, dark, dark, dark, true},
        {"matrix, readings of zero", 0, zero, zero, zero, true},
        {"scaled, one reading for every primary", 2, dark, dark, dark, true},
        {"matrix, a display's primaries", 0, kRed, kGreen, kBlue, false},
        {"scaled, a display's primaries", 2, kRed, kGreen, kBlue, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setPrefs({1, c.camMode});
        // The reports are static and pile up over the cases, so they are emptied for the count of
        // exactly one to mean this case.
        RecordingCallbacks::reports().clear();
        ICCDisplayProfile writer;
        writer.SetProfileWhitePoint(kWhite);
        const int32_t code = writer.SetProfilePhosphors(c.red, c.green, c.blue);
        const auto& reports = RecordingCallbacks::reports();
        if (!c.fails) {
            EXPECT_EQ(code, 0);
            EXPECT_TRUE(reports.empty());
            continue;
        }
        EXPECT_NE(code, 0);
        // Only the matrix method has its code pinned; for the scaled one it is enough that the
        // code is not 0 and equals the reported one.
        if (c.camMode == 0) {
            EXPECT_EQ(code, kErrColorantMatrix);
        }
        ASSERT_EQ(reports.size(), 1u);
        // The recording host writes a message given by number as "#" and that number.
        EXPECT_EQ(reports[0].message, "#21");
        EXPECT_EQ(reports[0].code, code);
        // The matrix method's placeholders: every colorant at the floor.
        if (c.camMode == 0) {
            for (int i = 0; i < 9; ++i)
                EXPECT_EQ(writer.colorants()[i], 0x00000008) << i;
        }
    }
}

TEST_F(ICCDisplayProfileTest, PrivateRecordLayout)
{
    setPrefs({1, 0});
    // Preference 3 gets a value used nowhere else in the setup, so finding 7 at its offset proves
    // which answer was stored there.
    PrefsCallbacks::prefs()[3] = 7;
    PrefsCallbacks::texts()[3] = "host three";
    PrefsCallbacks::texts()[4] = "sensor 1.2";
    PrefsCallbacks::texts()[5] = "SN-0042";
    gamma.mDisplayDescriptor.SetDisplayName("Panel One");
    gamma.mMonitorType = 3;
    // The samples rise in unequal steps for X, Y and Z, so a swapped coordinate or a shifted index
    // would show in the value read back.
    gamma.mUncorrectedRaw.mCount[kGA_Gra] = 5;
    gamma.mUncorrectedRaw.mTime[kGA_Gra] = 1700000000;
    for (int i = 0; i < 5; ++i)
        gamma.mUncorrectedRaw.mGraRaw[i] = {i * 0.25, i * 0.5, i * 0.75};
    gamma.mUncWhiteTrue = {95.0, 100.0, 108.0};
    ASSERT_EQ(writeGamma22("record.icc"), 0);

    const QByteArray r = *RawProfile::read(path).tag("TCPt");
    EXPECT_EQ(r.left(4), "TCPt");
    EXPECT_EQ(zentyr::test::be32(r, 8), 5u);
    EXPECT_EQ(zentyr::test::be32(r, 12), 0x04u) << "white luminance only";
    // The 123.456 of write() in two halves: 123, and 0.456 * 65536 = 29884 = 0x74BC. These leading
    // fields are big-endian, while most of those after them are read in the host's order.
    EXPECT_EQ(zentyr::test::be16(r, 24), 123);
    EXPECT_EQ(zentyr::test::be16(r, 26), 0x74BC);
    EXPECT_EQ(r.mid(16, 8), QByteArray(8, '\0'));
    EXPECT_EQ(zentyr::test::hostField<uint32_t>(r, 68), 1u);
    EXPECT_EQ(zentyr::test::hostField<int32_t>(r, 72), 5040100);
    // Eleven bytes take in the closing zero after the ten characters, so leftovers behind the text
    // would be noticed.
    EXPECT_EQ(r.mid(76, 11), QByteArray("host three", 11));
    const uint32_t fixed[11] = {15, 0, 1, 2, 1, 1, 0, 0, 0, 2, 2};
    EXPECT_EQ(r.mid(108, 44), QByteArray(reinterpret_cast<const char*>(fixed), 44));
    EXPECT_EQ(zentyr::test::hostField<int32_t>(r, 156), 1);
    EXPECT_EQ(zentyr::test::hostField<int32_t>(r, 160), 0);
    EXPECT_EQ(zentyr::test::hostField<int32_t>(r, 164), 7);
    EXPECT_EQ(zentyr::test::hostField<int32_t>(r, 168), -999) << "an unanswered preference";
    EXPECT_EQ(r.mid(172, 11), QByteArray("sensor 1.2", 11));
    EXPECT_EQ(r.mid(204, 8), QByteArray("SN-0042", 8));
    // Writing also changes the calibration it is given: the serial number, and further down the
    // display's name, are copied back into it.
    EXPECT_STREQ(gamma.mProfileSensorSN, "SN-0042");
    // Gray: its own five samples; red, green, blue: the single readings as substitutes.
    EXPECT_EQ(zentyr::test::hostField<int32_t>(r, 284 + 12), 5);
    // Four counts start at 284, with red first and gray last at 296. The samples follow from 300,
    // 64 places of 12 bytes for each channel, so gray begins at 300 + 3 * 768 = 2604.
    EXPECT_EQ(zentyr::test::hostField<int32_t>(r, 284), 1);
    // Gray sample 4, its Y: 4 samples of 12 bytes in, then 4 bytes past X. The value set above is
    // 4 * 0.5 = 2.0.
    EXPECT_EQ(zentyr::test::hostField<Fixed>(r, 2604 + 4 * 12 + 4), X2Fix(2.0));
    EXPECT_EQ(zentyr::test::hostField<Fixed>(r, 300 + 4), X2Fix(kRed.Y));
    EXPECT_EQ(r.mid(3372, 48), QByteArray(48, ' ')) << "nothing corrected yet";
    EXPECT_EQ(zentyr::test::hostField<int32_t>(r, 6528), 3);
    EXPECT_EQ(zentyr::test::be32(r, 7316), 1u) << "little-endian writer, marker big-endian";
    EXPECT_EQ(zentyr::test::hostField<int32_t>(r, 7624), kGTCalGB);
    EXPECT_EQ(r.mid(7884, 10), QByteArray("Panel One", 10));
    EXPECT_STREQ(gamma.mProfileMonitorName, "Panel One");
    // The Z of the true white is the last number of the record, so a field of a wrong width
    // anywhere before it would move it.
    EXPECT_EQ(zentyr::test::hostField<Fixed>(r, 8140 + 8), X2Fix(108.0));
}

// The target and state fields of the record, each at its own offset in the writer's byte order.
TEST_F(ICCDisplayProfileTest, PrivateRecordTargetFields)
{
    setPrefs({1, 0});
    gamma.mTargetGamma = 2.4;
    // The record keeps this both ways: the plain 5000 at 6524 and, from 6512 on, the XYZ white the
    // calibration makes of it.
    gamma.SetTargetWhitePoint(int16_t(5000));
    gamma.mLuminanceMode = 1;
    gamma.SetTargetFileWhiteLuminance(110.25);
    gamma.SetTargetFileBlackLuminance(0.5);
    gamma.mGrayBalanced = 0;
    gamma.mAmbientLight = 1;
    gamma.mAmbientXYZ = {1.5, 2.5, 3.5};
    gamma.SetTargetName("warm.tgt");
    gamma.SetCurveName("soft.crv");
    gamma.GammaOn();
    ASSERT_EQ(writeGamma22("targets.icc"), 0);

    const QByteArray r = *RawProfile::read(path).tag("TCPt");
    EXPECT_EQ(zentyr::test::hostField<Fixed>(r, 6508), X2Fix(2.4));
    const xyzColor white = gamma.GetTargetWhitePoint();
    EXPECT_EQ(zentyr::test::hostField<Fixed>(r, 6512), X2Fix(white.X));
    EXPECT_EQ(zentyr::test::hostField<Fixed>(r, 6520), X2Fix(white.Z));
    EXPECT_EQ(zentyr::test::hostField<int32_t>(r, 6524), 5000);
    // Both luminances are compared with what the calibration answers, not with the numbers set
    // above, so the record must hold the target as the calibration resolves it.
    EXPECT_EQ(zentyr::test::hostField<Fixed>(r, 6532), X2Fix(gamma.GetTargetBlackLuminance()));
    EXPECT_EQ(zentyr::test::hostField<Fixed>(r, 6536), X2Fix(gamma.GetTargetWhiteLuminance()));
    EXPECT_EQ(zentyr::test::hostField<uint32_t>(r, 6540), 1u);
    uint8_t curves[3][256];
    gamma.GetTargetCurves(curves[0], curves[1], curves[2]);
    // Red, green and blue lie one after another, 256 bytes each, and end at 6544 + 768 = 7312,
    // where the next field starts.
    EXPECT_EQ(r.mid(6544, 768), QByteArray(reinterpret_cast<const char*>(curves), 768));
    EXPECT_EQ(zentyr::test::hostField<int32_t>(r, 7312), 1);
    EXPECT_EQ(zentyr::test::hostField<uint32_t>(r, 7320), 0u);
    EXPECT_EQ(zentyr::test::hostField<uint32_t>(r, 7324), 1u);
    // The ambient reading is stored as doubles, unlike the 16.16 numbers of the other colors: Z is
    // 16 bytes in, and the three end at 7352.
    EXPECT_EQ(zentyr::test::hostField<double>(r, 7328 + 16), 3.5);
    EXPECT_EQ(r.mid(7352, 16), QByteArray(16, '\0'));
    char name[1024] = {};
    gamma.GetTargetName(name);
    // Building the string from the pointer stops at the first zero, so the text alone is compared.
    // The name fields are 256 bytes wide: this one ends at 7624, and the curve's name at 7628 +
    // 256 = 7884.
    EXPECT_EQ(std::string(r.constData() + 7368), name);
    gamma.GetCurveName(name);
    EXPECT_EQ(std::string(r.constData() + 7628), name);
    // Two empty strings would also have matched above, so the name has to be shown to hold
    // something.
    EXPECT_NE(std::string(name), "");
}

TEST_F(ICCDisplayProfileTest, NoLuminancesLeaveFlagsAndFieldsZero)
{
    ICCDisplayProfile writer;
    // Red differs from green here so that a gamma written to the wrong channel is caught: 2.4 *
    // 256 = 614.4 gives 0x0266, against 0x0233 for 2.2.
    writer.SetTRCGamma(2.2f, 2.4f, 2.4f);
    path = QDir::home().filePath("no-lum.icc");
    writer.CreateProfile(QUrl::fromLocalFile(path));
    writer.SetProfileWhitePoint(kWhite);
    writer.SetProfilePhosphors(kRed, kGreen, kBlue);
    writer.SetProfileCopyright("c");
    writer.SetProfileDescription("d");
    ASSERT_EQ(writer.WriteDisplayProfile(gamma), 0);
    const RawProfile raw = RawProfile::read(path);
    // Without a white luminance the flags at 12 and the luminance fields up to byte 31 must stay
    // zero; a reader then sees that nothing was given.
    EXPECT_EQ(raw.tag("TCPt")->mid(12, 20), QByteArray(20, '\0'));
    EXPECT_EQ(zentyr::test::be16(*raw.tag("gTRC"), 12), 0x0266);
    EXPECT_EQ(zentyr::test::be16(*raw.tag("rTRC"), 12), 0x0233);
}

TEST_F(ICCDisplayProfileTest, QV02CarriesTheHostTextOnceThenTheXml)
{
    // The text is used up by the first write. The second, from the same calibration, has to
    // produce the XML built from the readings instead.
    gamma.SetQV02("<Host>given</Host>");
    ASSERT_EQ(writeGamma22("first.icc"), 0);
    const QByteArray first = *RawProfile::read(path).tag("QV02");
    // 8 bytes of type header, 18 characters and the closing zero. The length is spelled out
    // because the header contains zeros.
    EXPECT_EQ(first, QByteArray("text\0\0\0\0<Host>given</Host>\0", 8 + 19));
    ASSERT_EQ(writeGamma22("second.icc"), 0);
    const QByteArray second = *RawProfile::read(path).tag("QV02");
    ASSERT_TRUE(second.endsWith('\0'));
    // The 8 header bytes and the final zero are left out, 9 in all, because the parser would take
    // them for content outside the document.
    QXmlStreamReader xml(second.mid(8, second.size() - 9));
    std::map<QString, QString> values;
    QString element;
    while (!xml.atEnd()) {
        // Text is filed under the element opened last, and blank text is skipped so that
        // indentation after a closing tag cannot overwrite a value.
        xml.readNext();
        if (xml.isStartElement())
            element = xml.name().toString();
        else if (xml.isCharacters() && !xml.isWhitespace())
            values[element] = xml.text().toString();
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(values["W"],
              QString("%1;%2;%3").arg(kWhite.X, 0, 'f', 4).arg(kWhite.Y, 0, 'f', 4).arg(kWhite.Z, 0, 'f', 4));
    EXPECT_EQ(values["R"].split(';').size(), 3);
    EXPECT_EQ(values.count("G") + values.count("B"), 2u);
}

TEST_F(ICCDisplayProfileTest, SampledCurvesAndMissingCurves)
{
    // Eleven points on a straight line from 0 to 1, so each sampled entry has a value that can be
    // worked out exactly.
    CSpline identity[3];
    for (CSpline& c : identity)
        c.InitSpline(kSplineLinear, 11, 0.0, 1.0);
    {
        ICCDisplayProfile writer;
        writer.SetTRCSplines(&identity[0], &identity[1], &identity[2]);
        ASSERT_EQ(write("sampled.icc", writer), 0);
        const QByteArray trc = *RawProfile::read(path).tag("bTRC");
        // 12 bytes of header and 256 entries of two bytes: 12 + 512 = 524. The size must hold
        // before the loop reads up to the last byte.
        ASSERT_EQ(trc.size(), 524);
        EXPECT_EQ(zentyr::test::be32(trc, 8), 256u);
        // An 8-bit step widens to 16 bits by 257, so that 255 lands on 65535 exactly.
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ(zentyr::test::be16(trc, 12 + 2 * i), i * 257) << i;
    }
    RecordingCallbacks::reports().clear();
    ICCDisplayProfile writer;  // red gamma 0 and no curves
    EXPECT_EQ(write("missing.icc", writer), 1024);
    ASSERT_EQ(RecordingCallbacks::reports().size(), 2u);
    for (const auto& report : RecordingCallbacks::reports()) {
        EXPECT_EQ(report.message, "#9");
        EXPECT_EQ(report.code, 1024);
        EXPECT_EQ(report.file, "ICCDisplayProfile");
    }
    // The write stops at the curves: the tags before them are in the file, while the video-card
    // table and the private tags, which come later, are not.
    EXPECT_EQ(RawProfile::read(path).signatures(),
              (std::vector<std::string>{"desc", "cprt", "wtpt", "rXYZ", "gXYZ", "bXYZ"}));
}

TEST_F(ICCDisplayProfileTest, DescriptionAndCopyrightForms)
{
    setPrefs({0, 0});
    {
        ICCDisplayProfile writer;
        writer.SetTRCGamma(2.2f, 2.2f, 2.2f);
        ASSERT_EQ(write("cprt3.icc", writer, "abc"), 0);
        // 8 bytes of header, three letters and a zero make 12. With four letters it is 13, and the
        // tag is filled up to 16.
        EXPECT_EQ(RawProfile::read(path).tag("cprt")->size(), 12);
        ICCDisplayProfile four;
        four.SetTRCGamma(2.2f, 2.2f, 2.2f);
        ASSERT_EQ(write("cprt4.icc", four, "abcd"), 0);
        EXPECT_EQ(RawProfile::read(path).tag("cprt")->size(), 16);
        // Version 2 text is 7-bit ASCII, whatever the host's copyright line holds.
        ICCDisplayProfile sign;
        sign.SetTRCGamma(2.2f, 2.2f, 2.2f);
        ASSERT_EQ(write("cprt-sign.icc", sign, "\xC2\xA9 2026 Orvanta\xE2\x84\xA2"), 0);
        const QByteArray text = RawProfile::read(path).tag("cprt")->mid(8);
        EXPECT_EQ(QByteArray(text.constData()), "(c) 2026 Orvanta?");
        EXPECT_EQ(text.size() % 4, 0);
    }
    // An empty description: the ASCII part is the time-stamped name, Unicode only its zero.
    ICCDisplayProfile empty;
    empty.SetTRCGamma(2.2f, 2.2f, 2.2f);
    path = QDir::home().filePath("empty-desc.icc");
    empty.CreateProfile(QUrl::fromLocalFile(path));
    empty.SetProfileWhitePoint(kWhite);
    empty.SetProfilePhosphors(kRed, kGreen, kBlue);
    empty.SetProfileCopyright("c");
    empty.SetProfileDescription(QString());
    ASSERT_EQ(empty.WriteDisplayProfile(gamma), 0);
    const QByteArray desc = *RawProfile::read(path).tag("desc");
    // The count includes the closing zero: 8 characters of "TINTARA " and 14 digits make 22, plus
    // one.
    ASSERT_EQ(zentyr::test::be32(desc, 8), 23u);
    const QByteArray ascii = desc.mid(12, 22);
    EXPECT_TRUE(ascii.startsWith("TINTARA "));
    EXPECT_EQ(ascii.mid(8).toStdString().find_first_not_of("0123456789"), std::string::npos);
    // The Unicode count follows the 12 header bytes, the 23 of ASCII and a 4-byte language code.
    EXPECT_EQ(zentyr::test::be32(desc, 12 + 23 + 4), 1u) << "Unicode count: the zero only";

    // 300 characters are cut to 255 in both forms.
    for (const int version : {0, 1}) {
        SCOPED_TRACE(version);
        setPrefs({version, 0});
        ICCDisplayProfile longer;
        longer.SetTRCGamma(2.2f, 2.2f, 2.2f);
        path = QDir::home().filePath("long.icc");
        longer.CreateProfile(QUrl::fromLocalFile(path));
        longer.SetProfileWhitePoint(kWhite);
        longer.SetProfilePhosphors(kRed, kGreen, kBlue);
        longer.SetProfileCopyright("c");
        longer.SetProfileDescription(QString(300, 'x'));
        ASSERT_EQ(longer.WriteDisplayProfile(gamma), 0);
        LcmsProfile profile(path);
        EXPECT_EQ(mluText(profile.h, cmsSigProfileDescriptionTag), std::string(255, 'x'));
    }
}

TEST_F(ICCDisplayProfileTest, MissingDescriptionIsWriterFailure108)
{
    // The description is never set, which is not the same as setting an empty one: that gets a
    // time-stamped name, this makes the write fail.
    ICCDisplayProfile writer;
    writer.SetTRCGamma(2.2f, 2.2f, 2.2f);
    path = QDir::home().filePath("nodesc.icc");
    writer.CreateProfile(QUrl::fromLocalFile(path));
    writer.SetProfileCopyright("c");
    EXPECT_EQ(writer.WriteDisplayProfile(gamma), -108);
    ASSERT_FALSE(RecordingCallbacks::reports().empty());
    EXPECT_EQ(RecordingCallbacks::reports().back().code, -108);
}

TEST_F(ICCDisplayProfileTest, RewritingLeavesNoTagOfTheOldFile)
{
    setPrefs({1, 0});
    ASSERT_EQ(writeGamma22("rewrite.icc"), 0);
    // Makes sure the first file did have the tag that version 2 leaves out; without this the check
    // after the second write would prove nothing.
    ASSERT_TRUE(RawProfile::read(path).tag("chad"));
    setPrefs({0, 0});
    ASSERT_EQ(writeGamma22("rewrite.icc"), 0);
    const RawProfile raw = RawProfile::read(path);
    EXPECT_FALSE(raw.tag("chad"));
    EXPECT_EQ(zentyr::test::be32(raw.bytes, 8), 0x02400000u);

    // A file that is no profile is simply replaced.
    zentyr::test::writeFile(path, "not a profile at all");
    ASSERT_EQ(writeGamma22("rewrite.icc"), 0);
    LcmsProfile profile(path);
    EXPECT_TRUE(profile.h);
}

TEST_F(ICCDisplayProfileTest, ParametricCurvesReadAsTheirGamma)
{
    ICCDisplayProfile writer;
    writer.SetTRCGamma(2.2f, 2.2f, 2.2f);
    path = QDir::home().filePath("para.icc");
    writer.CreateProfile(QUrl::fromLocalFile(path));
    // The curves are written here without WriteDisplayProfile, so the test has to fill the header
    // and write it before the first tag.
    writer.SetupProfileHeader();
    writer.WriteProfileHeader();
    ASSERT_EQ(writer.WriteTRCGammaUsingPara(), 0);
    writer.CloseProfile();
    const QByteArray para = *RawProfile::read(path).tag("gTRC");
    EXPECT_EQ(para.size(), 16);
    // The expected value starts from the float 2.2f, as the writer is given it, and cuts off the
    // fraction: 144179.2 becomes 144179.
    EXPECT_EQ(zentyr::test::be32(para, 12), uint32_t(int32_t(double(2.2f) * 65536.0)));
    LcmsProfile profile(path);
    auto* trc = static_cast<cmsToneCurve*>(cmsReadTag(profile.h, cmsSigGreenTRCTag));
    ASSERT_TRUE(trc);
    EXPECT_NEAR(cmsEstimateGamma(trc, 0.01), 2.2, 0.01);
    // The library's own reader must agree with lcms2. It needs the location, then the open, then
    // the read, and turns the single gamma into a curve of 11 points.
    TintaraTarget target;
    target.SetCFURL(QUrl::fromLocalFile(path));
    ASSERT_EQ(target.OpenTarget(), 0);
    ASSERT_EQ(target.ReadTarget(), 0);
    EXPECT_NEAR(target.GetCurveGamma(), 2.2, 1e-4);
    EXPECT_EQ(target.GetGreenTarget()->GetNumberOfPoints(), 11);
}

TEST_F(ICCDisplayProfileTest, UnknownDeviceClassLeavesClassAndSpacesZero)
{
    // Only the header in memory is looked at, so no file is created. A class the writer does not
    // know leaves the fields at 0 instead of passing the signature through.
    ICCProfile writer(sig("xxxx"));
    writer.SetupProfileHeader();
    EXPECT_EQ(writer.header().deviceClass, 0u);
    EXPECT_EQ(writer.header().colorSpace, 0u);
    EXPECT_EQ(writer.header().pcs, 0u);
    ICCProfile scanner(sig("scnr"));
    scanner.SetupProfileHeader();
    EXPECT_EQ(scanner.header().colorSpace, sig("RGB "));
}

}  // namespace

namespace {

TEST(PrivateTextTest, ReadersAcceptEveryFormOfTheText)
{
    // The same text in three wrappings: plain with and without its closing zero, so 17 or 16
    // bytes, and the multi-language form. The reader has to give identical characters, without the
    // zero.
    const struct Row {
        const char* name;
        QByteArray tag;
    } rows[] = {
        {"text-with-zero", QByteArray("text\0\0\0\0<W>1</W>\0", 17)},
        {"text-without-zero", QByteArray("text\0\0\0\0<W>1</W>", 16)},
        {"mluc", mlucTag(QStringLiteral("<W>1</W>"))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(readTextTag(row.tag), "<W>1</W>");
    }
    // In the mluc layout bytes 20 to 23 hold the string's length, so the tag now claims 127 bytes
    // where "abc" takes 6. The reader has to answer with an empty text and not read past the end.
    QByteArray lying = mlucTag(QStringLiteral("abc"));
    lying[23] = char(0x7F);  // string offset past the tag
    EXPECT_EQ(readTextTag(lying), "");
    // Two bytes are too short even for the type signature, which must also give an empty text.
    EXPECT_EQ(readTextTag(QByteArray("te", 2)), "");
}

}  // namespace
