#pragma once
// Wizard page 54, offered only at the largest interface level: calibrate the displays or
// soft proof. The choice is kept in the preference "SoftproofAtStartup", which the page order
// reads after Next and which preselects the option at the next start.
#include "zentyrcal/app/WizardPage.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include "common/ui/builder/BuildContext.h"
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
    QRadioButton* AttachmentRadio(int index) const { return m_controls.get<QRadioButton>(u"AttachmentRadio", index); }
    QLabel* CalibrateMyMonitorsText() const { return label(u"CalibrateMyMonitorsText"); }
    QWidget* CalibrateMonitorIcon() const { return m_controls.widget(u"CalibrateMonitorIcon"); }
    QLabel* CalibrateMyMonitorsText1() const { return label(u"CalibrateMyMonitorsText1"); }
    QLabel* SoftProofingText() const { return label(u"SoftProofingText"); }
    QWidget* SoftProofIcon() const { return m_controls.widget(u"SoftProofIcon"); }
    QLabel* SoftProofingText1() const { return label(u"SoftProofingText1"); }
    QLabel* BeforeYouBegin() const { return label(u"BeforeYouBegin"); }
    QLabel* ScreenTitle() const { return label(u"ScreenTitle"); }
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
    QLabel* label(QStringView name) const { return m_controls.get<QLabel>(name); }
    OptionRows options() const;

    const ui::builder::BuildContext m_context;
    ui::builder::ControlTable m_controls;
};

}  // namespace zentyr::pages
