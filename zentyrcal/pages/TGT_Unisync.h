#pragma once
// Wizard page 49, the first of the display-matching track: which displays (positions 0 to 5,
// one row each) are matched, and whether displays of other computers take part with their
// lowest brightness. Leaving it stores the choice in WizardState, marks the chosen displays'
// maximum brightness as not measured and announces the measurement 250 ms later.
#include "zentyrcal/app/WizardPage.h"

#include "common/ui/StaticTextEX.h"
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlTable.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace zentyr::ui {
class DialogService;
}
namespace zentyr::ui::builder {
class KindRegistry;
}

namespace zentyr::pages {

// The element classes of the page's three control arrays.
class TGT_Unisync_Name : public ui::StaticTextEX {
    Q_OBJECT
public:
    static constexpr const char* kKind = "TGT_Unisync.Name";
    using StaticTextEX::StaticTextEX;
};
class TGT_Unisync_Selected : public QCheckBox {
    Q_OBJECT
public:
    static constexpr const char* kKind = "TGT_Unisync.Selected";
    using QCheckBox::QCheckBox;
};
class TGT_Unisync_MatchType : public QRadioButton {
    Q_OBJECT
public:
    static constexpr const char* kKind = "TGT_Unisync.MatchType";
    using QRadioButton::QRadioButton;
};

class TGT_Unisync : public app::WizardPage {
    Q_OBJECT
public:
    static constexpr int kNumber = 49;
    static constexpr int kJustThisComputer = 0, kWithOtherComputers = 1;
    static constexpr int kProofImageFirst = 21;

    TGT_Unisync(const ui::builder::BuildContext& context, ui::DialogService& dialogs, QWidget* parent = nullptr);

    static void registerKinds(ui::builder::KindRegistry& kinds);
    static bool IsEventImplemented(QStringView event);

    void OnSetActive() override;
    bool OnKillActive() override;
    void OnButtonClick(bool& cancel, int type) override;

    // Accessors; the arrays take their index (no control outside it).
    QLabel* ScreenTitle() const { return label(u"ScreenTitle"); }
    QLabel* StaticText2() const { return label(u"StaticText2"); }
    QWidget* Rect() const { return widget(u"Rect"); }
    QWidget* RectangleMessages() const { return widget(u"RectangleMessages"); }
    ui::StaticTextEX* Name(int index) const { return m_controls.get<ui::StaticTextEX>(u"Name", index); }
    QCheckBox* Selected(int index) const { return m_controls.get<QCheckBox>(u"Selected", index); }
    QLabel* Title1() const { return label(u"Title1"); }
    QWidget* RectangleLowestBrightness() const { return widget(u"RectangleLowestBrightness"); }
    QLineEdit* m_LuminanceTargetValue() const { return m_controls.get<QLineEdit>(u"m_LuminanceTargetValue"); }
    ui::builder::Canvas* QuestionHelpLink() const { return m_controls.get<ui::builder::Canvas>(u"QuestionHelpLink"); }
    QLabel* StaticText1() const { return label(u"StaticText1"); }
    QRadioButton* MatchType(int index) const { return m_controls.get<QRadioButton>(u"MatchType", index); }
    QLabel* Title11() const { return label(u"Title11"); }
    QLabel* Title111() const { return label(u"Title111"); }
    QWidget* Line1() const { return widget(u"Line1"); }
    ui::builder::Canvas* StudioIcon() const { return m_controls.get<ui::builder::Canvas>(u"StudioIcon"); }
    const ui::builder::ControlTable& controls() const { return m_controls; }

    void UpdateMatchType();
    void UpdateMonitorsSelection();

    // Handlers.
    void Event_Open();
    void Event_Paint(int, QPainter&);
    void Selected_Action(int index);
    void MatchType_Action(int index);
    bool Title11_MouseDown(int, int x, int y);
    bool Title111_MouseDown(int, int x, int y);
    void QuestionHelpLink_MouseEnter() { setCursor(Qt::PointingHandCursor); }
    void QuestionHelpLink_MouseExit() { setCursor(Qt::ArrowCursor); }
    bool QuestionHelpLink_MouseDown(int, int, int) { return true; }
    void QuestionHelpLink_MouseUp(int, int, int) { WP_Help(); }

    bool ignoreUpdates = false;
    bool fExpandedText2 = false;

private:
    QLabel* label(QStringView name) const { return m_controls.get<QLabel>(name); }
    QWidget* widget(QStringView name) const { return m_controls.get<QWidget>(name); }

    ui::DialogService& m_dialogs;
    ui::builder::ControlTable m_controls;
};

}  // namespace zentyr::pages
