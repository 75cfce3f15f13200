/*
 * Fills a descriptor from the display services and looks up display names and profiles.
 * CreateDefault and SetDisplayInformation first settle the ID, UUID and index;
 * UpdateDisplayInformation then derives bounds, depth and both names. The name lookups turn a UUID
 * into an ID and the ID into a product name, and give "UNKNOWN" when a step fails.
 */
#include "lutorix/DisplayDescriptor.h"

#include "common/base/SafeConvert.h"
#include "lutorix/Displays.h"
#include "lutorix/LutorixTypes.h"
#include "platform/colordevice/ColorDevice.h"
#include "platform/plugin/TextBuffer.h"

#include <cstring>

namespace zentyr::lutorix {

void DisplayDescriptor::CreateDefault()
{
    display::DisplayServices* services = displays();
    const display::DisplayId id = services->mainDisplay();
    // Thrown before a field is written, so the descriptor stays as it was.
    if (id == 0)
        throw LutorixException{kQVINoDisplays};
    mDisplayID = id;
    const base::Result<display::DisplayInfo> info = services->display(id);
    if (info.ok()) {
        mDisplayUUID = info.value().uuid;
        mDisplayIndex = static_cast<uint64_t>(info.value().index);
    }
    UpdateDisplayInformation();
}

void DisplayDescriptor::SetDisplayInformation(const QString& uuid, uint64_t index)
{
    mDisplayIndex = index;
    mDisplayUUID = uuid;
    // An unresolved UUID gives ID 0; UpdateDisplayInformation then returns at once, and bounds,
    // depth and names keep their values.
    mDisplayID = displayIdForUuid(uuid).value_or(0);
    UpdateDisplayInformation();
}

void DisplayDescriptor::UpdateDisplayInformation()
{
    if (mDisplayID == 0)
        return;
    const base::Result<display::DisplayInfo> info = displays()->display(mDisplayID);
    if (!info.ok())
        return;
    const QRect r = info.value().bounds;
    // The far edges are summed in double so that the int addition cannot overflow. A 1920 x 1080
    // display at x = 1920, y = 0 gives top 0, left 1920, bottom 1080, right 3840.
    mDeviceBounds = {base::truncateClamped<int16_t>(r.y()), base::truncateClamped<int16_t>(r.x()),
                     base::truncateClamped<int16_t>(double(r.y()) + r.height()),
                     base::truncateClamped<int16_t>(double(r.x()) + r.width())};
    mDepth = 8;
    // The unit number of a display is its place among the active displays.
    const QByteArray name =
        (KnownDisplayForUUID(mDisplayUUID) + QStringLiteral("-%1").arg(info.value().index + 1)).toUtf8();
    // The view points into name's bytes, so name has to be a local that outlives the call.
    plugin::copyTextCut(mDisplayName, std::string_view(name.constData(), name.size()));
    // SetDisplayName changes only mDisplayName, so mSystemName keeps this name for DisplayIsEqual
    // to compare.
    std::memcpy(mSystemName, mDisplayName, sizeof mSystemName);
}

DisplayDescriptor& DisplayDescriptor::operator=(const DisplayDescriptor* other)
{
    if (!other || other == this)
        return *this;
    // Only the pointer is copied: both descriptors then refer to the same handle, and neither
    // frees it.
    mGDHandle = other->mGDHandle;
    mDeviceBounds = other->mDeviceBounds;
    mRefNum = other->mRefNum;
    mDepth = other->mDepth;
    std::memcpy(mDisplayName, other->mDisplayName, sizeof mDisplayName);
    std::memcpy(mSystemName, other->mSystemName, sizeof mSystemName);
    return *this;
}

bool DisplayDescriptor::DisplayIsEqual(const DisplayDescriptor& other) const
{
    return std::memcmp(mSystemName, other.mSystemName, sizeof mSystemName) == 0 && mRefNum == other.mRefNum &&
        mDepth == other.mDepth && mDeviceBounds == other.mDeviceBounds;
}

void DisplayDescriptor::GetDisplayName(char* buffer) const { std::memcpy(buffer, mDisplayName, sizeof mDisplayName); }
// Copies all 256 bytes whatever the name's length, so buffer needs that much room.
void DisplayDescriptor::GetSystemName(char* buffer) const { std::memcpy(buffer, mSystemName, sizeof mSystemName); }

void DisplayDescriptor::SetDisplayName(const char* name)
{
    if (name)
        plugin::copyTextCut(mDisplayName, name);
}

QString KnownDisplayForUUID(const QString& uuid) { return DisplayNameForID(displayIdForUuid(uuid).value_or(0)); }

QString KnownDisplayForID(uint32_t displayId)
{
    const base::Result<display::DisplayInfo> info = displays()->display(displayId);
    // An ID that cannot be found becomes an empty UUID, which ends as "UNKNOWN".
    return KnownDisplayForUUID(info.ok() ? info.value().uuid : QString());
}

// The colour manager here keeps no device descriptions, so a display without a product name
// has nothing further to be named by.
QString DisplayNameForID(uint32_t displayId)
{
    if (displayId == 0)
        return QStringLiteral("UNKNOWN");
    const base::Result<display::DisplayInfo> info = displays()->display(displayId);
    if (!info.ok() || info.value().productName.isEmpty())
        return QStringLiteral("UNKNOWN");
    return info.value().productName;
}

QUrl ProfilePathForDisplay(uint32_t displayId, QString* cause)
{
    colordevice::ColorDevice& device = colorDevice();
    const base::Result<QString> path = device.profilePath(displayId);
    if (path.ok())
        return QUrl::fromLocalFile(path.value());
    // Written only on failure; after a success cause keeps what the caller had in it.
    if (cause)
        *cause = QString::fromStdString(path.error().message);
    return {};
}

}  // namespace zentyr::lutorix
