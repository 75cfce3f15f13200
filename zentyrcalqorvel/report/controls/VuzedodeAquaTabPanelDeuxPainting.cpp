// The tab panel's paint event and paint pass: backdrop box, border shadow, and per row its
// shadow (into the colour only, so it shows only where the buffer is already opaque), the row
// picture and the copy of its mask.
#include "zentyrcalqorvel/report/controls/VuzedodeAquaTabPanelDeux.h"

#include <QPainter>

#include <cmath>

namespace zentyr::qorvel::report {
namespace {

QColor grey(int g) { return QColor(g, g, g); }

}  // namespace

void VuzedodeAquaTabPanelDeux::paintEvent(QPaintEvent*)
{
    const double sw = width(), sh = height();
    bool sizeChanged = false;
    if (picBuffer.isNull()) {
        picBuffer = MaskedPicture(int(sw), int(sh));
    } else if (picBuffer.width() != sw || picBuffer.height() != sh) {
        picBuffer = MaskedPicture(int(sw), int(sh));
        sizeChanged = true;
    }
    Repaint();
    QPainter g(this);
    // The erase uncovers what lies behind the panel. Behind a child control Qt has just
    // painted the window; clearing there would punch the band through to black.
    if (sizeChanged && !parentWidget()) {
        g.setCompositionMode(QPainter::CompositionMode_Clear);
        g.fillRect(QRectF(0, 0, sw, double(mControlTop)), Qt::transparent);
        g.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    g.drawImage(0, 0, picBuffer.composed());
}

void VuzedodeAquaTabPanelDeux::Repaint()
{
    TabsToRows();
    if (mUseSystemColors)
        Colors_Set();
    Draw_BackDrop();
    const double w = picBuffer.width();
    int64_t y = 0;
    for (size_t i = 0; i < Rows.size(); ++i) {
        Row& row = *Rows[i];
        if (row.Width() <= 0 || row.Height() <= 0)
            continue;
        const MaskedPicture picture = row.Draw();
        row.X = int64_t(std::trunc(w / 2 - picture.width() / 2.0));
        MaskedPicture maskCopy{picture.width(), picture.height()};
        maskCopy.colour() = picture.mask().copy();
        maskCopy.mask() = picture.mask().copy();
        if (i > 0)
            --y;
        row.Y = y;
        const QPoint at(int(row.X), int(y));
        Draw_Tab_Shadow(row.Width(), row.Height()).drawOnto(picBuffer.colour(), at);
        picture.drawOnto(picBuffer.colour(), at);
        maskCopy.drawOnto(picBuffer.mask(), at);
        y += row.Height();
    }
    if (mControlTop != y + 10) {
        mControlTop = y + 10;
        emit ControlTopChanged();
    }
}

void VuzedodeAquaTabPanelDeux::Colors_Set()
{
    mColor_BG = QColor(0xE1E1E1);
    mColor_Border = QColor(0xAAAAAA);
    mColor_Tab_Active = QColor(0x7BBBFB);
    mColor_Tab_Border_Active = QColor(0x131C7A);
    mColor_Tab_Border_Inactive = QColor(0x737373);
    mColor_Tab_Inactive = QColor(0xE4E4E4);
    mColor_Text_Active = Qt::black;
    mColor_Text_Inactive = Qt::black;
}

void VuzedodeAquaTabPanelDeux::Draw_BackDrop()
{
    picBuffer.mask().fill(Qt::white);
    const double t = Rows.empty() ? 0 : std::trunc(Rows.front()->Height() / 2.0);
    drawShadowedPanel(picBuffer, t, double(mBorderCornerRadius), mColor_BG, mColor_Border);
}

MaskedPicture VuzedodeAquaTabPanelDeux::Draw_Border_Shadow() const
{
    return borderShadow(picBuffer.width(), mColor_Border);
}

MaskedPicture VuzedodeAquaTabPanelDeux::Draw_Tab_Shadow(int64_t width, int64_t height) const
{
    MaskedPicture shadow{int(width), int(height + 1)};
    shadow.colour().fill(Qt::black);
    fillRoundRect(shadow.mask(), QRectF(0, 0, double(width), double(height + 1)), double(mTabBorderRadius), grey(168));
    return shadow;
}

}  // namespace zentyr::qorvel::report
