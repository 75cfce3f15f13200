#pragma once
// A display profile as other calibration tools write it: RGB to Lab and back only through
// CLUTs (A2B0, B2A0), without the primaries and tone curves of a matrix-shaper profile, made by
// lcms2 from an sRGB-like space of gamma 2.2. QColorSpace cannot read it; lcms2 can.
#include <lcms2.h>

#include <QByteArray>

#include <array>

namespace zentyr::test {

namespace lutprofile {

struct Sampling {
    cmsHTRANSFORM transform;
};

inline cmsInt32Number sample(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo)
{
    cmsDoTransform(static_cast<Sampling*>(cargo)->transform, in, out, 1);
    return 1;
}

// A 17-point CLUT stage filled by the transform between identity curves, as the v4 lutAtoB
// and lutBtoA types hold it.
inline cmsPipeline* clutPipeline(cmsHTRANSFORM transform)
{
    cmsPipeline* pipeline = cmsPipelineAlloc(nullptr, 3, 3);
    cmsStage* clut = cmsStageAllocCLut16bit(nullptr, 17, 3, 3, nullptr);
    Sampling sampling{transform};
    cmsStageSampleCLut16bit(clut, &sample, &sampling, 0);
    cmsPipelineInsertStage(pipeline, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
    cmsPipelineInsertStage(pipeline, cmsAT_END, clut);
    cmsPipelineInsertStage(pipeline, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
    return pipeline;
}

}  // namespace lutprofile

inline QByteArray lutDisplayProfile()
{
    const cmsCIExyY d65{0.3127, 0.3290, 1};
    const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1}, {0.30, 0.60, 1}, {0.15, 0.06, 1}};
    cmsToneCurve* curve = cmsBuildGamma(nullptr, 2.2);
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE model = cmsCreateRGBProfile(&d65, &primaries, curves);
    cmsFreeToneCurve(curve);
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM forward =
        cmsCreateTransform(model, TYPE_RGB_16, lab, TYPE_Lab_16, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
    cmsHTRANSFORM backward =
        cmsCreateTransform(lab, TYPE_Lab_16, model, TYPE_RGB_16, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);

    cmsHPROFILE made = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(made, 4.3);
    cmsSetDeviceClass(made, cmsSigDisplayClass);
    cmsSetColorSpace(made, cmsSigRgbData);
    cmsSetPCS(made, cmsSigLabData);
    cmsMLU* description = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(description, "en", "US", "LUT display");
    cmsWriteTag(made, cmsSigProfileDescriptionTag, description);
    cmsMLUfree(description);
    cmsWriteTag(made, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    cmsPipeline* a2b = lutprofile::clutPipeline(forward);
    cmsPipeline* b2a = lutprofile::clutPipeline(backward);
    cmsWriteTag(made, cmsSigAToB0Tag, a2b);
    cmsWriteTag(made, cmsSigBToA0Tag, b2a);
    cmsPipelineFree(a2b);
    cmsPipelineFree(b2a);

    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(made, nullptr, &size);
    QByteArray bytes(qsizetype(size), '\0');
    cmsSaveProfileToMem(made, bytes.data(), &size);
    cmsCloseProfile(made);
    cmsDeleteTransform(forward);
    cmsDeleteTransform(backward);
    cmsCloseProfile(lab);
    cmsCloseProfile(model);
    return bytes;
}

}  // namespace zentyr::test
