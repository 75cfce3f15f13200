#pragma once
// Every window and page declared in the process, built from its tables with the program's kinds
// on a plain shown widget and walked by real Tab presses: each stop must come in the order its
// tables give (within each container by its tab indexes, a container's controls at the
// container's place) and must look otherwise with the focus than without. One line per fault,
// naming the window and the controls.
#include "common/ui/builder/BuildContext.h"

#include <QStringList>

namespace zentyr::test {

// The windows whose names start with one of `prefixes` (all without any).
QStringList tabWalkFaults(const ui::builder::BuildContext& context, const QStringList& prefixes = {});

}  // namespace zentyr::test
