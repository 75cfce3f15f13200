/*
 * Builds and runs the wizard page on which the sensor is placed and a display's white luminance is
 * measured. The constructor makes the controls from the tables. When the page is shown,
 * OnSetActive makes the first matched display without a measurement current, moves the window
 * there, picks the picture and allows Next only if the current display is already measured.
 * Measure then runs the gray-only calibration under temporary plain settings; success enables and
 * clicks Next, while any other result gives a beep and leaves the page up.
 */
#include "zentyrcal/pages/CAL_MeasureBrightness.h"

#include "common/ui/NetbookControls.h"
#include "platform/plugin/PluginHost.h"
#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardAppAnswers.h"
#include "zentyrcal/wizard/WizardSheet.h"
#include "zentyrcal/pages/UnisyncParts.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include "common/ui/builder/KindRegistry.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QAbstractButton>

namespace zentyr::pages {
namespace {

using namespace ui::builder;
namespace codes = store::gamma_codes;

constexpr uint32_t kWhite = 0xFFFFFF, kGrey = 0xBCBCBC, kRightPanel = 0x222222;
constexpr int kCentred = 8;
constexpr Look kTitle{"MeasureBrightnessTitle", {"System", 20}, rgb(kCustomTextColor), {}};
constexpr Look kText16{"MeasureBrightnessText", {"System", 16}, rgb(kCustomTextColor), {}};
constexpr Look kPlace{"MeasureBrightnessPlace", {"System", 16}, rgb(kWhite), {}};
constexpr Look kPanelText{"MeasureBrightnessPanel", {"System", 14}, rgb(kGrey), {}};
constexpr Look kPanelBold{"MeasureBrightnessPanelBold", {"System", 14, true}, rgb(kGrey), {}};

// Rows are 25 apart: index 5 lies at 401 + 125 = 526 and ends at 550, inside RectangleMessages,
// which ends at 619. The caption given here is replaced, as OnSetActive empties the rows. Their
// kind comes from registerKinds, which therefore has to run before a page is built.
constexpr ControlSpec message(int index)
{
    return control("DisplayMessage", CAL_MeasureBrightness_DisplayMessage::kKind, {683, 401 + 25 * index, 276, 24})
        .member(index)
        .in("RectangleMessages")
        .withLook(kPanelText)
        .withText(literal("Apple Cinema 20"))
        .wrapped()
        .seeThrough();
}

// Places are in page coordinates even inside a parent, Line1 excepted: Message's centre, 227 + 194
// = 421, is also the canvas's, 171 + 250.
constexpr ControlSpec kControls[] = {
    control("Rectangle1", "HelpRectangle", {171, 169, 500, 450}).filled(kPanelFill).edged(1, 0x000000, 0x000000),
    control("Canvas2", kind::Canvas, {171, 169, 500, 450}).in("Rectangle1").seeThrough().noFocus(),
    control("Message", kind::Label, {227, 360, 388, 50})
        .in("Canvas2")
        .withLook(kPlace)
        .withText(key("Vosk3_10_Strings.IDS_Place_Sensor_Here"))
        .wrapped()
        .aligned(Align::Centre)
        .seeThrough(),
    // Along the canvas's left edge, in the canvas's coordinates.
    line("Line1", {0, 0, 0, 450}, 2, 0x000000).in("Canvas2"),
    control("ScreenTitle", kind::Label, {174, 81, 798, 28})
        .withLook(kTitle)
        .withText(key("Vosk3_10_WizardStrings.IDS_CAL_MeasureBrightness"))
        .seeThrough(),
    control("BeforeYouBegin", kind::Label, {182, 135, 790, 24})
        .withLook(kText16)
        .withText(key("Vosk3_10_Strings.IDS_Place_Sensor"))
        .wrapped()
        .seeThrough(),
    control("MeasureButton", kind::PushButton, {172, 632, 191, 22})
        .withText(key("Vosk3_10_Strings.IDS_CustomWhitePoint3")),
    control("Rectangle2", "HelpRectangle", {672, 169, 300, 450}).filled(kRightPanel).edged(0, 0x000000, 0x000000),
    control("Message2", kind::Label, {684, 365, 276, 24})
        .in("Rectangle2")
        .withLook(kPanelText)
        .withText(key("Vosk3_10_WizardStrings.IDS_TGT_MeasureBrightness_2"))
        .wrapped()
        .seeThrough(),
    control("RectangleMessages", "HelpRectangle", {672, 401, 299, 218})
        .in("Rectangle2")
        .filled(kRightPanel)
        .edged(0, 0x000000, 0x000000),
    message(5),
    message(4),
    message(3),
    message(2),
    message(1),
    message(0),
    control("Message1", kind::Label, {684, 193, 276, 93})
        .in("Rectangle2")
        .withLook(kPanelBold)
        .withText(key("Vosk3_10_WizardStrings.IDS_TGT_MeasureBrightness_1"))
        .wrapped()
        .aligned(Align::Centre)
        .seeThrough(),
};

constexpr Binding<CAL_MeasureBrightness> kBindings[] = {
    on("MeasureButton", Event::Action, &CAL_MeasureBrightness::MeasureButton_Action),
    on(kWindow, Event::Open, &CAL_MeasureBrightness::Event_Open),
};

const DeclareWindow kDeclared{declare("CAL_MeasureBrightness", nullptr, {kControls}, kBindings)};

// The run's plain settings: the gray-only task without room light, by eye, and no CRT
// handling. Put back however the run ends, an error raised by it included.
class PlainRunSettings {
public:
    // m_display is declared ahead of the saved values, so it is initialised first and they can be
    // read from it; the display parameter has been moved from by then.
    PlainRunSettings(app::WizardApp& wizard, plugins::GammaObject display)
        : m_wizard(wizard), m_display(std::move(display)), m_realCRT(wizard.realCRT()),
          m_grayBalanced(m_display.mGrayBalanced()), m_ambientLight(m_display.mAmbientLight()),
          m_luminanceMode(m_display.mLuminanceMode())
    {
        m_wizard.setRealCRT(1);
        m_display.setGrayBalanced(0);
        m_display.setAmbientLight(0);
        m_display.setLuminanceMode(0);
    }
    ~PlainRunSettings()
    {
        // Undone in the reverse order and on the object held here, so the display the run began
        // with gets its values back, whichever one is current by now.
        m_display.setLuminanceMode(m_luminanceMode);
        m_display.setAmbientLight(m_ambientLight);
        m_display.setGrayBalanced(m_grayBalanced);
        m_wizard.setRealCRT(m_realCRT);
    }
    // A copy would put the settings back a second time, perhaps in the middle of a run.
    PlainRunSettings(const PlainRunSettings&) = delete;
    PlainRunSettings& operator=(const PlainRunSettings&) = delete;

private:
    app::WizardApp& m_wizard;
    plugins::GammaObject m_display;
    int m_realCRT;
    int64_t m_grayBalanced, m_ambientLight, m_luminanceMode;
};

// The current display object as it is now, whether there is one or not.
plugins::GammaObject displayObjectNow(app::WizardApp& wizard)
{
    // Looked up afresh at each call, so call it after makeDisplayCurrent; an object fetched before
    // that was made from the previous display.
    const app::LibraryObjects library = wizard.library();
    return plugins::GammaObject(*library.host, library.display);
}

// -1.0 marks a display without a measurement; the value has an exact double form, so == is enough.
bool unmeasured(const plugins::GammaObject& display) { return display.GetCorrectedWhiteLuminance() == -1.0; }

}  // namespace

CAL_MeasureBrightness::CAL_MeasureBrightness(const BuildContext& context, MeasureBrightnessRuns runs, QWidget* parent)
    : WizardPage(parent), m_context(context), m_runs(std::move(runs))
{
    applyPageFrame(*this);
    buildPage(*this, m_controls, context, {kControls}, kBindings);
}

void CAL_MeasureBrightness::registerKinds(KindRegistry& kinds)
{
    kinds.add(CAL_MeasureBrightness_DisplayMessage::kKind,
              [](QWidget* parent, const ControlSpec&, const BuildContext&) -> QObject* {
                  return new CAL_MeasureBrightness_DisplayMessage(parent);
              });
}

bool CAL_MeasureBrightness::IsEventImplemented(QStringView event)
{
    return eventImplemented({"OnButtonClick", "Open"}, event);
}

QPixmap CAL_MeasureBrightness::picture(const char* name) const
{
    // Without a picture source the result is an empty pixmap, which is also what Measure uses to
    // clear the canvas.
    return m_context.pictures ? m_context.pictures->picture(QString::fromLatin1(name)) : QPixmap();
}

void CAL_MeasureBrightness::OnSetActive()
{
    app::WizardApp& wizard = sheet()->app();
    const int count = static_cast<int>(unisync::displays(sheet()).size());
    for (int i = 0; i < kMessages; ++i)
        DisplayMessage(i)->setText(QString());
    Message2()->hide();

    // Positions past the six rows are never matched, so never made current here.
    const std::vector<bool> matched = unisync::matchedPositions(state(), count);
    // Ends on the first matched display without a measurement and leaves it current. With display
    // 0 measured, 1 unmatched and 2 unmeasured, it makes 0 current, skips 1 and stops at 2. If all
    // matched ones are measured, the last of them stays current; if none is matched, nothing
    // changes.
    for (int i = 0; i < count; ++i) {
        if (!matched[size_t(i)])
            continue;
        app::requireDisplayMadeCurrent(wizard.makeDisplayCurrent(i));
        if (unmeasured(displayObjectNow(wizard)))
            break;
    }

    const plugins::GammaObject display = displayObjectNow(wizard);
    // window() returns the page itself when it has no window around it, and then nothing is moved.
    if (QWidget* mainWindow = window(); mainWindow && mainWindow != this)
        sheet()->app().placement().PositionWindowOnThisDevice(mainWindow, display.GetMonitorHandle(), kCentred);

    if (display.GetMonitorType() == codes::kGA_MonitorProjector) {
        Canvas2()->setBackdrop(picture("ProjectorPlaceSensor"));
        Message()->hide();
    } else {
        Message()->show();
        Canvas2()->setBackdrop(picture("ZentyrCOutline"));
    }
    SetDisplayMessages();
    unisync::setNextEnabled(this, !unmeasured(display));
    MeasureButton()->setFocus();
}

void CAL_MeasureBrightness::Measure()
{
    m_runs.SetAttached(0);
    app::WizardApp& wizard = sheet()->app();
    int64_t result = 0;
    {
        // The inner block ends this object's life before the messages, the beep or the click on
        // Next, so those steps see the earlier settings again.
        const PlainRunSettings plain(wizard, displayObjectNow(wizard));
        result = m_runs.CalibrateOnly(0, kGrayOnlyTasks);
    }
    SetDisplayMessages();
    if (result != 1) {
        sheet()->app().DoBeep();
        return;
    }
    Canvas2()->setBackdrop(QPixmap());
    Message()->hide();
    if (ui::WizardButtons* buttons = mainButtons()) {
        // Enabled first, since click() does nothing on a disabled Qt button and OnSetActive turns
        // Next off while the display is unmeasured.
        buttons->NextButton()->setEnabled(true);
        buttons->NextButton()->click();
    }
}

void CAL_MeasureBrightness::OnButtonClick(bool&, int type)
{
    // OnSetActive may have turned Next off; going back turns it on again so that the disabling
    // does not outlast this page.
    if (type == app::kButtonBack)
        unisync::setNextEnabled(this, true);
}

}  // namespace zentyr::pages
