/*
 * Loads pictures and finds the click sound on first use, then answers from what it kept. Each
 * picture has its own slot, and callers share the one loaded object through a PictureRef.
 */
#include "zentyrtray/core/TrayPictures.h"

#include "common/ui/SvgPictures.h"

#include <QFileInfo>

namespace zentyr::tray {

TrayPictures::TrayPictures(std::function<QString()> resourcesFolder) : m_resourcesFolder(std::move(resourcesFolder)) {}

PictureRef TrayPictures::load(const char* name, QSize size, PictureRef& held)
{
    if (held)
        return held;
    // The order of the scales matters: the first image becomes the normal form, the second the
    // doubled one.
    std::vector<QImage> drawn =
        ui::svgImages(QStringLiteral(":/zentyrtray/pictures/%1.svg").arg(QLatin1String(name)), size, {1, 2});
    if (drawn.empty())
        return nullptr;
    held = std::make_shared<const TrayPicture>(TrayPicture{std::move(drawn[0]), std::move(drawn[1])});
    return held;
}

std::optional<QString> TrayPictures::click()
{
    if (!m_clickLookedUp) {
        m_clickLookedUp = true;
        const QString folder = m_resourcesFolder ? m_resourcesFolder() : QString();
        const QFileInfo file(folder + QStringLiteral("/click.wav"));
        // An empty folder would turn the path into "/click.wav" at the file system's root, so it
        // is ruled out first.
        if (!folder.isEmpty() && file.isFile())
            m_click = file.filePath();
    }
    return m_click;
}

}  // namespace zentyr::tray
