#pragma once
// Reading the graph's dictionary form: a value under a key, only when it is of the kind asked.
#include "common/xml/XmlValue.h"

#include <optional>

namespace zentyr::ui::graph {

template <typename T>
std::optional<T> valueAs(const xml::Dictionary& dictionary, const QString& key)
{
    const xml::Value* value = dictionary.find(key);
    if (!value || !std::holds_alternative<T>(*value))
        return std::nullopt;
    return std::get<T>(*value);
}

// A point value: written as a real, taken as a whole number too.
inline std::optional<double> numberAt(const xml::Dictionary& dictionary, const QString& key)
{
    if (const auto real = valueAs<double>(dictionary, key))
        return real;
    if (const auto whole = valueAs<int64_t>(dictionary, key))
        return static_cast<double>(*whole);
    return std::nullopt;
}

}  // namespace zentyr::ui::graph
