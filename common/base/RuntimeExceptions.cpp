#include "common/base/RuntimeExceptions.h"

#include <QRegularExpression>

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <regex>
#include <typeinfo>

namespace zentyr::base {
namespace {

QString demangled(const char* symbol)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(symbol, nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? QString::fromUtf8(name.get()) : QString::fromUtf8(symbol);
}

QString typeName(const std::type_info* type) { return type ? demangled(type->name()) : QString(); }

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
    if constexpr (std::is_void_v<Standard>)
        return isKind<Kind>(error);
    else
        return isKind<Kind>(error) || isA<Standard>(error);
}

struct KindRow {
    int64_t code;
    const char* name;
    bool (*matches)(const std::exception_ptr&);
};

using K = ExceptionKind;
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

const char* kindName(ExceptionKind kind)
{
    for (const KindRow& row : kKinds)
        if (row.code == static_cast<int64_t>(kind))
            return row.name;
    return "UnknownException";
}

}  // namespace

RuntimeException::RuntimeException(ExceptionKind kind, const QString& message, int64_t errorNumber)
    : std::runtime_error(message.toStdString()), m_kind(kind), m_errorNumber(errorNumber), m_message(message),
      m_stack(currentStack())
{
}

QStringList currentStack()
{
    void* frames[128];
    const int count = backtrace(frames, 128);
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    QStringList lines;
    for (int i = 1; symbols && i < count; ++i)
        lines << QString::fromUtf8(symbols.get()[i]);
    return lines;
}

QStringList cleanStack(const QStringList& rawStack)
{
    // backtrace_symbols writes "module(symbol+offset) [address]"; the symbol may be missing.
    QStringList cleaned;
    for (const QString& line : rawStack) {
        const qsizetype open = line.indexOf(QLatin1Char('('));
        const qsizetype end = open < 0 ? -1 : line.indexOf(QRegularExpression(QStringLiteral("[+)]")), open + 1);
        if (end <= open + 1)
            continue;
        const QString name = demangled(line.mid(open + 1, end - open - 1).toUtf8().constData()).trimmed();
        if (!name.isEmpty())
            cleaned << name;
    }
    return cleaned;
}

ExceptionFacts describeException(const std::exception_ptr& error)
{
    ExceptionFacts facts;
    try {
        std::rethrow_exception(error);
    } catch (const RuntimeException& e) {
        facts.type = QString::fromLatin1(kindName(e.kind()));
        facts.errorNumber = e.errorNumber();
        facts.message = e.message();
        facts.rawStack = e.stack();
    } catch (const std::exception& e) {
        facts.type = typeName(&typeid(e));
        facts.message = QString::fromUtf8(e.what());
        facts.rawStack = currentStack();
    } catch (...) {
        facts.type = typeName(abi::__cxa_current_exception_type());
        facts.rawStack = currentStack();
    }
    return facts;
}

bool GetExceptionData(const std::exception_ptr& error, int64_t& code, QString& name)
{
    for (const KindRow& row : kKinds) {
        if (error && row.matches(error)) {
            code = row.code;
            name = QString::fromLatin1(row.name);
            return row.code == 20;
        }
    }
    code = 21;
    name = QStringLiteral("UnknownException");
    return false;
}

}  // namespace zentyr::base
