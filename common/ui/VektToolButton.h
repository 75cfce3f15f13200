#pragma once
// A picture button of a tool group: pressed with one picture while its tool is selected,
// released with the other while not. Which button of the group is selected is the owner's
// business; a press reaches the owner as the button's own Action.
#include <QPixmap>
#include <QToolButton>

namespace zentyr::ui {

class VektToolButton : public QToolButton {
public:
    explicit VektToolButton(QWidget* parent = nullptr);

    // Shown from the next DoSelect or DoUnselect on.
    void SetPictures(const QPixmap& selected, const QPixmap& deselected);
    // The argument changes nothing: every call sets the state and the picture again.
    void DoSelect(bool fromSetup);
    void DoUnselect(bool fromSetup);

    bool isSelected() const { return fIsSelected; }
    const QPixmap& shownPicture() const { return m_shown; }

private:
    void showState(bool selected, const QPixmap& picture);

    QPixmap fSelectedPicture;
    QPixmap fDeselectedPicture;
    QPixmap m_shown;
    bool fIsSelected = false;
};

}  // namespace zentyr::ui
