/*
 * Supplies a host object whose callbacks answer from two static maps and append error reports to
 * the list shared with RecordingCallbacks. A test constructs PrefsCallbacks, which empties that
 * state, then fills prefs() and texts(), and passes object() to the code under test. The native
 * functions reach the maps through static accessors, as they receive a plugin object and not the
 * C++ wrapper.
 */
#include "tests/lutorix/PrefsCallbacks.h"

#include "platform/plugin/PluginHost.h"

namespace zentyr::lutorix::test {
namespace {

void getPrefsVal(ZPObject*, int32_t id, int32_t* value)
{
    const auto it = PrefsCallbacks::prefs().find(id);
    if (it != PrefsCallbacks::prefs().end())
        *value = it->second;
}
void getStringVal(ZPObject*, int32_t id, ZPString** value)
{
    const auto it = PrefsCallbacks::texts().find(id);
    if (it == PrefsCallbacks::texts().end())
        return;
    // The caller's slot holds a reference that is about to be overwritten, so it is released first
    // or it would leak.
    plugin::PluginHost::release(*value);
    *value = plugin::PluginHost::makeString(it->second);
}
void getIntegerVal(ZPObject*, int32_t id, int32_t* value)
{
    if (id == 0)
        *value = 5040100;
}
void displayError(ZPObject*, ZPString* message, int32_t code, ZPString* file, int32_t line, int32_t fatal, int32_t info)
{
    RecordingCallbacks::reports().push_back(
        {plugin::PluginHost::text(message), code, plugin::PluginHost::text(file), line, fatal, info});
}
void displayStrError(ZPObject*, int32_t id, int32_t code, ZPString* file, int32_t line, int32_t fatal, int32_t info)
{
    // A report by id has no text, so the id is recorded as one: 14 becomes "#14".
    RecordingCallbacks::reports().push_back(
        {"#" + std::to_string(id), code, plugin::PluginHost::text(file), line, fatal, info});
}

// The cast drops the function's type, so nothing checks that a signature in the table below
// matches its declaration; a ByRef String, for instance, has to be a ZPString**.
template <typename F>
void* fn(F f)
{
    return reinterpret_cast<void*>(f);
}

const ZPMethodDefinition kMethods[] = {
    {fn(&getPrefsVal), "GetPrefsVal_( ID As Integer, ByRef val As Integer )", 0},
    {fn(&getIntegerVal), "GetIntegerVal_( ID As Integer, ByRef val As Integer )", 0},
    {fn(&getStringVal), "GetStringVal_( ID As Integer, ByRef val As String )", 0},
    {fn(&displayError),
     "DisplayError_( message As String, err As Integer, file As String, line As Integer, fatal As Integer, infoID As Integer )",
     0},
    {fn(&displayStrError),
     "DisplayStrError_( ID As Integer, err As Integer, file As String, line As Integer, fatal As Integer, infoID As Integer )",
     0},
};
// The 5 is the length of kMethods and must change with it.
const ZPClassDefinition kClass = {
    ZP_INTERFACE_VERSION, "TestProfileCallbacks", nullptr, 0, nullptr, nullptr, nullptr, 0, kMethods, 5, nullptr, 0};

}  // namespace

PrefsCallbacks::PrefsCallbacks(plugin::PluginHost& host)
{
    // A second PrefsCallbacks on the same host reuses the class instead of registering it again.
    if (!host.findClass(kClass.name))
        host.registerClass(&kClass);
    m_object = host.newInstance(kClass.name);
    // The answers outlive each object, so they are cleared here; set them after construction, or
    // they are lost.
    prefs().clear();
    texts().clear();
    RecordingCallbacks::reports().clear();
}

PrefsCallbacks::~PrefsCallbacks() { plugin::PluginHost::release(m_object); }

std::map<int, int>& PrefsCallbacks::prefs()
{
    static std::map<int, int> answers;
    return answers;
}

std::map<int, std::string>& PrefsCallbacks::texts()
{
    static std::map<int, std::string> answers;
    return answers;
}

}  // namespace zentyr::lutorix::test
