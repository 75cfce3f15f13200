// The one-shot window refresh and the paint-time alert, on a running event loop.
#include "zentyrcal/proof/canvas/WindowRefreshTimer.h"
#include "zentyrcal/proof/canvas/PaintAlert.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QStringList>

#include <memory>

namespace zentyr::proof {
namespace {

// Counts paint events and draws nothing, so a repaint can be seen from outside the widget.
class PaintCounter : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// Turns the event loop until done() holds or 5 seconds have passed. It does not report which of
// the two ended it, so the caller has to check the result itself.
template <class Done>
void runUntil(Done done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(WindowRefreshTimer, FiresOnceWithTheSkippedFilesReportThenRepaints)
{
    PaintCounter window;
    window.resize(50, 50);
    window.show();
    // The paint that show() brings must be over before the count is taken, or it could pass for
    // the timer's repaint.
    runUntil([&] { return window.paints > 0; });
    int reports = 0;
    WindowRefreshTimer timer(&window, 5, [&reports] { ++reports; });
    EXPECT_EQ(timer.interval(), 5);
    EXPECT_FALSE(timer.isActive()) << "made stopped";
    const int before = window.paints;
    timer.StartSingle();
    EXPECT_TRUE(timer.isSingleShot());
    runUntil([&] { return !timer.isActive(); });
    EXPECT_EQ(reports, 1);
    // Read with no further turn of the event loop, so the repaint has to come no later than the
    // round of events in which the timer went off.
    EXPECT_GT(window.paints, before);

    // The window is destroyed after the timer starts but before the event loop can deliver the
    // tick, which must then run without it.
    auto gone = std::make_unique<PaintCounter>();
    WindowRefreshTimer orphan(gone.get(), 1);
    orphan.StartSingle();
    gone.reset();
    runUntil([&] { return !orphan.isActive(); });
    EXPECT_EQ(orphan.window(), nullptr) << "the window closed first: nothing to repaint";
}

TEST(PaintAlert, ShowsOnceAfterThePaintUntilAPaintSucceeds)
{
    QObject context;
    QStringList shown;
    const auto show = [&shown](const QString& message) { shown << message; };
    PaintAlert alert;
    alert.post(&context, "first", show);
    // Posted while the first alert is still waiting, and dropped: one processEvents() brings up
    // "first" alone.
    alert.post(&context, "again", show);
    EXPECT_TRUE(shown.isEmpty()) << "not inside the paint";
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, QStringList{"first"});
    // Having been shown does not reopen the alert. Only paintSucceeded() lets the next failure
    // through.
    alert.post(&context, "still failing", show);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, QStringList{"first"});

    alert.paintSucceeded();
    alert.post(&context, "failing anew", show);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, (QStringList{"first", "failing anew"}));

    // The alert's delivery hangs on the context object, so destroying that before the event loop
    // turns cancels the message and the list stays at two.
    auto gone = std::make_unique<QObject>();
    PaintAlert orphan;
    orphan.post(gone.get(), "never", show);
    gone.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown.size(), 2) << "the canvas went before the alert was due";
}

}  // namespace
}  // namespace zentyr::proof
