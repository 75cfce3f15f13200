#pragma once
// One row of the tab panel: its tabs left to right and the row picture their faces make side
// by side, top-aligned. Lives from one paint pass to the next.
#include "zentyrcalqorvel/report/controls/MaskedPicture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zentyr::qorvel::report {

class VuzedodeAquaTabPanelDeuxTab;

class VuzedodeAquaTabPanelDeuxRow {
public:
    virtual ~VuzedodeAquaTabPanelDeuxRow() = default;

    std::vector<std::shared_ptr<VuzedodeAquaTabPanelDeuxTab>> Tabs;
    int64_t X = 0;  // left edge in the panel; may be negative
    int64_t Y = 0;  // top edge in the panel

    // The sum of the tabs' widths.
    int64_t Width();
    // The tallest tab met during the row's life (never lowered).
    int64_t Height();

    // Sets each tab's Position, then its X as its face is laid in.
    virtual MaskedPicture Draw();

private:
    int64_t mWidth = 0;
    int64_t mHeight = 0;
};

}  // namespace zentyr::qorvel::report
