/*
 * Covers the display with the calibrated or uncalibrated picture until a key or press ends the
 * view. The constructor builds the canvas and frame lines and runs Event_Open, which turns
 * interactive help off, fits the canvas and caches both pictures at device resolution. runModal
 * then blocks in a nested event loop that any hide of the window ends. Event_Close, called
 * directly or by the destructor, frees the cache and restores help and the menu bar. Captions need
 * fOverlayTimer, which lives from DoPresent to DoFinish.
 */
#include "zentyrcal/proof/viewer/ProofFullScreenWindow.h"

#include "common/base/Utils.h"
#include "common/store/prefs/Preferences.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/texts/Vosk3_10_WizardStringsCHANGED.h"
#include "common/ui/builder/Canvas.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/InteractiveHelp.h"
#include "zentyrcal/app/WizardSheet.h"
#include "zentyrcal/proof/BoxScaler.h"
#include "zentyrcal/proof/viewer/ProofCanvas.h"
#include "zentyrcal/proof/viewer/WizardProofer.h"

#include <QKeyEvent>

namespace zentyr::proof {

namespace {

// Null without a sheet or without wired help, so callers must test the result.
app::InteractiveHelp* helpOf(const WizardProofer& owner)
{
    return owner.sheet() ? owner.sheet()->helpIfWired() : nullptr;
}

}  // namespace

ProofFullScreenWindow::ProofFullScreenWindow(WizardProofer& owner, const store::RecordGamma* gamma,
                                             ProofCanvas* mainCanvas)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), fGamma(gamma), fMainProofCanvas(mainCanvas), fOwner(owner)
{
    setObjectName(QStringLiteral("ProofFullScreenWindow"));
    setWindowTitle(QStringLiteral("Untitled"));
    resize(kCreatedWidth, kCreatedHeight);
    setMinimumSize(64, 64);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(kBackground, kBackground, kBackground));
    setPalette(palette);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);

    // The canvas and the four lines must exist before Event_Open, which sets them up. They are
    // children of the window, so Qt deletes them with it.
    fFullScreenCanvas = new ProofCanvas(true, this);
    fFullScreenCanvas->setObjectName(QStringLiteral("FullScreenCanvas"));
    fFullScreenCanvas->setGeometry(0, 0, kCreatedWidth, kCreatedHeight);
    fFullScreenCanvas->setFocusPolicy(Qt::NoFocus);
    static constexpr const char* kLineNames[] = {"LineT", "LineB", "LineL", "LineR"};
    for (size_t i = 0; i < m_lines.size(); ++i) {
        m_lines[i] = new ui::builder::LineShape(this);
        m_lines[i]->setObjectName(QString::fromLatin1(kLineNames[i]));
        m_lines[i]->hide();
    }
    Event_Open();
    hideMenuBar();
}

ProofFullScreenWindow::~ProofFullScreenWindow()
{
    // The timer was built on this window, so it goes before the rest is torn down. m_closed keeps
    // Event_Close from running a second time.
    fOverlayTimer.reset();
    if (!m_closed)
        Event_Close();
}

// The page comes from the main canvas and can be null, unlike fOwner, which is a reference;
// callers must test it.
WizardProofer* ProofFullScreenWindow::page() const
{
    return fMainProofCanvas ? fMainProofCanvas->fOwner.data() : nullptr;
}

void ProofFullScreenWindow::Event_Open()
{
    app::InteractiveHelp* help = helpOf(fOwner);
    // The state is read before Disable, or Event_Close could not tell whether help has to come
    // back on. Both early returns below come after this point, so closing restores help on those
    // paths too.
    fInteractiveHelpWasEnabled = help && help->IsEnabled();
    if (help)
        help->Disable();
    if (!fGamma || !fMainProofCanvas) {
        hide();
        return;
    }
    setWindowTitle(base::Utils::GetApplicationName(false));
    // The whole screen of the display; an inactive display leaves the unplaced size.
    const QRect bounds = fOwner.viewerDisplayBounds();
    if (!bounds.isEmpty())
        setGeometry(bounds);
    fFullScreenCanvas->setGeometry(0, 0, width(), height());
    fFullScreenCanvas->fIsFullScreen = true;
    // The shape saved here is the whole window, which DoSetupInitialScaling restores before each
    // fit.
    fFullScreenCanvas->SaveShape();
    fFullScreenCanvas->fOwner = fMainProofCanvas->fOwner;
    const import::LargeImage* picture = page() ? page()->PictureToDrawMBS(true) : nullptr;
    for (ui::builder::LineShape* line : {LineT(), LineB(), LineL(), LineR()}) {
        // The lines get only thickness and colour here, with empty ends; RevealCustomFrame passes
        // them on to be placed once the canvas is fitted.
        line->setEnds(QLine(), kFrameThickness);
        line->setColour(QColor(kFrameGrey, kFrameGrey, kFrameGrey));
    }
    fFullScreenCanvas->EnableDragAndDrop(false);
    // Without a calibrated picture there is nothing to show: the view ends before it covers
    // the display.
    if (!picture) {
        hide();
        return;
    }
    // Set only when there is a picture to show; runModal returns at once without it.
    m_opened = true;
    DoSetupInitialScaling(picture->width(), picture->height());
}

void ProofFullScreenWindow::DoSetupInitialScaling(int64_t width, int64_t height)
{
    HideCustomFrame();
    fFullScreenCanvas->hide();
    // Starting from the saved shape keeps a repeated call from fitting into the previous fit. The
    // frame and the cache follow the fit because both work from the canvas as fitted.
    fFullScreenCanvas->RestoreShape();
    // The casts keep the fraction: 3000 x 2000 gives 1.5, where integer division would give 1.
    fImageRatio = static_cast<double>(width) / static_cast<double>(height);
    fFullScreenCanvas->BestFitToShape(fImageRatio);
    if (IsCustomImage())
        RevealCustomFrame();
    DoSetupPictureCache();
    fFullScreenCanvas->show();
}

void ProofFullScreenWindow::DoSetupPictureCache()
{
    const double scale = backingScale();
    // The cache is sized in device pixels with the fraction cut off: a canvas 801 wide at scale
    // 1.25 gives 1001.
    const auto w = static_cast<int64_t>(fFullScreenCanvas->width() * scale);
    const auto h = static_cast<int64_t>(fFullScreenCanvas->height() * scale);
    WizardProofer* owner = page();
    if (!owner)
        return;
    for (bool calibrated : {true, false}) {
        const import::LargeImage* source = owner->PictureToDrawMBS(calibrated);
        if (!source)
            continue;
        import::Picture scaled = boxScaledPicture(*source, w, h);
        // A missing source or a failed scaling leaves that cache member as it was; the other view
        // is still tried.
        if (scaled)
            (calibrated ? fCachedCalibratedPictureMBS : fCachedUncalibratedPictureMBS) = std::move(scaled);
    }
}

// The m_backingScale callback, when set, takes precedence over the widget's own device pixel
// ratio.
double ProofFullScreenWindow::backingScale() const { return m_backingScale ? m_backingScale() : devicePixelRatioF(); }

void ProofFullScreenWindow::RevealCustomFrame() { WizardProofer::frameCanvas(*fFullScreenCanvas, m_lines); }

void ProofFullScreenWindow::HideCustomFrame()
{
    for (ui::builder::LineShape* line : m_lines)
        line->hide();
}

bool ProofFullScreenWindow::IsCustomImage() const { return page() && page()->IsCustomImage(); }

void ProofFullScreenWindow::ShowCalibratedOverlay(bool shortCaption)
{
    WizardProofer* owner = page();
    if (!owner || !owner->isBeforeAfterPage() || !fOverlayTimer)
        return;
    namespace S = texts::Vosk3_10_Strings;
    // The view is read at the time of the call, so Event_KeyDown switches first and the caption
    // names the view just reached.
    const bool after = owner->showsCalibratedView();
    const QString text = shortCaption
        ? (after ? S::IDS_Calibrated() : S::IDS_Uncalibrated())
        : (after ? S::IDS_Looking_At_Calibrated_View() : S::IDS_Looking_At_UnCalibrated_View());
    fIsUpdatingOverlay = true;
    // Integer division: 12 steps above scale 1.0, 25 otherwise.
    const int steps = backingScale() > 1.0 ? 25 / 2 : 25;
    if (shortCaption)
        fOverlayTimer->StartOverlaySequence(text, false, 0.3, steps);
    else
        fOverlayTimer->StartOverlaySequence(text, true, 0.5, steps);
}

bool ProofFullScreenWindow::Event_KeyDown(const QString& key)
{
    // Only the first character is tested. Empty text falls through to leave, and the result is
    // true in either case.
    if (!key.isEmpty() && key.at(0).unicode() == 32) {
        WizardProofer* owner = page();
        if (owner && owner->isBeforeAfterPage()) {
            owner->DoSwitchButton();
            ShowCalibratedOverlay(true);
        } else {
            // Off a before/after page there is no view to switch, so the space bar beeps and the
            // window stays up.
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

void ProofFullScreenWindow::leave()
{
    // The animation is stopped before the window goes. The hide reaches hideEvent, which ends
    // runModal's loop; the cached pictures stay until Event_Close.
    if (fOverlayTimer)
        fOverlayTimer->KillAnimation();
    hide();
}

void ProofFullScreenWindow::keyPressEvent(QKeyEvent* event)
{
    // Keys without text (arrows, function keys) end the view as any other key.
    Event_KeyDown(event->key() == Qt::Key_Space ? QStringLiteral(" ") : event->text());
}

void ProofFullScreenWindow::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    Event_MouseDown(at.x(), at.y());
}

void ProofFullScreenWindow::hideEvent(QHideEvent*) { m_loop.quit(); }

void ProofFullScreenWindow::runModal()
{
    if (!m_opened)
        return;
    show();
    raise();
    activateWindow();
    setFocus();
    // A quit that arrives before exec has no effect on it. Had the window been hidden during the
    // calls above, the loop would start with no hide left to end it.
    if (isVisible())
        m_loop.exec();
}

void ProofFullScreenWindow::DoPresent() { fOverlayTimer = std::make_unique<WindowRefreshTimer>(*this, m_clock); }

void ProofFullScreenWindow::DoFinish() { fOverlayTimer.reset(); }

void ProofFullScreenWindow::Event_Close()
{
    // Set first so that the destructor does not repeat the close.
    m_closed = true;
    hide();
    app::App::FreePictureMBS(fCachedCalibratedPictureMBS);
    app::App::FreePictureMBS(fCachedUncalibratedPictureMBS);
    // Help that was already off before the view opened stays off.
    if (fInteractiveHelpWasEnabled)
        if (app::InteractiveHelp* help = helpOf(fOwner))
            help->Enable();
    if (QWidget* bar = programMenuBar(); bar && !bar->isVisible())
        bar->show();
}

void ProofFullScreenWindow::repaintOverlayCanvas()
{
    // repaint draws before it returns, where update would only queue the paint.
    if (fFullScreenCanvas)
        fFullScreenCanvas->repaint();
}

void ProofFullScreenWindow::setOverlayCaption(const QString& text, double transparency)
{
    // The caption is kept on the owner, not on this window.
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
    // The cached picture is preferred; without it the full-size one serves both passes. imageOf
    // makes copies, so the calls below, which take a QImage by reference, cannot alter the stored
    // pictures.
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

QString ProofFullScreenWindow::sizingSentence() const
{
    // The calibrated wording is returned whichever view is shown.
    return texts::Vosk3_10_Strings::IDS_Looking_At_Calibrated_View();
}

bool ProofFullScreenWindow::instructionsTurnedOff()
{
    store::Preferences* prefs = fOwner.viewerPreferences();
    // Without preferences the answer is false, so the instructions count as not turned off.
    return prefs && prefs->GetValueBoolean(QString::fromLatin1(kInstructionsOffKey));
}

bool ProofFullScreenWindow::showInstructions()
{
    const auto& ask = fOwner.fullScreenInstructionsAlert();
    // False also stands for "not asked": no alert callback, or no gamma record to name the
    // monitor.
    if (!ask || !fGamma)
        return false;
    return ask(texts::Vosk3_10_WizardStringsCHANGED::kIDS_SoftProof_Fullscreen_Instructions(),
               fGamma->GetMonitorHandle());
}

void ProofFullScreenWindow::storeInstructionsTurnedOff(bool turnedOff)
{
    // Without preferences the choice is dropped silently.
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
