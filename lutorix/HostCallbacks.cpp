/*
 * Forwards library requests to the host, each through a HostAsker built for that one call from the
 * bound host functions and the current RBA_obj. DisplayError, DisplayStrError, GetStringC and the
 * two name and version getters go through the RBA_ functions instead of using the asker
 * themselves.
 */
#include "lutorix/HostCallbacks.h"

#include "platform/plugin/HostAsker.h"

namespace zentyr::lutorix {
namespace {

plugin::HostApi g_hostApi;
// One buffer for every GetStringC caller and no lock, so those calls have to stay on one thread.
char g_messageBuffer[kMessageBufferSize];

// Built anew per call, so a change of RBA_obj, by RBA_SetObject or a QuietHost, takes effect from
// the next request.
plugin::HostAsker asker() { return plugin::HostAsker(g_hostApi, RBA_obj); }

}  // namespace

ZPObject* RBA_obj = nullptr;

plugin::HostApi& hostApi() { return g_hostApi; }

void RBA_SetObject(ZPObject* object) { RBA_obj = object; }

int32_t RBA_GetPrefsVal(int32_t id) { return asker().prefsValue(id); }

int32_t RBA_GetIntegerVal(int32_t id) { return asker().integerValue(id); }

char* RBA_GetStringVal(int32_t id, char* buffer, size_t capacity) { return asker().stringValue(id, buffer, capacity); }

void RBA_DisplayError(const char* message, int32_t code, const char* file, int32_t line, uint8_t fatal, int32_t infoId)
{
    asker().displayError(message, code, file, line, fatal, infoId);
}

void RBA_DisplayStrError(int32_t messageId, int32_t code, const char* file, int32_t line, uint8_t fatal, int32_t infoId)
{
    asker().displayStrError(messageId, code, file, line, fatal, infoId);
}

int32_t RBA_ProfileName(char* buffer) { return asker().profileName(buffer, kProfileNameBufferSize); }

void DisplayError(const char* message, int32_t code, const char* file, int32_t line, int32_t fatal, int32_t infoId)
{
    // The cast keeps the low 8 bits: fatal has to stay within 0 to 255, since 256 would arrive as
    // 0.
    RBA_DisplayError(message, code, file, line, static_cast<uint8_t>(fatal), infoId);
}

void DisplayStrError(int32_t messageId, int32_t code, const char* file, int32_t line, int32_t fatal, int32_t infoId)
{
    RBA_DisplayStrError(messageId, code, file, line, static_cast<uint8_t>(fatal), infoId);
}

const char* GetStringC(int32_t id) { return RBA_GetStringVal(id, g_messageBuffer, sizeof g_messageBuffer); }

char* GetApplicationName(char* buffer, size_t capacity) { return RBA_GetStringVal(kTextAppName, buffer, capacity); }

char* GetVersString(char* buffer, size_t capacity) { return RBA_GetStringVal(kTextShortVersion, buffer, capacity); }

}  // namespace zentyr::lutorix
