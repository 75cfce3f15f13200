/*
 * Places the uniformity prompt beside a grid cell, supplies the default limit for spoiled
 * readings, and tells the GUI thread from others.
 */
#include "zentyrcalqorvel/engine/TestWindows.h"

#include "common/ui/PatchOnScreen.h"

#include <QCoreApplication>
#include <QThread>

#include <stdexcept>
#include <string>

namespace zentyr::qorvel {

std::chrono::milliseconds TestWindows::patchShownLimit() const { return ui::kPatchShownLimit; }

QPoint uniformityPromptPlace(const QRect& patch, int cell, QSize prompt)
{
    constexpr int patchline = 3;
    const int cellWidth = patch.width() / patchline, cellHeight = patch.height() / patchline;
    const int column = cell % patchline, row = cell / patchline;
    const int left = static_cast<int>(column * cellWidth + patch.left() + cellWidth / 2.0 - prompt.width() / 2.0);
    // For a patch of 1500 × 900 at (0, 0) and a prompt of 464 × 180, cell 4 gives (518, 620) and
    // cell 7 gives (518, 400).
    const int top =
        row < 2 ? (row + 1) * cellHeight + patch.top() + 20 : row * cellHeight + patch.top() - prompt.height() - 20;
    return {left, top};
}

bool isGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    // Without an application object no thread counts as the GUI thread, so requireGuiThread()
    // throws.
    return app && QThread::currentThread() == app->thread();
}

void requireGuiThread(const char* operation)
{
    if (!isGuiThread())
        throw std::logic_error(std::string(operation) + " called off the GUI thread");
}

}  // namespace zentyr::qorvel
