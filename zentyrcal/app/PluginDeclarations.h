#pragma once
// The plug-in classes and members the application's globals call, by the names and
// declaration texts the libraries register. Kept in one table so that a library's texts
// are changed in one place.
namespace zentyr::app::declarations {

inline constexpr char kLutorixClass[] = "Lutorix";
inline constexpr char kTrackerClass[] = "LutorixTracker";
inline constexpr char kSensorClass[] = "Photrix";
inline constexpr char kZentyrCClass[] = "CZentyrC";
inline constexpr char kCallbackClass[] = "RB_Access";

inline constexpr char kRBA_SetObject[] = "RBA_SetObject( obj As Object )";
inline constexpr char kRBA_SetObject_Photrix[] = "RBA_SetObject_Photrix( obj As Object )";
inline constexpr char kTrackerInitialize[] = "Initialize( i As Integer )";
inline constexpr char kGetCurrentGammaObject[] = "GetCurrentGammaObject() As Lutorix";
inline constexpr char kGetCurrentGammaIndex[] = "GetCurrentGammaIndex() As Integer";
inline constexpr char kSetCurrentGammaIndex[] = "SetCurrentGammaObject( index As Integer )";
inline constexpr char kGetCount[] = "GetCount() As Integer";
inline constexpr char kGetMonitorHandle[] = "GetMonitorHandle() As UInt32";
inline constexpr char kGetCorrectedWhite[] = "GetCorrectedWhite( ByRef a As XYZColor )";
inline constexpr char kSetCorrectedWhite[] = "SetCorrectedWhite( color As XYZColor )";
inline constexpr char kGetCorrectedWhiteLuminance[] = "GetCorrectedWhiteLuminance() As Double";

// The host callback object's methods, as the libraries look them up.
inline constexpr char kGetPrefsVal[] = "GetPrefsVal_( ID As Integer, ByRef val As Integer )";
inline constexpr char kGetIntegerVal[] = "GetIntegerVal_( ID As Integer, ByRef val As Integer )";
inline constexpr char kDisplayError[] =
    "DisplayError_( message As String, err As Integer, file As String, line As Integer, fatal As Integer, infoID As Integer )";

}  // namespace zentyr::app::declarations
