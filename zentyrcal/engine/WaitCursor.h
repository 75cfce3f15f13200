#pragma once
// The system's wait cursor while a reading or a save runs, the previous cursor back on every
// way out.
#include <QCursor>
#include <QGuiApplication>

namespace zentyr::engine {

struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace zentyr::engine
