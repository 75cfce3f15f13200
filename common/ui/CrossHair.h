#pragma once
// One line of the measurement window's cross-hair: a frameless tool window that stays on top
// and never takes the focus, painted in the dialog colour of its base. Its user places, sizes,
// shows and closes it; any size it is given, two pixels among them, stays as given.
#include "common/ui/HackWindow.h"

namespace zentyr::ui {

class CrossHair : public HackWindow {
    Q_OBJECT
public:
    explicit CrossHair(const DialogContext& context, QWidget* parent = nullptr);
};

}  // namespace zentyr::ui
