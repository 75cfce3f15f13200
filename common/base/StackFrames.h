#pragma once
// The call stack in the encoded frame form RuntimeExceptionExtension reads. Each frame of a
// function with a name (ours are exported: the programs and tests link with their symbols) is
// "<name with . for ::>%<result code>%<parameter codes>"; a frame without a symbol keeps the
// system's text with every "%" removed, so that it gives no line.
//
// Every C++ throw of the process records its thrower's frames first (a hook on the runtime's
// throw entry), so the stack of a standard exception is where it was thrown, not where it was
// caught.
#include <QString>
#include <QStringList>

namespace zentyr::base {

// The frames of the caller of currentFrames and further out.
QStringList currentFrames();
// The frames recorded when the object was thrown on this thread (the most recent throw when
// object is null or not found among the last few); empty when none was recorded.
QStringList thrownFrames(const void* object);
// One demangled signature ("ns::Class::f(int, QString const&)") in the encoded form; empty
// when it is not a function signature.
QString encodeSignature(const QString& demangled);

}  // namespace zentyr::base
