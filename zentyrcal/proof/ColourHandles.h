#pragma once
// Counted lcms2 handles for the device preview: a profile is closed and a transform deleted
// when the last holder lets go. Empty stands for none.
#include <lcms2.h>

#include <memory>

namespace zentyr::proof {

using ProfileRef = std::shared_ptr<void>;
using TransformRef = std::shared_ptr<void>;

// Takes over an opened profile (none for nullptr).
inline ProfileRef holdProfile(cmsHPROFILE profile)
{
    return profile ? ProfileRef(profile, [](void* p) { cmsCloseProfile(p); }) : ProfileRef();
}
// Takes over a made transform (none for nullptr).
inline TransformRef holdTransform(cmsHTRANSFORM transform)
{
    return transform ? TransformRef(transform, [](void* t) { cmsDeleteTransform(t); }) : TransformRef();
}

}  // namespace zentyr::proof
