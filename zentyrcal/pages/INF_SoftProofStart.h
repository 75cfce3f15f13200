#pragma once
// Wizard page 55, the soft-proof start page: home printer, retail printer and tablet
// simulation explained, printer profiles copied into the user's profile folder, and the main
// window's Next turned into "SoftProof", which offers the sample profiles and opens the
// device preview instead of moving on.
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/wizard/SoftProofWorld.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include "common/ui/DialogService.h"
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/ControlTable.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include <optional>

namespace zentyr::pages {

class INF_SoftProofStart : public app::WizardPage {
    Q_OBJECT
public:
    static constexpr int kNumber = 55;
    // The setting that holds the address of the maker's printer-profiling page.
    static constexpr const char* kPrinterProfilingUrl = "printerProfilingURL";

    INF_SoftProofStart(const ui::builder::BuildContext& context, ui::DialogService& dialogs, SoftProofWorld& world,
                       QWidget* parent = nullptr);

    static bool IsEventImplemented(QStringView event);

    void OnSetActive() override;
    bool OnKillActive() override;
    void OnButtonClick(bool& cancel, int type) override;

    // Accessors.
    ZENTYR_CONTROL(QLabel, ScreenTitle)
    ZENTYR_CONTROL(QLabel, SoftProofPrompt)
    ZENTYR_CONTROL(QPushButton, InstallProfilesButton)
    ZENTYR_CONTROL(ui::builder::RectangleShape, HelpRectangle2)
    ZENTYR_CONTROL(QLabel, RetailPrinterHeader)
    ZENTYR_CONTROL(QLabel, RetailPrinterBody)
    ZENTYR_CONTROL(QWidget, RetailPrinterIcon)
    ZENTYR_CONTROL(ui::builder::RectangleShape, HelpRectangle1)
    ZENTYR_CONTROL(QLabel, HomePrinterHeader)
    ZENTYR_CONTROL(QWidget, CalibrateMonitorIcon1)
    ZENTYR_CONTROL(QLabel, HomePrinterBody)
    ZENTYR_CONTROL(QLabel, HomePrinterBody2)
    ZENTYR_CONTROL(ui::builder::RectangleShape, HelpRectangle3)
    ZENTYR_CONTROL(QLabel, TabletSimulationHeader)
    ZENTYR_CONTROL(QLabel, TabletSimulationBody)
    ZENTYR_CONTROL(QWidget, TabletSimulationIcon)
    ZENTYR_CONTROL(QPushButton, InstructionsButton)
    const ui::builder::ControlTable& controls() const { return m_controls; }

    // Handlers.
    void InstallProfilesButton_Action() { DoInstallProfiles(); }
    void HomePrinterBody2_MouseEnter();
    void HomePrinterBody2_MouseExit();
    bool HomePrinterBody2_MouseDown(int, int, int);
    void InstructionsButton_Action();
    void Event_Open();

    void DoInstallProfiles();

    bool fNextButtonResized = false;
    int64_t fSavedBackButtonLeft = 0;
    uint32_t fSavedHomePrinterBodyColor = 0;
    QString fSavedNextButtonCaption;
    int64_t fSavedNextButtonLeft = 0;
    int64_t fSavedNextButtonWidth = 0;
    bool fSoftProofUIUpdated = false;

private:
    QString text(const char* moduleDotKey) const;

    const ui::builder::BuildContext m_context;
    ui::DialogService& m_dialogs;
    SoftProofWorld& m_world;
    ui::builder::ControlTable m_controls;
};

// How many of the chosen files went in: "Installed 1 profile.", "Installed # profiles.",
// "Installed # of @ profiles." or "Unable to install any profiles.", from the texts given.
struct InstallTexts {
    QString none, one, all, some;
};
QString installedMessage(const InstallTexts& texts, int installed, int chosen);

// The causes of the files that did not go in, as lines under the count.
QString causesText(const QStringList& causes);

// Copies a file into a folder under its own name: through a temporary file renamed into
// place, so a failed copy leaves nothing and a file of that name already there is kept.
// Why it did not go in (naming the file), none once it is in.
std::optional<QString> copyIntoFolder(const QString& file, const QString& folder);

}  // namespace zentyr::pages
