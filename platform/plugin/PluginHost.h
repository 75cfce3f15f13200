#pragma once
// The host side of the plug-in interface: loads modules, keeps what they register, makes
// objects of registered classes and finds members by declaration text.
#include "common/base/Result.h"
#include "platform/plugin/PluginAbi.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zentyr::plugin {

class PluginHost;

// One line of the registration log, in the order the module registered things.
struct Registration {
    enum class Kind { Structure, Class, Method };
    Kind kind;
    std::string name;    // structure or class name, or a global method's declaration
    std::string module;  // the module that registered it ("" for the host itself)
    uint32_t methodCount = 0;
    uint32_t propertyCount = 0;
    uint32_t constantCount = 0;
};

class PluginHost {
public:
    PluginHost();
    ~PluginHost();
    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;

    // Loads a module file and lets it register; refuses another interface version.
    base::Status loadModule(const std::string& path);
    // Loads the suite's two plug-ins (Lutorix, then Photrix) from one folder; stops at the first
    // that fails.
    base::Status loadSuiteModules(const std::string& folder);
    // Lets a module linked into this program register, with the same version check (tests
    // of a plug-in core use it to reach the core's own code).
    base::Status loadLinkedModule(const ZPModule& module);

    // A class of the host's own (for example the callback object handed to the plug-ins).
    void registerClass(const ZPClassDefinition* definition);
    void registerGlobalMethod(const ZPMethodDefinition* definition);
    void registerStructure(const ZPStructureDefinition* definition);

    const std::vector<Registration>& registrations() const { return m_registrations; }
    const ZPClassDefinition* findClass(std::string_view name) const;
    const ZPStructureDefinition* findStructure(std::string_view name) const;
    // A method of the class or of one of its superclasses, by declaration; nullptr when none.
    void* findMethod(std::string_view className, std::string_view declaration) const;
    void* findMethod(const ZPObject* object, std::string_view declaration) const;
    void* findGlobalMethod(std::string_view declaration) const;
    const ZPPropertyDefinition* findProperty(std::string_view className, std::string_view name) const;
    // A class constant by name (searched up the superclass chain).
    bool constant(std::string_view className, std::string_view name, long long& value) const;

    // A new object with one reference; nullptr for an unknown class.
    ZPObject* newInstance(std::string_view className);
    static void retain(ZPObject* object);
    static void release(ZPObject* object);
    static const ZPClassDefinition* classOf(const ZPObject* object);
    static void* objectData(ZPObject* object, const ZPClassDefinition* definition);
    // Host objects of any class alive right now.
    int liveObjects() const { return m_liveObjects; }

    static ZPString* makeString(std::string_view bytes, uint32_t encoding = ZP_ENCODING_UTF8);
    static std::string text(const ZPString* string);
    static void retain(ZPString* string);
    static void release(ZPString* string);

    // For the resolver's functions.
    static PluginHost* fromHandle(ZPHost* handle);
    ZPHost* handle() { return reinterpret_cast<ZPHost*>(this); }

    struct ClassEntry;  // opaque: what the host keeps of one class

private:
    void addClass(const ZPClassDefinition* definition, const std::string& module);
    void addMethod(const ZPMethodDefinition* definition, const std::string& module);
    void addStructure(const ZPStructureDefinition* definition, const std::string& module);
    const ClassEntry* entry(std::string_view name) const;
    static void* resolve(const char* name);
    static base::Status versionMismatch(const std::string& module, uint32_t version);
    base::Status loadEntry(const ZPModule& module, const std::string& fallbackName);

    std::vector<Registration> m_registrations;
    std::map<std::string, std::unique_ptr<ClassEntry>, std::less<>> m_classes;
    std::map<std::string, const ZPStructureDefinition*, std::less<>> m_structures;
    std::map<std::string, void*, std::less<>> m_globalMethods;  // by normalised declaration
    std::vector<void*> m_modules;                               // dlopen handles
    std::string m_loadingModule;
    int m_liveObjects = 0;
};

// A reference to a host object, released when it goes.
class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(ZPObject* adopted) : m_object(adopted) {}
    ObjectRef(const ObjectRef& other) : m_object(other.m_object)
    {
        if (m_object)
            PluginHost::retain(m_object);
    }
    ObjectRef(ObjectRef&& other) noexcept : m_object(other.m_object) { other.m_object = nullptr; }
    ObjectRef& operator=(ObjectRef other)
    {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~ObjectRef()
    {
        if (m_object)
            PluginHost::release(m_object);
    }
    ZPObject* get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    ZPObject* m_object = nullptr;
};

// A host string, released when it goes.
class StringRef {
public:
    StringRef() = default;
    explicit StringRef(ZPString* adopted) : m_string(adopted) {}
    explicit StringRef(std::string_view text) : m_string(PluginHost::makeString(text)) {}
    StringRef(const StringRef&) = delete;
    StringRef& operator=(const StringRef&) = delete;
    ~StringRef() { PluginHost::release(m_string); }
    ZPString* get() const { return m_string; }
    ZPString** out()
    {
        PluginHost::release(m_string);
        m_string = nullptr;
        return &m_string;
    }
    std::string text() const { return PluginHost::text(m_string); }

private:
    ZPString* m_string = nullptr;
};

// A member resolved once by declaration, then called through its function pointer.
template <typename Signature>
class Member;

template <typename R, typename... Args>
class Member<R(Args...)> {
public:
    using Function = R (*)(ZPObject*, Args...);
    Member() = default;
    Member(const PluginHost& host, std::string_view className, std::string_view declaration)
        : m_function(reinterpret_cast<Function>(host.findMethod(className, declaration)))
    {
    }
    explicit operator bool() const { return m_function != nullptr; }
    R operator()(ZPObject* self, Args... args) const { return m_function(self, args...); }

private:
    Function m_function = nullptr;
};

}  // namespace zentyr::plugin
