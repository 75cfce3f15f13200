/*
 * Turns a text reference into the string to show, and fetches pictures through a cache keyed by
 * name.
 */
#include "common/ui/builder/BuildContext.h"

#include "common/ui/builder/ControlRecords.h"

namespace zentyr::ui::builder {

QPixmap PictureCache::picture(const QString& name)
{
    if (name.isEmpty())
        return {};
    const auto found = m_cache.constFind(name);
    if (found != m_cache.constEnd())
        return *found;
    ++m_loads;
    const QPixmap loaded = m_loader ? m_loader(name) : QPixmap();
    // A null picture is stored too, so a name that failed once is not loaded again.
    m_cache.insert(name, loaded);
    return loaded;
}

QString BuildContext::resolve(const TextRef& text) const
{
    switch (text.source) {
    case TextRef::Source::None: return {};
    case TextRef::Source::Literal: return QString::fromUtf8(text.text);
    case TextRef::Source::Accessor: return text.accessor(QString());
    case TextRef::Source::Forward: return text.forward();
    case TextRef::Source::Key: {
        const QString key = QString::fromUtf8(text.text);
        // The resolver may be unset, and calling an empty std::function throws; the key is then
        // the text.
        if (texts)
            if (std::optional<QString> found = texts(key))
                return *found;
        return key;
    }
    }
    return {};
}

}  // namespace zentyr::ui::builder
