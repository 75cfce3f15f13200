/*
 * Tests reading, updating and restoring the vcgt table, the video card curves stored in a
 * display's ICC profile, and the copy of it kept under QV00. The fixture assigns a profile file to
 * a simulated display. The tests then call the store's functions for that display and look at the
 * file itself, its raw tags read through lcms2, its bytes or its modification time. Reading QV00
 * can write to the profile, so the order of calls matters in the tests that restore.
 */
#include "common/store/device/VideoCardGamma.h"

#include "tests/common/store/StoreTestSupport.h"
#include "tests/support/ProfileReadBack.h"
#include "tests/support/SimulatedRig.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <gtest/gtest.h>
#include <lcms2.h>

namespace zentyr::store {
namespace {

using namespace ICCSupport;

class VideoCardGammaTest : public ::testing::Test {
protected:
    zentyr::test::SimulatedRig rig{zentyr::test::SimulatedRig::builtInPanels({256, 1024})};
    // These outputs are shared by all calls in a test, so a value from an earlier get stays until
    // a later one replaces it.
    ChannelArray red, green, blue;
    int64_t entrySize = -1, entryCount = -1;

    // Both writes must go to the same path, because the display goes on pointing at the file
    // assigned in between. Writing it without tags first also lets a test reuse a name whose last
    // tag was malformed.
    QString assign(const QString& name, const QMap<QString, QByteArray>& tags)
    {
        // The colour manager assigns no profile whose vcgt it refuses; the store reads the tag for
        // itself, so the file takes its tags once assigned.
        const QString path = zentyr::test::writeProfile(name, {});
        EXPECT_TRUE(rig.colorDevice().setProfile(rig.displayWithLut(256), path).ok());
        zentyr::test::writeProfile(name, tags);
        return path;
    }
    int64_t get(const QString& tag)
    {
        return GetVCGT(rig.colorDevice(), rig.displayWithLut(256), tag, red, green, blue, entrySize, entryCount);
    }
    // The default is a linear 8-bit table, where entry i holds i. The ASSERT keeps the indexing
    // below within bounds, but it leaves only this helper, not the calling test.
    void expectDefaultTable()
    {
        EXPECT_EQ(entrySize, 1);
        EXPECT_EQ(entryCount, 256);
        ASSERT_EQ(red.size(), 256u);
        EXPECT_EQ(red[200], 200u);
        EXPECT_EQ(blue[255], 255u);
    }
};

TEST_F(VideoCardGammaTest, WithoutAnyTableTheSizeStatusAndTheDefaultTable)
{
    assign("plain.icc", {});
    // With neither QV00 nor vcgt in the profile the status says so, yet the arrays are still
    // filled and usable.
    EXPECT_EQ(get("QV00"), kStatusElementNotFound);
    expectDefaultTable();
    // A display without an assigned profile has its generated default, which has no vcgt.
    EXPECT_EQ(GetVCGT(rig.colorDevice(), rig.displayWithLut(1024), "vcgt", red, green, blue, entrySize, entryCount),
              kStatusElementNotFound);
    expectDefaultTable();
    EXPECT_EQ(GetVCGT(rig.colorDevice(), 0, "vcgt", red, green, blue, entrySize, entryCount), kStatusProfileNotFound);
    expectDefaultTable();
}

TEST_F(VideoCardGammaTest, QV00IsKeptOnlyOnProfilesOfThisSystem)
{
    const QByteArray vcgt = zentyr::test::vcgtTag(256, 1);
    // The TCPt tag is what marks a profile as this system's own; its content here is mere filler.
    const QString ours = assign("ours.icc", {{"vcgt", vcgt}, {"TCPt", QByteArray(16, 'p')}});
    ASSERT_EQ(get("QV00"), 0);
    // Asking for QV00 on such a profile copies its vcgt there, byte for byte.
    EXPECT_EQ(zentyr::test::lcmsRawTag(ours, "QV00"), vcgt);
    // In the test tables green ends at 7/8 of full scale and blue at 6/8, so mixed-up channels
    // would show: 255 * 7 / 8 = 223 and 255 * 6 / 8 = 191.
    EXPECT_EQ(green[255], 255u * 7 / 8);

    const QString foreign = assign("foreign.icc", {{"vcgt", vcgt}});
    const QByteArray before = zentyr::test::readFile(foreign);
    // Without TCPt the same request still succeeds, with the values taken from vcgt.
    ASSERT_EQ(get("QV00"), 0);
    EXPECT_EQ(blue[255], 255u * 6 / 8);
    EXPECT_EQ(zentyr::test::readFile(foreign), before);  // read, not changed
}

TEST_F(VideoCardGammaTest, TagShapesAsRead)
{
    struct Row {
        const char* name;
        QByteArray tag;
        int64_t result;
        int64_t size, count;  // outputs expected
    };
    QByteArray shortData = zentyr::test::vcgtTag(1024, 2);
    shortData.chop(10);
    QByteArray wrapping = zentyr::test::vcgtTag(0, 2, 3);  // a head promising far more than it holds
    // Offset 12 holds the channel count and offset 14 the entry count. The promised 65535 * 65535
    // * 2 = 8589672450 bytes do not fit in 32 bits, so the refusal must not rest on a size
    // computed in that width.
    qToBigEndian<uint16_t>(65535, wrapping.data() + 12);
    qToBigEndian<uint16_t>(65535, wrapping.data() + 14);
    const QByteArray zeroGammas = zentyr::test::vcgtTag(0, 0, 0, 1) + QByteArray(30, '\0');
    QByteArray black = zentyr::test::vcgtTag(256, 1);
    // Zeroes the whole tag at its old length; the next line puts the 18-byte head back. What
    // remains is a well-formed table whose 768 entries are all 0.
    black.fill('\0', black.size());
    black.replace(0, 18, zentyr::test::vcgtTag(256, 1).left(18));
    const Row rows[] = {
        {"8-bit table", zentyr::test::vcgtTag(256, 1), 0, 1, 256},
        {"16-bit table", zentyr::test::vcgtTag(1024, 2), 0, 2, 1024},
        {"no entries", zentyr::test::vcgtTag(0, 1), 0, 1, 0},
        {"shorter than the head", QByteArray("vcgt\0\0\0\0\0\0", 10), 0, 1, 256},
        {"entry size 3", zentyr::test::vcgtTag(4, 3), kVcgtBadEntrySize, 1, 256},
        {"data shorter than promised", shortData, kVcgtDataTooShort, 2, 1024},
        {"two channels", zentyr::test::vcgtTag(256, 1, 2), kVcgtNotThreeChannels, 1, 256},
        {"one channel", zentyr::test::vcgtTag(256, 2, 1), kVcgtNotThreeChannels, 1, 256},
        {"65535 channels of 65535 entries", wrapping, kVcgtNotThreeChannels, 1, 256},
        {"formula", zentyr::test::vcgtTag(256, 1, 3, 1), kVcgtNotATable, 1, 256},
        {"formula with zero gammas", zeroGammas, kVcgtNotATable, 1, 256},
        {"all-black table", black, kVcgtImplausible, 1, 256},
    };
    // A result of 0 does not always mean that the tag was used: one shorter than its head also
    // gives 0, with the default table. A table of no entries succeeds with empty arrays.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        assign("shape.icc", {{"vcgt", row.tag}});
        // Made after assign, so only messages from the read are counted. Too little data and an
        // implausible table are reported to the user; the other refusals are not.
        test::MessageRecorder messages;
        EXPECT_EQ(get("vcgt"), row.result);
        EXPECT_EQ(entrySize, row.size);
        EXPECT_EQ(entryCount, row.count);
        EXPECT_EQ(red.size(), static_cast<size_t>(row.count));
        EXPECT_EQ(messages.userMessages.size(),
                  row.result == kVcgtDataTooShort || row.result == kVcgtImplausible ? 1 : 0);
        // The short 16-bit row is left out because it keeps its promised count of 1024; its
        // contents are checked further down.
        if (row.result != 0 && row.count == 256) {
            // Whatever was refused, the table given is the linear default, never black.
            EXPECT_EQ(red[255], 255u);
            EXPECT_EQ(blue[128], 128u);
        }
    }
    assign("16.icc", {{"vcgt", zentyr::test::vcgtTag(1024, 2)}});
    ASSERT_EQ(get("vcgt"), 0);
    EXPECT_EQ(red[1023], 65535u);
    // 65535 * 7 / 8 = 57343 in whole numbers.
    EXPECT_EQ(green[1023], 65535u * 7 / 8);
    EXPECT_EQ(blue[0], 0u);

    QByteArray truncated = zentyr::test::vcgtTag(1024, 2);
    truncated.chop(10);
    assign("short.icc", {{"vcgt", truncated}});
    test::MessageRecorder messages;
    EXPECT_EQ(get("vcgt"), kVcgtDataTooShort);
    // 1024 entries of 2 bytes in 3 channels make 6144, and chopping 10 leaves 6134.
    EXPECT_EQ(messages.userMessages.value(0).text, "ICCSupport:GetVCGT16: dataSize (6134) < expectedSize (6144)");
    // The arrays keep the promised 1024 entries, but the default fills just the first 256 of them.
    EXPECT_EQ(red[255], 255u);  // the default where it was, zero past it
    EXPECT_EQ(red[256], 0u);
}

TEST_F(VideoCardGammaTest, UpdateWritesBothFormsAndLcmsReadsThem)
{
    const QString path = assign("update.icc", {{"vcgt", zentyr::test::vcgtTag(256, 1)}});
    ChannelArray ramp256(256), ramp1024(1024);
    for (uint32_t i = 0; i < 1024; ++i)
        ramp1024[i] = i;
    // Falling, so the written table differs from the rising one already in the profile.
    for (uint32_t i = 0; i < 256; ++i)
        ramp256[i] = 255 - i;

    test::MessageRecorder messages;
    const QByteArray before = zentyr::test::readFile(path);
    // Only 256 and 1024 are used as table sizes here; 512 is refused although the arrays are long
    // enough for it.
    EXPECT_EQ(UpdateVCGT(rig.colorDevice(), rig.displayWithLut(256), ramp1024, ramp1024, ramp1024, 512),
              kVcgtBadTableSize);
    EXPECT_EQ(messages.userMessages.value(0).text, "UpdateVCGT: tabSize = 512");
    EXPECT_EQ(UpdateVCGT(rig.colorDevice(), rig.displayWithLut(256), ramp256, ramp256, ramp256, 1024),
              kVcgtArraysTooShort);
    // Neither refused call may have touched the file.
    EXPECT_EQ(zentyr::test::readFile(path), before);

    // Arrays longer than the table size are accepted and cut: green has 1024 values, of which the
    // first 256 are written.
    ASSERT_EQ(UpdateVCGT(rig.colorDevice(), rig.displayWithLut(256), ramp256, ramp1024, ramp1024, 256), 0);
    QByteArray tag = zentyr::test::lcmsRawTag(path, "vcgt");
    ASSERT_EQ(tag.size(), kVcgt8TagSize);
    EXPECT_EQ(uint8_t(tag[18]), 255);
    EXPECT_EQ(uint8_t(tag[18 + 255]), 0);
    // Past the 18-byte head the channels follow one another, so this is green's entry 200.
    EXPECT_EQ(uint8_t(tag[18 + 256 + 200]), 200);

    ASSERT_EQ(UpdateVCGT(rig.colorDevice(), rig.displayWithLut(256), ramp1024, ramp1024, ramp1024, 1024), 0);
    tag = zentyr::test::lcmsRawTag(path, "vcgt");
    ASSERT_EQ(tag.size(), kVcgt16TagSize);
    const auto entry = [&](int k) { return qFromBigEndian<uint16_t>(tag.constData() + 18 + 2 * k); };
    // The 10-bit values are scaled to 16 bits, and the expected numbers fit v * 65535 / 1024
    // rounded to nearest: 1 gives 64, 256 gives 16383.75 and so 16384, and 767 gives 49087. The
    // top entry, 1023, ends at 65471, not at 65535.
    EXPECT_EQ(entry(1), 64);
    EXPECT_EQ(entry(256), 16384);
    EXPECT_EQ(entry(767), 49087);
    EXPECT_EQ(entry(1023), 65471);

    // lcms2's own vcgt reader takes the tag as three curves.
    cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
    ASSERT_NE(profile, nullptr);
    auto* curves = static_cast<cmsToneCurve**>(cmsReadTag(profile, cmsSigVcgtTag));
    ASSERT_NE(curves, nullptr);
    // Curve 2 is blue. Its end is about 0.9990, and the tolerance is narrow enough to tell that
    // from 1.0.
    EXPECT_NEAR(cmsEvalToneCurveFloat(curves[2], 1.0f), 65471.0 / 65535.0, 1e-4);
    // The curves belong to the profile and are freed with it, so they are neither freed apart nor
    // used after this.
    cmsCloseProfile(profile);
}

TEST_F(VideoCardGammaTest, RestoreCopiesTheKeptTableBack)
{
    const QByteArray calibration = zentyr::test::vcgtTag(256, 1);
    const QString foreign = assign("norestore.icc", {{"vcgt", calibration}});
    const QByteArray before = zentyr::test::readFile(foreign);
    // With no QV00 to copy from, restoring counts as success and leaves the file alone.
    EXPECT_EQ(RestoreVCGT(rig.colorDevice(), rig.displayWithLut(256)), 0);
    EXPECT_EQ(zentyr::test::readFile(foreign), before);

    const QString path = assign("restore.icc", {{"vcgt", calibration}, {"TCPt", QByteArray(8, 't')}});
    // This read must come before the update: afterwards vcgt holds the flat table, and that would
    // be kept instead.
    ASSERT_EQ(get("QV00"), 0);  // keeps the copy
    ChannelArray flat(256, 128);
    ASSERT_EQ(UpdateVCGT(rig.colorDevice(), rig.displayWithLut(256), flat, flat, flat, 256), 0);
    // Shows that the update took effect; without it the next comparison could pass with nothing
    // restored.
    EXPECT_NE(zentyr::test::lcmsRawTag(path, "vcgt"), calibration);
    ASSERT_EQ(RestoreVCGT(rig.colorDevice(), rig.displayWithLut(256)), 0);
    EXPECT_EQ(zentyr::test::lcmsRawTag(path, "vcgt"), calibration);
    // Restoring copies and does not move, so the kept table can be used again.
    EXPECT_EQ(zentyr::test::lcmsRawTag(path, "QV00"), calibration);
}

// A profile of another maker keeps its own header through an update: lcms2's CMM, version,
// creator, platform and flags never replace its own; only the size and the ID change.
TEST_F(VideoCardGammaTest, UpdateKeepsTheProfilesOwnHeader)
{
    const QString path = zentyr::test::writeProfile("maker.icc", {{"vcgt", zentyr::test::vcgtTag(256, 1)}});
    QByteArray bytes = zentyr::test::readFile(path);
    // Pairs of a byte offset in the 128-byte ICC header and the bytes to put there. Those
    // containing zeros are given an explicit length.
    const std::pair<int, QByteArray> fields[] = {
        {4, "ZNTR"},
        {8, QByteArray("\x02\x40\x00\x00", 4)},
        {24, QByteArray("\x07\xd0\x00\x01\x00\x02\x00\x03\x00\x04\x00\x05", 12)},
        {40, "SUNW"},
        {44, QByteArray("\x00\x00\x00\x02", 4)},
        {48, "ACME"},
        {80, "ZNTR"},
        {84, "an own ID, 16 b."}};
    // Each value replaces as many bytes as it has, so the later offsets and the rest of the
    // profile stay in place.
    for (const auto& [offset, value] : fields)
        bytes.replace(offset, value.size(), value);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // The bytes must be on disk before the profile is assigned by its path.
    file.close();
    ASSERT_TRUE(rig.colorDevice().setProfile(rig.displayWithLut(256), path).ok());

    ChannelArray ramp(256);
    for (uint32_t i = 0; i < 256; ++i)
        ramp[i] = 255 - i / 4;
    ASSERT_EQ(UpdateVCGT(rig.colorDevice(), rig.displayWithLut(256), ramp, ramp, ramp, 256), 0);
    const QByteArray updated = zentyr::test::readFile(path);
    ASSERT_GE(updated.size(), 128);
    // Bytes 4 to 83, and 100 to 127 below, must survive. That leaves out the size at 0 to 3 and
    // the ID at 84 to 99, which are checked separately.
    EXPECT_EQ(updated.mid(4, 80).toHex(), bytes.mid(4, 80).toHex());
    EXPECT_EQ(updated.mid(100, 28).toHex(), bytes.mid(100, 28).toHex());
    EXPECT_EQ(qFromBigEndian<uint32_t>(updated.constData()), uint32_t(updated.size()));
    // The ramp's last value is 255 - 63 = 192, so the update did reach the tag.
    EXPECT_EQ(uint8_t(zentyr::test::lcmsRawTag(path, "vcgt")[18 + 255]), 255 - 255 / 4);

    // The ID the profile carried is made again for the new content: the MD5 of the file with
    // the flags, the intent and the ID zeroed.
    QByteArray hashed = updated;
    // The flags set above are not all zero, so a digest that included them would not match.
    hashed.replace(44, 4, QByteArray(4, '\0'));
    hashed.replace(64, 4, QByteArray(4, '\0'));
    hashed.replace(84, 16, QByteArray(16, '\0'));
    EXPECT_EQ(updated.mid(84, 16).toHex(), QCryptographicHash::hash(hashed, QCryptographicHash::Md5).toHex());
}

// Nothing changes, so nothing is written: the file keeps its modification time.
TEST_F(VideoCardGammaTest, UnchangedTablesAreNotWritten)
{
    const QByteArray calibration = zentyr::test::vcgtTag(256, 1);
    const QString path = assign("same.icc", {{"vcgt", calibration}, {"QV00", calibration}});
    // Three days back, so a write during the test would move the time by far more than any file
    // system rounds.
    const QDateTime past = QDateTime::currentDateTime().addDays(-3);
    {
        // The time can only be set through an open file; the block closes it before the store
        // works on the path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(past, QFileDevice::FileModificationTime));
    }
    const QByteArray before = zentyr::test::readFile(path);
    ASSERT_EQ(RestoreVCGT(rig.colorDevice(), rig.displayWithLut(256)), 0);
    // Fills the arrays with the very table the profile holds, which makes the update that follows
    // one without a change.
    ASSERT_EQ(get("vcgt"), 0);
    ASSERT_EQ(UpdateVCGT(rig.colorDevice(), rig.displayWithLut(256), red, green, blue, 256), 0);
    EXPECT_EQ(QFileInfo(path).lastModified(), past);
    EXPECT_EQ(zentyr::test::readFile(path), before);
}

}  // namespace
}  // namespace zentyr::store
