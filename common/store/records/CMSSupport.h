#pragma once
// The colour-profile folders and a display's current profile as the records name it.
#include "common/store/records/RecordGamma.h"

#include <QString>

#include <cstdint>

namespace zentyr::store::CMSSupport {

inline constexpr int64_t kNoColorDirectory = 4294967295;

// The user's profile folder (user true) or the computer-wide one. The folder is handed back
// whether or not it exists; a missing one is reported to the user and answers
// kNoColorDirectory. `path` is not touched.
int64_t GetColorDirectory(QString& folder, QString& path, bool user);
void GetProfileName(const RecordGamma& gamma, QString& name, QString& extension);
void GetProfilePath(const RecordGamma& gamma, QString& path);

}  // namespace zentyr::store::CMSSupport
