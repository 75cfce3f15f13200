/*
 * Builds the page from a constant control table and runs its entry and its blinking picture. The
 * Open event notes where the sensor canvas sits; entering the page then picks the projector or the
 * monitor layout, and on a monitor swaps two outline pictures on a repeating clock timer and
 * schedules up to two prompts. The shared state is m_timer: nonzero means a blink is running, and
 * starting, stopping and destroying the page all cancel through it. The dialogs and the world are
 * held by reference and must outlive the page.
 */
#include "zentyrcal/pages/CAL_PlaceSensor.h"

#include "zentyrcal/wizard/InteractiveHelp.h"
#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardSheet.h"
#include "zentyrcal/wizard/WizardState.h"

#include "common/store/prefs/XmlPreferences.h"
#include "common/texts/DallowStrings2.h"
#include "common/texts/DialogStrings.h"
#include "common/texts/Vosk3_10_WizardStringsCHANGED.h"
#include "common/ui/OKCancelDialog.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "platform/system/Clock.h"

#include <chrono>

namespace zentyr::pages {
namespace {

using namespace ui::builder;
namespace codes = store::gamma_codes;

constexpr uint32_t kGrey = 0xBCBCBC;  // red, green and blue 188
constexpr Look kInstruction{"Instruction", {"System", 16}, rgb(kCustomTextColor), {}};
constexpr Look kCaption{"SensorCaption", {"System", 16}, rgb(kCustomTextColor), {}};
constexpr Look kHint{"NextHint", {"System", 14}, rgb(kCustomTextColor), {}};
constexpr Look kTechnology{"DisplayTech", {"System", 14}, rgb(kGrey), {}};

// The step limit in OnTimer normally ends the blinking after about five periods; the 30 seconds
// are the upper bound for when timer steps arrive late.
constexpr int kBlinkDurationMs = 30000, kBlinkPeriodMs = 1000;
constexpr int kTicksPerSecond = 60;
constexpr int kCentred = 8;

// PlaceProjectorCanvas has the size of PlaceZentyrCanvas but waits hidden at top 800, until
// OnSetActive moves it into the other's place for a projector.
constexpr ControlSpec kControls[] = {
    screenTitle(key("Vosk3_10_Strings.IDS_STAT_C")),
    control("PlaceZentyrCanvas", "HelpCanvas", {240, 182, 500, 427}).seeThrough(),
    control("Message", kind::Label, {358, 366, 264, 50})
        .in("PlaceZentyrCanvas")
        .withLook(kCaption)
        .withText(key("Vosk3_10_Strings.IDS_Place_Sensor_Here"))
        .aligned(Align::Centre)
        .wrapped()
        .seeThrough(),
    control("BeforeYouBegin", kind::Label, {182, 135, 790, 24})
        .withLook(kInstruction)
        .withText(key("Vosk3_10_Strings.IDS_Place_Sensor"))
        .aligned(Align::Left)
        .wrapped()
        .seeThrough(),
    control("m_DisplayTech", kind::Label, {631, 589, 352, 20})
        .withLook(kTechnology)
        .withText(literal("Gamut/Backlight"))
        .aligned(Align::Centre)
        .seeThrough(),
    control("PlaceProjectorCanvas", "HelpCanvas", {240, 800, 500, 427}).seeThrough().hidden(),
    control("Message1", kind::Label, {675, 535, 264, 55})
        .withLook(kHint)
        .withText(key("Vosk3_10_Strings.IDS_Click_Next_Calibrate"))
        .aligned(Align::Centre)
        .wrapped()
        .seeThrough(),
};

constexpr Binding<CAL_PlaceSensor> kBindings[] = {
    on(kWindow, Event::Open, &CAL_PlaceSensor::Event_Open),
};

const DeclareWindow kDeclared{declare("CAL_PlaceSensor", nullptr, {kControls}, kBindings)};

}  // namespace

CAL_PlaceSensor::CAL_PlaceSensor(const BuildContext& context, ui::DialogService& dialogs, PlaceSensorWorld& world,
                                 QWidget* parent)
    : WizardPage(parent), m_context(context), m_dialogs(dialogs), m_world(world)
{
    applyPageFrame(*this);
    buildPage(*this, m_controls, context, {kControls}, kBindings);
}

CAL_PlaceSensor::~CAL_PlaceSensor()
{
    // The clock outlives the page; its timer must not call into a page that is gone.
    if (m_timer != 0)
        m_world.clock().cancel(m_timer);
}

bool CAL_PlaceSensor::IsEventImplemented(QStringView event)
{
    return eventImplemented({"Open", "OnButtonClick"}, event);
}

// Must run before a projector page is entered: until then both fields are 0 and the projector
// picture would be moved to the top left corner.
void CAL_PlaceSensor::Event_Open()
{
    mPlaceZentyrCanvasLeft = PlaceZentyrCanvas()->x();
    mPlaceZentyrCanvasTop = PlaceZentyrCanvas()->y();
}

// Without a picture source this gives a null pixmap, which OnTimer tests for before drawing.
QPixmap CAL_PlaceSensor::picture(const char* name) const
{
    return m_context.pictures ? m_context.pictures->picture(QString::fromLatin1(name)) : QPixmap();
}

// Multiplies before dividing so that parts of a second count: 2.5 s is 2,500,000 microseconds,
// times 60, over 1,000,000, which gives 150 ticks.
int32_t CAL_PlaceSensor::tickCount() const
{
    const auto since = m_world.clock().now();
    return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::microseconds>(since).count() * kTicksPerSecond /
                                1000000);
}

void CAL_PlaceSensor::redrawCorner() const
{
    Message1()->update();
    m_DisplayTech()->update();
}

void CAL_PlaceSensor::OnSetActive()
{
    plugins::IGamma* gamma = m_world.gamma();
    const display::DisplayId display = gamma ? gamma->GetMonitorHandle() : 0;
    // A page with no parent window is its own window() in Qt; it is then left where it is.
    if (sheet())
        if (QWidget* mainWindow = window(); mainWindow && mainWindow != this)
            sheet()->app().placement().PositionWindowOnThisDevice(mainWindow, display, kCentred);
    Message1()->show();
    m_DisplayTech()->hide();
    mPlaceSensor = picture("ZentyrCOutline");
    mPlaceSensorArrows = picture("ZentyrCOutlineWithArrows");
    // The flag stays raised until saveOneClickProfile has saved the profile and stamped
    // LastFullCAL.
    if (sheet() && sheet()->app().IsOneClickCalibration())
        sheet()->app().setFullCalibration(true);

    // A projector gets a still picture: this branch returns before any blinking or prompt is
    // started.
    if (gamma && gamma->GetMonitorType() == codes::kGA_MonitorProjector) {
        Message()->hide();
        PlaceProjectorCanvas()->setBackdrop(picture("ProjectorPlaceSensor"));
        PlaceZentyrCanvas()->hide();
        PlaceProjectorCanvas()->move(mPlaceZentyrCanvasLeft, mPlaceZentyrCanvasTop);
        PlaceProjectorCanvas()->show();
        if (sheet())
            sheet()->help().DisplayControlHelp(this, QStringLiteral("PlaceProjectorCanvas"));
        return;
    }

    Message()->show();
    PlaceZentyrCanvas()->show();
    PlaceProjectorCanvas()->hide();
    PlaceZentyrCanvas()->setBackdrop(mPlaceSensor);
    StartBlinking(kBlinkDurationMs, kBlinkPeriodMs);

    const int track = state().track();
    // The two tests are independent, so the matching track can schedule both prompts, each with
    // its own "don't show again" key.
    if (track == app::kTrackMatching)
        schedulePrompt(texts::DallowStrings2::IDS_CAL_PlaceSensor2(), "dontShowAgain_UnisyncCalibrateAll", display);
    if (track != app::kTrackCheck && gamma && (gamma->mLuminanceMode() == 1 || gamma->mAmbientLight() == 2))
        schedulePrompt(texts::Vosk3_10_WizardStringsCHANGED::IDS_CAL_PlaceSensor1(),
                       "dontShowAgain_WaitToAdjustBrightness", display);
}

// DoTimer needs a preferences object by reference, so without a sheet or preferences the prompt is
// dropped.
void CAL_PlaceSensor::schedulePrompt(const QString& message, const char* preferenceKey, display::DisplayId display)
{
    if (!sheet() || !sheet()->app().preferences())
        return;
    ui::OKCancelDialog::DoTimer(m_dialogs, *sheet()->app().preferences(),
                                okBox(message, QString::fromLatin1(preferenceKey), display));
}

ui::ConfirmRequest CAL_PlaceSensor::okBox(const QString& message, const QString& preferenceKey,
                                          display::DisplayId display) const
{
    ui::ConfirmRequest request;
    request.message = message;
    request.showCancel = false;
    request.cancelCaption = texts::DialogStrings::IDS_Cancel();
    request.okCaption = texts::DialogStrings::IDS_OK();
    request.useDontShowAgain = !preferenceKey.isEmpty();
    if (request.useDontShowAgain)
        request.dontShowAgainText = m_dialogs.caption(ui::captions::kDontShowAgain);
    request.suppressionKey = preferenceKey;
    request.defaultButton = 1;
    request.display = display;
    request.placement = 1;
    return request;
}

// The cancel argument is left alone, so this page never refuses a click here. Other button types
// leave the blinking running.
void CAL_PlaceSensor::OnButtonClick(bool&, int type)
{
    if (type == app::kButtonNext || type == app::kButtonBack)
        StopBlinking();
}

// Starts from state 0, the plain outline that OnSetActive has just drawn, so the first step shows
// the arrows. The first step comes one period after the start.
void CAL_PlaceSensor::StartBlinking(int durationMs, int periodMs)
{
    mLastState = 0;
    mBlinkCount = 0;
    system::Clock& clock = m_world.clock();
    // A timer kept from before is dropped and fires no more.
    if (m_timer != 0)
        clock.cancel(m_timer);
    m_timer = clock.scheduleRepeating(std::chrono::milliseconds(periodMs), [this] { PerformAction(); });
    // The deadline is in ticks, as OnTimer compares it: 30000 ms gives 30 x 60 = 1800 ticks from
    // now.
    mFinishBlinking = tickCount() + static_cast<int32_t>(durationMs / 1000.0 * kTicksPerSecond);
}

// Ends on the picture with arrows, whichever one the blink had reached. With no timer it changes
// nothing, so OnKillActive can call it again after a button click has already stopped the
// blinking.
void CAL_PlaceSensor::StopBlinking()
{
    if (m_timer == 0)
        return;
    m_world.clock().cancel(m_timer);
    m_timer = 0;
    PlaceZentyrCanvas()->setBackdrop(mPlaceSensorArrows);
    PlaceProjectorCanvas()->setBackdrop(picture("ProjectorPlaceSensor"));
}

void CAL_PlaceSensor::PerformAction()
{
    // A failing step ends that step only; the timer goes on and the next step tries again.
    try {
        OnTimer();
    } catch (...) {
    }
}

// One blink step. With a count limit of 3 the first four calls show arrows, plain, arrows, plain
// and raise mBlinkCount to 4; the fifth finds 4 > 3 and stops, which puts the arrows back for
// good.
void CAL_PlaceSensor::OnTimer()
{
    const int32_t now = tickCount();
    if (mFinishBlinking < now || mBlinkCount > 3) {
        StopBlinking();
        redrawCorner();
        return;
    }
    ++mBlinkCount;
    const QPixmap* taken = nullptr;
    if (mLastState == 0) {
        mLastState = 1;
        taken = &mPlaceSensorArrows;
    } else {
        mLastState = 0;
        taken = &mPlaceSensor;
    }
    // A picture that could not be loaded leaves the old one standing, but the state has already
    // flipped, so the next step tries the other picture.
    if (PlaceZentyrCanvas() && !taken->isNull())
        PlaceZentyrCanvas()->setBackdrop(*taken);
    redrawCorner();
}

}  // namespace zentyr::pages
