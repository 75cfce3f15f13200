#pragma once
// The calibration program's QApplication: an exception that leaves an event handler is routed
// to the unhandled-exception handler (the application object's, once there is one) instead of
// unwinding through Qt, and a terminate handler does the same for what escapes elsewhere
// before the process ends.
#include <QApplication>

#include <exception>
#include <functional>

namespace zentyr::app {

class ZentyrCalApplication : public QApplication {
    Q_OBJECT
public:
    using ExceptionHandler = std::function<bool(const std::exception_ptr&)>;

    ZentyrCalApplication(int& argc, char** argv);
    ~ZentyrCalApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

    /// None: the current App's Event_UnhandledException, or without one the quit.
    void setExceptionHandler(ExceptionHandler handler) { m_handler = std::move(handler); }
    /// Hands the exception to the handler; true when it was handled.
    bool handleUnhandled(const std::exception_ptr& error);

private:
    ExceptionHandler m_handler;
    std::terminate_handler m_previousTerminate = nullptr;
};

}  // namespace zentyr::app
