#pragma once
// printf- and scanf-style number texts in the C locale, whatever locale the program runs in
// (Qt sets the user's locale at start, which would turn "2.2" into "2,2").
#include <string>

namespace zentyr::lutorix {

std::string formatC(const char* format, ...) __attribute__((format(printf, 1, 2)));
// sscanf in the C locale; returns what sscanf returns.
int scanC(const char* text, const char* format, ...) __attribute__((format(scanf, 2, 3)));

}  // namespace zentyr::lutorix
