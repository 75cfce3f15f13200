#pragma once
// The values an XML dictionary holds. Dictionaries and lists are shared by reference, so one
// container can appear twice in a tree (or inside itself); the writer relies on that identity.
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace zentyr::xml {

class Dictionary;
class List;
using DictionaryPtr = std::shared_ptr<Dictionary>;
using ListPtr = std::shared_ptr<List>;

// A colour packed as 0xAARRGGBB.
struct Colour {
    uint32_t packed = 0;
    bool operator==(const Colour&) const = default;
};

// A file named by its absolute path. Loading resolves a reference to this path only; the file
// itself is never opened by the codec.
struct FileReference {
    QString path;
    bool operator==(const FileReference&) const = default;
};

// A value of a kind the documents cannot carry (written as "null" or "false").
struct Unrepresentable {
    bool operator==(const Unrepresentable&) const = default;
};

using Value = std::variant<std::monostate, int64_t, double, QDateTime, QString, bool, Colour, DictionaryPtr, ListPtr,
                           QByteArray, FileReference, Unrepresentable>;

// Pairs in insertion order; setting an existing key replaces its value in place.
class Dictionary {
public:
    static DictionaryPtr make() { return std::make_shared<Dictionary>(); }

    int count() const { return static_cast<int>(m_pairs.size()); }
    const QString& keyAt(int index) const { return m_pairs.at(static_cast<size_t>(index)).first; }
    const Value& valueAt(int index) const { return m_pairs.at(static_cast<size_t>(index)).second; }
    bool hasKey(const QString& key) const { return m_index.contains(key); }
    const Value* find(const QString& key) const
    {
        const auto it = m_index.constFind(key);
        return it == m_index.constEnd() ? nullptr : &m_pairs[static_cast<size_t>(*it)].second;
    }
    void set(const QString& key, Value value)
    {
        const auto it = m_index.constFind(key);
        if (it != m_index.constEnd()) {
            m_pairs[static_cast<size_t>(*it)].second = std::move(value);
            return;
        }
        m_index.insert(key, count());
        m_pairs.emplace_back(key, std::move(value));
    }
    void clear()
    {
        m_pairs.clear();
        m_index.clear();
    }

private:
    std::vector<std::pair<QString, Value>> m_pairs;
    QHash<QString, int> m_index;
};

class List {
public:
    static ListPtr make() { return std::make_shared<List>(); }

    int count() const { return static_cast<int>(m_items.size()); }
    const Value& at(int index) const { return m_items.at(static_cast<size_t>(index)); }
    void append(Value value) { m_items.push_back(std::move(value)); }
    void clear() { m_items.clear(); }

private:
    std::vector<Value> m_items;
};

}  // namespace zentyr::xml
