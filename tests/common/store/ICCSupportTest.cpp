/*
 * Tests the profile functions at three levels: byte order and signatures as plain values, tags in
 * a profile file on disk, and the profile that a simulated colour device gives for a display. The
 * tag test changes an open profile, writes it out and then reads the file back through separate
 * helpers. Status codes are compared exactly, because a missing file, an unreadable one and one
 * with damaged content must be told apart.
 */
#include "common/store/device/ICCSupport.h"

#include "tests/support/ProfileReadBack.h"
#include "tests/support/SimulatedRig.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zentyr::store {
namespace {

using namespace ICCSupport;

TEST(ICCSupportBytes, SwapsAndSignatures)
{
    EXPECT_EQ(SwapInt16BigToHost(0x1234), 0x3412u);
    EXPECT_EQ(SwapInt16BigToHost(0x51234), 0x3412u);  // bits above 16 take no part
    EXPECT_EQ(SwapInt16HostToBig(0x00FF), 0xFF00u);
    // The four bytes are reversed as a unit, so v c g t becomes t g c v.
    EXPECT_EQ(SwapOSTypeBigToHost(tagSignature("vcgt")), tagSignature("tgcv"));
    EXPECT_EQ(SwapOSTypeHostToBig(SwapOSTypeBigToHost(tagSignature("QV02"))), tagSignature("QV02"));
    // The first character lands in the highest byte: Q is 0x51, V is 0x56 and each 0 is 0x30.
    EXPECT_EQ(tagSignature(QString("QV00")), 0x51563030u);
    // Three characters make no signature, and the result is 0 rather than a padded value.
    EXPECT_EQ(tagSignature(QString("vcg")), 0u);
}

TEST(ICCSupportTags, ReadWriteDeleteAndUpdateReachTheFile)
{
    const QByteArray vcgt = zentyr::test::vcgtTag(256, 1);
    const QString path = zentyr::test::writeProfile("tags.icc", {{"vcgt", vcgt}});
    ICCProfile profile;
    ASSERT_EQ(ICC_OpenProfile(path, profile), 0);
    EXPECT_TRUE(ICC_TagExists(profile, tagSignature("vcgt")));
    EXPECT_FALSE(ICC_TagExists(profile, tagSignature("QV02")));

    uint32_t size = 0;
    ASSERT_EQ(ICC_GetTagSize(profile, tagSignature("vcgt"), size), 0);
    // An 18-byte header and three channels of 256 one-byte entries: 18 + 768 = 786.
    EXPECT_EQ(size, 786u);
    QByteArray head(18, '\0');
    // The size goes in as the room in the buffer and comes back as the bytes delivered, so asking
    // for 18 of 786 bytes is a valid partial read.
    size = 18;
    ASSERT_EQ(ICC_GetTagData(profile, tagSignature("vcgt"), size, head.data()), 0);
    EXPECT_EQ(size, 18u);
    EXPECT_EQ(head, vcgt.left(18));
    EXPECT_EQ(ICC_GetTagSize(profile, tagSignature("QV01"), size), kStatusElementNotFound);

    // The length is given because the text holds zero bytes: 4 letters, 4 zeros and 7 characters
    // make 15, where a plain C string would end after 4.
    const QByteArray tune("text\0\0\0\0<Tune/>", 15);
    ASSERT_EQ(ICC_SetTagData(profile, tagSignature("QV01"), tune.size(), tune.constData()), 0);
    ASSERT_EQ(ICC_DeleteTag(profile, tagSignature("vcgt")), 0);
    // The deletion already counts for the open profile, although the file still has the tag.
    EXPECT_EQ(ICC_DeleteTag(profile, tagSignature("vcgt")), kStatusElementNotFound);
    // Nothing reaches the file before the update.
    EXPECT_TRUE(zentyr::test::lcmsHasTag(path, "vcgt"));
    ASSERT_EQ(ICC_UpdateProfile(profile), 0);
    EXPECT_EQ(ICC_CloseProfile(profile), 0);
    EXPECT_FALSE(profile.isOpen());

    EXPECT_FALSE(zentyr::test::lcmsHasTag(path, "vcgt"));
    EXPECT_EQ(zentyr::test::lcmsRawTag(path, "QV01"), tune);
    EXPECT_TRUE(zentyr::test::lcmsHasTag(path, "rXYZ"));  // the rest of the profile kept
}

TEST(ICCSupportTags, MissingFilesAndClosedHandles)
{
    ICCProfile profile;
    EXPECT_EQ(ICC_CloseProfile(profile), 0);  // never opened
    EXPECT_EQ(ICC_OpenProfile("/nonexistent/profile.icc", profile), kStatusFileNotFound);
    EXPECT_FALSE(profile.isOpen());
    EXPECT_FALSE(ICC_TagExists(profile, tagSignature("vcgt")));
    EXPECT_EQ(ICC_CloseProfile(profile), 0);

    const QString junk = zentyr::test::writeProfile("junk.icc");
    QFile file(junk);
    // Opening for writing empties the sound profile first, so only the text below is left in it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a profile at all, though long enough to look at");
    file.close();
    EXPECT_EQ(ICC_OpenProfile(junk, profile), kStatusFatalProfile);
    EXPECT_FALSE(profile.isOpen());

    // Special files and files too large to be a profile are as unreadable as a locked file;
    // none of them is waited on.
    QTemporaryDir folder;
    const QString pipe = folder.filePath("pipe.icc");
    // Nobody writes to this pipe, so an ordinary blocking open would hang the test here.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString huge = folder.filePath("huge.icc");
    QFile large(huge);
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    QFile small(test::writeProfile("small.icc"));
    ASSERT_TRUE(small.open(QIODevice::ReadOnly));
    // The file begins with a real profile, so that its size, one byte over 64 MiB, is what gets it
    // refused.
    large.write(small.readAll());
    ASSERT_TRUE(large.resize(64 * 1024 * 1024 + 1));  // sparse
    large.close();
    for (const QString& path : {pipe, QString("/dev/zero"), huge}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(ICC_OpenProfile(path, profile), kStatusIOError);
        EXPECT_FALSE(profile.isOpen());
    }
}

TEST(ICCSupportTags, MonitorProfileComesFromTheColourDevice)
{
    zentyr::test::SimulatedRig rig{zentyr::test::SimulatedRig::builtInPanels({256, 1024})};
    ICCProfile profile;
    EXPECT_EQ(ICC_OpenMonitorProfile(rig.colorDevice(), 0, profile), kStatusProfileNotFound);
    // Before any assignment: the display's generated default profile.
    ASSERT_EQ(ICC_OpenMonitorProfile(rig.colorDevice(), rig.displayWithLut(256), profile), 0);
    EXPECT_TRUE(ICC_TagExists(profile, tagSignature("rXYZ")));
    // The default profile lacks this tag, so finding it after the assignment shows that the
    // assigned file was opened.
    EXPECT_FALSE(ICC_TagExists(profile, tagSignature("TCPt")));
    EXPECT_EQ(ICC_CloseProfile(profile), 0);
    const QString path = zentyr::test::writeProfile("display.icc", {{"TCPt", QByteArray(12, 'x')}});
    ASSERT_TRUE(rig.colorDevice().setProfile(rig.displayWithLut(256), path).ok());
    ASSERT_EQ(ICC_OpenMonitorProfile(rig.colorDevice(), rig.displayWithLut(256), profile), 0);
    EXPECT_TRUE(ICC_TagExists(profile, tagSignature("TCPt")));
}

}  // namespace
}  // namespace zentyr::store
