#pragma once

#include <QString>
#include <QStringList>

// A choice list is one catalogue text holding the rows of a popup menu, joined by carriage
// returns. Callers map a row's position to a stored value, so translations keep the rows'
// number and order.
namespace zentyr::texts {

inline constexpr QChar kChoiceRowSeparator = u'\r';

// The rows of a choice list, first row (index 0) first; an empty text has no rows.
QStringList choiceRows(const QString& list);

}  // namespace zentyr::texts
