#include "photrix/HostCallbacks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace zentyr::photrix {
namespace {

plugin::HostApi g_host;
ZPObject* g_callbackObject = nullptr;
char g_message[2048];

template <typename Fn>
Fn callback(const char* declaration)
{
    return reinterpret_cast<Fn>(g_host.loadObjectMethod(g_callbackObject, declaration));
}

// Copies text cut to capacity - 1 bytes without splitting a UTF-8 character.
void copyCut(char* buffer, size_t capacity, const std::string& text)
{
    size_t length = std::min(text.size(), capacity - 1);
    if (length < text.size())
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

// Runs report with host strings of the texts, released afterwards.
template <typename Report>
void withStrings(const char* message, const char* file, Report report)
{
    ZPString* messageString = message ? g_host.buildString(message) : nullptr;
    ZPString* fileString = g_host.buildString(file ? file : "");
    report(messageString, fileString);
    g_host.unlockString(messageString);
    g_host.unlockString(fileString);
}

}  // namespace

plugin::HostApi& libraryHost() { return g_host; }

void RBA_SetObject_Photrix(ZPObject* obj) { g_callbackObject = obj; }
ZPObject* RBA_obj() { return g_callbackObject; }

int32_t RBA_GetPrefsVal(int32_t id)
{
    int32_t value = -999;
    if (auto fn = callback<void (*)(ZPObject*, int32_t, int32_t*)>(kGetPrefsValDeclaration))
        fn(g_callbackObject, id, &value);
    return value;
}

int32_t RBA_GetIntegerVal(int32_t id)
{
    int32_t value = -666;
    if (auto fn = callback<void (*)(ZPObject*, int32_t, int32_t*)>(kGetIntegerValDeclaration))
        fn(g_callbackObject, id, &value);
    return value;
}

char* RBA_GetStringVal(int32_t id, char* buffer, size_t capacity)
{
    if (!buffer || capacity == 0)
        return buffer;
    buffer[0] = '\0';
    if (auto fn = callback<void (*)(ZPObject*, int32_t, ZPString**)>(kGetStringValDeclaration)) {
        ZPString* text = g_host.buildString("");
        fn(g_callbackObject, id, &text);
        copyCut(buffer, capacity, g_host.stringText(text));
        g_host.unlockString(text);
    }
    return buffer;
}

void RBA_DisplayError(ZPString* message, int32_t code, ZPString* file, int32_t line, uint8_t fatal, int32_t infoId)
{
    using Fn = void (*)(ZPObject*, ZPString*, int32_t, ZPString*, int32_t, int32_t, int32_t);
    if (auto fn = callback<Fn>(kDisplayErrorDeclaration))
        fn(g_callbackObject, message, code, file, line, fatal, infoId);
}

void RBA_DisplayStrError(int32_t id, int32_t code, ZPString* file, int32_t line, uint8_t fatal, int32_t infoId)
{
    using Fn = void (*)(ZPObject*, int32_t, int32_t, ZPString*, int32_t, int32_t, int32_t);
    if (auto fn = callback<Fn>(kDisplayStrErrorDeclaration))
        fn(g_callbackObject, id, code, file, line, fatal, infoId);
}

const char* GetStringC(int32_t id) { return RBA_GetStringVal(id, g_message, sizeof g_message); }

void DisplayError(const char* message, int32_t code, const char* file, int32_t line, int32_t fatal, int32_t infoId)
{
    withStrings(message ? message : "", file, [&](ZPString* m, ZPString* f) {
        RBA_DisplayError(m, code, f, line, static_cast<uint8_t>(fatal), infoId);
    });
}

void DisplayStrError(int32_t id, int32_t code, const char* file, int32_t line, int32_t fatal, int32_t infoId)
{
    withStrings(nullptr, file, [&](ZPString*, ZPString* f) {
        RBA_DisplayStrError(id, code, f, line, static_cast<uint8_t>(fatal), infoId);
    });
}

void DisplayErrorXXX(const char* message, int32_t code, const char* file, int32_t line, int32_t, int32_t)
{
    using MsgBox = int32_t (*)(ZPString*, int32_t, ZPString*);
    auto msgBox = reinterpret_cast<MsgBox>(g_host.loadGlobalMethod(kMsgBoxDeclaration));
    if (!msgBox)
        return;
    char text[2048];
    std::snprintf(text, sizeof text, "err=%d (%08X), file=%s, line=%d. %s.", code, static_cast<unsigned>(code), file ? file : "",
                  line, message ? message : "");
    withStrings(text, "", [&](ZPString* m, ZPString* noTitle) { msgBox(m, 64, noTitle); });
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
    int hour = when.hour % 12;
    if (hour == 0)
        hour = 12;
    std::snprintf(buffer, capacity, "%d:%02d %s %d.%d.%d", hour, static_cast<int>(when.minute), pm ? "pm" : "am",
                  static_cast<int>(when.month), static_cast<int>(when.day), static_cast<int>(when.year));
}

double Fixed16ToFloat(const uint16_t* value)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(value);
    return bytes[0] + bytes[1] / 256.0;
}

uint16_t FloatToFixed16(double* value)
{
    if (*value > 1.0)
        return 65535;
    *value *= 255.0;
    const int whole = static_cast<int>(*value);
    const int fraction = static_cast<int>((*value - whole) * 255.0);
    return static_cast<uint16_t>(whole * 256 + fraction);
}

}  // namespace zentyr::photrix
