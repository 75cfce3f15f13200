#pragma once
// Our own drawings: the product picture "ZentyrCIcon", a colorimeter puck on its cable, drawn
// in code at any size (the dialogs show it in a 64 x 64 canvas), and the dotted separator.
#include <QPixmap>
#include <QString>

namespace zentyr::ui {

QPixmap drawZentyrCIcon(int size = 64);
// The separator "DottedLine" between two stacked offers: grey dots along the middle.
QPixmap drawDottedLine(int width = 660, int height = 4);
// The pictures of this folder by resource name, for a PictureCache; null for other names.
QPixmap sharedPicture(const QString& name);

}  // namespace zentyr::ui
