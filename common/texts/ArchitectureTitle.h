#pragma once
// The processor suffix of a title. A process here runs as the code it was built for, so the
// text for Intel code emulated on Arm never applies.
#include <QString>

namespace zentyr::base {

bool isArmBuild();
// Appends a blank and the running program's catalogue text for this processor.
void AddArchitecureToTitle(QString& title);

}  // namespace zentyr::base
