/*
 * Turns a captured exception into a table number and text, a message, a call stack and an error
 * number. The query functions all go through onException, which rethrows the pointer and hands the
 * caught std::exception to a lambda; an empty pointer or a thrown object of another kind gives the
 * default instead. Number and text come from the ordered table, while stack and error number exist
 * only for TrayException and the classes derived from it.
 */
#include "zentyrtray/core/TrayExceptions.h"

#include "common/ui/DisplayErrorDial.h"

#include <iterator>
#include <new>
#include <stdexcept>
#include <typeinfo>

namespace zentyr::tray {
namespace {

template <typename T>
bool isA(const std::exception& e)
{
    // The pointer form of the cast gives null instead of throwing when the type does not fit. It
    // also matches derived classes, which is why the order of the rows can matter.
    return dynamic_cast<const T*>(&e) != nullptr;
}

// The text is what gets reported and may differ from the class name: KeychainException is reported
// as "KeyChainException". matches is a plain function pointer, so lambdas in the table cannot
// capture anything.
struct Row {
    int64_t number;
    const char* text;
    bool (*matches)(const std::exception&);
};

// Tested in this order, the first match wins; number 9 is never given. The standard library's
// cast, range and allocation failures count as the table's classes of the same meaning.
const Row kRows[] = {
    {1, "IllegalCastException",
     [](const std::exception& e) { return isA<IllegalCastException>(e) || isA<std::bad_cast>(e); }},
    {2, "InvalidParentException", &isA<InvalidParentException>},
    {3, "KeyNotFoundException", &isA<KeyNotFoundException>},
    {4, "KeyChainException", &isA<KeychainException>},
    {5, "NilObjectException", &isA<NilObjectException>},
    {6, "OLEException", &isA<OLEException>},
    {7, "OutOfBoundsException",
     [](const std::exception& e) { return isA<OutOfBoundsException>(e) || isA<std::out_of_range>(e); }},
    {8, "OutOfMemoryException",
     [](const std::exception& e) { return isA<OutOfMemoryException>(e) || isA<std::bad_alloc>(e); }},
    {10, "RegExException", &isA<RegExException>},
    {11, "RegistryAccessErrorException", &isA<RegistryAccessErrorException>},
    {12, "ShellNotRunningException", &isA<ShellNotRunningException>},
    {13, "StackOverflowException", &isA<StackOverflowException>},
    {14, "ThreadAlreadyRunningException", &isA<ThreadAlreadyRunningException>},
    {15, "TypeMismatchException", &isA<TypeMismatchException>},
    {16, "UnsupportedFormatException", &isA<UnsupportedFormatException>},
    {17, "XMLDOMException", &isA<XMLDomException>},
    {18, "XMLException", &isA<XMLException>},
    {19, "XMLReaderException", &isA<XMLReaderException>},
    {20, "EndException", &isA<EndException>},
};
// Must equal the number of the EndException row, since it alone decides the result flag.
constexpr int64_t kEndExceptionNumber = 20;

// Calls fn with the exception when it is a std::exception.
template <typename R, typename Fn>
R onException(const std::exception_ptr& error, R otherwise, Fn fn)
{
    // std::rethrow_exception requires a non-null pointer.
    if (!error)
        return otherwise;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // The exception is only sure to live while this handler runs, so fn must return values and
        // no reference into it. An exception thrown by fn leaves onException, as the handler below
        // does not catch it.
        return fn(e);
    } catch (...) {
    }
    return otherwise;
}

}  // namespace

TrayException::TrayException(QString message, int64_t errorNumber)
    : m_what(message.toStdString()), m_errorNumber(errorNumber)
{
    QStringList raw;
    // Of the two lists filled here only the first is kept; raw goes with the constructor.
    ui::GetStack(m_stack, raw);
}

ExceptionData exceptionData(const std::exception_ptr& error)
{
    return onException(error, ExceptionData{}, [](const std::exception& e) {
        // Example: std::out_of_range stops at row 7 and gives "OutOfBoundsException" with result
        // false. std::runtime_error fits no row and keeps the defaults, 21 and "UnknownException".
        for (const Row& row : kRows)
            if (row.matches(e))
                return ExceptionData{row.number, QString::fromLatin1(row.text), row.number == kEndExceptionNumber};
        return ExceptionData{};
    });
}

QString exceptionMessage(const std::exception_ptr& error)
{
    // The constructor stores the message as UTF-8 through toStdString, so reading it as UTF-8
    // restores it.
    return onException(error, QString(), [](const std::exception& e) { return QString::fromUtf8(e.what()); });
}

QStringList exceptionStack(const std::exception_ptr& error)
{
    return onException(error, QStringList(), [](const std::exception& e) {
        const auto* ours = dynamic_cast<const TrayException*>(&e);
        return ours ? ours->stack() : QStringList();
    });
}

int64_t exceptionErrorNumber(const std::exception_ptr& error)
{
    return onException(error, int64_t(0), [](const std::exception& e) {
        const auto* ours = dynamic_cast<const TrayException*>(&e);
        // 0 is also the number of a TrayException made without one, so it does not tell the two
        // cases apart.
        return ours ? ours->errorNumber() : int64_t(0);
    });
}

}  // namespace zentyr::tray
