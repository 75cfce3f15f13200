#pragma once
// A display configuration: one rectangle per active display under the display's name, in the
// order of the active-display list, so that two configurations of the same displays pair up by
// position. Names compare without regard to case; storing under a present name replaces that
// entry in its place.
#include "zentyrtray/tasks/Displays.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <utility>

namespace zentyr::tray {

class DisplayConfiguration {
public:
    int64_t Count() const { return m_entries.size(); }
    const QString& Key(int64_t position) const { return m_entries.at(position).first; }
    bool HasKey(const QString& name) const { return find(name) >= 0; }
    // The rectangle under the name; an empty one when there is none.
    RectObject Value(const QString& name) const;
    void Value(const QString& name, const RectObject& rect);

private:
    qsizetype find(const QString& name) const;

    QList<std::pair<QString, RectObject>> m_entries;
};

}  // namespace zentyr::tray
