#pragma once
// The ICC settings window, opened from the advanced settings: the ICC version of the display
// profiles the calibration library writes ("2.0" or "4.0", "ICC_FileVersion") and their
// chromatic adaptation ("Bradford" or "XYZ Scaling", "CAM_Mode"), which the library asks for
// through the callback object each time it writes a profile. The adaptation group shows only
// in program mode 2; OK stores both keys (the hidden one as read at opening), each only when a
// radio of its group is selected; a stored value that names no radio selects none.
#include "zentyrcal/app/SettingsDialogs.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zentyr::ui {
class StaticTextEX;
}

namespace zentyr::app {

class ICC_Settings : public ui::HackWindow {
    Q_OBJECT
public:
    static constexpr const char* kHelpPage = "HLP_ICCSettings.htm";
    explicit ICC_Settings(const SettingsServices& services, QWidget* parent = nullptr);

    QGroupBox* GroupBox1() const;
    QRadioButton* m_ICC_Version(int index) const;
    ui::StaticTextEX* StaticTextEX1() const;
    ui::StaticTextEX* StaticTextEX2() const;
    QGroupBox* m_AdaptationGroup() const;
    QRadioButton* m_AdaptationMode(int index) const;
    ui::StaticTextEX* StaticTextEX4() const;
    ui::StaticTextEX* StaticTextEX3() const;
    QPushButton* PB_Help() const;
    QLabel* TargetLumValuesGroupText() const;
    QLabel* m_AdaptationGroupTitle() const;
    QPushButton* PB_OK() const;
    QPushButton* PB_Cancel() const;

    void PB_Help_Action();
    void PB_OK_Action();
    void PB_Cancel_Action();
    bool Event_KeyDown(int, const QString& key);

protected:
    void onOpen() override;  // Event_Open

private:
    SettingsServices m_services;
};

}  // namespace zentyr::app
