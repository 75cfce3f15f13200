#pragma once
// The device preview's picture area (kind "SoftProofCanvas") and its magnifier's read-out
// canvas (kind "MagnifierCanvas"), as far as the window's layout makes them: their own
// properties at zero, false or empty. Painting, pan, zoom and the magnifier come later in place.
#include "common/ui/builder/Canvas.h"

#include <QColor>
#include <QString>

#include <cstdint>

namespace zentyr::ui::builder {
class KindRegistry;
}

namespace zentyr::proof {

class SoftProofCanvas : public ui::builder::Canvas {
    Q_OBJECT
public:
    explicit SoftProofCanvas(QWidget* parent = nullptr);

    virtual void ResetWindow() {}
    virtual void SetMagnifyCursor(bool) {}
    virtual bool HasCursor() { return false; }
    virtual void SetDragOverall() {}

    bool fDraggingImage = false;
    bool fDraggingMagnifier = false;
    int64_t fDragKind = 0;
    QString fHSLColorTextValue;
    bool fInvalidMagnifierDrag = false;
    QString fLabColorTextValue;
    bool fMouseInMe = false;
    double fMyAspectRatio = 0;
    int64_t fOrigHeight = 0;
    int64_t fOrigLeft = 0;
    int64_t fOrigTop = 0;
    int64_t fOrigWidth = 0;
    QString fPositionTextValue;
    bool fPreviewPictureCaptured = false;
    double fRatio = 0;
    QString fRGBColorTextValue;
    int64_t fSavedSH = 0;
    int64_t fSavedSW = 0;
    int64_t fSavedSX = 0;
    int64_t fSavedSY = 0;
    double fScaleFactorX = 0;
    double fScaleFactorY = 0;
    bool fShiftClick = false;
    int64_t fStartDragX = 0;
    int64_t fStartDragY = 0;
    bool fTempSwitchToHand = false;
    int64_t fXPos = 0;
    int64_t fYPos = 0;
    int64_t fZoomDX = 0;
    int64_t fZoomDY = 0;
};

class MagnifierCanvas : public ui::builder::Canvas {
    Q_OBJECT
public:
    explicit MagnifierCanvas(QWidget* parent = nullptr);

    bool fAnyClip = false;
    QColor fAveragedColor{0, 0, 0};
    bool fBlueClip = false;
    double fBlueStdDev = 0;
    double fBSum = 0;
    bool fCalcStdDeviation = false;
    bool fGreenClip = false;
    double fGreenStdDev = 0;
    double fGSum = 0;
    double fMaxStdDev = 0;
    bool fOutOfBounds = false;
    QColor fOutOfBoundsColor{0, 0, 0};
    QColor fOutOfPreviewColor{0, 0, 0};
    int64_t fPatchSampleSize = 0;
    bool fRedClip = false;
    double fRedStdDev = 0;
    double fRSum = 0;
};

// Adds "SoftProofCanvas" and "MagnifierCanvas".
void registerSoftProofCanvasKinds(ui::builder::KindRegistry& kinds);

}  // namespace zentyr::proof
