/*
 * Forwards each HostApi call to a host function that the resolver finds by name. The load entry
 * has to call bind first; until then every lookup gives null and the calls fall back to doing
 * nothing or returning an empty result. The lookups share two arrays, one with the pointers and
 * one with flags for names already asked, both indexed by the enum below.
 */
#include "platform/plugin/ModuleSupport.h"

namespace zentyr::plugin {
namespace {
// Slots in m_functions and m_looked. The values run from 0 to 13 and must stay below
// kFunctionCount, so a new entry may need that constant raised.
enum Index {
    kRegisterClass,
    kRegisterMethod,
    kRegisterStructure,
    kObjectData,
    kNewInstance,
    kLockObject,
    kUnlockObject,
    kBuildString,
    kStringText,
    kStringLength,
    kLockString,
    kUnlockString,
    kLoadObjectMethod,
    kLoadGlobalMethod
};
}

void HostApi::bind(ZPHost* host, ZPResolver resolver)
{
    m_host = host;
    m_resolver = resolver;
    // Both arrays are cleared so that no pointer from an earlier host can be called with the new
    // one.
    for (int i = 0; i < kFunctionCount; ++i) {
        m_functions[i] = nullptr;
        m_looked[i] = false;
    }
}

void* HostApi::function(int index, const char* name)
{
    // A null answer is marked as looked up too, so a function the host lacks is asked for once per
    // bind. Without a resolver nothing is marked.
    if (!m_looked[index] && m_resolver) {
        m_functions[index] = m_resolver(name);
        m_looked[index] = true;
    }
    return m_functions[index];
}

// The cast is unchecked: type must match the host function's real signature. An index must always
// go with the same name, or one function's cached pointer would be called as another.
#define ZP_CALL(index, name, type) reinterpret_cast<type>(function(index, name))

void HostApi::registerClass(const ZPClassDefinition* definition)
{
    if (auto f = ZP_CALL(kRegisterClass, ZP_FN_REGISTER_CLASS, void (*)(ZPHost*, const ZPClassDefinition*)))
        f(m_host, definition);
}

void HostApi::registerMethod(const ZPMethodDefinition* definition)
{
    if (auto f = ZP_CALL(kRegisterMethod, ZP_FN_REGISTER_METHOD, void (*)(ZPHost*, const ZPMethodDefinition*)))
        f(m_host, definition);
}

void HostApi::registerStructure(const ZPStructureDefinition* definition)
{
    if (auto f = ZP_CALL(kRegisterStructure, ZP_FN_REGISTER_STRUCTURE, void (*)(ZPHost*, const ZPStructureDefinition*)))
        f(m_host, definition);
}

void* HostApi::objectData(ZPObject* object, const ZPClassDefinition* definition)
{
    auto f = ZP_CALL(kObjectData, ZP_FN_OBJECT_DATA, void* (*)(ZPObject*, const ZPClassDefinition*));
    return f ? f(object, definition) : nullptr;
}

ZPObject* HostApi::newInstance(const char* className)
{
    auto f = ZP_CALL(kNewInstance, ZP_FN_NEW_INSTANCE, ZPObject * (*)(ZPHost*, const char*));
    return f ? f(m_host, className) : nullptr;
}

void HostApi::lockObject(ZPObject* object)
{
    // The lookup runs before the null test, so even a call with a null object fills the cache.
    if (auto f = ZP_CALL(kLockObject, ZP_FN_LOCK_OBJECT, void (*)(ZPObject*)); f && object)
        f(object);
}

void HostApi::unlockObject(ZPObject* object)
{
    if (auto f = ZP_CALL(kUnlockObject, ZP_FN_UNLOCK_OBJECT, void (*)(ZPObject*)); f && object)
        f(object);
}

ZPString* HostApi::buildString(std::string_view bytes, uint32_t encoding)
{
    auto f = ZP_CALL(kBuildString, ZP_FN_BUILD_STRING, ZPString * (*)(const char*, uint32_t, uint32_t));
    // The text goes as pointer and length, so the view needs no terminator.
    return f ? f(bytes.data(), static_cast<uint32_t>(bytes.size()), encoding) : nullptr;
}

std::string HostApi::stringText(ZPString* string)
{
    auto text = ZP_CALL(kStringText, ZP_FN_STRING_TEXT, const char* (*)(ZPString*));
    auto length = ZP_CALL(kStringLength, ZP_FN_STRING_LENGTH, uint32_t(*)(ZPString*));
    if (!text || !string)
        return {};
    const char* bytes = text(string);
    // With the length function, text containing zero bytes survives whole; without it the copy
    // ends at the first zero. The result is a copy, so it stays valid after the string is
    // unlocked.
    return length ? std::string(bytes, length(string)) : std::string(bytes);
}

void HostApi::lockString(ZPString* string)
{
    if (auto f = ZP_CALL(kLockString, ZP_FN_LOCK_STRING, void (*)(ZPString*)); f && string)
        f(string);
}

void HostApi::unlockString(ZPString* string)
{
    if (auto f = ZP_CALL(kUnlockString, ZP_FN_UNLOCK_STRING, void (*)(ZPString*)); f && string)
        f(string);
}

void HostApi::replaceString(ZPString** slot, std::string_view bytes, uint32_t encoding)
{
    if (!slot)
        return;
    // A null *slot is skipped here, so an unset argument can be filled as well. If the host cannot
    // build strings, the slot ends up null.
    unlockString(*slot);
    *slot = buildString(bytes, encoding);
}

void* HostApi::loadObjectMethod(ZPObject* object, const char* declaration)
{
    auto f = ZP_CALL(kLoadObjectMethod, ZP_FN_LOAD_OBJECT_METHOD, void* (*)(ZPObject*, const char*));
    // A null object gives null without asking the host, which is how HostAsker reaches its
    // defaults when there is no callback object.
    return f && object ? f(object, declaration) : nullptr;
}

void* HostApi::loadGlobalMethod(const char* declaration)
{
    auto f = ZP_CALL(kLoadGlobalMethod, ZP_FN_LOAD_GLOBAL_METHOD, void* (*)(ZPHost*, const char*));
    return f ? f(m_host, declaration) : nullptr;
}

#undef ZP_CALL

}  // namespace zentyr::plugin
