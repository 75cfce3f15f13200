/*
 * Finds the folder that colour profiles lie in, the user's or the computer-wide one, and hands on
 * the profile name and path that a gamma object gives.
 */
#include "common/store/records/CMSSupport.h"

#include "common/store/prefs/StoreMessages.h"
#include "platform/colordevice/ColorDevice.h"

#include <QDir>

namespace zentyr::store::CMSSupport {

int64_t GetColorDirectory(QString& folder, QString& /*path*/, bool user)
{
    const auto folders = colordevice::profileFolders();
    folder = user ? folders.user : folders.system;
    // The empty text is tested first because QDir takes an empty path for the current directory,
    // which would pass as a profile folder.
    if (!folder.isEmpty() && QDir(folder).exists())
        return 0;
    errorDialog(QStringLiteral("Couldn't locate the ColorSync profiles folder"), -1, QStringLiteral("CMSSupportMac"),
                QStringLiteral("GetColorDirectory_Mac"), 6);
    return kNoColorDirectory;
}

void GetProfileName(const RecordGamma& gamma, QString& name, QString& extension)
{
    gamma.GetProfileName(name, extension);
}

void GetProfilePath(const RecordGamma& gamma, QString& path) { path = gamma.GetProfilePath(); }

}  // namespace zentyr::store::CMSSupport
