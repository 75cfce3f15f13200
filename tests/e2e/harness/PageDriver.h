#pragma once
// The user at the wizard's pages: finds the page's controls by the object names of their
// tables and acts on the real windows with mouse and key events only (a click on Next, a tick,
// a popup opened and a row clicked, text typed). Every page entry is recorded with the sheet's
// page number; a page that does not come within its time fails the run. The calls wait in
// nested event loops, so the dialog answers and the driver's polls go on meanwhile.
#include "tests/e2e/harness/DialogAnswerer.h"
#include "tests/e2e/harness/RunLog.h"

#include <QList>
#include <QString>

#include <chrono>
#include <functional>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QWidget;

namespace zentyr::app {
class AppDialog;
class WizardPage;
class WizardSheet;
}  // namespace zentyr::app

namespace zentyr::e2e {

class PageDriver {
public:
    using Fail = std::function<void(const QString& why)>;

    PageDriver(RunLog& log, const DialogAnswerer& answers, Fail fail);

    /// Binds to the main window and starts recording the page entries (the page shown first).
    bool attach(QWidget& mainWindow);
    const QList<int>& entries() const { return m_entries; }
    /// The entered numbers that showed a stand-in page instead of a real one.
    const QList<int>& stubs() const { return m_stubs; }
    int current() const;
    app::AppDialog* window() const { return m_window; }
    app::WizardSheet* sheet() const;

    /// Waits for that page shown; false (and the run failed) when it does not come in time or
    /// an unexpected dialog came first.
    bool waitForPage(int number, std::chrono::milliseconds limit = std::chrono::seconds(20));
    /// Waits until the condition holds, the event loop running; false on time-out (not failed).
    bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit);
    /// Told of each page waitForPage saw come, once it has settled.
    std::function<void(int number)> onShown;

    /// The current page's control of that name (and builder index, -1 for any); nullptr and the
    /// run failed when it is not there.
    template <typename T>
    T* control(const QString& name, int index = -1)
    {
        return qobject_cast<T*>(find(name, index));
    }

    bool click(QAbstractButton* button, const QString& what);
    /// Turns the current page's check box or radio button of that name and index on, with a
    /// click unless it is on already.
    bool turnOn(const QString& name, int index, const QString& what);
    bool next() { return clickWizardButton(true); }
    bool back() { return clickWizardButton(false); }
    /// Opens the popup with a click and clicks the row reading that text. A popup of commands
    /// (staysOnRow false) goes back to its heading once it has run the row's command.
    bool choose(QComboBox* popup, const QString& row, bool staysOnRow = true);
    /// Clicks into the field, selects what it holds and types the text over it.
    bool type(QLineEdit* field, const QString& text);

private:
    QWidget* find(const QString& name, int index);
    bool clickWizardButton(bool forward);
    void noteEntry();

    RunLog& m_log;
    const DialogAnswerer& m_answers;
    Fail m_fail;
    app::AppDialog* m_window = nullptr;  ///< the one main window, alive while the program runs
    QList<int> m_entries;
    QList<int> m_stubs;
};

}  // namespace zentyr::e2e
