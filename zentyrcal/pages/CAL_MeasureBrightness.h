#pragma once
// Wizard page 35 of the display-matching track, shown once per chosen display: the first
// chosen display not measured yet becomes current and the main window moves onto it; Measure
// runs the gray-only calibration (task list 99) with its plain settings and, when it completes,
// moves the wizard on by itself. The display's maximum is the Y of its corrected white.
#include "zentyrcal/app/WizardPage.h"

#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/Canvas.h"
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
    QWidget* Rectangle1() const { return m_controls.get<QWidget>(u"Rectangle1"); }
    ui::builder::Canvas* Canvas2() const { return m_controls.get<ui::builder::Canvas>(u"Canvas2"); }
    QLabel* Message() const { return label(u"Message"); }
    QWidget* Line1() const { return m_controls.get<QWidget>(u"Line1"); }
    QLabel* ScreenTitle() const { return label(u"ScreenTitle"); }
    QLabel* BeforeYouBegin() const { return label(u"BeforeYouBegin"); }
    QPushButton* MeasureButton() const { return m_controls.get<QPushButton>(u"MeasureButton"); }
    QWidget* Rectangle2() const { return m_controls.get<QWidget>(u"Rectangle2"); }
    QLabel* Message2() const { return label(u"Message2"); }
    QWidget* RectangleMessages() const { return m_controls.get<QWidget>(u"RectangleMessages"); }
    QLabel* DisplayMessage(int index) const { return m_controls.get<QLabel>(u"DisplayMessage", index); }
    QLabel* Message1() const { return label(u"Message1"); }
    const ui::builder::ControlTable& controls() const { return m_controls; }

private:
    QLabel* label(QStringView name) const { return m_controls.get<QLabel>(name); }
    QPixmap picture(const char* name) const;

    ui::builder::BuildContext m_context;
    MeasureBrightnessRuns m_runs;
    ui::builder::ControlTable m_controls;
};

}  // namespace zentyr::pages
