/*
 * A line edit that handles the clipboard keys itself, can accept a typed Tab, asks for its own
 * help when the mouse enters, and can recolour its text while a selection exists. Tab is caught in
 * event(), the clipboard keys later in keyPressEvent(), and whatever neither takes goes on to
 * QLineEdit.
 */
#include "common/ui/CopyPasteTextField.h"

#include "common/ui/builder/HelpRouter.h"

#include <QKeyEvent>
#include <QVariant>

namespace zentyr::ui {
namespace {

const QColor kSelectedColour = QColor::fromRgb(0x009090);

}  // namespace

CopyPasteTextField::CopyPasteTextField(const builder::HelpRouter* help, QWidget* parent)
    : QLineEdit(parent), m_help(help)
{
    setProperty("consumedEvents", QStringList{QStringLiteral("Open"), QStringLiteral("SelChange")});
    connect(this, &QLineEdit::selectionChanged, this, &CopyPasteTextField::selectionChangedColour);
}

QColor CopyPasteTextField::textColour() const { return palette().color(QPalette::Text); }

void CopyPasteTextField::EnableSpecialHighlightColor(bool on)
{
    // The normal colour is read only while nothing is selected, so the highlight colour is not
    // mistaken for it.
    if (on && selectedText().isEmpty())
        m_defaultColour = textColour();
    m_special = on;
}

void CopyPasteTextField::setLook(const QColor& colour, bool bold)
{
    QPalette p = palette();
    p.setColor(QPalette::Text, colour);
    setPalette(p);
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

void CopyPasteTextField::selectionChangedColour()
{
    if (!m_special)
        return;
    if (!selectedText().isEmpty()) {
        // Selection changes arrive in quick succession during a drag; palette and font are set
        // only when the colour differs.
        if (textColour() != kSelectedColour)
            setLook(kSelectedColour, true);
    } else if (textColour() != m_defaultColour) {
        setLook(m_defaultColour, false);
    }
}

bool CopyPasteTextField::clipboardKey(const QKeyEvent& event)
{
    // Only the Control bit is tested, so Ctrl+Shift+V pastes as well.
    if (!(event.modifiers() & Qt::ControlModifier))
        return false;
    switch (event.key()) {
    case Qt::Key_X:
        copy();
        // Without a selection del() would remove the character after the cursor. The key counts as
        // taken either way.
        if (hasSelectedText())
            del();
        return true;
    case Qt::Key_C: copy(); return true;
    case Qt::Key_V: paste(); return true;
    default: return false;
    }
}

bool CopyPasteTextField::event(QEvent* event)
{
    // The widget base takes Tab for the focus chain before any key handler sees it.
    if (m_allowTabs && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Tab with Shift, Control or Alt is left to the base class.
        if (key->key() == Qt::Key_Tab && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // A read-only field still swallows the key, so the focus stays.
            if (!isReadOnly())
                insert(QStringLiteral("\t"));
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CopyPasteTextField::keyPressEvent(QKeyEvent* event)
{
    // The window's KeyDown handler, bound through the builder, has had the key before this.
    if (clipboardKey(*event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CopyPasteTextField::handleFirst(builder::Event event)
{
    if (event == builder::Event::MouseEnter)
        askOwnHelp();
}

void CopyPasteTextField::askOwnHelp()
{
    // A field made without a router asks for nothing.
    if (m_help)
        m_help->askHelpFor(*this);
}

void CopyPasteTextField::enterEvent(QEnterEvent* event)
{
    // Built by the builder, the help was asked for before the window's MouseEnter.
    if (!property("builderWatched").toBool())
        handleFirst(builder::Event::MouseEnter);
    QLineEdit::enterEvent(event);
}

}  // namespace zentyr::ui
