#include "zentyrengage/toast/ToastControls.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QPainter>
#include <QTextDocument>

#include <cmath>

namespace zentyr::engage {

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

ToastLabel::ToastLabel(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

ToastLabel::~ToastLabel() = default;

void ToastLabel::setDocument(std::unique_ptr<QTextDocument> document)
{
    m_document = std::move(document);
    if (m_document)
        m_document->setDocumentMargin(0);
    update();
}

void ToastLabel::fitHeightToText()
{
    if (!m_document || m_document->isEmpty()) {
        resize(width(), 0);
        return;
    }
    m_document->setTextWidth(width());
    resize(width(), static_cast<int>(std::ceil(m_document->documentLayout()->documentSize().height())));
}

void ToastLabel::paintEvent(QPaintEvent*)
{
    if (!m_document)
        return;
    QPainter painter(this);
    m_document->setTextWidth(width());
    m_document->drawContents(&painter, rect());
}

ToastButton::ToastButton(ButtonStyle style, QWidget* parent) : QAbstractButton(parent), m_style(style)
{
    setFont(FontHelper::font(FontFamily::SegoeUI, 14, QFont::Bold));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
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
        const double inset = m_borderWidth / 2.0;
        painter.setPen(QPen(m_borderColour, m_borderWidth));
        painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    }
    painter.setPen(m_title);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace zentyr::engage
