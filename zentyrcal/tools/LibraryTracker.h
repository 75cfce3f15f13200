#pragma once
// The calibration library's display tracker as the tool windows walk it: the current display
// object, every object in the tracker's order, the count, the current index and one object by
// index. Each call reads the tracker the program holds now; no tracker answers none and 0.
#include "platform/plugin/PluginHost.h"

#include <functional>
#include <vector>

namespace zentyr::tools {

class LibraryTracker {
public:
    LibraryTracker(plugin::PluginHost* host, std::function<plugin::ObjectRef()> tracker)
        : m_host(host), m_tracker(std::move(tracker))
    {
    }

    plugin::PluginHost* host() const { return m_host; }
    plugin::ObjectRef current() const;  // GetCurrentGammaObject
    int currentIndex() const;           // GetCurrentGammaIndex, -1 without a tracker
    // GetFirstGammaObject, then GetNextGammaObject until none.
    std::vector<plugin::ObjectRef> all() const;
    // The same, each object made into a display of the caller's kind.
    template <class Wrap>
    auto allAs(Wrap wrap) const
    {
        std::vector<decltype(wrap(plugin::ObjectRef()))> displays;
        for (plugin::ObjectRef& object : all())
            displays.push_back(wrap(std::move(object)));
        return displays;
    }
    int count() const;
    // GetGammaObject; none for an index outside the tracker.
    plugin::ObjectRef at(int index) const;

private:
    plugin::ObjectRef tracker() const;
    ZPObject* call(const char* declaration) const;

    plugin::PluginHost* m_host;
    std::function<plugin::ObjectRef()> m_tracker;
};

}  // namespace zentyr::tools
