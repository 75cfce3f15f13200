/*
 * SetPictures only stores the two pictures; DoSelect and DoUnselect each hand one to showState,
 * which keeps the checked state, the flag and the icon in step.
 */
#include "common/ui/VektToolButton.h"

namespace zentyr::ui {

VektToolButton::VektToolButton(QWidget* parent) : QToolButton(parent) { setCheckable(true); }

void VektToolButton::SetPictures(const QPixmap& selected, const QPixmap& deselected)
{
    fSelectedPicture = selected;
    fDeselectedPicture = deselected;
}

void VektToolButton::DoSelect(bool) { showState(true, fSelectedPicture); }

void VektToolButton::DoUnselect(bool) { showState(false, fDeselectedPicture); }

void VektToolButton::showState(bool selected, const QPixmap& picture)
{
    setChecked(selected);
    fIsSelected = selected;
    m_shown = picture;
    // A null picture clears the icon but leaves the previous icon size.
    setIcon(picture.isNull() ? QIcon() : QIcon(picture));
    if (!picture.isNull())
        setIconSize(picture.size());
}

}  // namespace zentyr::ui
