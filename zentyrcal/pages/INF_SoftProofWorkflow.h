#pragma once
// Wizard page 54, offered only at the largest interface level: calibrate the displays or
// soft proof. The choice is kept in the preference "SoftproofAtStartup", which the page order
// reads after Next and which preselects the option at the next start.
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/ControlTable.h"

#include <QLabel>

namespace zentyr::pages {

class INF_SoftProofWorkflow : public app::WizardPage {
    Q_OBJECT
public:
    static constexpr int kNumber = 54;
    static constexpr const char* kPreference = "SoftproofAtStartup";

    explicit INF_SoftProofWorkflow(const ui::builder::BuildContext& context, QWidget* parent = nullptr);

    static bool IsEventImplemented(QStringView event);

    void OnSetActive() override;
    bool OnKillActive() override;

    // Accessors.
    ui::builder::RectangleShape* AttachmentRect(int index) const;
    ZENTYR_CONTROL_ARRAY(QRadioButton, AttachmentRadio)
    ZENTYR_CONTROL(QLabel, CalibrateMyMonitorsText)
    ZENTYR_CONTROL(QWidget, CalibrateMonitorIcon)
    ZENTYR_CONTROL(QLabel, CalibrateMyMonitorsText1)
    ZENTYR_CONTROL(QLabel, SoftProofingText)
    ZENTYR_CONTROL(QWidget, SoftProofIcon)
    ZENTYR_CONTROL(QLabel, SoftProofingText1)
    ZENTYR_CONTROL(QLabel, BeforeYouBegin)
    ZENTYR_CONTROL(QLabel, ScreenTitle)
    const ui::builder::ControlTable& controls() const { return m_controls; }

    // Handlers.
    bool AttachmentRect_MouseDown(int index, int x, int y);
    void AttachmentRadio_Action(int index) { options().select(index); }
    void Event_Open();

    void SelectRect(int index) const { options().SelectRect(index); }
    void UnselectRects(int index) const { options().UnselectRects(index); }

    // The array elements made at run time (element 0's settings and handlers, index 0).
    ui::builder::RectangleShape* addAttachmentRect();
    QRadioButton* addAttachmentRadio();

private:
    OptionRows options() const;

    const ui::builder::BuildContext m_context;
    ui::builder::ControlTable m_controls;
};

}  // namespace zentyr::pages
