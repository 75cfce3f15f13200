#pragma once
// The run's own images: a 4 x 4 grid of flat patches, large enough that the box scaler leaves
// every patch centre as it is; their colours as decoded, through lcms2, and as a canvas shows
// them on the X server.
#include <QByteArray>
#include <QString>

#include <lcms2.h>

#include <array>
#include <cstdint>
#include <memory>

class QWidget;

namespace zentyr::e2e {

inline constexpr int kGrid = 4, kPatch = 96;
using Rgb = std::array<uint8_t, 3>;
using PatchSet = std::array<Rgb, kGrid * kGrid>;

// Far apart, so that any mix-up of patches or views shows.
inline constexpr PatchSet kPatches = {{{20, 20, 20},
                                       {235, 235, 235},
                                       {200, 40, 40},
                                       {40, 190, 60},
                                       {50, 60, 210},
                                       {220, 200, 40},
                                       {40, 200, 210},
                                       {200, 60, 190},
                                       {120, 120, 120},
                                       {250, 140, 30},
                                       {90, 40, 150},
                                       {160, 220, 120},
                                       {60, 110, 60},
                                       {230, 170, 160},
                                       {110, 170, 230},
                                       {180, 120, 70}}};

struct ProfileCloser {
    void operator()(void* p) const { cmsCloseProfile(p); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;

Profile openProfile(const QString& path);
Profile openProfile(const QByteArray& bytes);
QString description(cmsHPROFILE profile);
/// HEIC and camera RAW files, which the system decoders render into our Adobe RGB (1998).
bool isSystemImage(const QString& path);
/// The file's colours at the patch centres, as the framework's codec decodes them (HEIC and RAW
/// as the system decoders render them); the patches themselves for a file neither reads (the
/// TIFFs, lossless).
PatchSet decoded(const QString& path);
PatchSet through(const PatchSet& colours, cmsHPROFILE from, cmsHPROFILE to, cmsUInt32Number intent);
int largestDifference(const PatchSet& a, const PatchSet& b);
/// The widget as the X server shows it, read at the patch centres of its rectangle.
PatchSet readCanvas(QWidget& canvas);
QString text(const PatchSet& set);

}  // namespace zentyr::e2e
