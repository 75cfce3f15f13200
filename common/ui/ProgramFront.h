#pragma once
// Brings the program to the front: the modal dialog when one is up, else the first window shown
// that is not a floating palette (a palette only when nothing else shows).

namespace zentyr::ui {

void bringProgramToFront();

}  // namespace zentyr::ui
