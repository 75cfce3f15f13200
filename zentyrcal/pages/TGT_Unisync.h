#pragma once
// Wizard page 49, the first of the display-matching track: which displays (positions 0 to 5,
// one row each) are matched, and whether displays of other computers take part with their
// lowest brightness. Leaving it stores the choice in WizardState, marks the chosen displays'
// maximum brightness as not measured and announces the measurement 250 ms later.
#include "zentyrcal/wizard/WizardPage.h"

#include "common/ui/StaticTextEX.h"
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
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
    ZENTYR_CONTROL(QLabel, ScreenTitle)
    ZENTYR_CONTROL(QLabel, StaticText2)
    ZENTYR_CONTROL(QWidget, Rect)
    ZENTYR_CONTROL(QWidget, RectangleMessages)
    ZENTYR_CONTROL_ARRAY(ui::StaticTextEX, Name)
    ZENTYR_CONTROL_ARRAY(QCheckBox, Selected)
    ZENTYR_CONTROL(QLabel, Title1)
    ZENTYR_CONTROL(QWidget, RectangleLowestBrightness)
    ZENTYR_CONTROL(QLineEdit, m_LuminanceTargetValue)
    ZENTYR_CONTROL(ui::builder::Canvas, QuestionHelpLink)
    ZENTYR_CONTROL(QLabel, StaticText1)
    ZENTYR_CONTROL_ARRAY(QRadioButton, MatchType)
    ZENTYR_CONTROL(QLabel, Title11)
    ZENTYR_CONTROL(QLabel, Title111)
    ZENTYR_CONTROL(QWidget, Line1)
    ZENTYR_CONTROL(ui::builder::Canvas, StudioIcon)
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
    ui::DialogService& m_dialogs;
    ui::builder::ControlTable m_controls;
};

}  // namespace zentyr::pages
