#pragma once
// Pictures drawn from SVG files (the programs' compiled-in resources), on transparent: null, or
// empty, when the file is missing or holds no valid SVG.
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <initializer_list>
#include <vector>

namespace zentyr::ui {

// At the drawing's own size.
QPixmap svgPixmap(const QString& path);
QImage svgImage(const QString& path);
// At `size` points for each device pixel ratio in turn: size × ratio pixels, the ratio set.
std::vector<QImage> svgImages(const QString& path, QSize size, std::initializer_list<qreal> ratios);

}  // namespace zentyr::ui
