#pragma once
// The programs' runtime exceptions and what the unhandled-exception handler
// reads of any exception: its full type name, error number, message and call stack. Our own
// exceptions carry a kind and the stack of the place that made them; any other is described by
// its type and the stack its throw recorded.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <exception>
#include <stdexcept>

namespace zentyr::base {

// The kinds the handler tells apart, numbered as GetExceptionData answers them (9 is unused).
enum class ExceptionKind {
    IllegalCast = 1,
    InvalidParent,
    KeyNotFound,
    KeyChain,
    NilObject,
    OLE,
    OutOfBounds,
    OutOfMemory,
    RegEx = 10,
    RegistryAccessError,
    ShellNotRunning,
    StackOverflow,
    ThreadAlreadyRunning,
    TypeMismatch,
    UnsupportedFormat,
    XMLDOM,
    XML,
    XMLReader,
    End,
};

class RuntimeException : public std::runtime_error {
public:
    explicit RuntimeException(ExceptionKind kind, const QString& message = {}, int64_t errorNumber = 0);
    ExceptionKind kind() const { return m_kind; }
    int64_t errorNumber() const { return m_errorNumber; }
    const QString& message() const { return m_message; }
    /// The call stack where the exception was made, one raw line per frame.
    const QStringList& stack() const { return m_stack; }

private:
    ExceptionKind m_kind;
    int64_t m_errorNumber;
    QString m_message;
    QStringList m_stack;
};

// An exception as the handler shows and reports it.
struct ExceptionFacts {
    QString type;  ///< the full type name; empty when it has none
    int64_t errorNumber = 0;
    QString message;
    QStringList rawStack;  ///< as the system gives it
};

/// Reads the exception: a standard exception's stack is where this thread last threw it.
ExceptionFacts describeException(const std::exception_ptr& error);

/// The call stack of the caller, one encoded frame text each (StackFrames.h).
[[gnu::noinline]] QStringList currentStack();
/// The readable lines of the frame texts (RuntimeExceptionExtension::CleanStack).
QStringList cleanStack(const QStringList& rawStack);
/// The class name a kind stands for ("NilObjectException"); "UnknownException" for none.
QString exceptionKindName(ExceptionKind kind);

/// The number and name of the first kind of the table the exception belongs to (21 and
/// "UnknownException" for none); true only for the end-of-program kind.
bool GetExceptionData(const std::exception_ptr& error, int64_t& code, QString& name);

}  // namespace zentyr::base
