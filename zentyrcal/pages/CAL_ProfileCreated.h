#pragma once
// Wizard page 46: the confirmation of a saved profile on a page of its own, with the file name
// and folder of the profile the current display uses. No rule leads here; only a jump to its
// number (WP_Go) enters it. It leaves the main window's buttons as the previous page left
// them, and Back gives Next its plain caption.
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/wizard/ProfileSaveWorld.h"

#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/ControlTable.h"

#include <QLabel>

#include <functional>

namespace zentyr::pages {

class CAL_ProfileCreated : public app::WizardPage {
    Q_OBJECT
public:
    static constexpr int kNumber = 46;

    // profilePath: CMSSupport.GetProfilePath of the current display.
    CAL_ProfileCreated(const ui::builder::BuildContext& context, std::function<QString()> profilePath,
                       QWidget* parent = nullptr);

    static bool IsEventImplemented(QStringView event);
    // The folder separator of the interface language ("/").
    static QString kPathDelimiter();

    void OnSetActive() override;
    void OnButtonClick(bool& cancel, int type) override;

    // Accessors, in the order of the table.
    ZENTYR_CONTROL(ui::builder::Canvas, CheckMarkCanvas)
    ZENTYR_CONTROL(QLabel, m_Instructions1)
    ZENTYR_CONTROL(QLabel, ScreenTitle)
    ZENTYR_CONTROL(QLabel, BeforeYouBegin)
    ZENTYR_CONTROL(QLabel, m_Instructions2)
    const ui::builder::ControlTable& controls() const { return m_controls; }

    void Event_Open() {}

private:
    QLabel* label(QStringView name) const { return controlLookup(m_controls).get<QLabel>(name); }
    ui::builder::ControlTable m_controls;
    std::function<QString()> m_profilePath;
};

}  // namespace zentyr::pages
