/*
 * Splits the version text fixed at build time into numbers and gives Qt the application's
 * identity.
 */
#include "zentyrcal/app/AppIdentity.h"

#include <QCoreApplication>
#include <QStringList>

namespace zentyr::app {

AppVersion applicationVersion()
{
    const QStringList parts = QStringLiteral(ZENTYR_VERSION).split(QLatin1Char('.'));
    AppVersion version;
    // A missing or non-numeric part becomes 0: "5.2" gives 5, 2, 0, 0.
    version.major = parts.value(0).toInt();
    version.minor = parts.value(1).toInt();
    version.revision = parts.value(2).toInt();
    version.nonRelease = parts.value(3).toInt();
    return version;
}

void installIdentity()
{
    QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationName));
    QCoreApplication::setOrganizationName(QString::fromLatin1(kCompanyName));
    QCoreApplication::setApplicationVersion(applicationVersion().shortText());
}

}  // namespace zentyr::app
