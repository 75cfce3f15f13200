/*
 * Builds a window from static tables, sizes it to one screen and drives the canvas inside it. The
 * constructor does the whole set-up while the window is hidden: the tables create the controls,
 * then Event_Open picks the screen, matches the colour space, binds the canvas to the preview and
 * fits it to the picture's ratio. After that, keys and presses either change the canvas's view and
 * the caption or hide the window, which ends ShowModal. The menu bar hidden by the constructor
 * comes back in Event_CancelClose, so the window has to be closed, not just hidden.
 */
#include "zentyrcal/proof/ProofFullScreenWindowV2.h"

#include "common/ui/DialogContext.h"
#include "common/ui/RunUntilClosed.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/KindRegistry.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "platform/display/DisplayServices.h"
#include "zentyrcal/proof/SimpleFullscreenCanvasV2.h"
#include "zentyrcal/proof/SoftProofCanvas.h"
#include "zentyrcal/proof/SoftProofColour.h"
#include "zentyrcal/proof/SoftProofDialog.h"
#include "zentyrcal/proof/canvas/ProgramMenuBar.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include <lcms2.h>

namespace zentyr::proof {
namespace {

using namespace ui::builder;
using Window = ProofFullScreenWindowV2;

// The design size holds only until Event_Open gives the window its screen's size, so the upper
// limits must stay above any screen's. The ground 0x323232 is 50 in each channel, the same grey as
// kBackground.
constexpr WindowSpec kFrame = window(ProofFullScreenWindowV2::kDesignWidth, ProofFullScreenWindowV2::kDesignHeight)
                                  .framed(Frame::GlobalFloating)
                                  .limits({64, 64}, {32000, 32000})
                                  .boxes(false, false, false, false)
                                  .backIn(0x323232)
                                  .menuBar(false);

// At design the frame lines are black, one pixel, outside the design area.
constexpr ControlSpec kControls[] = {
    control("FullScreenCanvas", "SimpleFullscreenCanvasV2", {0, -2, 32, 32}).anchoredTo(0).seeThrough().noFocus(),
    line("LineL", {-40, -40, -40, -20}, 1, 0x000000).hidden(),
    line("LineT", {-40, -40, -20, -40}, 1, 0x000000).hidden(),
    line("LineB", {-40, -30, -20, -30}, 1, 0x000000).hidden(),
    line("LineR", {-30, -40, -30, -20}, 1, 0x000000).hidden(),
    control("LowerRightLabel", kind::Label, {97, 352, 489, 44})
        .anchoredTo(kRight | kBottom)
        .wrapped()
        .aligned(Align::Centre)
        .withFont({"System", 16})
        .textIn(0xBCBCBC)
        .seeThrough()
        .noFocus()
        .withText(key("DallowStrings.kOriginalFullScreenText")),
};

constexpr Binding<Window> kBindings[] = {
    on(kWindow, Event::Open, &Window::openHook),
    on(kWindow, Event::KeyDown, &Window::keyDownHook),
    on(kWindow, Event::MouseDown, &Window::mouseDownHook),
};

const DeclareWindow kDeclared{declare("ProofFullScreenWindowV2", &kFrame, {kControls}, kBindings)};

// The preview's context with the canvas's kind; it outlives the controls.
struct FullScreenContext {
    KindRegistry kinds;
    BuildContext context;

    explicit FullScreenContext(const BuildContext& program)
        : kinds(program.kinds ? *program.kinds : KindRegistry::withPlainKinds()), context(program)
    {
        // The kind goes into this struct's own copy of the registry, so the program's registry is
        // left as it was.
        registerFullscreenCanvasKind(kinds);
        // The copied context still points at the program's registry and must be turned to the
        // copy. As it now points into this struct, the struct must not be copied or moved.
        context.kinds = &kinds;
    }
};

// Stands in when there is no dialog; static, so the reference handed out stays valid.
const SoftProofServices& noServices()
{
    static const SoftProofServices none;
    return none;
}

// Empty bytes give an empty text, which matchColorSpace takes as an unreadable profile.
QString descriptionOfBytes(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    return profileDescription(
        holdProfile(cmsOpenProfileFromMem(bytes.constData(), static_cast<cmsUInt32Number>(bytes.size()))));
}

bool isModifierOnly(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Meta || key == Qt::Key_Alt ||
        key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_Super_L || key == Qt::Key_Super_R;
}

}  // namespace

// Works in two passes. With screens at x 0 and x 1920, both 1920 by 1080, the corner (1920, 10) is
// outside the first, whose last column is 1919, so the first pass gives 1. A single pass with
// edges included would have given 0.
int64_t screenHoldingCorner(const QList<QRect>& screens, QPoint corner)
{
    if (screens.size() <= 1)
        return 0;
    // The screen that shows the corner's pixel first: where two screens meet, their shared edge
    // is the left or top edge of the one the corner lies on. Then, edges included, a screen
    // whose right or bottom edge holds it.
    for (qsizetype i = 0; i < screens.size(); ++i)
        if (screens[i].contains(corner))
            return i;
    // Reached when no screen shows the corner's pixel. In the same layout (3840, 10) is one past
    // the last column, and its right edge gives it to screen 1.
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const QRect& s = screens[i];
        if (corner.y() >= s.top() && corner.y() <= s.top() + s.height() && corner.x() >= s.left() &&
            corner.x() <= s.left() + s.width())
            return i;
    }
    return 0;
}

ProofFullScreenWindowV2::ProofFullScreenWindowV2(SoftProofDialog* dialog, SoftProofCanvas* softProofCanvas)
    : QWidget(nullptr)
{
    fSoftProofOwner = dialog;
    fSoftProofCanvas = softProofCanvas;
    setObjectName(QStringLiteral("ProofFullScreenWindowV2"));
    setFocusPolicy(Qt::StrongFocus);
    const SoftProofServices& services = dialog ? dialog->services() : noServices();
    // Kept on the heap until the window's destroyed signal, as the build gets a reference to it
    // that must not end with the constructor.
    auto* context = new FullScreenContext(dialogContextOf(services).build);
    connect(this, &QObject::destroyed, [context] { delete context; });
    // The open step runs inside the build, as the window's Open hook: the table is the
    // window's own by then.
    applyWindow(*this, kFrame, context->context);
    // Event_Open is virtual but is called from here during construction, so an override in a
    // subclass would not be reached.
    buildPage(*this, m_controls, context->context, {kControls}, kBindings);
    // Modifier keys alone are no key for the view (installed last, so it sees them first).
    installEventFilter(this);
    fFullScreenCanvas = FullScreenCanvas();
    fFullScreenCanvas->Hookinto(this);
    // Has to follow the open step: that step blanks the caption, and the label depends on the view
    // HookIntoSoftProof has just set. Without a dialog the label is empty.
    setCaption(fFullScreenCanvas->LabelForDisplay());
    if (QWidget* bar = programMenuBar(); bar && bar->isVisible())
        bar->hide();
}

ProofFullScreenWindowV2::~ProofFullScreenWindowV2() = default;

bool ProofFullScreenWindowV2::IsEventImplemented(const QString& eventName)
{
    return eventName == u"Open" || eventName == u"KeyDown" || eventName == u"MouseDown" || eventName == u"CancelClose";
}

ZENTYR_CONTROL_OF(ProofFullScreenWindowV2, SimpleFullscreenCanvasV2, FullScreenCanvas)
ZENTYR_CONTROL_OF(ProofFullScreenWindowV2, LineShape, LineL)
ZENTYR_CONTROL_OF(ProofFullScreenWindowV2, LineShape, LineT)
ZENTYR_CONTROL_OF(ProofFullScreenWindowV2, LineShape, LineB)
ZENTYR_CONTROL_OF(ProofFullScreenWindowV2, LineShape, LineR)
ZENTYR_CONTROL_OF(ProofFullScreenWindowV2, QLabel, LowerRightLabel)

const QColorSpace* ProofFullScreenWindowV2::drawingColorSpace() const
{
    // Null makes the canvas fall back to the display profile's colour space. The pointer leads
    // into m_colorSpace, so it is for use at once, not for keeping.
    return m_colorSpace && m_colorSpace->space.isValid() ? &m_colorSpace->space : nullptr;
}

void ProofFullScreenWindowV2::setCaption(const QString& text)
{
    // A carriage return breaks the caption into its two lines.
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    LowerRightLabel()->setText(shown);
}

// Reads the colour space of the display under the window, then takes over the preview's display
// profile if the two differ. They are compared by description text, so profiles with equal
// descriptions count as the same. If no space could be read for the window, the preview's profile
// is not taken either.
void ProofFullScreenWindowV2::matchColorSpace()
{
    SoftProofDialog* dialog = fSoftProofOwner;
    if (!dialog)
        return;
    const SoftProofServices& services = dialog->services();
    if (!m_colorSpace && services.displays && services.colorDevice) {
        auto under = colordevice::displayColorSpaceUnder(*services.colorDevice, *services.displays, frameGeometry(),
                                                         colordevice::UnreadableProfile::Error);
        if (under)
            m_colorSpace = under.value();
    }
    // Either side unreadable: the window keeps what it has.
    const QString current = m_colorSpace ? descriptionOfBytes(m_colorSpace->profile) : QString();
    const QString wanted = profileDescription(dialog->fDisplayProfile);
    if (current.isEmpty() || wanted.isEmpty() || current == wanted)
        return;
    const QByteArray bytes = profileBytesOf(dialog->fDisplayProfile);
    if (bytes.isEmpty())
        return;
    m_colorSpace = colordevice::DisplayColorSpace{bytes, colordevice::colorSpaceOfProfile(bytes)};
}

void ProofFullScreenWindowV2::Event_Open()
{
    SoftProofDialog* dialog = fSoftProofOwner;
    const QList<QScreen*> screens = QGuiApplication::screens();
    QList<QRect> bounds;
    for (const QScreen* screen : screens)
        bounds << screen->geometry();
    // Without a dialog the first screen is used.
    m_screen = dialog ? screenHoldingCorner(bounds, dialog->geometry().topLeft()) : 0;

    matchColorSpace();

    // The index is 0 even for an empty list, so this test keeps the lookup below in range.
    if (m_screen < screens.size()) {
        QScreen* screen = screens[static_cast<qsizetype>(m_screen)];
        // The window is put on the chosen screen before the full-screen state is set, so that full
        // screen is entered there and not on another display.
        setScreen(screen);
        setContentSize(*this, screen->geometry().size());
        move(screen->geometry().topLeft());
        setWindowState(windowState() | Qt::WindowFullScreen);
    }

    SimpleFullscreenCanvasV2* canvas = FullScreenCanvas();
    import::LargeImage* picture = canvas->HookIntoSoftProof(dialog);
    setCaption(QString());
    // Records the starting view only: Space later changes the canvas's own fOperation, which is
    // the one the paint reads.
    fOperation = canvas->fOperation;

    // The resize comes first so that the saved shape is the whole window, the one
    // DoSetupInitialScaling restores before it fits the picture.
    canvas->resize(width(), height());
    canvas->SaveShape();

    for (LineShape* line : {LineT(), LineB(), LineL(), LineR()}) {
        // Each line keeps its ends; only the thickness and colour change from the design's one
        // black pixel.
        line->setEnds(line->ends(), kFrameThickness);
        line->setColour(QColor(kFrameGrey, kFrameGrey, kFrameGrey));
    }

    // Without a picture the canvas paints black over the whole window.
    if (picture)
        DoSetupInitialScaling(picture->width(), picture->height());
}

void ProofFullScreenWindowV2::DoSetupInitialScaling(int64_t width, int64_t height)
{
    HideFrame();
    SimpleFullscreenCanvasV2* canvas = FullScreenCanvas();
    canvas->hide();
    canvas->RestoreShape();
    // Both sides are converted before dividing: 3000 by 2000 gives 1.5, where whole numbers would
    // give 1. The height must not be zero.
    fImageRatio = static_cast<double>(width) / static_cast<double>(height);
    canvas->BestFitToShape(fImageRatio);
    canvas->show();
}

void ProofFullScreenWindowV2::HideFrame()
{
    for (LineShape* line : {LineT(), LineB(), LineL(), LineR()})
        line->hide();
}

// The first character decides: 32 is Space, 9 is Tab, and a key without text counts as 0 and hides
// the window. While the canvas is not bound to a preview, Space and Tab hide it too.
bool ProofFullScreenWindowV2::Event_KeyDown(const QString& key)
{
    SimpleFullscreenCanvasV2* canvas = FullScreenCanvas();
    const char16_t code = key.isEmpty() ? 0 : key.at(0).unicode();
    if (canvas->fHasBothPictures && code == 32) {
        canvas->ToggleDisplayMode();
        setCaption(canvas->LabelForDisplay());
        repaint();
        return true;
    }
    if (canvas->fHasBothPictures && code == 9) {
        QLabel* caption = LowerRightLabel();
        caption->setVisible(!caption->isVisible());
        caption->repaint();
        return true;
    }
    // Hidden, not closed: the modal loop returns on this, and the controls stay until the window
    // is closed.
    hide();
    return true;
}

// Presses on the canvas arrive here too, because the canvas ignores its own.
bool ProofFullScreenWindowV2::Event_MouseDown(int64_t, int64_t)
{
    hide();
    return true;
}

bool ProofFullScreenWindowV2::Event_CancelClose()
{
    if (QWidget* bar = programMenuBar(); bar && !bar->isVisible())
        bar->show();
    // False means the close is not cancelled.
    return false;
}

void ProofFullScreenWindowV2::closeEvent(QCloseEvent* event)
{
    if (Event_CancelClose()) {
        event->ignore();
        return;
    }
    event->accept();
    // The canvas lets go of its images and picture only once the close is accepted; after a
    // cancelled close it must still be able to paint.
    if (SimpleFullscreenCanvasV2* canvas = FullScreenCanvas())
        canvas->Event_Close();
}

void ProofFullScreenWindowV2::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The keys are the view's, whoever shows it.
    raise();
    activateWindow();
    setFocus();
}

// Without this, pressing Shift alone would reach Event_KeyDown and end the view through its last
// branch. Only presses sent to the window itself are held back.
bool ProofFullScreenWindowV2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::KeyPress && isModifierOnly(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QWidget::eventFilter(watched, event);
}

void ProofFullScreenWindowV2::ShowModal()
{
    // A guarded pointer, so a dialog destroyed in the meantime reads as null and the window runs
    // its own loop.
    SoftProofDialog* dialog = fSoftProofOwner;
    if (dialog && dialog->services().runModal)
        dialog->services().runModal(*this);
    else
        ui::runUntilClosed(*this);
}

}  // namespace zentyr::proof
