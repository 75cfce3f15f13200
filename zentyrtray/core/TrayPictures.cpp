#include "zentyrtray/core/TrayPictures.h"

#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

namespace zentyr::tray {
namespace {

QImage render(QSvgRenderer& svg, QSize size, qreal ratio)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();
    image.setDevicePixelRatio(ratio);
    return image;
}

}  // namespace

TrayPictures::TrayPictures(std::function<QString()> resourcesFolder) : m_resourcesFolder(std::move(resourcesFolder)) {}

PictureRef TrayPictures::load(const char* name, QSize size, PictureRef& held)
{
    if (held)
        return held;
    QSvgRenderer svg(QStringLiteral(":/zentyrtray/pictures/%1.svg").arg(QLatin1String(name)));
    if (!svg.isValid())
        return nullptr;
    held = std::make_shared<const TrayPicture>(TrayPicture{render(svg, size, 1), render(svg, size, 2)});
    return held;
}

std::optional<QString> TrayPictures::click()
{
    if (!m_clickLookedUp) {
        m_clickLookedUp = true;
        const QString folder = m_resourcesFolder ? m_resourcesFolder() : QString();
        const QFileInfo file(folder + QStringLiteral("/click.wav"));
        if (!folder.isEmpty() && file.isFile())
            m_click = file.filePath();
    }
    return m_click;
}

}  // namespace zentyr::tray
