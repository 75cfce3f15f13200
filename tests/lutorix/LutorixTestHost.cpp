/*
 * Connects the library's host interface to an in-process PluginHost and supplies the callback
 * objects the tests use. CoreHost publishes its host in g_host and binds the API to resolve, which
 * maps each entry point name to a small C function that forwards to that host. RecordingCallbacks
 * registers one of two callback classes there and creates an instance, whose methods give fixed
 * answers and add reported errors to one shared list. A CoreHost must be alive before entry points
 * that use g_host are called.
 */
#include "tests/lutorix/LutorixTestHost.h"

#include "lutorix/HostCallbacks.h"

#include <map>

namespace zentyr::lutorix::test {
namespace {

// Null unless a CoreHost is alive, and the functions below do not check it. There is room for one
// host at a time: a second CoreHost would replace the pointer, and the first destructor to run
// clears it.
plugin::PluginHost* g_host = nullptr;
thread_local std::string g_text;

extern "C" {
// The host argument is ignored here and in the functions below; calls that need a host go to
// g_host.
void registerClass(ZPHost*, const ZPClassDefinition* d) { g_host->registerClass(d); }
void registerMethod(ZPHost*, const ZPMethodDefinition* d) { g_host->registerGlobalMethod(d); }
void registerStructure(ZPHost*, const ZPStructureDefinition* d) { g_host->registerStructure(d); }
void* objectData(ZPObject* o, const ZPClassDefinition* d) { return plugin::PluginHost::objectData(o, d); }
ZPObject* newInstance(ZPHost*, const char* name) { return g_host->newInstance(name); }
void lockObject(ZPObject* o) { plugin::PluginHost::retain(o); }
void unlockObject(ZPObject* o) { plugin::PluginHost::release(o); }
// The length is passed on explicitly, so the bytes need no closing zero and may contain zeros.
ZPString* buildString(const char* bytes, uint32_t length, uint32_t encoding)
{
    return plugin::PluginHost::makeString(std::string_view(bytes, length), encoding);
}
// The pointer stays valid only until the next call on the same thread, which overwrites the
// buffer. Callers that need two texts at once must copy the first.
const char* stringText(ZPString* s)
{
    g_text = plugin::PluginHost::text(s);
    return g_text.c_str();
}
// Counts bytes, not characters: an accented letter in UTF-8 counts as two.
uint32_t stringLength(ZPString* s) { return static_cast<uint32_t>(plugin::PluginHost::text(s).size()); }
void lockString(ZPString* s) { plugin::PluginHost::retain(s); }
void unlockString(ZPString* s) { plugin::PluginHost::release(s); }
void* loadObjectMethod(ZPObject* o, const char* declaration) { return g_host->findMethod(o, declaration); }
void* loadGlobalMethod(ZPHost*, const char* declaration) { return g_host->findGlobalMethod(declaration); }
}

// Returns null for a name that is not in the table. A new entry point needs both a function above
// and a row here.
void* resolve(const char* name)
{
    static const std::map<std::string, void*> table = {
        {ZP_FN_REGISTER_CLASS, reinterpret_cast<void*>(&registerClass)},
        {ZP_FN_REGISTER_METHOD, reinterpret_cast<void*>(&registerMethod)},
        {ZP_FN_REGISTER_STRUCTURE, reinterpret_cast<void*>(&registerStructure)},
        {ZP_FN_OBJECT_DATA, reinterpret_cast<void*>(&objectData)},
        {ZP_FN_NEW_INSTANCE, reinterpret_cast<void*>(&newInstance)},
        {ZP_FN_LOCK_OBJECT, reinterpret_cast<void*>(&lockObject)},
        {ZP_FN_UNLOCK_OBJECT, reinterpret_cast<void*>(&unlockObject)},
        {ZP_FN_BUILD_STRING, reinterpret_cast<void*>(&buildString)},
        {ZP_FN_STRING_TEXT, reinterpret_cast<void*>(&stringText)},
        {ZP_FN_STRING_LENGTH, reinterpret_cast<void*>(&stringLength)},
        {ZP_FN_LOCK_STRING, reinterpret_cast<void*>(&lockString)},
        {ZP_FN_UNLOCK_STRING, reinterpret_cast<void*>(&unlockString)},
        {ZP_FN_LOAD_OBJECT_METHOD, reinterpret_cast<void*>(&loadObjectMethod)},
        {ZP_FN_LOAD_GLOBAL_METHOD, reinterpret_cast<void*>(&loadGlobalMethod)},
    };
    const auto it = table.find(name);
    return it == table.end() ? nullptr : it->second;
}

// The callback methods.
void getPrefsVal(ZPObject*, int32_t id, int32_t* value) { *value = id == 1 ? 1 : -888; }
// Unknown ids get -777 here but -888 from getPrefsVal, so a value shows which of the two methods
// answered.
void getIntegerVal(ZPObject*, int32_t id, int32_t* value) { *value = id == 0 ? 5040100 : -777; }
// Writes nothing, so the caller keeps whatever value it passed in.
void leaveInteger(ZPObject*, int32_t, int32_t*) {}
void getStringVal(ZPObject*, int32_t id, ZPString** value)
{
    // The slot owns the string it arrives with; overwriting it without this release would leak
    // that string.
    plugin::PluginHost::release(*value);
    *value = plugin::PluginHost::makeString(RecordingCallbacks::answer(id));
}
void leaveString(ZPObject*, int32_t, ZPString**) {}
void displayError(ZPObject*, ZPString* message, int32_t code, ZPString* file, int32_t line, int32_t fatal, int32_t info)
{
    RecordingCallbacks::reports().push_back(
        {plugin::PluginHost::text(message), code, plugin::PluginHost::text(file), line, fatal, info});
}
// Records the id as text, 26 as "#26", without looking up the string. Reports by id can thus be
// told from those carrying a message.
void displayStrError(ZPObject*, int32_t id, int32_t code, ZPString* file, int32_t line, int32_t fatal, int32_t info)
{
    RecordingCallbacks::reports().push_back(
        {"#" + std::to_string(id), code, plugin::PluginHost::text(file), line, fatal, info});
}
int32_t profileName(ZPObject*, ZPString** name)
{
    // The text is copied before the release, which may drop the last reference to the incoming
    // string. "Left" comes back as "Display Profile (Left)".
    const std::string sent = plugin::PluginHost::text(*name);
    plugin::PluginHost::release(*name);
    *name = plugin::PluginHost::makeString("Display Profile (" + sent + ")");
    return 7;
}

// Methods are looked up by these declarations. The C functions have to match them by hand: Integer
// is int32_t, String is ZPString*, and ByRef adds a pointer.
const char* const kPrefs = "GetPrefsVal_( ID As Integer, ByRef val As Integer )";
const char* const kInteger = "GetIntegerVal_( ID As Integer, ByRef val As Integer )";
const char* const kString = "GetStringVal_( ID As Integer, ByRef val As String )";
const char* const kError =
    "DisplayError_( message As String, err As Integer, file As String, line As Integer, fatal As Integer, infoID As Integer )";
const char* const kStrError =
    "DisplayStrError_( ID As Integer, err As Integer, file As String, line As Integer, fatal As Integer, infoID As Integer )";
const char* const kProfile = "ProfileName_( ByRef name As String ) As Integer";

// Erases the function type for the method tables, so the compiler cannot notice a function paired
// with the wrong declaration.
template <typename F>
void* fn(F f)
{
    return reinterpret_cast<void*>(f);
}

// The class definition below repeats the number of rows, 6, and must change with this table.
const ZPMethodDefinition kFullMethods[] = {
    {fn(&getPrefsVal), kPrefs, 0},  {fn(&getIntegerVal), kInteger, 0},    {fn(&getStringVal), kString, 0},
    {fn(&displayError), kError, 0}, {fn(&displayStrError), kStrError, 0}, {fn(&profileName), kProfile, 0},
};
// Has no ProfileName_, and its preference and string methods leave their argument untouched. Tests
// can thus see what happens when a callback is absent or gives no answer. The count of 5 is
// repeated in kUtilityClass.
const ZPMethodDefinition kUtilityMethods[] = {
    {fn(&leaveInteger), kPrefs, 0}, {fn(&getIntegerVal), kInteger, 0},    {fn(&leaveString), kString, 0},
    {fn(&displayError), kError, 0}, {fn(&displayStrError), kStrError, 0},
};
const ZPClassDefinition kFullClass = {ZP_INTERFACE_VERSION,
                                      "TestCalibrationCallbacks",
                                      nullptr,
                                      0,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      0,
                                      kFullMethods,
                                      6,
                                      nullptr,
                                      0};
const ZPClassDefinition kUtilityClass = {ZP_INTERFACE_VERSION,
                                         "TestUtilityCallbacks",
                                         nullptr,
                                         0,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         0,
                                         kUtilityMethods,
                                         5,
                                         nullptr,
                                         0};

}  // namespace

CoreHost::CoreHost()
{
    // Set before binding, so that an entry point called from then on finds a host.
    g_host = &m_host;
    hostApi().bind(m_host.handle(), &resolve);
    RBA_SetObject(nullptr);
}

CoreHost::~CoreHost()
{
    // Undoes the constructor in reverse: the callback object is dropped while the entry points
    // still work, and g_host is cleared last.
    RBA_SetObject(nullptr);
    hostApi().bind(nullptr, nullptr);
    g_host = nullptr;
}

RecordingCallbacks::RecordingCallbacks(plugin::PluginHost& host, Kind kind)
{
    const ZPClassDefinition& definition = kind == Kind::Full ? kFullClass : kUtilityClass;
    // Several instances may share one host, so the class is registered only the first time.
    if (!host.findClass(definition.name))
        host.registerClass(&definition);
    m_object = host.newInstance(definition.name);
    // The list is shared by all instances, so creating another one also discards what an earlier
    // one recorded.
    reports().clear();
}

RecordingCallbacks::~RecordingCallbacks() { plugin::PluginHost::release(m_object); }

// Static because the callback functions are plain functions and do not know which
// RecordingCallbacks they serve.
std::vector<ErrorReport>& RecordingCallbacks::reports()
{
    static std::vector<ErrorReport> recorded;
    return recorded;
}

std::string RecordingCallbacks::answer(int id)
{
    switch (id) {
    case 18: return "2.2-6500";
    case 19: return "Gamma #1";
    case 26: return "Sorry, an error ocurred while setting linear gamma.";
    // 2040 letters and four 2-byte characters. A cut after 2047 bytes would split the last
    // character.
    case 99: return std::string(2040, 'a') + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";  // 2048 bytes: cut inside
    default: return "unknown string " + std::to_string(id);
    }
}

}  // namespace zentyr::lutorix::test
