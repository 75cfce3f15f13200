// A plug-in module that asks the host callback object what the libraries ask, the way they
// ask it: each method looked up on the object by its declaration, here padded with tabs as a
// library's declaration table may be, on every call. Its globals hand the answers back to the
// test. The thread variants ask from a thread of their own and wait for it.
#include "platform/plugin/ModuleSupport.h"

#include <cstdint>
#include <string>
#include <thread>

namespace {

using zentyr::plugin::HostApi;

HostApi g_host;
ZPObject* g_callback = nullptr;

// What a value keeps when the host leaves it alone.
constexpr int32_t kUntouched = 424242;

constexpr char kDisplayError[] =
    "DisplayError_\t( message As String,\terr As Integer, file As String, line As Integer, fatal As Integer, infoID As Integer )";
constexpr char kDisplayStrError[] =
    "DisplayStrError_\t(\tID As Integer, err As Integer, file As String, line As Integer, fatal As Integer, infoID As Integer\t)";
constexpr char kGetIntegerVal[] = "GetIntegerVal_\t\t( ID As Integer,\tByRef val As Integer )";
constexpr char kGetPrefsVal[] = "GetPrefsVal_\t\t( ID As Integer,\tByRef val As Integer )";
constexpr char kGetStringVal[] = "GetStringVal_\t\t( ID As Integer,\tByRef val As String )";
constexpr char kProfileName[] = "ProfileName_\t\t( ByRef name As String )\tAs Integer";

template <typename Fn>
Fn method(const char* declaration)
{
    return reinterpret_cast<Fn>(g_host.loadObjectMethod(g_callback, declaration));
}

void setObject(ZPObject* object) { g_callback = object; }

int32_t askInteger(const char* declaration, int32_t id)
{
    int32_t value = kUntouched;
    if (auto fn = method<void (*)(ZPObject*, int32_t, int32_t*)>(declaration))
        fn(g_callback, id, &value);
    return value;
}

int32_t integerVal(int32_t id) { return askInteger(kGetIntegerVal, id); }
int32_t prefsVal(int32_t id) { return askInteger(kGetPrefsVal, id); }

void stringVal(int32_t id, ZPString** out)
{
    ZPString* answer = nullptr;
    if (auto fn = method<void (*)(ZPObject*, int32_t, ZPString**)>(kGetStringVal))
        fn(g_callback, id, &answer);
    g_host.replaceString(out, g_host.stringText(answer));
    g_host.unlockString(answer);
}

void displayError(ZPString* message, int32_t fatal)
{
    ZPString* file = g_host.buildString("/src/lutorix/Gamma.cpp");
    if (auto fn = method<void (*)(ZPObject*, ZPString*, int32_t, ZPString*, int32_t, int32_t, int32_t)>(kDisplayError))
        fn(g_callback, message, 1203, file, 812, fatal, 0);
    g_host.unlockString(file);
}

void displayStrError(int32_t id, int32_t fatal)
{
    ZPString* file = g_host.buildString("/src/photrix/Sensor.cpp");
    if (auto fn = method<void (*)(ZPObject*, int32_t, int32_t, ZPString*, int32_t, int32_t, int32_t)>(kDisplayStrError))
        fn(g_callback, id, 0, file, 77, fatal, 0);
    g_host.unlockString(file);
}

int32_t profileName(ZPString** name)
{
    auto fn = method<int32_t (*)(ZPObject*, ZPString**)>(kProfileName);
    return fn ? fn(g_callback, name) : -1;
}

int32_t integerValFromThread(int32_t id)
{
    int32_t value = 0;
    std::thread([&] { value = integerVal(id); }).join();
    return value;
}

int32_t profileNameFromThread(ZPString** name)
{
    int32_t result = 0;
    std::thread([&] { result = profileName(name); }).join();
    return result;
}

void displayErrorFromThread(ZPString* message, int32_t fatal)
{
    std::thread([&] { displayError(message, fatal); }).join();
}

const ZPMethodDefinition kGlobals[] = {
    {reinterpret_cast<void*>(&setObject), "ProbeSetObject( obj As Object )", 0},
    {reinterpret_cast<void*>(&integerVal), "ProbeIntegerVal( id As Integer ) As Integer", 0},
    {reinterpret_cast<void*>(&prefsVal), "ProbePrefsVal( id As Integer ) As Integer", 0},
    {reinterpret_cast<void*>(&stringVal), "ProbeStringVal( id As Integer, ByRef val As String )", 0},
    {reinterpret_cast<void*>(&displayError), "ProbeDisplayError( message As String, fatal As Integer )", 0},
    {reinterpret_cast<void*>(&displayStrError), "ProbeDisplayStrError( id As Integer, fatal As Integer )", 0},
    {reinterpret_cast<void*>(&profileName), "ProbeProfileName( ByRef name As String ) As Integer", 0},
    {reinterpret_cast<void*>(&integerValFromThread), "ProbeIntegerValFromThread( id As Integer ) As Integer", 0},
    {reinterpret_cast<void*>(&profileNameFromThread), "ProbeProfileNameFromThread( ByRef name As String ) As Integer",
     0},
    {reinterpret_cast<void*>(&displayErrorFromThread),
     "ProbeDisplayErrorFromThread( message As String, fatal As Integer )", 0},
};

void load(ZPHost* host, ZPResolver resolver)
{
    g_host.bind(host, resolver);
    g_callback = nullptr;
    for (const ZPMethodDefinition& definition : kGlobals)
        g_host.registerMethod(&definition);
}

}  // namespace

extern "C" __attribute__((visibility("default")))
const ZPModule ZentyrPluginModule = {ZP_INTERFACE_VERSION, "CallbackProbe", &load};
