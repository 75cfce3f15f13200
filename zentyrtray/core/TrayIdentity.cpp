/*
 * Builds the version record from the build's macros and gives the application's identity to
 * QCoreApplication.
 */
#include "zentyrtray/core/TrayIdentity.h"

#include <QCoreApplication>

namespace zentyr::tray {

TrayVersion buildVersion()
{
    return {ZENTYR_VERSION_MAJOR, ZENTYR_VERSION_MINOR, ZENTYR_VERSION_PATCH, ZENTYR_VERSION_BUILD,
            ZENTYR_VERSION_STAGE};
}

void installIdentity()
{
    QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationName));
    QCoreApplication::setOrganizationName(QString::fromLatin1(kCompanyName));
    // Only major, minor and patch reach the application version; build number and stage stay in
    // the record.
    QCoreApplication::setApplicationVersion(buildVersion().shortText());
}

}  // namespace zentyr::tray
