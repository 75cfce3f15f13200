// The wizard's pictures as the screen shows them: at each page of the first calibration's route
// a shot of the whole screen as the X server holds it, with where each picture control of the
// page stands on it; then the run from page 1 cancelled at its brightness step, with the LUT
// before the run, at the Cancel and after it.
#include "tests/e2e/E2eSession.h"
#include "tests/e2e/harness/Driver.h"

#include "zentyrcal/app/AppDialog.h"
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/wizard/WizardSheet.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace zentyr::e2e {
namespace {

using namespace std::chrono_literals;

struct PagePictures {
    int page;
    std::initializer_list<const char*> controls;
};
// The controls whose pictures the route's pages show.
const PagePictures kPictures[] = {
    {54, {"CalibrateMonitorIcon", "SoftProofIcon"}},
    {12, {"WarmupPict", "LightingPict", "DisplayCtlsPict", "PluginPict"}},
    {25, {"LCDIcon", "LaptopIcon", "ProjectorIcon"}},
    {15, {"ControlsIcon"}},
    {21, {"MonitorIcon"}},
    {34, {"Canvas1", "Canvas3"}},
    {18, {"Canvas2"}},
    {1, {"PlaceZentyrCanvas"}},
};

}  // namespace

QString rampNow()
{
    const auto ramp = outputRamp(qEnvironmentVariable("DISPLAY"), 0);
    return ramp ? rampText(*ramp) : QString();
}

void Driver::snapPage(int number, const QString& as)
{
    if (m_options.shotsFolder.isEmpty() || !m_pages.window())
        return;
    // The page as the user sees it once its own notices are answered.
    m_pages.waitUntil([] { return QApplication::activeModalWidget() == nullptr; }, 10s);
    QTest::qWait(300);
    QScreen* screen = m_pages.window()->screen();
    const QString name = as.isEmpty() ? QStringLiteral("page-%1").arg(number) : as;
    const QString file = QDir(m_options.shotsFolder).filePath(name + QStringLiteral(".png"));
    if (!screen || !screen->grabWindow(0).save(file, "PNG")) {
        fail(QStringLiteral("no shot of page %1 in %2").arg(number).arg(file));
        return;
    }
    m_report.facts.insert(QStringLiteral("shot:") + name, file);
    app::WizardPage* page = m_pages.sheet() ? m_pages.sheet()->CurrentPage() : nullptr;
    for (const PagePictures& pictures : kPictures) {
        if (pictures.page != number || !page || !as.isEmpty())
            continue;
        for (const char* control : pictures.controls) {
            const QWidget* shown = page->findChild<QWidget*>(QString::fromLatin1(control));
            QString where = QStringLiteral("hidden");
            if (shown && shown->isVisible()) {
                const QRect r(shown->mapToGlobal(QPoint(0, 0)) - screen->geometry().topLeft(), shown->size());
                where = QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
            }
            m_report.facts.insert(QStringLiteral("picture:%1:%2").arg(number).arg(QLatin1String(control)), where);
        }
    }
    m_log.line(QStringLiteral("page %1 shot: %2").arg(number).arg(file));
}

// The two boxes of the brightness step the runs that stop there answer OK.
void Driver::expectBrightnessPrompts()
{
    expectBrightnessInstructions();
    // Place the Sensor, entered again, asks the user to stay for the brightness once more.
    const QString stay = catalogue("Vosk3_10_WizardStringsCHANGED.IDS_CAL_PlaceSensor1");
    m_answers.expect({.name = "brightness prompt again",
                      .textContains = stay.left(stay.indexOf(QLatin1Char('.'))),
                      .button = catalogue("DialogStrings.IDS_OK")});
}

bool Driver::cancelAtBrightnessStep()
{
    m_report.facts.insert(QStringLiteral("rampOnPage1"), rampNow());
    expectBrightnessPrompts();
    pressCancelOnceAdjusting();
    m_watchdog.arm(QStringLiteral("the calibration cancelled at its brightness step"), kMeasureLimit);
    if (!m_pages.next())
        return false;
    m_pages.waitUntil([this] { return m_answers.count(QStringLiteral("brightness prompt again")) > 0; }, 10s);
    QTest::qWait(500);
    m_report.facts.insert(QStringLiteral("pageAfterCancel"), QString::number(m_pages.current()));
    m_report.facts.insert(QStringLiteral("rampAfterCancel"), rampNow());
    snapPage(m_pages.current(), QStringLiteral("after-cancel"));
    return true;
}

void Driver::pressCancelOnceAdjusting()
{
    // The brightness step is under way once its instructions have been answered.
    if (m_answers.count(QStringLiteral("brightness instructions")) > 0) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible() || !window->inherits("zentyr::engine::CalibrateDialog"))
                continue;
            auto* cancel = window->findChild<QPushButton*>(QStringLiteral("ID_Cancel"));
            if (!cancel || !cancel->isVisible() || !cancel->isEnabled())
                continue;
            // What the measurement left in the LUT, as the user turns the brightness.
            QTest::qWait(1000);
            m_report.facts.insert(QStringLiteral("rampAtBrightness"), rampNow());
            snapPage(1, QStringLiteral("brightness-step"));
            m_log.line(QStringLiteral("calibration window: Cancel at the brightness step"));
            QTest::mouseClick(cancel, Qt::LeftButton);
            return;
        }
    }
    QTimer::singleShot(50, qApp, [this] { pressCancelOnceAdjusting(); });
}

}  // namespace zentyr::e2e
