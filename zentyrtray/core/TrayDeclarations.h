#pragma once
// The plug-in classes and members the utility calls, by the names and declaration texts the
// libraries register (lutorix/ClassMembers.cpp, GlobalMembers.cpp, photrix/PluginTables.cpp).
namespace zentyr::tray::declarations {

inline constexpr char kZentyrCClass[] = "CZentyrC";
inline constexpr char kCallbackClass[] = "RB_Access";

inline constexpr char kRBA_SetObject[] = "RBA_SetObject( obj As Object )";
inline constexpr char kRBA_SetObject_Photrix[] = "RBA_SetObject_Photrix( obj As Object )";

inline constexpr char kDeviceIsPresent[] = "DeviceIsPresent\t\t() As Boolean";
inline constexpr char kZentyrCInitialize[] =
    "Initialize\t\t( zentyrVersion As Integer, reportErrors As Integer ) As Integer";
inline constexpr char kRelease[] = "Release\t\t\t() As Integer";

}  // namespace zentyr::tray::declarations
