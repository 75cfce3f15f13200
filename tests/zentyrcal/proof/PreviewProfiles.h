/*
 * Builds ICC profiles through lcms2 and supplies paths, a test picture and small readers for
 * checking results. A test makes an open profile handle with makeRgb or makeCmykPrinter, may add
 * or replace tags on it, and then gives it to saveTo, which writes the file and closes the handle.
 * Tags must therefore be written before saveTo, and the handle must not be used after it. Paths
 * are built from the ZENTYR_TEST_DATA variable and are not checked for existence.
 */
#pragma once
// What the device preview's colour tests share: profiles made with lcms2 (RGB matrix-shaper
// profiles of any class with the private tags written raw, a copyright of any kind, a CMYK
// printer with CLUTs), the shipped working spaces and the panel's profile, the colour cube, a
// popup's rows and the alerts shown.
#include "common/ui/ScriptedDialogService.h"

#include <lcms2.h>

#include <QByteArray>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace zentyr::prooftest {

inline QString shippedSpace(const char* name)
{
    // The name is appended as it is, so it must carry its extension. With the variable unset, QDir
    // falls back to the working directory.
    return QDir(qEnvironmentVariable("ZENTYR_TEST_DATA"))
        .filePath(QString("../../resources/Support/Resources/Defs/") + name);
}
inline QString panelProfile() { return QDir(qEnvironmentVariable("ZENTYR_TEST_DATA")).filePath("panel-reference.icc"); }

// Every colour of a 32-step cube, 256 × 128.
inline QImage cube()
{
    QImage picture(256, 128, QImage::Format_RGB888);
    for (int i = 0; i < 32 * 32 * 32; ++i) {
        // Spreads 0 to 31 over 0 to 255 with integer division: 1 gives 8, 16 gives 131, 31 gives
        // 255. Red runs fastest, then green, then blue; i = 1057 is step 1 in all three, so pixel
        // (33, 4) is (8, 8, 8).
        const auto step = [](int v) { return (v % 32) * 255 / 31; };
        picture.setPixel(i % 256, i / 256, qRgb(step(i), step(i / 32), step(i / 1024)));
    }
    return picture;
}

inline QStringList rowsOf(const QComboBox& popup)
{
    QStringList rows;
    for (int i = 0; i < popup.count(); ++i)
        rows << popup.itemText(i);
    return rows;
}

inline QStringList alertsOf(const ui::ScriptedDialogService& dialogs)
{
    QStringList out;
    for (const ui::DialogRequest& shown : dialogs.shown())
        out << shown.message;
    return out;
}

// Chromaticities are xyY with Y = 1, and the primaries stand in the order red, green, blue. The
// one gamma serves all three channels.
struct RgbSpace {
    cmsCIExyY white;
    cmsCIExyY primaries[3];
    double gamma;
};
// The curve is a plain 2.2 power, not the piecewise sRGB curve, so results differ slightly from a
// true sRGB profile.
inline const RgbSpace kSrgbLike{{0.3127, 0.3290, 1}, {{0.64, 0.33, 1}, {0.30, 0.60, 1}, {0.15, 0.06, 1}}, 2.2};
// A printer far narrower than any working space: many pixels of the cube fall outside it.
inline const RgbSpace kNarrow{{0.3457, 0.3585, 1}, {{0.45, 0.33, 1}, {0.30, 0.45, 1}, {0.25, 0.25, 1}}, 1.8};

inline cmsHPROFILE makeRgb(const RgbSpace& space)
{
    cmsToneCurve* curve = cmsBuildGamma(nullptr, space.gamma);
    // All three channels point at the same curve, so it is freed once. The profile holds its own
    // copies, and the caller owns the returned handle.
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsCIExyYTRIPLE primaries{space.primaries[0], space.primaries[1], space.primaries[2]};
    cmsHPROFILE made = cmsCreateRGBProfile(&space.white, &primaries, curves);
    cmsFreeToneCurve(curve);
    return made;
}

inline void setText(cmsHPROFILE profile, cmsTagSignature tag, const char* text)
{
    cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(mlu, "en", "US", text);
    cmsWriteTag(profile, tag, mlu);
    // cmsWriteTag stores a copy, so the text object can be freed at once.
    cmsMLUfree(mlu);
}

// A four-character code as lcms2's tag signature.
inline cmsTagSignature sig(const char (&code)[5])
{
    // Each character goes through uint8_t first, so one above 127 is not sign-extended into the
    // higher bytes. "cprt" becomes 0x63707274.
    return static_cast<cmsTagSignature>((uint32_t(uint8_t(code[0])) << 24) | (uint32_t(uint8_t(code[1])) << 16) |
                                        (uint32_t(uint8_t(code[2])) << 8) | uint32_t(uint8_t(code[3])));
}

// Twelve bytes of some private tag.
inline void writeRaw(cmsHPROFILE profile, cmsTagSignature tag)
{
    const char bytes[12] = {'d', 'a', 't', 'a', 0, 0, 0, 0, 1, 2, 3, 4};
    // The raw call stores the bytes unchanged. cmsWriteTag would fail for a tag that lcms2 has no
    // handler for.
    cmsWriteRawTag(profile, tag, bytes, sizeof bytes);
}

// An XYZ-typed tag under "cprt": not a text.
inline void writeXyzCopyright(cmsHPROFILE profile)
{
    const unsigned char bytes[20] = {'X', 'Y', 'Z', ' ', 0, 0, 0, 0, 0, 0, 0xf6, 0xd6, 0, 1, 0, 0, 0, 0, 0xd3, 0x2d};
    cmsWriteTag(profile, cmsSigCopyrightTag, nullptr);  // drops the cooked one lcms2 wrote
    cmsWriteRawTag(profile, cmsSigCopyrightTag, bytes, sizeof bytes);
}

// Closes the profile whether or not the save worked, so the caller must not close it again.
inline bool saveTo(cmsHPROFILE profile, const QString& path)
{
    const bool saved = cmsSaveProfileToFile(profile, path.toLocal8Bit().constData());
    cmsCloseProfile(profile);
    return saved;
}

// A CMYK printer: CMYK → Lab by a simple subtractive model, Lab → CMYK by gray component
// replacement, both as CLUTs.
inline cmsHPROFILE makeCmykPrinter()
{
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    // A version of 4 or above makes lcms2 write these pipelines as lutAtoBType and lutBtoAType,
    // and it matches the version 4 Lab encoding used by the samplers.
    cmsSetProfileVersion(profile, 4.3);
    cmsSetDeviceClass(profile, cmsSigOutputClass);
    cmsSetColorSpace(profile, cmsSigCmykData);
    cmsSetPCS(profile, cmsSigLabData);
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHTRANSFORM toLab = cmsCreateTransform(srgb, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    cmsHTRANSFORM fromLab = cmsCreateTransform(lab, TYPE_Lab_DBL, srgb, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    // The samplers are C function pointers, so their lambdas cannot capture; the transforms reach
    // them through this struct. Sampling finishes inside each call, so a local is enough.
    struct Cargo {
        cmsHTRANSFORM toLab, fromLab;
    } cargo{toLab, fromLab};

    cmsPipeline* a2b = cmsPipelineAlloc(nullptr, 4, 3);
    // Nine grid points for each of four inks, 9^4 = 6561 nodes, and the sampler below runs for
    // each.
    cmsStage* forward = cmsStageAllocCLut16bit(nullptr, 9, 4, 3, nullptr);
    cmsStageSampleCLut16bit(
        forward,
        [](const cmsUInt16Number in[], cmsUInt16Number out[], void* data) -> cmsInt32Number {
            const auto* c = static_cast<Cargo*>(data);
            const double k = in[3] / 65535.0;
            double rgb[3];
            // Paper without ink gives 0.92 + 0.03 = 0.95 and full ink or full black gives 0.03.
            // With an ink and black both at one half: 0.5 * 0.5 * 0.92 + 0.03 = 0.26.
            for (int i = 0; i < 3; ++i)
                rgb[i] = (1 - in[i] / 65535.0) * (1 - k) * 0.92 + 0.03;
            cmsCIELab lab;
            cmsDoTransform(c->toLab, rgb, &lab, 1);
            cmsFloat2LabEncoded(out, &lab);
            return TRUE;
        },
        &cargo, 0);
    // lutAtoBType wants its curves around the CLUT: identities here.
    cmsPipelineInsertStage(a2b, cmsAT_END, cmsStageAllocToneCurves(nullptr, 4, nullptr));
    // The pipeline takes over the stages inserted into it, so they are not freed separately.
    cmsPipelineInsertStage(a2b, cmsAT_END, forward);
    cmsPipelineInsertStage(a2b, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
    cmsPipeline* b2a = cmsPipelineAlloc(nullptr, 3, 4);
    cmsStage* back = cmsStageAllocCLut16bit(nullptr, 17, 3, 4, nullptr);
    cmsStageSampleCLut16bit(
        back,
        [](const cmsUInt16Number in[], cmsUInt16Number out[], void* data) -> cmsInt32Number {
            const auto* c = static_cast<Cargo*>(data);
            cmsCIELab lab;
            cmsLabEncoded2Float(&lab, in);
            double rgb[3];
            cmsDoTransform(c->fromLab, &lab, rgb, 1);
            double cmy[3];
            // Undoes the forward formula. The clamp handles colours lighter than 0.95 or darker
            // than 0.03, which the inks cannot reach.
            for (int i = 0; i < 3; ++i)
                cmy[i] = std::clamp(1 - (rgb[i] - 0.03) / 0.92, 0.0, 1.0);
            // Half of the gray shared by the three inks moves to black, so k is at most 0.5 and 1
            // - k below cannot be zero. For rgb 0.49 each of cmy is 0.5, k is 0.25 and each ink
            // 1/3; forward again, 2/3 * 0.75 * 0.92 + 0.03 = 0.49.
            const double k = std::min({cmy[0], cmy[1], cmy[2]}) * 0.5;
            for (int i = 0; i < 3; ++i)
                out[i] =
                    static_cast<cmsUInt16Number>(std::lround(std::clamp((cmy[i] - k) / (1 - k), 0.0, 1.0) * 65535));
            out[3] = static_cast<cmsUInt16Number>(std::lround(k * 65535));
            return TRUE;
        },
        &cargo, 0);
    cmsPipelineInsertStage(b2a, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
    cmsPipelineInsertStage(b2a, cmsAT_END, back);
    cmsPipelineInsertStage(b2a, cmsAT_END, cmsStageAllocToneCurves(nullptr, 4, nullptr));
    // The same table serves all three intents, so choosing another intent does not select other
    // colours. The tags hold copies, and the pipeline is freed below.
    for (cmsTagSignature tag : {cmsSigAToB0Tag, cmsSigAToB1Tag, cmsSigAToB2Tag})
        cmsWriteTag(profile, tag, a2b);
    for (cmsTagSignature tag : {cmsSigBToA0Tag, cmsSigBToA1Tag, cmsSigBToA2Tag})
        cmsWriteTag(profile, tag, b2a);
    cmsCIEXYZ white = *cmsD50_XYZ();
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, &white);
    setText(profile, cmsSigProfileDescriptionTag, "Test CMYK printer");
    cmsPipelineFree(a2b);
    cmsPipelineFree(b2a);
    cmsDeleteTransform(toLab);
    cmsDeleteTransform(fromLab);
    cmsCloseProfile(lab);
    cmsCloseProfile(srgb);
    return profile;
}

}  // namespace zentyr::prooftest
