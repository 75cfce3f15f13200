#pragma once
// The pane that offers one newer version: the picture, a title, the installed and the latest
// version, the offer's reason text (plain text, its web links opened only through the opener
// the host gives), "Don't show me this again" and Later, Cancel and OK. A press on any of the
// three buttons remembers it in rVal and hides the top-level window that holds the pane; the
// host reads the answer and closes the window itself.
#include "common/ui/builder/Pane.h"

#include <QPointer>
#include <QPushButton>

class QCheckBox;
class QLabel;

namespace zentyr::ui {
class StaticTextEX;
class StyledStaticText;
}  // namespace zentyr::ui
namespace zentyr::ui::builder {
class Canvas;
}

namespace zentyr::net {

class SoftwareUpdateUpgrade : public ui::builder::Pane {
    Q_OBJECT
public:
    static constexpr const char* kKind = "SoftwareUpdateUpgrade";
    static constexpr int kWidth = 660, kHeight = 330;

    SoftwareUpdateUpgrade(const ui::builder::BuildContext& context, QWidget* parent = nullptr);

    ui::builder::Canvas* mLine() const;
    ui::builder::Canvas* Canvas1() const;
    QLabel* ScreenTitle() const;
    QLabel* mCurrent() const;
    QLabel* mLatest() const;
    ui::StyledStaticText* mInfo() const;
    QCheckBox* IDNEVER() const;
    ui::StaticTextEX* StaticTextEX1() const;
    QPushButton* IDLATER() const;
    QPushButton* IDCANCEL() const;
    QPushButton* IDOK() const;

    /// The button whose press closed the pane; none until one is pressed.
    QPointer<QPushButton> rVal;

    void IDLATER_Action() { pressed(IDLATER()); }
    void IDCANCEL_Action() { pressed(IDCANCEL()); }
    void IDOK_Action() { pressed(IDOK()); }
    void Event_Open();

private:
    void pressed(QPushButton* button);
};

// The kinds of the update windows, added to a program's registry.
void registerUpdateWindowKinds(ui::builder::KindRegistry& kinds);

}  // namespace zentyr::net
