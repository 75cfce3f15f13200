#pragma once
// The advanced settings window, opened from the preferences: the program mode ("Basic",
// "Classic", "Advanced"), the delta E warning level (shown only in mode 2), the RGB sliders
// of the display-controls page, and the ICC settings (not in mode 0). The rows follow the mode
// stored when the window opens, not the radio chosen while it is open.
//
// OK stores "showRGBSliders", "maxDeltaE" (ten times the level typed, read with the user's
// decimal separator; no number gives 0), "profileLocation", refreshes page 15 when it is the
// page shown, then stores the selected mode (nothing when no radio is selected). Cancel stores
// nothing; the hidden black-luminance box stores its key at each toggle.
//
// After each finished move (a 50 ms debounce while the mouse button is held) the next paint
// places the delta E title again: top 39 when its text needs two lines, else 48.
#include "common/ui/WindowMovedTimer.h"
#include "zentyrcal/app/SettingsDialogs.h"

class QCheckBox;
class QRadioButton;
class QLabel;
class QPushButton;
class QGroupBox;

namespace zentyr::ui {
class CopyPasteTextField;
class StaticTextEX;
namespace builder {
class PopupMenu;
}
}  // namespace zentyr::ui

namespace zentyr::app {

class AdvancedSettings : public ui::HackWindow, public ui::WindowMovedReceiver {
    Q_OBJECT
public:
    static constexpr const char* kHelpPage = "HLP_AdvancedPreferences.htm";
    static constexpr int kMovedPeriodMs = 50;

    explicit AdvancedSettings(const SettingsServices& services, QWidget* parent = nullptr);
    ~AdvancedSettings() override;

    bool fExpansionDone = false;
    bool fUpdateControlPosition = false;
    ui::WindowMovedTimer* fWindowMovedTimer = nullptr;

    QPushButton* PB_Help() const;
    QPushButton* PB_OK1() const;
    QPushButton* PB_Cancel1() const;
    QGroupBox* FlavorGroup() const;
    QRadioButton* m_ProgramMode(int index) const;
    ui::StaticTextEX* StaticTextEX1() const;
    ui::StaticTextEX* StaticTextEX2() const;
    ui::StaticTextEX* StaticTextEX3() const;
    QLabel* m_MaxDeltaE_Title() const;
    ui::CopyPasteTextField* m_MaxDeltaE() const;
    QPushButton* PB_ICCSettings() const;
    QCheckBox* m_AdjustWhiteLum() const;
    QCheckBox* m_ShowRGB() const;
    QLabel* FlavorTitle() const;
    QLabel* m_ProfileLocationTitle() const;
    ui::builder::PopupMenu* m_ProfileLocation() const;
    QCheckBox* CheckBox_GeekLuminance() const;
    ui::StaticTextEX* StaticTextEX4() const;
    ui::StaticTextEX* StaticTextEX5() const;
    ui::StaticTextEX* StaticTextEX6() const;
    QCheckBox* CheckBox_DarkMode() const;
    QCheckBox* CheckBox_ContinuousMeasuring() const;
    ui::StaticTextEX* StaticTextEX7() const;
    ui::StaticTextEX* StaticTextEX8() const;
    ui::builder::PopupMenu* m_AnimationStyleDialog_popup() const;
    QLabel* m_AnimationStyleDialogTitle() const;
    ui::builder::PopupMenu* m_AnimationStyleWindow_popup() const;
    QLabel* m_AnimationStyleWindowTitle() const;

    void PB_Help_Action();
    void PB_OK1_Action();
    void PB_Cancel1_Action();
    void PB_ICCSettings_Action();
    void m_ProfileLocation_Change() {}
    void CheckBox_GeekLuminance_Open();
    void CheckBox_GeekLuminance_Action();
    void CheckBox_DarkMode_Open();
    void CheckBox_DarkMode_Action() {}  // loaded only: the key is not stored here
    void CheckBox_ContinuousMeasuring_Action() {}
    void CheckBox_ContinuousMeasuring_Open();
    void m_AnimationStyleDialog_popup_Change() {}
    void m_AnimationStyleWindow_popup_Change() {}

    bool Event_KeyDown(int, const QString& key);
    void Event_Moved();
    void DoMovedEvent();
    void DoWindowsWindowMovedMouseUp() override;

protected:
    void onOpen() override;            // Event_Open
    void onPaint(QPainter&) override;  // Event_Paint
    void moveEvent(QMoveEvent* event) override;

private:
    void loadBox(const char* name, const QString& key);

    SettingsServices m_services;
};

}  // namespace zentyr::app
