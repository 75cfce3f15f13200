/*
 * Draws the toast's text labels and buttons by hand. A label owns its document; `setDocument`
 * comes first, then a width, then `fitHeightToText`, which sets the height and decides whether
 * `paintEvent` adds an ellipsis. A button keeps its colours in members: `updateAppearance` derives
 * them from the style and the hover flag, and `paintEvent` just reads them.
 */
#include "zentyrengage/toast/ToastControls.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

#include <cmath>

namespace zentyr::engage {

// Differs from `fontName` for this one family. `faceOrSystemFont` wants the exact name, so buttons
// and parsed text may end up in different faces.
QString buttonFaceName(FontFamily family)
{
    return family == FontFamily::SegoeUI ? QStringLiteral("Segoe UI") : fontName(family);
}

QFont FontHelper::font(FontFamily family, double size, QFont::Weight weight)
{
    QFont font = faceOrSystemFont(buttonFaceName(family), size);
    font.setWeight(weight);
    return font;
}

// Mouse events pass through to the widget beneath, so a label never takes a click or hover.
ToastLabel::ToastLabel(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

ToastLabel::~ToastLabel() = default;

void ToastLabel::setDocument(std::unique_ptr<QTextDocument> document)
{
    m_document = std::move(document);
    // Qt's default document margin would shift the text and add to the measured height.
    if (m_document)
        m_document->setDocumentMargin(0);
    update();
}

void ToastLabel::fitHeightToText(int maxHeight)
{
    // Reset first, so that a refit with shorter text loses the ellipsis.
    m_cut = false;
    if (!m_document || m_document->isEmpty()) {
        resize(width(), 0);
        return;
    }
    m_document->setTextWidth(width());
    QAbstractTextDocumentLayout* layout = m_document->documentLayout();
    // Rounded up: a height of 33.2 needs 34 pixels, or the last row would be clipped.
    const int full = static_cast<int>(std::ceil(layout->documentSize().height()));
    if (full <= maxHeight) {
        resize(width(), full);
        return;
    }
    // The bottom of the last line that fits whole, so that no line shows cut through.
    qreal fits = 0;
    // Line rectangles are relative to their block, hence the added `top`. With 20-pixel lines and
    // a limit of 50 the bottoms are 20, 40 and 60, so `fits` ends at 40. The `break` leaves only
    // the inner loop, but later blocks lie lower still and cannot raise `fits`.
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        const qreal top = layout->blockBoundingRect(block).top();
        const QTextLayout* lines = block.layout();
        for (int i = 0; lines && i < lines->lineCount(); ++i) {
            const qreal bottom = top + lines->lineAt(i).rect().bottom();
            if (bottom > maxHeight)
                break;
            fits = std::max(fits, bottom);
        }
    }
    m_cut = true;
    // If not even the first line fits, the label takes the full limit and that line is clipped.
    resize(width(), fits > 0 ? static_cast<int>(std::ceil(fits)) : maxHeight);
}

void ToastLabel::paintEvent(QPaintEvent*)
{
    if (!m_document)
        return;
    QPainter painter(this);
    // Set again because the label may have been resized since it was fitted.
    m_document->setTextWidth(width());
    m_document->drawContents(&painter, rect());
    if (!m_cut)
        return;
    // The ellipsis over the end of the last line shown, on the toast's white.
    const QFont font = m_document->defaultFont();
    const QFontMetrics metrics(font);
    const QString ellipsis(QChar(0x2026));
    // One average character wider than the ellipsis, which leaves a gap after the text it covers.
    const int wide = metrics.horizontalAdvance(ellipsis) + metrics.averageCharWidth();
    const QRect end(width() - wide, height() - metrics.height(), wide, metrics.height());
    painter.fillRect(end, Qt::white);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(end, Qt::AlignRight | Qt::AlignBottom, ellipsis);
}

ToastButton::ToastButton(ButtonStyle style, QWidget* parent) : QAbstractButton(parent), m_style(style)
{
    setFont(FontHelper::font(FontFamily::SegoeUI, 14, QFont::Bold));
    // A click does not move the keyboard focus to the button.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    // Fills in the colours before the first paint.
    updateAppearance();
}

void ToastButton::enterEvent(QEnterEvent* event)
{
    m_isMouseInside = true;
    updateAppearance();
    QAbstractButton::enterEvent(event);
}

void ToastButton::leaveEvent(QEvent* event)
{
    m_isMouseInside = false;
    updateAppearance();
    QAbstractButton::leaveEvent(event);
}

// Must run after each change of the hover flag. The border colour is set for the white style
// alone, since a border width of 0 keeps `paintEvent` from using it.
void ToastButton::updateAppearance()
{
    using namespace toastColours;
    switch (m_style) {
    case ButtonStyle::red:
        m_background = m_isMouseInside ? themeRedHover : themeRed;
        m_title = Qt::white;
        m_borderWidth = 0;
        break;
    case ButtonStyle::white:
        m_background = m_isMouseInside ? themeWhiteHover : themeWhite;
        m_title = themeRed;
        m_borderWidth = 2;
        m_borderColour = m_isMouseInside ? themeRedHover : themeRed;
        break;
    case ButtonStyle::close:
        m_background = m_isMouseInside ? QColor(Qt::lightGray) : QColor(Qt::transparent);
        m_title = themeRed;
        m_borderWidth = 0;
        break;
    }
    update();
}

void ToastButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    if (m_borderWidth > 0) {
        // A pen is centred on its path, so half its width would fall outside the widget. With
        // width 2 the inset is 1, and a 60 by 38 button draws its frame at (1, 1) with size 58 by
        // 36.
        const double inset = m_borderWidth / 2.0;
        painter.setPen(QPen(m_borderColour, m_borderWidth));
        painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    }
    painter.setPen(m_title);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace zentyr::engage
