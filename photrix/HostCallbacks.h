#pragma once
// The sensor library's side of the host callback object (RBA_obj): the object the host hands
// over with RBA_SetObject_Photrix, the callbacks looked up on it by declaration on every call
// (with their fixed answers when the host lacks one), and the error reports of the drivers.
// Without an object every report shows nothing and the driver goes on.
#include "photrix/SensorTypes.h"
#include "platform/plugin/ModuleSupport.h"

#include <cstddef>

namespace zentyr::photrix {

// The host's global method the message-box reports go through.
inline constexpr const char* kMsgBoxDeclaration = "MsgBox( m as String, b as Integer, t as String ) as Integer";

// Message ids the drivers report with.
constexpr int32_t kMsgGeneralError = 14;
constexpr int32_t kMsgReadingFailed = 21;
constexpr int32_t kMsgSensorNotDetected = 34;

/// The library's handle on the host that loaded it (bound by the load entry).
plugin::HostApi& libraryHost();

/// The global method "RBA_SetObject_Photrix( obj As Object )": keeps obj, adds no reference.
void RBA_SetObject_Photrix(ZPObject* obj);
ZPObject* RBA_obj();

int32_t RBA_GetPrefsVal(int32_t id);    ///< -999 without the callback
int32_t RBA_GetIntegerVal(int32_t id);  ///< -666 without the callback
/// The host's text for id in buffer (cut to capacity on a character boundary); empty without the callback.
char* RBA_GetStringVal(int32_t id, char* buffer, size_t capacity);
void RBA_DisplayError(ZPString* message, int32_t code, ZPString* file, int32_t line, uint8_t fatal, int32_t infoId);
void RBA_DisplayStrError(int32_t id, int32_t code, ZPString* file, int32_t line, uint8_t fatal, int32_t infoId);

/// The message text of id, in one library-wide buffer valid until the next call.
const char* GetStringC(int32_t id);

// Error reports as the drivers make them: file is the reporting source file, line its line.
void DisplayError(const char* message, int32_t code, const char* file, int32_t line, int32_t fatal, int32_t infoId);
void DisplayStrError(int32_t id, int32_t code, const char* file, int32_t line, int32_t fatal, int32_t infoId);
// The same through the host's global MsgBox, as one formatted text.
void DisplayErrorXXX(const char* message, int32_t code, const char* file, int32_t line, int32_t fatal, int32_t infoId);
void DisplayStrErrorXXX(int32_t id, int32_t code, const char* file, int32_t line, int32_t fatal, int32_t infoId);

/// "h:mm am M.D.YYYY" on the 12-hour clock; nothing without a buffer.
void DateTimeToString(const DateTimeRec& when, char* buffer, size_t capacity);

/// 8.8 fixed point, read big-endian.
double Fixed16ToFloat(const uint16_t* value);
/// Above 1.0: 65535; else scales *value by 255 in place and packs its integer and fraction parts.
uint16_t FloatToFixed16(double* value);

}  // namespace zentyr::photrix
