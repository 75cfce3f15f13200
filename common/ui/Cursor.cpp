/*
 * Hides and restores the application-wide cursor, keeping at most one override of its own, which
 * the destructor removes if still set.
 */
#include "common/ui/Cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace zentyr::ui {

CursorControl::~CursorControl()
{
    if (mCursorHidden)
        QGuiApplication::restoreOverrideCursor();
}

void CursorControl::CursorHide(bool release)
{
    if (release)
        mCursorLockedOn = false;
    if (!mCursorHidden && !mCursorLockedOn) {
        mCursorHidden = true;
        QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    }
}

void CursorControl::CursorShow(bool hold)
{
    // Returns before hold is looked at, so showing a visible cursor never locks it.
    if (!mCursorHidden)
        return;
    mCursorHidden = false;
    QGuiApplication::restoreOverrideCursor();
    mCursorLockedOn = hold;
}

}  // namespace zentyr::ui
