#pragma once
// Wizard page 23, the overview of the new profile, as far as printing and the display-analysis
// hand-off reach it: its filled gamut chart (FilledGamut; empty until the page's own chart
// drawing arrives) and the Print and Display Analysis buttons.
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlTable.h"
#include "zentyrcal/app/AppPrinting.h"
#include "zentyrcal/app/WizardPage.h"

#include <QPixmap>
#include <QPushButton>

namespace zentyr::pages {

class CAL_ProfileOverview : public app::WizardPage, public app::GamutChartPage {
    Q_OBJECT
public:
    static constexpr int kNumber = 23;

    explicit CAL_ProfileOverview(const ui::builder::BuildContext& context, QWidget* parent = nullptr);

    QPixmap FilledGamut() const override { return m_filledGamut; }
    void setFilledGamut(QPixmap chart) { m_filledGamut = std::move(chart); }

    QPushButton* ActionButtonPrint() const { return m_controls.get<QPushButton>(u"ActionButtonPrint"); }
    QPushButton* ActionButtonAdvancedAnalysis() const
    {
        return m_controls.get<QPushButton>(u"ActionButtonAdvancedAnalysis");
    }

    // App.PrintInformation of the program's application object.
    void ActionButtonPrint_Action();
    // A new Qorvel_Timer, started at once; no reference kept.
    void ActionButtonAdvancedAnalysis_Action();

private:
    ui::builder::ControlTable m_controls;
    QPixmap m_filledGamut;
};

}  // namespace zentyr::pages
