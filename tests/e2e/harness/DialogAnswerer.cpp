#include "tests/e2e/harness/DialogAnswerer.h"

#include "tests/e2e/harness/KeyboardUser.h"

#include "common/ui/builder/WindowBuilder.h"

#include <QAbstractButton>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace zentyr::e2e {
namespace {

QString plainCaption(QString caption) { return caption.remove(QLatin1Char('&')); }

}  // namespace

ui::DialogService::Observer DialogAnswerer::observer()
{
    return [this](QWidget& dialog, ui::DialogKind kind) {
        // The observer is told from inside the dialog's opening; the answer comes from its
        // modal run, as a user's click would.
        QPointer<QWidget> window(&dialog);
        QTimer::singleShot(0, &dialog, [this, window, kind] {
            if (window)
                answer(*window, kind);
        });
    };
}

QString DialogAnswerer::dialogText(const QWidget& dialog)
{
    QStringList texts;
    if (!dialog.windowTitle().isEmpty())
        texts << dialog.windowTitle();
    for (const QWidget* child : dialog.findChildren<QWidget*>()) {
        if (!child->isVisibleTo(&dialog))
            continue;
        if (auto* label = qobject_cast<const QLabel*>(child); label && !label->text().isEmpty())
            texts << label->text();
        else if (auto* field = qobject_cast<const QLineEdit*>(child); field && !field->text().isEmpty())
            texts << field->text();
        else if (auto* edit = qobject_cast<const QTextEdit*>(child); edit && !edit->toPlainText().isEmpty())
            texts << edit->toPlainText();
        else if (auto* plain = qobject_cast<const QPlainTextEdit*>(child); plain && !plain->toPlainText().isEmpty())
            texts << plain->toPlainText();
    }
    return texts.join(QLatin1Char('\n'));
}

QAbstractButton* DialogAnswerer::enabledButton(QWidget& dialog, const QString& caption)
{
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (button->isVisibleTo(&dialog) && button->isEnabled() && plainCaption(button->text()) == caption)
            return button;
    return nullptr;
}

bool DialogAnswerer::clickButton(QWidget& dialog, const QString& caption)
{
    QAbstractButton* button = enabledButton(dialog, caption);
    if (!button)
        return false;
    if (KeyboardUser* keys = KeyboardUser::active())
        keys->press(button, QStringLiteral("the dialog's \"%1\"").arg(caption));
    else
        QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

void DialogAnswerer::answer(QWidget& dialog, ui::DialogKind kind)
{
    const QString text = dialogText(dialog);
    m_log.line(QStringLiteral("dialog (%1): %2")
                   .arg(QString::fromLatin1(ui::dialogKindName(kind)),
                        QString(text).replace(QLatin1Char('\n'), QLatin1String(" | "))));
    QString problem = text;
    for (qsizetype i = 0; i < m_expected.size(); ++i) {
        const ExpectedDialog expected = m_expected[i];
        // The dialogs show the catalogue's carriage-return line ends as line feeds.
        if (!ui::builder::shownLines(text).contains(ui::builder::shownLines(expected.textContains)))
            continue;
        if (!expected.repeats)
            m_expected.removeAt(i);
        m_answered << expected.name;
        if (expected.before)
            expected.before(dialog);
        if (!expected.type.isEmpty()) {
            m_log.line(QStringLiteral("  %1: type \"%2\"").arg(expected.name, expected.type));
            // A file panel's name field is clicked first: its focus may rest on the listing.
            QWidget* field = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
            if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); name && name->isVisible()) {
                QTest::mouseClick(name, Qt::LeftButton, {}, QPoint(4, name->height() / 2));
                field = name;
            }
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, expected.type);
            // A file panel judges its button on each keystroke against the listing it has so
            // far: a name typed before the listing came is typed again, as a user would. The
            // listing comes from a thread of the panel's, slow on a loaded machine. Now and then the
            // whole name is typed again: a listing that missed the file is looked up afresh.
            for (int tries = 1; !expected.button.isEmpty() && tries <= 40 && !enabledButton(dialog, expected.button);
                 ++tries) {
                QTest::qWait(300);
                if (tries % 5 == 0) {
                    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(field, expected.type);
                    continue;
                }
                QTest::keyClick(field, Qt::Key_Backspace);
                QTest::keyClicks(field, expected.type.right(1));
            }
        }
        if (expected.button.isEmpty()) {
            m_log.line(QStringLiteral("  %1: key %2").arg(expected.name, QKeySequence(expected.key).toString()));
            if (KeyboardUser* keys = KeyboardUser::active())
                keys->key(expected.key == Qt::Key_Escape ? QStringLiteral("Escape") : QKeySequence(expected.key).toString());
            else
                QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, expected.key);
            return;
        }
        m_log.line(QStringLiteral("  %1: click \"%2\"").arg(expected.name, expected.button));
        if (clickButton(dialog, expected.button))
            return;
        if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            m_log.line(QStringLiteral("  the name field reads \"%1\"").arg(name->text()));
        problem = QStringLiteral("no button \"%1\" on: %2").arg(expected.button, text);
        break;
    }
    m_unexpected << problem;
    m_log.line(QStringLiteral("  unexpected: closed without a button"));
    if (auto* modal = qobject_cast<QDialog*>(&dialog))
        modal->reject();
    else
        dialog.close();
}

}  // namespace zentyr::e2e
