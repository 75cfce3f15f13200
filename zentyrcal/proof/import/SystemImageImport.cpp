/*
 * Decodes HEIC through libheif and everything else through LibRaw into an 8-bit Adobe RGB QImage,
 * and puts a finished decode into a load target. The first 64 bytes pick the decoder; each path
 * opens the file, holds the declared sizes to the pixel cap, decodes, checks the cap again on the
 * real size and copies the rows out. A SystemDecode carries the outcome between the two halves, so
 * the decode half works without the LoadTarget and can run on another thread. The stop callback is
 * polled between steps and once per row.
 */
#include "zentyrcal/proof/import/SystemImageImport.h"

#include "common/colour/AdobeRgbProfile.h"
#include "zentyrcal/proof/import/HeifItems.h"
#include "zentyrcal/proof/import/ImportResult.h"

#include "common/base/RegularFile.h"

#include <lcms2.h>
#include <libheif/heif.h>
#include <libraw/libraw.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace zentyr::proof::import {
namespace {

using ProfilePtr = std::unique_ptr<void, decltype(&cmsCloseProfile)>;

// Dividing instead of multiplying keeps two huge sides from overflowing, and the sign tests come
// first so that the divisor is positive. With a cap of 100 and a height of 30 the quotient is 3: a
// width of 3 passes (90 pixels) and 4 fails (120).
bool withinCap(int64_t width, int64_t height, const ImportLimits& limits)
{
    return width > 0 && height > 0 && width <= limits.maxPixels / height;
}

SystemDecode overTheCap()
{
    SystemDecode decoded;
    decoded.overCap = true;
    return decoded;
}

// An empty DecodeStop has to be tested first, since calling an empty std::function throws.
bool asked(const DecodeStop& stop) { return stop && stop(); }

SystemDecode renderedAs(const QImage& image)
{
    SystemDecode decoded;
    decoded.image = image;
    return decoded;
}

// ---- HEIC ----

struct HeifFile {
    // Declared first so that it is destroyed last: the primary handle goes, then the context, then
    // the bytes the context points into.
    QByteArray bytes;  // what libheif reads, for as long as the context lives
    int64_t largestPixels = 0;
    std::unique_ptr<heif_context, decltype(&heif_context_free)> context{heif_context_alloc(), &heif_context_free};
    std::unique_ptr<heif_image_handle, decltype(&heif_image_handle_release)> primary{nullptr,
                                                                                     &heif_image_handle_release};
};

bool isHeif(const QByteArray& head)
{
    const heif_filetype_result type =
        heif_check_filetype(reinterpret_cast<const uint8_t*>(head.constData()), static_cast<int>(head.size()));
    // A file type libheif knows but does not support counts as not HEIF here, so its bytes go on
    // to LibRaw.
    return type == heif_filetype_yes_supported || type == heif_filetype_maybe;
}

// libheif opens the file as HeifItems gives it: without the items decoding the primary never
// reads, which it would otherwise copy, and with the largest image it declares.
std::unique_ptr<HeifFile> openHeif(const QByteArray& bytes, const ImportLimits& limits)
{
    if (!isHeif(bytes.left(64)))
        return nullptr;
    std::optional<HeifForDecoding> decodable = heifForDecoding(bytes);
    if (!decodable)
        return nullptr;
    auto file = std::make_unique<HeifFile>();
    if (!file->context)
        return nullptr;
    // The bytes reach their final place before libheif is given a pointer into them, because the
    // context reads them without a copy. From then on file->bytes must not be changed.
    file->bytes = std::move(decodable->bytes);
    file->largestPixels = decodable->largestPixels;
    // libheif checks each side against this before it allocates; the product is ours to check.
    heif_context_set_maximum_image_size_limit(file->context.get(),
                                              static_cast<int>(std::min<int64_t>(limits.maxPixels, INT_MAX)));
    if (heif_context_read_from_memory_without_copy(file->context.get(), file->bytes.constData(),
                                                   static_cast<size_t>(file->bytes.size()), nullptr)
            .code != heif_error_Ok)
        return nullptr;
    heif_image_handle* handle = nullptr;
    if (heif_context_get_primary_image_handle(file->context.get(), &handle).code != heif_error_Ok || !handle)
        return nullptr;
    file->primary.reset(handle);
    return file;
}

// Builds the curve from encoded value to linear light; the caller frees it. lcms2's parametric
// type 4 takes its numbers in the order g, a, b, c, d and means (aX + b)^g from d upwards and cX
// below. For BT.709 the two parts meet at X = 0.081: 0.081 / 4.5 is 0.018, and ((0.081 + 0.099) /
// 1.099)^(1 / 0.45) is about 0.018 too.
cmsToneCurve* transferCurve(heif_transfer_characteristics transfer)
{
    switch (transfer) {
    case heif_transfer_characteristic_linear: return cmsBuildGamma(nullptr, 1.0);
    case heif_transfer_characteristic_ITU_R_BT_709_5:
    case heif_transfer_characteristic_ITU_R_BT_601_6:
    case heif_transfer_characteristic_ITU_R_BT_2020_2_10bit:
    case heif_transfer_characteristic_ITU_R_BT_2020_2_12bit: {
        const double bt709[5] = {1.0 / 0.45, 1.0 / 1.099, 0.099 / 1.099, 1.0 / 4.5, 0.081};
        return cmsBuildParametricToneCurve(nullptr, 4, bt709);
    }
    case heif_transfer_characteristic_ITU_R_BT_470_6_System_M: return cmsBuildGamma(nullptr, 2.2);
    case heif_transfer_characteristic_ITU_R_BT_470_6_System_B_G: return cmsBuildGamma(nullptr, 2.8);
    default: {
        // sRGB, and what is unspecified or has no curve here.
        const double srgb[5] = {2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045};
        return cmsBuildParametricToneCurve(nullptr, 4, srgb);
    }
    }
}

// The image's own space: its ICC profile, else one built from its nclx primaries and transfer,
// else sRGB. Null when an ICC profile is there but lcms2 cannot open it.
ProfilePtr heifSourceProfile(const heif_image_handle* handle, bool& unreadableProfile)
{
    unreadableProfile = false;
    const heif_color_profile_type type = heif_image_handle_get_color_profile_type(handle);
    if (type == heif_color_profile_type_prof || type == heif_color_profile_type_rICC) {
        std::vector<char> icc(heif_image_handle_get_raw_color_profile_size(handle));
        ProfilePtr profile(nullptr, &cmsCloseProfile);
        if (!icc.empty() && heif_image_handle_get_raw_color_profile(handle, icc.data()).code == heif_error_Ok)
            profile.reset(cmsOpenProfileFromMem(icc.data(), static_cast<cmsUInt32Number>(icc.size())));
        // The profile has to be an RGB one, since the transform reads the pixels as TYPE_RGB_8. A
        // grey or CMYK profile is refused just like one that does not open, and nclx values are
        // not consulted in its place.
        if (profile && cmsGetColorSpace(profile.get()) == cmsSigRgbData)
            return profile;
        unreadableProfile = true;
        return ProfilePtr(nullptr, &cmsCloseProfile);
    }
    cmsCIExyY white{0.3127, 0.3290, 1.0};
    cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
    heif_transfer_characteristics transfer = heif_transfer_characteristic_IEC_61966_2_1;
    heif_color_profile_nclx* nclx = nullptr;
    if (heif_image_handle_get_nclx_color_profile(handle, &nclx).code == heif_error_Ok && nclx) {
        transfer = nclx->transfer_characteristics;
        // Primaries are replaced as a set with their white, or not at all; the transfer above is
        // taken either way. The tests also keep out zeroed coordinates, as a white y of 0 would be
        // a divisor when lcms2 turns xyY into XYZ.
        if (nclx->color_primaries != heif_color_primaries_unspecified && nclx->color_primary_red_x > 0 &&
            nclx->color_primary_white_y > 0) {
            white = {nclx->color_primary_white_x, nclx->color_primary_white_y, 1.0};
            primaries = {{nclx->color_primary_red_x, nclx->color_primary_red_y, 1.0},
                         {nclx->color_primary_green_x, nclx->color_primary_green_y, 1.0},
                         {nclx->color_primary_blue_x, nclx->color_primary_blue_y, 1.0}};
        }
        heif_nclx_color_profile_free(nclx);
    }
    cmsToneCurve* curve = transferCurve(transfer);
    cmsToneCurve* curves[3] = {curve, curve, curve};
    ProfilePtr profile(cmsCreateRGBProfile(&white, &primaries, curves), &cmsCloseProfile);
    // One curve serves all three channels and is freed once: the profile holds its own copy by
    // now.
    cmsFreeToneCurve(curve);
    return profile;
}

SystemDecode renderHeif(const HeifFile& file, const ImportLimits& limits, const DecodeStop& stop);

SystemDecode decodeHeif(const QByteArray& bytes, const ImportLimits& limits, const DecodeStop& stop)
{
    const std::unique_ptr<HeifFile> file = openHeif(bytes, limits);
    if (!file)
        return {};
    if (asked(stop))
        return stoppedDecode();
    SystemDecode decoded = renderHeif(*file, limits, stop);
    // The size is filled in for whatever came of the render, over the cap, stopped or failed
    // included. A file that opened but did not decode can so be told from one that did not open.
    decoded.size = SystemImageSize{heif_image_handle_get_width(file->primary.get()),
                                   heif_image_handle_get_height(file->primary.get())};
    return decoded;
}

SystemDecode renderHeif(const HeifFile& file, const ImportLimits& limits, const DecodeStop& stop)
{
    if (!withinCap(heif_image_handle_get_width(file.primary.get()), heif_image_handle_get_height(file.primary.get()),
                   limits))
        return overTheCap();
    // libheif allocates a grid's canvas and each coded picture at the size the file declares for
    // it, whatever the primary's size says: the largest is held to the cap before anything is
    // decoded, so that a refused file costs no more memory than its bytes.
    if (file.largestPixels > limits.maxPixels)
        return overTheCap();
    heif_image* decoded = nullptr;
    if (heif_decode_image(file.primary.get(), &decoded, heif_colorspace_RGB, heif_chroma_interleaved_RGB, nullptr)
                .code != heif_error_Ok ||
        !decoded)
        return {};
    std::unique_ptr<heif_image, decltype(&heif_image_release)> image(decoded, &heif_image_release);
    if (asked(stop))
        return stoppedDecode();
    const int width = heif_image_get_width(decoded, heif_channel_interleaved);
    const int height = heif_image_get_height(decoded, heif_channel_interleaved);
    int stride = 0;
    const uint8_t* plane = heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
    if (!plane || width <= 0 || height <= 0)
        return {};
    // The decoded picture has a size of its own, and it is this one that the next allocation
    // follows, so the cap is applied again.
    if (!withinCap(width, height, limits))
        return overTheCap();
    QImage rendered(width, height, QImage::Format_RGB888);
    if (rendered.isNull())
        return overTheCap();
    for (int y = 0; y < height; ++y) {
        if (asked(stop))
            return stoppedDecode();
        // Rows are copied one by one because the two sides pad them differently: a QImage line is
        // a multiple of 4 bytes, so a width of 5 has 15 bytes of pixels in a line of 16, while
        // libheif steps by `stride`. The cast to ptrdiff_t keeps y * stride from overflowing an
        // int.
        std::copy_n(plane + static_cast<ptrdiff_t>(y) * stride, static_cast<size_t>(width) * 3, rendered.scanLine(y));
    }
    // `plane` and `decoded` dangle after this, so nothing below may read them.
    image.reset();  // libheif's copy goes before the conversion: one image's memory at a time

    bool unreadable = false;
    const ProfilePtr source = heifSourceProfile(file.primary.get(), unreadable);
    if (!source)
        return renderedAs(rendered);  // a profile lcms2 cannot open: taken as already ours
    const QByteArray& ours = colour::adobeRgb1998Profile();
    const ProfilePtr target(cmsOpenProfileFromMem(ours.constData(), static_cast<cmsUInt32Number>(ours.size())),
                            &cmsCloseProfile);
    const std::unique_ptr<void, decltype(&cmsDeleteTransform)> transform(
        cmsCreateTransform(source.get(), TYPE_RGB_8, target.get(), TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC, 0),
        &cmsDeleteTransform);
    if (!transform)
        return renderedAs(rendered);
    for (int y = 0; y < height; ++y) {
        if (asked(stop))
            return stoppedDecode();
        cmsDoTransform(transform.get(), rendered.constScanLine(y), rendered.scanLine(y),
                       static_cast<cmsUInt32Number>(width));
    }
    return renderedAs(rendered);
}

// ---- RAW ----

std::unique_ptr<LibRaw> openRaw(const QByteArray& bytes)
{
    auto raw = std::make_unique<LibRaw>(LIBRAW_OPTIONS_NONE);
    // LibRaw keeps a pointer to the bytes, which the caller keeps.
    if (raw->open_buffer(const_cast<char*>(bytes.constData()), static_cast<size_t>(bytes.size())) != LIBRAW_SUCCESS)
        return nullptr;
    return raw;
}

SystemDecode renderRaw(LibRaw& raw, const ImportLimits& limits, const DecodeStop& stop);

SystemDecode decodeRaw(const QByteArray& bytes, const ImportLimits& limits, const DecodeStop& stop)
{
    const std::unique_ptr<LibRaw> raw = openRaw(bytes);
    if (!raw)
        return {};
    if (asked(stop))
        return stoppedDecode();
    SystemDecode decoded = renderRaw(*raw, limits, stop);
    decoded.size = SystemImageSize{raw->imgdata.sizes.width, raw->imgdata.sizes.height};
    return decoded;
}

// LibRaw asks at each stage of its unpacking and processing, and gives up when told to.
int rawProgress(void* data, LibRaw_progress, int, int)
{
    // A non-zero answer makes LibRaw give up with LIBRAW_CANCELLED_BY_CALLBACK, which renderRaw
    // looks for. `data` is the address of the caller's `stop`, which has to outlive the
    // processing.
    return asked(*static_cast<const DecodeStop*>(data)) ? 1 : 0;
}

// The raw frame is checked as well as the picture because unpacking allocates the whole sensor
// area, masked borders included, which can be larger than the visible image.
SystemDecode renderRaw(LibRaw& raw, const ImportLimits& limits, const DecodeStop& stop)
{
    // Checked on the reported sizes before anything is unpacked.
    if (!withinCap(raw.imgdata.sizes.width, raw.imgdata.sizes.height, limits) ||
        !withinCap(raw.imgdata.sizes.raw_width, raw.imgdata.sizes.raw_height, limits))
        return overTheCap();
    libraw_output_params_t& params = raw.imgdata.params;
    params.output_color = 2;  // Adobe RGB
    // LibRaw wants the inverse of the gamma here. These settings have to be in place before
    // dcraw_process, and the 8 bits are what the check on the finished image and the row copy
    // count on.
    params.gamm[0] = 1.0 / colour::kAdobeRgbGamma;
    params.gamm[1] = 0.0;  // a pure power, no linear toe
    params.output_bps = 8;
    params.use_camera_wb = 1;  // as shot, as a system decoder renders it
    if (stop)
        raw.set_progress_handler(&rawProgress, const_cast<DecodeStop*>(&stop));
    int processed = raw.unpack();
    if (processed == LIBRAW_SUCCESS)
        processed = raw.dcraw_process();
    // Cancelling is told apart before the general failure test, or a stopped decode would come out
    // as one that cannot be decoded.
    if (processed == LIBRAW_CANCELLED_BY_CALLBACK)
        return stoppedDecode();
    if (processed != LIBRAW_SUCCESS)
        return {};
    int error = 0;
    // LibRaw allocates this copy for the caller, and it must go back through dcraw_clear_mem; the
    // holder does so on every return below.
    libraw_processed_image_t* made = raw.dcraw_make_mem_image(&error);
    const std::unique_ptr<libraw_processed_image_t, void (*)(libraw_processed_image_t*)> image(
        made, [](libraw_processed_image_t* p) { LibRaw::dcraw_clear_mem(p); });
    if (asked(stop))
        return stoppedDecode();
    // The copy loop takes three bytes for a pixel, so a picture of one colour, as a monochrome
    // sensor gives, is refused as not decodable.
    if (!image || error != LIBRAW_SUCCESS || image->type != LIBRAW_IMAGE_BITMAP || image->colors != 3 ||
        image->bits != 8)
        return {};
    // The finished picture may be turned by a quarter, so its sides need not be the ones checked
    // before the unpacking.
    if (!withinCap(image->width, image->height, limits))
        return overTheCap();
    QImage rendered(image->width, image->height, QImage::Format_RGB888);
    if (rendered.isNull())
        return overTheCap();
    const size_t rowBytes = static_cast<size_t>(image->width) * 3;
    for (int y = 0; y < image->height; ++y) {
        if (asked(stop))
            return stoppedDecode();
        std::copy_n(image->data + static_cast<size_t>(y) * rowBytes, rowBytes, rendered.scanLine(y));
    }
    return renderedAs(rendered);
}

// Camera RAW files run to some hundred megabytes; a pipe or a device is never read.
constexpr qint64 kMaxSystemImageFileBytes = qint64{1} << 30;

std::optional<QByteArray> readWhole(const QString& path)
{
    base::Result<QByteArray> bytes = base::readRegularFile(path, kMaxSystemImageFileBytes);
    if (!bytes)
        return std::nullopt;
    return std::move(bytes).value();
}

}  // namespace

// Opens the file and decodes no pixels, so a size returned here does not promise a decode. The
// reported width times height is not held to the cap either; the decode does that.
std::optional<SystemImageSize> probeSystemImageData(const QByteArray& bytes, const ImportLimits& limits)
{
    if (isHeif(bytes.left(64))) {
        const std::unique_ptr<HeifFile> file = openHeif(bytes, limits);
        if (!file)
            return std::nullopt;
        return SystemImageSize{heif_image_handle_get_width(file->primary.get()),
                               heif_image_handle_get_height(file->primary.get())};
    }
    const std::unique_ptr<LibRaw> raw = openRaw(bytes);
    if (!raw)
        return std::nullopt;
    return SystemImageSize{raw->imgdata.sizes.width, raw->imgdata.sizes.height};
}

SystemDecode stoppedDecode()
{
    SystemDecode decoded;
    decoded.stopped = true;
    return decoded;
}

SystemDecode decodeSystemImageData(const QByteArray& bytes, const ImportLimits& limits, const DecodeStop& stop)
{
    // The head alone decides: a file that looks like HEIF and then fails to open is not tried with
    // LibRaw.
    return isHeif(bytes.left(64)) ? decodeHeif(bytes, limits, stop) : decodeRaw(bytes, limits, stop);
}

std::optional<SystemImageSize> probeSystemImage(const QString& path, const ImportLimits& limits)
{
    const std::optional<QByteArray> bytes = readWhole(path);
    return bytes ? probeSystemImageData(*bytes, limits) : std::nullopt;
}

SystemDecode decodeSystemImage(const QString& path, const ImportLimits& limits, const DecodeStop& stop)
{
    const std::optional<QByteArray> bytes = readWhole(path);
    // Reading a large file can take a while, so the stop is asked once before a decoder sees the
    // bytes.
    if (bytes && asked(stop))
        return stoppedDecode();
    return bytes ? decodeSystemImageData(*bytes, limits, stop) : SystemDecode{};
}

// The order of the tests matters to the target: over the cap gives up the old picture, not
// decodable leaves it as it was, and replacePicture runs only with an image in hand. A stopped
// decode has no image and would be reported as NotDecodable, so `stopped` has to be looked at
// before calling.
base::Status loadDecodedSystemImage(const SystemDecode& decoded, LoadTarget& target)
{
    target.progressShown = false;
    if (decoded.overCap) {
        releaseAfterFailure(target);
        return importError(ImportError::TooLarge, "the image is over the pixel cap");
    }
    if (!decoded.image)
        return importError(ImportError::NotDecodable, "the image cannot be decoded");
    if (base::Status made = replacePicture(target, decoded.image->width(), decoded.image->height()); !made.ok())
        return made;
    // No profile is handed over: the pixels are in our Adobe RGB, the default working space,
    // which images without a profile are taken to be in.
    target.picture->DrawPictureRGB(*decoded.image);
    return {};
}

base::Status loadSystemImage(const QString& path, LoadTarget& target)
{
    return loadDecodedSystemImage(decodeSystemImage(path, target.limits), target);
}

base::Status loadSystemImageData(const QByteArray& bytes, LoadTarget& target)
{
    return loadDecodedSystemImage(decodeSystemImageData(bytes, target.limits), target);
}

}  // namespace zentyr::proof::import
