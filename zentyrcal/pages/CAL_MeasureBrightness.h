#pragma once
// Wizard page 35 of the display-matching track, shown once per chosen display: the first
// chosen display not measured yet becomes current and the main window moves onto it; Measure
// runs the gray-only calibration (task list 99) with its plain settings and, when it completes,
// moves the wizard on by itself. The display's maximum is the Y of its corrected white.
#include "zentyrcal/wizard/WizardPage.h"

#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/ControlTable.h"

#include <QLabel>
#include <QPushButton>

#include <cstdint>
#include <functional>

namespace zentyr::ui::builder {
class KindRegistry;
}

namespace zentyr::pages {

// The element class of the DisplayMessage array.
class CAL_MeasureBrightness_DisplayMessage : public QLabel {
    Q_OBJECT
public:
    static constexpr const char* kKind = "CAL_MeasureBrightness.DisplayMessage";
    using QLabel::QLabel;
};

// What the page starts outside the wizard: the sensor's attached flag (Photrix.SetAttached)
// and the calibration run (App.CalibrateOnly: 1 completed, 2 cancelled, failed or no sensor).
struct MeasureBrightnessRuns {
    std::function<void(int32_t attached)> SetAttached;
    std::function<int64_t(int64_t quiet, int64_t taskList)> CalibrateOnly;
};

class CAL_MeasureBrightness : public app::WizardPage {
    Q_OBJECT
public:
    static constexpr int kNumber = 35;
    static constexpr int kGrayOnlyTasks = 99;
    static constexpr int kMessages = 6;

    CAL_MeasureBrightness(const ui::builder::BuildContext& context, MeasureBrightnessRuns runs,
                          QWidget* parent = nullptr);

    static void registerKinds(ui::builder::KindRegistry& kinds);
    static bool IsEventImplemented(QStringView event);

    void OnSetActive() override;
    bool OnKillActive() override { return true; }
    void OnButtonClick(bool& cancel, int type) override;

    void Measure();
    // The six labels keep what entering gave them.
    void SetDisplayMessages() {}
    void MeasureButton_Action() { Measure(); }
    void Event_Open() {}

    // Accessors.
    ZENTYR_CONTROL(QWidget, Rectangle1)
    ZENTYR_CONTROL(ui::builder::Canvas, Canvas2)
    ZENTYR_CONTROL(QLabel, Message)
    ZENTYR_CONTROL(QWidget, Line1)
    ZENTYR_CONTROL(QLabel, ScreenTitle)
    ZENTYR_CONTROL(QLabel, BeforeYouBegin)
    ZENTYR_CONTROL(QPushButton, MeasureButton)
    ZENTYR_CONTROL(QWidget, Rectangle2)
    ZENTYR_CONTROL(QLabel, Message2)
    ZENTYR_CONTROL(QWidget, RectangleMessages)
    ZENTYR_CONTROL_ARRAY(QLabel, DisplayMessage)
    ZENTYR_CONTROL(QLabel, Message1)
    const ui::builder::ControlTable& controls() const { return m_controls; }

private:
    QPixmap picture(const char* name) const;

    ui::builder::BuildContext m_context;
    MeasureBrightnessRuns m_runs;
    ui::builder::ControlTable m_controls;
};

}  // namespace zentyr::pages
