#pragma once
#include <cstdint>

namespace zentyr::plugins {

// What a proxy answers for a member the loaded library does not have (a kind member called on
// an object of another kind, an older library), where the library would answer a status.
inline constexpr int32_t kMemberMissing = -32768;

}  // namespace zentyr::plugins
