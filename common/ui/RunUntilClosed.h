#pragma once
// A window shown application-modal until it closes or hides: the modal showing of plain widgets
// (a QDialog has its exec).
class QWidget;

namespace zentyr::ui {

// A window already shown is hidden first: it takes the modality only when shown again.
void runUntilClosed(QWidget& window);

}  // namespace zentyr::ui
