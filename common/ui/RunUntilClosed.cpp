/*
 * Blocks the caller in a nested event loop, which goes on handling events, until a filter on the
 * window sees it close or hide.
 */
#include "common/ui/RunUntilClosed.h"

#include <QEvent>
#include <QEventLoop>
#include <QWidget>

namespace zentyr::ui {
namespace {

// Ends the loop when the watched window closes or hides.
class EndOnClose : public QObject {
public:
    explicit EndOnClose(QEventLoop& loop) : m_loop(loop) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close || event->type() == QEvent::Hide)
            m_loop.quit();
        // Only watches: the window still gets the event.
        return false;
    }

private:
    QEventLoop& m_loop;
};

}  // namespace

void runUntilClosed(QWidget& window)
{
    // Done before the filter is installed, so this hide is not taken for the end.
    if (window.isVisible())
        window.hide();
    QEventLoop loop;
    EndOnClose watch(loop);
    window.installEventFilter(&watch);
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
    loop.exec();
    window.removeEventFilter(&watch);
}

}  // namespace zentyr::ui
