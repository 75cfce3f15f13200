// The window's view fields handed to and taken back from the canvas's geometry.
#include "zentyrcal/proof/SoftProofDialog.h"

namespace zentyr::proof {

ViewWindow SoftProofDialog::viewWindow() const
{
    ViewWindow v;
    v.fSX = fSX;
    v.fSY = fSY;
    v.fSW = fSW;
    v.fSH = fSH;
    v.fSMaxX = fSMaxX;
    v.fSMaxY = fSMaxY;
    v.fSZoomScale = fSZoomScale;
    v.fSImageToCanvasBestFitScale = fSImageToCanvasBestFitScale;
    v.fSavedSX = fSavedSX;
    v.fSavedSY = fSavedSY;
    v.fSavedSW = fSavedSW;
    v.fSavedSH = fSavedSH;
    v.fMagnifyMode = fMagnifyMode;
    return v;
}

void SoftProofDialog::setViewWindow(const ViewWindow& v)
{
    fSX = v.fSX;
    fSY = v.fSY;
    fSW = v.fSW;
    fSH = v.fSH;
    fSMaxX = v.fSMaxX;
    fSMaxY = v.fSMaxY;
    fSZoomScale = v.fSZoomScale;
    fSImageToCanvasBestFitScale = v.fSImageToCanvasBestFitScale;
    fSavedSX = v.fSavedSX;
    fSavedSY = v.fSavedSY;
    fSavedSW = v.fSavedSW;
    fSavedSH = v.fSavedSH;
    fMagnifyMode = v.fMagnifyMode;
}

void SoftProofDialog::ShowMagnifier(bool) {}

}  // namespace zentyr::proof
