// Whether a file is a display profile is told by its header before anything reads it whole.
#include "platform/colordevice/DisplayProfileFile.h"

#include "common/base/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace zentyr::colordevice;

namespace {

// The smallest header readDisplayProfile takes: its size, a display's class and the signature,
// then the tag count.
QByteArray header(qsizetype length = kIccHeaderBytes + 4)
{
    QByteArray bytes(length, '\0');
    qToBigEndian<quint32>(quint32(length), bytes.data());
    bytes.replace(kIccDeviceClassOffset, 4, "mntr");
    bytes.replace(kIccSignatureOffset, 4, "acsp");
    return bytes;
}

TEST(DisplayProfileFile, TheHeaderTellsADisplayProfileFromAnythingElse)
{
    const QString folder = QDir::home().filePath("profiles");
    ASSERT_TRUE(QDir().mkpath(folder));
    QByteArray printer = header(), foreign = header(), beyond = header(), small = header();
    printer.replace(kIccDeviceClassOffset, 4, "prtr");
    foreign.replace(kIccSignatureOffset, 4, "xxxx");
    qToBigEndian<quint32>(quint32(beyond.size() + 1), beyond.data());
    qToBigEndian<quint32>(quint32(kIccHeaderBytes), small.data());
    const struct {
        const char* name;
        QByteArray bytes;
        const char* fault;  ///< nullptr: a display profile
    } rows[] = {
        {"a display profile", header(), nullptr},
        {"too short", header().left(kIccHeaderBytes + 3), "not an ICC profile"},
        {"empty", QByteArray(), "not an ICC profile"},
        {"wrong signature", foreign, "not an ICC profile"},
        {"a printer's class", printer, "not a display profile"},
        {"a size beyond the file", beyond, "not an ICC profile (its header gives another size)"},
        {"a size below the smallest profile", small, "not an ICC profile (its header gives another size)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = folder + "/" + row.name + ".icc";
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(row.bytes);
        file.close();
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
        const auto read = readDisplayProfile(path);
        if (!row.fault) {
            ASSERT_TRUE(read.ok()) << read.error().message;
            EXPECT_EQ(read.value().bytes, row.bytes);
            EXPECT_EQ(read.value().mode, mode_t(0640));
            continue;
        }
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error().message, (path + ": " + row.fault).toStdString());
    }

    // A pipe under the name is refused without waiting for a writer.
    const QString pipe = folder + "/pipe.icc";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const auto read = readDisplayProfile(pipe);
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().message.find("not a regular file"), std::string::npos) << read.error().message;
}

// A profile within the bound when it is opened, then grown (sparse, so the test costs no disk):
// it is read no further than the bound and one byte more, and refused as too large.
TEST(DisplayProfileFile, AFileGrownSinceItsOpenIsReadNoFurtherThanTheBound)
{
    const QString folder = QDir::home().filePath("profiles");
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct {
        const char* name;
        qint64 grownTo;
    } rows[] = {
        {"one byte past the bound", zentyr::base::kMaxProfileBytes + 1},
        {"to twice the bound", 2 * zentyr::base::kMaxProfileBytes},
        {"to 8 GiB", qint64(8) << 30},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = folder + "/grown.icc";
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(header());
        file.close();
        const auto opened = zentyr::base::openRegularFile(path, zentyr::base::kMaxProfileBytes);
        ASSERT_TRUE(opened.ok()) << opened.error().message;
        ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), off_t(row.grownTo)), 0);
        const auto read = readOpenedDisplayProfile(path, opened);
        ASSERT_FALSE(read.ok()) << "read " << read.value().bytes.size() << " bytes";
        EXPECT_EQ(read.error().message, (path + ": larger than the limit").toStdString());
        EXPECT_EQ(read.error().code, int(zentyr::base::FileRefusal::TooLarge));
        ASSERT_TRUE(QFile::remove(path));
    }
}

}  // namespace
