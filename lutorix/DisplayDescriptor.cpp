#include "lutorix/DisplayDescriptor.h"

#include "common/base/SafeConvert.h"
#include "lutorix/Displays.h"
#include "lutorix/LutorixTypes.h"
#include "lutorix/TextBuffer.h"

#include <cstring>

namespace zentyr::lutorix {

void DisplayDescriptor::CreateDefault()
{
    display::DisplayServices* services = displays();
    const display::DisplayId id = services->mainDisplay();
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
    mDeviceBounds = {base::truncateClamped<int16_t>(r.y()), base::truncateClamped<int16_t>(r.x()),
                     base::truncateClamped<int16_t>(double(r.y()) + r.height()),
                     base::truncateClamped<int16_t>(double(r.x()) + r.width())};
    mDepth = 8;
    const QString product = info.value().productName.isEmpty() ? QStringLiteral("UNKNOWN") : info.value().productName;
    const QByteArray name = (product + QStringLiteral("-%1").arg(info.value().index + 1)).toUtf8();
    copyTextCut(mDisplayName, std::string_view(name.constData(), name.size()));
    std::memcpy(mSystemName, mDisplayName, sizeof mSystemName);
}

void DisplayDescriptor::GetDisplayName(char* buffer) const { std::memcpy(buffer, mDisplayName, sizeof mDisplayName); }
void DisplayDescriptor::GetSystemName(char* buffer) const { std::memcpy(buffer, mSystemName, sizeof mSystemName); }

void DisplayDescriptor::SetDisplayName(const char* name)
{
    if (name)
        copyTextCut(mDisplayName, name);
}

}  // namespace zentyr::lutorix
