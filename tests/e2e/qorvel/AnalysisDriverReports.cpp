// The saved reports through "View Report" on page 0, as the user at the report window: every
// tab shown once (with a screenshot), a gamut and a gamma switch toggled and back, a zoom-in
// and a no-zoom click, Print (page set-up accepted, PDF output), the hidden RTF export, Close;
// then a report holding only a gamut section, and a damaged copy that is refused.
#include "tests/e2e/qorvel/AnalysisDriver.h"
#include "tests/e2e/qorvel/ShownTables.h"

#include "zentyrcalqorvel/app/QorvelShell.h"
#include "zentyrcalqorvel/windows/main/QorvelWindows.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <optional>

namespace zentyr::e2e {
namespace {

using namespace std::chrono_literals;

constexpr int kSections = 7;

void click(QWidget* widget, QPoint at = {})
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
    QApplication::processEvents();
}

// Where a tab's face is now: the rows are laid out anew at each paint (a selection may move them).
std::optional<QPoint> tabCentre(const qorvel::report::VuzedodeAquaTabPanelDeux& tabs, int64_t index)
{
    const auto rows = tabs.rows();
    for (const auto& row : rows)
        for (const auto& tab : row->Tabs)
            if (tab->Index == index)
                return QPoint(int(row->X + tab->X + tab->Width() / 2), int(row->Y + tab->Height() / 2));
    return std::nullopt;
}

/// Clicks the tab; false when it has no face.
bool clickTab(qorvel::report::VuzedodeAquaTabPanelDeux& tabs, int64_t index)
{
    const std::optional<QPoint> centre = tabCentre(tabs, index);
    if (!centre)
        return false;
    QTest::mouseMove(&tabs, *centre);
    click(&tabs, *centre);
    return true;
}

/// Written, and no dialog is up over the report window any more.
bool fileWritten(const QString& path, const QWidget& report)
{
    const QWidget* modal = QApplication::activeModalWidget();
    return QFileInfo(path).size() > 0 && (!modal || modal == &report);
}

}  // namespace

void AnalysisDriver::viewReport(const QString& file)
{
    m_files << file;
    postClick(main().ShowPrevious());
}

void AnalysisDriver::noteRefusalPlace(const QWidget& box)
{
    const QWidget* parent = box.parentWidget() ? box.parentWidget()->window() : nullptr;
    const auto yes = [](bool up) { return up ? QStringLiteral("true") : QStringLiteral("false"); };
    m_report.facts[QStringLiteral("refused.parent")] = parent ? parent->objectName() : QStringLiteral("none");
    m_report.facts[QStringLiteral("refused.mainVisible")] = yes(main().isVisible());
    m_report.facts[QStringLiteral("refused.reportVisible")] = yes(m_windows->report()().isVisible());
}

void AnalysisDriver::noteReport(const QString& prefix)
{
    qorvel::wndReport& report = m_windows->report()();
    QMap<QString, QString>& facts = m_report.facts;
    auto* tabs = report.tabs();
    QStringList names;
    for (int i = 0; i < int(tabs->tabs().size()); ++i)
        names << tabs->TabName(i);
    facts[prefix + QStringLiteral("tabs")] = names.join(';');
    for (int section = 0; section < kSections; ++section)
        facts[prefix + QStringLiteral("page%1").arg(section)] = report.sectionPage(section)->toPlainText();
    QStringList ratings;
    for (double rating : report.mMonitorRating)
        ratings << QString::number(rating, 'g', 17);
    facts[prefix + QStringLiteral("ratings")] = ratings.join(';');
    facts[prefix + QStringLiteral("sRGB")] = report.PercentSRGBText()->text();
    facts[prefix + QStringLiteral("displayName")] = report.lblDisplayName()->text();
    if (m_shownTables)
        for (const QString& section : {QStringLiteral("contrast"), QStringLiteral("osd"), QStringLiteral("uniformity")})
            facts[prefix + QStringLiteral("table.") + section] = m_shownTables->rows().value(section).join('\n');
    m_shownDocument = report.mReportXML().toString();
    facts[prefix + QStringLiteral("document")] = m_shownDocument;
}

void AnalysisDriver::noteHeader(const QString& prefix)
{
    qorvel::wndReport& report = m_windows->report()();
    QMap<QString, QString>& facts = m_report.facts;
    // A label the figures have not reached yet still holds its layout text ("NN% of P3").
    static const QRegularExpression placeholder(QStringLiteral("\\bNN\\b"));
    QStringList left;
    for (const QLabel* label : report.findChildren<QLabel*>())
        if (label->isVisible() && label->text().contains(placeholder))
            left << label->objectName() + QStringLiteral(": ") + label->text();
    facts[prefix + QStringLiteral("placeholders")] = left.join(';');
    QStringList percents;
    for (const QLabel* label :
         {report.PercentSRGBText(), report.PercentAdobeRGBText(), report.PercentDCIP3Text(), report.PercentNTSCText()})
        percents << (label->isVisible() ? label->text() : QStringLiteral("(hidden)"));
    facts[prefix + QStringLiteral("percents")] = percents.join(';');
    facts[prefix + QStringLiteral("windowShown")] = report.isVisible() ? QStringLiteral("yes") : QStringLiteral("no");
    const QString shot = QDir(m_options.outFolder).filePath(QStringLiteral("report-%1.png").arg(prefix.chopped(1)));
    if (report.grab().save(shot))
        facts[prefix + QStringLiteral("shot")] = shot;
}

void AnalysisDriver::showEveryTab()
{
    qorvel::wndReport& report = m_windows->report()();
    auto* tabs = report.tabs();
    QStringList shown;
    // The last first, so that every tab's click is a change.
    for (int64_t index = int64_t(tabs->tabs().size()) - 1; index >= 0; --index) {
        if (!clickTab(*tabs, index)) {
            fail(QStringLiteral("tab %1 has no face to click").arg(index));
            return;
        }
        QTest::qWait(100);
        shown << QStringLiteral("%1:%2:%3").arg(index).arg(tabs->TabValue()).arg(report.PagePanel1()->currentIndex());
        report.grab().save(QDir(m_options.outFolder).filePath(QStringLiteral("tab-%1.png").arg(index)));
    }
    m_report.facts[QStringLiteral("tabsShown")] = shown.join(';');
    m_log.line(QStringLiteral("tabs shown (tab:value:page): ") + shown.join(' '));
}

void AnalysisDriver::toggleSwitchesAndZoom()
{
    qorvel::wndReport& report = m_windows->report()();
    auto* tabs = report.tabs();
    QStringList seen;
    const auto showTab = [&](int64_t index) { (void)clickTab(*tabs, index); };
    showTab(0);
    const QString gamutBefore = report.GammutText()->toPlainText();
    for (int turn = 0; turn < 2; ++turn) {
        click(report.sRGBchkbx());
        seen << QStringLiteral("sRGB %1").arg(report.sRGBchkbx()->isChecked());
    }
    seen << QStringLiteral("gamut page kept %1").arg(report.GammutText()->toPlainText() == gamutBefore);
    click(report.zpGammut()->btnZoomIn());
    seen << QStringLiteral("zoom %1").arg(report.zpGammut()->ZoomValue());
    click(report.zpGammut()->btnZoomNone());
    seen << QStringLiteral("zoom %1").arg(report.zpGammut()->ZoomValue());
    showTab(1);
    for (int turn = 0; turn < 2; ++turn) {
        click(report.gamma22chkbx());
        seen << QStringLiteral("gamma 2.2 %1").arg(report.gamma22chkbx()->isChecked());
    }
    m_report.facts[QStringLiteral("switches")] = seen.join(';');
    m_log.line(QStringLiteral("switches and zoom: ") + seen.join(", "));
}

void AnalysisDriver::answerFile(QWidget& dialog, const QString& file)
{
    m_log.line(QStringLiteral("dialog (file): ") +
               DialogAnswerer::dialogText(dialog).replace('\n', QLatin1String(" | ")));
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QAbstractButton* accept = nullptr;
    for (QAbstractButton* button : buttons ? buttons->buttons() : QList<QAbstractButton*>())
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
            accept = button;
    if (!name || !accept) {
        fail(QStringLiteral("a file dialog without its name field or accept button"));
        return;
    }
    m_log.line(QStringLiteral("  \"%1\", click \"%2\"%3")
                   .arg(file.isEmpty() ? name->text() : file, accept->text(),
                        file.isEmpty() || QFileInfo::exists(file) ? QString() : QStringLiteral(" (no such file yet)")));
    if (auto* files = qobject_cast<QFileDialog*>(&dialog); files && file.isEmpty())
        m_savedReport = QDir(files->directory().absolutePath()).filePath(name->text());
    m_report.facts[QStringLiteral("fileDialogButtons")] += accept->text() + ';';
    // A file of the folder the panel shows is named by its own name, as a user picks it there.
    auto* panel = qobject_cast<QFileDialog*>(&dialog);
    const QFileInfo typed(file);
    if (panel && !file.isEmpty() && typed.isAbsolute() &&
        QDir(typed.absolutePath()) == QDir(panel->directory().absolutePath())) {
        pressAccept(&dialog, name, accept, typed.fileName(), 0, 0);
        return;
    }
    // An empty answer takes the suggested name.
    pressAccept(&dialog, name, accept, file.isEmpty() ? name->text() : file, 0, 0);
}

void AnalysisDriver::pressAccept(QPointer<QWidget> dialog, QPointer<QLineEdit> name, QPointer<QAbstractButton> accept,
                                 const QString& file, int tries, int untaken)
{
    constexpr int kTries = 10, kUntakenClicks = 3;
    if (!dialog || !dialog->isVisible() || !name || !accept)
        return;
    if (untaken == kUntakenClicks) {
        fail(QStringLiteral("the file dialog's \"%1\" took none of %2 clicks with nothing in their way (\"%3\" typed)")
                 .arg(accept->text())
                 .arg(kUntakenClicks)
                 .arg(file));
        return;
    }
    if (tries == kTries) {
        fail(QStringLiteral("the file dialog stayed after %1 clicks on its button").arg(kTries));
        return;
    }
    // The completer's list closed first: open (it may open a moment after the typing), it takes
    // the click for itself.
    if (QCompleter* completer = name->completer(); completer && completer->popup()->isVisible())
        QTest::keyClick(completer->popup(), Qt::Key_Escape);
    // The dialog's folder, read in the background, may replace the name once it has come.
    if (name->text() != file) {
        if (tries > 0)
            m_log.line(QStringLiteral("  the name field holds \"%1\": typed again").arg(name->text()));
        name->setFocus();
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, file);
        if (QCompleter* completer = name->completer(); completer && completer->popup()->isVisible())
            QTest::keyClick(completer->popup(), Qt::Key_Escape);
    }
    if (tries > 0)
        m_log.line(QStringLiteral("  the file dialog is still up (its button \"%1\" %2%3): click again")
                       .arg(accept->text(),
                            accept->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"),
                            QApplication::activePopupWidget() ? QStringLiteral(", a popup up: ") +
                                    QApplication::activePopupWidget()->metaObject()->className()
                                                              : QString()));
    // A popup that opened after the typing (the completer's, once the folder has been read)
    // takes the click for itself and closes: closed first, as a user's Escape does.
    if (QWidget* popup = QApplication::activePopupWidget())
        QTest::keyClick(popup, Qt::Key_Escape);
    // The open panel may keep its button disabled for a file it lists (seen for the reports
    // folder): the user then double-clicks the file's row.
    if (auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        list && !accept->isEnabled() && tries >= 3)
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
            const QModelIndex item = list->model()->index(row, 0, list->rootIndex());
            if (item.data().toString() != file)
                continue;
            m_log.line(QStringLiteral("  its button disabled: the row \"%1\" double-clicked").arg(file));
            const QPoint at = list->visualRect(item).center();
            if (list->indexAt(at) != item)
                break;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            break;
        }
    if (!dialog || !dialog->isVisible())
        return;
    // A click with nothing in its way: the button enabled and saying what the dialog does (a save
    // dialog says Open while it takes the name for a folder), the name as typed, no popup up.
    const auto* panel = qobject_cast<const QFileDialog*>(dialog.data());
    const bool intoAFolder =
        panel && panel->acceptMode() == QFileDialog::AcceptSave && accept->text() == QFileDialog::tr("&Open");
    const bool inNoWay =
        accept->isEnabled() && !intoAFolder && name->text() == file && !QApplication::activePopupWidget();
    // With the keys: Return in the name field, the dialog's default.
    if (KeyboardUser* keys = KeyboardUser::active()) {
        if (keys->reach(name, QStringLiteral("the file name")))
            keys->key(QStringLiteral("Return"));
    } else {
        QTest::mouseClick(accept, Qt::LeftButton);
    }
    QTimer::singleShot(300, qApp, [this, dialog, name, accept, file, tries, untaken = untaken + int(inNoWay)] {
        pressAccept(dialog, name, accept, file, tries + 1, untaken);
    });
}

void AnalysisDriver::answerPrint(QWidget& dialog, const QString& file)
{
    m_log.line(QStringLiteral("dialog (Print): ") +
               DialogAnswerer::dialogText(dialog).replace('\n', QLatin1String(" | ")));
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    const int pdf = printers ? printers->findText(QStringLiteral("PDF"), Qt::MatchContains) : -1;
    if (pdf < 0 || !name) {
        m_answers.clickButton(dialog, QStringLiteral("Cancel"));
        fail(QStringLiteral("the print dialog offers no PDF output"));
        return;
    }
    // The printer chosen with the keys, as a user steps through the list.
    printers->setFocus();
    for (int tries = 0; printers->currentIndex() != pdf && tries < printers->count(); ++tries)
        QTest::keyClick(printers, printers->currentIndex() < pdf ? Qt::Key_Down : Qt::Key_Up);
    name->setFocus();
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, file);
    m_log.line(QStringLiteral("  print: \"%1\" to %2").arg(printers->currentText(), file));
    if (!DialogAnswerer::clickButton(dialog, QStringLiteral("Print")))
        fail(QStringLiteral("no Print button on the print dialog"));
}

void AnalysisDriver::printAndExport()
{
    qorvel::wndReport& report = m_windows->report()();
    m_answers.expect(
        {.name = QStringLiteral("page set-up"), .textContains = QString(), .button = QStringLiteral("OK")});
    postClick(report.Print());
}

void AnalysisDriver::reportWindowSteps(const QString& prefix, ReportFrom from, std::function<void()> whenShown)
{
    const auto shown = [this, from] { return from == ReportFrom::RunsEnd ? runReportShown() : reportShown(); };
    const QDir out(m_options.outFolder);
    const QString pdf = out.filePath(QStringLiteral("report.pdf")), rtf = out.filePath(QStringLiteral("report.rtf"));
    if (m_keys) {
        // The keyboard's route ends at the report: shown, then closed by its Close.
        then(
            QStringLiteral("the report window"), shown,
            [this, prefix, whenShown] {
                noteReport(prefix);
                if (whenShown)
                    whenShown();
                m_report.facts[QStringLiteral("savedReport")] = m_savedReport;
                postClick(m_windows->report()().Close());
            });
        return;
    }
    then(
        QStringLiteral("the report window"), shown,
        [this, prefix, whenShown] {
            noteReport(prefix);
            if (whenShown)
                whenShown();
            showEveryTab();
            toggleSwitchesAndZoom();
            printAndExport();
        });
    then(
        QStringLiteral("the printed PDF"), [this, pdf] { return fileWritten(pdf, m_windows->report()()); },
        [this, rtf] {
            // The hidden Save command, through the window's accessor.
            m_files << rtf;
            QTimer::singleShot(0, qApp, [this] { m_windows->report()().Save_Action(); });
        });
    then(
        QStringLiteral("the RTF export"), [this, rtf] { return fileWritten(rtf, m_windows->report()()); },
        [this] {
            m_report.facts[QStringLiteral("afterPrint")] = m_windows->report()().mReportXML().toString();
            QTest::mouseClick(m_windows->report()().Close(), Qt::LeftButton);
        });
}

void AnalysisDriver::reportSteps()
{
    then(
        QStringLiteral("View Report"), [this] { return backOnPageZero(); }, [this] { viewReport(m_options.report); });
    reportWindowSteps(QString(), ReportFrom::File);
    then(
        QStringLiteral("View Report (gamut only)"), [this] { return backOnPageZero(); },
        [this] { viewReport(m_options.gamutOnly); });
    then(
        QStringLiteral("the gamut-only report"), [this] { return reportShown(); },
        [this] {
            noteReport(QStringLiteral("gamutOnly."));
            QTest::mouseClick(m_windows->report()().Close(), Qt::LeftButton);
        });
    then(
        QStringLiteral("View Report (damaged)"), [this] { return backOnPageZero(); },
        [this] {
            viewReport(m_options.damaged);  // its open-file answer first
            m_answers.expect({.name = QStringLiteral("refused"),
                              .textContains = QString(),
                              .button = QStringLiteral("OK"),
                              .before = [this](QWidget& box) { noteRefusalPlace(box); }});
        });
    then(
        QStringLiteral("the refusal"),
        [this] { return m_answers.count(QStringLiteral("refused")) == 1 && backOnPageZero(); },
        [this] {
            m_report.facts[QStringLiteral("damaged.kept")] =
                m_windows->report()().mReportXML().toString() == m_shownDocument ? QStringLiteral("yes")
                                                                                 : QStringLiteral("no");
            m_report.facts[QStringLiteral("answered")] = m_answers.answered().join(';');
        });
}

}  // namespace zentyr::e2e
