#include "zentyrtray/dialogs/UtilityWindowServices.h"

#include <QRect>
#include <QWidget>

#include <lcms2.h>

namespace zentyr::tray {

void centreOnMainScreen(QWidget& window, const QRect& mainScreen, bool centreVertically)
{
    const double down = centreVertically ? 0.5 : 0.25;
    const int left = mainScreen.left() + static_cast<int>((mainScreen.width() - window.width()) * 0.5);
    const int top = mainScreen.top() + static_cast<int>((mainScreen.height() - window.height()) * down);
    window.move(left, top);
}

QString failureLocation(int64_t module, int64_t location)
{
    return QStringLiteral("[%1:%2]").arg(module, 3, 10, QChar(u'0')).arg(location, 3, 10, QChar(u'0'));
}

QString libraryVersions()
{
    // lcms2 encodes 2.14 as 2140.
    const int lcms = cmsGetEncodedCMMversion();
    return QStringLiteral("Qt %1, Little CMS %2.%3")
        .arg(QString::fromLatin1(qVersion()))
        .arg(lcms / 1000)
        .arg((lcms % 1000) / 10);
}

}  // namespace zentyr::tray
