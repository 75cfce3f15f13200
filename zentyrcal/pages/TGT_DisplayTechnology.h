#pragma once
// Wizard page 52: which backlight the display has, with an explanation of the four choices and
// a link to the maker's product web site; the gamut question is laid out but hidden. The page
// only shows and explains: it stores nothing and is never refused on leaving. Only the normal
// track of program mode 0 names it, behind a skip test that always skips it.
#include "zentyrcal/wizard/WizardPage.h"

#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/ControlTable.h"
#include "common/ui/builder/PopupMenu.h"

#include <QLabel>

namespace zentyr::pages {

class TGT_DisplayTechnology : public app::WizardPage {
    Q_OBJECT
public:
    static constexpr int kNumber = 52;
    // The preference holding the maker's product site; without a usable one, kDefaultProductSite.
    static constexpr const char* kProductSiteKey = "productSiteURL";
    static constexpr const char* kDefaultProductSite = "https://www.orvanta.example";

    explicit TGT_DisplayTechnology(const ui::builder::BuildContext& context, QWidget* parent = nullptr);

    static bool IsEventImplemented(QStringView event);

    // Entering moves no focus; leaving reads, tests and stores nothing.
    void OnSetActive() override {}
    bool OnKillActive() override { return true; }

    // The link's colour when the pointer last entered it.
    uint32_t fSavedFurtherInfoBodyColor = 0;

    // Accessors.
    ZENTYR_CONTROL(QLabel, ScreenTitle)
    ZENTYR_CONTROL(QLabel, MakeModel)
    ZENTYR_CONTROL(QLabel, Manufacturer)
    ZENTYR_CONTROL(ui::builder::PopupMenu, GamutPopup)
    ZENTYR_CONTROL(ui::builder::PopupMenu, BacklightPopup)
    ZENTYR_CONTROL(QLabel, Model)
    ZENTYR_CONTROL(QLabel, StaticText14)
    ZENTYR_CONTROL(QLabel, FurtherInfoLabel)
    const ui::builder::ControlTable& controls() const { return m_controls; }

    // Handlers.
    void BacklightPopup_MouseEnter() { showPageHelp(); }
    void BacklightPopup_Open() {}
    void Model_MouseEnter() { showPageHelp(); }
    void FurtherInfoLabel_MouseEnter();
    void FurtherInfoLabel_MouseExit();
    bool FurtherInfoLabel_MouseDown(int index, int x, int y);
    void Event_Open() {}

    // The address the link opens: the setting when it is an https address without a path.
    QString productSite() const;

private:
    void showPageHelp();

    ui::builder::ControlTable m_controls;
};

}  // namespace zentyr::pages
