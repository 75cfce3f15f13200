#pragma once
// An exception as a person reads it: the name of its run-time class and its call stack, one
// declaration per frame ("Function App.Open( int32, string ) as boolean"). Frames come encoded
// as "<qualified name>%<result codes>%<parameter codes>" (StackFrames.h writes ours that way);
// a frame text with fewer than two "%" and the start-up frames give no line.
#include <QString>
#include <QStringList>

#include <exception>
#include <stdexcept>

namespace zentyr::base {

// A code run whose marks point past its last entry.
struct StackCodesError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class RuntimeExceptionExtension {
public:
    // The text of each type in a run of type codes, in order; throws StackCodesError.
    static QStringList ParseParams(const QString& codes);
    // The readable declaration of one frame text; empty for a frame that gives no line.
    static QString CleanMangledFunction(const QString& frame);
    // Every frame that gives a line, in the stack's order.
    static QStringList CleanStack(const QStringList& frames);
    // The exception's frames as its thrower left them (RawStack), cleaned.
    static QStringList CleanStack(const std::exception_ptr& error);
    // The frame texts of the exception's stack: our exceptions carry the place that made them,
    // any other the frames its throw recorded (this thread's), else the stack here.
    static QStringList RawStack(const std::exception_ptr& error);
    // The full name of the exception's run-time class; empty without type information. Our own
    // exceptions are named by their kind (NilObjectException, ...).
    static QString Type(const std::exception_ptr& error);
};

}  // namespace zentyr::base
