#pragma once
// The dark style's colours both programs paint with (App.GetCustom...Color).
#include <QColor>

#include <cmath>

namespace zentyr::ui::CustomColors {

inline QColor GetCustomBackColor() { return QColor(0x2F, 0x2F, 0x2F); }
inline QColor GetCustomLinkColor() { return QColor(0x6F, 0xCD, 0xE4); }
inline QColor GetCustomTextColor() { return QColor(0xFF, 0xFE, 0xFE); }
inline QColor GetCustomLighterRectColor() { return GetCustomBackColor(); }
inline QColor GetCustomLighterUIBackColor() { return GetCustomBackColor(); }
inline QColor GetCustomRectColor() { return GetCustomBackColor(); }

// Black on a light background, white on a dark one (by relative luminance, where either gives
// the same contrast): for words whose background is a patch's colour, not the style's.
inline QColor wordsColourOn(const QColor& background)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const double luminance = 0.2126 * linear(background.redF()) + 0.7152 * linear(background.greenF()) +
        0.0722 * linear(background.blueF());
    return luminance > 0.179 ? QColor(Qt::black) : QColor(Qt::white);
}

}  // namespace zentyr::ui::CustomColors
