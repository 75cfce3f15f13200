#pragma once
// A QApplication whose event handlers' exceptions go to the program's unhandled-exception
// handler instead of unwinding through Qt. Without a handler the program quits. Its windows keep
// their places (KeptPlaces.h).
#include <QApplication>

#include <exception>
#include <functional>

namespace zentyr::ui {

class RoutedApplication : public QApplication {
    Q_OBJECT
public:
    using ExceptionHandler = std::function<bool(const std::exception_ptr&)>;
    RoutedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
    void setExceptionHandler(ExceptionHandler handler) { m_handler = std::move(handler); }
    // True when the handler took it.
    bool handleUnhandled(const std::exception_ptr& error);

private:
    ExceptionHandler m_handler;
};

}  // namespace zentyr::ui
