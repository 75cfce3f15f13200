/*
 * Builds the summary page from a static control table and runs it through its visits. Each
 * activation copies measured and target values of the current display object into array slots,
 * fills the labels from those slots, fits the rows to the display and then judges them. The order
 * matters, because the target slot borrows from the measured one and both the texts and the
 * verdict read the two together. A verdict without a failed row writes the entry time to the
 * display's record. Leaving by Next resets the sensor's attached state, and the recalibration
 * button is a Next with a flag set beforehand.
 */
#include "zentyrcal/pages/TGT_CheckCalSummary.h"

#include "common/plugins/GammaObject.h"
#include "common/plugins/TrackerCommands.h"
#include "common/store/records/DisplayInfo.h"
#include "common/ui/NetbookControls.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardSheet.h"
#include "zentyrcal/wizard/WizardState.h"
#include "zentyrcal/pages/CalibrationStatusText.h"
#include "zentyrcal/pages/CurrentDisplay.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include <QAbstractButton>

namespace zentyr::pages {
namespace {

using namespace ui::builder;

constexpr Look kIntro{"CheckCalIntro", {"System", 16}, rgb(0xFFFFFF), {}};
constexpr Look kRowText{"CheckCalRowText", {"System", 14}, rgb(0xFFFFFF), {}};
constexpr Look kProfileText{"CheckCalProfileText", {"System", 14}, rgb(0x9A9A9A), {}};

// The rows lie in the frame, 80 high; consecutive rows share a border line.
constexpr int kFrameLeft = 171, kFrameTop = 169, kFrameHeight = 450;
constexpr int kRowWidth = 470, kRowHeight = 80, kTallRowHeight = 120;
// The first value is only the place in the table; arrangeRows replaces it with one of the other
// two at each activation. The tall one keeps the shared border: the gamma row starts at 251 and is
// 120 high, so 251 + 120 - 1 = 370.
constexpr int kWhitePointTop = 330, kWhitePointTopWithBrightness = 331, kWhitePointTopTall = 370;

constexpr ControlSpec helpRectangle(const char* name, Place place)
{
    return control(name, "HelpRectangle", place).filled(kUnselectedFill).edged(1, kBorder, kBorder);
}
constexpr ControlSpec row(const char* name, int top)
{
    // Places are page coordinates even inside a parent: the row's left is the frame's own 171, not
    // 0.
    return helpRectangle(name, {kFrameLeft, top, kRowWidth, kRowHeight}).in("Rectangle1");
}
constexpr ControlSpec rowLabel(const char* name, const char* rowName, int top, const char* textKey)
{
    return control(name, kind::Label, {252, top, 103, 20})
        .in(rowName)
        .withLook(kRowText)
        .withText(key(textKey))
        .aligned(Align::Left)
        .seeThrough();
}
// The six value labels carry the design text until the page opens.
constexpr ControlSpec value(const char* name, const char* rowName, Place place)
{
    return control(name, kind::Label, place)
        .in(rowName)
        .withLook(kRowText)
        .withText(literal("Untitled"))
        .aligned(Align::Centre)
        .seeThrough();
}
constexpr ControlSpec current(const char* name, const char* rowName, int top)
{
    // The column ends level with its heading StaticText12: 377 + 114 = 376 + 115 = 491.
    return value(name, rowName, {377, top, 114, 20});
}
constexpr ControlSpec target(const char* name, const char* rowName, int top)
{
    // Ends level with StaticText13: 521 + 104 = 520 + 105 = 625.
    return value(name, rowName, {521, top, 104, 20});
}
constexpr ControlSpec flag(int index, const char* rowName, int top)
{
    // The three marks share one name and differ by index, which is the Row value DisplayFlags uses
    // to pick them.
    return control("m_Acceptable", kind::Canvas, {185, top, 44, 44}).member(index).in(rowName).seeThrough().noFocus();
}
constexpr ControlSpec frameLabel(const char* name, Place place, const char* textKey, Align align)
{
    return control(name, kind::Label, place)
        .in("Rectangle1")
        .withLook(kRowText)
        .withText(key(textKey))
        .aligned(align)
        .seeThrough();
}

// Since places count from the page, moving a row here means moving its controls too: labels lie 29
// and values 31 below the row's top, as in 330, 359 and 361 for the white point.
constexpr ControlSpec kControls[] = {
    screenTitle(key("Vosk3_10_WizardStrings.IDS_TGT_CheckCal_Summary")),
    control("StaticText11", kind::Label, {182, 135, 790, 24})
        .withLook(kIntro)
        .withText(key("Vosk3_10_WizardStrings.IDS_TGT_CheckCal_Summary1"))
        .aligned(Align::Left)
        .wrapped()
        .seeThrough(),
    helpRectangle("Rectangle1", {kFrameLeft, kFrameTop, kRowWidth, kFrameHeight}),
    row("RectangleWhitepoint", kWhitePointTop),
    rowLabel("LabelWhitepoint", "RectangleWhitepoint", 359, "Vosk3_10_Strings.IDS_WhitePoint"),
    target("m_targWhitepoint", "RectangleWhitepoint", 361),
    current("m_currWhitepoint", "RectangleWhitepoint", 361),
    flag(TGT_CheckCalSummary::kWhitePointRow, "RectangleWhitepoint", 348),
    row("RectangleBrightness", 409),
    rowLabel("LabelBrightness", "RectangleBrightness", 438, "Vosk3_10_Strings.IDS_Brightness"),
    current("m_currBrightness", "RectangleBrightness", 440),
    target("m_targBrightness", "RectangleBrightness", 440),
    flag(TGT_CheckCalSummary::kBrightnessRow, "RectangleBrightness", 428),
    row("RectangleGamma", 251),
    rowLabel("LabelGamma", "RectangleGamma", 280, "Vosk3_10_Strings.IDS_Gamma"),
    current("m_currGamma", "RectangleGamma", 282),
    target("m_targGamma", "RectangleGamma", 282),
    flag(TGT_CheckCalSummary::kGammaRow, "RectangleGamma", 270),
    frameLabel("StaticText14", {207, 557, 418, 62}, "Vosk3_10_WizardStringsCHANGED.IDS_TGT_CheckCal_Summary2",
               Align::Left)
        .wrapped(),
    frameLabel("StaticText13", {520, 211, 105, 20}, "Vosk3_10_WizardStrings.IDS_TGT_CheckCalibration7", Align::Centre),
    frameLabel("StaticText12", {376, 211, 115, 20}, "Vosk3_10_WizardStrings.IDS_TGT_CheckCalibration5", Align::Centre),
    // Its end points count from the frame's corner: a line down the frame's left edge.
    line("Line1", {kFrameLeft, kFrameTop, kFrameLeft, kFrameTop + kFrameHeight}, 2, 0x000000).in("Rectangle1"),
    control("RecalibrateButton", "HelpPushButton", {170, 638, 250, 22})
        .withText(key("Vosk3_10_WizardStrings.IDS_TGT_CheckCal_Summary_1")),
    control("LCDIcon", kind::Canvas, {720, 183, 174, 144}).seeThrough().noFocus(),
    control("ProfileNameLabel", kind::Label, {660, 380, 300, 80})
        .withLook(kProfileText)
        .aligned(Align::Centre)
        .wrapped()
        .seeThrough(),
    control("LastCalibrationDateLabel", kind::Label, {660, 350, 300, 20})
        .withLook(kRowText)
        .aligned(Align::Centre)
        .seeThrough(),
};

constexpr Binding<TGT_CheckCalSummary> kBindings[] = {
    on("RecalibrateButton", Event::Action, &TGT_CheckCalSummary::RecalibrateButton_Action),
    on(kWindow, Event::Open, &TGT_CheckCalSummary::Event_Open),
};

const DeclareWindow kDeclared{declare("TGT_CheckCalSummary", nullptr, {kControls}, kBindings)};

}  // namespace

TGT_CheckCalSummary::TGT_CheckCalSummary(const BuildContext& context, QWidget* parent)
    : WizardPage(parent), m_context(context)
{
    applyPageFrame(*this);
    // Fills m_controls, which the accessors look in, so no accessor is of use before this call.
    buildPage(*this, m_controls, context, {kControls}, kBindings);
}

bool TGT_CheckCalSummary::IsEventImplemented(QStringView event)
{
    // OnButtonClick has no entry in kBindings because it arrives through the virtual override in
    // the header.
    return eventImplemented({"Open", "OnButtonClick"}, event);
}

bool TGT_CheckCalSummary::mRecalibrate() const { return state().checkCalRecalibrate; }

void TGT_CheckCalSummary::setRecalibrate(bool on) { state().checkCalRecalibrate = on; }

// Defines the indexed accessor that the header declares by hand.
ZENTYR_CONTROL_ARRAY_OF(TGT_CheckCalSummary, Canvas, m_Acceptable)

QString TGT_CheckCalSummary::text(const char* moduleDotKey) const { return m_context.resolve(key(moduleDotKey)); }

// Fetched anew at each call and not kept in a member, so a later visit reads whichever display is
// current then.
plugins::GammaObject TGT_CheckCalSummary::display() const { return currentGamma(sheet(), "TGT_CheckCalSummary"); }

// Without a sheet the mode is 0, which fails the tests for mode 2 and so leaves brightness not
// applicable.
int TGT_CheckCalSummary::programMode() const { return sheet() ? sheet()->app().AppFlavor() : 0; }

void TGT_CheckCalSummary::Event_Open()
{
    for (QLabel* value :
         {m_currGamma(), m_currBrightness(), m_currWhitepoint(), m_targGamma(), m_targBrightness(), m_targWhitepoint()})
        value->setText(QString());
}

void TGT_CheckCalSummary::OnSetActive()
{
    // The base's step (Next first in the tab order and focused) does not run here.
    const QDateTime entered = QDateTime::currentDateTime();
    // Must precede SaveValuesTarget, which falls back on this slot for a gamma of 0 or -1 and for
    // luminances that are no target. With 118.4 measured and no target set, the target slot also
    // gets 118.4 and the difference is 0.
    SaveValues(kMeasured);
    SaveValuesTarget(kTarget);
    // Needs the target slot as well: a measured 2.05 against 2.2 is within 0.2 and shows as 2.2,
    // while 1.9 shows as 1.9.
    DisplayValueGamma(kMeasured, m_currGamma());
    DisplayValueBrightness(kMeasured, m_currBrightness());
    DisplayValueWhitePoint(kMeasured, m_currWhitepoint());
    DisplayTargetGamma(kTarget, m_targGamma());
    DisplayTargetBrightness(kTarget, m_targBrightness());
    DisplayTargetWhitepoint(kTarget, m_targWhitepoint());

    const plugins::GammaObject gamma = display();
    arrangeRows(gamma.field(store::RecordGamma::Field::mHasBrightness) == 1);
    // Read before the renewal below, so the label gives the calibration date from before this
    // check.
    LastCalibrationDateLabel()->setText(lastCalibrationLine(m_context, sheet()->app().displayRecords(), gamma));
    ProfileNameLabel()->setText(profileNameLine(m_context, gamma));
    // The call also draws the marks, so it has to run at each entry. Cleared rows do not count as
    // failed: with a native white point and visual luminance, gamma alone decides.
    if (DisplayFlags())
        renewLastCalibrated(entered);
    // Drops a choice left from an earlier visit, so that a plain Next is not taken for a
    // recalibration.
    setRecalibrate(false);
}

void TGT_CheckCalSummary::arrangeRows(bool hasBrightness)
{
    RectangleBrightness()->setVisible(hasBrightness);
    // Without brightness two tall rows fill the space of three: they end at 370 + 120 = 490,
    // against 409 + 80 = 489.
    const int height = hasBrightness ? kRowHeight : kTallRowHeight;
    for (RectangleShape* row : {RectangleGamma(), RectangleWhitepoint()})
        row->resize(row->width(), height);
    // Taken after the resize, so the rectangle put back below carries the new height; moveTop
    // changes only the position.
    QRect place = pagePlace(this, RectangleWhitepoint());
    place.moveTop(hasBrightness ? kWhitePointTopWithBrightness : kWhitePointTopTall);
    setPagePlace(this, RectangleWhitepoint(), place);
}

void TGT_CheckCalSummary::renewLastCalibrated(const QDateTime& entered)
{
    // A display without a record: the records report it and store nothing.
    store::DisplayInfo* records = sheet()->app().displayRecords();
    // Without a record store the marks still stand and only the date goes unsaved.
    if (!records)
        return;
    const plugins::GammaObject gamma = display();
    // The time is that of entering the page, taken before any value was read. In this mask MM is
    // the month and mm the minute. The value is set before WriteRecord so that the written record
    // includes it.
    records->SetValue(gamma, QStringLiteral("LastCalibrated"), entered.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    records->WriteRecord(gamma);
}

void TGT_CheckCalSummary::clearSensorAttached()
{
    const app::LibraryObjects library = sheet()->app().library();
    if (library.host)
        plugins::setSensorAttached(*library.host, library.sensor.get(), 0);
}

void TGT_CheckCalSummary::Event_OnButtonClick(bool&, int type)
{
    // Other buttons leave the attached state as it is, and cancel is never touched, so this page
    // does not hold up any move.
    if (type == app::kButtonNext)
        clearSensorAttached();
}

void TGT_CheckCalSummary::RecalibrateButton_Action()
{
    // Set before the click, which runs its handlers at once: the page order reads the flag while
    // Next is being handled.
    setRecalibrate(true);
    if (ui::WizardButtons* buttons = mainButtons())
        buttons->NextButton()->click();
    // Back on the recalibration page does not lead back here.
    state().clearReturn();
}

}  // namespace zentyr::pages
