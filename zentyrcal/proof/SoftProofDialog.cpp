#include "zentyrcal/proof/SoftProofDialog.h"

#include "common/texts/Catalogue.h"
#include "common/ui/BetterLookingButton.h"
#include "common/ui/DialogContext.h"
#include "common/ui/VektToolButton.h"
#include "common/ui/WindowMovedTimer.h"
#include "common/ui/ZentyrIcon.h"
#include "common/ui/builder/BevelButton.h"
#include "common/ui/builder/Canvas.h"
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
    ui::builder::KindRegistry kinds = ui::builder::KindRegistry::withPlainKinds();
    ui::builder::PictureCache pictures{&ui::sharedPicture};
    ui::DialogContext context;
    PlainContext()
    {
        ui::registerSharedKinds(kinds);
        context.build = ui::builder::BuildContext{&kinds, &programText, &pictures, nullptr};
    }
};

// The program's context with the device preview's own kinds and pictures.
struct PreviewContext {
    ui::builder::KindRegistry kinds;
    ui::builder::PictureCache pictures{&softProofPicture};
    ui::builder::BuildContext context;

    explicit PreviewContext(const ui::builder::BuildContext& program)
        : kinds(program.kinds ? *program.kinds : ui::builder::KindRegistry::withPlainKinds()), context(program)
    {
        registerSoftProofKinds(kinds);
        context.kinds = &kinds;
        context.pictures = &pictures;
        if (!context.texts)
            context.texts = &programText;
    }
};

// Drops on the drop rectangle reach the window's DropObject handler.
class DropWatch : public QObject {
public:
    DropWatch(QObject& target, SoftProofDialog& window) : QObject(&target), m_window(window)
    {
        target.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            static_cast<QDropEvent*>(event)->acceptProposedAction();
            return true;
        }
        if (event->type() != QEvent::Drop)
            return false;
        auto* drop = static_cast<QDropEvent*>(event);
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
    switch (event.key()) {
    case Qt::Key_Left: return QString(QChar(28));
    case Qt::Key_Right: return QString(QChar(29));
    case Qt::Key_Up: return QString(QChar(30));
    case Qt::Key_Down: return QString(QChar(31));
    default: return event.text();
    }
}

}  // namespace

const ui::DialogContext& dialogContextOf(const SoftProofServices& services)
{
    static const PlainContext* plain = new PlainContext;  // kept to the end: pictures outlive no application
    return services.context ? *services.context : plain->context;
}

SoftProofDialog::SoftProofDialog(QString imageFolder, SoftProofServices services, QWidget* parent)
    : QWidget(parent), m_services(std::move(services)), m_imageFolder(std::move(imageFolder))
{
    setMouseTracking(true);
    CreateControls();
}

SoftProofDialog::~SoftProofDialog() = default;

void SoftProofDialog::CreateControls()
{
    // The builder's context must outlive the controls (their Open hooks, the pictures' cache).
    auto* preview = new PreviewContext(dialogContextOf(m_services).build);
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
    m_lastScaleFactor = devicePixelRatioF();
    bindOwnEvents();
}

void SoftProofDialog::bindOwnEvents()
{
    if (auto* list = m_controls.get<SoftProofListbox>(u"FileListBox")) {
        list->setCellBackgroundPaint(
            [this](QPainter& g, int row, int column) { return FileListBox_CellBackgroundPaint(g, row, column); });
        connect(list, &SoftProofListbox::Change, this, [this] { FileListBox_Change(); });
        connect(list, &SoftProofListbox::MouseMove, this, [this](int x, int y) { FileListBox_MouseMove(-1, x, y); });
    }
    if (auto* timer = m_controls.get<ShiftKeyTimer>(u"ShiftTimer")) {
        connect(timer, &ShiftKeyTimer::KeyDown, this, [this] { ShiftTimer_KeyDown(); });
        connect(timer, &ShiftKeyTimer::KeyUp, this, [this] { ShiftTimer_KeyUp(); });
        connect(timer, &ShiftKeyTimer::KeyTempHandToolUp, this, [this] { ShiftTimer_KeyTempHandToolUp(); });
        connect(timer, &ShiftKeyTimer::KeyTempHandToolDown, this, [this] { ShiftTimer_KeyTempHandToolDown(); });
    }
    if (QObject* rectangle = m_controls.object(u"EmptyRect"))
        new DropWatch(*rectangle, *this);
    // A bevel button of the push kind: no menu, a press is its Action, its picture alone shows.
    if (auto* bevel = m_controls.get<ui::builder::BevelButton>(u"FullScreenB")) {
        bevel->setMenu(nullptr);
        bevel->setPopupMode(QToolButton::DelayedPopup);
        bevel->setToolButtonStyle(Qt::ToolButtonIconOnly);
        bevel->setIconSize(bevel->size() - QSize(8, 8));
        connect(bevel, &QToolButton::clicked, this, [this] { FullScreenB_Action(); });
    }
}

template <class T>
T* SoftProofDialog::controlAs(const char* name) const
{
    QObject* found = m_controls.object(QString::fromUtf8(name));
    if (!found)
        throw std::runtime_error(std::string("device preview: no control ") + name);
    auto* typed = dynamic_cast<T*>(found);
    if (!typed)
        throw std::runtime_error(std::string("device preview: control of another class: ") + name);
    return typed;
}

// The window manager's close request is the Close button: the window has no close box, and
// the user keeps a way out. A close by the program is the window's Close event.
void SoftProofDialog::closeEvent(QCloseEvent* event)
{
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
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

bool SoftProofDialog::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ScreenChangeInternal && devicePixelRatioF() != m_lastScaleFactor) {
        m_lastScaleFactor = devicePixelRatioF();
        Event_ScaleFactorChanged();
    }
    return handled;
}

void SoftProofDialog::keyPressEvent(QKeyEvent* event)
{
    const QString key = keyText(*event);
    if (!key.isEmpty() && Event_KeyDown(key))
        return;
    QWidget::keyPressEvent(event);
}

void SoftProofDialog::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    Event_MouseMove(at.x(), at.y());
}

void SoftProofDialog::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    Event_Moved();
}

void SoftProofDialog::paintEvent(QPaintEvent* event)
{
    QPainter g(this);
    QList<QRect> areas(event->region().begin(), event->region().end());
    Event_Paint(g, areas);
}

// Deltas in steps of the wheel, positive to the right and downwards.
void SoftProofDialog::wheelEvent(QWheelEvent* event)
{
    const QPoint at = event->position().toPoint();
    const QPoint steps = event->angleDelta() / 120;
    if (!Event_MouseWheel(at.x(), at.y(), -steps.x(), -steps.y()))
        QWidget::wheelEvent(event);
}

#define ZENTYR_ACCESSOR(Type, Name)                                                                                    \
    Type* SoftProofDialog::Name() const { return controlAs<Type>(#Name); }

ZENTYR_ACCESSOR(QLabel, PromptText)
ZENTYR_ACCESSOR(ui::builder::Canvas, IconCanvas)
ZENTYR_ACCESSOR(ui::BetterLookingButton, SourceButton)
ZENTYR_ACCESSOR(SoftProofCanvas, OurSoftProofCanvas)
ZENTYR_ACCESSOR(SoftProofListbox, FileListBox)
ZENTYR_ACCESSOR(QLabel, ImageName)
ZENTYR_ACCESSOR(QLabel, ListLabel)
ZENTYR_ACCESSOR(MagnifierCanvas, CursorCanvas)
ZENTYR_ACCESSOR(ui::VektToolButton, MagnifierButton)
ZENTYR_ACCESSOR(ui::VektToolButton, HandButton)
ZENTYR_ACCESSOR(ShiftKeyTimer, ShiftTimer)
ZENTYR_ACCESSOR(ui::builder::RectangleShape, EmptyRect)
ZENTYR_ACCESSOR(QPushButton, ResetCropButton)
ZENTYR_ACCESSOR(QLabel, FullName)
ZENTYR_ACCESSOR(ui::BetterLookingButton, ClearButton)
ZENTYR_ACCESSOR(QLabel, AverageText)
ZENTYR_ACCESSOR(QLabel, SampleSizeText)
ZENTYR_ACCESSOR(ui::builder::PopupMenu, SampleSizePopup)
ZENTYR_ACCESSOR(ui::builder::PopupMenu, ProfilesPopup)
ZENTYR_ACCESSOR(QLabel, ProfilesLabel)
ZENTYR_ACCESSOR(ui::builder::PopupMenu, IntentPopup)
ZENTYR_ACCESSOR(QLabel, IntentLabel)
ZENTYR_ACCESSOR(QCheckBox, BlackPointBox)
ZENTYR_ACCESSOR(QLabel, BlackPointLabel)
ZENTYR_ACCESSOR(QCheckBox, SimulatePaperColorBox)
ZENTYR_ACCESSOR(QLabel, SimulatePaperColorLabel)
ZENTYR_ACCESSOR(QCheckBox, SimulateBlackInkBox)
ZENTYR_ACCESSOR(QLabel, SimulateBlackInkLabel)
ZENTYR_ACCESSOR(QCheckBox, PreviewBox)
ZENTYR_ACCESSOR(QLabel, PreviewLabel)
ZENTYR_ACCESSOR(ui::builder::PopupMenu, TypeFilterPopup)
ZENTYR_ACCESSOR(QLineEdit, NameFilterField)
ZENTYR_ACCESSOR(QLabel, NameFilterLabel)
ZENTYR_ACCESSOR(ui::builder::PopupMenu, DomainFilterPopup)
ZENTYR_ACCESSOR(ui::builder::PopupMenu, CreatorFilterPopup)
ZENTYR_ACCESSOR(QLabel, GamutWarningLabel)
ZENTYR_ACCESSOR(QCheckBox, GamutWarningBox)
ZENTYR_ACCESSOR(QLabel, WorkingSpaceLabel)
ZENTYR_ACCESSOR(ui::builder::PopupMenu, WorkingSpacePopup)
ZENTYR_ACCESSOR(ui::builder::PopupMenu, ProofingIntentPopup)
ZENTYR_ACCESSOR(QLabel, ProofingIntentLabel)
ZENTYR_ACCESSOR(QLabel, WorkingSpaceConversionLabel)
ZENTYR_ACCESSOR(QCheckBox, WorkingSpaceConversionBox)
ZENTYR_ACCESSOR(QCheckBox, WarnConversionBox)
ZENTYR_ACCESSOR(QLabel, WarnConversionLabel)
ZENTYR_ACCESSOR(QCheckBox, WarnAssignBox)
ZENTYR_ACCESSOR(QLabel, WarnAssignLabel)
ZENTYR_ACCESSOR(ui::BetterLookingButton, AdvancedSettingsButton)
ZENTYR_ACCESSOR(QLabel, CreatorFilterLabel)
ZENTYR_ACCESSOR(QLabel, DomainFilterLabel)
ZENTYR_ACCESSOR(QLabel, TypeFilterLabel)
ZENTYR_ACCESSOR(ui::BetterLookingButton, SourceButtonFolder)
ZENTYR_ACCESSOR(ui::BetterLookingButton, SourceButtonFiles)
ZENTYR_ACCESSOR(QLabel, ScaleFactorLabel)
ZENTYR_ACCESSOR(QLabel, ScalingLabel)
ZENTYR_ACCESSOR(QLabel, PresetsLabel)
ZENTYR_ACCESSOR(ui::builder::PopupMenu, PresetPopup)
ZENTYR_ACCESSOR(ui::BetterLookingButton, CloseButton)
ZENTYR_ACCESSOR(ui::builder::BevelButton, FullScreenB)
ZENTYR_ACCESSOR(QProgressBar, ProgressBar1)
ZENTYR_ACCESSOR(QLabel, ProgressLabel)
ZENTYR_ACCESSOR(QPushButton, HelpButton)

#undef ZENTYR_ACCESSOR

}  // namespace zentyr::proof
