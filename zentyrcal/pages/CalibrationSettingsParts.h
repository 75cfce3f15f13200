#pragma once
// What the calibration settings page works through besides the display object: the target
// popups' operations and the embedded display chooser, each behind a small interface so the
// page stands apart from how they are made.
#include <QString>

class QComboBox;
class QWidget;

namespace zentyr::ui {
class DialogService;
}

namespace zentyr::pages {

struct PopupsContext;

// The target popups' fill, select and apply operations for the current display.
class TargetPopupOperations {
public:
    virtual ~TargetPopupOperations() = default;
    virtual void GammaPopup_Setup(QComboBox& popup) = 0;
    virtual void GammaPopup_SetToCurrentTarget(QComboBox& popup) = 0;
    virtual void GammaPopup_Hit(QComboBox& popup, int index, const QString& text) = 0;
    virtual void WhitePointPopup_Setup(QComboBox& popup) = 0;
    virtual void WhitePointPopup_SetToCurrentTarget(QComboBox& popup) = 0;
    virtual void WhitePointPopup_Hit(QComboBox& popup, const QString& text) = 0;
    virtual void LuminancePopup_Setup(QComboBox& popup) = 0;
    virtual void LuminancePopup_SetToCurrentTarget(QComboBox& popup) = 0;
    virtual void LuminancePopup_Hit(QComboBox& popup, const QString& text) = 0;
    virtual void TargetPopup_Setup(QComboBox& popup) = 0;
    virtual void TargetPopup_SetToCurrentTarget(QComboBox& popup) = 0;
    virtual void TargetPopup_Hit(QComboBox& popup, int index, const QString& text) = 0;
    // What the module stands on, for a page that keeps a file popup of its own (the tone-curve
    // page); none when the operations stand alone.
    virtual const PopupsContext* context() const = 0;
};

// The display chooser as the page drives it.
class DisplayChooser {
public:
    virtual ~DisplayChooser() = default;
    // Fills its popup and remembers the current display as the one at entry.
    virtual void OnSetActive() = 0;
    // Commits the choice; false when the user declined to move the main window and the
    // display chosen before is current again.
    virtual bool OnKillActive() = 0;
    virtual void SetToCurrentDisplay() = 0;
    virtual bool IsMonitorChanged() = 0;
};

}  // namespace zentyr::pages
