#pragma once
// What the three settings windows (PreferencesDialog, AdvancedSettings, ICC_Settings) share:
// the services they reach and their one frame, a movable modal 618 × 327 dialog without
// title-bar buttons, centred on its parent's screen when built, with Cancel and OK at the
// bottom right and a Help button at the bottom left that is made hidden and never shown. No
// button is the default or the cancel button, so Return, Enter and Escape push nothing.
#include "common/ui/DialogContext.h"
#include "common/ui/HackWindow.h"
#include "common/ui/builder/WindowSpec.h"

#include <functional>

class QWidget;

namespace zentyr::app {

class Globals;
class WizardPage;

struct SettingsServices {
    const ui::DialogContext* context = nullptr;
    Globals* globals = nullptr;
    std::function<void(const QString& page)> displayHelpFile;  // Utils.DisplayHelpFile
    // The page the main window shows (AppDialog.PagePanel1's current page); none without a main window.
    std::function<WizardPage*()> shownPage;
};

constexpr ui::builder::WindowSpec settingsFrame(const char* titleKey)
{
    using namespace ui::builder;
    return window(618, 327)
        .framed(Frame::MovableModal)
        .titled(key(titleKey))
        .boxes(false, false, false, false)
        .placed(Placement::ParentScreenCentre)
        .backIn(ui::kDialogBackColour);
}

// The frame's buttons, anchored as the frame keeps them.
constexpr ui::builder::ControlSpec settingsOK(const char* name)
{
    using namespace ui::builder;
    return control(name, kind::PushButton, {510, 280, 88, 22})
        .withText(key("DialogStrings.IDS_OK"))
        .anchoredTo(kRight | kBottom);
}
constexpr ui::builder::ControlSpec settingsCancel(const char* name)
{
    using namespace ui::builder;
    return control(name, kind::PushButton, {410, 280, 88, 22})
        .withText(key("DialogStrings.IDS_Cancel"))
        .anchoredTo(kRight | kBottom);
}
constexpr ui::builder::ControlSpec settingsHelp(const char* name)
{
    using namespace ui::builder;
    return control(name, kind::PushButton, {20, 280, 105, 22})
        .withText(key("Vosk3_10_Strings.IDS_Help"))
        .anchoredTo(kLeft | kBottom)
        .hidden();
}

// Utils.PositionWindowOnCurrentDevice of the settings windows: centred over the main window
// while it is open, else left where it is.
void centreOverMainWindow(const ui::DialogContext& context, QWidget& window);

}  // namespace zentyr::app
