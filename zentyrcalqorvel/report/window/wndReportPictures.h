#pragma once
// The report window's own pictures, each drawn once per process: the logo of the printed
// pages ("QVLogoBlackOnWhiteRGB"), the zoom pointers and the chromaticity chart written as
// "cie_vect.png" ("CIE_Chart").
#include <QByteArray>
#include <QCursor>
#include <QImage>

namespace zentyr::qorvel {

const QImage& reportLogo();
const QImage& cieChartPicture();
// The chart as our PNG writer makes it (no mask).
const QByteArray& cieChartPngData();
QCursor magnifierCursor(bool zoomIn);

}  // namespace zentyr::qorvel
