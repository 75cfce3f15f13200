#pragma once
// The window placement's view of the displays, answered from the display services: the
// active displays by id with their desktop rectangles, and the main display's.
#include "common/ui/WindowPlacement.h"
#include "platform/display/DisplayServices.h"

namespace zentyr::ui {

class DisplayServicesLayout : public DisplayLayout {
public:
    explicit DisplayServicesLayout(display::DisplayServices& displays) : m_displays(displays) {}
    QVector<Display> activeDisplays() const override;
    // The main display's rectangle; the primary screen's when the services know no display.
    QRect mainScreen() const override;

private:
    display::DisplayServices& m_displays;
};

}  // namespace zentyr::ui
