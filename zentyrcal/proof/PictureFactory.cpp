#include "zentyrcal/proof/PictureFactory.h"

#include <QDir>
#include <QFileInfo>

namespace zentyr::proof {
namespace {

std::unique_ptr<MyPictureFactory>& current()
{
    static std::unique_ptr<MyPictureFactory> factory;
    return factory;
}

}  // namespace

MyPictureFactory::MyPictureFactory(const base::Folder& vmFolder)
{
    if (!vmFolder)
        return;
    const QString path = QDir(*vmFolder).filePath(QString::fromLatin1(kScratchFolderName));
    // A file or link of that name is not taken for the folder.
    const QFileInfo info(path);
    if (info.isSymLink() || (info.exists() && !info.isDir()))
        return;
    if (info.isDir() || QDir().mkpath(path))
        m_scratch = path;
}

void MyPictureFactory::install(std::unique_ptr<MyPictureFactory> factory) { current() = std::move(factory); }

MyPictureFactory* MyPictureFactory::installed() { return current().get(); }

}  // namespace zentyr::proof
