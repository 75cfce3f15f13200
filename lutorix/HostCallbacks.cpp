#include "lutorix/HostCallbacks.h"

#include "lutorix/TextBuffer.h"

#include <string>

namespace zentyr::lutorix {
namespace {

plugin::HostApi g_hostApi;
char g_messageBuffer[kMessageBufferSize];

constexpr const char* kGetPrefsVal = "GetPrefsVal_( ID As Integer, ByRef val As Integer )";
constexpr const char* kGetIntegerVal = "GetIntegerVal_( ID As Integer, ByRef val As Integer )";
constexpr const char* kGetStringVal = "GetStringVal_( ID As Integer, ByRef val As String )";
constexpr const char* kDisplayError =
    "DisplayError_( message As String, err As Integer, file As String, line As Integer, fatal As Integer, infoID As Integer )";
constexpr const char* kDisplayStrError =
    "DisplayStrError_( ID As Integer, err As Integer, file As String, line As Integer, fatal As Integer, infoID As Integer )";
constexpr const char* kProfileName = "ProfileName_( ByRef name As String ) As Integer";

template <typename Fn>
Fn callback(const char* declaration)
{
    if (!RBA_obj)
        return nullptr;
    return reinterpret_cast<Fn>(g_hostApi.loadObjectMethod(RBA_obj, declaration));
}

int32_t askInteger(const char* declaration, int32_t id, int32_t fallback)
{
    int32_t value = fallback;
    if (auto fn = callback<void (*)(ZPObject*, int32_t, int32_t*)>(declaration))
        fn(RBA_obj, id, &value);
    return value;
}

// Copies the text of a by-reference string the host answered into buffer and releases it.
void takeString(ZPString* answer, char* buffer, size_t capacity)
{
    copyTextCut(buffer, capacity, g_hostApi.stringText(answer));
    g_hostApi.unlockString(answer);
}

}  // namespace

ZPObject* RBA_obj = nullptr;

plugin::HostApi& hostApi() { return g_hostApi; }

void RBA_SetObject(ZPObject* object) { RBA_obj = object; }

int32_t RBA_GetPrefsVal(int32_t id) { return askInteger(kGetPrefsVal, id, kNoPrefsAnswer); }

int32_t RBA_GetIntegerVal(int32_t id) { return askInteger(kGetIntegerVal, id, kNoIntegerAnswer); }

char* RBA_GetStringVal(int32_t id, char* buffer, size_t capacity)
{
    if (!buffer || capacity == 0)
        return buffer;
    buffer[0] = '\0';
    if (auto fn = callback<void (*)(ZPObject*, int32_t, ZPString**)>(kGetStringVal)) {
        ZPString* value = g_hostApi.buildString("");
        fn(RBA_obj, id, &value);
        takeString(value, buffer, capacity);
    }
    return buffer;
}

void RBA_DisplayError(const char* message, int32_t code, const char* file, int32_t line, uint8_t fatal, int32_t infoId)
{
    auto fn = callback<void (*)(ZPObject*, ZPString*, int32_t, ZPString*, int32_t, int32_t, int32_t)>(kDisplayError);
    if (!fn)
        return;
    ZPString* text = g_hostApi.buildString(message ? message : "");
    ZPString* source = g_hostApi.buildString(file ? file : "");
    fn(RBA_obj, text, code, source, line, fatal, infoId);
    g_hostApi.unlockString(text);
    g_hostApi.unlockString(source);
}

void RBA_DisplayStrError(int32_t messageId, int32_t code, const char* file, int32_t line, uint8_t fatal, int32_t infoId)
{
    auto fn = callback<void (*)(ZPObject*, int32_t, int32_t, ZPString*, int32_t, int32_t, int32_t)>(kDisplayStrError);
    if (!fn)
        return;
    ZPString* source = g_hostApi.buildString(file ? file : "");
    fn(RBA_obj, messageId, code, source, line, fatal, infoId);
    g_hostApi.unlockString(source);
}

int32_t RBA_ProfileName(char* buffer)
{
    auto fn = callback<int32_t (*)(ZPObject*, ZPString**)>(kProfileName);
    if (!fn || !buffer)
        return kNoProfileNameAnswer;
    ZPString* name = g_hostApi.buildString(std::string_view(buffer, strnlen(buffer, kProfileNameBufferSize)));
    const int32_t result = fn(RBA_obj, &name);
    takeString(name, buffer, kProfileNameBufferSize);
    return result;
}

void DisplayError(const char* message, int32_t code, const char* file, int32_t line, int32_t fatal, int32_t infoId)
{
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
