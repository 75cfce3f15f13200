#pragma once
// Wizard page 18: the result of the room-light reading page 34 took (its level, a comment on
// the work it suits, the recommended white luminance and white point) and the choice between
// keeping the target chosen earlier and accepting the recommendation. Next applies the choice
// to the current display object and hands the reading to the menu-bar utility.
#include "zentyrcal/app/WizardPage.h"
#include "zentyrcal/pages/RoomLightWorld.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include "common/ui/StaticTextEX.h"
#include "common/ui/builder/BuildContext.h"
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

    QLabel* StaticText2() const { return label(u"StaticText2"); }
    QLabel* m_Instructions1() const { return label(u"m_Instructions1"); }
    QWidget* Rectangle1() const { return m_controls.widget(u"Rectangle1"); }
    QWidget* Canvas2() const { return m_controls.widget(u"Canvas2"); }
    QWidget* Line1() const { return m_controls.widget(u"Line1"); }
    QWidget* Rectangle2() const { return m_controls.widget(u"Rectangle2"); }
    QLabel* StaticText1() const { return label(u"StaticText1"); }
    QLabel* StaticTextAmbientLevel() const { return label(u"StaticTextAmbientLevel"); }
    QLabel* StaticTextComment() const { return label(u"StaticTextComment"); }
    QLabel* StaticText5() const { return label(u"StaticText5"); }
    QLabel* StaticText6() const { return label(u"StaticText6"); }
    QLabel* StaticTextBrightness() const { return label(u"StaticTextBrightness"); }
    QLabel* StaticText7() const { return label(u"StaticText7"); }
    QLabel* StaticTextWhitePoint() const { return label(u"StaticTextWhitePoint"); }
    QRadioButton* m_ChangeSettings(int index) const { return m_controls.get<QRadioButton>(u"m_ChangeSettings", index); }
    ui::StaticTextEX* StaticTextEX1() const { return m_controls.get<ui::StaticTextEX>(u"StaticTextEX1"); }
    ui::StaticTextEX* StaticTextEX2() const { return m_controls.get<ui::StaticTextEX>(u"StaticTextEX2"); }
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
    QLabel* label(QStringView name) const { return m_controls.get<QLabel>(name); }
    QString text(const char* moduleDotKey) const;
    void acceptRecommendation();

    ui::builder::BuildContext m_context;
    RoomLightWorld& m_world;
    ui::builder::ControlTable m_controls;
};

}  // namespace zentyr::pages
