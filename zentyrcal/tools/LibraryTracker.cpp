/*
 * Asks the calibration library's tracker object about its displays through function pointers that
 * findMethod looks up by declaration. The tracker is fetched afresh through the stored callback
 * and held in an ObjectRef during the call, so no display is cached between calls. A missing
 * method gives the same answer as a missing tracker: a null reference, an empty list, 0 or -1.
 */
#include "zentyrcal/tools/LibraryTracker.h"

#include "common/plugins/PluginDeclarations.h"

namespace zentyr::tools {
namespace {

namespace d = plugins::declarations;
using O = ZPObject*;

// The tracker holds at most 64 displays; the bound keeps a looping list from hanging us.
constexpr size_t kMostDisplays = 64;

}  // namespace

// Tests the host as well as the callback, so code that got a non-null tracker from here can use
// m_host without a test of its own.
plugin::ObjectRef LibraryTracker::tracker() const { return m_host && m_tracker ? m_tracker() : plugin::ObjectRef(); }

ZPObject* LibraryTracker::call(const char* declaration) const
{
    const plugin::ObjectRef object = tracker();
    if (!object)
        return nullptr;
    auto member = reinterpret_cast<O (*)(O)>(m_host->findMethod(object.get(), declaration));
    return member ? member(object.get()) : nullptr;  // the library added a reference for us
}

plugin::ObjectRef LibraryTracker::current() const { return plugin::ObjectRef(call(d::kGetCurrentGammaObject)); }

int LibraryTracker::currentIndex() const
{
    const plugin::ObjectRef object = tracker();
    if (!object)
        return -1;
    auto index = reinterpret_cast<int32_t (*)(O)>(m_host->findMethod(object.get(), d::kGetCurrentGammaIndex));
    return index ? index(object.get()) : -1;
}

std::vector<plugin::ObjectRef> LibraryTracker::all() const
{
    std::vector<plugin::ObjectRef> objects;
    const plugin::ObjectRef list = tracker();
    if (!list)
        return objects;
    auto next = reinterpret_cast<O (*)(O, O)>(m_host->findMethod(list.get(), d::kGetNextGammaObject));
    plugin::ObjectRef object(call(d::kGetFirstGammaObject));
    // The successor is asked for while object still holds the display, because the move into the
    // list empties it. Without the next method the list stays empty even when there is a first
    // object.
    while (object && next && objects.size() < kMostDisplays) {
        plugin::ObjectRef following(next(list.get(), object.get()));
        objects.push_back(std::move(object));
        object = std::move(following);
    }
    return objects;
}

int LibraryTracker::count() const
{
    const plugin::ObjectRef object = tracker();
    if (!object)
        return 0;
    auto count = reinterpret_cast<int32_t (*)(O)>(m_host->findMethod(object.get(), d::kGetCount));
    return count ? count(object.get()) : 0;
}

// With a count of 2, indexes 0 and 1 reach the library, while -1 and 2 give an empty reference.
// Without a tracker count() is 0, so no index passes.
plugin::ObjectRef LibraryTracker::at(int index) const
{
    // The library does not test the index: only indexes below the count are passed on.
    if (index < 0 || index >= count())
        return {};
    const plugin::ObjectRef object = tracker();
    auto at = reinterpret_cast<O (*)(O, int32_t)>(m_host->findMethod(object.get(), d::kGetGammaObject));
    return at ? plugin::ObjectRef(at(object.get(), index)) : plugin::ObjectRef();
}

}  // namespace zentyr::tools
