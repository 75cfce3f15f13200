#pragma once
// The custom white-point dialog: a colour temperature in kelvin or a chromaticity x, y, the
// other mode's fields kept in step while the user types (along the daylight locus one way, the
// correlated temperature the other, with the colour difference from the daylight white of that
// temperature against D50). It reads the target white of the display object itself and, when
// its modal run ends, writes the entry (OK) or the white it found (Cancel) back.
//
// Every activation reloads the fields from the target and reselects the mode by the target
// white code. The dialog's own writes to its fields run with the change handlers held off, so
// the two conversions never feed each other; the sensor check of chromaticity mode runs once
// per dialog and later activations reuse its answer, so its messages (whose closing activates
// the dialog again) come once.
#include "zentyrcal/pagekit/CustomValueDialogs.h"

#include <optional>

class QLabel;
class QRadioButton;

namespace zentyr::pages {

class CustomColorTemperatureDialog : public ui::HackWindow {
    Q_OBJECT
public:
    CustomColorTemperatureDialog(const TargetDialogServices& services, plugins::IGammaTarget& gamma,
                                 QWidget* parent = nullptr);

    int mMsg = TargetDialogs::kCancel;
    int32_t mSaveKelvin = 0;
    colour::XYZColor mSaveCIE{};

    int DoModal();

    QPushButton* PB_OK1() const;
    QPushButton* PB_Cancel1() const;
    QPushButton* m_Measure() const;
    QRadioButton* m_Radio(int index) const;
    QLineEdit* m_Kelvin() const;
    QLineEdit* m_x() const;
    QLineEdit* m_y() const;
    QLabel* m_deltaAB() const;
    // How many times the sensor check ran.
    int sensorChecks() const { return m_sensorChecks; }

    void PB_OK1_Action();
    void PB_Cancel1_Action();
    void m_Measure_Action();
    void m_Radio_Action(int index);
    void m_Kelvin_TextChange();
    void m_x_TextChange();
    void m_y_TextChange();

    void SetupValues();
    void HandleKelvinRadioButtonHit();
    void HandleCIERadioButtonHit();
    void HandleKelvinChangedMsg();
    void HandleCIEChangedMsg();
    void UpdateDeltaAB(bool show);
    void OnOK();
    void Event_Activate();

protected:
    void onOpen() override;
    void onActivate() override { Event_Activate(); }

private:
    void m_RadioHit(int index);
    void setField(QLineEdit* field, const QString& text);
    colour::XYZColor fieldColour() const;
    void showError(const QString& message);

    const TargetDialogServices& m_services;
    plugins::IGammaTarget& m_gamma;
    bool m_ownWrite = false;  // the dialog writes its fields: the change handlers stay out
    std::optional<bool> m_sensorReady;
    int m_sensorChecks = 0;
};

}  // namespace zentyr::pages
