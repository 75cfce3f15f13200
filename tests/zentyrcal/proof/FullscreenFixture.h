#pragma once
// A device preview standing in for the full-screen soft proof: the canvas owner's fixture
// picture and profiles, with conversion routines that leave a mark of their own on the pixels
// (the display routine without a proofing profile inverts them; any routine with one, or the
// proofing routine, swaps red and blue and inverts), so that the two views differ. Each call
// is recorded with its profile and whether it converted in place.
#include "tests/zentyrcal/proof/CanvasOwnerFixture.h"
#include "zentyrcal/proof/canvas/BoxScaler.h"

#include <optional>

namespace zentyr::prooftest {

class FullscreenPreview : public CanvasOwner {
public:
    using CanvasOwner::CanvasOwner;

    QStringList routines;  // "display:none", "display:proof", "proofing:proof"
    bool everyCallInPlace = true;
    QString leaveWithoutPicture;  // a routine (as recorded) that leaves its picture null

    void DoMakePictureUsingDisplayProfile(QImage& source, const QByteArray& embedded, QImage& result, int64_t&,
                                          bool inPlace, bool, ProfileRef display, ProfileRef proof) override
    {
        convert("display", source, embedded, result, inPlace, display, proof);
    }
    void DoMakePictureUsingProofingTransform(QImage& source, const QByteArray& embedded, QImage& result, int64_t&,
                                             bool inPlace, bool, ProfileRef display, ProfileRef proof) override
    {
        convert("proofing", source, embedded, result, inPlace, display, proof);
    }

    static QImage convertedBy(const QString& routine, const QImage& source)
    {
        QImage result = routine == "display:none" ? source.copy() : source.rgbSwapped();
        result.invertPixels();
        return result;
    }

    // The source rectangle box-scaled to w x h device pixels, as a 32-bit framework picture.
    QImage resampled(int64_t w, int64_t h) const
    {
        const std::optional<PictureClip> clip = clipOf(*picture, fSX, fSY, fSW, fSH);
        const PackedRgb scaled = boxScale(*clip, w, h);
        QImage image(scaled.bytes.data(), static_cast<int>(w), static_cast<int>(h), static_cast<int>(w * 3),
                     QImage::Format_RGB888);
        return image.convertToFormat(QImage::Format_RGB32);
    }

    void setSource(int64_t width, int64_t height)
    {
        picture = fixturePicture(width, height);
        fSX = 0;
        fSY = 0;
        fSW = width;
        fSH = height;
    }

private:
    void convert(const char* routine, QImage& source, const QByteArray& embedded, QImage& result, bool inPlace,
                 const ProfileRef& display, const ProfileRef& proof)
    {
        if (display != fDisplayProfile || embedded != fEmbeddedProfile)
            routines << "wrong profiles";
        everyCallInPlace = everyCallInPlace && inPlace && &source == &result;
        const QString name =
            QString::fromLatin1(routine) + (proof ? (proof == proofProfile() ? ":proof" : ":other") : ":none");
        routines << name;
        result = name == leaveWithoutPicture ? QImage() : convertedBy(name, source);
    }
};

}  // namespace zentyr::prooftest
