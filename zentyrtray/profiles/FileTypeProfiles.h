#pragma once
// The utility's two profile file types, as data: ICC first, ICM second.
#include <array>

namespace zentyr::tray {

struct ProfileFileType {
    const char* name;
    const char* extension;
    const char* typeCode;     ///< nullptr for none
    const char* creatorCode;  ///< nullptr for none
};

namespace FileTypeProfiles {
inline constexpr ProfileFileType ICCProfile{"ICC Profile", ".icc", "prof", "sync"};
inline constexpr ProfileFileType ICMProfile{"ICM Profile", ".icm", nullptr, nullptr};
inline constexpr std::array<ProfileFileType, 2> All{ICCProfile, ICMProfile};
}  // namespace FileTypeProfiles

}  // namespace zentyr::tray
