#pragma once
// What the builder needs from the program: its kinds, its text resolver (the catalogue is
// the program's, common/ links none), its pictures and its help router.
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace zentyr::ui::builder {

class HelpRouter;
class KindRegistry;
struct TextRef;

// texts::textForKey of the program's generated catalogue.
using TextResolver = std::function<std::optional<QString>(QStringView moduleDotKey)>;

// Pictures by resource name, each loaded (or drawn) once.
class PictureCache {
public:
    using Loader = std::function<QPixmap(const QString& name)>;
    explicit PictureCache(Loader loader = {}) : m_loader(std::move(loader)) {}
    // A null pixmap for an unknown name.
    QPixmap picture(const QString& name);
    int loads() const { return m_loads; }

private:
    Loader m_loader;
    QHash<QString, QPixmap> m_cache;
    int m_loads = 0;
};

struct BuildContext {
    const KindRegistry* kinds = nullptr;
    TextResolver texts;
    PictureCache* pictures = nullptr;
    const HelpRouter* help = nullptr;

    // A key the resolver lacks shows as the key itself, so the fault is seen.
    QString resolve(const TextRef& text) const;
};

}  // namespace zentyr::ui::builder
