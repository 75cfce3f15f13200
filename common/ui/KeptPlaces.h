#pragma once
// Every framed top-level window of the program comes back where it was after a hide and a show,
// a box over it, or a re-show, whatever the window manager and the load. A reparenting window
// manager (mutter) hands an unmapped window back at its frame's place, which Qt then keeps as the
// client's, and may do so after the window is shown again: so the place is the one the program
// set or the window manager last showed, and it is put back once the window is on the screen.
// The keeper is the one that moves a framed window within its screen (builder/FrameOnScreen.h):
// once it is framed, after the program resizes it, and after screens are added, taken away or
// resized, a window on an output taken away coming wholly onto the nearest remaining screen.
class QCoreApplication;

namespace zentyr::ui {

// Installs the keeper on the application once; the windows need nothing of their own.
void keepWindowPlaces(QCoreApplication& application);

}  // namespace zentyr::ui
