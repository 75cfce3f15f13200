/*
 * Shows the before/after picture over a whole display and blocks its caller until the user leaves.
 * Construction builds the controls, places the window on the display, fits the canvas to the
 * picture and caches both views at screen resolution. runModal then shows the window and waits in
 * a local event loop, which ends whenever the window is hidden; Event_Close frees the cached
 * pictures and brings back the help and the menu bar. The caption's text and transparency are kept
 * on the owner page, and captions appear only between DoPresent and DoFinish, while the overlay
 * timer exists.
 */
#include "zentyrcal/pages/ProofFullScreenWindow.h"

#include "common/base/Utils.h"
#include "common/store/prefs/Preferences.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/texts/Vosk3_10_WizardStringsCHANGED.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "zentyrcal/wizard/InteractiveHelp.h"
#include "zentyrcal/wizard/WizardSheet.h"
#include "zentyrcal/pages/ProofCanvas.h"
#include "zentyrcal/pages/WizardProofer.h"
#include "zentyrcal/proof/canvas/BoxScaler.h"
#include "zentyrcal/proof/import/ImportFrame.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace zentyr::proof {

namespace {

// Null when the page has no sheet or the sheet has no help wired, so callers must test the result.
app::InteractiveHelp* helpOf(const WizardProofer& owner)
{
    return owner.sheet() ? owner.sheet()->helpIfWired() : nullptr;
}

}  // namespace

namespace {

using namespace ui::builder;

constexpr WindowSpec kWindowSpec = window(ProofFullScreenWindow::kCreatedWidth, ProofFullScreenWindow::kCreatedHeight)
                                       .framed(Frame::PlainBox)
                                       .titled(literal("Untitled"))
                                       .backIn(0x323232);
// The four lines start hidden and without length; they frame the canvas only for a user's own
// image, through RevealCustomFrame.
constexpr ControlSpec kControls[] = {
    control("FullScreenCanvas", "ProofCanvas",
            {0, 0, ProofFullScreenWindow::kCreatedWidth, ProofFullScreenWindow::kCreatedHeight})
        .anchoredTo(kAllEdges)
        .seeThrough()
        .noFocus(),
    line("LineL", {0, 0, 0, 0}, 1, 0x000000).hidden(),
    line("LineT", {0, 0, 0, 0}, 1, 0x000000).hidden(),
    line("LineB", {0, 0, 0, 0}, 1, 0x000000).hidden(),
    line("LineR", {0, 0, 0, 0}, 1, 0x000000).hidden(),
};
using W = ProofFullScreenWindow;
// The canvas ignores mouse presses in full screen, which is how a click on the picture reaches the
// window's handler.
constexpr Binding<W> kBindings[] = {
    on(kWindow, Event::KeyDown, &W::keyDown),
    on(kWindow, Event::MouseDown, &W::mouseDown),
};
const DeclareWindow kDeclared{declare("ProofFullScreenWindow", &kWindowSpec, {kControls}, kBindings)};

}  // namespace

ProofFullScreenWindow::ProofFullScreenWindow(WizardProofer& owner, const store::RecordGamma* gamma,
                                             ProofCanvas* mainCanvas)
    : fGamma(gamma), fMainProofCanvas(mainCanvas), fOwner(owner), m_kinds(KindRegistry::withPlainKinds())
{
    setObjectName(QStringLiteral("ProofFullScreenWindow"));
    m_kinds.add("ProofCanvas", [](QWidget* parent, const ControlSpec&, const BuildContext& context) -> QObject* {
        return new ProofCanvas(parent, context.help);
    });
    BuildContext context;
    context.kinds = &m_kinds;
    m_controls = build(*this, context, kWindowSpec, {kControls}, kBindings);
    installEventFilter(this);  // ahead of the tables' key handler
    setFocusPolicy(Qt::StrongFocus);
    // Must be set before Event_Open, which uses the pointer without testing it.
    fFullScreenCanvas = FullScreenCanvas();
    Event_Open();
    hideMenuBar();
}

ProofFullScreenWindow::~ProofFullScreenWindow()
{
    // The timer holds a reference to this window, so it goes first and cannot call into a window
    // being torn down.
    fOverlayTimer.reset();
    // Skipped when Event_Close has already run, so the help and the menu bar are not restored a
    // second time.
    if (!m_closed)
        Event_Close();
}

ZENTYR_CONTROL_OF(ProofFullScreenWindow, ProofCanvas, FullScreenCanvas)
ZENTYR_CONTROL_OF(ProofFullScreenWindow, ui::builder::LineShape, LineL)
ZENTYR_CONTROL_OF(ProofFullScreenWindow, ui::builder::LineShape, LineT)
ZENTYR_CONTROL_OF(ProofFullScreenWindow, ui::builder::LineShape, LineB)
ZENTYR_CONTROL_OF(ProofFullScreenWindow, ui::builder::LineShape, LineR)

std::array<ui::builder::LineShape*, 4> ProofFullScreenWindow::frameLines() const
{
    return {LineT(), LineB(), LineL(), LineR()};
}

// Reaches the page through the main canvas's guarded pointer, so the result is null once the page
// is destroyed; callers test for that.
WizardProofer* ProofFullScreenWindow::page() const
{
    return fMainProofCanvas ? fMainProofCanvas->fOwner.data() : nullptr;
}

void ProofFullScreenWindow::Event_Open()
{
    app::InteractiveHelp* help = helpOf(fOwner);
    // Recorded before the help is switched off, so that Event_Close turns it back on only if it
    // was on.
    fInteractiveHelpWasEnabled = help && help->IsEnabled();
    if (help)
        help->Disable();
    // Returning here leaves m_opened false, which makes runModal come back at once without showing
    // anything.
    if (!fGamma || !fMainProofCanvas) {
        hide();
        return;
    }
    setWindowTitle(base::Utils::GetApplicationName(false));
    // Placement 4: the whole screen of the display, in full-screen mode once shown where the
    // display is a screen of its own; an inactive display leaves the unplaced size.
    if (const QRect bounds = fOwner.viewerDisplayBounds(); !bounds.isEmpty()) {
        // Only an exact match of position and size counts. Bounds of 1920 by 1080 at (1920, 0) do
        // not match a screen of that size at (0, 0); m_screen then stays null and runModal uses a
        // plain show().
        for (QScreen* screen : QGuiApplication::screens())
            if (screen->geometry() == bounds)
                m_screen = screen;
        if (m_screen)
            setScreen(m_screen);
        ui::builder::setContentSize(*this, bounds.size());
        move(bounds.topLeft());
    }
    fFullScreenCanvas->setGeometry(0, 0, width(), height());
    fFullScreenCanvas->fIsFullScreen = true;
    // Saves the full window area as the shape that DoSetupInitialScaling restores before each fit.
    // The anchors are dropped afterwards so that resizing the window does not stretch the fitted
    // canvas.
    fFullScreenCanvas->SaveShape();
    ui::builder::setAnchors(*fFullScreenCanvas, 0);
    fFullScreenCanvas->fOwner = fMainProofCanvas->fOwner;
    const import::LargeImage* picture = page() ? page()->PictureToDrawMBS(true) : nullptr;
    for (ui::builder::LineShape* line : {LineT(), LineB(), LineL(), LineR()}) {
        line->setEnds(QLine(), kFrameThickness);
        line->setColour(QColor(kFrameGrey, kFrameGrey, kFrameGrey));
    }
    fFullScreenCanvas->EnableDragAndDrop(false);
    // Not even offered: a drop on the full-screen view does nothing, not even beep.
    fFullScreenCanvas->setAcceptDrops(false);
    // Without a calibrated picture there is nothing to show: the view ends before it covers
    // the display.
    if (!picture) {
        hide();
        return;
    }
    // Set only once a display, a main canvas and a calibrated picture are all there; runModal
    // relies on it.
    m_opened = true;
    DoSetupInitialScaling(picture->width(), picture->height());
}

void ProofFullScreenWindow::DoSetupInitialScaling(int64_t width, int64_t height)
{
    HideCustomFrame();
    fFullScreenCanvas->hide();
    // Back to the full area first, so that a repeated call fits within the whole window and not
    // within the previous fit. A picture of 1500 by 1000 gives a ratio of 1.5.
    fFullScreenCanvas->RestoreShape();
    fImageRatio = static_cast<double>(width) / static_cast<double>(height);
    fFullScreenCanvas->BestFitToShape(fImageRatio);
    if (IsCustomImage())
        RevealCustomFrame();
    // Comes after the fit because the cached pictures take their size from the canvas.
    DoSetupPictureCache();
    fFullScreenCanvas->show();
}

void ProofFullScreenWindow::DoSetupPictureCache()
{
    const double scale = backingScale();
    // Converts points to device pixels and drops the fraction: 1440 points at scale 2 give 2880,
    // and 1001 at 1.5 give 1501.
    const auto w = static_cast<int64_t>(fFullScreenCanvas->width() * scale);
    const auto h = static_cast<int64_t>(fFullScreenCanvas->height() * scale);
    WizardProofer* owner = page();
    if (!owner)
        return;
    // The two views are handled independently: a missing source or a failed scaling leaves that
    // view's cache as it was and does not stop the other.
    for (bool calibrated : {true, false}) {
        const import::LargeImage* source = owner->PictureToDrawMBS(calibrated);
        if (!source)
            continue;
        import::Picture scaled = boxScaledPicture(*source, w, h);
        if (scaled)
            (calibrated ? fCachedCalibratedPictureMBS : fCachedUncalibratedPictureMBS) = std::move(scaled);
    }
}

double ProofFullScreenWindow::backingScale() const { return m_backingScale ? m_backingScale() : devicePixelRatioF(); }

void ProofFullScreenWindow::RevealCustomFrame() { WizardProofer::frameCanvas(*fFullScreenCanvas, frameLines()); }

void ProofFullScreenWindow::HideCustomFrame()
{
    for (ui::builder::LineShape* line : frameLines())
        line->hide();
}

bool ProofFullScreenWindow::IsCustomImage() const { return page() && page()->IsCustomImage(); }

void ProofFullScreenWindow::ShowCalibratedOverlay(bool shortCaption)
{
    WizardProofer* owner = page();
    // Without the timer, so before DoPresent or after DoFinish, no caption is started.
    if (!owner || !owner->isBeforeAfterPage() || !fOverlayTimer)
        return;
    namespace S = texts::Vosk3_10_Strings;
    // Read at the time of the call, so Event_KeyDown switches the view first and the caption names
    // the new one.
    const bool after = owner->showsCalibratedView();
    const QString text = shortCaption
        ? (after ? S::IDS_Calibrated() : S::IDS_Uncalibrated())
        : (after ? S::IDS_Looking_At_Calibrated_View() : S::IDS_Looking_At_UnCalibrated_View());
    fIsUpdatingOverlay = true;
    // Integer division: a scale above 1.0 gets 12 steps, otherwise 25.
    const int steps = backingScale() > 1.0 ? 25 / 2 : 25;
    if (shortCaption)
        fOverlayTimer->StartOverlaySequence(text, false, 0.3, steps);
    else
        fOverlayTimer->StartOverlaySequence(text, true, 0.5, steps);
}

bool ProofFullScreenWindow::Event_KeyDown(const QString& key)
{
    // Code 32 is the space bar, the one key that keeps the view open: it swaps the views on a
    // before/after page and beeps elsewhere. Any other key, including one without text, leaves.
    if (!key.isEmpty() && key.at(0).unicode() == 32) {
        WizardProofer* owner = page();
        if (owner && owner->isBeforeAfterPage()) {
            owner->DoSwitchButton();
            ShowCalibratedOverlay(true);
        } else {
            fOwner.beepOnce();
        }
        return true;
    }
    leave();
    return true;
}

bool ProofFullScreenWindow::Event_MouseDown(int, int)
{
    leave();
    return true;
}

// Stops the animation before hiding. Hiding ends the event loop through hideEvent, while the
// cached pictures stay until Event_Close.
void ProofFullScreenWindow::leave()
{
    if (fOverlayTimer)
        fOverlayTimer->KillAnimation();
    hide();
}

// Hooked to hiding itself, so every way of hiding the window lets runModal return.
void ProofFullScreenWindow::hideEvent(QHideEvent*) { m_loop.quit(); }

bool ProofFullScreenWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A modifier alone is no key: Shift held flips the picture as on the page and keeps the view.
    if (watched == this && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock: return true;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ProofFullScreenWindow::runModal()
{
    if (!m_opened)
        return;
    if (m_screen)
        showFullScreen();
    else
        show();
    raise();
    activateWindow();
    setFocus();
    // exec() clears an earlier quit, so if the window was hidden again before this point, entering
    // the loop would leave nothing to end it.
    if (isVisible())
        m_loop.exec();
}

// Each call replaces any earlier timer with a new one bound to this window.
void ProofFullScreenWindow::DoPresent() { fOverlayTimer = std::make_unique<WindowRefreshTimer>(*this, m_clock); }

void ProofFullScreenWindow::DoFinish() { fOverlayTimer.reset(); }

void ProofFullScreenWindow::Event_Close()
{
    // Set first, so that the destructor does not run the closing again.
    m_closed = true;
    hide();
    import::freePicture(fCachedCalibratedPictureMBS);
    import::freePicture(fCachedUncalibratedPictureMBS);
    if (fInteractiveHelpWasEnabled)
        if (app::InteractiveHelp* help = helpOf(fOwner))
            help->Enable();
    if (QWidget* bar = programMenuBar(); bar && !bar->isVisible())
        bar->show();
}

void ProofFullScreenWindow::repaintOverlayCanvas()
{
    // repaint() draws at once, where update() would only queue a paint, so each caption step is on
    // screen before the call returns.
    if (fFullScreenCanvas)
        fFullScreenCanvas->repaint();
}

void ProofFullScreenWindow::setOverlayCaption(const QString& text, double transparency)
{
    // Only stores the values; nothing is redrawn until repaintOverlayCanvas.
    fOwner.fFullScreenOverlayText = text;
    fOwner.fFullScreenOverlayTransp = transparency;
}

void ProofFullScreenWindow::setOverlayTransparency(double transparency)
{
    fOwner.fFullScreenOverlayTransp = transparency;
}

void ProofFullScreenWindow::layoutOverlayCaption(bool fit)
{
    const import::LargeImage* cached = fOwner.PictureToDrawFullscreenCachedMBS(true);
    const import::LargeImage* own = fOwner.PictureToDrawMBS(true);
    // The screen-sized cache is preferred and the full picture stands in when there is none. The
    // caption is laid out a second time for the full picture, since the two can differ in size and
    // need their own positions.
    const import::LargeImage* plain = cached ? cached : own;
    if (!plain)
        return;
    QImage picture = imageOf(plain);
    fit ? fOwner.SetFullscreenOverlayParms(picture) : fOwner.CenterFullscreenOverlayParms(picture);
    if (!own)
        return;
    QImage ownPicture = imageOf(own);
    fit ? fOwner.SetFullscreenOverlayParmsUncached(ownPicture)
        : fOwner.CenterFullscreenOverlayParmsUncached(ownPicture);
}

// The calibrated sentence is used for sizing whichever view is showing.
QString ProofFullScreenWindow::sizingSentence() const
{
    return texts::Vosk3_10_Strings::IDS_Looking_At_Calibrated_View();
}

bool ProofFullScreenWindow::instructionsTurnedOff()
{
    store::Preferences* prefs = fOwner.viewerPreferences();
    // Without preferences this answers false, so the instructions count as still wanted.
    return prefs && prefs->GetValueBoolean(QString::fromLatin1(kInstructionsOffKey));
}

bool ProofFullScreenWindow::showInstructions()
{
    const auto& ask = fOwner.fullScreenInstructionsAlert();
    // With no alert wired or no display to place it on, nothing is asked and the answer is false.
    if (!ask || !fGamma)
        return false;
    return ask(texts::Vosk3_10_WizardStringsCHANGED::kIDS_SoftProof_Fullscreen_Instructions(),
               fGamma->GetMonitorHandle());
}

void ProofFullScreenWindow::storeInstructionsTurnedOff(bool turnedOff)
{
    // Without preferences the choice is dropped, and instructionsTurnedOff goes on answering
    // false.
    if (store::Preferences* prefs = fOwner.viewerPreferences())
        prefs->SetValue(QString::fromLatin1(kInstructionsOffKey), turnedOff);
}

void ProofFullScreenWindow::focusWindow()
{
    activateWindow();
    setFocus();
}

void ProofFullScreenWindow::hideMenuBar()
{
    if (QWidget* bar = programMenuBar(); bar && bar->isVisible())
        bar->hide();
}

}  // namespace zentyr::proof
