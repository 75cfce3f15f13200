#pragma once
// What a process says once, whatever the number of times it meets it (a refusal logged, a notice
// shown): each such message asks here by its text, or by what it is about; true the first time
// only, from any thread.
#include <QString>

namespace zentyr::base {

bool firstTimeSaid(const QString& what);

}  // namespace zentyr::base
