/*
 * Puts up a tool window with a colour patch, filled from three typed RGB values, and shows what a
 * sensor reads from it in several colour notations. Constant tables describe the window, its
 * controls and their events; the constructor builds the window from them, and onOpen decides
 * whether readings may start. Typing only schedules a repaint, and the patch takes its colour from
 * the fields when it paints. A reading passes the same fields to the sensor, waits, reads XYZ and
 * fills the result labels. Sensor, dialogs, clock and colour space come in through the services,
 * several of which may be absent.
 */
#include "zentyrcal/tools/Colorimeter.h"

#include "common/base/RuntimeExceptions.h"
#include "common/base/Utils.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/ui/CopyPasteTextField.h"
#include "common/ui/DialogService.h"
#include "common/ui/ErrorDisplay.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/DialogKeys.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "platform/process/ProgramMutexes.h"
#include "platform/system/KeyState.h"
#include "zentyrcal/tools/ColorimeterReadings.h"
#include "zentyrcal/tools/HistoryReading.h"

#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace zentyr::tools {
namespace {

using namespace ui::builder;
using C = Colorimeter;

constexpr uint32_t kGrey = 0x9A9A9A, kLightGrey = 0xBCBCBC;
constexpr FontSpec kSystem10{"System", 10};
constexpr Look kLetterLook{"ColorimeterLetter", kSystem10, rgb(kGrey), {}};
constexpr Look kResultLook{"ColorimeterResult", {"Monaco", 12}, rgb(kGrey), {}};
constexpr Look kHeadingLook{"ColorimeterHeading", kSystem10, rgb(kLightGrey), {}};
constexpr Anchors kTopRight = kTop | kRight;

// The anchors in the control tables decide what happens between these size limits: the patch is
// tied to all four edges and takes up the change in size, while the column of boxes on the right
// keeps its size and its distance from the top right corner.
constexpr WindowSpec kWindowSpec = window(801, 576)
                                       .framed(Frame::FloatingPalette)
                                       .titled(key("Vosk3_10_Strings.IDS_Colorimeter"))
                                       .boxes(true, false, true, false)
                                       .sizable()
                                       .limits({500, 400}, {3200, 3200})
                                       .backIn(0x2D2D2D);

constexpr ControlSpec box(const char* name, Place place)
{
    return control(name, kind::GroupBox, place).withFont(kSystem10).anchoredTo(kTopRight);
}
// Places are in window coordinates even for a control inside a box: m_RGB_R at x 595 lies 21
// pixels into GroupBox1, which starts at 574. Moving a box therefore means moving the places of
// its contents too.
constexpr ControlSpec field(const char* name, Place place, int order)
{
    return control(name, "CopyPasteTextField", place)
        .in("GroupBox1")
        .withText(literal("255"))
        .withFont(kSystem10)
        .textIn(0x000000)
        .backIn(0xFFFFFF)
        .limit(3)
        .masked("999")
        .anchoredTo(kTopRight)
        .tab(order);
}
constexpr ControlSpec letter(const char* name, Place place, const char* textKey)
{
    return control(name, kind::Label, place)
        .in("GroupBox1")
        .withText(key(textKey))
        .withLook(kLetterLook)
        .seeThrough()
        .aligned(Align::Right)
        .anchoredTo(kTopRight);
}
// Result labels get no text here because a reading fills them. Each stands in a box of its own,
// hence the container parameter.
constexpr ControlSpec result(const char* name, const char* container, Place place)
{
    return control(name, kind::Label, place)
        .in(container)
        .withLook(kResultLook)
        .seeThrough()
        .aligned(Align::Right)
        .wrapped()
        .anchoredTo(kTopRight);
}
constexpr ControlSpec heading(const char* name, Place place, const char* textKey)
{
    return control(name, kind::Label, place)
        .withText(key(textKey))
        .withLook(kHeadingLook)
        .seeThrough()
        .aligned(Align::Left)
        .anchoredTo(kTopRight);
}

// Down to the Luv heading; the last two headings follow in kControls1.
constexpr ControlSpec kControls0[] = {
    box("GroupBox1", {574, 33, 177, 40}),
    field("m_RGB_R", {595, 46, 30, 18}, 0),
    field("m_RGB_G", {653, 46, 30, 18}, 1),
    letter("ScreenTitle", {581, 46, 12, 18}, "Colorimeter.ScreenTitle"),
    field("m_RGB_B", {711, 46, 30, 18}, 2),
    letter("StaticText2", {639, 46, 12, 18}, "Colorimeter.StaticText2"),
    letter("StaticText3", {697, 46, 12, 18}, "Colorimeter.StaticText3"),
    box("GroupBox3", {681, 95, 100, 74}),
    result("m_xyY", "GroupBox3", {688, 113, 84, 49}),
    control("TakeReading", kind::PushButton, {585, 529, 190, 22})
        .withText(key("Vosk3_10_Strings.IDS_TakeReading"))
        .anchoredTo(kBottom | kRight)
        .tab(3),
    box("GroupBox2", {575, 95, 100, 74}),
    result("m_XYZ", "GroupBox2", {582, 113, 84, 49}),
    control("StaticText4", kind::Label, {20, 538, 540, 18})
        .withText(key("Vosk3_10_Strings.IDS_Colorimeter_1"))
        .withLook(kLetterLook)
        .seeThrough()
        .aligned(Align::Centre)
        .anchoredTo(kLeft | kRight | kBottom),
    control("m_Patch", kind::Canvas, {20, 20, 540, 518}).anchoredTo(kAllEdges).seeThrough().noFocus(),
    box("GroupBox4", {574, 191, 100, 74}),
    result("m_Lab", "GroupBox4", {581, 209, 84, 49}),
    box("GroupBox5", {681, 191, 100, 74}),
    result("m_Luv", "GroupBox5", {688, 209, 84, 49}),
    box("GroupBox6", {572, 287, 100, 74}),
    result("m_Kelvin", "GroupBox6", {579, 305, 84, 49}),
    box("GroupBox7", {681, 287, 100, 74}),
    result("m_fL", "GroupBox7", {688, 305, 84, 49}),
    heading("TargetLumValuesGroupText", {580, 16, 146, 20}, "Colorimeter.TargetLumValuesGroupText"),
    heading("TargetLumValuesGroupText1", {581, 78, 93, 20}, "Colorimeter.TargetLumValuesGroupText1"),
    heading("TargetLumValuesGroupText11", {687, 78, 93, 20}, "Colorimeter.TargetLumValuesGroupText11"),
    heading("TargetLumValuesGroupText12", {580, 174, 93, 20}, "Colorimeter.TargetLumValuesGroupText12"),
    heading("TargetLumValuesGroupText111", {686, 174, 93, 20}, "Colorimeter.TargetLumValuesGroupText111"),
};
// Both control arrays are handed over together, in kDeclared and again in the constructor. A
// further array would have to be added in both places.
constexpr ControlSpec kControls1[] = {
    heading("TargetLumValuesGroupText121", {581, 270, 93, 20}, "Colorimeter.TargetLumValuesGroupText121"),
    heading("TargetLumValuesGroupText1111", {687, 270, 93, 20}, "Colorimeter.TargetLumValuesGroupText1111"),
};

// Controls are tied to handlers by name, so a name here must match one in the control tables.
// Shift+Tab and the patch's double-click are not bound here; they come in through eventFilter.
constexpr Binding<C> kBindings[] = {
    on("m_RGB_R", Event::KeyDown, &C::m_RGB_R_KeyDown),       on("m_RGB_R", Event::GotFocus, &C::m_RGB_R_GotFocus),
    on("m_RGB_G", Event::KeyDown, &C::m_RGB_G_KeyDown),       on("m_RGB_G", Event::GotFocus, &C::m_RGB_G_GotFocus),
    on("m_RGB_B", Event::KeyDown, &C::m_RGB_B_KeyDown),       on("m_RGB_B", Event::GotFocus, &C::m_RGB_B_GotFocus),
    on("TakeReading", Event::Action, &C::TakeReading_Action), on("m_Patch", Event::Paint, &C::m_Patch_Paint),
    on(kWindow, Event::KeyDown, &C::Event_KeyDown),
};
const DeclareWindow kDeclared{declare("Colorimeter", &kWindowSpec, {kControls0, kControls1}, kBindings)};

// The constructor looks up each of these as a QLabel to give it the fixed-pitch font, so a name
// without a matching label makes construction throw.
const char* const kResultLabels[] = {"m_xyY", "m_XYZ", "m_Lab", "m_Luv", "m_Kelvin", "m_fL"};
const char* const kFields[] = {"m_RGB_R", "m_RGB_G", "m_RGB_B"};

// The top of one colour channel: the limit for typed digits, the divisor that turns a value into a
// paint component, and the upper bound of the colour picker's preset.
constexpr int kHighestValue = 255;

// The system's wait cursor while a reading runs, the previous one back on every way out.
struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    // Override cursors form a stack and each set needs exactly one restore. A copy would restore a
    // second time and take off a cursor set elsewhere.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R: return true;
    default: return false;
    }
}

// A wait on the clock during which the window repaints but takes no input.
void waitOnClock(system::Clock& clock, std::chrono::milliseconds duration)
{
    // The callback refers to loop and due, which live only in this call, so the timer must be
    // cancelled before returning in case the loop ended for another reason.
    QEventLoop loop;
    bool due = false;
    const system::Clock::TimerId timer = clock.schedule(duration, [&] {
        due = true;
        loop.quit();
    });
    // The callback may already have run inside schedule. Its quit would then have had no running
    // loop to end, and starting the loop now would leave nothing to stop it.
    if (!due)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    clock.cancel(timer);
}

// The luminance and its unit on one line: from its laid-out place the label widens to the
// left, keeping the right edge its column shares, then to the right, never past its box's frame.
void fitOnOneLine(QLabel& label, const QRect& laidOut)
{
    // Worked through for a box 100 wide and a label from x 7 to 90 (84 wide): the room is 2 to 97.
    // A need of 88 moves the left edge to 3 and is met. A need of 94 stops at left edge 2, giving
    // 89, so the right edge then moves to 95. Beyond 96 the label stays at the full room and the
    // text no longer fits.
    constexpr int kFrameInset = 2;
    const QMargins margins = label.contentsMargins();
    const int needed = QFontMetrics(label.font()).horizontalAdvance(label.text().trimmed()) + margins.left() +
        margins.right() + 2 * label.margin() + 1;
    const QRect room = label.parentWidget()->rect().adjusted(kFrameInset, 0, -kFrameInset, 0);
    QRect place = laidOut;
    // QRect's right edge is the last pixel inside, so width is right - left + 1; that is where the
    // +1 here and the -1 below come from.
    if (needed > place.width())
        place.setLeft(std::max(room.left(), place.right() + 1 - needed));
    if (needed > place.width())
        place.setRight(std::min(room.right(), place.left() + needed - 1));
    label.setGeometry(place);
}

// A missing control or one of another kind stops the build.
[[noreturn]] void raiseControlFault(ControlFault fault, QStringView name)
{
    // Throwing instead of returning lets callers of the lookup use the control without testing it.
    throw base::RuntimeException(fault == ControlFault::Missing ? base::ExceptionKind::NilObject
                                                                : base::ExceptionKind::TypeMismatch,
                                 name.toString());
}

// Checked here because the base class needs the context before the constructor's body could test
// it.
const ui::DialogContext& contextOf(const ColorimeterServices& services)
{
    if (!services.context)
        throw base::RuntimeException(base::ExceptionKind::NilObject, QStringLiteral("no dialog context"));
    return *services.context;
}

}  // namespace

ControlLookup Colorimeter::controlLookup(const ControlTable& table) const
{
    return ControlLookup(table, raiseControlFault);
}

// The base class is initialised first and reads the context from services; only afterwards is
// services moved into m_services. Past that point the body must use m_services, not the parameter.
Colorimeter::Colorimeter(ColorimeterServices services, QWidget* parent)
    : HackWindow(contextOf(services), parent), m_services(std::move(services))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Colorimeter"));
    // pause and ticks dereference the clock without a test, so it must be set from here on.
    if (!m_services.clock)
        m_services.clock = system::processClock();
    // Everything below looks up controls that this call creates, so it has to come first.
    buildFrom(*this, kWindowSpec, {kControls0, kControls1}, kBindings);
    // "Monaco" stands for the desktop's fixed-pitch font.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Only the size comes from kResultLook; the family is the desktop's own.
    fixed.setPixelSize(kResultLook.font.size);
    for (const char* name : kResultLabels)
        controlLookup(m_controls).get<QLabel>(QString::fromLatin1(name))->setFont(fixed);
    // Tab, Shift+Tab and the patch's double-click reach the handlers through this window.
    for (const char* name : kFields)
        controlLookup(m_controls).get<ui::CopyPasteTextField>(QString::fromLatin1(name))->installEventFilter(this);
    m_Patch()->installEventFilter(this);
    // Kept as the starting point of every later fit. Starting from the label's current geometry
    // would leave it wide after one long luminance text.
    m_luminancePlace = m_fL()->geometry();
}

// A move still being followed leaves a timer that holds references to this window, so it must not
// outlive it. Otherwise the pointer is null and the delete does nothing.
Colorimeter::~Colorimeter() { delete fWindowMovedTimer; }

// The accessors, in the order of the control table.
ZENTYR_CONTROL_OF(C, QGroupBox, GroupBox1)
ZENTYR_CONTROL_OF(C, ui::CopyPasteTextField, m_RGB_R)
ZENTYR_CONTROL_OF(C, ui::CopyPasteTextField, m_RGB_G)
ZENTYR_CONTROL_OF(C, QLabel, ScreenTitle)
ZENTYR_CONTROL_OF(C, ui::CopyPasteTextField, m_RGB_B)
ZENTYR_CONTROL_OF(C, QLabel, StaticText2)
ZENTYR_CONTROL_OF(C, QLabel, StaticText3)
ZENTYR_CONTROL_OF(C, QGroupBox, GroupBox3)
ZENTYR_CONTROL_OF(C, QLabel, m_xyY)
ZENTYR_CONTROL_OF(C, QPushButton, TakeReading)
ZENTYR_CONTROL_OF(C, QGroupBox, GroupBox2)
ZENTYR_CONTROL_OF(C, QLabel, m_XYZ)
ZENTYR_CONTROL_OF(C, QLabel, StaticText4)
ZENTYR_CONTROL_OF(C, QWidget, m_Patch)
ZENTYR_CONTROL_OF(C, QGroupBox, GroupBox4)
ZENTYR_CONTROL_OF(C, QLabel, m_Lab)
ZENTYR_CONTROL_OF(C, QGroupBox, GroupBox5)
ZENTYR_CONTROL_OF(C, QLabel, m_Luv)
ZENTYR_CONTROL_OF(C, QGroupBox, GroupBox6)
ZENTYR_CONTROL_OF(C, QLabel, m_Kelvin)
ZENTYR_CONTROL_OF(C, QGroupBox, GroupBox7)
ZENTYR_CONTROL_OF(C, QLabel, m_fL)
ZENTYR_CONTROL_OF(C, QLabel, TargetLumValuesGroupText)
ZENTYR_CONTROL_OF(C, QLabel, TargetLumValuesGroupText1)
ZENTYR_CONTROL_OF(C, QLabel, TargetLumValuesGroupText11)
ZENTYR_CONTROL_OF(C, QLabel, TargetLumValuesGroupText12)
ZENTYR_CONTROL_OF(C, QLabel, TargetLumValuesGroupText111)
ZENTYR_CONTROL_OF(C, QLabel, TargetLumValuesGroupText121)
ZENTYR_CONTROL_OF(C, QLabel, TargetLumValuesGroupText1111)

// Opening, activation and the reading.

void Colorimeter::onOpen()
{
    // The wait below may take a while and paints in the meantime, so the colour space is fetched
    // first.
    refreshColorSpace();
    waitForUtility();
    // Still running at this point means the wait ran out of time; the window opens all the same.
    if (utilityRunning() && m_services.beep)
        m_services.beep();
    for (QLabel* label : {m_fL(), m_Kelvin(), m_Lab(), m_Luv(), m_xyY(), m_XYZ()})
        label->clear();
    TakeReading()->setEnabled(false);
    // Set before the sensor is asked for, so that an activation during that call cannot enable the
    // button through UpdateControls. With no callback, or when it answers false, the flag stays
    // set and the button stays disabled.
    fSensorUnconfirmed = true;
    if (!m_services.sensorIsSelected || !m_services.sensorIsSelected(true, false, 0))
        return;
    fSensorUnconfirmed = false;
    TakeReading()->setEnabled(true);
}

void Colorimeter::onActivate() { UpdateControls(); }

// Runs at each activation, so a sensor plugged in or removed while another window was in front is
// noticed. The button needs both a present device and a confirmed selection.
void Colorimeter::UpdateControls()
{
    const std::shared_ptr<plugins::ISensor> sensor = m_services.sensor ? m_services.sensor() : nullptr;
    const bool present = sensor && sensor->DeviceIsPresent();
    TakeReading()->setEnabled(present && !fSensorUnconfirmed);
    setButtonRole(*TakeReading(), ButtonRole::Default, true);
}

void Colorimeter::TakeReading_Action()
{
    colour::XYZColor reading;
    const std::shared_ptr<plugins::ISensor> sensor = m_services.sensor ? m_services.sensor() : nullptr;
    // The device can go away between the last activation and the press, so it is tested again; the
    // labels then keep their previous texts.
    if (!sensor || !sensor->DeviceIsPresent())
        return;
    const int red = channel(*m_RGB_R()), green = channel(*m_RGB_G()), blue = channel(*m_RGB_B());
    sensor->SetColor(red, green, blue);
    int32_t code = 0;
    {
        // The inner block ends the wait cursor before an error dialog can open. The built-in pause
        // also runs the event loop, which lets a pending repaint of the patch happen before the
        // sensor measures.
        const WaitCursor waiting;
        pause(kPause);
        code = sensor->ReadXYZ(reading, 0, 0);
    }
    if (code != 0 && m_services.dialogs)
        ui::DisplayStrError(*m_services.dialogs, m_services.currentDisplay ? m_services.currentDisplay() : 0,
                            texts::Vosk3_10_Strings::IDS_Text22(), code,
                            QStringLiteral("Colorimeter.TakeReading.Action"), QStringLiteral("17"), false);
    const ColorimeterTexts texts = colorimeterTexts(reading);
    m_XYZ()->setText(texts.XYZ);
    m_xyY()->setText(texts.xyY);
    m_Luv()->setText(texts.Luv);
    m_Lab()->setText(texts.Lab);
    m_Kelvin()->setText(texts.Kelvin);
    m_fL()->setText(texts.fL);
    // Must follow the setText above, because the fit measures the label's current text.
    fitOnOneLine(*m_fL(), m_luminancePlace);
}

// Waits until the utility has ended, but not for ever: the time is checked after each pause, so
// the wait can overrun kUtilityWaitTicks by about one pause. If the utility is not running, it
// returns at once.
void Colorimeter::waitForUtility()
{
    const int64_t start = ticks();
    while (utilityRunning()) {
        pause(kPause);
        if (ticks() - start > kUtilityWaitTicks)
            break;
        // Lets the window paint between checks, while clicks and keys are held back until the wait
        // is over.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void Colorimeter::pause(std::chrono::milliseconds duration)
{
    if (m_services.pause)
        m_services.pause(duration);
    else
        waitOnClock(*m_services.clock, duration);
}

int64_t Colorimeter::ticks() const { return base::Utils::ticksFromMicroseconds(m_services.clock->now().count()); }

bool Colorimeter::utilityRunning() const
{
    return m_services.utilityRunning ? m_services.utilityRunning() : process::UtilityRunning();
}

// Colour entry, the patch and the window's keys.

bool Colorimeter::m_RGB_R_KeyDown(int, const QString& key)
{
    // The last two arguments are where Shift+Tab and Tab lead. Together the three handlers form a
    // ring: R, G, B, the TakeReading button, with Shift+Tab on R going back to the button.
    return fieldKeyDown(*m_RGB_R(), key, *TakeReading(), *m_RGB_G());
}
void Colorimeter::m_RGB_R_GotFocus() { selectValue(*m_RGB_R()); }
bool Colorimeter::m_RGB_G_KeyDown(int, const QString& key)
{
    return fieldKeyDown(*m_RGB_G(), key, *m_RGB_R(), *m_RGB_B());
}
void Colorimeter::m_RGB_G_GotFocus() { selectValue(*m_RGB_G()); }
bool Colorimeter::m_RGB_B_KeyDown(int, const QString& key)
{
    return fieldKeyDown(*m_RGB_B(), key, *m_RGB_G(), *TakeReading());
}
void Colorimeter::m_RGB_B_GotFocus() { selectValue(*m_RGB_B()); }

// Returns true to swallow the key and false to let the field handle it. Printable characters are
// filtered, Tab moves the focus, and other keys, such as Backspace, go through with a repaint.
bool Colorimeter::fieldKeyDown(ui::CopyPasteTextField& field, const QString& key, QWidget& previous, QWidget& next)
{
    const QChar c = key.isEmpty() ? QChar() : key.front();
    if (key.size() == 1 && c >= QLatin1Char(' ') && c <= QLatin1Char('~')) {
        if (!c.isDigit())
            return true;
        // The new digit is tried at the end of the text: after "25" a 5 gives 255 and passes, a 6
        // gives 256 and is swallowed. With text selected the digit replaces something, so this
        // test does not apply.
        if (!field.hasSelectedText() && pointReading(field.text() + c) > kHighestValue)
            return true;
        // The field does not hold the new digit yet. This still works because the repaint is only
        // scheduled and reads the field later, after the key has been handled.
        SetColor();
        return false;
    }
    if (key == QLatin1String("\t")) {
        // Both directions arrive as the same tab character, so only the state of the Shift key
        // tells them apart.
        if (system::processKeyState().isDown(system::Key::Shift)) {
            previous.setFocus();
            return true;
        }
        next.setFocus();
        SetColor();
        return true;
    }
    SetColor();
    return false;
}

void Colorimeter::selectValue(ui::CopyPasteTextField& field)
{
    field.setSelection(0, 3);
    // The field's own focus handling (a masked field moves its cursor on Tab) comes after this
    // handler: select again once it has run.
    QTimer::singleShot(0, &field, [&field] {
        // The focus may have moved on before the timer fires, and a field that has lost it should
        // not be selected again. With the field as the timer's context, nothing runs once it is
        // destroyed.
        if (field.hasFocus())
            field.setSelection(0, 3);
    });
}

// Gives the typed value as a whole number, not limited to 255; a caller that needs 0 to 255 has to
// clamp it, as the double-click handler does.
int Colorimeter::channel(const ui::CopyPasteTextField& field) const
{
    const double value = std::trunc(pointReading(field.text()));
    // Converting a double outside the range of int is undefined, so the value is first brought
    // within a billion either way, which fits.
    return static_cast<int>(std::clamp(value, -1e9, 1e9));
}

// Only asks for a repaint; the colour itself is read from the fields in m_Patch_Paint. Any code
// that changes a field's text has to call this for the patch to follow.
void Colorimeter::SetColor() { m_Patch()->update(); }

void Colorimeter::m_Patch_Paint(int, QPainter& g)
{
    // Untagged device values: the display's own space on X11, painted as they are. A value
    // above 255 shows as 255 (QColor takes no component above 1).
    auto component = [](const ui::CopyPasteTextField& field) {
        // For example, 51 becomes 0.2, and 300 would be about 1.18 and is held at 1.
        return std::clamp(pointReading(field.text()) / kHighestValue, 0.0, 1.0);
    };
    const QColor colour =
        QColor::fromRgbF(static_cast<float>(component(*m_RGB_R())), static_cast<float>(component(*m_RGB_G())),
                         static_cast<float>(component(*m_RGB_B())), 1.0F);
    g.fillRect(QRect(0, 0, g.device()->width(), g.device()->height()), colour);
}

void Colorimeter::m_Patch_DoubleClick()
{
    if (!m_services.dialogs)
        return;
    auto held = [this](const ui::CopyPasteTextField& field) { return std::clamp(channel(field), 0, kHighestValue); };
    ui::ColorRequest request;
    request.preset = QColor(held(*m_RGB_R()), held(*m_RGB_G()), held(*m_RGB_B()));
    request.parent = this;
    const ui::ColorAnswer answer = m_services.dialogs->pickColor(request);
    // No colour in the answer means nothing was chosen, so the fields and the patch stay as they
    // are.
    if (!answer.colour)
        return;
    // Setting the text from code does not pass through the key handlers, so the repaint has to be
    // requested explicitly below.
    m_RGB_R()->setText(QString::number(answer.colour->red()));
    m_RGB_G()->setText(QString::number(answer.colour->green()));
    m_RGB_B()->setText(QString::number(answer.colour->blue()));
    SetColor();
}

bool Colorimeter::Event_KeyDown(int, const QString& key) { return ProcessKeyDown(this, key); }

bool Colorimeter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_Patch() && event->type() == QEvent::MouseButtonDblClick) {
        m_Patch_DoubleClick();
        return true;
    }
    if (event->type() != QEvent::KeyPress || !qobject_cast<ui::CopyPasteTextField*>(watched))
        return HackWindow::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // A modifier pressed alone is no key of the fields' rule (it would repaint the patch).
    if (isModifierKey(key))
        return true;
    // Shift+Tab arrives as Backtab: the fields' rule reads Shift itself.
    if (key == Qt::Key_Backtab) {
        // The field handlers ignore their index argument, so -1 is only a filler. Their result
        // goes straight back to Qt, where true stops the key and keeps Qt's own focus change from
        // following.
        if (watched == m_RGB_R())
            return m_RGB_R_KeyDown(-1, QStringLiteral("\t"));
        if (watched == m_RGB_G())
            return m_RGB_G_KeyDown(-1, QStringLiteral("\t"));
        if (watched == m_RGB_B())
            return m_RGB_B_KeyDown(-1, QStringLiteral("\t"));
    }
    return HackWindow::eventFilter(watched, event);
}

// Moving and closing.

void Colorimeter::moveEvent(QMoveEvent* event)
{
    HackWindow::moveEvent(event);
    Event_Moved();
}

void Colorimeter::Event_Moved()
{
    // A drag sends many move events; the first creates the timer and the rest end here until
    // DoWindowsWindowMovedMouseUp clears the pointer.
    if (fWindowMovedTimer)
        return;  // it restarts itself while the button is held
    fWindowMovedTimer = new ui::WindowMovedTimer(*this, *this, kMovedPeriodMs, m_context.mouseButtons);
    fWindowMovedTimer->Start();
}

void Colorimeter::DoWindowsWindowMovedMouseUp()
{
    DoMovedEvent();
    if (fWindowMovedTimer) {
        fWindowMovedTimer->Stop();
        // Deleting later keeps the timer alive until control is back in the event loop, so this
        // method can be called from the timer itself. Clearing the pointer lets the next move
        // start a new one and keeps the destructor from deleting this one again.
        fWindowMovedTimer->deleteLater();
        fWindowMovedTimer = nullptr;
    }
}

void Colorimeter::DoMovedEvent()
{
    // A move can come when there is no patch, so the lookup is one that may give null instead of
    // controlLookup, whose faults throw.
    QWidget* patch = m_controls.widget(u"m_Patch");
    if (!patch)
        return;
    // The window may now be on another display, so its colour space is fetched again before the
    // patch is repainted.
    refreshColorSpace();
    patch->update();
}

void Colorimeter::refreshColorSpace()
{
    // Cleared first, so that a missing callback or a failed query leaves no colour space at all
    // instead of that of the previous display.
    m_colorspace.reset();
    if (!m_services.colorSpace)
        return;
    if (base::Result<colordevice::DisplayColorSpace> space = m_services.colorSpace(*this))
        m_colorspace = std::move(space).value();
}

void Colorimeter::closeEvent(QCloseEvent* event)
{
    HackWindow::closeEvent(event);
    // The base class may refuse the close, so the event is checked after its handling and the
    // closed callback runs only for a close that goes ahead. The window still exists then; Qt
    // deletes it afterwards because of WA_DeleteOnClose.
    if (event->isAccepted())
        Event_Close();
}

void Colorimeter::Event_Close()
{
    if (m_services.closed)
        m_services.closed();
}

}  // namespace zentyr::tools
