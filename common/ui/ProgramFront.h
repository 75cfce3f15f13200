#pragma once
// Brings the program to the front: the modal dialog when one is up, else the first window shown.

namespace zentyr::ui {

void bringProgramToFront();

}  // namespace zentyr::ui
