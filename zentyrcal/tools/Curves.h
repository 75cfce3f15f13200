#pragma once
// The curve view "Curves": a floating tool window showing one display's target, uncalibrated,
// calibrated and correction curves per channel. With more than one display a popup chooses the
// display (only for this window: the current display stays); otherwise a label names it.
// Closing empties Globals.gCurves.
#include "zentyrcal/tools/Curve.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace zentyr::ui::builder {
class PopupMenu;
}

namespace zentyr::tools {

class Curves : public Curve {
    Q_OBJECT
public:
    static constexpr const char* kHelpPage = "HLP_CurvesWindow.htm";

    Curves(const ui::DialogContext& context, CurveWindowServices services, QWidget* parent = nullptr);

    /// Redraws the tracker's current display (the refresh the program calls on the open window).
    void SetGraphs();
    /// Redraws the display; none stands for the tracker's current display.
    void SetGraphs(const CurveGammaPtr& display);
    int draws() const { return m_draws; }

    ui::builder::PopupMenu* m_Channel() const;
    QCheckBox* m_ShowTarget() const;
    QCheckBox* m_ShowUncalibrated() const;
    QCheckBox* m_ShowCalibrated() const;
    QCheckBox* m_ShowCorrection() const;
    ui::graph::GraphCanvas* m_GraphView() const { return mGraphView; }
    QLabel* m_TxtDisplayName() const;
    QPushButton* HelpButton() const;
    ui::builder::PopupMenu* m_selectMonitorControl() const;

    void m_Channel_Change();
    void m_ShowTarget_Action();
    void m_ShowUncalibrated_Action();
    void m_ShowCalibrated_Action();
    void m_ShowCorrection_Action();
    void HelpButton_Action();
    void m_selectMonitorControl_Open();
    void m_selectMonitorControl_Change();

signals:
    void graphsSet();

protected:
    void openControls() override { m_selectMonitorControl_Open(); }
    void Open() override;
    void Close() override;

private:
    // The display of the popup's row (the tracker's current one when the row stands for none).
    void drawChosen();
    int rowOf(const CurveGamma& display);
    int m_draws = 0;
    bool m_opened = false;
};

}  // namespace zentyr::tools
