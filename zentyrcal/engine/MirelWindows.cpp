/*
 * Builds the empty window base, top-level even with a parent.
 */
#include "zentyrcal/engine/MirelWindows.h"

namespace zentyr::engine::ZentyrUI {

MirelWindow::MirelWindow(QWidget* parent) : QWidget(parent, Qt::Window) {}

}  // namespace zentyr::engine::ZentyrUI
