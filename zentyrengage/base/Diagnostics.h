#pragma once
// The notifier's only output: single lines on standard output, and its two ways to stop.
#include <QString>

#include <functional>

namespace zentyr::engage {

void writeLine(const QString& line);

/// Also hands every line to `observer` (tests watch the lines of the managers they run); an
/// empty function stops that.
void setLineObserver(std::function<void(const QString&)> observer);

/// An orderly end the program makes itself: at once, status 0.
[[noreturn]] void endProcess();

/// A fatal stop: the message, then a non-zero status.
[[noreturn]] void stopFatally(const QString& message);

}  // namespace zentyr::engage
