#pragma once
// What the target editor (CurvesEdit) and the new-curve dialog (CurvesNew) share on top of the
// curve window base: the channel popup, the four check boxes and the nine arrow pairs under the
// graph, which step the current display's target by 1/256, and the redraw from the current
// display. Also the arrow pairs' control class and the kinds the curve windows are built with.
#include "common/ui/builder/Events.h"
#include "common/ui/builder/UpDownArrows.h"
#include "zentyrcal/tools/Curve.h"

class QCheckBox;
class QPushButton;

namespace zentyr::ui::builder {
class KindRegistry;
class PopupMenu;
}  // namespace zentyr::ui::builder

namespace zentyr::tools {

// One arrow pair of the editors' control array: created with its index.
class m_UpDownArrows : public ui::builder::UpDownArrows {
    Q_OBJECT
public:
    m_UpDownArrows(int index, QWidget* parent = nullptr);
    int index() const;
};

// The graph and the arrow pairs, added to a program's registry.
void registerCurveKinds(ui::builder::KindRegistry& kinds);

// One step of a point: 1/256 of full output.
inline constexpr double kPointStep = 0.00390625;

class CurveEditor : public Curve {
    Q_OBJECT
public:
    static constexpr const char* kHelpPage = "HLP_CurvesWindow.htm";

    ui::builder::PopupMenu* m_Channel() const;
    ui::graph::GraphCanvas* m_GraphView() const { return mGraphView; }
    QCheckBox* m_ShowTarget() const;
    QCheckBox* m_ShowCorrection() const;
    QCheckBox* m_ShowCalibrated() const;
    QCheckBox* m_ShowUncalibrated() const;
    // The arrow pair of that index (a tools::m_UpDownArrows).
    ui::builder::UpDownArrows* m_UpDownArrows(int index) const;

    /// Redraws the graph from the current display with the popup's channel and the boxes.
    void SetGraphs();
    int draws() const { return m_draws; }

    // Handlers.
    void m_Channel_Change();
    void m_ShowTarget_Action();
    void m_ShowCorrection_Action();
    void m_ShowCalibrated_Action();
    void m_ShowUncalibrated_Action();
    void m_UpDownArrows_Up(int index);
    void m_UpDownArrows_Down(int index);

signals:
    void graphsSet();

protected:
    using Curve::Curve;
    // After a point step has been drawn.
    virtual void stepped() {}
    void openControls() override;
    void showHelp();
    void refreshOtherWindows(bool editorToo);

private:
    void step(int index, double delta);
    int m_draws = 0;
};

// The handlers both editors bind alike: the base's key rule, the popup and the boxes (the
// arrows' Up and Down are connected as the window opens).
inline constexpr ui::builder::Binding<Curve> kCurveKeyBindings[] = {
    ui::builder::on(ui::builder::kWindow, ui::builder::Event::KeyDown, &Curve::Event_KeyDown),
};
inline constexpr ui::builder::Binding<CurveEditor> kCurveEditorBindings[] = {
    ui::builder::on("m_Channel", ui::builder::Event::Change, &CurveEditor::m_Channel_Change),
    ui::builder::on("m_ShowTarget", ui::builder::Event::Action, &CurveEditor::m_ShowTarget_Action),
    ui::builder::on("m_ShowCorrection", ui::builder::Event::Action, &CurveEditor::m_ShowCorrection_Action),
    ui::builder::on("m_ShowCalibrated", ui::builder::Event::Action, &CurveEditor::m_ShowCalibrated_Action),
    ui::builder::on("m_ShowUncalibrated", ui::builder::Event::Action, &CurveEditor::m_ShowUncalibrated_Action),
};

}  // namespace zentyr::tools
