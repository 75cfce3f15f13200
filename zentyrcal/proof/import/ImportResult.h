#pragma once
// How an image import ends when it does not end with a picture: one code per cause, carried in
// the error of a base::Status, so callers and fuzz drivers can tell a refusal from a damaged file.
#include "common/base/Result.h"

#include <string>

namespace zentyr::proof::import {

enum class ImportError {
    NotFound = 1,  ///< no file under the name, or not a regular file
    NotDecodable,  ///< not an image of this kind (the probe or the decoder's start refused it)
    TooLarge,      ///< over a limit, or no room for the picture: the caller's allocation alert
    Corrupt,       ///< the decoder stopped on damaged data after the picture was made
    Aborted,       ///< the load was stopped: too many scans, no window for due progress, a lost variable
};

inline base::Error importError(ImportError code, std::string message)
{
    return base::Error{static_cast<int>(code), std::move(message)};
}

inline bool isImportError(const base::Status& status, ImportError code)
{
    return !status.ok() && status.code() == static_cast<int>(code);
}

}  // namespace zentyr::proof::import
