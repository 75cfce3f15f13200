/*
 * Carries the library's questions and error reports to the host. Three globals are shared: the
 * host handle, bound at load before other use, the callback object the host sets, and one message
 * buffer. Most functions build a short-lived asker from the first two and forward to it, while
 * DisplayErrorXXX calls the host's MsgBox itself.
 */
#include "photrix/HostCallbacks.h"

#include "platform/plugin/Fixed16.h"
#include "platform/plugin/HostAsker.h"

#include <cstdio>

namespace zentyr::photrix {
namespace {

plugin::HostApi g_host;
// Borrowed: the host must keep the object alive until it sets another one.
ZPObject* g_callbackObject = nullptr;
char g_message[2048];

// Built anew for each call, so a newly set callback object takes effect at once.
plugin::HostAsker asker() { return plugin::HostAsker(g_host, g_callbackObject); }

}  // namespace

plugin::HostApi& libraryHost() { return g_host; }

void RBA_SetObject_Photrix(ZPObject* obj) { g_callbackObject = obj; }
ZPObject* RBA_obj() { return g_callbackObject; }

int32_t RBA_GetPrefsVal(int32_t id) { return asker().prefsValue(id); }

int32_t RBA_GetIntegerVal(int32_t id) { return asker().integerValue(id); }

char* RBA_GetStringVal(int32_t id, char* buffer, size_t capacity) { return asker().stringValue(id, buffer, capacity); }

void RBA_DisplayError(ZPString* message, int32_t code, ZPString* file, int32_t line, uint8_t fatal, int32_t infoId)
{
    asker().displayError(message, code, file, line, fatal, infoId);
}

void RBA_DisplayStrError(int32_t id, int32_t code, ZPString* file, int32_t line, uint8_t fatal, int32_t infoId)
{
    asker().displayStrError(id, code, file, line, fatal, infoId);
}

// Every call overwrites the same buffer, so copy a text before fetching a second one; two results
// used in one expression would both show the later text.
const char* GetStringC(int32_t id) { return RBA_GetStringVal(id, g_message, sizeof g_message); }

void DisplayError(const char* message, int32_t code, const char* file, int32_t line, int32_t fatal, int32_t infoId)
{
    asker().displayError(message, code, file, line, static_cast<uint8_t>(fatal), infoId);
}

void DisplayStrError(int32_t id, int32_t code, const char* file, int32_t line, int32_t fatal, int32_t infoId)
{
    asker().displayStrError(id, code, file, line, static_cast<uint8_t>(fatal), infoId);
}

void DisplayErrorXXX(const char* message, int32_t code, const char* file, int32_t line, int32_t, int32_t)
{
    using MsgBox = int32_t (*)(ZPString*, int32_t, ZPString*);
    // The cast must match kMsgBoxDeclaration in argument types and order. A host without the
    // method makes the report end silently.
    auto msgBox = reinterpret_cast<MsgBox>(g_host.loadGlobalMethod(kMsgBoxDeclaration));
    if (!msgBox)
        return;
    char text[2048];
    // Null texts become empty and the whole is cut to 2047 characters. The code appears twice: -43
    // prints as "err=-43 (FFFFFFD5)".
    std::snprintf(text, sizeof text, "err=%d (%08X), file=%s, line=%d. %s.", code, static_cast<unsigned>(code),
                  file ? file : "", line, message ? message : "");
    ZPString* shown = g_host.buildString(text);
    ZPString* noTitle = g_host.buildString("");
    msgBox(shown, 64, noTitle);
    // Both strings were built here, so they are released here, after the box has finished with
    // them.
    g_host.unlockString(shown);
    g_host.unlockString(noTitle);
}

void DisplayStrErrorXXX(int32_t id, int32_t code, const char* file, int32_t line, int32_t fatal, int32_t infoId)
{
    DisplayError(GetStringC(id), code, file, line, fatal, infoId);
}

void DateTimeToString(const DateTimeRec& when, char* buffer, size_t capacity)
{
    if (!buffer || capacity == 0)
        return;
    const bool pm = when.hour >= 12;
    // Hours 0 and 12 both leave remainder 0 and are shown as 12: 0:05 becomes "12:05 am", 12:05
    // "12:05 pm" and 13:05 "1:05 pm".
    int hour = when.hour % 12;
    if (hour == 0)
        hour = 12;
    std::snprintf(buffer, capacity, "%d:%02d %s %d.%d.%d", hour, static_cast<int>(when.minute), pm ? "pm" : "am",
                  static_cast<int>(when.month), static_cast<int>(when.day), static_cast<int>(when.year));
}

// Works on the bytes in memory order, whatever the machine's own order: 01 80 reads as 1.5.
double Fixed16ToFloat(const uint16_t* value) { return plugin::fixed16ToFloat(reinterpret_cast<const uint8_t*>(value)); }

uint16_t FloatToFixed16(double* value) { return plugin::floatToFixed16(*value); }

}  // namespace zentyr::photrix
