#pragma once
// The program's factory for large pictures: installed once at start-up, it makes the pictures
// that are made outside the loaders (the viewers' and canvases' temporaries), in memory.
// Constructed, it deletes "Picture Factory VM", a scratch file earlier versions left in the
// preferences folder; it never writes one.
#include "common/base/AppFolders.h"
#include "zentyrcal/proof/import/ImportFrame.h"

#include <cstdint>
#include <memory>

namespace zentyr::proof {

class MyPictureFactoryMBS {
public:
    static constexpr char kScratchFileName[] = "Picture Factory VM";

    explicit MyPictureFactoryMBS(const base::Folder& vmFolder);
    virtual ~MyPictureFactoryMBS() = default;

    // A new in-memory picture of that size; the type is the import kit's picture format,
    // passed on unchanged. None when the memory refuses it.
    virtual import::Picture NewPictureMBS(int64_t width, int64_t height, int64_t type);

    // fTempVMFolderItem: the scratch file's place; none without a preferences folder.
    const base::Folder& scratchFile() const { return fTempVMFolderItem; }

    // The program's factory, replacing (and freeing) the one before; none before start-up.
    static void install(std::unique_ptr<MyPictureFactoryMBS> factory);
    static MyPictureFactoryMBS* installed();
    // A picture through the installed factory; before start-up (tests) a plain in-memory one.
    static import::Picture newPicture(int64_t width, int64_t height, int64_t type);

private:
    base::Folder fTempVMFolderItem;
};

}  // namespace zentyr::proof
