#pragma once
// The module side of the plug-in interface: the host functions a library calls, looked up
// through the resolver by name on first use and kept. A function the host does not supply is
// skipped: the call does nothing and yields zero. Each library keeps one HostApi of its own.
#include "platform/plugin/PluginAbi.h"

#include <string>
#include <string_view>

namespace zentyr::plugin {

class HostApi {
public:
    // Called by the load entry; forgets what an earlier host supplied.
    void bind(ZPHost* host, ZPResolver resolver);
    bool bound() const { return m_resolver != nullptr; }
    ZPHost* host() const { return m_host; }

    void registerClass(const ZPClassDefinition* definition);
    void registerMethod(const ZPMethodDefinition* definition);
    void registerStructure(const ZPStructureDefinition* definition);
    void* objectData(ZPObject* object, const ZPClassDefinition* definition);
    ZPObject* newInstance(const char* className);
    void lockObject(ZPObject* object);
    void unlockObject(ZPObject* object);
    ZPString* buildString(std::string_view bytes, uint32_t encoding = ZP_ENCODING_UTF8);
    std::string stringText(ZPString* string);
    void lockString(ZPString* string);
    void unlockString(ZPString* string);
    // Replaces *slot (a by-reference string argument) with a new string of the text.
    void replaceString(ZPString** slot, std::string_view bytes, uint32_t encoding = ZP_ENCODING_UTF8);
    void* loadObjectMethod(ZPObject* object, const char* declaration);
    void* loadGlobalMethod(const char* declaration);

private:
    void* function(int index, const char* name);

    static constexpr int kFunctionCount = 15;
    ZPHost* m_host = nullptr;
    ZPResolver m_resolver = nullptr;
    void* m_functions[kFunctionCount] = {};
    bool m_looked[kFunctionCount] = {};
};

}  // namespace zentyr::plugin
