/*
 * Keeps named rectangles in insertion order; reading, replacing and HasKey go through one linear
 * search.
 */
#include "zentyrtray/tasks/DisplayConfiguration.h"

namespace zentyr::tray {

qsizetype DisplayConfiguration::find(const QString& name) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

RectObject DisplayConfiguration::Value(const QString& name) const
{
    const qsizetype at = find(name);
    return at >= 0 ? m_entries[at].second : RectObject();
}

void DisplayConfiguration::Value(const QString& name, const RectObject& rect)
{
    // Replacing in place keeps the entry's position, which comparisons by position rely on; only
    // an unknown name goes to the end.
    if (const qsizetype at = find(name); at >= 0)
        m_entries[at].second = rect;
    else
        m_entries.append({name, rect});
}

}  // namespace zentyr::tray
