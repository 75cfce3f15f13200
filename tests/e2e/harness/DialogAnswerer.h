#pragma once
// Answers the program's real dialogs as a user would: the dialog service's observer hears of
// each one once it is up; its texts (title, labels, fields) are written to the run's log and
// matched against the answers the driver expects now; the matching answer clicks its button
// (or types its key) on the real window through QTest. A dialog nobody expected is logged
// with its text, kept for the driver to fail the run with, and closed without a button, so
// the run goes on to its end instead of waiting for ever.
#include "common/ui/DialogService.h"
#include "tests/e2e/harness/RunLog.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QWidget;

namespace zentyr::e2e {

struct ExpectedDialog {
    QString name{};          ///< for the log
    QString textContains{};  ///< found in the dialog's texts (case-sensitive)
    QString button{};        ///< the caption to click; empty: type `key`
    QString type{};          ///< typed into the dialog's focused field first (a file dialog's name)
    Qt::Key key = Qt::Key_Return;
    bool repeats = false;                           ///< answers every such dialog, not only the next
    std::function<void(QWidget& dialog)> before{};  ///< what the user sets in the dialog before the answer
};

class DialogAnswerer {
public:
    explicit DialogAnswerer(RunLog& log) : m_log(log) {}

    void expect(ExpectedDialog answer) { m_expected << std::move(answer); }
    void clearExpected() { m_expected.clear(); }
    /// To hand to DialogService::setObserver.
    ui::DialogService::Observer observer();

    /// The names of the answers used, in order.
    const QStringList& answered() const { return m_answered; }
    /// The texts of the dialogs nobody expected.
    const QStringList& unexpected() const { return m_unexpected; }
    /// How many dialogs matched `name`.
    int count(const QString& name) const { return int(m_answered.count(name)); }

    /// Every text a dialog shows, one a line: its title, its labels, its text fields.
    static QString dialogText(const QWidget& dialog);
    /// Clicks the visible button of that caption (mnemonic marks ignored); false when none.
    static bool clickButton(QWidget& dialog, const QString& caption);

private:
    void answer(QWidget& dialog, ui::DialogKind kind);
    static QAbstractButton* enabledButton(QWidget& dialog, const QString& caption);

    RunLog& m_log;
    QList<ExpectedDialog> m_expected;
    QStringList m_answered;
    QStringList m_unexpected;
};

}  // namespace zentyr::e2e
