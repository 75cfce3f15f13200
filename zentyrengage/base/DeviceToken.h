#pragma once
// The push device token of the last successful registration: written by the push manager,
// read by every record builder; any thread, under its lock.
#include <QString>

#include <optional>

namespace zentyr::engage {

std::optional<QString> deviceToken();
void setDeviceToken(std::optional<QString> token);

}  // namespace zentyr::engage
