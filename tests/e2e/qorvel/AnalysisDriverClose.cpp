// The test windows closed by the window manager, one after another in one run on the display of
// --display-row under openbox: each window made active and Alt+F4 pressed on the server while
// its test waits behind it. Each close must end its test with the main window back on page 0,
// mapped on the server, and the display's LUT as before Begin; the next test is begun from there.
#include "tests/e2e/harness/SimulatedRig.h"
#include "tests/e2e/harness/WindowManagerClose.h"
#include "tests/e2e/qorvel/AnalysisDriver.h"

#include "common/texts/Qorvel_Strings1.h"
#include "zentyrcalqorvel/windows/main/QorvelWindows.h"
#include "zentyrcalqorvel/windows/measuring/RunPrompts.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace zentyr::e2e {
namespace {

using namespace std::chrono_literals;

constexpr int kGamutPage = 2, kOsdAskPage = 11, kOsdListPage = 12;
constexpr int kPatchReadingsBeforeClose = 2;
// The prompt mapped and focused before the window manager is asked.
constexpr int kCloseAfterMs = 500;
// The window manager's remap of a notice, on a loaded machine.
constexpr auto kNoticeOverPatchLimit = 60s;

}  // namespace

void AnalysisDriver::closeDialogFromOutside(const QString& textContains) { m_closeDialogContaining = textContains; }

bool AnalysisDriver::closeTakes(QWidget& dialog)
{
    if (m_closeDialogContaining.isEmpty() || !DialogAnswerer::dialogText(dialog).contains(m_closeDialogContaining))
        return false;
    m_closeDialogContaining.clear();
    QPointer<QWidget> window(&dialog);
    QTimer::singleShot(kCloseAfterMs, qApp, [this, window] {
        if (window)
            pressAltF4(*window);
    });
    return true;
}

void AnalysisDriver::pressAltF4(const QWidget& window)
{
    m_log.line(QStringLiteral("%1: Alt+F4 on %2 after %3 readings")
                   .arg(m_closing, window.objectName())
                   .arg(m_countsSeen - m_testStart));
    m_report.facts[m_closing + QStringLiteral(".mainViewableAtClose")] =
        viewableOnServer(main()) ? QStringLiteral("true") : QStringLiteral("false");
    if (!pressAltF4On(window))
        fail(QStringLiteral("xdotool could not press Alt+F4 on ") + window.objectName());
}

void AnalysisDriver::windowCloseSteps()
{
    const auto patchWindow = [this]() -> QWidget* {
        QWidget* patch = m_windows->testWindowsExist() ? m_windows->testWindows().openPatch() : nullptr;
        return patch && patch->isVisible() ? patch : nullptr;
    };
    const auto referenceFiles = [this]() -> QWidget* {
        QWidget* files = m_windows->testWindowsExist() ? m_windows->testWindows().openCalibrationAccuracy() : nullptr;
        return files && files->isVisible() ? files : nullptr;
    };
    const QString placeSensor = texts::Qorvel_Strings1::kPlaceSensorPrompt();
    const QString presetPrompt = texts::Qorvel_Strings1::kSetOSDTo();
    // Each close: its name (the facts' prefix), the test begun, and what brings its window up
    // once Begin has been pressed.
    const struct {
        const char* name;
        const char* test;
        std::function<void()> reach;
    } closes[] = {
        {"placeSensor", "gamut",
         [this, placeSensor] {
             then(
                 QStringLiteral("the gamut page"), [this] { return onPage(kGamutPage); },
                 [this, placeSensor] {
                     closeDialogFromOutside(placeSensor);
                     postClick(main().cmdNext_Page2());
                 });
         }},
        {"patch", "gamut",
         [this, patchWindow] {
             then(
                 QStringLiteral("the gamut page"), [this] { return onPage(kGamutPage); },
                 [this] {
                     m_answers.expect({.name = QStringLiteral("gamut: place the sensor"), .key = Qt::Key_Return});
                     // The patches wait for the close from the next reading on: on a loaded
                     // machine their five readings ended before the window manager stood the
                     // notice over them.
                     holdReadingsFrom(m_testStart + kPatchReadingsBeforeClose + 1);
                     postClick(main().cmdNext_Page2());
                 });
             then(
                 QStringLiteral("the gamut patches"),
                 [this, patchWindow] {
                     return patchWindow() && m_countsSeen >= m_testStart + kPatchReadingsBeforeClose;
                 },
                 [] {}, testLimit());
             // The measuring notice stands over the full-screen patch, as the user must see it,
             // once the window manager has taken the notice back as the patch's own (it maps it
             // again in its own time); then the patch is closed and the readings go on.
             const auto noticeOverPatch = [this, patchWindow] {
                 QWidget* patch = patchWindow();
                 const QWidget* notice = m_windows->testWindows().openProgress();
                 const bool shown = notice && notice->isVisible(), viewable = shown && viewableOnServer(*notice),
                            above = viewable && patch && stackedAbove(*notice, *patch);
                 // What is missing, said once as it changes: a run that waits in vain says why.
                 const QString state = QStringLiteral("the notice %1, %2 on the server, %3 the patch")
                                           .arg(shown ? "shown" : "not shown", viewable ? "viewable" : "not viewable",
                                                above ? "above" : "not above");
                 if (state != m_noticeState)
                     m_log.line(m_noticeState = state);
                 return patch && above;
             };
             then(
                 QStringLiteral("the measuring notice over the gamut patch"),
                 [patchWindow, noticeOverPatch] { return !patchWindow() || noticeOverPatch(); },
                 [this, patchWindow, noticeOverPatch] {
                     m_report.facts[QStringLiteral("patch.noticeOverPatch")] =
                         noticeOverPatch() ? QStringLiteral("true") : QStringLiteral("false");
                     if (QWidget* patch = patchWindow())
                         pressAltF4(*patch);
                     else
                         fail(QStringLiteral("the gamut patches ended before they were closed"));
                     // Before the program, from the event loop, takes the window manager's close.
                     letReadingsGo();
                 },
                 kNoticeOverPatchLimit);
         }},
        {"presetPrompt", "presets",
         [this, presetPrompt] {
             then(
                 QStringLiteral("the presets page"), [this] { return onPage(kOsdAskPage); },
                 [this] { QTest::mouseClick(main().cmdOSDpresent(), Qt::LeftButton); });
             then(
                 QStringLiteral("the preset list"), [this] { return onPage(kOsdListPage); },
                 [this, presetPrompt] {
                     if (main().lstOSDSettings()->count() == 0) {
                         typeInto(main().txtOSDSetting(), QStringLiteral("Native"));
                         QTest::mouseClick(main().cmdAddOSDSetting(), Qt::LeftButton);
                     }
                     m_answers.expect({.name = QStringLiteral("presets: place the sensor"), .key = Qt::Key_Return});
                     closeDialogFromOutside(presetPrompt);
                     postClick(main().cmdNextGotoOSDMeasurement());
                 });
         }},
        {"referenceFiles", "accuracy",
         [this, referenceFiles] {
             then(
                 QStringLiteral("the reference-file window"), [referenceFiles] { return referenceFiles() != nullptr; },
                 [this, referenceFiles] {
                     QPointer<QWidget> window(referenceFiles());
                     QTimer::singleShot(kCloseAfterMs, qApp, [this, window] {
                         if (window)
                             pressAltF4(*window);
                     });
                 });
         }},
    };
    for (const auto& close : closes) {
        const QString name = QString::fromLatin1(close.name);
        then(
            QStringLiteral("page 0 before closing the %1").arg(name), [this] { return backOnPageZero(); },
            [this, name, test = QString::fromLatin1(close.test)] {
                m_closing = name;
                countFrom(test);
                beginWith({test});
            });
        close.reach();
        then(
            QStringLiteral("the main window back after closing the %1").arg(name),
            [this, patchWindow] {
                return backOnPageZero() && main().PagePanel1()->currentIndex() == 0 && viewableOnServer(main()) &&
                    !patchWindow() && !QApplication::activeModalWidget();
            },
            [this, name] {
                noteAbandoned(name + QLatin1Char('.'));
                m_report.facts[name + QStringLiteral(".mainViewable")] = QStringLiteral("true");
            },
            30s);
    }
}

}  // namespace zentyr::e2e
