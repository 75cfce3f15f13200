#pragma once
// The information window's displays over the calibration library: the program's current
// display object and tracker (as it holds them now) and its display records, the same sources
// as the curve windows'.
#include "zentyrcal/tools/InformationDisplays.h"
#include "zentyrcal/tools/LibraryCurveDisplays.h"
#include "zentyrcal/tools/LibraryTracker.h"

namespace zentyr::tools {

class LibraryInformationDisplays : public InformationDisplays {
public:
    explicit LibraryInformationDisplays(LibraryCurveSources sources);

    InformationGammaPtr current() override;
    InformationGammaPtr trackerCurrent() override;
    int currentIndex() override;
    std::vector<InformationGammaPtr> all() override;
    int count() override;
    InformationGammaPtr at(int index) override;

private:
    InformationGammaPtr wrap(plugin::ObjectRef object) const;

    LibraryCurveSources m_sources;
    LibraryTracker m_tracker;
};

}  // namespace zentyr::tools
