#pragma once
// The picture the main window shows behind its controls; the proof windows show it too.
#include <QPixmap>

namespace zentyr::app {

QPixmap mainWindowBackdrop();

}  // namespace zentyr::app
