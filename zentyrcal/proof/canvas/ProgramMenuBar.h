#pragma once
// The program's menu bar as the full-screen views hide and show it: its main window's.
class QWidget;

namespace zentyr::proof {

// The menu bar of the program's main window; none without one.
QWidget* programMenuBar();

}  // namespace zentyr::proof
