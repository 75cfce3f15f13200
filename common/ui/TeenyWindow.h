#pragma once
// The tiny borderless window flashed (created, shown and closed at once) after a target file
// has been opened or saved, so that the front returns to the window that had it.
#include "common/ui/HackWindow.h"

namespace zentyr::ui {

class TeenyWindow : public HackWindow {
    Q_OBJECT
public:
    explicit TeenyWindow(const DialogContext& context, QWidget* parent = nullptr);
};

// Creates one, shows it and closes it at once.
void flashTeenyWindow(const DialogContext& context);

}  // namespace zentyr::ui
