/*
 * Reads an exception pointer as a type name and a list of call-stack lines. RawStack chooses where
 * the frame texts come from, CleanStack hands them one by one to CleanMangledFunction, and that
 * splits a frame at "%" and lets ParseParams decode the result codes and then the parameter codes.
 * A frame that cannot be decoded becomes an empty string and drops out of the list, so one odd
 * frame never costs the rest of the stack.
 */
#include "common/base/RuntimeExceptionExtension.h"

#include "common/base/RuntimeExceptions.h"
#include "common/base/StackFrames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace zentyr::base {
namespace {

// Frames of the platform's start-up that never give a line, compared with the whole text (the
// application object's registration by its end).
const char* const kStartUpFrames[] = {"_NewAppInstance",        "_Main", "% main", "_start", "__libc_start_main",
                                      "__libc_start_call_main", "main"};
const QLatin1String kRegistrationEnd("%%o<Application>");

bool isStartUpFrame(const QString& frame)
{
    // Such a frame has all three fields, so without this test it would be given a line as a Sub.
    if (frame.endsWith(kRegistrationEnd))
        return true;
    for (const char* startUp : kStartUpFrames)
        if (frame == QLatin1String(startUp))
            return true;
    return false;
}

// Anything but a digit counts as 0, so a damaged width such as "ix" reads as "int0" and the run
// goes on.
int digitOf(QChar c) { return c.isDigit() ? c.digitValue() : 0; }

QString demangledType(const std::type_info* type)
{
    if (!type)
        return {};
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? QString::fromUtf8(name.get()) : QString::fromUtf8(type->name());
}

}  // namespace

// Reads the codes one character at a time, the state saying what the next character means. For
// example, "i4&sA1b" gives "int32", "byref string" and "boolean()". A run that ends inside a code,
// such as "i" or an unclosed "o<Name", adds no entry for it.
QStringList RuntimeExceptionExtension::ParseParams(const QString& codes)
{
    enum class State { Initial, ObjectName, SignedWidth, UnsignedWidth, FloatWidth, ArrayDimensions };
    State state = State::Initial;
    QStringList entries;
    QString name;
    // Both lists hold the index the next entry will get, because a mark stands before the type it
    // applies to.
    std::vector<std::pair<qsizetype, int>> arrays;  // entry index, dimensions
    std::vector<qsizetype> byReference;
    for (const QChar c : codes) {
        switch (state) {
        case State::Initial:
            switch (c.unicode()) {
            case 'i': state = State::SignedWidth; break;
            case 'u': state = State::UnsignedWidth; break;
            case 'o': state = State::ObjectName, name.clear(); break;
            case 'b': entries << QStringLiteral("boolean"); break;
            case 's': entries << QStringLiteral("string"); break;
            case 'c': entries << QStringLiteral("color"); break;
            case 'f': state = State::FloatWidth; break;
            case 'A': state = State::ArrayDimensions; break;
            case '&': byReference.push_back(entries.size()); break;
            default: break;  // a code of no entry
            }
            break;
        case State::ObjectName:
            if (c == QLatin1Char('>')) {
                entries << name;
                name.clear();
                state = State::Initial;
            } else if (c != QLatin1Char('<')) {
                name += c;
            }
            break;
        case State::SignedWidth:
        case State::UnsignedWidth:
            entries << QLatin1String(state == State::SignedWidth ? "int" : "uint") + QString::number(8 * digitOf(c));
            state = State::Initial;
            break;
        case State::FloatWidth:
            // Another width adds no entry, so a mark before it moves on to the next type.
            if (c == QLatin1Char('4'))
                entries << QStringLiteral("single");
            else if (c == QLatin1Char('8'))
                entries << QStringLiteral("double");
            state = State::Initial;
            break;
        case State::ArrayDimensions:
            arrays.emplace_back(entries.size(), digitOf(c));
            state = State::Initial;
            break;
        }
    }
    // Marks are applied once all entries exist. In "i4A1" the mark points at index 1 of a single
    // entry, which is the case that throws.
    for (const auto& [index, dimensions] : arrays) {
        if (index >= entries.size())
            throw StackCodesError("an array mark past the last entry");
        // The commas number one less than the dimensions: 1 gives "()", 2 gives "(,)".
        entries[index] += QLatin1Char('(') + QString(std::max(0, dimensions - 1), QLatin1Char(',')) + QLatin1Char(')');
    }
    for (const qsizetype index : byReference) {
        if (index >= entries.size())
            throw StackCodesError("a by-reference mark past the last entry");
        entries[index].prepend(QStringLiteral("byref "));
    }
    return entries;
}

// Builds the line from the name, the result codes and the parameter codes: "App.Open%b%o<App>i4s"
// becomes "Function App.Open( int32, string ) as boolean". The marks "$", "=", "*" and "#" inside
// the name change the wording and are taken out of it.
QString RuntimeExceptionExtension::CleanMangledFunction(const QString& frame)
{
    try {
        if (isStartUpFrame(frame))
            return {};
        const QStringList fields = frame.split(QLatin1Char('%'));
        if (fields.size() < 3)
            return {};
        QString name = fields[0];
        QString resultType;
        // An empty result field is a Sub; one that is filled but decodes to nothing makes the
        // frame unreadable.
        if (!fields[1].isEmpty()) {
            const QStringList result = ParseParams(fields[1]);
            if (result.isEmpty())
                return {};
            resultType = result.last();
        }
        QStringList parameters = ParseParams(fields[2]);
        // With "$" the first parameter is the extended object and stays in the list, even when its
        // type equals the first part of the name.
        if (name.contains(QLatin1Char('$'))) {
            if (parameters.isEmpty())
                return {};
            parameters[0].prepend(QStringLiteral("extends "));
            name.remove(QLatin1Char('$'));
        } else if (!parameters.isEmpty() && parameters[0] == name.section(QLatin1Char('.'), 0, 0)) {
            parameters.removeFirst();  // the object of an instance method
        }
        // Both marks describe the last parameter. This runs after the instance's object is
        // removed, so "App.Size=%%o<App>" has no parameter left and gives no line, while
        // "App.Size=%%i4" gives "Sub App.Size( assigns int32 )".
        for (const auto& [mark, word] : {std::pair{'=', "assigns "}, std::pair{'*', "paramarray "}}) {
            if (!name.contains(QLatin1Char(mark)))
                continue;
            if (parameters.isEmpty())
                return {};
            parameters.last().prepend(QLatin1String(word));
            name.remove(QLatin1Char(mark));
        }
        QString kind = resultType.isEmpty() ? QStringLiteral("Sub") : QStringLiteral("Function");
        // An event keeps its " as " part when it has a result; only the leading word changes.
        if (name.contains(QLatin1Char('#'))) {
            kind = QStringLiteral("Event");
            name.remove(QLatin1Char('#'));
        }
        QString line = kind + QLatin1Char(' ') + name;
        line += parameters.isEmpty()
            ? QStringLiteral("()")
            : QStringLiteral("( ") + parameters.join(QStringLiteral(", ")) + QStringLiteral(" )");
        if (!resultType.isEmpty())
            line += QStringLiteral(" as ") + resultType;
        return line;
    } catch (...) {
        // This also takes the StackCodesError that ParseParams throws for a stray mark.
        return {};
    }
}

QStringList RuntimeExceptionExtension::CleanStack(const QStringList& frames)
{
    QStringList lines;
    for (const QString& frame : frames)
        if (const QString line = CleanMangledFunction(frame); !line.isEmpty())
            lines << line;
    return lines;
}

QStringList RuntimeExceptionExtension::CleanStack(const std::exception_ptr& error)
{
    return CleanStack(RawStack(error));
}

QStringList RuntimeExceptionExtension::RawStack(const std::exception_ptr& error)
{
    // Rethrowing a null pointer is undefined, so it is refused first; Type() answers the same case
    // with an empty name.
    if (!error)
        throw std::invalid_argument("no exception");
    QStringList frames;
    // Rethrowing is how the object behind the pointer is reached. The handlers must go from the
    // derived class to the base, or our exceptions would be caught as std::exception and lose
    // their stored stack.
    try {
        std::rethrow_exception(error);
    } catch (const RuntimeException& e) {
        frames = e.stack();
    } catch (const std::exception& e) {
        // The cast to void gives the start of the complete object, which can differ from the
        // address of its std::exception part.
        frames = thrownFrames(dynamic_cast<const void*>(&e));
    } catch (...) {
        frames = thrownFrames(nullptr);
    }
    // The fallback shows where this call was made, not where the exception was thrown.
    return frames.isEmpty() ? currentFrames() : frames;
}

QString RuntimeExceptionExtension::Type(const std::exception_ptr& error)
{
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const RuntimeException& e) {
        return exceptionKindName(e.kind());
    } catch (const std::exception& e) {
        return demangledType(&typeid(e));
    } catch (...) {
        // Something thrown that is no std::exception, such as an int, can be named only through
        // the type the runtime keeps for the current handler.
        return demangledType(abi::__cxa_current_exception_type());
    }
}

}  // namespace zentyr::base
