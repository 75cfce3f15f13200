#pragma once
// The preferences window, in its least form: the sensor type and the netbook palette.
// Choosing another sensor type stores "sensorType" and puts a new, unopened sensor object of
// that type in the globals at once; OK stores "netbook_controls", Cancel leaves it.
#include "common/ui/HackWindow.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace zentyr::app {

class Globals;

class PreferencesDialog : public ui::HackWindow {
    Q_OBJECT
public:
    // The sensor type rows: the base sensor class, then ZentyrC ("sensorType" 1).
    static constexpr int kBaseSensor = 0, kZentyrC = 1;

    PreferencesDialog(const ui::DialogContext& context, Globals& globals, QWidget* parent = nullptr);

    QComboBox* m_SensorType() const;
    QCheckBox* m_NetbookControls() const;
    QPushButton* PB_OK() const;
    QPushButton* PB_Cancel() const;

    void m_SensorType_Change();
    void PB_OK_Action();
    void PB_Cancel_Action();

protected:
    void onOpen() override;

private:
    Globals& m_globals;
    bool m_opened = false;  // the popup's first value is not a choice
};

}  // namespace zentyr::app
