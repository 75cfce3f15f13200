#include "platform/plugin/PluginHost.h"

#include "platform/plugin/Declaration.h"

#include <atomic>
#include <cstring>
#include <dlfcn.h>

using zentyr::plugin::PluginHost;

struct zentyr::plugin::PluginHost::ClassEntry {
    const ZPClassDefinition* definition = nullptr;
    const ClassEntry* super = nullptr;
    std::map<std::string, void*, std::less<>> methods;  // by normalised declaration
    std::map<std::string, long long, std::less<>> constants;
};

struct ZPObject {
    PluginHost* host = nullptr;
    const PluginHost::ClassEntry* entry = nullptr;
    std::atomic<int> references{1};
    // One data block per class of the chain, base class first.
    std::vector<std::pair<const ZPClassDefinition*, std::vector<unsigned char>>> blocks;
};

struct ZPString {
    std::atomic<int> references{1};
    uint32_t encoding = ZP_ENCODING_UTF8;
    std::string bytes;
};

namespace zentyr::plugin {
namespace {

// The host functions a module reaches through the resolver.
extern "C" {
void hostRegisterClass(ZPHost* host, const ZPClassDefinition* definition)
{
    if (host && definition)
        PluginHost::fromHandle(host)->registerClass(definition);
}
void hostRegisterMethod(ZPHost* host, const ZPMethodDefinition* definition)
{
    if (host && definition)
        PluginHost::fromHandle(host)->registerGlobalMethod(definition);
}
void hostRegisterStructure(ZPHost* host, const ZPStructureDefinition* definition)
{
    if (host && definition)
        PluginHost::fromHandle(host)->registerStructure(definition);
}
void* hostObjectData(ZPObject* object, const ZPClassDefinition* definition)
{
    return PluginHost::objectData(object, definition);
}
ZPObject* hostNewInstance(ZPHost* host, const char* className)
{
    return host && className ? PluginHost::fromHandle(host)->newInstance(className) : nullptr;
}
void hostLockObject(ZPObject* object) { PluginHost::retain(object); }
void hostUnlockObject(ZPObject* object) { PluginHost::release(object); }
ZPString* hostBuildString(const char* bytes, uint32_t length, uint32_t encoding)
{
    return PluginHost::makeString(std::string_view(bytes ? bytes : "", bytes ? length : 0), encoding);
}
const char* hostStringText(ZPString* string) { return string ? string->bytes.c_str() : ""; }
uint32_t hostStringLength(ZPString* string) { return string ? static_cast<uint32_t>(string->bytes.size()) : 0; }
void hostLockString(ZPString* string) { PluginHost::retain(string); }
void hostUnlockString(ZPString* string) { PluginHost::release(string); }
void* hostLoadObjectMethod(ZPObject* object, const char* declaration)
{
    return object && declaration ? object->host->findMethod(object, declaration) : nullptr;
}
void* hostLoadGlobalMethod(ZPHost* host, const char* declaration)
{
    return host && declaration ? PluginHost::fromHandle(host)->findGlobalMethod(declaration) : nullptr;
}
}

struct HostFunction {
    const char* name;
    void* function;
};

}  // namespace

PluginHost::PluginHost() = default;

PluginHost::~PluginHost()
{
    // Modules stay mapped: objects they made may still be alive in the process.
}

PluginHost* PluginHost::fromHandle(ZPHost* handle) { return reinterpret_cast<PluginHost*>(handle); }

void* PluginHost::resolve(const char* name)
{
    static const HostFunction table[] = {
        {ZP_FN_REGISTER_CLASS, reinterpret_cast<void*>(&hostRegisterClass)},
        {ZP_FN_REGISTER_METHOD, reinterpret_cast<void*>(&hostRegisterMethod)},
        {ZP_FN_REGISTER_STRUCTURE, reinterpret_cast<void*>(&hostRegisterStructure)},
        {ZP_FN_OBJECT_DATA, reinterpret_cast<void*>(&hostObjectData)},
        {ZP_FN_NEW_INSTANCE, reinterpret_cast<void*>(&hostNewInstance)},
        {ZP_FN_LOCK_OBJECT, reinterpret_cast<void*>(&hostLockObject)},
        {ZP_FN_UNLOCK_OBJECT, reinterpret_cast<void*>(&hostUnlockObject)},
        {ZP_FN_BUILD_STRING, reinterpret_cast<void*>(&hostBuildString)},
        {ZP_FN_STRING_TEXT, reinterpret_cast<void*>(&hostStringText)},
        {ZP_FN_STRING_LENGTH, reinterpret_cast<void*>(&hostStringLength)},
        {ZP_FN_LOCK_STRING, reinterpret_cast<void*>(&hostLockString)},
        {ZP_FN_UNLOCK_STRING, reinterpret_cast<void*>(&hostUnlockString)},
        {ZP_FN_LOAD_OBJECT_METHOD, reinterpret_cast<void*>(&hostLoadObjectMethod)},
        {ZP_FN_LOAD_GLOBAL_METHOD, reinterpret_cast<void*>(&hostLoadGlobalMethod)},
    };
    if (!name)
        return nullptr;
    for (const HostFunction& f : table)
        if (std::strcmp(f.name, name) == 0)
            return f.function;
    return nullptr;
}

base::Status PluginHost::loadModule(const std::string& path)
{
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        return base::Status::failure(1, "Cannot load plug-in module " + path + ": " + (why ? why : "unknown error"));
    }
    const auto* module = static_cast<const ZPModule*>(dlsym(library, "ZentyrPluginModule"));
    if (!module || !module->load)
        return base::Status::failure(2, "Plug-in module " + path + " has no ZentyrPluginModule entry");
    if (module->interfaceVersion != ZP_INTERFACE_VERSION)
        return versionMismatch(path, module->interfaceVersion);
    m_modules.push_back(library);
    return loadEntry(*module, path);
}

base::Status PluginHost::loadSuiteModules(const std::string& folder)
{
    for (const char* module : {"liblutorix.so", "libphotrix.so"})
        if (base::Status loaded = loadModule(folder + '/' + module); !loaded)
            return loaded;
    return base::Status::success();
}

base::Status PluginHost::loadLinkedModule(const ZPModule& module)
{
    const std::string name = module.name ? module.name : "linked module";
    if (!module.load)
        return base::Status::failure(2, "Plug-in module " + name + " has no load entry");
    if (module.interfaceVersion != ZP_INTERFACE_VERSION)
        return versionMismatch(name, module.interfaceVersion);
    return loadEntry(module, name);
}

base::Status PluginHost::versionMismatch(const std::string& module, uint32_t version)
{
    return base::Status::failure(3,
                                 "Plug-in module " + module + " uses plug-in interface version " +
                                     std::to_string(version) + ", but this program uses version " +
                                     std::to_string(ZP_INTERFACE_VERSION));
}

base::Status PluginHost::loadEntry(const ZPModule& module, const std::string& fallbackName)
{
    m_loadingModule = module.name ? module.name : fallbackName;
    module.load(handle(), &PluginHost::resolve);
    m_loadingModule.clear();
    return base::Status::success();
}

void PluginHost::registerClass(const ZPClassDefinition* definition) { addClass(definition, m_loadingModule); }

void PluginHost::registerGlobalMethod(const ZPMethodDefinition* definition) { addMethod(definition, m_loadingModule); }

void PluginHost::registerStructure(const ZPStructureDefinition* definition)
{
    addStructure(definition, m_loadingModule);
}

void PluginHost::addClass(const ZPClassDefinition* definition, const std::string& module)
{
    if (!definition || !definition->name || definition->version != ZP_INTERFACE_VERSION)
        return;
    auto entry = std::make_unique<ClassEntry>();
    entry->definition = definition;
    if (definition->superName && *definition->superName)
        entry->super = this->entry(definition->superName);
    for (uint32_t i = 0; i < definition->methodCount; ++i)
        if (definition->methods[i].declaration)
            entry->methods.emplace(normaliseDeclaration(definition->methods[i].declaration),
                                   definition->methods[i].function);
    for (uint32_t i = 0; i < definition->constantCount; ++i) {
        std::string name;
        long long value = 0;
        if (definition->constants[i].declaration && parseConstant(definition->constants[i].declaration, name, value))
            entry->constants.emplace(name, value);
    }
    m_registrations.push_back({Registration::Kind::Class, definition->name, module, definition->methodCount,
                               definition->propertyCount, definition->constantCount});
    m_classes[definition->name] = std::move(entry);
}

void PluginHost::addMethod(const ZPMethodDefinition* definition, const std::string& module)
{
    if (!definition || !definition->declaration)
        return;
    m_globalMethods[normaliseDeclaration(definition->declaration)] = definition->function;
    m_registrations.push_back({Registration::Kind::Method, definition->declaration, module});
}

void PluginHost::addStructure(const ZPStructureDefinition* definition, const std::string& module)
{
    if (!definition || !definition->name)
        return;
    m_structures[definition->name] = definition;
    m_registrations.push_back({Registration::Kind::Structure, definition->name, module});
}

const PluginHost::ClassEntry* PluginHost::entry(std::string_view name) const
{
    const auto it = m_classes.find(name);
    return it == m_classes.end() ? nullptr : it->second.get();
}

const ZPClassDefinition* PluginHost::findClass(std::string_view name) const
{
    const ClassEntry* e = entry(name);
    return e ? e->definition : nullptr;
}

const ZPStructureDefinition* PluginHost::findStructure(std::string_view name) const
{
    const auto it = m_structures.find(name);
    return it == m_structures.end() ? nullptr : it->second;
}

void* PluginHost::findMethod(std::string_view className, std::string_view declaration) const
{
    const std::string key = normaliseDeclaration(declaration);
    for (const ClassEntry* e = entry(className); e; e = e->super) {
        const auto it = e->methods.find(key);
        if (it != e->methods.end())
            return it->second;
    }
    return nullptr;
}

void* PluginHost::findMethod(const ZPObject* object, std::string_view declaration) const
{
    if (!object || !object->entry)
        return nullptr;
    return findMethod(object->entry->definition->name, declaration);
}

void* PluginHost::findGlobalMethod(std::string_view declaration) const
{
    const auto it = m_globalMethods.find(normaliseDeclaration(declaration));
    return it == m_globalMethods.end() ? nullptr : it->second;
}

const ZPPropertyDefinition* PluginHost::findProperty(std::string_view className, std::string_view name) const
{
    for (const ClassEntry* e = entry(className); e; e = e->super)
        for (uint32_t i = 0; i < e->definition->propertyCount; ++i)
            if (e->definition->properties[i].name && name == e->definition->properties[i].name)
                return &e->definition->properties[i];
    return nullptr;
}

bool PluginHost::constant(std::string_view className, std::string_view name, long long& value) const
{
    for (const ClassEntry* e = entry(className); e; e = e->super) {
        const auto it = e->constants.find(name);
        if (it != e->constants.end()) {
            value = it->second;
            return true;
        }
    }
    return false;
}

ZPObject* PluginHost::newInstance(std::string_view className)
{
    const ClassEntry* e = entry(className);
    if (!e)
        return nullptr;
    std::vector<const ClassEntry*> chain;
    for (const ClassEntry* c = e; c; c = c->super)
        chain.insert(chain.begin(), c);
    auto* object = new ZPObject;
    object->host = this;
    object->entry = e;
    for (const ClassEntry* c : chain)
        object->blocks.emplace_back(c->definition, std::vector<unsigned char>(c->definition->dataSize, 0));
    ++m_liveObjects;
    for (const ClassEntry* c : chain)
        if (c->definition->constructor)
            c->definition->constructor(object);
    return object;
}

void PluginHost::retain(ZPObject* object)
{
    if (object)
        object->references.fetch_add(1, std::memory_order_relaxed);
}

void PluginHost::release(ZPObject* object)
{
    if (!object || object->references.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    for (auto it = object->blocks.rbegin(); it != object->blocks.rend(); ++it)
        if (it->first->destructor)
            it->first->destructor(object);
    --object->host->m_liveObjects;
    delete object;
}

const ZPClassDefinition* PluginHost::classOf(const ZPObject* object)
{
    return object && object->entry ? object->entry->definition : nullptr;
}

void* PluginHost::objectData(ZPObject* object, const ZPClassDefinition* definition)
{
    if (!object)
        return nullptr;
    for (auto& [def, data] : object->blocks)
        if (def == definition || (definition && definition->name && std::strcmp(def->name, definition->name) == 0))
            return data.empty() ? nullptr : data.data();
    return nullptr;
}

ZPString* PluginHost::makeString(std::string_view bytes, uint32_t encoding)
{
    auto* string = new ZPString;
    string->encoding = encoding;
    string->bytes.assign(bytes.data(), bytes.size());
    return string;
}

std::string PluginHost::text(const ZPString* string) { return string ? string->bytes : std::string(); }

void PluginHost::retain(ZPString* string)
{
    if (string)
        string->references.fetch_add(1, std::memory_order_relaxed);
}

void PluginHost::release(ZPString* string)
{
    if (string && string->references.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete string;
}

}  // namespace zentyr::plugin
