#include "zentyrcalqorvel/engine/TestWindows.h"

#include <QCoreApplication>
#include <QThread>

#include <stdexcept>
#include <string>

namespace zentyr::qorvel {

bool isGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void requireGuiThread(const char* operation)
{
    if (!isGuiThread())
        throw std::logic_error(std::string(operation) + " called off the GUI thread");
}

}  // namespace zentyr::qorvel
