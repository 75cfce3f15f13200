#pragma once
// The profile and target tests' host callback object, whose preference answers the test sets.
#include "tests/lutorix/LutorixTestHost.h"

#include <map>
#include <string>

namespace zentyr::lutorix::test {

// Answers GetPrefsVal from prefs() (absent ids are left unanswered, so the library takes -999),
// texts from texts() (absent: left empty), and records reports in RecordingCallbacks::reports().
class PrefsCallbacks {
public:
    explicit PrefsCallbacks(plugin::PluginHost& host);
    ~PrefsCallbacks();
    ZPObject* object() const { return m_object; }
    static std::map<int, int>& prefs();
    static std::map<int, std::string>& texts();

private:
    ZPObject* m_object = nullptr;
};

}  // namespace zentyr::lutorix::test
