#pragma once
// Reading written XML back in tests: the names of an element's child elements, in order.
#include <QDomElement>
#include <QStringList>

namespace zentyr::test {

inline QStringList childNames(const QDomElement& parent)
{
    QStringList names;
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        names << child.tagName();
    return names;
}

}  // namespace zentyr::test
