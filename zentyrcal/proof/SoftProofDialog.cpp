/*
 * Builds the device preview window from its layout tables and turns Qt's events into the window's
 * own Event_ and control handlers. Construction fills the control table, checks that each row of
 * the tables made a control, and only then connects the list, the shift timer, the drop rectangle
 * and the full-screen button. The builder works from a context made for this window, derived from
 * the program's or, without a program, from one shared plain context. After that the Qt overrides
 * translate arguments such as keys, wheel steps and positions, and use the handlers' answers to
 * decide whether Qt's default handling still runs.
 */
#include "zentyrcal/proof/SoftProofDialog.h"

#include "common/texts/Catalogue.h"
#include "common/ui/BetterLookingButton.h"
#include "common/ui/DialogContext.h"
#include "common/ui/VektToolButton.h"
#include "common/ui/WindowMovedTimer.h"
#include "common/ui/ZentyrIcon.h"
#include "common/ui/builder/BevelButton.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/KindRegistry.h"
#include "common/ui/builder/PopupMenu.h"
#include "common/ui/builder/WindowBuilder.h"
#include "zentyrcal/pagekit/ShiftKeyTimer.h"
#include "zentyrcal/proof/SoftProofCanvas.h"
#include "zentyrcal/proof/SoftProofDialogLayout.h"
#include "zentyrcal/proof/SoftProofListbox.h"
#include "zentyrcal/proof/SoftProofPictures.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QWheelEvent>

#include <stdexcept>

namespace zentyr::proof {
namespace {

std::optional<QString> programText(QStringView key) { return texts::textForKey(key); }

// Without a program: the plain and shared kinds, the catalogue and the shared pictures.
struct PlainContext {
    // Kinds and pictures are declared ahead of the context because its build part points at both
    // of them.
    ui::builder::KindRegistry kinds = ui::builder::KindRegistry::withPlainKinds();
    ui::builder::PictureCache pictures{&ui::sharedPicture};
    ui::DialogContext context;
    PlainContext()
    {
        ui::registerSharedKinds(kinds);
        // The build context holds the addresses of this object's own members, so the object must
        // stay where it was made: a copy would still point into the first one.
        context.build = ui::builder::BuildContext{&kinds, &programText, &pictures, nullptr};
    }
};

// The program's context with the device preview's own kinds and pictures.
struct PreviewContext {
    // A copy of the program's registry, so adding the preview's kinds leaves the program's own set
    // as it was. The context is copied too, then its kinds and pictures are pointed at the members
    // here.
    ui::builder::KindRegistry kinds;
    ui::builder::PictureCache pictures{&softProofPicture};
    ui::builder::BuildContext context;

    explicit PreviewContext(const ui::builder::BuildContext& program)
        : kinds(program.kinds ? *program.kinds : ui::builder::KindRegistry::withPlainKinds()), context(program)
    {
        registerSoftProofKinds(kinds);
        context.kinds = &kinds;
        context.pictures = &pictures;
        // A program's own text lookup is kept; the catalogue steps in only when it has none.
        if (!context.texts)
            context.texts = &programText;
    }
};

// Drops on the drop rectangle reach the window's DropObject handler.
class DropWatch : public QObject {
public:
    // The watch is a child of the target, so it goes when the target goes and whoever creates it
    // keeps no pointer.
    DropWatch(QObject& target, SoftProofDialog& window) : QObject(&target), m_window(window)
    {
        target.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Qt sends the Drop only to a target that accepted the drag before it, so enter and move
        // are accepted here whatever they carry. Both event classes derive from QDropEvent, which
        // makes the one cast valid.
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            static_cast<QDropEvent*>(event)->acceptProposedAction();
            return true;
        }
        if (event->type() != QEvent::Drop)
            return false;
        auto* drop = static_cast<QDropEvent*>(event);
        // The handler gets the action as Qt's number, for example 1 for Qt::CopyAction. A drop
        // without data skips the handler but is still accepted and goes no further.
        if (const QMimeData* item = drop->mimeData())
            m_window.EmptyRect_DropObject(*item, static_cast<int64_t>(drop->dropAction()));
        drop->acceptProposedAction();
        return true;
    }

private:
    SoftProofDialog& m_window;
};

// The key as the window's KeyDown takes it: its text, the arrows as the codes 28 to 31.
QString keyText(const QKeyEvent& event)
{
    // Arrow keys have no text in Qt, and keyPressEvent passes over an empty key, so without these
    // cases Event_KeyDown would not hear of them.
    switch (event.key()) {
    case Qt::Key_Left: return QString(QChar(28));
    case Qt::Key_Right: return QString(QChar(29));
    case Qt::Key_Up: return QString(QChar(30));
    case Qt::Key_Down: return QString(QChar(31));
    default: return event.text();
    }
}

// Both ways out throw, so a lookup given this function has no null result for its callers to test.
[[noreturn]] void raiseControlFault(ui::builder::ControlFault fault, QStringView name)
{
    const std::string which = name.toString().toStdString();
    if (fault == ui::builder::ControlFault::Missing)
        throw std::runtime_error("device preview: no control " + which);
    throw std::runtime_error("device preview: control of another class: " + which);
}

}  // namespace

const ui::DialogContext& dialogContextOf(const SoftProofServices& services)
{
    // Made once, on the first call, even when that call returns the program's context. Windows
    // without a program all share it.
    static const PlainContext* plain = new PlainContext;  // kept to the end: pictures outlive no application
    return services.context ? *services.context : plain->context;
}

// The controls are built while only this class is constructed, so virtual handlers reached from
// here are this class's versions; overrides in a derived class take effect only afterwards.
SoftProofDialog::SoftProofDialog(QString imageFolder, SoftProofServices services, QWidget* parent)
    : QWidget(parent), m_services(std::move(services)), m_imageFolder(std::move(imageFolder))
{
    // Without tracking, Qt reports moves only while a button is held, and Event_MouseMove would
    // miss plain hovering.
    setMouseTracking(true);
    CreateControls();
}

SoftProofDialog::~SoftProofDialog() = default;

void SoftProofDialog::CreateControls()
{
    // The builder's context must outlive the controls (their Open hooks, the pictures' cache).
    auto* preview = new PreviewContext(dialogContextOf(m_services).build);
    // The base object's signal also fires when the construction ends in an exception, so the
    // context is freed after a failed build as well.
    connect(this, &QObject::destroyed, [preview] { delete preview; });
    using namespace ui::builder;
    // The table is the window's own before the Open hooks run: Event_Open and the controls'
    // Open handlers reach the controls through their accessors.
    applyWindow(*this, kSoftProofFrame, preview->context);
    buildPage(*this, m_controls, preview->context,
              {softProofControlsFirstStep(), softProofControlsSecondStep(), softProofControlsLastStep()},
              softProofBindings());
    if (kSoftProofFrame.visibleAtCreation)
        show();
    // A row whose kind is not registered makes nothing: that too ends the construction.
    for (const auto steps = {softProofControlsFirstStep(), softProofControlsSecondStep(), softProofControlsLastStep()};
         std::span<const ControlSpec> step : steps)
        for (const ControlSpec& row : step)
            if (!m_controls.object(QString::fromUtf8(row.name)))
                throw std::runtime_error(std::string("device preview: control not made: ") + row.name);
    // The field starts at 0; left so, the first screen change would compare 0 with, say, 1.0 and
    // report a new scale factor that is none.
    m_lastScaleFactor = devicePixelRatioF();
    // Connected last: signals the list or timer emits while the controls are built do not reach
    // these connections.
    bindOwnEvents();
}

// Binds what is there: the plain lookup, which yields null rather than throwing.
void SoftProofDialog::bindOwnEvents()
{
    // The qualified name is needed here, since the member controlLookup hides the free function
    // and throws for a missing control.
    if (auto* list = ui::builder::controlLookup(m_controls).get<SoftProofListbox>(u"FileListBox")) {
        // A callback, not a signal, because the bool answer has to go back to the list.
        list->setCellBackgroundPaint(
            [this](QPainter& g, int row, int column) { return FileListBox_CellBackgroundPaint(g, row, column); });
        connect(list, &SoftProofListbox::Change, this, [this] { FileListBox_Change(); });
        // The list is a single control, hence the index -1.
        connect(list, &SoftProofListbox::MouseMove, this, [this](int x, int y) { FileListBox_MouseMove(-1, x, y); });
    }
    if (auto* timer = ui::builder::controlLookup(m_controls).get<ShiftKeyTimer>(u"ShiftTimer")) {
        connect(timer, &ShiftKeyTimer::KeyDown, this, [this] { ShiftTimer_KeyDown(); });
        connect(timer, &ShiftKeyTimer::KeyUp, this, [this] { ShiftTimer_KeyUp(); });
        connect(timer, &ShiftKeyTimer::KeyTempHandToolUp, this, [this] { ShiftTimer_KeyTempHandToolUp(); });
        connect(timer, &ShiftKeyTimer::KeyTempHandToolDown, this, [this] { ShiftTimer_KeyTempHandToolDown(); });
    }
    // The rectangle owns the watch, so the bare new needs no matching delete.
    if (QObject* rectangle = m_controls.object(u"EmptyRect"))
        new DropWatch(*rectangle, *this);
    // A bevel button of the push kind: no menu, a press is its Action, its picture alone shows.
    if (auto* bevel = ui::builder::controlLookup(m_controls).get<ui::builder::BevelButton>(u"FullScreenB")) {
        bevel->setMenu(nullptr);
        bevel->setPopupMode(QToolButton::DelayedPopup);
        bevel->setToolButtonStyle(Qt::ToolButtonIconOnly);
        // Leaves 4 pixels free on each side: a button of 40 by 30 gets an icon of 32 by 22. The
        // size is read once, so a later resize does not change the icon.
        bevel->setIconSize(bevel->size() - QSize(8, 8));
        connect(bevel, &QToolButton::clicked, this, [this] { FullScreenB_Action(); });
    }
}

ui::builder::ControlLookup SoftProofDialog::controlLookup(const ui::builder::ControlTable& table) const
{
    return ui::builder::ControlLookup(table, raiseControlFault);
}

// The window manager's close request is the Close button: the window has no close box, and
// the user keeps a way out. A close by the program is the window's Close event.
void SoftProofDialog::closeEvent(QCloseEvent* event)
{
    // Spontaneous means the request came from the window system. It is ignored first, so the
    // window stays unless the button's action closes it; a close() made there arrives as a second
    // event, not spontaneous, and takes the path below.
    if (event->spontaneous()) {
        event->ignore();
        CloseButton_Action();
        return;
    }
    Event_Close();
    event->accept();
}

void SoftProofDialog::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Qt sends this change on losing activation too; only gaining it counts.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

bool SoftProofDialog::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // Moving between displays of equal scale changes nothing here; going from 1.0 to 2.0 does.
    if (event->type() == QEvent::ScreenChangeInternal && devicePixelRatioF() != m_lastScaleFactor) {
        // Stored before the handler runs, so a further screen change raised inside it is compared
        // with the new factor and does not report the same change twice.
        m_lastScaleFactor = devicePixelRatioF();
        Event_ScaleFactorChanged();
    }
    return handled;
}

void SoftProofDialog::keyPressEvent(QKeyEvent* event)
{
    // A handled key stops here. One with no text, or one the handler turns down, goes to QWidget,
    // which lets it pass on to the parent.
    const QString key = keyText(*event);
    if (!key.isEmpty() && Event_KeyDown(key))
        return;
    QWidget::keyPressEvent(event);
}

void SoftProofDialog::mouseMoveEvent(QMouseEvent* event)
{
    // Positions are fractional in Qt and are rounded to the nearest pixel, 10.6 to 11.
    const QPoint at = event->position().toPoint();
    Event_MouseMove(at.x(), at.y());
}

void SoftProofDialog::moveEvent(QMoveEvent* event)
{
    // Qt sends this for moves made by the program as well as for the user's drags.
    QWidget::moveEvent(event);
    Event_Moved();
}

void SoftProofDialog::paintEvent(QPaintEvent* event)
{
    QPainter g(this);
    // A region that is no single rectangle arrives as several, one list entry each, so the handler
    // can limit its drawing to them.
    QList<QRect> areas(event->region().begin(), event->region().end());
    Event_Paint(g, areas);
}

// Deltas in steps of the wheel, positive to the right and downwards.
void SoftProofDialog::wheelEvent(QWheelEvent* event)
{
    const QPoint at = event->position().toPoint();
    // One notch of an ordinary wheel is 120 units. The division rounds to whole steps, so 90
    // counts as one and 240 as two.
    const QPoint steps = event->angleDelta() / 120;
    // Qt counts a turn away from the user as positive, so the signs are flipped: an angle of -120
    // gives step -1 and reaches the handler as 1, downwards. When the handler answers false,
    // QWidget gets the event.
    if (!Event_MouseWheel(at.x(), at.y(), -steps.x(), -steps.y()))
        QWidget::wheelEvent(event);
}

// Class and name must agree with the accessor declared in the header and with what the tables
// make. The check in CreateControls tests only that a control is there, so a wrong class shows up
// as an exception when the accessor is first called.
ZENTYR_CONTROL_OF(SoftProofDialog, QLabel, PromptText)
ZENTYR_CONTROL_OF(SoftProofDialog, ui::builder::Canvas, IconCanvas)
ZENTYR_CONTROL_OF(SoftProofDialog, ui::BetterLookingButton, SourceButton)
ZENTYR_CONTROL_OF(SoftProofDialog, SoftProofCanvas, OurSoftProofCanvas)
ZENTYR_CONTROL_OF(SoftProofDialog, SoftProofListbox, FileListBox)
ZENTYR_CONTROL_OF(SoftProofDialog, QLabel, ImageName)
ZENTYR_CONTROL_OF(SoftProofDialog, QLabel, ListLabel)
ZENTYR_CONTROL_OF(SoftProofDialog, MagnifierCanvas, CursorCanvas)
ZENTYR_CONTROL_OF(SoftProofDialog, ui::VektToolButton, MagnifierButton)
ZENTYR_CONTROL_OF(SoftProofDialog, ui::VektToolButton, HandButton)
ZENTYR_CONTROL_OF(SoftProofDialog, ShiftKeyTimer, ShiftTimer)
ZENTYR_CONTROL_OF(SoftProofDialog, ui::builder::RectangleShape, EmptyRect)
ZENTYR_CONTROL_OF(SoftProofDialog, QPushButton, ResetCropButton)
ZENTYR_CONTROL_OF(SoftProofDialog, QLabel, FullName)
ZENTYR_CONTROL_OF(SoftProofDialog, ui::BetterLookingButton, ClearButton)
ZENTYR_CONTROL_OF(SoftProofDialog, QLabel, AverageText)
ZENTYR_CONTROL_OF(SoftProofDialog, QLabel, SampleSizeText)
ZENTYR_CONTROL_OF(SoftProofDialog, ui::builder::PopupMenu, SampleSizePopup)
ZENTYR_CONTROL_OF(SoftProofDialog, ui::builder::PopupMenu, ProfilesPopup)
ZENTYR_CONTROL_OF(SoftProofDialog, QLabel, ProfilesLabel)
ZENTYR_CONTROL_OF(SoftProofDialog, ui::builder::PopupMenu, IntentPopup)
ZENTYR_CONTROL_OF(SoftProofDialog, QLabel, IntentLabel)
ZENTYR_CONTROL_OF(SoftProofDialog, QCheckBox, BlackPointBox)
ZENTYR_CONTROL_OF(SoftProofDialog, QLabel, BlackPointLabel)
ZENTYR_CONTROL_OF(SoftProofDialog, QCheckBox, SimulatePaperColorBox)
ZENTYR_CONTROL_OF(SoftProofDialog, QLabel, SimulatePaperColorLabel)
ZENTYR_CONTROL_OF(SoftProofDialog, QCheckBox, SimulateBlackInkBox)
ZENTYR_CONTROL_OF(SoftProofDialog, QLabel, SimulateBlackInkLabel)
ZENTYR_CONTROL_OF(SoftProofDialog, QCheckBox, PreviewBox)
ZENTYR_CONTROL_OF(SoftProofDialog, QLabel, PreviewLabel)
ZENTYR_CONTROL_OF(SoftProofDialog, ui::builder::PopupMenu, TypeFilterPopup)
ZENTYR_CONTROL_OF(SoftProofDialog, QLineEdit, NameFilterField)
ZENTYR_CONTROL_OF(SoftProofDialog, QLabel, NameFilterLabel)
ZENTYR_CONTROL_OF(SoftProofDialog, ui::builder::PopupMenu, DomainFilterPopup)
ZENTYR_CONTROL_OF(SoftProofDialog, ui::builder::PopupMenu, CreatorFilterPopup)
ZENTYR_CONTROL_OF(SoftProofDialog, QLabel, GamutWarningLabel)
ZENTYR_CONTROL_OF(SoftProofDialog, QCheckBox, GamutWarningBox)
ZENTYR_CONTROL_OF(SoftProofDialog, QLabel, WorkingSpaceLabel)
ZENTYR_CONTROL_OF(SoftProofDialog, ui::builder::PopupMenu, WorkingSpacePopup)
ZENTYR_CONTROL_OF(SoftProofDialog, ui::builder::PopupMenu, ProofingIntentPopup)
ZENTYR_CONTROL_OF(SoftProofDialog, QLabel, ProofingIntentLabel)
ZENTYR_CONTROL_OF(SoftProofDialog, QLabel, WorkingSpaceConversionLabel)
ZENTYR_CONTROL_OF(SoftProofDialog, QCheckBox, WorkingSpaceConversionBox)
ZENTYR_CONTROL_OF(SoftProofDialog, QCheckBox, WarnConversionBox)
ZENTYR_CONTROL_OF(SoftProofDialog, QLabel, WarnConversionLabel)
ZENTYR_CONTROL_OF(SoftProofDialog, QCheckBox, WarnAssignBox)
ZENTYR_CONTROL_OF(SoftProofDialog, QLabel, WarnAssignLabel)
ZENTYR_CONTROL_OF(SoftProofDialog, ui::BetterLookingButton, AdvancedSettingsButton)
ZENTYR_CONTROL_OF(SoftProofDialog, QLabel, CreatorFilterLabel)
ZENTYR_CONTROL_OF(SoftProofDialog, QLabel, DomainFilterLabel)
ZENTYR_CONTROL_OF(SoftProofDialog, QLabel, TypeFilterLabel)
ZENTYR_CONTROL_OF(SoftProofDialog, ui::BetterLookingButton, SourceButtonFolder)
ZENTYR_CONTROL_OF(SoftProofDialog, ui::BetterLookingButton, SourceButtonFiles)
ZENTYR_CONTROL_OF(SoftProofDialog, QLabel, ScaleFactorLabel)
ZENTYR_CONTROL_OF(SoftProofDialog, QLabel, ScalingLabel)
ZENTYR_CONTROL_OF(SoftProofDialog, QLabel, PresetsLabel)
ZENTYR_CONTROL_OF(SoftProofDialog, ui::builder::PopupMenu, PresetPopup)
ZENTYR_CONTROL_OF(SoftProofDialog, ui::BetterLookingButton, CloseButton)
ZENTYR_CONTROL_OF(SoftProofDialog, ui::builder::BevelButton, FullScreenB)
ZENTYR_CONTROL_OF(SoftProofDialog, QProgressBar, ProgressBar1)
ZENTYR_CONTROL_OF(SoftProofDialog, QLabel, ProgressLabel)
ZENTYR_CONTROL_OF(SoftProofDialog, QPushButton, HelpButton)

}  // namespace zentyr::proof
