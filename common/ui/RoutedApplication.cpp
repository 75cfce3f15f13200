/*
 * Catches what an event handler throws and passes it to the installed handler; when that is unset,
 * declines or throws in turn, the application quits.
 */
#include "common/ui/RoutedApplication.h"

#include "common/ui/KeptPlaces.h"

namespace zentyr::ui {

RoutedApplication::RoutedApplication(int& argc, char** argv) : QApplication(argc, argv) { keepWindowPlaces(*this); }

bool RoutedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        (void)handleUnhandled(std::current_exception());
        return true;
    }
}

bool RoutedApplication::handleUnhandled(const std::exception_ptr& error)
{
    if (m_handler) {
        try {
            if (m_handler(error))
                return true;
        } catch (...) {
        }
    }
    // quit() only asks the event loop to end, so control still returns to the caller.
    quit();
    return false;
}

}  // namespace zentyr::ui
