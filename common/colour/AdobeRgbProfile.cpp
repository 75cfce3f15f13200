#include "common/colour/AdobeRgbProfile.h"

#include <lcms2.h>

namespace zentyr::colour {
namespace {

QByteArray buildProfile()
{
    const cmsCIExyY white{0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}};
    cmsToneCurve* curve = cmsBuildGamma(nullptr, kAdobeRgbGamma);
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    // The profile holds its own copies of the curve, so the one handle passed for all three
    // channels is freed once.
    cmsFreeToneCurve(curve);
    QByteArray bytes;
    if (!profile)
        return bytes;
    cmsMLU* description = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(description, "en", "US", "Adobe RGB (1998)");
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, description);
    cmsMLUfree(description);
    cmsMLU* copyright = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(copyright, "en", "US", "No copyright, use freely");
    cmsWriteTag(profile, cmsSigCopyrightTag, copyright);
    cmsMLUfree(copyright);
    cmsUInt32Number size = 0;
    // Without a buffer the call only reports the size needed; the second call fills the buffer.
    if (cmsSaveProfileToMem(profile, nullptr, &size) && size > 0) {
        bytes.resize(static_cast<qsizetype>(size));
        if (!cmsSaveProfileToMem(profile, bytes.data(), &size))
            bytes.clear();
    }
    cmsCloseProfile(profile);
    return bytes;
}

}  // namespace

const QByteArray& adobeRgb1998Profile()
{
    // Built once, even when threads race on the first call; an empty result from a failed build is
    // kept too.
    static const QByteArray bytes = buildProfile();
    return bytes;
}

}  // namespace zentyr::colour
