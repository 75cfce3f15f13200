// Target and curve files, "Target.txt" curves, and hostile profiles handed to the reader.
#include "lutorix/TintaraTarget.h"
#include "lutorix/CalKinds.h"
#include "lutorix/ColorSpaces.h"
#include "lutorix/HostCallbacks.h"
#include "lutorix/ICCDisplayProfile.h"
#include "tests/lutorix/BoundRig.h"
#include "tests/lutorix/PrefsCallbacks.h"
#include "tests/support/ProfileReadBack.h"

#include <QDir>

#include <gtest/gtest.h>
#include <lcms2.h>

using namespace zentyr::lutorix;
using test::PrefsCallbacks;
using test::RecordingCallbacks;
using zentyr::test::RawProfile;

namespace {

// Gives each test a host whose callbacks answer the library's questions, together with helpers
// that write a target to disk and read one from a file or from bytes. The callback object is
// installed globally, so SetUp and TearDown have to stay a pair.
class TintaraTargetTest : public testing::Test {
protected:
    void SetUp() override
    {
        RBA_SetObject(callbacks.object());
        // Text 20 is the name given to a target that has none, and text 28 opens the report of a
        // failed read. Tests below compare against both, so the wording matters.
        PrefsCallbacks::texts()[20] = "Untitled.tgt";
        PrefsCallbacks::texts()[28] = "Sorry, there was a problem reading the Target file.";
        PrefsCallbacks::texts()[29] = "Sorry, there was a problem writing the Target file.";
    }
    // TearDown runs before the members are destroyed, so the library lets go of the callback
    // object while it still exists.
    void TearDown() override { RBA_SetObject(nullptr); }

    static QString file(const QString& name) { return QDir::home().filePath(name); }

    // Writes a target with the given fields; the curves are 11-point gamma 2.2 curves.
    static void writeTarget(const QString& path, int32_t code, double black, double white, double curveGamma)
    {
        TintaraTarget target;
        target.SetCFURL(QUrl::fromLocalFile(path));
        target.CreateGammaTarget(2.2, 11);
        // This value decides how the curves are stored, not their shape: 2.2 writes a single gamma
        // entry for each channel, while -1 writes the 11 sampled points.
        target.SetCurveGamma(curveGamma);
        target.SetWhitePoint({0.95, 1.0, 1.08});
        target.SetWhitePointKelvin(code);
        target.SetBlackLuminance(black);
        target.SetWhiteLuminance(white);
        // A failed ASSERT leaves this helper but not the calling test, which then goes on without
        // a complete file.
        ASSERT_EQ(target.CreateTarget(), 0);
        ASSERT_EQ(target.WriteTarget(), 0);
        ASSERT_EQ(target.CloseTarget(), 0);
        zentyr::test::keepSeed(path);
    }
    // Opens and then reads, and code keeps the first failure. The target is returned in either
    // case, so a test can look at what a failed read left behind.
    static std::unique_ptr<TintaraTarget> read(const QString& path, int16_t* code)
    {
        auto target = std::make_unique<TintaraTarget>();
        target->SetCFURL(QUrl::fromLocalFile(path));
        *code = target->OpenTarget();
        if (*code == 0)
            *code = target->ReadTarget();
        return target;
    }
    // Reads a profile from memory. If the bytes cannot be parsed as a profile, code is the
    // parser's status and the target stays empty. No file is set, so reports made on this path
    // cannot name one.
    static std::unique_ptr<TintaraTarget> readBytes(const QByteArray& bytes, int16_t* code)
    {
        auto target = std::make_unique<TintaraTarget>();
        int16_t status = 0;
        auto profile = ProfileElements::fromBytes(bytes, &status);
        *code = status;
        if (profile) {
            target->SetProfileRef(std::move(profile));
            *code = target->ReadTarget();
        }
        return target;
    }

    // The host must be declared before the callbacks, which are built from it; destruction then
    // runs in the opposite order.
    test::CoreHost core;
    PrefsCallbacks callbacks{core.host()};
};

TEST_F(TintaraTargetTest, WhitePointCodesAndLuminancesRoundTrip)
{
    // In the flags, 0x01 marks a kelvin value, 0x10 the native white and 0x08 a daylight code,
    // while 0x06 covers the two luminances. A daylight code is negative in memory but stored as a
    // positive number: -65 is written as 65 at offset 28. Code 0 sets no white flag and leaves the
    // white to its XYZ tag.
    const struct Row {
        const char* name;
        int32_t code;
        uint32_t flags;
        int offset;  // where the number stands, 0 none
        uint32_t stored;
        int32_t readBack;
    } rows[] = {
        {"kelvin", 6500, 0x01 | 0x06, 16, 6500, 6500},
        {"native", -1, 0x10 | 0x06, 0, 0, -1},
        {"daylight", -65, 0x08 | 0x06, 28, 65, -65},
        {"xyz", 0, 0x06, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = file(QString("%1.tgt").arg(row.name));
        writeTarget(path, row.code, 0.25, 120.5, 2.2);
        const QByteArray tcpt = *RawProfile::read(path).tag("TCPt");
        ASSERT_EQ(tcpt.size(), 32);
        EXPECT_EQ(zentyr::test::be32(tcpt, 8), 1u);
        EXPECT_EQ(zentyr::test::be32(tcpt, 12), row.flags);
        if (row.offset) {
            EXPECT_EQ(zentyr::test::be32(tcpt, row.offset), row.stored);
        }
        // White luminance is stored as a whole part and a fraction in 65536ths: 120.5 becomes 120
        // and 0.5 * 65536 = 32768.
        EXPECT_EQ(zentyr::test::be16(tcpt, 24), 120);
        EXPECT_EQ(zentyr::test::be16(tcpt, 26), 32768);
        // Starting from -1 makes sure that a 0 was really written by the read.
        int16_t code = -1;
        auto target = read(path, &code);
        ASSERT_EQ(code, 0);
        EXPECT_EQ(target->GetWhitePointKelvin(), row.readBack);
        // 120.5 and 0.25 fit the fixed-point fractions exactly and can be compared for equality;
        // 1.08 does not, hence the tolerance for Z below.
        EXPECT_EQ(target->GetWhiteLuminance(), 120.5);
        EXPECT_EQ(target->GetBlackLuminance(), 0.25);
        EXPECT_EQ(target->PD_GetVersion(), 1u);
        EXPECT_NEAR(target->GetWhitePoint().Z, 1.08, 1e-4);
    }
    // A luminance of -1 means not set. Its flag is then left out, and reading gives -1 again
    // instead of 0.
    writeTarget(file("unset.tgt"), 0, -1.0, -1.0, 2.2);
    EXPECT_EQ(zentyr::test::be32(*RawProfile::read(file("unset.tgt")).tag("TCPt"), 12), 0u);
    int16_t code = -1;
    auto target = read(file("unset.tgt"), &code);
    EXPECT_EQ(target->GetWhiteLuminance(), -1.0);
    EXPECT_EQ(target->GetBlackLuminance(), -1.0);
}

TEST_F(TintaraTargetTest, HeaderAndTagsOfATargetFile)
{
    writeTarget(file("header.tgt"), 6500, -1, -1, 2.2);
    const RawProfile raw = RawProfile::read(file("header.tgt"));
    // The comparison includes the order of the tags, which other tests use to find a tag's row in
    // the table.
    EXPECT_EQ(raw.signatures(), (std::vector<std::string>{"wtpt", "TCPt", "rTRC", "gTRC", "bTRC"}));
    EXPECT_EQ(raw.bytes.mid(4, 4), "appl");
    EXPECT_EQ(zentyr::test::be32(raw.bytes, 8), 0x02000000u);
    EXPECT_EQ(raw.bytes.mid(12, 12), "mntrRGB XYZ ");
    EXPECT_EQ(raw.bytes.mid(36, 8), "acspAPPL");
    EXPECT_EQ(zentyr::test::be32(raw.bytes, 80), 0u) << "no creator";
    // A curve type, four reserved bytes, a count of 1 and then the gamma in 256ths: 2.2 * 256 =
    // 563.2, stored as 563 or 0x0233.
    EXPECT_EQ(*raw.tag("rTRC"), QByteArray::fromHex("6375727600000000000000010233"));
    // Opening the file with lcms2 checks it against a reader that shares no code with the writer.
    cmsHPROFILE profile = cmsOpenProfileFromFile(file("header.tgt").toLocal8Bit().constData(), "r");
    ASSERT_TRUE(profile);
    EXPECT_EQ(cmsGetDeviceClass(profile), cmsSigDisplayClass);
    EXPECT_TRUE(cmsReadTag(profile, cmsSigGreenTRCTag));
    cmsCloseProfile(profile);
}

TEST_F(TintaraTargetTest, CurvesReadBack)
{
    // Gamma 2.2: one entry 563, three 11-point curves and a curve gamma of 563/256.
    writeTarget(file("g22.tgt"), 0, -1, -1, 2.2);
    int16_t code = -1;
    auto gamma22 = read(file("g22.tgt"), &code);
    ASSERT_EQ(code, 0);
    // The gamma comes back as stored, 563 / 256 = 2.19921875, and not as the 2.2 that was set. The
    // red curve checked below is rebuilt from this rounded value.
    EXPECT_EQ(gamma22->GetCurveGamma(), 2.19921875);
    ASSERT_TRUE(gamma22->GetBlueTarget());
    EXPECT_EQ(gamma22->GetBlueTarget()->GetNumberOfPoints(), 11);
    EXPECT_NEAR(gamma22->GetRedTarget()->GetY(5), std::pow(0.5, 2.19921875), 1e-9);
    EXPECT_EQ(gamma22->ReadTarget(), 0) << "a second read changes nothing";

    // Sampled 11-point curves stay 11 points, each channel its own.
    TintaraTarget sampled;
    sampled.SetCFURL(QUrl::fromLocalFile(file("s11.crv")));
    CSpline curves[3];
    for (int c = 0; c < 3; ++c) {
        curves[c].InitSpline(kSplineLinear, 11, 0.0, 1.0);
        // The gammas 1.8, 2.0 and 2.2 differ, so channels swapped on the way out or back would be
        // noticed.
        curves[c].SetSplineGamma(1.8 + 0.2 * c);
    }
    sampled.SetRedTarget(&curves[0]);
    sampled.SetGreenTarget(&curves[1]);
    sampled.SetBlueTarget(&curves[2]);
    // With -1 there is no gamma to store, so the sampled points themselves have to be written.
    sampled.SetCurveGamma(-1);
    ASSERT_EQ(sampled.CreateTarget(), 0);
    ASSERT_EQ(sampled.WriteCurve(), 0);
    sampled.CloseTarget();
    zentyr::test::keepSeed(file("s11.crv"));
    EXPECT_EQ(RawProfile::read(file("s11.crv")).signatures(), (std::vector<std::string>{"rTRC", "gTRC", "bTRC"}));
    // Twelve bytes of type, reserved space and count, then 11 entries of two bytes each.
    EXPECT_EQ(RawProfile::read(file("s11.crv")).tag("gTRC")->size(), 12 + 22);
    auto back = read(file("s11.crv"), &code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(back->GetCurveGamma(), -1.0);
    EXPECT_EQ(back->GetGreenTarget()->GetNumberOfPoints(), 11);
    EXPECT_EQ(back->GetGreenTarget()->GetSplineType(), kSplineLinear);
    // Entries have 16 bits, so a value read back may be off by a rounding step of that size.
    EXPECT_NEAR(back->GetGreenTarget()->GetY(3), curves[1].GetY(3), 1.0 / 65535);
    EXPECT_NEAR(back->GetBlueTarget()->GetY(3), curves[2].GetY(3), 1.0 / 65535);

    // 256 entries resampled to 11; an empty curve is the identity with gamma 1.
    QByteArray entries256("curv\0\0\0\0\0\0\x01\0", 12);
    // Entry i is i * 257, which runs from 0 to exactly 65535 and so equals i / 255. ICC numbers
    // are stored high byte first.
    for (int i = 0; i < 256; ++i)
        entries256.append(char((i * 257) >> 8)).append(char((i * 257) & 0xFF));
    const QByteArray header = RawProfile::read(file("s11.crv")).bytes.left(128);
    auto resampled = readBytes(
        zentyr::test::buildProfile(header, {{"rTRC", entries256}, {"gTRC", entries256}, {"bTRC", entries256}}), &code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(resampled->GetRedTarget()->GetNumberOfPoints(), 11);
    // The entries describe y = x, so point 7 of the 11 has to be 0.7.
    EXPECT_NEAR(resampled->GetRedTarget()->GetY(7), 0.7, 1e-6);
    auto identity =
        readBytes(zentyr::test::buildProfile(header, {{"rTRC", QByteArray("curv\0\0\0\0\0\0\0\0", 12)}}), &code);
    // The profile holds just a red curve, and that is enough for the read to succeed. A count of 0
    // gives the identity as a 3-point curve.
    ASSERT_EQ(code, 0);
    EXPECT_EQ(identity->GetCurveGamma(), 1.0);
    EXPECT_EQ(identity->GetRedTarget()->GetNumberOfPoints(), 3);
    EXPECT_DOUBLE_EQ(identity->GetRedTarget()->GetY(1), 0.5);
}

// Starts from a valid file and changes a single header field for each row, so the code and the
// report can be put down to that field.
TEST_F(TintaraTargetTest, ChecksAndMissingCurve)
{
    writeTarget(file("base.tgt"), 0, -1, -1, 2.2);
    const QByteArray good = zentyr::test::readFile(file("base.tgt"));
    const struct Row {
        const char* name;
        int offset;
        QByteArray bytes;
        int16_t code;
        std::string report;
    } rows[] = {
        {"printer", 12, "prtr", 1, "#31"},
        {"scanner", 12, "scnr", 1, "#31"},
        {"version-1", 8, QByteArray("\x01\x00\x00\x00", 4), 1, "#30"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingCallbacks::reports().clear();
        QByteArray bytes = good;
        // The replacement is as long as the bytes it covers, so the offsets in the tag table stay
        // right.
        bytes.replace(row.offset, row.bytes.size(), row.bytes);
        int16_t code = 0;
        readBytes(bytes, &code);
        EXPECT_EQ(code, row.code);
        // A refusal must be reported exactly once, and the report carries 0 where the call itself
        // returns 1.
        ASSERT_EQ(RecordingCallbacks::reports().size(), 1u);
        EXPECT_EQ(RecordingCallbacks::reports()[0].message, row.report);
        EXPECT_EQ(RecordingCallbacks::reports()[0].code, 0);
    }
    RecordingCallbacks::reports().clear();
    const RawProfile raw = RawProfile::parse(good);
    int16_t code = 0;
    // The white point is kept and the curves are left out, so the read gets past the header checks
    // and fails at the missing curve.
    readBytes(zentyr::test::buildProfile(good.left(128), {{"wtpt", *raw.tag("wtpt")}}), &code);
    EXPECT_EQ(code, kTGT_ErrNoCurve);
    ASSERT_EQ(RecordingCallbacks::reports().size(), 1u);
    // The message joins text 28, the number 6 and a placeholder for the file, since the profile
    // came from memory. The code of the report, 130, is separate from the code returned.
    EXPECT_EQ(RecordingCallbacks::reports()[0].message,
              "Sorry, there was a problem reading the Target file. (6) [??Unknown File Name??]");
    EXPECT_EQ(RecordingCallbacks::reports()[0].code, 130);
}

TEST_F(TintaraTargetTest, HostileProfilesAreRefusedWithACode)
{
    writeTarget(file("victim.tgt"), 6500, 1.0, 100.0, 2.2);
    const QByteArray good = zentyr::test::readFile(file("victim.tgt"));
    const RawProfile raw = RawProfile::parse(good);
    // The table's rows start at 132, after the 128-byte header and the 4-byte count, and take 12
    // bytes each. Within a row the offset stands at +4 and the size at +8. For rTRC, the third
    // tag, the row begins at 132 + 24 = 156.
    const auto rowOffset = [&](const std::string& signature) {
        for (size_t i = 0; i < raw.rows.size(); ++i)
            if (raw.rows[i].signature == signature)
                return int(132 + 12 * i);
        return -1;
    };
    // Returns a copy of the valid file with one 32-bit number replaced, high byte first, so the
    // rows do not affect one another.
    const auto patched = [&](int offset, uint32_t value) {
        QByteArray bytes = good;
        for (int i = 0; i < 4; ++i)
            bytes[offset + i] = char(value >> (24 - 8 * i));
        return bytes;
    };
    // The count claims 65535 entries, or 131070 bytes, while 64 bytes follow. The reader has to
    // compare the count with the tag's size before it reads entries.
    QByteArray huge("curv\0\0\0\0\0\0\xFF\xFF", 12);
    huge.append(QByteArray(64, '\x7F'));
    // A curve whose table row points outside the file counts as absent and gives the no-curve
    // code. A curve that is present but has the wrong type, or a count larger than its data, gives
    // the bad-curve code: 9 entries need 18 bytes, and that row supplies 2. A file cut inside its
    // header, or a white tag without its numbers, is malformed.
    const struct Row {
        const char* name;
        QByteArray bytes;
        int16_t code;
    } rows[] = {
        {"truncated-header", good.left(100), kProfileMalformed},
        {"tag-offset-past-end", patched(rowOffset("rTRC") + 4, 0x00100000), kTGT_ErrNoCurve},
        {"tag-size-larger-than-file", patched(rowOffset("rTRC") + 8, uint32_t(good.size()) * 4), kTGT_ErrNoCurve},
        {"curve-count-65535",
         zentyr::test::buildProfile(good.left(128), {{"rTRC", huge}, {"gTRC", huge}, {"bTRC", huge}}),
         kTGT_ErrBadCurveTag},
        {"curve-count-beyond-tag",
         zentyr::test::buildProfile(good.left(128), {{"rTRC", QByteArray("curv\0\0\0\0\0\0\0\x09\0\0", 14)}}),
         kTGT_ErrBadCurveTag},
        {"wrong-curve-type",
         zentyr::test::buildProfile(good.left(128), {{"rTRC", QByteArray("XYZ \0\0\0\0\0\0\0\x01\0\0", 14)}}),
         kTGT_ErrBadCurveTag},
        {"short-white",
         zentyr::test::buildProfile(good.left(128),
                                    {{"wtpt", QByteArray("XYZ \0\0\0\0", 8)}, {"rTRC", *raw.tag("rTRC")}}),
         kProfileMalformed},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Starting from 0 means that a refusal has to be written by the code under test.
        int16_t code = 0;
        auto target = readBytes(row.bytes, &code);
        EXPECT_EQ(code, row.code);
    }
    // A private record shorter than its fields: what it holds is read, the rest reads as 0.
    QByteArray shortRecord = raw.tag("TCPt")->left(22);
    int16_t code = -1;
    auto target = readBytes(
        zentyr::test::buildProfile(good.left(128), {{"TCPt", shortRecord}, {"rTRC", *raw.tag("rTRC")}}), &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(target->GetWhitePointKelvin(), 6500);
    EXPECT_EQ(target->GetBlackLuminance(), 1.0);
    EXPECT_EQ(target->GetWhiteLuminance(), 0.0) << "flag set, fields missing";
    EXPECT_EQ(target->PD_GetTargetGamma(), 0.0);
    EXPECT_EQ(target->PD_GetByteOrder(), 0);
    xyzColor w;
    // The record exists but has no measurements, which is a different code from having no private
    // data at all. One variable can serve for all four outputs because only the code is checked.
    EXPECT_EQ(target->PD_GetRGBW(&w, &w, &w, &w), kTGT_ErrNoMeasurements);
}

TEST_F(TintaraTargetTest, TextCurves)
{
    // A text curve is a count followed by that many values. 256 values become sampled data, 3 or 5
    // stay as they are, and 4 are resampled to 11 points; counts of 1 and 257 are refused. 1e39 is
    // too large for a float and 1e400 for a double, yet both are reported as out of range and not
    // as infinite. 1e-400 shrinks to 0, which is refused in the middle of a curve.
    const struct Row {
        const char* name;
        const char* text;
        int16_t code;
        int points;
        int32_t kind;
        int notFinite = 0;  // the point (from 1) that refuses the curve, named with the file
        const char* why = "is not a finite number";
    } rows[] = {
        {"256", nullptr, 0, 256, kSplineData},
        {"3", "3 0 0.25 1", 0, 3, kSplineLinear},
        {"5", "5\n0 0.1 0.3 0.6 1.0\n", 0, 5, kSplineLinear},
        {"4-resampled", "4 0 0.2 0.5 1", 0, 11, kSplineLinear},
        {"count-1", "1 0.5", 2, 0, 0},
        {"count-257", "257 0 1", 2, 0, 0},
        {"missing-values", "5 0 0.5", 2, 0, 0},
        {"no-count", "abc", 2, 0, 0},
        {"nan", "3 0 nan 1", 2, 0, 0, 2},
        {"NaN-signed", "3 0 0.5 -NaN", 2, 0, 0, 3},
        {"inf", "5 inf 0.1 0.3 0.6 1.0", 2, 0, 0, 1},
        {"infinity-plus", "3 0 +infinity 1", 2, 0, 0, 2},
        {"minus-inf", "11 0 0.1 0.2 0.3 -inf 0.5 0.6 0.7 0.8 0.9 1", 2, 0, 0, 5},
        {"nan-payload", "4 0 0.2 nan(1) 1", 2, 0, 0, 3},
        {"overflow", "3 0 1e39 1", 2, 0, 0, 2, "lies outside 0 to 1"},
        {"overflow-double", "3 0 1e400 1", 2, 0, 0, 2, "lies outside 0 to 1"},
        {"underflow-is-0", "3 0 1e-400 1", 2, 0, 0, 2,
         "is black in the middle of the curve: its gamma lies beyond 3.0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingCallbacks::reports().clear();
        QByteArray text = row.text ? QByteArray(row.text) : QByteArray("256");
        // The row without a text gets its 256 values here, an even ramp from 0 to 1.
        if (!row.text)
            for (int i = 0; i < 256; ++i)
                text.append(' ').append(QByteArray::number(i / 255.0));
        const QString path = file(QString("Target-%1.TXT").arg(row.name));
        zentyr::test::writeFile(path, text);
        TintaraTarget target;
        target.SetCFURL(QUrl::fromLocalFile(path));
        EXPECT_EQ(target.OpenTarget(), row.code);
        if (row.code) {
            EXPECT_EQ(RecordingCallbacks::reports().size(), 1u);
            // Going on to the next row instead of asserting lets the rest of the table run after a
            // failure.
            if (RecordingCallbacks::reports().empty())
                continue;
            QString message = "TintaraTarget::ReadTargetFromText-goofy point value";
            // The path and the reason are filled in by one call, so a percent sign followed by a
            // digit in the path is not taken for a placeholder. A wrong count or missing values
            // get the bare message, without this addition.
            if (row.notFinite)
                message += QString(": point %1 of \"%2\" %3").arg(row.notFinite).arg(path, row.why);
            EXPECT_EQ(RecordingCallbacks::reports()[0].message, message.toStdString());
            EXPECT_EQ(RecordingCallbacks::reports()[0].code, 2);
            EXPECT_EQ(target.GetRedTarget(), nullptr) << "no curve through the values read";
            continue;
        }
        const bool allThree = target.GetRedTarget() && target.GetGreenTarget() && target.GetBlueTarget();
        EXPECT_TRUE(allThree) << "a curve for each channel";
        if (!allThree)
            continue;
        for (const CSpline* curve : {target.GetRedTarget(), target.GetGreenTarget(), target.GetBlueTarget()}) {
            EXPECT_EQ(curve->GetNumberOfPoints(), row.points);
            EXPECT_EQ(curve->GetSplineType(), row.kind);
        }
        // A text file holds a single curve, and all three channels receive it.
        EXPECT_EQ(target.GetRedTarget()->GetY(1), target.GetBlueTarget()->GetY(1));
        // The points were given one by one, so no gamma is named and the value stays -1.
        EXPECT_EQ(target.GetCurveGamma(), -1.0);
    }
    RecordingCallbacks::reports().clear();
    TintaraTarget missing;
    // The folder does not exist, so opening fails with code 1 and the system's own error text;
    // unusable content gives code 2.
    EXPECT_EQ(missing.ReadTargetFromText(file("absent/Curve.txt").toUtf8().constData()), 1);
    ASSERT_EQ(RecordingCallbacks::reports().size(), 1u);
    EXPECT_EQ(RecordingCallbacks::reports()[0].message,
              "TintaraTarget::ReadTargetFromText - error opening " + file("absent/Curve.txt").toStdString() +
                  ": No such file or directory");
    EXPECT_EQ(RecordingCallbacks::reports()[0].code, 1);
}

TEST_F(TintaraTargetTest, GammaObjectLoadsAndSavesTargets)
{
    zentyr::test::writeFile(file("Target.txt"), "3 0 0.3 1");
    CCalGB gamma;
    // A value other than the expected result, so the check below shows that loading replaced it.
    gamma.mTargetKelvin = 5000;
    TintaraTarget text;
    text.SetCFURL(QUrl::fromLocalFile(file("Target.txt")));
    ASSERT_EQ(gamma.OpenTargetFile(text), 0);
    EXPECT_EQ(gamma.GetTargetKelvin(), 0);
    // A text file names no white, so the target falls back to 6500 kelvin, scaled to Y = 1, with a
    // code of 0.
    EXPECT_NEAR(gamma.mTargetWhite.X, Kelvin2XYZ(6500).X / Kelvin2XYZ(6500).Y, 1e-9);
    EXPECT_EQ(gamma.mLuminanceMode, 0);
    EXPECT_EQ(gamma.mTargetGamma, -1.0);
    ASSERT_TRUE(gamma.GetGreenTarget());
    // The values pass through a float on the way in, so the expected number is 0.3 rounded to a
    // float and not the double 0.3.
    EXPECT_DOUBLE_EQ(gamma.GetGreenTarget()->GetY(1), double(0.3f));

    // Save in measured mode and load into a fresh object.
    gamma.mLuminanceMode = 1;
    gamma.SetTargetFileWhiteLuminance(110.25);
    gamma.SetTargetFileBlackLuminance(0.5);
    // The cast selects the overload that takes a white point code; -65 is the daylight code.
    gamma.SetTargetWhitePoint(int16_t(-65));
    TintaraTarget saved;
    saved.SetCFURL(QUrl::fromLocalFile(file("saved.tgt")));
    ASSERT_EQ(gamma.SaveTargetFile(saved), 0);
    char path[1024];
    gamma.GetTargetPath(path);
    // The path is returned in the classic Mac form, with colons between its parts.
    EXPECT_TRUE(std::string(path).find(":saved.tgt") != std::string::npos) << path;
    CCalGB loaded;
    TintaraTarget again;
    again.SetCFURL(QUrl::fromLocalFile(file("saved.tgt")));
    ASSERT_EQ(loaded.OpenTargetFile(again), 0);
    EXPECT_EQ(loaded.GetTargetKelvin(), -65);
    EXPECT_EQ(loaded.GetTargetFileWhiteLuminance(), 110.25);
    EXPECT_EQ(loaded.mLuminanceMode, 1);
    // The curves had no gamma, so they were saved as samples and keep the 3 points of the text
    // file.
    EXPECT_EQ(loaded.GetRedTarget()->GetNumberOfPoints(), 3);
    EXPECT_TRUE(loaded.CanUndo());

    // A curve file leaves white and luminances alone and names the target "Untitled.tgt".
    TintaraTarget curves;
    curves.SetCFURL(QUrl::fromLocalFile(file("saved.crv")));
    ASSERT_EQ(gamma.SaveCurveFile(curves), 0);
    CCalGB other;
    // The kelvin value has to survive loading a curve file, while the gamma of 2.4 has to give way
    // to -1, because the curves now come from samples.
    other.mTargetKelvin = 5000;
    other.mTargetGamma = 2.4;
    TintaraTarget curveFile;
    curveFile.SetCFURL(QUrl::fromLocalFile(file("saved.crv")));
    ASSERT_EQ(other.OpenCurveFile(curveFile), 0);
    EXPECT_EQ(other.GetTargetKelvin(), 5000);
    EXPECT_EQ(other.mTargetGamma, -1.0);
    char name[1024];
    other.GetTargetName(name);
    // This is text 20 without its extension.
    EXPECT_STREQ(name, "Untitled");
}

// A display fresh from its defaults takes a file's curves as the file has them, whatever gamma
// the file names: a gamma target's 11-point curves, sampled ones, and a curve file's.
TEST_F(TintaraTargetTest, LoadedCurvesStayAsTheFileHasThem)
{
    // Both files hold the same gamma 2.2 shape; one stores it as a single gamma entry and the
    // other as 11 samples.
    writeTarget(file("gamma.tgt"), 6500, -1, -1, 2.2);
    writeTarget(file("sampled.tgt"), 6500, -1, -1, -1.0);
    zentyr::test::writeFile(file("Target.txt"), "5 0 0.1 0.3 0.6 1");
    // The member pointer lets one loop run both ways of loading. The third case opens a full
    // target through OpenCurveFile, which takes over its curves.
    const struct {
        const char* name;
        const char* file;
        int16_t (Gamma::*open)(TintaraTarget&);
        double gamma;
    } cases[] = {
        {"a gamma target", "gamma.tgt", &Gamma::OpenTargetFile, 563 / 256.0},
        {"a sampled target", "sampled.tgt", &Gamma::OpenTargetFile, -1.0},
        {"a curve file", "sampled.tgt", &Gamma::OpenCurveFile, -1.0},
        {"a text curve", "Target.txt", &Gamma::OpenTargetFile, -1.0},
    };
    test::BoundRig display;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int16_t code = -1;
        // A separate read of the same file supplies the expected curves, so the comparison is with
        // what the reader yields and not with an ideal gamma curve.
        const auto asRead = read(file(c.file), &code);
        ASSERT_EQ(code, 0);
        CCalGB gamma;
        // The defaults bring curves of their own, and loading has to replace these completely,
        // point count and kind included.
        ASSERT_EQ(gamma.CreateDefault(), 0);
        TintaraTarget target;
        target.SetCFURL(QUrl::fromLocalFile(file(c.file)));
        ASSERT_EQ((gamma.*c.open)(target), 0);
        EXPECT_EQ(gamma.mTargetGamma, c.gamma);
        const CSpline* fileCurves[3] = {asRead->GetRedTarget(), asRead->GetGreenTarget(), asRead->GetBlueTarget()};
        for (int ch = 0; ch < 3; ++ch) {
            SCOPED_TRACE(ch);
            // The curve in use and the one kept for a reset must both match the file; otherwise a
            // reset would bring back a different shape.
            for (const CSpline* held : {gamma.mTargetCurve[ch].get(), gamma.mResetCurve[ch].get()}) {
                ASSERT_TRUE(held && fileCurves[ch]);
                ASSERT_EQ(held->GetNumberOfPoints(), fileCurves[ch]->GetNumberOfPoints());
                EXPECT_EQ(held->GetSplineType(), fileCurves[ch]->GetSplineType());
                // Equality without a tolerance is possible because both sides come from the same
                // reader, and loading must not resample or refit.
                for (int i = 0; i < held->GetNumberOfPoints(); ++i)
                    EXPECT_EQ(held->GetY(i), fileCurves[ch]->GetY(i)) << i;
            }
        }
    }
}

TEST_F(TintaraTargetTest, RewritingATargetDropsTheOldFilesTags)
{
    writeTarget(file("over.tgt"), 0, -1, -1, 2.2);
    QByteArray bytes = zentyr::test::readFile(file("over.tgt"));
    RawProfile raw = RawProfile::parse(bytes);
    std::vector<std::pair<std::string, QByteArray>> tags;
    // Copies the tags in their file order and then adds one that the library did not write here.
    for (const std::string& s : raw.signatures())
        tags.push_back({s, *raw.tag(s)});
    tags.push_back({"desc", QByteArray("text\0\0\0\0old\0", 12)});
    zentyr::test::writeFile(file("over.tgt"), zentyr::test::buildProfile(bytes.left(128), tags));
    TintaraTarget curves;
    curves.SetCFURL(QUrl::fromLocalFile(file("over.tgt")));
    curves.CreateGammaTarget(1.8, 11);
    ASSERT_EQ(curves.CreateTarget(), 0);
    // Writing to an existing path replaces the whole file: the white point, the private record and
    // the added description all disappear, and just the three curves remain.
    ASSERT_EQ(curves.WriteCurve(), 0);
    EXPECT_EQ(RawProfile::read(file("over.tgt")).signatures(), (std::vector<std::string>{"rTRC", "gTRC", "bTRC"}));
}

TEST_F(TintaraTargetTest, PrivateDataOfADisplayProfile)
{
    test::BoundRig display;
    CCalRGB gamma;
    gamma.mDisplayDescriptor.SetDisplayInformation(display.uuid(), 0);
    // The colour ramps have 2 samples and the gray ramp 4. The test gives values to index 1 of red
    // and of gray, and PD_GetRGBW is expected to return exactly those two as red and white.
    gamma.mUncorrectedRaw.mCount[0] = gamma.mUncorrectedRaw.mCount[1] = gamma.mUncorrectedRaw.mCount[2] = 2;
    gamma.mUncorrectedRaw.mCount[3] = 4;
    // Red alone gets a time, so its stamp must be filled in while green's stays blank.
    gamma.mUncorrectedRaw.mTime[0] = 1700000000;
    gamma.mUncorrectedRaw.mRedRaw[1] = {41, 21, 2};
    gamma.mUncorrectedRaw.mGraRaw[1] = {90, 95, 100};
    gamma.mTargetGamma = 2.2;
    gamma.mTargetKelvin = 6500;
    gamma.mGrayBalanced = 0;
    // The profile is created first, then its fields are set, and WriteDisplayProfile adds the
    // private record from gamma before the file is closed. Reading it back through a target checks
    // both classes against each other.
    ICCDisplayProfile writer;
    writer.CreateProfile(QUrl::fromLocalFile(file("display.icc")));
    writer.SetProfileWhitePoint({95, 100, 108});
    writer.SetProfilePhosphors({41, 21, 2}, {36, 72, 12}, {18, 7, 95});
    writer.SetTRCGamma(2.2f, 2.2f, 2.2f);
    writer.SetProfileCopyright("c");
    writer.SetProfileDescription("d");
    ASSERT_EQ(writer.WriteDisplayProfile(gamma), 0);
    writer.CloseProfile();

    int16_t code = -1;
    auto target = read(file("display.icc"), &code);
    ASSERT_EQ(code, 0);
    // A display profile carries version 5 of the private record, where a target file carries
    // version 1.
    EXPECT_EQ(target->PD_GetVersion(), 5u);
    EXPECT_EQ(target->PD_GetByteOrder(), 1);
    EXPECT_EQ(target->PD_GetDisplayType(), 0);
    // The gamma returns through a stored number of limited precision, so it is compared with a
    // tolerance.
    EXPECT_NEAR(target->PD_GetTargetGamma(), 2.2, 1e-4);
    EXPECT_EQ(target->PD_GetTargetKelvin(), 6500);
    EXPECT_EQ(target->PD_GetGrayBalanced(), 0);
    EXPECT_EQ(target->GetPlatform(), sig("APPL"));
    char stamps[4][12];
    target->PD_GetRawTimeStamp(stamps);
    EXPECT_NE(std::string(stamps[0], 12), std::string(12, ' '));
    EXPECT_EQ(std::string(stamps[1], 12), std::string(12, ' '));
    xyzColor r, g, b, w;
    ASSERT_EQ(target->PD_GetRGBW(&r, &g, &b, &w), 0);
    EXPECT_NEAR(r.X, 41, 1e-4);
    EXPECT_NEAR(w.Y, 95, 1e-4) << "entry count - 1 of the gray ramp";

    writeTarget(file("nopd.tgt"), 0, -1, -1, 2.2);
    TintaraTarget plain;
    xyzColor untouched{7, 7, 7};
    // This target was never opened, so there is no private record. The call has to say so and
    // leave the caller's values as they were.
    EXPECT_EQ(plain.PD_GetRGBW(&untouched, &untouched, &untouched, &untouched), kTGT_ErrNoPrivateData);
    EXPECT_EQ(untouched.X, 7);
}

}  // namespace
