#pragma once
// The host callback object's methods as the libraries look them up (and the calibration
// program registers them), with the answers a library takes when the host lacks one.
#include <cstdint>

namespace zentyr::plugin::callbacks {

inline constexpr char kGetPrefsVal[] = "GetPrefsVal_( ID As Integer, ByRef val As Integer )";
inline constexpr char kGetIntegerVal[] = "GetIntegerVal_( ID As Integer, ByRef val As Integer )";
inline constexpr char kGetStringVal[] = "GetStringVal_( ID As Integer, ByRef val As String )";
inline constexpr char kDisplayError[] =
    "DisplayError_( message As String, err As Integer, file As String, line As Integer, fatal As Integer, infoID As Integer )";
inline constexpr char kDisplayStrError[] =
    "DisplayStrError_( ID As Integer, err As Integer, file As String, line As Integer, fatal As Integer, infoID As Integer )";
inline constexpr char kProfileName[] = "ProfileName_( ByRef name As String ) As Integer";

inline constexpr int32_t kNoPrefsAnswer = -999;
inline constexpr int32_t kNoIntegerAnswer = -666;
inline constexpr int32_t kNoProfileNameAnswer = -1;

}  // namespace zentyr::plugin::callbacks
