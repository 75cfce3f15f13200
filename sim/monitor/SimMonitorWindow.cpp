/*
 * Builds a group box of linked sliders, spin boxes and a preset list per simulated display and
 * writes a person's changes to the panel controls file. The file is read once, in the constructor,
 * to fill the widgets; afterwards the widgets hold the settings and settings() reads them back. A
 * change runs from a widget signal through settings() to store(); gain and preset changes also
 * pass through showSettings(), so that gains and preset name agree. The flag m_showing, shared by
 * the displays, keeps values set by the code from being stored as if a person had turned them.
 */
#include "sim/monitor/SimMonitorWindow.h"

#include "sim/panel/PanelControlsFile.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zentyr::sim {

namespace {

// Not among the presets of PanelControls, so applyPreset() refuses it; the text matches the name
// PanelControls::setGains() gives to free gains.
const QString kCustom = QStringLiteral("Custom");

// A slider with its value beside it, both turning the same control.
QSlider* addControl(QFormLayout& form, const QString& label, const QString& name)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(name);
    slider->setRange(0, 100);
    slider->setMinimumWidth(220);
    auto* box = new QSpinBox;
    box->setRange(0, 100);
    // The two connections do not chase each other: setValue() emits valueChanged only when the
    // value differs, so the echo ends after one round.
    QObject::connect(slider, &QSlider::valueChanged, box, &QSpinBox::setValue);
    QObject::connect(box, &QSpinBox::valueChanged, slider, &QSlider::setValue);
    layout->addWidget(slider, 1);
    layout->addWidget(box);
    form.addRow(label, row);
    return slider;
}

}  // namespace

SimMonitorWindow::SimMonitorWindow(QVector<MonitorDisplay> displays, QString controlsFile, QWidget* parent)
    : QWidget(parent), m_displays(std::move(displays)), m_file(std::move(controlsFile))
{
    setWindowTitle(QStringLiteral("Simulated Monitor Controls"));
    auto* layout = new QVBoxLayout(this);
    const auto stored = readPanelControls(m_file);
    // Sized before the loop, since makeDisplayBox() holds a reference into this vector while it
    // fills the entry.
    m_controls.resize(m_displays.size());
    for (int i = 0; i < m_displays.size(); ++i) {
        PanelSettings start;
        if (stored && stored.value().contains(m_displays[i].uuid))
            start = stored.value().value(m_displays[i].uuid);
        layout->addWidget(makeDisplayBox(i, start));
    }
    if (m_displays.isEmpty())
        layout->addWidget(new QLabel(QStringLiteral("No simulated display is attached.")));
    m_problem = new QLabel;
    m_problem->setWordWrap(true);
    m_problem->setText(stored ? QString() : QString::fromStdString(stored.error().message));
    m_problem->setVisible(!stored);
    layout->addWidget(m_problem);
}

QWidget* SimMonitorWindow::makeDisplayBox(int index, const PanelSettings& start)
{
    auto* box = new QGroupBox(m_displays[index].title);
    auto* form = new QFormLayout(box);
    Controls& controls = m_controls[index];
    const QString n = QString::number(index);
    controls.brightness = addControl(*form, QStringLiteral("Brightness"), "brightness" + n);
    controls.contrast = addControl(*form, QStringLiteral("Contrast"), "contrast" + n);
    const char* channels[] = {"Red gain", "Green gain", "Blue gain"};
    const char* names[] = {"red", "green", "blue"};
    for (int channel = 0; channel < 3; ++channel)
        controls.gains[channel] = addControl(*form, QString::fromLatin1(channels[channel]), names[channel] + n);
    controls.preset = new QComboBox;
    controls.preset->setObjectName("preset" + n);
    controls.preset->addItems(PanelControls::presetNames());
    controls.preset->addItem(kCustom);
    form->addRow(QStringLiteral("Preset"), controls.preset);
    // Shown before the signals are connected, so opening the window writes nothing; store() also
    // needs m_problem, which the constructor creates after the boxes.
    showSettings(index, start);

    const auto turned = [this, index] {
        if (m_showing)
            return;
        // By now the slider holds the new gain and the list still the old preset. With Warm shown,
        // red turned from 100 to 90 is stored as 90, 91, 79 under Custom.
        PanelSettings now = settings(index);
        now.preset = kCustom;
        showSettings(index, now);
        store(index, now);
    };
    for (QSlider* slider : {controls.brightness, controls.contrast})
        connect(slider, &QSlider::valueChanged, this, [this, index] {
            if (!m_showing)
                store(index, settings(index));
        });
    for (QSlider* gain : controls.gains)
        connect(gain, &QSlider::valueChanged, this, turned);
    connect(controls.preset, &QComboBox::currentIndexChanged, this, [this, index] { presetChosen(index); });
    return box;
}

PanelSettings SimMonitorWindow::settings(int index) const
{
    const Controls& controls = m_controls[index];
    PanelSettings out;
    out.brightness = controls.brightness->value();
    out.contrast = controls.contrast->value();
    for (int channel = 0; channel < 3; ++channel)
        out.gains[channel] = controls.gains[channel]->value();
    out.preset = controls.preset->currentText();
    return out;
}

void SimMonitorWindow::showSettings(int index, const PanelSettings& settings)
{
    // setValue() and setCurrentIndex() emit before they return; without the flag, the steps below
    // would store mixtures of old and new values.
    m_showing = true;
    Controls& controls = m_controls[index];
    controls.brightness->setValue(settings.brightness);
    controls.contrast->setValue(settings.contrast);
    for (int channel = 0; channel < 3; ++channel)
        controls.gains[channel]->setValue(settings.gains[channel]);
    // A name the list lacks, or one in other letter case, gives -1 and shows as Custom.
    const int preset = controls.preset->findText(settings.preset);
    controls.preset->setCurrentIndex(preset >= 0 ? preset : controls.preset->findText(kCustom));
    m_showing = false;
}

void SimMonitorWindow::presetChosen(int index)
{
    if (m_showing)
        return;
    const QString name = m_controls[index].preset->currentText();
    PanelSettings now = settings(index);
    // A scratch panel that serves as the lookup from name to gains; brightness and contrast stay
    // as the sliders have them.
    PanelControls panel;
    if (!panel.applyPreset(name))
        return;  // "Custom" keeps the gains as they stand
    now.gains = panel.settings().gains;
    now.preset = panel.settings().preset;
    showSettings(index, now);
    store(index, now);
}

void SimMonitorWindow::store(int index, const PanelSettings& settings)
{
    const auto written = writePanelControls(m_file, m_displays[index].uuid, settings);
    // A successful write also clears an earlier message, including that of a failed read at the
    // start.
    m_problem->setText(written ? QString() : QString::fromStdString(written.error().message));
    m_problem->setVisible(!written);
}

}  // namespace zentyr::sim
