#pragma once
// The utility's runtime errors: one small hierarchy of exception types named as the classes of
// the error table, each with an error number, a message and the call stack taken where it was
// made (function names demangled).
#include <QString>
#include <QStringList>

#include <exception>
#include <string>

namespace zentyr::tray {

class TrayException : public std::exception {
public:
    explicit TrayException(QString message = {}, int64_t errorNumber = 0);
    const char* what() const noexcept override { return m_what.c_str(); }
    QString message() const { return QString::fromStdString(m_what); }
    int64_t errorNumber() const { return m_errorNumber; }
    const QStringList& stack() const { return m_stack; }

private:
    std::string m_what;
    int64_t m_errorNumber;
    QStringList m_stack;
};

#define ZENTYR_TRAY_EXCEPTION(Name)                                                                                    \
    class Name : public TrayException {                                                                                \
    public:                                                                                                            \
        using TrayException::TrayException;                                                                            \
    };
ZENTYR_TRAY_EXCEPTION(IllegalCastException)
ZENTYR_TRAY_EXCEPTION(InvalidParentException)
ZENTYR_TRAY_EXCEPTION(KeyNotFoundException)
ZENTYR_TRAY_EXCEPTION(KeychainException)
ZENTYR_TRAY_EXCEPTION(NilObjectException)
ZENTYR_TRAY_EXCEPTION(OLEException)
ZENTYR_TRAY_EXCEPTION(OutOfBoundsException)
ZENTYR_TRAY_EXCEPTION(OutOfMemoryException)
ZENTYR_TRAY_EXCEPTION(RegExException)
ZENTYR_TRAY_EXCEPTION(RegistryAccessErrorException)
ZENTYR_TRAY_EXCEPTION(ShellNotRunningException)
ZENTYR_TRAY_EXCEPTION(StackOverflowException)
ZENTYR_TRAY_EXCEPTION(ThreadAlreadyRunningException)
ZENTYR_TRAY_EXCEPTION(TypeMismatchException)
ZENTYR_TRAY_EXCEPTION(UnsupportedFormatException)
ZENTYR_TRAY_EXCEPTION(XMLDomException)
ZENTYR_TRAY_EXCEPTION(XMLException)
ZENTYR_TRAY_EXCEPTION(XMLReaderException)
ZENTYR_TRAY_EXCEPTION(EndException)
#undef ZENTYR_TRAY_EXCEPTION

// What GetExceptionData gives for an exception: the table's number and text, and true only
// for EndException.
struct ExceptionData {
    int64_t number = 21;
    QString text = QStringLiteral("UnknownException");
    bool result = false;
};
ExceptionData exceptionData(const std::exception_ptr& error);

// The exception's message and call stack (empty for exceptions of other kinds).
QString exceptionMessage(const std::exception_ptr& error);
QStringList exceptionStack(const std::exception_ptr& error);
int64_t exceptionErrorNumber(const std::exception_ptr& error);

}  // namespace zentyr::tray
