/*
 * Measures a caption and paints the tab's face around it. Width and Height size the face, and Draw
 * stacks the layers in its colour plane: body, lighter lower half, gloss, border, then caption on
 * top. The tab's outline is kept apart, in the mask. Index compared with the panel's TabValue
 * picks the active or inactive colours, and Position, which the row sets beforehand, picks the
 * shape and the border.
 */
#include "zentyrcalqorvel/report/controls/VuzedodeAquaTabPanelDeuxTab.h"

#include "zentyrcalqorvel/report/controls/SurfaceText.h"
#include "zentyrcalqorvel/report/controls/VuzedodeAquaTabPanelDeux.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace zentyr::qorvel::report {
namespace {

QColor grey(int g) { return QColor(g, g, g); }

// The caption is measured in the surface's default font on a 15 x 15 scratch picture.
struct Scratch {
    // Has to stay ahead of font, whose initialiser opens a painter on it; members are initialised
    // in declaration order.
    QImage image = plane(15, 15);
    QFont font = QPainter(&image).font();
};

}  // namespace

VuzedodeAquaTabPanelDeuxTab::VuzedodeAquaTabPanelDeuxTab(const QString& text) { setText(text); }

void VuzedodeAquaTabPanelDeuxTab::setText(const QString& text)
{
    mText = text;
    // A QPointer, null before setParent and again once the panel is destroyed, so a tab held
    // elsewhere can still change its caption.
    if (mParent)
        mParent->update();
}

VuzedodeAquaTabPanelDeux* VuzedodeAquaTabPanelDeuxTab::Parent() const { return mParent; }

void VuzedodeAquaTabPanelDeuxTab::setParent(VuzedodeAquaTabPanelDeux& panel)
{
    mParent = &panel;
    panel.update();
}

int64_t VuzedodeAquaTabPanelDeuxTab::Width() const
{
    Scratch scratch;
    return int64_t(std::trunc(QFontMetricsF(scratch.font, &scratch.image).horizontalAdvance(mText) + 10));
}

int64_t VuzedodeAquaTabPanelDeuxTab::Height() const
{
    Scratch scratch;
    return int64_t(std::trunc(wrappedTextHeight(scratch.font, &scratch.image, mText, 999) + 7));
}

MaskedPicture VuzedodeAquaTabPanelDeuxTab::Draw() const
{
    if (!mParent)
        return {};
    const VuzedodeAquaTabPanelDeux& panel = *mParent;
    const int64_t w = Width(), h = Height();
    const bool selected = Index == panel.TabValue();
    const double r = double(panel.TabBorderRadius());
    const double wf = double(w), hf = double(h);

    MaskedPicture face{int(w), int(h)};
    const QColor body = selected ? panel.Color_Tab_Active() : panel.Color_Tab_Inactive();
    face.colour().fill(body);

    // h / 2 is a whole number: at h 23 the strip is 11 high and starts at 12. Draw_Gradient puts
    // its second colour at the top, so the strip begins in the body colour and lightens downwards.
    QImage lower = plane(int(w), int(h / 2));
    panel.Draw_Gradient(lower, panel.Color_Lighten(body, 150), body, true);
    QPainter(&face.colour()).drawImage(0, int(h - lower.height()), lower);

    // The gloss: rounded at a first or last tab, straight elsewhere; only its lower part falls
    // on the face.
    MaskedPicture gloss;
    int glossX = 0;
    if (Position == 0 || Position == 2) {
        gloss = MaskedPicture(int(w), int(h));
        panel.Draw_RoundRectGradient(gloss.mask(), Qt::black, grey(170), 0, 0, 10);
        glossX = Position == 0 ? 3 : -3;
    } else {
        gloss = MaskedPicture(int(Position == 1 ? w + 12 : w), int(h));
        panel.Draw_Gradient(gloss.mask(), grey(170), Qt::black, true);
        glossX = Position == 1 ? 0 : 3;
    }
    // At h 24 the offset is -15, so rows 15 to 23 of the gloss land on rows 0 to 8 of the face.
    gloss.drawOnto(face.colour(), QPoint(glossX, int(std::trunc(-(hf / 4) * 2.5))));

    // The shape runs r past the side that meets a neighbour, which pushes those rounded corners
    // off the picture: at w 60 and r 8 a first tab's rectangle ends at 68 and its right edge stays
    // straight.
    switch (Position) {
    case 0: fillRoundRect(face.mask(), QRectF(0, 0, wf + r, hf), r, Qt::black); break;
    case 2: fillRoundRect(face.mask(), QRectF(-r, 0, wf + r, hf), r, Qt::black); break;
    case 3: fillRoundRect(face.mask(), QRectF(0, 0, wf, hf), r, Qt::black); break;
    default: fillRoundRect(face.mask(), QRectF(0, 0, wf + 1, hf), 0, Qt::black); break;
    }

    Draw_Tab_Border(panel, w, h).drawOnto(face.colour(), QPoint(0, 0));

    QPainter g(&face.colour());
    g.setPen(selected ? panel.Color_Text_Active() : panel.Color_Text_Inactive());
    const QFontMetricsF metrics(g.font(), g.device());
    // The fraction is cut, so the wrap width below is sw + 1: a caption 41.7 wide gets 42 and is
    // not broken for want of 0.7.
    const double sw = std::trunc(metrics.horizontalAdvance(mText));
    const double sh = std::trunc(wrappedTextHeight(g.font(), g.device(), mText, sw + 1));
    drawSurfaceText(g, mText, std::trunc(wf / 2 - sw / 2), std::trunc(hf / 2 - sh / 2 + metrics.ascent()), sw + 1,
                    false);
    return face;
}

MaskedPicture VuzedodeAquaTabPanelDeuxTab::Draw_Tab_Border(const VuzedodeAquaTabPanelDeux& panel, int64_t w,
                                                           int64_t h) const
{
    const bool selected = Index == panel.TabValue();
    const double r = double(panel.TabBorderRadius());
    const double wf = double(w), hf = double(h);
    MaskedPicture border{int(w), int(h)};
    // The gradient fills the whole plane; the mask lines drawn below decide which parts of it show
    // as border.
    panel.Draw_Gradient(border.colour(), QColor(82, 82, 82),
                        selected ? panel.Color_Tab_Border_Active() : panel.Color_Tab_Border_Inactive(), true);

    // A solid line goes into the colour and, opaque, into the mask.
    auto solid = [&border](double x, double fromY, double toY, const QColor& colour) {
        drawLine(border.colour(), QPointF(x, fromY), QPointF(x, toY), colour);
        drawLine(border.mask(), QPointF(x, fromY), QPointF(x, toY), Qt::black);
    };
    switch (Position) {
    case 0:
        outlineRoundRect(border.mask(), QRectF(0, 0, wf + r, hf), r, Qt::black);
        if (selected)
            solid(wf - 1, 1, hf - 2, panel.Color_Tab_Active());
        break;
    case 2:
        outlineRoundRect(border.mask(), QRectF(-r, 0, wf + r, hf), r, Qt::black);
        if (selected)
            solid(0, 1, hf - 2, panel.Color_Tab_Active());
        break;
    case 3: outlineRoundRect(border.mask(), QRectF(0, 0, wf, hf), r, Qt::black); break;
    default: {
        drawLine(border.mask(), QPointF(0, 0), QPointF(wf, 0), Qt::black);
        drawLine(border.mask(), QPointF(0, hf - 1), QPointF(wf, hf - 1), Qt::black);
        const QColor separator =
            selected ? panel.Color_Tab_Active() : panel.Color_Darken(panel.Color_Tab_Inactive(), 15);
        // A middle tab draws no separator on the side of the selected tab: with TabValue 2, tab 3
        // leaves out its left line and tab 1 its right one. The lines run from 1 to hf - 2,
        // between the top and bottom edges.
        if (panel.TabValue() != Index - 1)
            solid(0, 1, hf - 2, separator);
        if (panel.TabValue() != Index + 1)
            solid(wf - 1, 1, hf - 2, separator);
        break;
    }
    }
    return border;
}

}  // namespace zentyr::qorvel::report
