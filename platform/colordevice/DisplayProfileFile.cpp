#include "platform/colordevice/DisplayProfileFile.h"

#include "common/base/RegularFile.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace zentyr::colordevice {

namespace {

constexpr qsizetype kSmallestProfile = kIccHeaderBytes + 4;  // the header and the tag count

quint32 bigEndianAt(const QByteArray& bytes, qsizetype offset)
{
    quint32 value = 0;
    for (qsizetype i = 0; i < 4; ++i)
        value = value << 8 | quint8(bytes[offset + i]);
    return value;
}

// What the header of a file of `length` bytes lacks (the size it gives is within the file);
// none for a display profile's.
const char* headerFault(const QByteArray& header, qint64 length)
{
    if (header.size() < kSmallestProfile || header.mid(kIccSignatureOffset, 4) != "acsp")
        return "not an ICC profile";
    if (const quint32 declared = bigEndianAt(header, 0); declared < quint32(kSmallestProfile) || declared > length)
        return "not an ICC profile (its header gives another size)";
    if (header.mid(kIccDeviceClassOffset, 4) != "mntr")
        return "not a display profile";
    return nullptr;
}

base::Error notAProfile(const QString& path, const char* fault) { return {1, (path + ": " + fault).toStdString()}; }

}  // namespace

base::Result<DisplayProfileFile> readDisplayProfile(const QString& path)
{
    return readOpenedDisplayProfile(path, base::openRegularFile(path, base::kMaxProfileBytes));
}

base::Result<DisplayProfileFile> readOpenedDisplayProfile(const QString& path, const base::Result<int>& opened)
{
    if (!opened)
        return opened.error();
    const int fd = opened.value();
    struct stat info {};
    QFile file;
    if (::fstat(fd, &info) != 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return notAProfile(path, "cannot be read");
    }
    // The header first: a large file that is no profile is never read whole.
    const QByteArray header = file.read(kSmallestProfile);
    if (const char* fault = headerFault(header, info.st_size))
        return notAProfile(path, fault);
    // The rest within the bound: the file may have grown since its size was asked.
    auto rest = base::readRestOf(file, path, base::kMaxProfileBytes - header.size(), info.st_size - header.size());
    if (!rest)
        return rest.error().code == int(base::FileRefusal::TooLarge) ? rest.error()
                                                                      : notAProfile(path, "cannot be read");
    DisplayProfileFile profile{header + rest.value(), mode_t(info.st_mode & 07777)};
    // It may have changed since its size was asked.
    if (const char* fault = headerFault(profile.bytes, profile.bytes.size()))
        return notAProfile(path, fault);
    return profile;
}

}  // namespace zentyr::colordevice
