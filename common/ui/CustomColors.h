#pragma once
// The dark style's colours both programs paint with (App.GetCustom...Color).
#include <QColor>

namespace zentyr::ui::CustomColors {

inline QColor GetCustomBackColor() { return QColor(0x2F, 0x2F, 0x2F); }
inline QColor GetCustomLinkColor() { return QColor(0x6F, 0xCD, 0xE4); }
inline QColor GetCustomTextColor() { return QColor(0xFF, 0xFE, 0xFE); }
inline QColor GetCustomLighterRectColor() { return GetCustomBackColor(); }
inline QColor GetCustomLighterUIBackColor() { return GetCustomBackColor(); }
inline QColor GetCustomRectColor() { return GetCustomBackColor(); }

}  // namespace zentyr::ui::CustomColors
