/*
 * Builds the text naming the Qt and Little CMS versions in use.
 */
#include "zentyrtray/dialogs/UtilityWindowServices.h"

#include <lcms2.h>

namespace zentyr::tray {

QString libraryVersions()
{
    // lcms2 encodes 2.14 as 2140.
    const int lcms = cmsGetEncodedCMMversion();
    // 2140 / 1000 gives 2, and 140 / 10 gives 14.
    return QStringLiteral("Qt %1, Little CMS %2.%3")
        .arg(QString::fromLatin1(qVersion()))
        .arg(lcms / 1000)
        .arg((lcms % 1000) / 10);
}

}  // namespace zentyr::tray
