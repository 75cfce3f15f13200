#pragma once
// Where the pictures made outside the loaders come from (the viewers' and canvases'
// temporaries): the program installs its factory once at start-up; until then, and in tests,
// they are plain in-memory pictures.
#include "zentyrcal/proof/import/ImportFrame.h"

#include <cstdint>
#include <memory>

namespace zentyr::proof::import {

class PictureFactoryHook {
public:
    virtual ~PictureFactoryHook() = default;
    // A new picture of that size; the type is a picture format (kImageFormatRGB ...). None
    // when it cannot be made.
    virtual Picture NewPictureMBS(int64_t width, int64_t height, int64_t type) = 0;
};

// Replaces (and frees) the factory installed before; nullptr: none.
void installPictureFactory(std::unique_ptr<PictureFactoryHook> factory);
PictureFactoryHook* installedPictureFactory();

// A picture from the installed factory, or a plain in-memory one without it.
Picture newPicture(int64_t width, int64_t height, int64_t type);
// The plain in-memory picture (default limits); none when the memory refuses it.
Picture plainPicture(int64_t width, int64_t height);

}  // namespace zentyr::proof::import
