#pragma once
// The screens, in the toolkit's pixels, every measuring window of both programs is laid out on
// in the tests (scaled desktops give the small ones: 1920 x 1080 at 3 is 640 x 360, 1366 x 768
// at 2 is 683 x 384), the area the sensor needs clear, worked out here from the sensor itself,
// and the checks of one layout: every declared control on the window, none over another shown
// with it, none over that area, and the declaration the window's own controls.
#include "common/ui/MeasuringLayout.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <span>
#include <string>

namespace zentyr::test {

inline constexpr QSize kMeasuringScreens[] = {
    {640, 360},   {683, 384},   {800, 600},   {960, 540},   {1024, 768},
    {1280, 720},  {1366, 768},  {1920, 1080}, {2560, 1440}, {3840, 2160},
};

inline std::string screenName(QSize size) { return std::to_string(size.width()) + "x" + std::to_string(size.height()); }

// What the sensor needs clear on a display (global coordinates): its 7 mm aperture at the
// display's pixel density (the screen's physical width where it gives a believable one, else
// 96 dpi), and the square the patch check reads about it, an 8 x 8 grid of points 8 px apart,
// about the display's middle: both middle pixels of an even side.
inline QRect sensorsArea(const QRect& display)
{
    constexpr double kApertureMm = 7.0, kMmPerInch = 25.4, kDefaultDpi = 96.0;
    constexpr int kGridReach = 7 * 8 / 2;
    const QPoint low(display.left() + (display.width() - 1) / 2, display.top() + (display.height() - 1) / 2);
    const QPoint high(display.left() + display.width() / 2, display.top() + display.height() / 2);
    double pitchMm = kMmPerInch / kDefaultDpi;
    if (const QScreen* screen = QGuiApplication::screenAt(low); screen && screen->geometry().width() > 0) {
        const double pitch = screen->physicalSize().width() / screen->geometry().width();
        if (pitch >= 0.05 && pitch <= 2.0)
            pitchMm = pitch;
    }
    const int reach = std::max(kGridReach, int(std::ceil(kApertureMm / 2 / pitchMm)));
    return QRect(low - QPoint(reach, reach), high + QPoint(reach, reach));
}
// The same in the coordinates of a window covering the display.
inline QRect sensorsAreaOn(const QRect& windowOnScreen)
{
    return sensorsArea(windowOnScreen).translated(-windowOnScreen.topLeft());
}

// `window` and `clear` in the same coordinates.
inline void expectLaidOut(const QRect& window, const QRect& clear, const ui::measuring::Layout& layout)
{
    const std::vector<ui::measuring::Control>& controls = layout.controls;
    for (size_t i = 0; i < controls.size(); ++i) {
        const ui::measuring::Control& c = controls[i];
        EXPECT_TRUE(window.contains(c.place)) << c.name << " off the window";
        EXPECT_FALSE(c.place.intersects(clear)) << c.name << " over the sensor's spot or the check's reach";
        for (size_t j = i + 1; j < controls.size(); ++j)
            if ((c.states & controls[j].states) != 0) {
                EXPECT_FALSE(c.place.intersects(controls[j].place)) << c.name << " over " << controls[j].name;
            }
    }
}

// Every control standing on the window (or on its backdrop, the patch) is declared, at the
// place its declaration gives in `state`, and every declared control stands there.
inline void expectTheDeclarationIsTheWindows(const QWidget& window, const ui::measuring::Layout& layout,
                                             unsigned state, const QWidget* backdrop = nullptr)
{
    std::set<std::string> declared, found;
    for (const ui::measuring::Control& c : layout.controls)
        declared.insert(c.name);
    for (const QWidget* parent : {&window, backdrop}) {
        if (!parent)
            continue;
        for (const QWidget* control : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control == backdrop || control->isWindow())
                continue;
            const std::string name = control->objectName().toStdString();
            found.insert(name);
            if (!declared.contains(name)) {
                ADD_FAILURE() << name << " stands on the window but its layout does not declare it";
                continue;
            }
            EXPECT_EQ(control->geometry(), layout.place(name, state)) << name << " not at its declared place";
        }
    }
    for (const std::string& name : declared)
        EXPECT_TRUE(found.contains(name)) << name << " declared but not on the window";
}

}  // namespace zentyr::test
