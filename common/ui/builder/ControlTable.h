#pragma once
// The controls a table built, in creation order, found by name and array index. Each
// control's objectName is its name and its "controlIndex" property its index (-1 for a
// single control).
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

namespace zentyr::ui::builder {

struct ControlSpec;

class ControlTable {
public:
    struct Entry {
        QString name;
        int index = -1;
        QObject* object = nullptr;
        const ControlSpec* row = nullptr;
        QRect place;  // as declared, in the coordinates of the window or page built
    };

    void add(Entry entry) { m_entries.push_back(std::move(entry)); }
    const std::vector<Entry>& entries() const { return m_entries; }

    QObject* object(QStringView name, int index = -1) const;
    QWidget* widget(QStringView name, int index = -1) const { return qobject_cast<QWidget*>(object(name, index)); }
    template <class T>
    T* get(QStringView name, int index = -1) const
    {
        return qobject_cast<T*>(object(name, index));
    }
    // Every member of a control array (or the single control) of that name.
    QList<QObject*> all(QStringView name) const;

private:
    std::vector<Entry> m_entries;
};

// A control's index in its array, -1 for a single control or an object the builder did not make.
int controlIndex(const QObject* control);
// The name under which help is found: the name, followed by the index for an array member.
QString helpName(const QObject* control);

}  // namespace zentyr::ui::builder
