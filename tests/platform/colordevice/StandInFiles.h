#pragma once
// The stand-ins' files as the colord tests plant and look at them: our folder of stand-ins, a copy
// of a profile as a stand-in's is made, a file under a stand-in's name, and a file's date moved.
#include "tests/platform/colordevice/ColordTestKit.h"

#include <QDateTime>
#include <QStandardPaths>

namespace zentyr::colordtest {

inline QString standInFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Orvanta/StandIns";
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline void backdate(const QString& file, int seconds)
{
    QFile opened(file);
    ASSERT_TRUE(opened.open(QIODevice::ReadWrite)) << file.toStdString();
    ASSERT_TRUE(opened.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime));
}

// A file written as a stand-in is, under the name its bytes give (or `md5`'s) in the folder.
inline QString writeStandInLike(const QByteArray& bytes, const QString& md5Named = {})
{
    QDir().mkpath(standInFolder());
    const QString path = standInFolder() + "/StandIn-" + (md5Named.isEmpty() ? md5(bytes) : md5Named) + ".icc";
    return writeBytes(path, bytes) ? path : QString();
}

// A stand-in's copy of the file: its embedded ID cleared and its creation a second off.
inline QByteArray standInCopyOf(const QString& file)
{
    QByteArray copy = zentyr::test::readFile(file);
    copy.replace(84, 16, QByteArray(16, '\0'));
    copy[35] = char(copy[35] ^ 1);
    return copy;
}

// The name a stand-in of the file has: the copy's MD5.
inline QString standInNameOf(const QString& file) { return "StandIn-" + md5(standInCopyOf(file)) + ".icc"; }

}  // namespace zentyr::colordtest
