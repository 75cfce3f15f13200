#pragma once
// The plug-in classes and members the application calls, by the names and declaration texts
// the libraries register (lutorix/GammaMembers.cpp, ClassMembers.cpp, GlobalMembers.cpp,
// photrix/PluginTables.cpp). One table, so that a library's texts change in one place; the
// app tests resolve every row against the loaded libraries. The callback object's methods are
// in platform/plugin/CallbackDeclarations.h, shared with the libraries.
namespace zentyr::app::declarations {

// Classes.
inline constexpr char kLutorixClass[] = "Lutorix";
inline constexpr char kTrackerClass[] = "LutorixTracker";
inline constexpr char kSensorClass[] = "Photrix";
inline constexpr char kZentyrCClass[] = "CZentyrC";
inline constexpr char kCallbackClass[] = "RB_Access";

// Global methods.
inline constexpr char kRBA_SetObject[] = "RBA_SetObject( obj As Object )";
inline constexpr char kRBA_SetObject_Photrix[] = "RBA_SetObject_Photrix( obj As Object )";

// LutorixTracker.
inline constexpr char kTrackerInitialize[] = "Initialize( i As Integer )";
inline constexpr char kGetCurrentGammaObject[] = "GetCurrentGammaObject() As Lutorix";
inline constexpr char kGetCurrentGammaIndex[] = "GetCurrentGammaIndex() As Integer";
inline constexpr char kSetCurrentGammaIndex[] = "SetCurrentGammaObject( index As Integer )";
inline constexpr char kGetCount[] = "GetCount() As Integer";
inline constexpr char kGetGammaObject[] = "GetGammaObject( index As Integer ) As Lutorix";
inline constexpr char kGetFirstGammaObject[] = "GetFirstGammaObject() As Lutorix";

// Lutorix: display, profile, record and white members.
inline constexpr char kGetMonitorHandle[] = "GetMonitorHandle() As UInt32";
inline constexpr char kGetMonitorBounds[] =
    "GetMonitorBounds( ByRef top As Integer, ByRef left As Integer, ByRef width As Integer, ByRef height As Integer, "
    "ByRef depth As Integer )";
inline constexpr char kGetDeviceUUIDString[] = "GetDeviceUUIDString( ByRef uuid As String )";
inline constexpr char kGetMonitorType[] = "GetMonitorType() As Integer";
inline constexpr char kSetMonitorType[] = "SetMonitorType( a As Integer )";
inline constexpr char kGetTargetName[] = "GetTargetName( ByRef name As String )";
inline constexpr char kGetAmbientLight[] = "GetAmbientLight( ByRef val As XYZColor )";
inline constexpr char kGetProfileName[] = "GetProfileName( ByRef name As String, ByRef extension As String )";
inline constexpr char kGetProfilePath[] = "GetProfilePath( ByRef path As String ) As Integer";
inline constexpr char kGetCorrectedWhite[] = "GetCorrectedWhite( ByRef a As XYZColor )";
inline constexpr char kSetCorrectedWhite[] = "SetCorrectedWhite( color As XYZColor )";
inline constexpr char kGetCorrectedWhiteLuminance[] = "GetCorrectedWhiteLuminance() As Double";

// Lutorix: the correction in the video card.
inline constexpr char kGammaOn[] = "GammaOn()";
inline constexpr char kGammaOff[] = "GammaOff()";
inline constexpr char kApplyCorrection[] =
    "ApplyCorrection( reportErrors As Integer, includeLuminance As Integer = 0 ) As Integer";
inline constexpr char kSetLinear[] = "SetLinear() As Integer";
inline constexpr char kAmbientLightProperty[] = "mAmbientLight";

// Photrix (base class; the model classes inherit or override them).
inline constexpr char kDeviceIsPresent[] = "DeviceIsPresent\t\t() As Boolean";
inline constexpr char kGetDeviceInformation[] =
    "GetDeviceInformation\t( ByRef a As String, ByRef b As String ) As Integer";

}  // namespace zentyr::app::declarations
