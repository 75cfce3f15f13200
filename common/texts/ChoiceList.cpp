#include "common/texts/ChoiceList.h"

namespace zentyr::texts {

QStringList choiceRows(const QString& list)
{
    if (list.isEmpty())
        return {};
    // Empty rows are kept: dropping one would shift every later row's stored value.
    return list.split(kChoiceRowSeparator);
}

}  // namespace zentyr::texts
