#pragma once
// Binds the library core linked into a test to a PluginHost of the test's own, as a module's
// load entry would, and offers a host callback object that answers and records like a program's.
#include "platform/plugin/PluginHost.h"

#include <string>
#include <vector>

namespace zentyr::lutorix::test {

// The core's host functions go to host() while one of these lives.
class CoreHost {
public:
    CoreHost();
    ~CoreHost();
    plugin::PluginHost& host() { return m_host; }

private:
    plugin::PluginHost m_host;
};

struct ErrorReport {
    std::string message;  // the text, or "#<id>" for a report by message id
    int code;
    std::string file;
    int line;
    int fatal;
    int infoId;
};

// A callback object as the calibration program gives it (every method), or as the menu-bar
// utility does (errors and the integer only; the rest leave their values alone).
class RecordingCallbacks {
public:
    enum class Kind { Full, Utility };
    RecordingCallbacks(plugin::PluginHost& host, Kind kind);
    ~RecordingCallbacks();
    ZPObject* object() const { return m_object; }
    static std::vector<ErrorReport>& reports();
    // The text the full object answers for a string id.
    static std::string answer(int id);

private:
    ZPObject* m_object = nullptr;
};

}  // namespace zentyr::lutorix::test
