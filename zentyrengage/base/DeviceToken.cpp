#include "zentyrengage/base/DeviceToken.h"

#include "common/base/LockedValue.h"

namespace zentyr::engage {
namespace {
base::LockedValue<std::optional<QString>>& tokenValue()
{
    static base::LockedValue<std::optional<QString>> value;
    return value;
}
}  // namespace

std::optional<QString> deviceToken() { return tokenValue().get(); }
void setDeviceToken(std::optional<QString> token) { tokenValue().set(std::move(token)); }

}  // namespace zentyr::engage
