#pragma once
// The runtime exceptions now live in common/base, shared with the analysis program.
#include "common/base/RuntimeExceptions.h"

namespace zentyr::app {

using base::cleanStack;
using base::currentStack;
using base::describeException;
using base::ExceptionFacts;
using base::ExceptionKind;
using base::GetExceptionData;
using base::RuntimeException;

}  // namespace zentyr::app
