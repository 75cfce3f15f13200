#pragma once
// The curve windows' displays over the calibration library: the program's current display
// object and tracker (as it holds them now), its display records and its displays' video LUTs.
#include "platform/plugin/PluginHost.h"
#include "zentyrcal/tools/CurveDisplays.h"
#include "zentyrcal/tools/LibraryTracker.h"

namespace zentyr::display {
class DisplayServices;
}
namespace zentyr::store {
class DisplayInfo;
}

namespace zentyr::tools {

struct LibraryCurveSources {
    plugin::PluginHost* host = nullptr;
    std::function<plugin::ObjectRef()> current;           // Globals.gGamma
    std::function<plugin::ObjectRef()> tracker;           // Globals.gGammaTracker
    std::function<store::DisplayInfo*()> records;         // the display records, for the names
    std::function<display::DisplayServices*()> displays;  // the video LUTs
};

class LibraryCurveDisplays : public CurveDisplays {
public:
    explicit LibraryCurveDisplays(LibraryCurveSources sources);

    CurveGammaPtr current() override;
    CurveGammaPtr trackerCurrent() override;
    std::vector<CurveGammaPtr> all() override;
    int count() override;
    CurveGammaPtr at(int index) override;
    int64_t GetWhitepointLUT(uint32_t display, int64_t& red, int64_t& green, int64_t& blue) override;

    // The display object behind one of this source's displays (none for another kind).
    static plugin::ObjectRef objectOf(const CurveGamma& gamma);

private:
    CurveGammaPtr wrap(plugin::ObjectRef object) const;

    LibraryCurveSources m_sources;
    LibraryTracker m_tracker;
};

}  // namespace zentyr::tools
