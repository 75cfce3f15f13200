#include "zentyrcal/pagekit/PagePictures.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace zentyr::pages {

QPixmap pagePicture(const QString& name)
{
    const QString path = QStringLiteral(":/zentyrcal/pictures/%1.svg").arg(name);
    if (!QFile::exists(path))
        return {};
    QSvgRenderer svg(path);
    if (!svg.isValid())
        return {};
    QPixmap picture(svg.defaultSize());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    svg.render(&painter);
    return picture;
}

}  // namespace zentyr::pages
