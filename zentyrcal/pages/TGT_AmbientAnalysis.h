#pragma once
// Wizard page 18: the result of the room-light reading page 34 took (its level, a comment on
// the work it suits, the recommended white luminance and white point) and the choice between
// keeping the target chosen earlier and accepting the recommendation. Next applies the choice
// to the current display object and hands the reading to the menu-bar utility.
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/wizard/RoomLightWorld.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include "common/ui/StaticTextEX.h"
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/ControlTable.h"

#include <QLabel>
#include <QRadioButton>

namespace zentyr::pages {

// The element class of the radio-button set m_ChangeSettings (0 keep, 1 accept): one group.
class ChangeSettingsRadio : public QRadioButton {
    Q_OBJECT
public:
    static constexpr const char* kKind = "TGT_AmbientAnalysis.m_ChangeSettings";
    explicit ChangeSettingsRadio(QWidget* parent = nullptr) : QRadioButton(parent) {}
};

class TGT_AmbientAnalysis : public app::WizardPage {
    Q_OBJECT
public:
    static constexpr int kNumber = 18;
    static constexpr int kKeep = 0, kAccept = 1;

    // world must outlive the page.
    TGT_AmbientAnalysis(const ui::builder::BuildContext& context, RoomLightWorld& world, QWidget* parent = nullptr);

    // Fills the four value labels from the last reading; the radio choice stays as it was.
    void OnSetActive() override;
    void OnButtonClick(bool& cancel, int type) override { Event_OnButtonClick(cancel, type); }

    // The level texts; "Str5555" and "Str5566" outside 0-4.
    QString GetStr5555(int64_t index) const;
    QString GetStr5566(int64_t index) const;
    QString GetStr5566_Medium(int64_t index) const;

    ZENTYR_CONTROL(QLabel, StaticText2)
    ZENTYR_CONTROL(QLabel, m_Instructions1)
    ZENTYR_CONTROL(QWidget, Rectangle1)
    ZENTYR_CONTROL(QWidget, Canvas2)
    ZENTYR_CONTROL(QWidget, Line1)
    ZENTYR_CONTROL(QWidget, Rectangle2)
    ZENTYR_CONTROL(QLabel, StaticText1)
    ZENTYR_CONTROL(QLabel, StaticTextAmbientLevel)
    ZENTYR_CONTROL(QLabel, StaticTextComment)
    ZENTYR_CONTROL(QLabel, StaticText5)
    ZENTYR_CONTROL(QLabel, StaticText6)
    ZENTYR_CONTROL(QLabel, StaticTextBrightness)
    ZENTYR_CONTROL(QLabel, StaticText7)
    ZENTYR_CONTROL(QLabel, StaticTextWhitePoint)
    ZENTYR_CONTROL_ARRAY(QRadioButton, m_ChangeSettings)
    ZENTYR_CONTROL(ui::StaticTextEX, StaticTextEX1)
    ZENTYR_CONTROL(ui::StaticTextEX, StaticTextEX2)
    const ui::builder::ControlTable& controls() const { return m_controls; }

    // Next (type 0) applies the choice; the other buttons do nothing here.
    void Event_OnButtonClick(bool& cancel, int type);
    void Event_Open();
    // The first paint after opening fits the caption to its text and moves the level after it.
    void Event_Paint(int, QPainter&);
    void StaticText2_Open();
    // Gaining keyboard focus selects nothing.
    void m_ChangeSettings_GotFocus(int) {}

    bool fUpdatedLabel = false;

private:
    QString text(const char* moduleDotKey) const;
    void acceptRecommendation();

    ui::builder::BuildContext m_context;
    RoomLightWorld& m_world;
    ui::builder::ControlTable m_controls;
};

}  // namespace zentyr::pages
