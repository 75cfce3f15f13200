#pragma once
// The program's factory for large pictures, installed once at start-up as the image kit's
// (import::installPictureFactory): it makes the pictures made outside the loaders, in memory.
// Constructed, it deletes "Picture Factory VM", a scratch file earlier versions left in the
// preferences folder; it never writes one.
#include "common/base/AppFolders.h"
#include "zentyrcal/proof/import/PictureFactoryHook.h"

namespace zentyr::proof {

class MyPictureFactoryMBS : public import::PictureFactoryHook {
public:
    static constexpr char kScratchFileName[] = "Picture Factory VM";

    explicit MyPictureFactoryMBS(const base::Folder& vmFolder);

    // A plain in-memory picture of that size; the type is passed on unchanged.
    import::Picture NewPictureMBS(int64_t width, int64_t height, int64_t type) override;

    // fTempVMFolderItem: the scratch file's place; none without a preferences folder.
    const base::Folder& scratchFile() const { return fTempVMFolderItem; }

private:
    base::Folder fTempVMFolderItem;
};

}  // namespace zentyr::proof
