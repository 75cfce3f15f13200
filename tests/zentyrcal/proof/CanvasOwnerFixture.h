#pragma once
// A device preview standing in for the behaviour the canvases read: a fixture picture, its
// source rectangle and profiles, the two conversion routines (recording which ran and with
// which profile; the "conversion" inverts the pixels), the tools and the drop routine.
#include "tests/zentyrcal/proof/SoftProofFixture.h"
#include "zentyrcal/proof/SoftProofCanvas.h"
#include "zentyrcal/proof/SoftProofListbox.h"
#include "zentyrcal/proof/import/LargeImage.h"

#include <QCheckBox>
#include <QColorSpace>
#include <QLabel>
#include <QMimeData>
#include <QUrl>

#include <lcms2.h>

#include <memory>
#include <vector>

namespace zentyr::prooftest {

// A picture whose every pixel differs from its neighbours: (x * 7 + y, y * 3 + x, x ^ y) mod 256.
inline std::unique_ptr<proof::import::LargeImage> fixturePicture(int64_t width, int64_t height)
{
    auto made = import::LargeImage::inMemory(width, height, {});
    std::unique_ptr<proof::import::LargeImage> picture = std::move(made).value();
    std::vector<uint8_t> row(static_cast<size_t>(width * 3));
    for (int64_t y = 0; y < height; ++y) {
        for (int64_t x = 0; x < width; ++x) {
            row[static_cast<size_t>(x * 3)] = static_cast<uint8_t>((x * 7 + y) & 0xFF);
            row[static_cast<size_t>(x * 3 + 1)] = static_cast<uint8_t>((y * 3 + x) & 0xFF);
            row[static_cast<size_t>(x * 3 + 2)] = static_cast<uint8_t>((x ^ y) & 0xFF);
        }
        (void)picture->setRowInFormat(y, import::kImageFormatRGB, row);
    }
    return picture;
}

// The widget drawn into an image at a backing scale over a ground colour: its device pixels.
inline QImage drawnAt(QWidget& widget, double scale, QRgb ground)
{
    QImage image(static_cast<int>(widget.width() * scale), static_cast<int>(widget.height() * scale),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(ground);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QImage pixels = image.copy();
    pixels.setDevicePixelRatio(1);
    return pixels;
}

inline bool everyPixelIs(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != colour)
                return false;
    return true;
}

class CanvasOwner : public RecordingPreview {
public:
    explicit CanvasOwner(SoftProofServices services) : RecordingPreview(std::move(services))
    {
        fDisplayProfile = holdProfile(cmsCreate_sRGBProfile());
        fDisplayProfileColorSpace = QColorSpace(QColorSpace::SRgb);
        QPalette background = palette();
        background.setColor(backgroundRole(), QColor(47, 47, 47));
        setPalette(background);
    }

    std::unique_ptr<proof::import::LargeImage> picture;
    QStringList conversions;  // "display:none", "display:proof", "proofing:proof"
    std::vector<double> scaleFactors;
    std::vector<QList<QUrl>> drops;
    QStringList shownMagnifier;
    QList<QPoint> moves;  // the window's own mouse moves

    ProfileRef proofProfile() const { return m_proof; }

    proof::import::LargeImage* PictureToDrawMBS() override { return picture.get(); }
    QImage PictureToDraw() override
    {
        QImage* shown = OurSoftProofCanvas()->PictureToDraw();
        return shown ? *shown : QImage();
    }
    void DoMakePictureUsingDisplayProfile(QImage& source, const QByteArray&, QImage& result, int64_t&, bool, bool,
                                          ProfileRef display, ProfileRef proof) override
    {
        convert("display", source, result, display, proof);
    }
    void DoMakePictureUsingProofingTransform(QImage& source, const QByteArray&, QImage& result, int64_t&, bool, bool,
                                             ProfileRef display, ProfileRef proof) override
    {
        convert("proofing", source, result, display, proof);
    }
    void UpdateScaleFactor(double scale, double) override
    {
        scaleFactors.push_back(scale);
        ScaleFactorLabel()->setText(QString::number(scale * 100, 'f', 1) + QLatin1Char('%'));
    }
    void DoDragAndDrop(const QMimeData& item) override { drops.push_back(item.urls()); }
    void Event_MouseMove(int64_t x, int64_t y) override { moves << QPoint(int(x), int(y)); }
    void ShowMagnifier(bool show) override { shownMagnifier << (show ? "shown" : "hidden"); }
    bool IsMagnifierTool() override { return fIsMagnifierTool && !fTempSwitchToHand; }
    bool isHandTool() override { return fIsHandTool || fTempSwitchToHand; }
    bool IsMagnifyLarge() override { return fMagnifyMode == 0; }

    // The check boxes and whether a proof profile is loaded.
    void setProofing(bool paper, bool preview, bool withProfile)
    {
        SimulatePaperColorBox()->setChecked(paper);
        PreviewBox()->setChecked(preview);
        fSoftProofProfile = withProfile ? m_proof : ProfileRef();
    }

    // The conversion the routines apply: every channel inverted.
    static QImage converted(const QImage& source)
    {
        QImage result = source.copy();
        result.invertPixels();
        return result;
    }

private:
    void convert(const char* routine, QImage& source, QImage& result, const ProfileRef& display,
                 const ProfileRef& proof)
    {
        if (display != fDisplayProfile)
            conversions << "wrong display profile";
        conversions << QString::fromLatin1(routine) + (proof ? (proof == m_proof ? ":proof" : ":other") : ":none");
        result = converted(source);
    }

    ProfileRef m_proof = holdProfile(cmsCreateLab4Profile(nullptr));
};  // namespace zentyr::prooftest

}  // namespace zentyr::prooftest
