#pragma once
// The new-curve dialog "New Curve": shown modally over the current display's target, which its
// nine arrow pairs step by 1/256 while the graph follows (the display's LUT is left alone). OK
// saves the curve as a curve file (App.SaveCurve) and closes; Cancel puts back the target of the
// opening and closes; Reset puts it back and stays. Closing, and Reset, refresh the open
// information, curve view and editor windows. Every opening is a new window; the caller gets
// nothing back.
#include "zentyrcal/tools/CurveEditor.h"

namespace zentyr::tools {

class CurvesNew : public CurveEditor {
    Q_OBJECT
public:
    CurvesNew(const ui::DialogContext& context, CurveWindowServices services, QWidget* parent = nullptr);

    // Runs the window modally until it closes.
    void ShowModal();

    QPushButton* m_OK1() const;
    QPushButton* m_Cancel1() const;
    QPushButton* m_Reset1() const;
    QPushButton* m_Help1() const;

    void m_Help1_Action();
    void m_Reset1_Action();
    void m_Cancel1_Action();
    void m_OK1_Action();

protected:
    void Open() override;
    void Close() override;
};

}  // namespace zentyr::tools
