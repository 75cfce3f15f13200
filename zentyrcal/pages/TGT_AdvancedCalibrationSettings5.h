#pragma once
// Wizard page 22, the advanced calibration settings, reached from page 21 or 47 when the user
// asks there for them: a target file to calibrate to (the target file popup), room-light
// handling and gray balance, each applied at once to the current display object, and the
// current target's gamma, white point and brightness. Next lets the page that led here commit
// the display chosen on it; "Basic Settings" goes back there. The first entry at levels 1 and
// 2 frames the room-light popup with a green callout once.
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/pages/CalibrationSettingsParts.h"
#include "zentyrcal/pages/TargetPopupsPanel.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/ControlTable.h"

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <chrono>
#include <memory>
#include <optional>

class QPainter;

namespace zentyr::system {
class Clock;
}
namespace zentyr::ui {
class DialogService;
}
namespace zentyr::plugins {
class GammaObject;
class GammaTargetObject;
}  // namespace zentyr::plugins

namespace zentyr::pages {

class AdvancedDetour;

struct AdvancedSettingsParts {
    ui::DialogService* dialogs = nullptr;     // the gray-balance question
    TargetPopupOperations* popups = nullptr;  // none: the target popup stays empty
    std::shared_ptr<system::Clock> clock;     // the activation rule's; none: the process clock
};

class TGT_AdvancedCalibrationSettings5 : public app::WizardPage {
    Q_OBJECT
public:
    static constexpr int kNumber = 22;

    // A rounded rectangle as the callout draws it.
    struct RoundRectShape {
        int width = 0, height = 0;
        QColor borderColour;
        int borderOpacity = 100;  // percent
        int borderWidth = 0;
        int fillOpacity = 0;  // percent
        int cornerWidth = 0, cornerHeight = 0;
    };

    TGT_AdvancedCalibrationSettings5(const ui::builder::BuildContext& context, AdvancedSettingsParts parts,
                                     QWidget* parent = nullptr);
    ~TGT_AdvancedCalibrationSettings5() override;

    static bool IsEventImplemented(QStringView event);

    // The page protocol.
    void OnSetActive() override;
    bool OnKillActive() override;
    void OnButtonClick(bool& cancel, int type) override { Event_OnButtonClick(cancel, type); }

    bool fExpansionDone = false;
    std::optional<RoundRectShape> fRLSCalloutRect;
    // Class-wide: true from "Basic Settings" until the next entry (WizardState, where the page
    // order reads it).
    bool mBasic() const;
    void setBasic(bool on);
    // Event_Activate's time of the last refresh it let through, one for the class.
    static std::optional<std::chrono::microseconds>& tThen();

    // Accessors, by control name.
    ZENTYR_CONTROL(QLabel, ScreenTitle)
    ZENTYR_CONTROL(QWidget, Canvas3)
    ZENTYR_CONTROL(QWidget, Rectangle5)
    ZENTYR_CONTROL(QLabel, m_Label2)
    ZENTYR_CONTROL(QLabel, StaticText9)
    ZENTYR_CONTROL(QComboBox, m_List)
    ZENTYR_CONTROL(QLabel, StaticText10)
    ZENTYR_CONTROL(QLabel, m_Str1)
    ZENTYR_CONTROL(QWidget, Rectangle1)
    ZENTYR_CONTROL(QLabel, StaticText2)
    ZENTYR_CONTROL(QComboBox, m_List1)
    ZENTYR_CONTROL(QLabel, StaticText13)
    ZENTYR_CONTROL(QLabel, RLSCalloutText)
    ZENTYR_CONTROL(QWidget, Rectangle2)
    ZENTYR_CONTROL(QComboBox, m_List2)
    ZENTYR_CONTROL(QLabel, StaticText3)
    ZENTYR_CONTROL(QLabel, StaticText14)
    ZENTYR_CONTROL(QLabel, StaticText16)
    ZENTYR_CONTROL(QPushButton, ActionButton)
    ZENTYR_CONTROL(QLabel, StaticText8)
    const ui::builder::ControlTable& controls() const { return m_controls; }

    // Handlers.
    void m_List_Change();
    void m_List1_Change();
    void m_List2_Change();
    void ActionButton_Action();
    void Event_Activate();
    void Event_OnButtonClick(bool& cancel, int type);
    void Event_Open();
    // Drawn over the controls: the caption fitted once, then the callout's frame.
    void Event_Paint(QPainter& painter);

    void DisplayValues();
    bool IsAmbientLightRecommended(const QString& text) const;
    bool IsGrayBalanceRecommended(const QString& text) const;

private:
    QString text(const char* key) const;
    QString languageCode() const;
    int level() const;
    std::optional<plugins::GammaTargetObject> currentTarget() const;
    std::optional<plugins::GammaObject> currentDisplay() const;
    bool shownInPanel() const;
    int64_t monitorType() const;
    void refreshTarget();
    void fillRoomLightPopup();
    void fillGrayBalancePopup();
    void showCallout();
    // The page that led here (21 when the record's "FirstCal" is "1", else 47) when its flag is set.
    AdvancedDetour* origin() const;
    std::chrono::microseconds now() const;

    const ui::builder::BuildContext m_context;
    AdvancedSettingsParts m_parts;
    ui::builder::ControlTable m_controls;
    TargetPopupsPanel m_targets{m_parts.popups,
                                {.target = [this] { return m_List(); }},
                                [this] { return shownInPanel(); }};
    QWidget* m_paintLayer = nullptr;
};

}  // namespace zentyr::pages
