#pragma once
#include <QPixmap>

namespace zentyr::app {

// A wizard page that has a gamut chart to print (the profile overview).
class GamutChartPage {
public:
    virtual ~GamutChartPage() = default;
    /// The filled gamut chart; null when the page has none.
    virtual QPixmap FilledGamut() const = 0;
};

}  // namespace zentyr::app
