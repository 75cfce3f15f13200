/*
 * Runs a measuring task behind a full-screen patch, from the opening of the window to the blinking
 * finish cue. The constructor wires the signals and builds the controls; Event_Open then binds
 * them by name, places the window, makes the display object gray-only and calls the stored factory
 * for the task. FinishCreateSelf follows and either starts the first step or closes the window.
 * During the run the CoreSampleDialog signals Completed, ToggleProgressBar and UpdateProgressBar
 * drive what the window shows. The two concrete dialogs at the end supply just a lift and a task
 * factory.
 */
#include "zentyrcal/engine/ProfileDialogs.h"

#include "common/texts/ActivationStrings.h"
#include "common/texts/DialogStrings.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/ui/CustomColors.h"
#include "common/ui/MeasuringLayout.h"
#include "common/ui/Patch.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/builder/DialogKeys.h"
#include "common/ui/builder/TableCheck.h"
#include "platform/system/SystemServices.h"
#include "zentyrcal/engine/ProfileTasks.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>


namespace zentyr::engine {
namespace {

using namespace ui::builder;

// Design sizes; the layout places everything again for the display the window covers.
using ui::measuring::kBarHeight;
using ui::measuring::kButtonHeight;
using ui::measuring::kButtonWidth;
// The two label heights serve both the design table and layoutFor, so a change here reaches both.
constexpr int kBarWidth = 559, kLabelWidth = 760, kFinishMsg1Height = 24, kFinishMsg2Height = 42;

constexpr WindowSpec kWindowSpec =
    window(1020, 730).framed(Frame::PlainBox).boxes(false, false, false).backIn(0xFFFFFF);

// The names are the link to the rest of the code: Event_Open looks these controls up by them and
// throws if one is not found, and layoutFor places Continue and the two message lines under the
// same strings. FinishMsg1 starts hidden, but Event_Open shows it at once with the measuring text.
constexpr ControlSpec kControls[] = {
    control("ID_Continue", kind::PushButton, {876, 670, kButtonWidth, kButtonHeight})
        .in("Patch1")
        .withText(key("Vosk3_10_Strings.IDS_Continue"))
        .hidden(),
    control("ID_Cancel", kind::PushButton, {723, 580, kButtonWidth, kButtonHeight})
        .in("Patch1")
        .withText(key("DialogStrings.IDS_Cancel")),
    control("FinishMsg2", kind::Label, {0, 650, kLabelWidth, kFinishMsg2Height})
        .in("Patch1")
        .withText(key("Vosk3_10_Strings.IDS_Remove_Sensor"))
        .wrapped()
        .aligned(Align::Centre)
        .withFont({"System", 14})
        .seeThrough()
        .hidden(),
    control("FinishMsg1", kind::Label, {0, 614, kLabelWidth, kFinishMsg1Height})
        .in("Patch1")
        .withText(key("Vosk3_10_Strings.IDS_Measuring_Completed"))
        .aligned(Align::Centre)
        .withFont({"System", 16})
        .seeThrough()
        .hidden(),
    control("DProgressBar1", kind::ProgressBar, {141, 580, kBarWidth, kBarHeight})
        .in("Patch1")
        .startAt(0)
        .range(0, 100),
};

constexpr Binding<MeasuringRunDialog> kBindings[] = {
    on("ID_Continue", Event::Action, &MeasuringRunDialog::ID_Continue_Action),
    on("ID_Cancel", Event::Action, &MeasuringRunDialog::ID_Cancel_Action),
};

// Registered during static initialisation with the same spec, control tables and bindings that the
// constructor passes to buildFrom; keep the two in step.
const DeclareWindow kDeclared{
    declare("engine.MeasuringRunDialog", &kWindowSpec, {CoreSampleDialog::baseControls(), kControls}, kBindings)};

constexpr auto kFinishCluePeriod = std::chrono::milliseconds(500);
constexpr int64_t kGrayOnlyKind = 1;  // LutorixTracker.kGTCalG

}  // namespace

// Works from its arguments alone. The first-pass patch never becomes a control: its rectangle
// merely fixes where Continue goes, while the bottom group is placed from the window's size and
// the lift.
ui::measuring::Layout MeasuringRunDialog::layoutFor(const QRect& windowOnScreen, int lift)
{
    using namespace ui::measuring;
    const int w = windowOnScreen.width(), h = windowOnScreen.height();
    // First pass: a centred patch of fixed size, of which the place of Continue remains (and
    // the bar's width).
    const int top = static_cast<int>((h - kPatchHeight) / 2.0 - 35);
    const int patchWidth = designPatchWidth(w);
    const int patchHeight = isNarrow(w) ? kNarrowPatchHeight : kPatchHeight;
    const int left = static_cast<int>((w - patchWidth) / 2.0);
    // Second pass: the patch is the whole window, the bottom group centred under it.
    const MessageLine lines[] = {{"FinishMsg1", kFinishMsg1Height}, {"FinishMsg2", kFinishMsg2Height}};
    std::vector<Control> controls;
    declareBottomGroup(controls, windowOnScreen.size(), {.lines = lines, .lift = lift, .cancelRaise = 4}, 0);
    // Continue stands 5 pixels right of the first-pass patch and 15 + 15 - 4 = 26 pixels plus the
    // bar's height below it. The 4 matches cancelRaise above; the lift does not move this button.
    controls.push_back({"ID_Continue",
                        QRect(left + patchWidth + 5, top + patchHeight + 15 + kBarHeight + 15 - 4, kButtonWidth,
                              kButtonHeight)});
    return laidOut(windowOnScreen, std::move(controls));
}

// The factory is stored here and not called: the task may be made only after Event_Open has
// switched the display object.
MeasuringRunDialog::MeasuringRunDialog(const ui::DialogContext& ui, EngineContext engine,
                                       MeasuringWindowServices services, int lift, MakeTask makeTask)
    : CoreSampleDialog(ui, std::move(engine)), m_services(std::move(services)), m_lift(lift),
      m_makeTask(std::move(makeTask))
{
    m_clue.setInterval(kFinishCluePeriod);
    connect(&m_clue, &QTimer::timeout, this, &MeasuringRunDialog::TimerFinishClue_Action);
    connect(this, &CoreSampleDialog::Completed, this, &MeasuringRunDialog::Event_Completed);
    connect(this, &CoreSampleDialog::ToggleProgressBar, this, &MeasuringRunDialog::Event_ToggleProgressBar);
    connect(this, &CoreSampleDialog::UpdateProgressBar, this, &MeasuringRunDialog::Event_UpdateProgressBar);
    buildFrom(*this, kWindowSpec, {baseControls(), kControls}, kBindings);
}

MeasuringRunDialog::~MeasuringRunDialog()
{
    stopFinishClue();
    // Dropped here, while this class's members still exist; left to the base class, the task would
    // be destroyed after them.
    mSampler.reset();
}

void MeasuringRunDialog::onOpen() { Event_Open(); }

void MeasuringRunDialog::Event_Open()
{
    setWindowTitle(QCoreApplication::applicationName());
    m_finishMsg1 = findChild<QLabel*>(QStringLiteral("FinishMsg1"));
    m_progressBar = findChild<QProgressBar*>(QStringLiteral("DProgressBar1"));
    mMessage = findChild<QLabel*>(QStringLiteral("FinishMsg2"));
    m_OK = findChild<QPushButton*>(QStringLiteral("ID_Continue"));
    m_Cancel = findChild<QPushButton*>(QStringLiteral("ID_Cancel"));
    bindPatch();
    // Checked once, before anything is shown or placed: the code below and the later handlers use
    // these pointers directly.
    if (!m_finishMsg1 || !m_progressBar || !mMessage || !m_OK || !m_Cancel || !mPatch)
        throw NilObjectError("the measuring window lacks a control of its table");
    m_finishMsg1->setText(texts::Vosk3_10_Strings::IDS_STAT_C_MeasuringDisplay());
    m_finishMsg1->setVisible(true);
    mMessage->setVisible(false);
    m_Cancel->setText(texts::DialogStrings::IDS_Cancel());
    if (m_context.placement)
        m_context.placement->PositionWindowOnThisDevice(this, engine().currentDisplay(), 4);
    // Has to follow the placement, because the layout is computed from the window's geometry on
    // its display.
    PositionControlsOnThisDevice();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0x5B, 0x5B, 0x5B));
    setPalette(palette);
    mPatch->UpdateNSColorSpace();
    // The task reads the display object as a gray-only one, and it stays so whatever the outcome.
    if (!engine().tracker)
        throw NilObjectError("there is no display tracker");
    engine().tracker->ReplaceCurrent(kGrayOnlyKind);
    // Made last: Profile's constructor already reads stored values from the display object, so the
    // gray-only switch must have happened by then.
    mSampler = m_makeTask(engine());
}

// Needs the patch and both message lines bound. The patch takes rect(), the window's own
// coordinates, while layoutFor is given geometry(), the window's place on the screen.
void MeasuringRunDialog::PositionControlsOnThisDevice()
{
    mPatch->setGeometry(rect());
    for (QLabel* label : {m_finishMsg1, mMessage}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
    }
    ui::measuring::applyTo(*this, layoutFor(geometry(), m_lift), ui::measuring::Measuring);
}

// Needs the task that Event_Open made. A 0 from the base means the list was accepted, and OnOK,
// the same call as a click on Continue, starts the run. Any other code becomes the dialog's result
// and is also returned to the caller.
int64_t MeasuringRunDialog::FinishCreateSelf(int64_t listId)
{
    const int64_t refused = CoreSampleDialog::FinishCreateSelf(listId);
    if (refused == 0)
        OnOK();
    else
        EndDialog(refused);  // the window came up full-screen at open: it goes at once
    return refused;
}

void MeasuringRunDialog::ID_Continue_Action() { OnOK(); }

// One handler serves the button under both its captions, Cancel during the run and Finish after
// Event_Completed.
void MeasuringRunDialog::ID_Cancel_Action() { CancelOrFinish(); }

void MeasuringRunDialog::Event_Completed()
{
    m_finishMsg1->setText(texts::Vosk3_10_Strings::IDS_Measuring_Completed());
    mMessage->setText(texts::Vosk3_10_Strings::IDS_Remove_Sensor());
    // The words stand on the patch's last colour, which may be black.
    for (QLabel* line : {m_finishMsg1, mMessage}) {
        // Until now both lines were black, as PositionControlsOnThisDevice set them for the
        // measuring phase.
        ui::CustomColors::colourWordsFor(*line, palette().color(QPalette::Window));
        line->setVisible(true);
    }
    m_Cancel->setText(texts::ActivationStrings::IDS_ActivationFinish());
    ui::builder::setButtonRole(*m_Cancel, ui::builder::ButtonRole::Default, true);
    // In real time: a cue for a person, which on the engine's clock a simulation compressed to
    // a flicker whose shown phase a look or a screenshot seldom met.
    m_clue.start();
    // Started, not waited for; without a sound server the clue goes on silently.
    if (m_services.system)
        (void)m_services.system->playSound(m_services.endReadingSound);
}

// Each control flips its own state, so they blink together only if they start alike. If the bar
// was hidden when the run completed, the first tick hides the two lines and shows the bar, and the
// next does the reverse. isHidden() tells whether the control itself was hidden, whereas
// isVisible() would also depend on its parents.
void MeasuringRunDialog::TimerFinishClue_Action()
{
    for (QWidget* blinking :
         {static_cast<QWidget*>(m_finishMsg1), static_cast<QWidget*>(mMessage), static_cast<QWidget*>(m_progressBar)})
        blinking->setVisible(blinking->isHidden());
}

void MeasuringRunDialog::Event_ToggleProgressBar(bool visible) { m_progressBar->setVisible(visible); }

// The table gives the bar a range of 0 to 100, and Qt ignores a value outside it. The test for
// null covers a signal that arrives before Event_Open has bound the bar.
void MeasuringRunDialog::Event_UpdateProgressBar(int percent)
{
    if (!m_progressBar)
        return;
    try {
        m_progressBar->setValue(percent);
        // Paints at once instead of waiting for the event loop, so the progress shows even while a
        // step keeps the thread busy.
        m_progressBar->repaint();
    } catch (...) {
        // A failed redraw must not end the run.
    }
}

void MeasuringRunDialog::stopFinishClue() { m_clue.stop(); }

void MeasuringRunDialog::Event_Close()
{
    stopFinishClue();
    // Closed some other way while measuring: no later tick may find the task gone.
    releaseTask();
}

void MeasuringRunDialog::closeEvent(QCloseEvent* event)
{
    // The base class decides first. If it refuses the close, the window stays open, and its timer
    // and task must be left running.
    CoreSampleDialog::closeEvent(event);
    if (event->isAccepted())
        Event_Close();
}

// Event_Open calls the lambda with the engine context; nothing else here differs from the shared
// window, and a lift of 0 leaves the bottom group at its normal height.
ProfileDialog::ProfileDialog(const ui::DialogContext& ui, EngineContext engine, MeasuringWindowServices services)
    : MeasuringRunDialog(ui, std::move(engine), std::move(services), 0,
                         [](EngineContext context) { return std::make_unique<Profile>(std::move(context)); })
{
}

ValidateDialog::ValidateDialog(const ui::DialogContext& ui, EngineContext engine, MeasuringWindowServices services)
    : MeasuringRunDialog(ui, std::move(engine), std::move(services), kValidationLift,
                         [](EngineContext context) { return std::make_unique<Validate>(std::move(context)); })
{
}

}  // namespace zentyr::engine
