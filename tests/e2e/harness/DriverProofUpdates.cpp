// Updates and reports around a first calibration through the wizard's pages: with consent, the
// what's-new notice's Learn More, both first-run questions answered Yes and the automatic
// check's offer answered Later; without it, both questions No, the shared error dialog raised
// once with a code and, on the before/after page, Help > Software Update twice. The route to
// the saved profile and the overview's Quit are the first calibration's (DriverWizard.cpp).
#include "tests/e2e/harness/BellCounter.h"
#include "tests/e2e/harness/Driver.h"

#include "common/net/windows/SoftwareUpdateAvailable.h"
#include "common/net/windows/SoftwareUpdateCurrent.h"
#include "common/net/windows/SoftwareUpdateUpgrade.h"
#include "common/ui/DialogService.h"
#include "zentyrcal/ProgramShell.h"
#include "zentyrcal/app/AppDialog.h"
#include "zentyrcal/app/AppServices.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace zentyr::e2e {
namespace {

using namespace std::chrono_literals;

constexpr int kPollMs = 50;
constexpr int64_t kInjectedErrorCode = 4711;

QString yesNo(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

template <typename W>
W* visibleWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<W*>(window); found && found->isVisible())
            return found;
    return nullptr;
}

}  // namespace

void Driver::expectStartNotices()
{
    m_answers.expect(
        {.name = "what's new", .textContains = m_options.notice, .button = catalogue("DallowStrings.kLearnMore")});
    QTimer::singleShot(kPollMs, qApp, [this] { answerUpdateOffer(); });
}

void Driver::answerUpdateOffer()
{
    auto* offer = visibleWindow<net::SoftwareUpdateAvailable>();
    if (!offer) {
        if (!m_shell->exists() || !m_shell->instance().isVisible())
            QTimer::singleShot(kPollMs, qApp, [this] { answerUpdateOffer(); });
        return;
    }
    net::SoftwareUpdateUpgrade& free = *offer->FreeUpdate();
    m_report.facts.insert(QStringLiteral("offerFreeShown"), yesNo(free.isVisible()));
    m_report.facts.insert(QStringLiteral("offerPaidShown"), yesNo(offer->PaidUpgrade()->isVisible()));
    m_report.facts.insert(QStringLiteral("offerLatest"), free.mLatest()->text());
    m_log.line(
        QStringLiteral("update offered: \"%1\"; click \"%2\"").arg(free.mLatest()->text(), free.IDLATER()->text()));
    QTest::mouseClick(free.IDLATER(), Qt::LeftButton);
}

bool Driver::updatesRoute()
{
    return firstCalibration([this] {
        if (consentGiven())
            return beforeAfterViews();
        raiseInjectedError();
        return manualUpdateCheck(QStringLiteral("upToDateLatest")) &&
            manualUpdateCheck(QStringLiteral("missingLatest"));
    });
}

int Driver::bells()
{
    if (!m_bells) {
        m_bells = std::make_shared<BellCounter>();
        if (!m_bells->listening())
            m_log.line(QStringLiteral("no XKB on the run's server: its bells are not counted"));
    }
    return m_bells->rings();
}

void Driver::raiseInjectedError()
{
    const QString message = QStringLiteral("The end-to-end run's injected failure.");
    m_answers.expect({.name = "error dialog", .textContains = message, .button = catalogue("DialogStrings.IDS_OK")});
    m_log.line(QStringLiteral("the error dialog with code %1").arg(kInjectedErrorCode));
    (void)m_services->dialogs().error({.message = message,
                                       .where = QStringLiteral("e2e"),
                                       .what = QStringLiteral("injected"),
                                       .code = kInjectedErrorCode});
    m_report.facts.insert(QStringLiteral("errorDialogs"),
                          QString::number(m_answers.count(QStringLiteral("error dialog"))));
}

bool Driver::manualUpdateCheck(const QString& fact)
{
    QAction* menuItem = m_shell->instance().findChild<QAction*>(QStringLiteral("MenuItemSoftwareUpdate"));
    if (!menuItem) {
        fail(QStringLiteral("no Help > Software Update in the main window"));
        return false;
    }
    // The check runs inside the menu's action: its windows are answered by a poll meanwhile.
    bool checking = true;
    std::function<void()> poll = [&] {
        if (!checking)
            return;
        if (auto* current = visibleWindow<net::SoftwareUpdateCurrent>()) {
            m_report.facts.insert(fact, current->mLatest()->text());
            m_log.line(QStringLiteral("up to date: \"%1\"; OK").arg(current->mLatest()->text()));
            QTest::mouseClick(current->PB_OK1(), Qt::LeftButton);
        } else if (auto* offer = visibleWindow<net::SoftwareUpdateAvailable>()) {
            m_report.facts.insert(fact, QStringLiteral("offer: ") + offer->FreeUpdate()->mLatest()->text());
            QTest::mouseClick(offer->FreeUpdate()->IDLATER(), Qt::LeftButton);
        }
        QTimer::singleShot(kPollMs, qApp, poll);
    };
    m_log.line(QStringLiteral("Help > Software Update"));
    const int bellsBefore = bells();
    QTimer::singleShot(kPollMs, qApp, poll);
    menuItem->trigger();
    checking = false;
    // Whatever the check still has queued comes out before the next step.
    QTest::qWait(300);
    m_report.facts.insert(fact + QStringLiteral(":bells"), QString::number(bells() - bellsBefore));
    m_log.line(QStringLiteral("the check ended: \"%1\"").arg(m_report.facts.value(fact)));
    return m_answers.unexpected().isEmpty();
}

}  // namespace zentyr::e2e
