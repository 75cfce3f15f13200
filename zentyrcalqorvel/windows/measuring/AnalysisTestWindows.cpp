/*
 * Gives the running tests one place from which to show, fill, hide and close the target, the
 * patch, the notices and the prompts. The constructor hands each window's holder a maker; showing
 * or filling a window fetches it through its accessor, while hiding and closing touch it only if
 * it is open. The methods that show or change windows insist on the GUI thread, whereas
 * patchSeenThroughout and patchShownNow carry their look there and wait for the answer. Once a
 * full-screen window has been shown, the open notices are placed over it again.
 */
#include "zentyrcalqorvel/windows/measuring/AnalysisTestWindows.h"

#include "common/base/MainThreadCall.h"
#include "zentyrcalqorvel/windows/measuring/ModalShow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QWindow>

namespace zentyr::qorvel {
namespace {

// How long a worker waits for the GUI thread to look at the patch.
constexpr std::chrono::milliseconds kLookLimit{5000};

template <class W>
std::function<W*()> maker(const TestWindowServices& services)
{
    // Captures the services by reference and reads them only when a window is made, so they must
    // live as long as the maker does.
    return [&services] { return new W(services); };
}

// A member that closes or hides other test windows.
template <class W>
std::function<W*()> maker(const TestWindowServices& services, TestWindows& windows)
{
    return [&services, &windows] { return new W(services, windows); };
}

// A full-screen window, which tells its owner when the window manager closes it.
template <class W>
std::function<W*()> fullScreenMaker(AnalysisTestWindows& windows)
{
    return [&windows] {
        auto* made = new W(windows.services());
        // With the new window as context object, the connection ends when that window is
        // destroyed.
        QObject::connect(made, &FullScreenTestWindow::closedFromOutside, made,
                         [&windows] { windows.fullScreenClosedFromOutside(); });
        return made;
    };
}

}  // namespace

// The makers are given the member m_services, not the parameter, which has been moved from. They
// keep references to it and to this object, so the object must stay at its address while a window
// can still be made.
AnalysisTestWindows::AnalysisTestWindows(TestWindowServices services)
    : m_services(std::move(services)), m_target(fullScreenMaker<qorvel::wndTarget>(*this)),
      m_patch(fullScreenMaker<qorvel::wndPatch>(*this)),
      m_placeSensor(maker<qorvel::wndPlaceSensor>(m_services, *this)),
      m_calibrationProgress(maker<qorvel::wndCalibrationProgress>(m_services)),
      m_next(maker<qorvel::wndNext>(m_services)), m_progress(maker<qorvel::wndProgress>(m_services, *this)),
      m_osdSettings(maker<qorvel::wndOSDSettings>(m_services, *this)),
      m_uniformityPrompt(maker<qorvel::wndPlaceSensorToMeasureUniformity>(m_services, *this)),
      m_calibrationAccuracy(maker<qorvel::wndCalibrationAccuracy>(m_services, *this))
{
}

QWidget* AnalysisTestWindows::shownFullScreen() const
{
    // The patch comes first: with both windows visible, notices are tied to the patch. A window
    // that exists but is hidden does not count.
    for (QWidget* window : {static_cast<QWidget*>(m_patch.open()), static_cast<QWidget*>(m_target.open())})
        if (window && window->isVisible())
            return window;
    return nullptr;
}

void AnalysisTestWindows::standOverFullScreen(QWidget& notice)
{
    QWidget* under = shownFullScreen();
    if (!under)
        return;
    // A window manager keeps an active full-screen window in a layer above the normal windows
    // (openbox does): only its transients stand over it. The transient parent is read as the
    // window is mapped: a notice about to be shown is given it first; one already up is mapped
    // again.
    const bool shown = notice.isVisible();
    // A widget never shown may have no native window yet, and windowHandle() would then be null;
    // winId() forces its creation.
    if (!shown)
        notice.winId();
    QWindow* window = notice.windowHandle();
    QWindow* fullScreen = under->windowHandle();
    // A notice already tied to this full-screen window is not hidden and mapped again, so repeated
    // calls leave it on screen undisturbed.
    if (window && fullScreen && window->transientParent() != fullScreen) {
        window->setTransientParent(fullScreen);
        if (shown) {
            notice.hide();
            notice.show();
        }
    }
    if (shown)
        notice.raise();
}

void AnalysisTestWindows::showNotice(QWidget& notice)
{
    // The first call sets the transient parent before the notice is mapped. The second finds it
    // visible with the parent already in place, so it only raises it.
    standOverFullScreen(notice);
    notice.show();
    standOverFullScreen(notice);
}

// A notice that is open but hidden gets its transient parent here and stays hidden.
void AnalysisTestWindows::standNoticesOverFullScreen()
{
    if (qorvel::wndProgress* notice = m_progress.open())
        standOverFullScreen(*notice);
    if (qorvel::wndCalibrationProgress* notice = m_calibrationProgress.open())
        standOverFullScreen(*notice);
}

void AnalysisTestWindows::fullScreenClosedFromOutside()
{
    // The accuracy window takes precedence: while it is open, its own Cancel ends the work, and
    // otherwise the running test is abandoned.
    if (qorvel::wndCalibrationAccuracy* accuracy = openCalibrationAccuracy())
        accuracy->Cancel_Action();
    else
        abandonRunningTest(m_services, *this);
}

void AnalysisTestWindows::showTarget()
{
    requireGuiThread("showTarget");
    target().show();
    // Must follow show(): shownFullScreen counts visible windows only, so before it the notices
    // could not be tied to the target.
    standNoticesOverFullScreen();
}

void AnalysisTestWindows::hideTarget()
{
    requireGuiThread("hideTarget");
    // Goes through open(), so a target that does not exist is not made merely to be hidden.
    if (qorvel::wndTarget* window = m_target.open())
        window->hide();
}

void AnalysisTestWindows::closeTarget()
{
    requireGuiThread("closeTarget");
    m_target.closeIfOpen();
}

void AnalysisTestWindows::showPlaceSensorPrompt()
{
    requireGuiThread("showPlaceSensorPrompt");
    showModal(placeSensor(), m_services.dialogs);
}

void AnalysisTestWindows::showPatch()
{
    requireGuiThread("showPatch");
    patch().show();
    standNoticesOverFullScreen();
}

void AnalysisTestWindows::hidePatch()
{
    requireGuiThread("hidePatch");
    if (qorvel::wndPatch* window = m_patch.open())
        window->hide();
}

void AnalysisTestWindows::closePatch()
{
    requireGuiThread("closePatch");
    m_patch.closeIfOpen();
}

// Sets the three flags together, so a caller has to pass the wanted value of each; none keeps its
// earlier state.
void AnalysisTestWindows::setPatchModes(bool checkboard, bool uniformity, bool showUniformityResult)
{
    requireGuiThread("setPatchModes");
    qorvel::wndPatch& window = patch();
    window.checkboard = checkboard;
    window.uniformity = uniformity;
    window.showuniformityresult = showUniformityResult;
}

void AnalysisTestWindows::setPatchNumber(int cell)
{
    requireGuiThread("setPatchNumber");
    patch().patchnumber = cell;
}

void AnalysisTestWindows::setPatchColour(PatchColour colour)
{
    requireGuiThread("setPatchColour");
    qorvel::wndPatch& window = patch();
    window.patchcolor = colour;
    window.patchcolorNS = colour;
}

void AnalysisTestWindows::refreshPatch()
{
    requireGuiThread("refreshPatch");
    patch().Refresh();
}

// True is no proof that the patch was seen: it is also the answer without an open patch, and for
// every end of the wait except NotShown. A caller with a stop condition has to check that itself.
bool AnalysisTestWindows::awaitPatchShown(const std::function<bool()>& stopped)
{
    requireGuiThread("awaitPatchShown");
    qorvel::wndPatch* window = m_patch.open();
    if (!window || QGuiApplication::platformName() == QLatin1String("offscreen"))
        return true;  // no screen to read back
    // The wait processes events, which may destroy the window; the QPointer then turns null and
    // the wait ends as if the patch were shown.
    const QPointer<qorvel::wndPatch> shown(window);
    return ui::awaitPatch([&] { return !shown || shown->onScreen(); }, stopped,
                          [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 10); }) !=
        ui::PatchWaitEnd::NotShown;
}

namespace {

// One look at the patch on the GUI thread, which alone may read the screen; false where it did
// not come to it (the quit under way) within the limit.
bool lookOnGuiThread(const std::function<bool()>& look)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return true;  // no screen to read back
    bool seen = false;
    // False has two causes the caller cannot tell apart: the look was not completed in time, or it
    // was made and answered no.
    return base::callOnMainThread([&] { seen = look(); }, kLookLimit) && seen;
}

}  // namespace

bool AnalysisTestWindows::patchSeenThroughout()
{
    return lookOnGuiThread([this] {
        // The holder is read inside the look, hence on the GUI thread. With no patch open there is
        // nothing to fault, and the answer is true.
        qorvel::wndPatch* window = m_patch.open();
        return !window || window->seenThroughout();
    });
}

bool AnalysisTestWindows::patchShownNow()
{
    return lookOnGuiThread([this] {
        qorvel::wndPatch* window = m_patch.open();
        return !window || window->onScreen();
    });
}

QRect AnalysisTestWindows::patchGeometry() const
{
    requireGuiThread("patchGeometry");
    return m_patch.get().geometry();
}

// Stores the figures only; the flag showuniformityresult is left to setPatchModes.
void AnalysisTestWindows::setUniformityResults(const UniformityResults& results)
{
    requireGuiThread("setUniformityResults");
    qorvel::wndPatch& window = patch();
    window.measuredluminance = results.measuredLuminance;
    window.differencepercentage = results.differencePercentage;
    window.IREpercentage = results.irePercentage;
}

void AnalysisTestWindows::showProgress()
{
    requireGuiThread("showProgress");
    showNotice(progress());
}

void AnalysisTestWindows::hideProgress()
{
    requireGuiThread("hideProgress");
    if (qorvel::wndProgress* window = m_progress.open())
        window->hide();
}

void AnalysisTestWindows::closeProgress()
{
    requireGuiThread("closeProgress");
    m_progress.closeIfOpen();
}

void AnalysisTestWindows::refreshProgress()
{
    requireGuiThread("refreshProgress");
    // repaint() paints before it returns, whereas update() would wait for the event loop.
    progress().repaint();
}

void AnalysisTestWindows::showPresetPrompt(const QString& text)
{
    requireGuiThread("showPresetPrompt");
    qorvel::wndOSDSettings& prompt = osdSettings();
    prompt.setText(text);
    showModal(prompt, m_services.dialogs);
}

void AnalysisTestWindows::showUniformityPrompt(QPoint place)
{
    requireGuiThread("showUniformityPrompt");
    qorvel::wndPlaceSensorToMeasureUniformity& prompt = uniformityPrompt();
    prompt.move(place);
    showModal(prompt, m_services.dialogs);
}

// Each call makes a new window outside the holders, so no hide or close method here reaches it.
void AnalysisTestWindows::showUniformityResult(const QString& text)
{
    requireGuiThread("showUniformityResult");
    auto* result = new qorvel::wndNextUniformityResult(m_services);  // deletes itself on close
    result->setText(text);
    showModal(*result, m_services.dialogs);
}

void AnalysisTestWindows::showCalibrationProgress()
{
    requireGuiThread("showCalibrationProgress");
    // The calibration that follows holds the GUI thread: the prompt is painted before it.
    showNotice(calibrationProgress());
    // No null check is needed, as the line above has just fetched and shown this window.
    m_calibrationProgress.open()->repaint();
}

void AnalysisTestWindows::closeCalibrationProgress()
{
    requireGuiThread("closeCalibrationProgress");
    m_calibrationProgress.closeIfOpen();
}

}  // namespace zentyr::qorvel
