#include "zentyrcal/proof/PictureFactory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zentyr::proof {

MyPictureFactoryMBS::MyPictureFactoryMBS(const base::Folder& vmFolder)
{
    if (!vmFolder)
        return;
    fTempVMFolderItem = QDir(*vmFolder).filePath(QString::fromLatin1(kScratchFileName));
    // A link is removed itself, never what it points to; a folder of that name (the scratch
    // folder of an earlier build) goes only when empty, so nothing of the user's is lost.
    const QFileInfo info(*fTempVMFolderItem);
    if (info.isSymLink() || info.isFile())
        QFile::remove(*fTempVMFolderItem);
    else if (info.isDir())
        QDir().rmdir(*fTempVMFolderItem);
}

import::Picture MyPictureFactoryMBS::NewPictureMBS(int64_t width, int64_t height,
                                                   int64_t){return import::plainPicture(width, height);
}  // namespace zentyr::proof

}  // namespace zentyr::proof
