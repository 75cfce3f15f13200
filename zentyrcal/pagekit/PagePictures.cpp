#include "zentyrcal/pagekit/PagePictures.h"

#include "common/ui/SvgPictures.h"

namespace zentyr::pages {

QPixmap pagePicture(const QString& name)
{
    return ui::svgPixmap(QStringLiteral(":/zentyrcal/pictures/%1.svg").arg(name));
}

}  // namespace zentyr::pages
