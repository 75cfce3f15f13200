#include "common/ui/Cursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>

using zentyr::ui::CursorControl;

namespace {
bool pointerHidden()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::BlankCursor;
}
}  // namespace

TEST(Cursor, HideOnceShowOnceAndHoldUntilReleased)
{
    {
        CursorControl cursor;
        cursor.CursorHide(false);
        cursor.CursorHide(false);
        EXPECT_TRUE(pointerHidden());
        cursor.CursorShow(false);
        EXPECT_FALSE(pointerHidden());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);  // hidden once, shown once

        cursor.CursorHide(false);
        cursor.CursorShow(true);
        cursor.CursorHide(false);
        EXPECT_FALSE(pointerHidden());  // held visible
        cursor.CursorHide(true);
        EXPECT_TRUE(pointerHidden());

        cursor.CursorShow(false);
        cursor.CursorShow(true);  // not hidden: the hold is not stored
        EXPECT_FALSE(cursor.mCursorLockedOn);
        cursor.CursorHide(false);
        EXPECT_TRUE(pointerHidden());
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);  // a hidden pointer comes back at the end
}
