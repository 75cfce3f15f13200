#pragma once
// The notifier's only output: single lines on standard output, and its two ways to stop.
#include <QString>

#include <functional>
#include <optional>

namespace zentyr::engage {

void writeLine(const QString& line);

/// What a log line says of a received message: its id (at most 64 printable characters, the
/// rest marked; "no id" without one) and its size in UTF-8 bytes. Never its text: a message
/// comes from outside, may be large and may hold anything, a NUL or a line break among it.
QString messageSummary(const std::optional<QString>& id, const QString& text);

/// Also hands every line to `observer` (tests watch the lines of the managers they run); an
/// empty function stops that.
void setLineObserver(std::function<void(const QString&)> observer);

/// An orderly end the program makes itself: at once, status 0.
[[noreturn]] void endProcess();

/// A fatal stop: the message, then a non-zero status.
[[noreturn]] void stopFatally(const QString& message);

}  // namespace zentyr::engage
