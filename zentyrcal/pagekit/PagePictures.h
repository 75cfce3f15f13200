#pragma once
// The program's own pictures (resources/Pictures, SVG drawings under ":/zentyrcal/pictures")
// by resource name, drawn at their own size; a null pixmap for a name that is not one of them.
// The builder's PictureCache keeps each once it is drawn.
#include <QPixmap>
#include <QString>

namespace zentyr::pages {

QPixmap pagePicture(const QString& name);

}  // namespace zentyr::pages
