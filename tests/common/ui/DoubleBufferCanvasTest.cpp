// The double-buffered canvas: the size hook before each paint, the back-buffering decision and
// the off-screen buffer that only grows.
#include "common/ui/DoubleBufferCanvas.h"

#include <QApplication>
#include <QPainter>
#include <gtest/gtest.h>

#include <optional>

namespace zentyr::ui {
namespace {

// Answers the size hook with a fixed size; nothing when not asked to.
class SizeAnswer : public DoubleBufferCanvas {
public:
    explicit SizeAnswer(QSize answer, QWidget* parent) : DoubleBufferCanvas(parent), m_answer(answer) {}
    int paints = 0;

protected:
    void onChangeSize(QPainter&, int& width, int& height) override
    {
        width = m_answer.width();
        height = m_answer.height();
    }
    void onPaint(QPainter& g) override
    {
        ++paints;
        g.fillRect(rect(), Qt::blue);
    }

private:
    QSize m_answer;
};

TEST(DoubleBufferCanvas, ChangeSizeBeforeEachPaint)
{
    struct Case {
        const char* name;
        std::optional<QSize> answer;  // none: the hook is not handled
        QSize size;
        int windowRefreshes;
    };
    const QSize start(100, 50);
    const Case cases[] = {
        {"not handled", std::nullopt, start, 0},
        {"left at 0 x 0", QSize(0, 0), start, 0},
        {"only the width", QSize(300, 0), start, 0},
        {"only the height", QSize(0, 300), start, 0},
        {"the current size", start, start, 0},
        {"a larger height refreshes the window", QSize(100, 80), QSize(100, 80), 1},
        {"a larger width alone does not", QSize(150, 50), QSize(150, 50), 0},
        {"a larger width with a smaller height does not", QSize(150, 40), QSize(150, 40), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(400, 400);
        DoubleBufferCanvas* canvas = c.answer ? new SizeAnswer(*c.answer, &window) : new DoubleBufferCanvas(&window);
        canvas->setGeometry(QRect(QPoint(10, 10), start));
        canvas->Event_Open();
        window.show();
        canvas->grab();
        EXPECT_EQ(canvas->size(), c.size);
        EXPECT_EQ(canvas->windowRefreshes(), c.windowRefreshes);
        if (auto* answering = dynamic_cast<SizeAnswer*>(canvas)) {
            EXPECT_GE(answering->paints, 1);
        }
    }
}

TEST(DoubleBufferCanvas, BackBufferingOnlyBelowVersionTen)
{
    EXPECT_FALSE(backBufferingFor(std::nullopt));
    EXPECT_FALSE(backBufferingFor(0x1000));
    EXPECT_TRUE(backBufferingFor(0x0FFF));
    // This system has no version query: the canvas paints straight into the control.
    DoubleBufferCanvas canvas;
    canvas.Event_Open();
    EXPECT_FALSE(canvas.doubleBuffered());
}

TEST(DoubleBufferCanvas, TheOffScreenBufferOnlyGrowsAndStaysOffScreen)
{
    QWidget window;
    auto* canvas = new SizeAnswer(QSize(0, 0), &window);
    canvas->setGeometry(0, 0, 60, 40);
    canvas->Event_Open();
    EXPECT_EQ(canvas->Graphics().size(), QSize(60, 40));
    canvas->resize(30, 20);
    EXPECT_EQ(canvas->Graphics().size(), QSize(60, 40));
    canvas->resize(80, 30);
    // Outgrown in one side: a new buffer of exactly the control's size.
    EXPECT_EQ(canvas->Graphics().size(), QSize(80, 30));

    canvas->Graphics().fill(Qt::red);
    const QImage shown = canvas->grab().toImage();
    EXPECT_EQ(shown.pixel(5, 5), QColor(Qt::blue).rgb());
}

}  // namespace
}  // namespace zentyr::ui
