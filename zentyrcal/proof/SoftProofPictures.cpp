/*
 * Returns the picture from this module's SVG resources when one has that name, and otherwise asks
 * the shared pictures for it.
 */
#include "zentyrcal/proof/SoftProofPictures.h"

#include "common/ui/SvgPictures.h"
#include "common/ui/ZentyrIcon.h"

#include <QFile>

namespace zentyr::proof {

QPixmap softProofPicture(const QString& name)
{
    const QString path = QStringLiteral(":/zentyrcal/proof/pictures/%1.svg").arg(name);
    if (!QFile::exists(path))
        return ui::sharedPicture(name);
    return ui::svgPixmap(path);
}

}  // namespace zentyr::proof
