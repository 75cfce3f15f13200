#pragma once
// What the shared dialogs and controls need of the program, wired once by it: the builder's
// context (kinds, texts, pictures, help router), the main window when it exists, the user
// interface level, the global mouse-button state, the window placement and the pointer.
#include "common/ui/builder/BuildContext.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace zentyr::ui {

class CursorControl;
class WindowPlacement;

// The mouse button state anywhere on the screen (not only over one window): true while a
// button is down; nothing when the system cannot tell.
using MouseButtonState = std::function<std::optional<bool>()>;

struct DialogContext {
    builder::BuildContext build;
    std::function<QWidget*()> existingMainWindow;  // nullptr while none exists; never creates it
    std::function<int()> interfaceLevel;           // 0, 1 or 2
    MouseButtonState mouseButtons;
    WindowPlacement* placement = nullptr;
    CursorControl* cursor = nullptr;  // the measurement windows' hidden pointer

    QString text(const char* key) const;
};

// The dialogs' title: the program's name, "+" unless the interface level is 0, a blank and
// its version.
QString dialogTitle(const DialogContext& context);

// The kinds of this folder (StaticTextEX, BetterLookingButton, BSSliderControl,
// CopyPasteTextField) and the custom controls, added to a program's registry.
void registerSharedKinds(builder::KindRegistry& kinds);

}  // namespace zentyr::ui
