/*
 * Gives our exceptions their stack and name, and sorts any exception into a numbered kind. One
 * table ties code, name and test together: exceptionKindName looks a kind up by code,
 * GetExceptionData runs the tests on a live exception. describeException gathers type, stack and
 * message through RuntimeExceptionExtension, which in turn calls exceptionKindName for our own
 * exceptions.
 */
#include "common/base/RuntimeExceptions.h"

#include "common/base/RuntimeExceptionExtension.h"
#include "common/base/StackFrames.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <regex>
#include <typeinfo>

namespace zentyr::base {
namespace {

// A catch clause also accepts derived classes, so std::bad_array_new_length counts as
// std::bad_alloc.
template <typename T>
bool isA(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const T&) {
        return true;
    } catch (...) {
        return false;
    }
}

template <ExceptionKind Kind>
bool isKind(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const RuntimeException& e) {
        return e.kind() == Kind;
    } catch (...) {
        return false;
    }
}

// Our kinds, and the standard library's exceptions that mean the same.
template <ExceptionKind Kind, typename Standard = void>
bool matches(const std::exception_ptr& error)
{
    // Without a standard counterpart only our own kind is tested.
    if constexpr (std::is_void_v<Standard>)
        return isKind<Kind>(error);
    else
        return isKind<Kind>(error) || isA<Standard>(error);
}

// The code must equal the enumerator's value, since exceptionKindName finds the row by that
// comparison.
struct KindRow {
    int64_t code;
    const char* name;
    bool (*matches)(const std::exception_ptr&);
};

using K = ExceptionKind;
// The first matching row wins in GetExceptionData, so order matters if two tests can accept the
// same exception. Code 20 is also tested for by number there.
const KindRow kKinds[] = {
    {1, "IllegalCastException", &matches<K::IllegalCast, std::bad_cast>},
    {2, "InvalidParentException", &matches<K::InvalidParent>},
    {3, "KeyNotFoundException", &matches<K::KeyNotFound>},
    {4, "KeyChainException", &matches<K::KeyChain>},
    {5, "NilObjectException", &matches<K::NilObject>},
    {6, "OLEException", &matches<K::OLE>},
    {7, "OutOfBoundsException", &matches<K::OutOfBounds, std::out_of_range>},
    {8, "OutOfMemoryException", &matches<K::OutOfMemory, std::bad_alloc>},
    {10, "RegExException", &matches<K::RegEx, std::regex_error>},
    {11, "RegistryAccessErrorException", &matches<K::RegistryAccessError>},
    {12, "ShellNotRunningException", &matches<K::ShellNotRunning>},
    {13, "StackOverflowException", &matches<K::StackOverflow>},
    {14, "ThreadAlreadyRunningException", &matches<K::ThreadAlreadyRunning>},
    {15, "TypeMismatchException", &matches<K::TypeMismatch>},
    {16, "UnsupportedFormatException", &matches<K::UnsupportedFormat>},
    {17, "XMLDOMException", &matches<K::XMLDOM>},
    {18, "XMLException", &matches<K::XML>},
    {19, "XMLReaderException", &matches<K::XMLReader>},
    {20, "EndException", &matches<K::End>},
};

}  // namespace

QString exceptionKindName(ExceptionKind kind)
{
    for (const KindRow& row : kKinds)
        if (row.code == static_cast<int64_t>(kind))
            return QString::fromLatin1(row.name);
    return QStringLiteral("UnknownException");
}

RuntimeException::RuntimeException(ExceptionKind kind, const QString& message, int64_t errorNumber)
    : std::runtime_error(message.toStdString()), m_kind(kind), m_errorNumber(errorNumber), m_message(message),
      m_stack(currentStack())
{
    if (!m_stack.isEmpty())
        m_stack.removeFirst();  // this constructor: the stack begins where the exception is made
}

QStringList currentStack()
{
    QStringList frames = currentFrames();
    if (!frames.isEmpty())
        frames.removeFirst();  // this function
    return frames;
}

QStringList cleanStack(const QStringList& rawStack) { return RuntimeExceptionExtension::CleanStack(rawStack); }

// A null pointer does not give empty facts: RawStack throws std::invalid_argument for it. The
// error number is filled in for our own exceptions and otherwise keeps its default.
ExceptionFacts describeException(const std::exception_ptr& error)
{
    ExceptionFacts facts;
    facts.type = RuntimeExceptionExtension::Type(error);
    facts.rawStack = RuntimeExceptionExtension::RawStack(error);
    try {
        std::rethrow_exception(error);
    } catch (const RuntimeException& e) {
        facts.errorNumber = e.errorNumber();
        facts.message = e.message();
    } catch (const std::exception& e) {
        facts.message = QString::fromUtf8(e.what());
    } catch (...) {
    }
    return facts;
}

// The return value does not say whether a kind was found: it is true for EndException alone. An
// std::out_of_range gives code 7, "OutOfBoundsException" and false.
bool GetExceptionData(const std::exception_ptr& error, int64_t& code, QString& name)
{
    for (const KindRow& row : kKinds) {
        // The null check comes first because the tests rethrow the pointer; a null one matches no
        // row and ends as unknown.
        if (error && row.matches(error)) {
            code = row.code;
            name = QString::fromLatin1(row.name);
            return row.code == 20;
        }
    }
    // One past the last code in the table, so a new row must not take 21.
    code = 21;
    name = QStringLiteral("UnknownException");
    return false;
}

}  // namespace zentyr::base
