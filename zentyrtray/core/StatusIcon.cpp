/*
 * Combines four stored levels into one code, their maximum, and shows it on the status item. The
 * levels persist in UtilityState between calls, so a reporter can pass its own and -1 for the
 * others. The item is touched only when the code changes, and a code without a picture shows drawn
 * letters instead.
 */
#include "zentyrtray/core/StatusIcon.h"

#include "common/texts/DallowStrings.h"
#include "zentyrtray/core/TrayIdentity.h"

#include <QPainter>

#include <algorithm>

namespace zentyr::tray {

void StatusIcon::DoSetMenuIcon(int64_t ambient, int64_t lut, int64_t recal, int64_t certified)
{
    const auto keep = [](int64_t& level, int64_t value) {
        if (value != -1)
            level = value;
    };
    keep(m_state.fMenuIconAmbient, ambient);
    keep(m_state.fMenuIconLUT, lut);
    keep(m_state.fMenuIconRecal, recal);
    keep(m_state.fMenuIconCertified, certified);
    // Example: with 0, 1, 0, 0 stored, a call giving only recal 2 makes the code 2; when recal
    // returns to 0, the code falls back to 1 because the LUT level was kept.
    const int64_t code =
        std::max({m_state.fMenuIconAmbient, m_state.fMenuIconLUT, m_state.fMenuIconRecal, m_state.fMenuIconCertified});
    if (code == m_state.fMenuIconCode)
        return;
    m_state.fMenuIconCode = code;
    if (!m_state.fNSStatusItem)
        return;
    // The program is high-DPI aware: the double-resolution form is shown.
    const PictureRef picture = pictureFor(code);
    m_state.fNSStatusItem->setIcon(picture ? picture->doubled : lettersIcon());
    DoSetToolTip();
}

void StatusIcon::DoSetToolTip()
{
    QString text = QString::fromLatin1(kApplicationName);
    // The flag is read at the moment of the call, so a change of it shows only after the tooltip
    // is set again.
    if (m_state.fWhatsNewShow)
        text += QStringLiteral(" - ") + texts::DallowStrings::kWhatsNewTooltipExtra();
    if (m_state.fNSStatusItem)
        m_state.fNSStatusItem->setToolTip(text);
}

PictureRef StatusIcon::pictureFor(int64_t code)
{
    switch (code) {
    case 0: return m_pictures.ZentyrCTrayIconOK();
    case 1: return m_pictures.ZentyrCTrayIconDisconnected();
    case 2: return m_pictures.ZentyrCTrayIconWarning();
    default: return nullptr;
    }
}

QImage StatusIcon::lettersIcon()
{
    // 44 pixels at ratio 2 show as 22 × 22, the size of the tray pictures. The ratio is set after
    // painting, so the rectangle and the font size count real pixels.
    QImage image(44, 44, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(22);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("ZA"));
    painter.end();
    image.setDevicePixelRatio(2);
    return image;
}

}  // namespace zentyr::tray
