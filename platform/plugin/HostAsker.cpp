/*
 * Turns a library's questions and error reports into calls on the host's callback object. Each one
 * fetches its method by declaration through HostApi, casts it to the matching signature and calls
 * it with the object as first argument. String answers come back through takeString, which also
 * ends the library's hold on them.
 */
#include "platform/plugin/HostAsker.h"

#include "platform/plugin/CallbackDeclarations.h"
#include "platform/plugin/TextBuffer.h"

namespace zentyr::plugin {
namespace {

using ErrorFn = void (*)(ZPObject*, ZPString*, int32_t, ZPString*, int32_t, int32_t, int32_t);
using StrErrorFn = void (*)(ZPObject*, int32_t, int32_t, ZPString*, int32_t, int32_t, int32_t);

}  // namespace

int32_t HostAsker::askInteger(const char* declaration, int32_t id, int32_t fallback) const
{
    // Starting at the fallback gives a host method that writes nothing the same result as a
    // missing one.
    int32_t value = fallback;
    if (auto fn = method<void (*)(ZPObject*, int32_t, int32_t*)>(declaration))
        fn(m_object, id, &value);
    return value;
}

// The text has to be copied before the unlock, which may free the string. A null answer reads as
// empty text and is not unlocked.
void HostAsker::takeString(ZPString* answer, char* buffer, size_t capacity) const
{
    copyTextCut(buffer, capacity, m_api.stringText(answer));
    m_api.unlockString(answer);
}

int32_t HostAsker::prefsValue(int32_t id) const
{
    return askInteger(callbacks::kGetPrefsVal, id, callbacks::kNoPrefsAnswer);
}

int32_t HostAsker::integerValue(int32_t id) const
{
    return askInteger(callbacks::kGetIntegerVal, id, callbacks::kNoIntegerAnswer);
}

char* HostAsker::stringValue(int32_t id, char* buffer, size_t capacity) const
{
    if (!buffer || capacity == 0)
        return buffer;
    // Emptied before the lookup, so a host without the method leaves "" and not old contents.
    buffer[0] = '\0';
    if (auto fn = method<void (*)(ZPObject*, int32_t, ZPString**)>(callbacks::kGetStringVal)) {
        ZPString* value = m_api.buildString("");
        // The host may put another string in value. Whatever the slot holds afterwards is what
        // takeString releases, so a host that swaps it has to release the first one, as
        // HostApi::replaceString does.
        fn(m_object, id, &value);
        takeString(value, buffer, capacity);
    }
    return buffer;
}

int32_t HostAsker::profileName(char* buffer, size_t capacity) const
{
    auto fn = method<int32_t (*)(ZPObject*, ZPString**)>(callbacks::kProfileName);
    // Unlike stringValue, a missing method leaves the buffer as it was.
    if (!fn || !buffer || capacity == 0)
        return callbacks::kNoProfileNameAnswer;
    // strnlen keeps the read inside capacity when the buffer has no terminator.
    ZPString* name = m_api.buildString(std::string_view(buffer, strnlen(buffer, capacity)));
    const int32_t result = fn(m_object, &name);
    takeString(name, buffer, capacity);
    return result;
}

// Passes the caller's strings straight on without locking or unlocking them, so the caller still
// owns its references. fatal widens to the 32-bit integer the declaration names.
void HostAsker::displayError(ZPString* message, int32_t code, ZPString* file, int32_t line, uint8_t fatal,
                             int32_t infoId) const
{
    if (auto fn = method<ErrorFn>(callbacks::kDisplayError))
        fn(m_object, message, code, file, line, fatal, infoId);
}

void HostAsker::displayStrError(int32_t messageId, int32_t code, ZPString* file, int32_t line, uint8_t fatal,
                                int32_t infoId) const
{
    if (auto fn = method<StrErrorFn>(callbacks::kDisplayStrError))
        fn(m_object, messageId, code, file, line, fatal, infoId);
}

void HostAsker::displayError(const char* message, int32_t code, const char* file, int32_t line, uint8_t fatal,
                             int32_t infoId) const
{
    auto fn = method<ErrorFn>(callbacks::kDisplayError);
    // Leaving before the strings are built means there is nothing to release on this path.
    if (!fn)
        return;
    // The substitution is needed because a std::string_view cannot be made from a null pointer.
    ZPString* text = m_api.buildString(message ? message : "");
    ZPString* source = m_api.buildString(file ? file : "");
    fn(m_object, text, code, source, line, fatal, infoId);
    m_api.unlockString(text);
    m_api.unlockString(source);
}

void HostAsker::displayStrError(int32_t messageId, int32_t code, const char* file, int32_t line, uint8_t fatal,
                                int32_t infoId) const
{
    auto fn = method<StrErrorFn>(callbacks::kDisplayStrError);
    if (!fn)
        return;
    ZPString* source = m_api.buildString(file ? file : "");
    fn(m_object, messageId, code, source, line, fatal, infoId);
    // Drops the reference made above once the host has returned.
    m_api.unlockString(source);
}

}  // namespace zentyr::plugin
