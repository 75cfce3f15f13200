#pragma once
// The two virtual screens of the ui tests as active displays. The system lists the right
// screen first, so that an index would name the wrong one: only the id finds the display.
#include "common/ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

namespace zentyr::test {

constexpr ui::DisplayId kLeftDisplay = 0x1717;
constexpr ui::DisplayId kRightDisplay = 0x4242;
const QRect kLeftRect(0, 0, 1280, 800);
const QRect kRightRect(1280, 0, 1920, 1080);

class TwoScreens : public ui::DisplayLayout {
public:
    QVector<Display> activeDisplays() const override
    {
        return {{kRightDisplay, kRightRect}, {kLeftDisplay, kLeftRect}};
    }
    QRect mainScreen() const override { return QGuiApplication::primaryScreen()->geometry(); }
};

}  // namespace zentyr::test
