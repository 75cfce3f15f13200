/*
 * Shows the pre-calibration window, in which the user compares the display's white with the target
 * and measures it again on demand. The constructor builds the controls and ends in Event_Open,
 * which creates the task; only then can FinishCreateSelf hand that task the target white. The
 * readings panel stays hidden until the task calls ShowUpdateButton, and OnUpdate afterwards asks
 * the task for another white. The task answers through the Display and Set methods: the former
 * write labels, the latter fill m_chart, from which Canvas1 is painted. One layout routine places
 * everything and moves the chart out of the panel on low screens.
 */
#include "zentyrcal/engine/PreCalDialog.h"

#include "common/base/NumberFormat.h"
#include "common/colour/ColorSpaces.h"
#include "common/colour/Daylight.h"
#include "common/ui/MeasuringLayout.h"
#include "common/ui/Patch.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/builder/DialogKeys.h"
#include "common/ui/builder/TableCheck.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace zentyr::engine {
namespace {

using namespace ui::builder;

constexpr uint32_t kBackground = 0x5B5B5B, kReadoutText = 0x9E9E9E;
constexpr int64_t kGrayOnly = 1;  // LutorixTracker.kGTCalG
// The limit itself is outside: SetWithinTolerance compares with less than.
constexpr double kTolerance = 0.25;

constexpr Look kValue{"PreCalValue", {"System", 14}, rgb(0xFFFEFE), {}};
constexpr Look kHeading{"PreCalHeading", {"System", 14, true}, rgb(0xFFFEFE), {}};
constexpr Look kMessage14{"PreCalMessage14", {"System", 14}, rgb(0xFFFFFF), {}};
constexpr Look kMessage16{"PreCalMessage16", {"System", 16}, rgb(0xFFFFFF), {}};

constexpr WindowSpec kWindowSpec = window(1020, 730).framed(Frame::PlainBox).backIn(kBackground);

constexpr Property kPatchLayout[] = {{"mRed", 0}, {"mGrn", 0}, {"mBlu", 0}, {"mType", 0}, {"mMessage", ""}};
constexpr const char* kPanel = "GraphicCanvas";
// Placeholders for the value labels; Event_Open clears them before the constructor returns.
constexpr TextRef kChromaticity = literal("0.000, 0.000 xy");
constexpr TextRef kLuminance = literal("000.0 cd/m^2");

constexpr ControlSpec value(const char* name, int top, TextRef placeholder, int tabOrder)
{
    return control(name, kind::Label, {876, top, 124, 16})
        .in(kPanel)
        .withLook(kValue)
        .withText(placeholder)
        .seeThrough()
        .tab(tabOrder);
}
constexpr ControlSpec heading(const char* name, int top, const char* textKey, int tabOrder)
{
    return control(name, kind::Label, {770, top, 213, 20})
        .in(kPanel)
        .withLook(kHeading)
        .withText(key(textKey))
        .seeThrough()
        .tab(tabOrder);
}
constexpr ControlSpec caption(const char* name, int top, int height, const char* textKey, int tabOrder)
{
    return control(name, kind::Label, {732, top, 140, height})
        .in(kPanel)
        .withLook(kValue)
        .withText(key(textKey))
        .aligned(Align::Right)
        .seeThrough()
        .tab(tabOrder);
}
constexpr ControlSpec message(const char* name, Place place, const Look& look, Align align)
{
    return control(name, kind::Label, place).withLook(look).aligned(align).wrapped().seeThrough();
}

// Places are design coordinates of the window, also for controls inside the panel: Canvas1 at 753,
// 20 lies at 21, 0 in the panel at 732, 20. kPanelWidth, kPanelHeight, kChartInPanel and
// kTableInPanel repeat these numbers, so a control moved here may need them changed too.
constexpr ControlSpec kControls[] = {
    control("Patch1", "Patch", {0, 0, 700, 466}).with(kPatchLayout).noFocus().tab(0),
    control(kPanel, kind::Canvas, {732, 20, 268, 379}).in("Patch1").seeThrough().noFocus(),
    value("IDC_Pre_Target", 197, kChromaticity, 3),
    value("IDC_PRE_Current", 214, kChromaticity, 5),
    value("IDC_PRE_Delta", 231, kChromaticity, 7),
    heading("StaticText10", 176, "Vosk3_10_WizardStrings.IDS_RGB_Levels1", 1),
    heading("StaticText12", 262, "Vosk3_10_WizardStrings.IDS_RGB_Levels5", 8),
    value("IDC_PRE_TargetK", 281, kChromaticity, 10),
    value("IDC_PRE_CurrentK", 298, kChromaticity, 12),
    heading("StaticText13", 326, "Vosk3_10_WizardStrings.IDS_RGB_Levels8", 13),
    value("IDC_PRE_TargetL", 347, kLuminance, 15),
    value("IDC_PRE_CurrentL", 364, kLuminance, 17),
    control("Canvas1", kind::Canvas, {753, 20, 230, 144}).in(kPanel).seeThrough().noFocus().tab(0),
    caption("StaticText14", 347, 16, "Vosk3_10_WizardStrings.IDS_RGB_Levels9", 14),
    caption("StaticText4", 364, 16, "Vosk3_10_WizardStrings.IDS_RGB_Levels10", 16),
    caption("StaticText11", 281, 16, "Vosk3_10_WizardStrings.IDS_RGB_Levels6", 9),
    caption("StaticText7", 298, 16, "Vosk3_10_WizardStrings.IDS_RGB_Levels7", 11),
    caption("StaticText9", 230, 17, "Vosk3_10_WizardStrings.IDS_RGB_Levels4", 6),
    caption("StaticText3", 213, 17, "Vosk3_10_WizardStrings.IDS_RGB_Levels3", 4),
    caption("StaticText2", 196, 17, "Vosk3_10_WizardStrings.IDS_RGB_Levels2", 2),
    control("ID_Cancel", kind::PushButton, {723, 580, 128, 22}).withText(key("DialogStrings.IDS_Cancel")).tab(2),
    control("DProgressBar1", kind::ProgressBar, {141, 580, 559, 20}).range(0, 100).startAt(0).tab(3),
    control("ID_Update", kind::PushButton, {723, 670, 128, 22})
        .withText(key("Vosk3_10_Strings.IDS_Update"))
        .hidden()
        .tab(5),
    message("FinishMsg2", {0, 650, 700, 24}, kMessage14, Align::Right).hidden().tab(4),
    message("FinishMsg1", {0, 614, 700, 24}, kMessage16, Align::Centre).tab(3),
    control("ID_Continue", kind::PushButton, {876, 670, 128, 22})
        .withText(key("Vosk3_10_Strings.IDS_Continue"))
        .hidden()
        .tab(6),
    message("FinishMsg3", {0, 686, 700, 42}, kMessage16, Align::Centre).hidden().tab(7),
};

constexpr Binding<PreCalDialog> kBindings[] = {
    on("Canvas1", Event::Paint, &PreCalDialog::Canvas1_Paint),
    on("ID_Cancel", Event::Action, &PreCalDialog::ID_Cancel_Action),
    on("ID_Update", Event::Action, &PreCalDialog::ID_Update_Action),
    on("ID_Continue", Event::Action, &PreCalDialog::ID_Continue_Action),
};

// Declared at static initialisation from the same three tables that the constructor passes to
// buildFrom.
const DeclareWindow kDeclared{declare("PreCalDialog", &kWindowSpec, {kControls}, kBindings)};

// Design sizes the layout starts from on every pass.
using ui::measuring::kButtonHeight;
using ui::measuring::kButtonWidth;
// Equal to the panel's size in kControls.
constexpr int kPanelWidth = 268, kPanelHeight = 379;
constexpr int kMsg1Height = 24, kMsg2Height = 24, kMsg3Height = 42;
// The panel's two parts, in its own coordinates: the balance chart and the table of readings.
constexpr QRect kChartInPanel(21, 0, 230, 144), kTableInPanel(0, 156, 268, 204);

// Names every control made with value(); one left out would keep its placeholder text on screen
// until its first real value.
constexpr const char* kValueLabels[] = {"IDC_Pre_Target",   "IDC_PRE_Current", "IDC_PRE_Delta",   "IDC_PRE_TargetK",
                                        "IDC_PRE_CurrentK", "IDC_PRE_TargetL", "IDC_PRE_CurrentL"};

QString format(double number, const char* mask) { return QString::fromStdString(base::formatNumber(number, mask)); }

QString chromaticity(const colour::XYZColor& white)
{
    // A white with x 0.313 and y 0.329 reads "0.313, 0.329 xy", the form of the placeholder.
    const colour::xyYColor xy = colour::XYZ2xyY(white);
    return format(xy.x, "0.000\\,\\ ") + format(xy.y, "0.000\\ \\x\\y");
}

void setTextColour(QWidget& widget, uint32_t colour)
{
    QPalette palette = widget.palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
        palette.setColor(role, QColor::fromRgb(colour));
    widget.setPalette(palette);
}

}  // namespace

int updateWidening(qsizetype characters)
{
    // Counts characters, not pixels: 6 add nothing, 8 to 11 add 5 and 12 or more add 8.
    if (characters >= 12)
        return 8;
    if (characters >= 8)
        return 5;
    return 0;
}

ui::measuring::Layout preCalLayout(const QRect& windowOnScreen, int updateWidth)
{
    using namespace ui::measuring;
    const int W = windowOnScreen.width();
    const auto t = [](double v) { return static_cast<int>(std::trunc(v)); };
    // Measured from the right edge and truncated: on a window 1920 wide the panel starts at 1920 -
    // 589.6, so at 1330, and at 284 from the top.
    const QRect panel(t(W - 2.2 * kPanelWidth), t(0.75 * kPanelHeight), kPanelWidth, kPanelHeight);
    // Puts the buttons' lower edge a third of the panel height plus 20 below the panel; with the
    // panel's top at 284 that is 809.
    const int buttonTop = t(panel.top() + 4.0 / 3.0 * kPanelHeight + 20 - kButtonHeight);
    const QRect update(panel.left(), buttonTop, updateWidth, kButtonHeight);
    // QRect::right() is the last column inside the rectangle, hence the + 1 before the gap of 20.
    const QRect cont(update.right() + 1 + 20, buttonTop, kButtonWidth, kButtonHeight);
    // The bar shows while measuring; the messages under it in their order, the bar above all
    // three of them.
    enum Group { kBottom, kButtons };
    const MessageLine lines[] = {{"FinishMsg1", kMsg1Height},
                                 {"FinishMsg3", kMsg3Height, Adjusting},
                                 {"FinishMsg2", kMsg2Height, Adjusting}};
    std::vector<Control> controls;
    declareBottomGroup(controls, windowOnScreen.size(), {.lines = lines, .barStates = Measuring}, kBottom);
    controls.push_back({"ID_Update", update, Adjusting, kButtons});
    controls.push_back({"ID_Continue", cont, EveryState, kButtons});
    // Remembers the panel's index, so that the second pass can shrink this entry to the table
    // alone.
    const size_t panelAt = controls.size();
    controls.push_back({kPanel, panel, Adjusting});
    // The list is not moved here because the second pass below still changes it.
    Layout whole = laidOut(windowOnScreen, controls);
    if (whole.whole)
        return whole;
    // A screen lower than the panel: its chart and its table of readings stand apart.
    controls[panelAt].place = QRect(panel.topLeft() + kTableInPanel.topLeft(), kTableInPanel.size());
    controls.push_back({"Canvas1", QRect(panel.topLeft() + kChartInPanel.topLeft(), kChartInPanel.size()), Adjusting});
    // Returned whether or not the split arrangement fits; there is no third attempt.
    return laidOut(windowOnScreen, std::move(controls));
}

// Only the second pass of preCalLayout lists Canvas1, so a place for it means that chart and table
// stand apart.
bool isSplit(const ui::measuring::Layout& layout) { return !layout.place("Canvas1").isNull(); }

std::span<const ControlSpec> PreCalDialog::controlTable() { return kControls; }

PreCalDialog::PreCalDialog(const ui::DialogContext& ui, EngineContext engine, QWidget* parent)
    : CoreSampleDialog(ui, std::move(engine), parent)
{
    buildFrom(*this, kWindowSpec, {kControls}, kBindings);
    connect(this, &CoreSampleDialog::ToggleProgressBar, this, &PreCalDialog::Event_ToggleProgressBar);
    connect(this, &CoreSampleDialog::UpdateProgressBar, this, &PreCalDialog::Event_UpdateProgressBar);
    // Has to come last: it works on the controls that buildFrom has made.
    Event_Open();
}

PreCalDialog::~PreCalDialog() = default;

QString PreCalDialog::text(const char* key) const { return m_context.text(key); }

PreCal& PreCalDialog::preCal() const
{
    // Turns a call without a task into an exception instead of a null access. OnMeasurementTimer
    // swallows it; OnUpdate and DisplayTarget pass it on.
    if (!mSampler)
        throw NilObjectError("the pre-calibration window has no task");
    return *task();
}

void PreCalDialog::Event_Open()
{
    setWindowTitle(QCoreApplication::applicationName());
    // Keeps the chart blank until SetWithinTolerance stores 0 or 1.
    m_chart.mWithinTolerance = -1;
    FinishMsg1()->setText(text("Vosk3_10_WizardStrings.IDS_CAL_Measuring"));
    FinishMsg1()->setVisible(true);
    FinishMsg2()->setVisible(false);
    // A long translation of "Update" gets a wider button; the layout sets its left edge.
    QPushButton* update = ID_Update();
    const int widening = updateWidening(update->text().size());
    update->setGeometry(update->x() - widening, update->y(), update->width() + widening, update->height());
    // Kept because each layout pass sets the button's geometry anew and needs the widened size.
    m_updateWidth = update->width();
    // Comes before the layout, which starts from the window's geometry.
    if (m_context.placement)
        m_context.placement->PositionWindowOnThisDevice(this, engine().currentDisplay(), 4);
    // The panel's parts as built, which every layout pass starts from.
    for (QObject* child : GraphicCanvas()->children())
        if (auto* part = qobject_cast<QWidget*>(child))
            m_panelParts.emplace_back(part, part->pos());
    // Must follow the recording above: placePanel moves the parts, and places recorded after a
    // split would already contain the shift.
    PositionControlsOnThisDevice();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(kBackground));
    setPalette(palette);
    bindPatch();
    mMessage = FinishMsg2();
    // Continue takes the part of the OK button; HideUpdateButton reaches it through m_OK.
    m_OK = ID_Continue();
    m_Cancel = ID_Cancel();
    Patch1()->UpdateNSColorSpace();
    for (const char* name : kValueLabels)
        controlLookup(m_controls).get<QLabel>(QString::fromLatin1(name))->clear();
    // Gives values, headings and captions alike the grey readout colour in place of the near white
    // of their looks.
    for (QObject* child : GraphicCanvas()->children())
        if (auto* label = qobject_cast<QLabel*>(child))
            setTextColour(*label, kReadoutText);
    for (QLabel* label : {FinishMsg1(), FinishMsg2(), FinishMsg3()})
        setTextColour(*label, kReadoutText);
    // Event_Open runs inside the constructor, so without a tracker the construction itself fails
    // and no task is made.
    if (!engine().tracker)
        throw NilObjectError("there is no display tracker");
    engine().tracker->ReplaceCurrent(kGrayOnly);
    mSampler = std::make_unique<PreCal>(engine());
    m_chart.mToleranceRect = QRect();
}

int64_t PreCalDialog::FinishCreateSelf(int64_t listId)
{
    const int64_t refused = CoreSampleDialog::FinishCreateSelf(listId);
    // A refusal by the base class is passed on before the buttons or the target are touched.
    if (refused != 0)
        return refused;
    SetButtons();
    HideUpdateButton();
    plugins::IGamma& gamma = preCal().context().Gamma();
    const XYZ white = gamma.GetTargetWhitePoint();
    // The task keeps the target and calls back into DisplayTarget, which fills the target labels.
    // This precedes OnOK, so the target is known before anything is compared with it.
    preCal().SetTargetWhite(gamma.GetTargetKelvin(), white, gamma.GetTargetWhiteLuminance());
    OnOK();
    return 0;
}

void PreCalDialog::SetButtons()
{
    QPushButton* cont = ID_Continue();
    cont->setFocus();
    cont->setEnabled(true);
    setButtonRole(*cont, ButtonRole::Default, true);
    setButtonRole(*ID_Cancel(), ButtonRole::Default, false);
}

void PreCalDialog::HideUpdateButton()
{
    ID_Update()->setVisible(false);
    // Update is hidden now, so the default role goes to Continue until ShowUpdateButton moves it
    // back.
    if (m_OK)
        setButtonRole(*m_OK, ButtonRole::Default, true);
    setPanelShown(false);
}

void PreCalDialog::ShowUpdateButton()
{
    FinishMsg3()->setText(text("Vosk3_10_WizardStrings.IDS_CAL_AdjustRGB"));
    FinishMsg2()->setText(text("Vosk3_10_WizardStrings.IDS_CAL_ClickUpdate"));
    for (QWidget* shown :
         std::initializer_list<QWidget*>{FinishMsg1(), FinishMsg3(), ID_Cancel(), ID_Continue()})
        shown->setVisible(true);
    setPanelShown(true);
    // The default role is taken from Cancel and Continue before Update gets it, which leaves one
    // default button among the three.
    setButtonRole(*ID_Cancel(), ButtonRole::Default, false);
    setButtonRole(*ID_Continue(), ButtonRole::Default, false);
    QPushButton* update = ID_Update();
    update->setVisible(true);
    setButtonRole(*update, ButtonRole::Default, true);
    FinishMsg2()->setVisible(true);
    update->setFocus();
}

void PreCalDialog::OnUpdate() { preCal().MeasureWhite(); }

void PreCalDialog::OnMeasurementTimer()
{
    try {
        OnUpdate();
    } catch (const std::exception&) {
        // Continuous measuring is never started; a tick that fails is dropped as the Part says.
    }
}

void PreCalDialog::ID_Cancel_Action() { CancelOrFinish(); }

void PreCalDialog::ID_Continue_Action()
{
    OnOK();
    OnCompleted();
}

void PreCalDialog::Event_ToggleProgressBar(bool show) { DProgressBar1()->setVisible(show); }

void PreCalDialog::Event_UpdateProgressBar(int value)
{
    // This is connected to a signal, so an exception would travel back into the code that emitted
    // the progress.
    try {
        QProgressBar* bar = DProgressBar1();
        bar->setValue(value);
        bar->update();
    } catch (const std::exception&) {
        // A progress tick never ends a run.
    }
}

void PreCalDialog::DisplayTarget(int64_t code, const XYZ& white, double luminance)
{
    // The code selects the texts. -1 puts this text in both the chromaticity and the temperature
    // field. Below -1 it is a negated daylight number, so -65 shows "D65". 0 has the temperature
    // worked out from the white itself, and a positive code is the temperature, so 6500 shows
    // "6500K".
    const QString doNotAdjust = text("Vosk3_10_Strings.IDS_UncorrectedColor");
    IDC_Pre_Target()->setText(code == -1 ? doNotAdjust : chromaticity(white));
    QString kelvin;
    if (code == -1)
        kelvin = doNotAdjust;
    else if (code < -1)
        kelvin = format(static_cast<double>(-code), "\\D00");
    else if (code == 0)
        kelvin = format(static_cast<double>(colour::XYZ2Kelvin(white)), "#####\\K");
    else
        kelvin = format(static_cast<double>(code), "#####\\K");
    IDC_PRE_TargetK()->setText(kelvin);
    QString lum;
    // A negative luminance means that there is no target to show, as does luminance mode 0.
    // Otherwise values below 20 get two decimals and the rest one: 8.5 shows "8.50 cd/m^2" and 120
    // shows "120.0 cd/m^2".
    if (preCal().context().Gamma().mLuminanceMode() == 0 || luminance < 0)
        lum = text("Vosk3_10_Strings.IDS_NotApplicable");
    else
        lum = format(luminance, luminance < 20 ? "0.00\\ \\c\\d\\/\\m\\^\\2" : "##0.0\\ \\c\\d\\/\\m\\^\\2");
    IDC_PRE_TargetL()->setText(lum);
}

void PreCalDialog::DisplayCurrentReading(const XYZ& white)
{
    IDC_PRE_Current()->setText(chromaticity(white));
    IDC_PRE_CurrentK()->setText(format(static_cast<double>(colour::XYZ2Kelvin(white)), "####0\\K"));
    // Y of the unscaled reading is the luminance. Below 20 it gets three decimals, one more than
    // the target has.
    IDC_PRE_CurrentL()->setText(
        format(white.Y, white.Y < 20 ? "0.000\\ \\c\\d\\/\\m\\^\\2" : "##0.0\\ \\c\\d\\/\\m\\^\\2"));
}

void PreCalDialog::DisplayDelta(double delta) { IDC_PRE_Delta()->setText(format(delta, "#0.00\\ \\D\\a\\b")); }

void PreCalDialog::SetPhosphors(const XYZ& red, const XYZ& green, const XYZ& blue)
{
    // Painting rescales these copies in place; the task's own primaries stay as measured and are
    // handed over again with each comparison.
    m_chart.mScaledRed = red;
    m_chart.mScaledGrn = green;
    m_chart.mScaledBlu = blue;
}

void PreCalDialog::SetTargetWhite(const XYZ& white) { m_chart.mTargetWhite = white; }

void PreCalDialog::SetCurrentWhite(const XYZ& white) { m_chart.mWhiteColor = white; }

// Any delta, even NaN, which gives 0, ends the -1 state, so the next paint draws.
void PreCalDialog::SetWithinTolerance(double delta) { m_chart.mWithinTolerance = delta < kTolerance ? 1 : 0; }

// Only queues a paint, which runs later from the event loop and so also sees the layout that
// DisplayValues applies right after this call.
void PreCalDialog::RefreshChart() { Canvas1()->update(); }

void PreCalDialog::PositionControlsOnThisDevice()
{
    // May run any number of times, and does so after each comparison: it starts from the window's
    // present geometry and the stored button width, not from the controls' current places.
    const ui::measuring::Layout layout = preCalLayout(geometry(), m_updateWidth);
    Patch1()->setGeometry(rect());
    // The controls on the window lie above the patch, which now covers it from its origin, so
    // their window places are their places on the patch.
    placePanel(isSplit(layout));
    // Follows placePanel, because a split chart must already be a child of the patch for its
    // window place to be right.
    ui::measuring::applyTo(*this, layout, ui::measuring::Adjusting);
}

void PreCalDialog::placePanel(bool split)
{
    QWidget* panel = GraphicCanvas();
    QWidget* chart = Canvas1();
    // Split, the panel shrinks to the table, so its parts move up by 156: a label at 177 in the
    // full panel goes to 21.
    const QPoint tableShift = split ? -kTableInPanel.topLeft() : QPoint();
    // Moves from the recorded places, so repeated calls do not add up. The split chart is left
    // out, as the layout places it itself.
    for (const auto& [part, at] : m_panelParts)
        if (part != chart || !split)
            part->move(at + tableShift);
    // Split, the chart stands on the patch beside the panel, shown and hidden with it.
    QWidget* chartParent = split ? static_cast<QWidget*>(Patch1()) : panel;
    if (chart->parentWidget() != chartParent) {
        chart->setParent(chartParent);
        // QWidget::setParent hides the widget, so it has to be shown again. Inside the panel it
        // simply follows the panel; on the patch it copies the panel's state. isHidden() is asked
        // because isVisible() would also be false while the window is not yet shown.
        chart->setVisible(!split || !panel->isHidden());
    }
    if (split)
        chart->raise();
}

void PreCalDialog::setPanelShown(bool shown)
{
    GraphicCanvas()->setVisible(shown);
    // A split chart is no child of the panel and would otherwise stay on screen when the panel is
    // hidden.
    if (Canvas1()->parentWidget() != GraphicCanvas())
        Canvas1()->setVisible(shown);
}

void PreCalDialog::closeEvent(QCloseEvent* event)
{
    CoreSampleDialog::closeEvent(event);
    // The base class may refuse to close; the window then stays open and still needs its task.
    if (event->isAccepted())
        releaseTask();
}

}  // namespace zentyr::engine
