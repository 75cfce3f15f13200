/*
 * Turns a missing record pointer and a failed or negative make-current result into exceptions, so
 * a caller gets a usable reference or a plain answer.
 */
#include "zentyrcal/wizard/WizardAppAnswers.h"

#include "common/base/RuntimeExceptions.h"
#include "zentyrcal/wizard/WizardApp.h"

#include <stdexcept>

namespace zentyr::app {

store::DisplayInfo& requireDisplayRecords(WizardApp& wizard)
{
    store::DisplayInfo* records = wizard.displayRecords();
    if (!records)
        throw base::RuntimeException(base::ExceptionKind::NilObject, "there are no display records");
    return *records;
}

bool displayMadeCurrent(const base::Result<bool>& made)
{
    if (!made)
        throw std::runtime_error(made.error().message);
    return made.value();
}

void requireDisplayMadeCurrent(const base::Result<bool>& made)
{
    // An error has already thrown inside displayMadeCurrent, so only a successful false gets here.
    if (!displayMadeCurrent(made))
        throw std::runtime_error("the display tracker cannot make a display current");
}

}  // namespace zentyr::app
