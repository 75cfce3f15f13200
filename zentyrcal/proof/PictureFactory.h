#pragma once
// The program's factory for large pictures: it keeps its scratch files in "Picture Factory VM"
// of the application's own folder, made when missing. Start-up installs one as the image
// kit's factory; until the large-picture import asks for scratch space nothing else uses it.
#include "common/base/AppFolders.h"

#include <memory>

namespace zentyr::proof {

class MyPictureFactory {
public:
    static constexpr char kScratchFolderName[] = "Picture Factory VM";

    // Makes the scratch folder inside vmFolder when it is missing.
    explicit MyPictureFactory(const base::Folder& vmFolder);
    // The scratch folder; none when vmFolder was none or it could not be made.
    const base::Folder& scratchFolder() const { return m_scratch; }

    // The image kit's factory, replacing (and freeing) the one before; none before start-up.
    static void install(std::unique_ptr<MyPictureFactory> factory);
    static MyPictureFactory* installed();

private:
    base::Folder m_scratch;
};

}  // namespace zentyr::proof
