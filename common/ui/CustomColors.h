#pragma once
// The dark style's colours both programs paint with (App.GetCustom...Color).
#include <QColor>
#include <QPalette>
#include <QWidget>

#include <cmath>

namespace zentyr::ui::CustomColors {

inline QColor GetCustomBackColor() { return QColor(0x2F, 0x2F, 0x2F); }
inline QColor GetCustomLinkColor() { return QColor(0x6F, 0xCD, 0xE4); }
inline QColor GetCustomTextColor() { return QColor(0xFF, 0xFE, 0xFE); }
inline QColor GetCustomLighterRectColor() { return GetCustomBackColor(); }
inline QColor GetCustomLighterUIBackColor() { return GetCustomBackColor(); }
inline QColor GetCustomRectColor() { return GetCustomBackColor(); }

// The colour's relative luminance, 0 (black) to 1 (white), as the accessibility guidelines
// reckon it for contrast.
inline double relativeLuminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

// Black on a light background, white on a dark one (0.179: where either gives the same
// contrast): for words whose background is a patch's colour, not the style's.
inline QColor wordsColourOn(const QColor& background)
{
    return relativeLuminance(background) > 0.179 ? QColor(Qt::black) : QColor(Qt::white);
}

// The widget's words in that colour for the background they stand on.
inline void colourWordsFor(QWidget& words, const QColor& background)
{
    QPalette palette = words.palette();
    palette.setColor(QPalette::WindowText, wordsColourOn(background));
    words.setPalette(palette);
}

}  // namespace zentyr::ui::CustomColors
