#pragma once
// The screens, in the toolkit's pixels, every measuring window of both programs is laid out on
// in the tests (scaled desktops give the small ones: 1920 x 1080 at 3 is 640 x 360, 1366 x 768
// at 2 is 683 x 384), and the check of one layout: every control on the window, none over
// another shown with it, none over the sensor's spot and the patch check's reach.
#include "common/ui/MeasuringLayout.h"

#include <QRect>
#include <QSize>

#include <gtest/gtest.h>

#include <span>
#include <string>

namespace zentyr::test {

inline constexpr QSize kMeasuringScreens[] = {
    {640, 360},   {683, 384},   {800, 600},   {960, 540},   {1024, 768},
    {1280, 720},  {1366, 768},  {1920, 1080}, {2560, 1440}, {3840, 2160},
};

inline std::string screenName(QSize size) { return std::to_string(size.width()) + "x" + std::to_string(size.height()); }

struct PlacedControl {
    const char* name;
    QRect place;
    unsigned states = ui::measuring::EveryState;
};

// `window` and `clear` in the same coordinates.
inline void expectLaidOut(const QRect& window, const QRect& clear, std::span<const PlacedControl> controls)
{
    for (size_t i = 0; i < controls.size(); ++i) {
        const PlacedControl& c = controls[i];
        EXPECT_TRUE(window.contains(c.place)) << c.name << " off the window";
        EXPECT_FALSE(c.place.intersects(clear)) << c.name << " over the sensor's spot or the check's reach";
        for (size_t j = i + 1; j < controls.size(); ++j)
            if ((c.states & controls[j].states) != 0) {
                EXPECT_FALSE(c.place.intersects(controls[j].place)) << c.name << " over " << controls[j].name;
            }
    }
}

}  // namespace zentyr::test
