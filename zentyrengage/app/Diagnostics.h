#pragma once
// The notifier's only output: single lines on standard output, and its two ways to stop.
#include <QString>

namespace zentyr::engage {

void writeLine(const QString& line);

/// An orderly end the program makes itself: at once, status 0.
[[noreturn]] void endProcess();

/// A fatal stop: the message, then a non-zero status.
[[noreturn]] void stopFatally(const QString& message);

}  // namespace zentyr::engage
