#pragma once
// How the utility reacts to errors. A runtime error caught in one of its methods is fatal: the
// method's catch-all hands it to HandleExceptionByCode, which shows a report and quits. Errors
// that the libraries report through the callback object go to the error window (DisplayError)
// and the utility goes on.
#include "zentyrtray/core/TrayExceptions.h"
#include "zentyrtray/core/UtilityServices.h"
#include "zentyrtray/core/UtilityState.h"

#include <exception>
#include <functional>

namespace zentyr::tray {

class ErrorHandling {
public:
    ErrorHandling(const UtilityServices& services, const UtilityState& state) : m_services(services), m_state(state) {}

    // Brings the utility to the front before the report (the application object's DoActivate).
    std::function<void()> activate;

    // The table's number and text; true only for EndException.
    static bool GetExceptionData(const std::exception_ptr& error, int64_t& number, QString& text);
    // The report's lines joined by line feeds (no line end after the last stack frame).
    QString report(const std::exception_ptr& error, int64_t module, int64_t code) const;
    static QString locationTag(int64_t module, int64_t code);
    // Shows the report in the plain message box, then asks the application to quit with 0.
    void HandleExceptionByCode(const std::exception_ptr& error, int64_t module, int64_t code, bool);
    // The error window; fatal and placement are not used: the utility goes on.
    void DisplayError(const QString& message, int64_t code, const QString& source, const QString& location, bool fatal,
                      int placement) const;
    static void DebugMsgBox(const QString&) {}
    // How many library error reports reached the error window so far (a caller tells by the
    // count whether a library call reported a failure).
    int64_t errorReports() const { return m_errorReports; }

    // The catch-all of a method with its code: any exception is reported and the neutral value returned.
    template <typename R, typename Body>
    R guard(int64_t code, R neutral, Body&& body)
    {
        try {
            return body();
        } catch (...) {
            HandleExceptionByCode(std::current_exception(), m_state.fMyModuleNumber, code, true);
            return neutral;
        }
    }
    template <typename Body>
    void guard(int64_t code, Body&& body)
    {
        try {
            body();
        } catch (...) {
            HandleExceptionByCode(std::current_exception(), m_state.fMyModuleNumber, code, true);
        }
    }

    // The title of the utility's message boxes: name, a blank and version.
    QString boxTitle() const;

private:
    const UtilityServices& m_services;
    const UtilityState& m_state;
    mutable int64_t m_errorReports = 0;
};

}  // namespace zentyr::tray
