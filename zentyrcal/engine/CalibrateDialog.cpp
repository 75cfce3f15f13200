/*
 * Runs one calibration in a full-screen window. Opening lays the controls over the patch and makes
 * the task in mSampler; FinishCreateSelf, called afterwards, hides the adjusting controls and
 * starts the first step. During the luminance steps the show, hide and level methods change the
 * window, and each press on Update takes a new reading from the task. Signals of the base report
 * progress and completion, and completion moves the controls off the patch and starts the blinking
 * cue. A failed opening is kept in m_openFailure and ends the dialog in FinishCreateSelf.
 */
#include "zentyrcal/engine/CalibrateDialog.h"

#include "common/base/NumberFormat.h"
#include "common/store/prefs/Preferences.h"
#include "common/texts/ActivationStrings.h"
#include "common/texts/DialogStrings.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/texts/Vosk3_10_StringsCHANGED.h"
#include "common/texts/Vosk3_10_WizardStrings.h"
#include "common/ui/CBarDisplay.h"
#include "common/ui/CustomColors.h"
#include "common/ui/MeasuringLayout.h"
#include "common/ui/OKCancelDialog.h"
#include "common/ui/Patch.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/DialogKeys.h"
#include "common/ui/builder/TableCheck.h"
#include "platform/system/SystemServices.h"
#include "zentyrcal/engine/CalibrateTasks.h"
#include "zentyrcal/engine/WaitCursor.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace zentyr::engine {
namespace {

using namespace ui::builder;

constexpr Look kMessageBlack{"CalibrateMessageBlack", {"System", 16}, rgb(0x000000), {}};
constexpr Look kMessageWhite{"CalibrateMessageWhite", {"System", 16}, rgb(0xFFFFFF), {}};
constexpr Look kReadout{"CalibrateReadout", {"System", 14}, rgb(0x000000), {}};
constexpr Look kHint{"CalibrateHint", {"System", 14}, rgb(0xFFFFFF), {}};

// Size and title are starting values: Event_Open sets the application's name as the title and,
// where a placement service exists, has it position the window on the current display.
constexpr WindowSpec kWindowSpec =
    window(999, 677).framed(Frame::PlainBox).boxes(false, false, false).titled(literal("Backdrop"));

constexpr Property kPatchLayout[] = {{"mRed", 0}, {"mGrn", 0}, {"mBlu", 0}, {"mType", 0}, {"mMessage", ""}};
constexpr Property kBarLayout[] = {{"backColor", 0x000000},  {"borderColor", 0x7D7D7D}, {"mCurVal", 0.0},
                                   {"mMinVal", 0.0},         {"mMaxVal", 0.0},          {"mTgtVal", 0.0},
                                   {"mFromColor", 0x000000}, {"mToColor", 0x000000},    {"mHasTickMarks", false}};

constexpr ControlSpec label(const char* name, Place place, const Look& look, TextRef text)
{
    return control(name, kind::Label, place).withLook(look).withText(text).wrapped().seeThrough().hidden();
}
// Unlike label, this leaves the control visible, so a button that must not show at the start adds
// hidden() in the table. ID_Cancel is the one that does not.
constexpr ControlSpec button(const char* name, Place place, const char* textKey)
{
    return control(name, kind::PushButton, place).withText(key(textKey));
}

// The places here are design values, replaced for the real display through calibrateLayout, and
// the luminance figures in m_CurVal are sample text that SetLevelDisplay overwrites. The bindings,
// the layout and the timer code find controls by these names, so a rename must be made in all of
// them.
constexpr ControlSpec kControls[] = {
    control("Patch1", "Patch", {14, 14, 700, 450}).with(kPatchLayout).noFocus().tab(1),
    label("FinishMsg1", {185, 519, 500, 24}, kMessageBlack, key("Vosk3_10_Strings.IDS_Measuring_Completed"))
        .aligned(Align::Centre)
        .tab(5),
    label("FinishMsg2", {185, 555, 500, 105}, kMessageWhite, key("Vosk3_10_Strings.IDS_Remove_Sensor"))
        .aligned(Align::Centre)
        .tab(6),
    label("m_CurVal", {776, 14, 225, 55}, kReadout, literal("Target: 90.0 cd/m^2\rCurrent: 86.9 cd/m^2")).tab(1),
    control("m_BarDisplay", "CBarDisplay", {776, 81, 225, 25}).with(kBarLayout).seeThrough().noFocus().hidden().tab(2),
    button("ID_Update", {823, 176, 128, 22}, "Vosk3_10_Strings.IDS_Update").hidden().tab(8),
    button("m_CheckBlackWhite", {734, 709, 128, 22}, "Vosk3_10_Strings.IDS_CheckWhite").hidden().tab(3),
    button("ID_Continue", {851, 604, 128, 22}, "Vosk3_10_Strings.IDS_Continue").hidden().tab(9),
    label("UpdateMsg", {776, 118, 223, 46}, kHint, key("Vosk3_10_WizardStrings.IDS_CAL_ClickUpdate"))
        .aligned(Align::Centre)
        .tab(7),
    button("ID_Cancel", {557, 480, 128, 22}, "DialogStrings.IDS_Cancel").tab(0),
    control("DProgressBar1", kind::ProgressBar, {185, 480, 339, 20}).range(0, 100).startAt(0).tab(10),
    control("TimerFinishClue", kind::Timer, {0, 0, 0, 0}).firing(1000, TimerMode::Multiple),
};

constexpr Binding<CalibrateDialog> kBindings[] = {
    on("ID_Update", Event::Action, &CalibrateDialog::ID_Update_Action),
    on("m_CheckBlackWhite", Event::Action, &CalibrateDialog::m_CheckBlackWhite_Action),
    on("ID_Continue", Event::Action, &CalibrateDialog::ID_Continue_Action),
    on("ID_Cancel", Event::Action, &CalibrateDialog::ID_Cancel_Action),
    on("TimerFinishClue", Event::Action, &CalibrateDialog::TimerFinishClue_Action),
};

const DeclareWindow kDeclared{declare("CalibrateDialog", &kWindowSpec, {kControls}, kBindings)};

// Design sizes the placement reads; it changes no height but the patch's.
using ui::measuring::kButtonHeight;
using ui::measuring::kButtonWidth;
constexpr int kMsg1Height = 24, kMsg2Height = 105, kCurValHeight = 55, kGaugeHeight = 25, kUpdateMsgHeight = 46;

constexpr int64_t kGrayOnly = 1, kGrayBalanced = 2;  // LutorixTracker.kGTCalG, kGTCalGB
constexpr int32_t kZentyrCUSB = 1;                   // Photrix.kZentyrCUSB
constexpr int64_t kRoomLightSwitching = 2;
constexpr uint32_t kBarFrom = 0xADDBDE, kBarTo = 0xFFFFFF;
// A share of the target, not an absolute luminance: it sets how near the white must already be for
// Continue to be enabled when the brightness display appears.
constexpr double kContinueTolerance = 0.04;

// Rounds toward zero, also below zero: -35.5 becomes -35, where a floor would give -36. Offsets
// turn negative when the window is smaller than the design sizes.
int trunc(double value) { return static_cast<int>(std::trunc(value)); }

QString formatted(double value, const char* mask) { return QString::fromStdString(base::formatNumber(value, mask)); }

void setTextColour(QWidget& widget, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    widget.setPalette(palette);
}

}  // namespace

// The order of the tests is the rule. A sensor type other than 1 gives G with kind 1 whatever the
// other inputs say, and room-light switching comes before the luminance mode. For example sensor
// 1, ambient light 2 and luminance mode 0 give GBL_ARLS with kind 2, even if grayBalanced is 0.
VariantChoice chooseCalibrationVariant(const VariantInputs& in)
{
    using V = CalibrationVariant;
    if (in.sensorType != kZentyrCUSB)
        return {V::G, kGrayOnly};
    if (in.ambientLight == kRoomLightSwitching)
        return {V::GBL_ARLS, kGrayBalanced};
    if (in.luminanceMode == 0) {
        switch (in.grayBalanced) {
        case 1:
            // A display of the CRT type that is not marked as a real CRT gets the gray-only task
            // although gray balance was asked for. With realCRT true the same inputs give GB and
            // kind 2. The test belongs to luminance mode 0; the other modes choose GBL without it.
            if (!in.realCRT && in.monitorType == store::gamma_codes::kGA_MonitorCRT)
                return {V::G, kGrayOnly};
            return {V::GB, kGrayBalanced};
        case 2: return {V::GI, kGrayOnly};
        default: return {V::G, kGrayOnly};
        }
    }
    // Any luminance mode but 0 comes here. Values of grayBalanced other than 1 and 2 fall back to
    // the plain gray-only task, as they do above.
    switch (in.grayBalanced) {
    case 1: return {V::GBL, kGrayBalanced};
    case 2: return {V::GIL, kGrayOnly};
    default: return {V::GL, kGrayOnly};
    }
}

// Works from the window's size alone for the places it computes, so they are relative to the
// window's origin. On a 1920 by 1080 window the column is 640 wide, the readout starts at 1280,
// 360, the gauge at 1440, 417 with a width of 320, the update message at 1280, 444 and the Update
// button at a height of 492.
ui::measuring::Layout calibrateLayout(const QRect& windowOnScreen)
{
    using namespace ui::measuring;
    const int W = windowOnScreen.width(), H = windowOnScreen.height();
    // First stage: the patch's design size centred on the window fixes the check button's place
    // (and the progress bar's width).
    const int yr = trunc((H - kPatchHeight) / 2.0 - 35);
    const int wr = designPatchWidth(W);
    const int xr = trunc((W - wr) / 2.0);
    // The button stands 30 to the right of the design patch. Its height leaves room for the
    // readout and the gauge with a gap of 30 after each, 55 + 30 + 25 + 30 = 140 below the patch's
    // top.
    const QRect check(xr + wr + 30, yr + kCurValHeight + 30 + kGaugeHeight + 30, kButtonWidth, kButtonHeight);
    // Second stage: the patch covers the window. The brightness display stands in a column
    // at the right third; from the patch's width, not twice the column: 1025 gives 683.
    const int column = trunc(W / 3.0);
    const QRect curVal(trunc(W / 3.0 * 2), trunc(H / 3.0), column, kCurValHeight);
    // QRect::bottom() is the last row inside the rectangle, so + 1 gives the first free row and +
    // 2 the gap. A readout at 360 with height 55 has its bottom at 414, and the gauge starts at
    // 417.
    const QRect gauge(trunc(curVal.left() + column / 4.0), curVal.bottom() + 1 + 2, trunc(column / 2.0), kGaugeHeight);
    const QRect updateMsg(curVal.left(), gauge.bottom() + 1 + 2, column, kUpdateMsgHeight);
    const QRect update(trunc(curVal.left() + (column - kButtonWidth) / 2.0), updateMsg.bottom() + 1 + 2, kButtonWidth,
                       kButtonHeight);
    // The readout first, as on a small screen it has the fewest places to go; then the bottom
    // row and its two lines. "Measuring…" is hidden while adjusting; at the end the two lines
    // stand as one, the second under the first.
    enum Group { kReadout, kBottomRow, kEnd };
    std::vector<Control> controls{
        {"m_CurVal", curVal, Adjusting, kReadout},
        {"m_BarDisplay", gauge, Adjusting, kReadout},
        {"UpdateMsg", updateMsg, Adjusting, kReadout},
        {"ID_Update", update, Adjusting, kReadout},
    };
    const MessageLine lines[] = {{"FinishMsg1", kMsg1Height, Measuring}, {"FinishMsg2", kMsg2Height, Measuring | Adjusting}};
    // This call adds to the same vector, and the next step reads the last two entries as the first
    // and second message line. Anything pushed between the two steps would be taken for a message
    // line.
    declareBottomGroup(controls, windowOnScreen.size(),
                       {.lines = lines, .continueBesideCancel = true, .linesWithTheBar = false}, kBottomRow);
    // The two places are copied before more entries are pushed, because push_back may move the
    // vector's storage and leave references into it dangling.
    const QRect first = controls[controls.size() - 2].place, second = controls.back().place;
    controls.push_back({"FinishMsg1", first, Ended, kEnd});
    controls.push_back({"FinishMsg2", second, Ended, kEnd});
    controls.push_back({"m_CheckBlackWhite", check, Adjusting});
    return laidOut(windowOnScreen, std::move(controls));
}

std::span<const ControlSpec> CalibrateDialog::controlTable() { return kControls; }

CalibrateDialog::CalibrateDialog(const ui::DialogContext& ui, EngineContext engine, CalibrateWindowServices services)
    : CoreSampleDialog(ui, std::move(engine)), m_services(std::move(services))
{
    // The signals are connected before the controls are built and the task is made, so a signal
    // sent while the window opens already finds its handler.
    connect(this, &CoreSampleDialog::Completed, this, &CalibrateDialog::Event_Completed);
    connect(this, &CoreSampleDialog::ToggleProgressBar, this, &CalibrateDialog::Event_ToggleProgressBar);
    connect(this, &CoreSampleDialog::UpdateProgressBar, this, &CalibrateDialog::Event_UpdateProgressBar);
    buildFrom(*this, kWindowSpec, {kControls}, kBindings);
    Event_Open();
}

// The task is destroyed here, while this class's members still exist. Left to the base's
// destructor, it would outlive the services and the layout held by this class.
CalibrateDialog::~CalibrateDialog()
{
    stopFinishClue();
    mSampler.reset();
}

ZENTYR_CONTROL_OF(CalibrateDialog, ui::CBarDisplay, m_BarDisplay)
ZENTYR_CONTROL_OF(CalibrateDialog, QProgressBar, DProgressBar1)
ZENTYR_CONTROL_OF(CalibrateDialog, QTimer, TimerFinishClue)

void CalibrateDialog::Event_Open()
{
    // The table gives this timer an interval of 1000 ms; opening stops it and sets 500. It must
    // stay still until Event_Completed starts it, or the messages would blink during the
    // measuring.
    QTimer* clue = TimerFinishClue();
    clue->stop();
    clue->setInterval(500);
    setWindowTitle(QCoreApplication::applicationName());
    FinishMsg1()->setText(texts::Vosk3_10_WizardStrings::IDS_CAL_Measuring());
    FinishMsg1()->setVisible(true);
    FinishMsg2()->clear();
    FinishMsg2()->setVisible(false);
    ID_Cancel()->setText(texts::DialogStrings::IDS_Cancel());
    if (m_context.placement)
        m_context.placement->PositionWindowOnThisDevice(this, engine().currentDisplay(), 4);
    // This must follow the positioning of the window, because the layout is computed from the
    // window's current geometry. Without a placement service it uses the geometry the window was
    // built with.
    PositionControlsOnThisDevice();
    bindPatch();
    // The inherited pointers are aimed at this window's controls: the second message line for
    // messages, Continue for OK and Cancel for cancel. They must be set before FinishCreateSelf
    // runs the base's set-up and the first step.
    mMessage = FinishMsg2();
    m_OK = ID_Continue();
    m_Cancel = ID_Cancel();
    Patch1()->UpdateNSColorSpace();
    // Events on the disabled Continue reach no handler of the button: its filter takes them.
    for (QWidget* watched : {static_cast<QWidget*>(ID_Continue()), static_cast<QWidget*>(Patch1())})
        watched->installEventFilter(this);
    try {
        // A StepError is kept as a code and leaves mSampler empty, so the window still finishes
        // its construction. Exceptions of other types pass out of the constructor.
        makeVariant();
    } catch (const StepError& error) {
        // Without a display object (or tracker) the run cannot start: it ends with the
        // error's code once the shell completes the set-up, after the application's message.
        m_openFailure = error.code();
        if (engine().app)
            engine().app->UnhandledException(error);
    }
    update();
}

// The display object is replaced by the gray-only kind first, and the settings that decide the
// variant are read from that one. A variant of kind 2 needs a second replacement, which is done
// before the task is made so that the task starts with the right kind.
void CalibrateDialog::makeVariant()
{
    if (!engine().tracker)
        throw NilObjectError("there is no display tracker");
    engine().tracker->ReplaceCurrent(kGrayOnly);
    // This reference is taken after the first replacement and not used after the second. Code
    // added below the second one should call Gamma() again, since the object behind this reference
    // may no longer be the current one.
    const plugins::IGamma& gamma = engine().Gamma();
    const VariantChoice choice =
        chooseCalibrationVariant({engine().Sensor().GetSensorType(), gamma.mAmbientLight(), gamma.mLuminanceMode(),
                                  gamma.mGrayBalanced(), engine().realCRT, gamma.GetMonitorType()});
    if (choice.kind != kGrayOnly)
        engine().tracker->ReplaceCurrent(choice.kind);
    const LuminanceServices& luminance = m_services.luminance;
    switch (choice.variant) {
    case CalibrationVariant::G: mSampler = std::make_unique<CalibrateG>(engine()); break;
    case CalibrationVariant::GI: mSampler = std::make_unique<CalibrateGI>(engine()); break;
    case CalibrationVariant::GL: mSampler = std::make_unique<CalibrateGL>(engine(), luminance); break;
    case CalibrationVariant::GIL: mSampler = std::make_unique<CalibrateGIL>(engine(), luminance); break;
    case CalibrationVariant::GB: mSampler = std::make_unique<CalibrateGB>(engine(), luminance); break;
    case CalibrationVariant::GBL: mSampler = std::make_unique<CalibrateGBL>(engine(), luminance); break;
    case CalibrationVariant::GBL_ARLS:
        mSampler = std::make_unique<CalibrateGBL_ARLS>(engine(), luminance, m_services.roomLight);
        break;
    }
}

// Returns 0 once the first step has been started. On a failure the same code is both returned and
// passed to EndDialog, and the first step is not run. A failure from opening is tested first,
// because in that case there is no task for the base to set up.
int64_t CalibrateDialog::FinishCreateSelf(int64_t listId)
{
    if (m_openFailure != 0) {
        EndDialog(m_openFailure);
        return m_openFailure;
    }
    const int64_t refused = CoreSampleDialog::FinishCreateSelf(listId);
    if (refused != 0) {
        EndDialog(refused);  // the window came up full-screen at open: it goes at once
        return refused;
    }
    // Hides the readout, the gauge and Continue. HideUpdateLuminance below then shows the first
    // message line and makes Continue the default button. This has to be done before OnOK, whose
    // step may show these controls again.
    HideLuminanceBar();
    m_BarDisplay()->SetBarColor(kBarFrom, kBarTo);
    HideCheckButton();
    HideUpdateLuminance();
    OnOK();
    return 0;
}

// A control missing from this list would stay a child of the window and lie behind the patch,
// which fills it. Since moveControlsTo raises them in this order, a later control stands above an
// earlier one where they overlap.
std::vector<QWidget*> CalibrateDialog::overlaidControls() const
{
    return {m_CurVal(),  m_BarDisplay(), m_CheckBlackWhite(), FinishMsg1(),  FinishMsg2(),
            UpdateMsg(), ID_Cancel(),    ID_Update(),         ID_Continue(), DProgressBar1()};
}

void CalibrateDialog::moveControlsTo(QWidget* parent)
{
    // A control that changes its parent is hidden by the toolkit: it keeps its own state.
    for (QWidget* control : overlaidControls()) {
        // isHidden() reports the control's own setting, while isVisible() is also false when a
        // parent is not shown. During opening the window may not be on screen yet, and isVisible()
        // would then lose the state of the shown controls.
        const bool shown = !control->isHidden();
        const QRect place = control->geometry();
        control->setParent(parent);
        // setParent puts a widget at 0, 0 of its new parent, so the saved place has to be set
        // again afterwards.
        control->setGeometry(place);
        control->setVisible(shown);
        control->raise();
    }
}

void CalibrateDialog::PositionControlsOnThisDevice()
{
    // The layout is kept, as Event_Completed applies its Ended state later without computing it
    // again. The patch is then stretched over the whole window before the controls are moved onto
    // it.
    m_layout = calibrateLayout(geometry());
    Patch1()->setGeometry(rect());
    for (QLabel* text : {m_CurVal(), UpdateMsg(), FinishMsg1(), FinishMsg2()})
        setTextColour(*text, Qt::black);
    // The patch starts at the window's origin, so window places are its places too.
    moveControlsTo(Patch1());
    ui::measuring::applyTo(*this, m_layout, ui::measuring::Measuring);
    // Text stays at the top of its label, so a message shorter than its field sits close under the
    // control above it.
    m_CurVal()->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    UpdateMsg()->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

void CalibrateDialog::m_CheckBlackWhite_Action()
{
    if (!mSampler)
        throw NilObjectError("the calibration window has no task");
    mSampler->CheckButtonHit();
}

// The button keeps this handler when Event_Completed gives it the finish caption, so
// CancelOrFinish serves presses both during the run and after it.
void CalibrateDialog::ID_Cancel_Action() { CancelOrFinish(); }

void CalibrateDialog::Event_Completed()
{
    // The controls must leave the patch before it closes: as its children they would disappear
    // with it, and the finish button would be out of reach.
    moveControlsTo(this);
    Patch1()->close();
    FinishMsg1()->setText(texts::Vosk3_10_Strings::IDS_Measuring_Completed());
    FinishMsg2()->setText(texts::Vosk3_10_Strings::IDS_Remove_Sensor());
    ui::measuring::applyTo(*this, m_layout, ui::measuring::Ended);
    // With the patch gone the words stand on the window's own dark backdrop, where the
    // placement's black (for words over a patch) would not be read.
    for (QLabel* line : {FinishMsg1(), FinishMsg2()}) {
        ui::CustomColors::colourWordsFor(*line, QColor::fromRgb(ui::kDialogBackColour));
        line->setVisible(true);
    }
    QPushButton* finish = ID_Cancel();
    finish->setText(texts::ActivationStrings::IDS_ActivationFinish());
    // With the default role and the focus on this button, the keyboard can end the dialog without
    // the mouse.
    setButtonRole(*finish, ButtonRole::Default, true);
    finish->setFocus();
    // The cue blinks on the timer control, in real time: a cue for a person, which on the
    // engine's clock a simulation compressed to a flicker (10 ms at a timescale of 50) whose
    // shown phase a look or a screenshot seldom met.
    TimerFinishClue()->start();
    // Started, not waited for; without a sound server the cue goes on silently.
    if (m_services.sound.system)
        (void)m_services.sound.system->playSound(m_services.sound.endReadingSound);
}

bool CalibrateDialog::finishClueRunning() const { return TimerFinishClue()->isActive(); }

void CalibrateDialog::TimerFinishClue_Action()
{
    // Each control is flipped from its own state, so they blink in step only if they start alike.
    // Event_Completed shows both lines before the timer starts. A name that is not found is
    // skipped.
    for (const char* name : {"FinishMsg1", "FinishMsg2", "DProgressBar1"})
        if (auto* blinking = m_controls.widget(QString::fromLatin1(name)))
            blinking->setVisible(blinking->isHidden());
}

// Takes window coordinates and returns true when the press was used up by posting the box. An
// enabled Continue gives false, so its click goes through as usual.
bool CalibrateDialog::Event_MouseDown(int x, int y)
{
    const QPushButton* cont = ID_Continue();
    // Continue is a child of the patch while measuring, so its place is mapped to the window. The
    // comparison below includes the far edge: with left 800 and width 128, x from 800 to 928
    // counts, one more than QRect::contains would accept.
    const QRect place(cont->mapTo(this, QPoint(0, 0)), cont->size());
    if (cont->isEnabled() || x < place.left() || x > place.left() + place.width() || y < place.top() ||
        y > place.top() + place.height())
        return false;
    postBox(texts::Vosk3_10_StringsCHANGED::IDS_CAL_ClickUpdateFirst(), false, "", 3,
            engine().Gamma().GetMonitorHandle());
    return true;
}

bool CalibrateDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* widget = static_cast<QWidget*>(watched);
        // The event's position is relative to the watched widget and is mapped to the window for
        // the shared test. mapTo needs the window to be an ancestor of that widget, which holds
        // for Continue both on the patch and after it is moved back. Returning true keeps the
        // press from the widget.
        const QPoint at = widget->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint());
        if (Event_MouseDown(at.x(), at.y()))
            return true;
    }
    return CoreSampleDialog::eventFilter(watched, event);
}

void CalibrateDialog::mousePressEvent(QMouseEvent* event)
{
    // A press that reaches the window itself is already in window coordinates and needs no
    // mapping.
    const QPoint at = event->position().toPoint();
    if (!Event_MouseDown(at.x(), at.y()))
        CoreSampleDialog::mousePressEvent(event);
}

void CalibrateDialog::Event_ToggleProgressBar(bool visible) { DProgressBar1()->setVisible(visible); }

void CalibrateDialog::Event_UpdateProgressBar(int percent)
{
    // If the bar is not found, the tick is dropped. QProgressBar also ignores a value outside its
    // range, which the table sets to 0 to 100, so such a percentage leaves the bar where it was.
    auto* bar = qobject_cast<QProgressBar*>(m_controls.object(u"DProgressBar1"));
    if (!bar)
        return;
    try {
        bar->setValue(percent);
        bar->update();
    } catch (...) {
        // A progress tick never ends a run.
    }
}

void CalibrateDialog::HideCheckButton() { m_CheckBlackWhite()->setVisible(false); }
void CalibrateDialog::ShowCheckButton() { m_CheckBlackWhite()->setVisible(true); }
void CalibrateDialog::SetCheckButtonBlack() { m_CheckBlackWhite()->setText(texts::Vosk3_10_Strings::IDS_CheckBlack()); }
void CalibrateDialog::SetCheckButtonWhite() { m_CheckBlackWhite()->setText(texts::Vosk3_10_Strings::IDS_CheckWhite()); }

// Puts the window into its adjusting form. The default role is taken from Continue before Update
// gets it, so Return takes a new reading and does not continue by mistake. The first message line
// gives way to the second, as in the layout's Adjusting state.
void CalibrateDialog::ShowUpdateLuminance()
{
    QPushButton* update = ID_Update();
    update->setVisible(true);
    update->setFocus();
    setButtonRole(*ID_Continue(), ButtonRole::Default, false);
    setButtonRole(*update, ButtonRole::Default, true);
    UpdateMsg()->setVisible(true);
    FinishMsg1()->setVisible(false);
    FinishMsg2()->setVisible(true);
}

// The reverse of ShowUpdateLuminance for the buttons, the hint and the first line; the second
// message line keeps the state it has.
void CalibrateDialog::HideUpdateLuminance()
{
    QPushButton* cont = ID_Continue();
    cont->setFocus();
    setButtonRole(*ID_Update(), ButtonRole::Default, false);
    setButtonRole(*cont, ButtonRole::Default, true);
    ID_Update()->setVisible(false);
    UpdateMsg()->setVisible(false);
    FinishMsg1()->setVisible(true);
}

// Going through click() runs the same bound handler as a press by the user.
// QAbstractButton::click() does nothing on a disabled button, so disabling Update also stops this
// way in.
void CalibrateDialog::UpdateLuminance() { ID_Update()->click(); }

void CalibrateDialog::OnUpdateLuminance()
{
    if (!mSampler)
        throw NilObjectError("the calibration window has no task");
    // Starts at 0, so the readout shows 0 if the task returns without writing a value.
    double luminance = 0;
    {
        // The wait cursor belongs to this block and ends with it, also on the early return and
        // when the measuring throws.
        WaitCursor waiting;
        // The readout shows what was obtained; a patch the screen would not show stops the run.
        if (mSampler->MeasureLuminance(luminance) == kPatchNotShown) {
            EndDialog(kPatchNotShown);
            return;
        }
        SetLevelDisplay(luminance, 0);
    }
    // One finished reading is enough to enable Continue, however far it is from the target. The
    // tolerance test is made in ShowHideLuminanceBar, when the display first appears.
    ID_Continue()->setEnabled(true);
}

void CalibrateDialog::OnMeasurementTimer()
{
    try {
        OnUpdateLuminance();
    } catch (const std::exception&) {
        // A refresh tick that fails is dropped; the next one tries again.
    }
}

// Mode 1 sets a new target and the gauge's range around it; any other mode shows a reading against
// the target already set. A target must therefore come first, since the text reads it back from
// the gauge.
void CalibrateDialog::SetLevelDisplay(double value, int64_t mode)
{
    if (!mSampler)
        throw NilObjectError("the calibration window has no task");
    ui::CBarDisplay* gauge = m_BarDisplay();
    const bool black = mSampler->BlackLum();
    double current = value;
    if (mode == 1) {
        gauge->SetTgt(value);
        if (black) {
            gauge->SetMin(0);
            gauge->SetMax(2 * value);
        } else {
            // The half range grows by 10 for each full 40 of the target: 90 gives 20 and a range
            // of 70 to 110, 120 gives 30 and a range of 90 to 150. Below 40 it is 0, and the range
            // is a single point until a reading widens it.
            const double k = 10 * std::floor(value / 40);
            gauge->SetMin(value - k);
            gauge->SetMax(value + k);
        }
        // A new target has no reading yet, so the current value is shown as 0.
        current = 0;
    } else if (gauge->GetMin() > value - 10) {
        // Keeps 10 below the reading inside the range. With 70 to 110 a reading of 76 moves the
        // lower end to 66, and one of 105 leaves it and moves the upper end to 115. One call moves
        // one end at most, the lower one being tested first, and readings do not narrow the range.
        gauge->SetMin(value - 10);
    } else if (value + 10 > gauge->GetMax()) {
        gauge->SetMax(value + 10);
    }
    const char* mask = black ? "#0.00" : "##0.0";
    QString text = black ? texts::Vosk3_10_Strings::IDS_BlackLuminanceValues()
                         : texts::Vosk3_10_Strings::IDS_WhiteLuminanceValues();
    // Replaces the first occurrence of a two-character marker. A text without the marker is left
    // as it is, so a translation may order the two numbers freely or leave one out.
    const auto fill = [&text](const char* marker, const QString& number) {
        const qsizetype at = text.indexOf(QLatin1String(marker));
        if (at >= 0)
            text.replace(at, 2, number);
    };
    fill("#1", formatted(gauge->GetTgt(), mask));
    fill("#2", formatted(current, mask));
    m_CurVal()->setText(text);
    gauge->SetValue(current);
    gauge->update();
}

void CalibrateDialog::ShowHideLuminanceBar(bool show)
{
    const display::DisplayId display = engine().Gamma().GetMonitorHandle();
    for (QWidget* shown : {static_cast<QWidget*>(m_CurVal()), static_cast<QWidget*>(m_BarDisplay()),
                           static_cast<QWidget*>(ID_Continue())})
        shown->setVisible(show);
    // Hiding needs no more than the loop above; the settings are not read and no box is posted.
    if (!show)
        return;
    const plugins::IGamma& gamma = engine().Gamma();
    const double target = gamma.GetTargetWhiteLuminance();
    bool enabled = false;
    // A target of -1 leaves Continue disabled until a reading is taken. Otherwise the last
    // uncorrected white must lie within 4 percent: for a target of 90 that is 86.4 to 93.6, both
    // ends included.
    if (target != -1) {
        const double white = gamma.GetUncorrectedWhite().Y, d = kContinueTolerance * target;
        enabled = white >= target - d && white <= target + d;
    }
    ID_Continue()->setEnabled(enabled);
    // Without preferences this counts as not continuous.
    const bool continuous =
        engine().preferences && engine().preferences->GetValueBoolean(QStringLiteral("Cont_Meas_Precal"));
    // The box names the control the view's own words name: a display set with its Contrast
    // control was told to turn its brightness.
    QString message;
    if (!mSampler || mSampler->AsksForBrightness())
        message = continuous ? texts::Vosk3_10_StringsCHANGED::IDS_CAL_AdjustBrightnessContinuous()
                             : texts::Vosk3_10_StringsCHANGED::IDS_CAL_AdjustBrightnessUpdate();
    else
        message = continuous ? texts::Vosk3_10_Strings::IDS_Text10_cont() : texts::Vosk3_10_Strings::IDS_Text10();
    postBox(message, true, "dontShowAgain_AdjustBrightness", 2, display);
}

void CalibrateDialog::postBox(const QString& message, bool dontShowAgain, const char* key, int placement,
                              display::DisplayId display)
{
    // Without the dialogs or the preferences the message is dropped silently and the run goes on,
    // so nothing may depend on the box having been seen.
    if (!engine().dialogs || !engine().preferences)
        return;
    ui::ConfirmRequest request;
    request.message = message;
    request.showCancel = false;
    request.cancelCaption = texts::DialogStrings::IDS_Cancel();
    request.okCaption = texts::DialogStrings::IDS_OK();
    request.useDontShowAgain = dontShowAgain;
    request.suppressionKey = QString::fromLatin1(key);
    request.defaultButton = 1;
    request.display = display;
    request.placement = placement;
    ui::OKCancelDialog::DoTimer(*engine().dialogs, *engine().preferences, request);
}

// Runs both on closing and on destruction. Stopping an idle timer does nothing, so the second call
// does no harm, and a timer that is not found is skipped.
void CalibrateDialog::stopFinishClue()
{
    if (auto* clue = qobject_cast<QTimer*>(m_controls.object(u"TimerFinishClue")))
        clue->stop();
}

void CalibrateDialog::closeEvent(QCloseEvent* event)
{
    // The base decides first whether the window may close. If it refuses, the event is not
    // accepted and the timers must keep running, because the window stays open.
    CoreSampleDialog::closeEvent(event);
    if (event->isAccepted()) {
        stopFinishClue();
        // Closed some other way while measuring: no later tick may find the task gone.
        StopRepeating();
    }
}

}  // namespace zentyr::engine
