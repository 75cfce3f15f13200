// The download progress window: percent rounded down, the bar in bytes (scaled past int, busy
// without a total), Cancel closing the transfer before the window, and its keys.
#include "common/ui/Progress.h"
#include "tests/common/ui/DialogFixture.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace zentyr::ui {
namespace {

using test::press;

TEST(Progress, StatusAndBarByTable)
{
    test::DialogWorld world;
    // The shift is done in qint64, since three times this, 3221225472, is past the int limit of
    // 2147483647. The last row expects total and received both halved: a maximum of 1610612736 and
    // a value of 805306368, still 50 %.
    constexpr qint64 kGiB = qint64(1) << 30;
    struct Row {
        const char* name;
        qint64 received, total;
        QString status;
        // A value of -1 marks a row whose bar value is not checked; its maximum of 0 is how
        // QProgressBar shows busy.
        int value, maximum;
    } rows[] = {
        {"nothing yet", 0, 1000, "Update 0 / 100", 0, 1000},
        {"420 of 1000", 420, 1000, "Update 42 / 100", 420, 1000},
        {"999 rounds down", 999, 1000, "Update 99 / 100", 999, 1000},
        {"complete", 1000, 1000, "Update 100 / 100", 1000, 1000},
        {"no total: 0 % and busy", 500, 0, "Update 0 / 100", -1, 0},
        {"negative total", 500, -1, "Update 0 / 100", -1, 0},
        {"3 GB scaled into int", 3 * kGiB / 2, 3 * kGiB, "Update 50 / 100", int(3 * kGiB / 4), int(3 * kGiB / 2)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new window for each row, so that no text or range left by the row before can satisfy a
        // check.
        Progress window(world.context);
        window.SetValue(row.received, row.total);
        EXPECT_EQ(window.m_Status()->text(), row.status);
        EXPECT_EQ(window.m_Progress()->maximum(), row.maximum);
        if (row.value >= 0) {
            EXPECT_EQ(window.m_Progress()->value(), row.value);
        }
    }
}

TEST(Progress, WindowAndKeys)
{
    test::DialogWorld world;
    Progress window(world.context);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.size(), QSize(600, 140));
    EXPECT_EQ(window.windowTitle(), dialogTitle(world.context));
    EXPECT_TRUE(window.windowTitle().contains("+ ")) << "interface level 2";
    EXPECT_EQ(window.m_Status()->text(), "Update");
    EXPECT_EQ(window.m_Cancel()->text(), "Cancel");
    EXPECT_EQ(window.m_Progress()->geometry(), QRect(85, 35, 430, 20));

    // Declared before the source, as the window is: its callback refers to both, so they must
    // outlive it. The callback notes whether the window is still visible at the moment the
    // transfer is closed, which is what proves the order.
    QStringList order;
    ProgressSource source(
        [&] { order << (window.isVisible() ? "transfer closed, window open" : "window closed first"); });
    window.SetSocket(&source);
    emit source.progress(420, 1000);
    EXPECT_EQ(window.m_Status()->text(), "Update 42 / 100") << "fed by its source";
    press(window, Qt::Key_Return);
    EXPECT_TRUE(window.isVisible()) << "Return pushes nothing";
    EXPECT_TRUE(order.isEmpty());
    press(window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible()) << "Escape pushes Cancel";
    EXPECT_EQ(order, QStringList{"transfer closed, window open"});
    window.close();  // the socket's own end closing it again does nothing
    EXPECT_EQ(order.size(), 1);
}

TEST(Progress, CompletedTransferClosesIt)
{
    test::DialogWorld world;
    Progress window(world.context);
    int closes = 0;
    // Counts the window's calls to close the transfer. Cancel makes one; a transfer that ends by
    // itself must make none, though the window closes in both cases.
    ProgressSource source([&] { ++closes; });
    window.SetSocket(&source);
    emit source.progress(1000, 1000);
    emit source.ended();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(closes, 0) << "the end closes the window, not the transfer";
}

}  // namespace
}  // namespace zentyr::ui
