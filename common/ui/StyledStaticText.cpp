/*
 * Finds links in the plain text with a pattern, marks them with colour and underline, and later
 * recognises them from that format alone. A change of the text runs evaluateLinks. A press the
 * control takes stores a character position, and the release looks up the style run there and
 * hands its text to the web or mail opener. Mouse events arrive in viewport coordinates and are
 * mapped to the control's before they are tested; m_pressTaken and m_charPos carry the state from
 * press to release.
 */
#include "common/ui/StyledStaticText.h"

#include <QMouseEvent>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QUrl>

namespace zentyr::ui {

StyledStaticText::StyledStaticText(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setTabChangesFocus(true);
    setFrameStyle(QFrame::NoFrame);
    // Without tracking, moves would arrive only while a button is held, and links would not react
    // to plain hovering.
    viewport()->setMouseTracking(true);
    // Every change of the text, also through the base class's setters, styles the links anew.
    connect(this, &QTextEdit::textChanged, this, [this] {
        // Merging a format also emits textChanged: the flag stops evaluateLinks from calling
        // itself, and the text comparison keeps a hover recolouring from resetting the link colour
        // and the cursor.
        if (!m_evaluating && toPlainText() != m_evaluated)
            evaluateLinks();
    });
}

void StyledStaticText::setOpeners(Opener web, Opener mail)
{
    m_web = std::move(web);
    m_mail = std::move(mail);
}

void StyledStaticText::setText(const QString& text) { setPlainText(text); }

void StyledStaticText::evaluateLinks()
{
    static const QRegularExpression link(QStringLiteral(R"(((ht|f)tps?://|mailto:)\S+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString text = toPlainText();
    const QScopedValueRollback guard(m_evaluating, true);
    m_evaluated = text;
    for (auto it = link.globalMatch(text); it.hasNext();)
        m_links.insert(it.next().captured(0));
    QTextCharFormat style;
    style.setForeground(URLColor);
    style.setFontUnderline(true);
    for (const QString& key : std::as_const(m_links)) {
        // Links of earlier texts are in the set too, and each occurrence is styled whatever its
        // letter case. Stepping on by one character finds overlapping occurrences as well; the
        // keys are never empty, as the pattern needs a scheme.
        for (qsizetype at = text.indexOf(key, 0, Qt::CaseInsensitive); at >= 0;
             at = text.indexOf(key, at + 1, Qt::CaseInsensitive)) {
            QTextCursor range(document());
            range.setPosition(static_cast<int>(at));
            range.setPosition(static_cast<int>(at + key.size()), QTextCursor::KeepAnchor);
            range.mergeCharFormat(style);
        }
    }
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    setTextCursor(end);
}

std::optional<QTextFragment> StyledStaticText::runAt(int p) const
{
    if (p < 0)
        return std::nullopt;
    const QTextBlock block = document()->findBlock(p);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment run = it.fragment();
        if (p >= run.position() && p < run.position() + run.length())
            return run;
    }
    return std::nullopt;
}

bool StyledStaticText::isLink(const QTextFragment& run) const
{
    // Either colour counts, because mouseMoveEvent gives the run the hover colour and it must
    // still open on a click.
    const QTextCharFormat format = run.charFormat();
    const QColor colour = format.foreground().color();
    return format.fontUnderline() && (colour == URLColor || colour == URLHoverColor);
}

std::optional<QString> StyledStaticText::linkAt(int p) const
{
    const std::optional<QTextFragment> run = runAt(p);
    if (!run || !isLink(*run))
        return std::nullopt;
    return run->text();
}

int StyledStaticText::charPosAt(QPoint point) const
{
    // The cursor position is a gap between characters, so minus one names the character before it:
    // gap 5 gives 4, and gap 0 gives -1, which runAt refuses.
    return cursorForPosition(viewport()->mapFrom(this, point)).position() - 1;
}

bool StyledStaticText::takesPressAt(QPoint point) const
{
    // The strip at the right edge belongs to the scroll bar.
    return verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff || point.x() <= width() - 20;
}

bool StyledStaticText::strictlyInside(QPoint point) const
{
    return point.x() > 0 && point.x() < width() && point.y() > 0 && point.y() < height();
}

void StyledStaticText::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = viewport()->mapTo(this, event->position().toPoint());
    m_pressTaken = takesPressAt(point);
    if (!m_pressTaken) {
        QTextEdit::mousePressEvent(event);
        return;
    }
    m_charPos = charPosAt(point);
    viewport()->setCursor(Qt::ArrowCursor);
}

void StyledStaticText::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = viewport()->mapTo(this, event->position().toPoint());
    if (!strictlyInside(point))
        return;
    const std::optional<QTextFragment> run = runAt(charPosAt(point));
    if (run && isLink(*run)) {
        QTextCursor range(document());
        range.setPosition(run->position());
        range.setPosition(run->position() + run->length(), QTextCursor::KeepAnchor);
        QTextCharFormat hover;
        hover.setForeground(URLHoverColor);
        range.mergeCharFormat(hover);
        viewport()->setCursor(Qt::PointingHandCursor);
    } else {
        viewport()->setCursor(Qt::ArrowCursor);
    }
}

void StyledStaticText::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = viewport()->mapTo(this, event->position().toPoint());
    if (!m_pressTaken) {
        QTextEdit::mouseReleaseEvent(event);
        return;
    }
    // Cleared before the early return, so that a later release is not taken for the end of this
    // press.
    m_pressTaken = false;
    if (!strictlyInside(point))
        return;
    if (std::optional<QString> link = linkAt(m_charPos))
        open(*link);
}

void StyledStaticText::open(const QString& link) const
{
    const QString scheme = QUrl(link).scheme().toLower();
    // An unset opener is skipped, since calling an empty std::function throws.
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && m_web)
        m_web(link);
    else if (scheme == QLatin1String("mailto") && m_mail)
        m_mail(link);
    // ftp and anything else is never opened.
}

}  // namespace zentyr::ui
