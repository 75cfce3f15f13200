#pragma once
// The simulated monitors' own on-screen controls: per simulated display its brightness,
// contrast, red, green and blue gain and colour preset, as a person turns them on the panel.
// Each change is stored in the shared panel controls file, which every program's simulated
// panels follow.
#include "sim/panel/PanelControls.h"

#include <QString>
#include <QVector>
#include <QWidget>

class QComboBox;
class QLabel;
class QSlider;

namespace zentyr::sim {

struct MonitorDisplay {
    QString uuid;
    QString title;
};

class SimMonitorWindow : public QWidget {
    Q_OBJECT
public:
    SimMonitorWindow(QVector<MonitorDisplay> displays, QString controlsFile, QWidget* parent = nullptr);

    /// The settings shown for display `index` (in the order given).
    PanelSettings settings(int index) const;

private:
    struct Controls {
        QSlider* brightness = nullptr;
        QSlider* contrast = nullptr;
        QSlider* gains[3] = {};
        QComboBox* preset = nullptr;
    };
    QWidget* makeDisplayBox(int index, const PanelSettings& start);
    void showSettings(int index, const PanelSettings& settings);
    void store(int index, const PanelSettings& settings);
    void presetChosen(int index);

    QVector<MonitorDisplay> m_displays;
    QString m_file;
    QVector<Controls> m_controls;
    QLabel* m_problem = nullptr;
    bool m_showing = false;
};

}  // namespace zentyr::sim
