/*
 * Works the wizard's pages as a user would: waits for a page, finds its controls, and clicks,
 * chooses and types in them. After attach has tied it to the main window, each page change is
 * noted through the sheet's signal, while the actions look up the page shown at that moment. When
 * a KeyboardUser is active, the same calls go through typed keys instead of the mouse. Waiting is
 * done by polling with the event loop running, because the program under test lives in this same
 * thread.
 */
#include "tests/e2e/harness/PageDriver.h"

#include "tests/e2e/harness/KeyboardUser.h"

#include "zentyrcal/app/AppDialog.h"
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/wizard/WizardSheet.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace zentyr::e2e {
namespace {

// The pause between two looks at a condition, so a change is noticed about 50 ms late at most when
// the event loop is not held up.
constexpr int kPollMs = 50;

}  // namespace

PageDriver::PageDriver(RunLog& log, const DialogAnswerer& answers, Fail fail)
    : m_log(log), m_answers(answers), m_fail(std::move(fail))
{
}

// To be called before the other methods, which find the sheet through the window kept here.
bool PageDriver::attach(QWidget& mainWindow)
{
    // The cast gives null for a window of another class, which then fails the same way as a window
    // without a sheet.
    m_window = qobject_cast<app::AppDialog*>(&mainWindow);
    if (!m_window || !sheet()) {
        m_fail(QStringLiteral("the main window holds no wizard sheet"));
        return false;
    }
    // The signal tells only of changes, so the page already showing is noted by the direct call
    // after it. The sheet is the context object, which ends the connection with the sheet; the
    // lambda uses this driver, which therefore has to be there as long as pages change.
    QObject::connect(sheet(), &QStackedWidget::currentChanged, sheet(), [this](int) { noteEntry(); });
    noteEntry();
    return true;
}

// Asked of the window each time rather than stored; null stands for no window, and the callers
// that may run then test for it.
app::WizardSheet* PageDriver::sheet() const { return m_window ? m_window->PagePanel1() : nullptr; }

// -1 means that there is no sheet to ask.
int PageDriver::current() const { return sheet() ? sheet()->currentNumber() : -1; }

// Uses the sheet without a test: it runs only from attach, once the sheet is known, and from the
// sheet's own signal. A page entered twice is listed twice, so m_entries keeps the path taken, not
// a set.
void PageDriver::noteEntry()
{
    const int number = current();
    m_entries << number;
    const app::WizardPage* page = sheet()->CurrentPage();
    const char* kind = page ? page->metaObject()->className() : "no page";
    // Compared by class name through the meta-object, which also holds for classes derived from
    // it.
    if (page && page->inherits("zentyr::app::StubPage"))
        m_stubs << number;
    m_log.line(QStringLiteral("page %1 (%2)").arg(number).arg(QLatin1String(kind)));
}

// The condition is tested before the clock, so one that already holds costs no wait, and one that
// comes true during the last pause still counts: with a limit of 5000 ms, a look at 4990 fails,
// the next at about 5040 may succeed.
bool PageDriver::waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > limit.count())
            return false;
        // qWait handles events while it pauses; a plain sleep would stop the program whose
        // progress is awaited.
        QTest::qWait(kPollMs);
    }
    return true;
}

bool PageDriver::waitForPage(int number, std::chrono::milliseconds limit)
{
    // An unexpected dialog ends the wait too, as it could block the page for the whole limit.
    const bool came = waitUntil(
        [&] {
            const app::WizardPage* page = sheet() ? sheet()->CurrentPage() : nullptr;
            return !m_answers.unexpected().isEmpty() || (current() == number && page && page->isVisible());
        },
        limit);
    // Tested before the result of the wait, which is also true when a dialog ended it.
    if (!m_answers.unexpected().isEmpty()) {
        m_fail(QStringLiteral("unexpected dialog before page %1: %2").arg(number).arg(m_answers.unexpected().first()));
        return false;
    }
    if (!came) {
        m_fail(QStringLiteral("page %1 did not come within %2 s; page %3 is shown")
                   .arg(number)
                   .arg(limit.count() / 1000.0)
                   .arg(current()));
        return false;
    }
    // Let the page's own queued steps after its entry run first, as a user's look would.
    QTest::qWait(300);
    // An optional hook, run only after the settling pause, so it sees the page at rest.
    if (onShown)
        onShown(number);
    return true;
}

// Searches the current page at any depth. A negative index takes the first widget of that name;
// otherwise the controlIndex property must match. A widget without that property reads as 0, so it
// is found by index 0 but not by 1.
QWidget* PageDriver::find(const QString& name, int index)
{
    app::WizardPage* page = sheet() ? sheet()->CurrentPage() : nullptr;
    if (page) {
        for (QWidget* child : page->findChildren<QWidget*>(name)) {
            if (index < 0 || child->property("controlIndex").toInt() == index)
                return child;
        }
    }
    m_fail(QStringLiteral("page %1 has no %2(%3)").arg(current()).arg(name).arg(index));
    return nullptr;
}

bool PageDriver::click(QAbstractButton* button, const QString& what)
{
    if (!button) {
        m_fail(QStringLiteral("nothing to click for ") + what);
        return false;
    }
    if (!button->isVisible() || !button->isEnabled()) {
        m_fail(QStringLiteral("%1 is not there to click on page %2").arg(what).arg(current()));
        return false;
    }
    // Written before the click, whose handlers may already change the page number and the button's
    // text.
    m_log.line(QStringLiteral("page %1: click %2 \"%3\"").arg(current()).arg(what, button->text()));
    if (KeyboardUser* keys = KeyboardUser::active())
        return keys->press(button, what);
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

bool PageDriver::turnOn(const QString& name, int index, const QString& what)
{
    auto* button = control<QAbstractButton>(name, index);
    // A button that is already on is left alone, since a click on a ticked box would clear it.
    return button && (button->isChecked() || click(button, what));
}

bool PageDriver::clickWizardButton(bool forward)
{
    if (!m_window)
        return false;
    QAbstractButton* button = forward ? static_cast<QAbstractButton*>(m_window->NextButton())
                                      : static_cast<QAbstractButton*>(m_window->BackButton());
    // Next is the default button: Return takes it wherever the focus stands, but on another button.
    if (KeyboardUser* keys = KeyboardUser::active(); keys && forward) {
        QWidget* focus = QApplication::focusWidget();
        auto* onButton = qobject_cast<QPushButton*>(focus);
        // In a dialog, Return presses the focused auto-default button rather than the default one,
        // so with the focus on such a button other than Next the key would do something else; Next
        // is then reached by Tab in click.
        if (!onButton || !onButton->autoDefault() || focus == button) {
            m_log.line(QStringLiteral("page %1: Return for Next \"%2\"").arg(current()).arg(button->text()));
            return button->isVisible() && button->isEnabled() && keys->key(QStringLiteral("Return"));
        }
    }
    return click(button, forward ? QStringLiteral("Next") : QStringLiteral("Back"));
}

bool PageDriver::choose(QComboBox* popup, const QString& row, bool staysOnRow)
{
    if (!popup)
        return false;
    // An exact match wins; the loop below runs only when this gives -1.
    int index = popup->findText(row);
    // A recommended row carries its mark after the value.
    for (int i = 0; i < popup->count() && index < 0; ++i) {
        const QString text = popup->itemText(i);
        // The character after the value must not be a digit: for "2", the row "2 (mark)" is taken
        // and "20" is not. The size test comes first so that the character exists when it is read.
        if (text.startsWith(row) && text.size() > row.size() && !text[row.size()].isDigit())
            index = i;
    }
    if (index < 0) {
        QStringList rows;
        for (int i = 0; i < popup->count(); ++i)
            rows << popup->itemText(i);
        m_fail(QStringLiteral("%1 has no row \"%2\": %3").arg(popup->objectName(), row, rows.join(" | ")));
        return false;
    }
    m_log.line(QStringLiteral("page %1: %2 -> \"%3\"").arg(current()).arg(popup->objectName(), row));
    if (KeyboardUser* keys = KeyboardUser::active()) {
        if (!keys->choose(popup, index))
            return false;
        // With staysOnRow false the shown row is not compared, for a popup that does not keep the
        // chosen row.
        if (staysOnRow && popup->currentIndex() != index) {
            m_fail(QStringLiteral("%1 shows \"%2\" after Return on \"%3\"")
                       .arg(popup->objectName(), popup->currentText(), row));
            return false;
        }
        return true;
    }
    QTest::mouseClick(popup, Qt::LeftButton);
    QAbstractItemView* view = popup->view();
    if (!waitUntil([view] { return view->isVisible(); }, std::chrono::seconds(5))) {
        m_fail(popup->objectName() + QStringLiteral(" did not open"));
        return false;
    }
    // The list ignores a release that comes at once after its opening, as from the same click
    // (its own timer, which a starved event loop may not have run by the end of the wait).
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    QCoreApplication::processEvents();
    // The row is turned into the model's index through the popup's own column and root, as the
    // list shows only that part of the model.
    const QModelIndex item = view->model()->index(index, popup->modelColumn(), popup->rootModelIndex());
    view->scrollTo(item);
    // The pointer brought onto the row moves the server's pointer and runs the events that
    // brings; the row is looked for again after them: a press beside the rows closes the list
    // without a choice.
    QTest::mouseMove(view->viewport(), view->visualRect(item).center());
    QPoint at;
    // A list that has closed also ends this wait, so the failure below can tell a closed list from
    // a row not found under the pointer.
    const bool onRow = waitUntil(
        [&] {
            at = view->visualRect(item).center();
            return !view->isVisible() || view->indexAt(at) == item;
        },
        std::chrono::seconds(5));
    if (!view->isVisible() || !onRow) {
        m_fail(QStringLiteral("%1 %2 before its row \"%3\" was clicked")
                   .arg(popup->objectName(), view->isVisible() ? QStringLiteral("had the row nowhere under the pointer")
                                                               : QStringLiteral("closed by itself"),
                        row));
        return false;
    }
    // Clicks the very point that passed the check; it is in the viewport's coordinates, as
    // visualRect gives them.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    // A closed list alone does not prove a choice, so the current row is compared as well.
    if (!waitUntil([view] { return !view->isVisible(); }, std::chrono::seconds(5)) ||
        (staysOnRow && popup->currentIndex() != index)) {
        m_fail(QStringLiteral("%1 shows \"%2\" after the click on \"%3\"")
                   .arg(popup->objectName(), popup->currentText(), row));
        return false;
    }
    return true;
}

bool PageDriver::type(QLineEdit* field, const QString& text)
{
    if (!field)
        return false;
    m_log.line(QStringLiteral("page %1: type \"%2\" into %3").arg(current()).arg(text, field->objectName()));
    if (KeyboardUser* keys = KeyboardUser::active())
        return keys->type(field, text);
    QTest::mouseClick(field, Qt::LeftButton);
    // Selects the old content, so the typed text replaces it instead of being added to it.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
    // Compares what the field holds, as a validator or a length limit may have refused some of the
    // characters.
    return field->text() == text;
}

}  // namespace zentyr::e2e
