#pragma once
// The target curve editor "Edit Curve": a floating tool window that steps the current display's
// target point by point and loads it into the display at once (while its correction is on). OK
// offers the target for saving as a target file; Cancel and Reset put back the target of the
// opening. Closing empties Globals.gCurvesEdit and refreshes the information and curve windows.
#include "zentyrcal/tools/CurveEditor.h"

namespace zentyr::tools {

class CurvesEdit : public CurveEditor {
    Q_OBJECT
public:
    CurvesEdit(const ui::DialogContext& context, CurveWindowServices services, QWidget* parent = nullptr);

    QPushButton* m_OK() const;
    QPushButton* m_Cancel() const;
    QPushButton* m_Reset() const;
    QPushButton* m_Help() const;

    void m_OK_Action();
    void m_Cancel_Action();
    void m_Reset_Action();
    void m_Help_Action();
    // Puts back the target of the opening, loads it and refreshes what shows it.
    void DoReset();

protected:
    void Open() override;
    void Close() override;
    void stepped() override;
};

}  // namespace zentyr::tools
