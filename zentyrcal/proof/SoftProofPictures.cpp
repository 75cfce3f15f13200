#include "zentyrcal/proof/SoftProofPictures.h"

#include "common/ui/ZentyrIcon.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace zentyr::proof {

QPixmap softProofPicture(const QString& name)
{
    const QString path = QStringLiteral(":/zentyrcal/proof/pictures/%1.svg").arg(name);
    if (!QFile::exists(path))
        return ui::sharedPicture(name);
    QSvgRenderer svg(path);
    if (!svg.isValid())
        return {};
    QPixmap picture(svg.defaultSize());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    svg.render(&painter);
    return picture;
}

}  // namespace zentyr::proof
