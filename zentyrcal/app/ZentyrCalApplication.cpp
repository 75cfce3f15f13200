#include "zentyrcal/app/ZentyrCalApplication.h"

#include "zentyrcal/app/App.h"

#include <QThread>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace zentyr::app {
namespace {

ZentyrCalApplication* g_application = nullptr;

[[noreturn]] void onTerminate()
{
    // Once only: a second exception inside the handler must not come back here.
    static std::atomic<bool> entered = false;
    const std::exception_ptr error = std::current_exception();
    if (error && g_application && !entered.exchange(true)) {
        try {
            if (QThread::currentThread() == g_application->thread()) {
                g_application->handleUnhandled(error);
            } else {
                // Windows and the report's upload belong to the main thread, which may be
                // waiting for this one: the description goes to the error output only.
                const ExceptionFacts facts = describeException(error);
                std::fputs(
                    unhandledExceptionText(facts.type, facts.errorNumber, facts.message, cleanStack(facts.rawStack))
                        .toLocal8Bit()
                        .append('\n')
                        .constData(),
                    stderr);
            }
        } catch (...) {
        }
    }
    std::abort();
}

}  // namespace

ZentyrCalApplication::ZentyrCalApplication(int& argc, char** argv) : ui::RoutedApplication(argc, argv)
{
    g_application = this;
    m_previousTerminate = std::set_terminate(&onTerminate);
    // Until a test or the program installs its own: the current App's handler, or the quit.
    setExceptionHandler([](const std::exception_ptr& error) {
        return App::exists() && App::instance().Event_UnhandledException(error);
    });
}

ZentyrCalApplication::~ZentyrCalApplication()
{
    std::set_terminate(m_previousTerminate);
    g_application = nullptr;
}

}  // namespace zentyr::app
