/*
 * Keeps one program-wide factory in a function-local static and sends picture requests to it,
 * falling back to an in-memory LargeImage while none is installed.
 */
#include "zentyrcal/proof/import/PictureFactoryHook.h"

#include "zentyrcal/proof/import/LargeImage.h"

namespace zentyr::proof::import {
namespace {

std::unique_ptr<PictureFactoryHook>& current()
{
    static std::unique_ptr<PictureFactoryHook> factory;
    return factory;
}

}  // namespace

void installPictureFactory(std::unique_ptr<PictureFactoryHook> factory) { current() = std::move(factory); }

PictureFactoryHook* installedPictureFactory() { return current().get(); }

Picture plainPicture(int64_t width, int64_t height)
{
    base::Result<std::unique_ptr<LargeImage>> made = LargeImage::inMemory(width, height, {});
    if (!made)
        return {};
    return std::move(made).value();
}

Picture newPicture(int64_t width, int64_t height, int64_t type)
{
    // The factory's answer is final: an empty picture from it is passed on, not retried as a plain
    // one.
    if (PictureFactoryHook* factory = installedPictureFactory())
        return factory->NewPictureMBS(width, height, type);
    return plainPicture(width, height);
}

}  // namespace zentyr::proof::import
