#include "zentyrcal/proof/PictureFactory.h"

#include "zentyrcal/proof/import/LargeImage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zentyr::proof {
namespace {

std::unique_ptr<MyPictureFactoryMBS>& current()
{
    static std::unique_ptr<MyPictureFactoryMBS> factory;
    return factory;
}

import::Picture plainPicture(int64_t width, int64_t height){
    base::Result<std::unique_ptr<import::LargeImage>> made = import::LargeImage::inMemory(width, height, {});
if (!made)
    return {};
return std::move(made).value();
}  // namespace

}  // namespace zentyr::proof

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
                                                   int64_t){return plainPicture(width, height);
}

void MyPictureFactoryMBS::install(std::unique_ptr<MyPictureFactoryMBS> factory) { current() = std::move(factory); }

MyPictureFactoryMBS* MyPictureFactoryMBS::installed() { return current().get(); }

import::Picture MyPictureFactoryMBS::newPicture(int64_t width, int64_t height, int64_t type){
    if (MyPictureFactoryMBS* factory = installed()) return factory->NewPictureMBS(width, height, type);
return plainPicture(width, height);
}

}  // namespace zentyr::proof
