// The colorimeter window offscreen: its table of controls and window attributes, resizing and
// placement, opening with the wait for the tray utility, the sensor states, the reading with
// its result texts and its error dialog, the key filter of the fields, the window keys, the
// colour picker, the move debounce and closing.
#include "common/ui/CopyPasteTextField.h"
#include "common/ui/WindowMovedTimer.h"
#include "common/ui/builder/TableCheck.h"
#include "platform/system/ScaledClock.h"
#include "platform/system/SystemClock.h"
#include "tests/common/ui/PixelProbes.h"
#include "tests/zentyrcal/app/MutexHolder.h"
#include "tests/zentyrcal/tools/ColorimeterFixture.h"
#include "zentyrcal/tools/ColorimeterReadings.h"

#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>

using namespace zentyr;
using namespace zentyr::test;

namespace {

// Maps the control's corner up to the window, since the geometry of a control inside a group box
// is relative to that box.
QRect placeInWindow(const QWidget& control, const QWidget& window)
{
    return QRect(control.mapTo(&window, QPoint()), control.size());
}

TEST_F(ColorimeterTest, TheWindowTable)
{
    // This window's tables (the library declares the curve windows too, on kinds of their own).
    EXPECT_EQ(
        ui::builder::checkDeclaredWindows(world.kinds, &catalogueText).filter(QRegularExpression("^Colorimeter:")),
        QStringList());
    // Opened but not shown, so the values below are those the constructor leaves, before an
    // activation can change the button.
    tools::Colorimeter& w = open();
    EXPECT_EQ(w.windowTitle(), "Colorimeter");
    EXPECT_EQ(w.size(), QSize(801, 576));
    EXPECT_EQ(w.minimumSize(), QSize(500, 400));
    EXPECT_EQ(w.maximumSize(), QSize(3200, 3200));
    const Qt::WindowFlags flags = w.windowFlags();
    // Compared as a whole under the mask: Qt::Tool shares bits with other window types, so testing
    // single bits would also accept some of those.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool) << "floating above the document windows";
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowFullscreenButtonHint));
    EXPECT_FALSE(w.isVisible()) << "built hidden";
    EXPECT_FALSE(w.autoFillBackground()) << "the opening switched the background colour off";
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(45, 45, 45));

    // How a row's font is checked: the application's family at 10 pixels, the fixed-pitch family
    // at 12, the application's font unchanged, or not at all.
    enum Font { System10, Fixed12, SystemDefault, NoText };
    struct Row {
        const char* name;
        const char* parent;  // nullptr: the window
        // In window coordinates even for a control inside a group box, to match placeInWindow.
        QRect place;
        QString text;
        Font font;
        QColor colour;
        Qt::Alignment alignment;
    };
    // The default colour none fills rows whose control is not a label; the colour column is
    // compared for labels alone.
    const QColor grey(154, 154, 154), light(188, 188, 188), black(0, 0, 0), none;
    const Qt::Alignment right = Qt::AlignRight, left = Qt::AlignLeft, centre = Qt::AlignHCenter, noAlign;
    const Row rows[] = {
        {"GroupBox1", nullptr, {574, 33, 177, 40}, "", System10, none, noAlign},
        {"m_RGB_R", "GroupBox1", {595, 46, 30, 18}, "255", System10, black, left},
        {"m_RGB_G", "GroupBox1", {653, 46, 30, 18}, "255", System10, black, left},
        {"ScreenTitle", "GroupBox1", {581, 46, 12, 18}, "R", System10, grey, right},
        {"m_RGB_B", "GroupBox1", {711, 46, 30, 18}, "255", System10, black, left},
        {"StaticText2", "GroupBox1", {639, 46, 12, 18}, "G", System10, grey, right},
        {"StaticText3", "GroupBox1", {697, 46, 12, 18}, "B", System10, grey, right},
        {"GroupBox3", nullptr, {681, 95, 100, 74}, "", System10, none, noAlign},
        {"m_xyY", "GroupBox3", {688, 113, 84, 49}, "", Fixed12, grey, right},
        {"TakeReading", nullptr, {585, 529, 190, 22}, "Take Reading", SystemDefault, none, noAlign},
        {"GroupBox2", nullptr, {575, 95, 100, 74}, "", System10, none, noAlign},
        {"m_XYZ", "GroupBox2", {582, 113, 84, 49}, "", Fixed12, grey, right},
        {"StaticText4",
         nullptr,
         {20, 538, 540, 18},
         "double-click color patch to change color",
         System10,
         grey,
         centre},
        {"m_Patch", nullptr, {20, 20, 540, 518}, "", NoText, none, noAlign},
        {"GroupBox4", nullptr, {574, 191, 100, 74}, "", System10, none, noAlign},
        {"m_Lab", "GroupBox4", {581, 209, 84, 49}, "", Fixed12, grey, right},
        {"GroupBox5", nullptr, {681, 191, 100, 74}, "", System10, none, noAlign},
        {"m_Luv", "GroupBox5", {688, 209, 84, 49}, "", Fixed12, grey, right},
        {"GroupBox6", nullptr, {572, 287, 100, 74}, "", System10, none, noAlign},
        {"m_Kelvin", "GroupBox6", {579, 305, 84, 49}, "", Fixed12, grey, right},
        {"GroupBox7", nullptr, {681, 287, 100, 74}, "", System10, none, noAlign},
        {"m_fL", "GroupBox7", {688, 305, 84, 49}, "", Fixed12, grey, right},
        {"TargetLumValuesGroupText", nullptr, {580, 16, 146, 20}, "RGB", System10, light, left},
        {"TargetLumValuesGroupText1", nullptr, {581, 78, 93, 20}, "XYZ", System10, light, left},
        {"TargetLumValuesGroupText11", nullptr, {687, 78, 93, 20}, "xyY", System10, light, left},
        {"TargetLumValuesGroupText12", nullptr, {580, 174, 93, 20}, "Lab", System10, light, left},
        {"TargetLumValuesGroupText111", nullptr, {686, 174, 93, 20}, "Luv", System10, light, left},
        {"TargetLumValuesGroupText121", nullptr, {581, 270, 93, 20}, "Kelvin", System10, light, left},
        {"TargetLumValuesGroupText1111", nullptr, {687, 270, 93, 20}, "cd^m2", System10, light, left},
    };
    const QString fixedFamily = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    QObject* previous = nullptr;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* control = w.findChild<QWidget*>(row.name);
        ASSERT_TRUE(control);
        EXPECT_TRUE(control->isVisibleTo(&w));
        // Take Reading is exempt because its state follows the sensor, which SensorStates covers.
        EXPECT_TRUE(control->isEnabled() || control == w.TakeReading());
        QWidget* parent = row.parent ? w.findChild<QWidget*>(row.parent) : &w;
        EXPECT_EQ(control->parentWidget(), parent);
        EXPECT_EQ(placeInWindow(*control, w), row.place);
        // Creation order is stacking order: each control lies above the one made before it.
        if (previous && previous->parent() == control->parent()) {
            // Compared only for neighbouring rows with the same parent, so the rows must stay in
            // creation order. A control raised or lowered later would move in this list and fail
            // here.
            const QObjectList& siblings = control->parent()->children();
            EXPECT_LT(siblings.indexOf(previous), siblings.indexOf(control));
        }
        previous = control;
        if (row.font == System10) {
            EXPECT_EQ(control->font().pixelSize(), 10);
            // Asks for the application font of this widget's class, which can differ from the
            // general one.
            EXPECT_EQ(control->font().family(), QApplication::font(control).family());
        } else if (row.font == Fixed12) {
            EXPECT_EQ(control->font().pixelSize(), 12);
            EXPECT_EQ(control->font().family(), fixedFamily);
        } else if (row.font == SystemDefault) {
            EXPECT_EQ(control->font(), QApplication::font(control));
        }
        if (auto* label = qobject_cast<QLabel*>(control)) {
            EXPECT_EQ(label->text(), row.text);
            EXPECT_EQ(label->palette().color(QPalette::WindowText), row.colour);
            EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, row.alignment);
            EXPECT_EQ(label->textInteractionFlags(), Qt::NoTextInteraction);
            // Wrapping is tied to the fixed-pitch font: the six result labels have both, the
            // captions neither.
            EXPECT_EQ(label->wordWrap(), row.font == Fixed12) << "only the result labels are multi-line";
            EXPECT_FALSE(label->autoFillBackground());
        }
        if (auto* field = qobject_cast<ui::CopyPasteTextField*>(control)) {
            EXPECT_EQ(field->text(), row.text);
            EXPECT_EQ(field->palette().color(QPalette::Text), black);
            EXPECT_EQ(field->palette().color(QPalette::Base), QColor(255, 255, 255));
            // Three characters hold every value up to 255 but also 256 to 999, so the range has to
            // be kept by the key filter.
            EXPECT_EQ(field->maxLength(), 3);
            EXPECT_EQ(field->displayText(), row.text) << "the digits alone";
            EXPECT_EQ(field->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
            EXPECT_FALSE(field->isReadOnly());
            EXPECT_FALSE(field->usesSpecialHighlightColor());
        }
        if (auto* group = qobject_cast<QGroupBox*>(control)) {
            EXPECT_TRUE(group->title().isEmpty());
        }
    }
    QPushButton& take = *w.TakeReading();
    EXPECT_EQ(take.text(), "Take Reading");
    EXPECT_FALSE(take.isDefault()) << "made the default button at the first activation";
    EXPECT_EQ(w.m_Patch()->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(w.m_Patch()->autoFillBackground()) << "transparent";

    // Keyboard order: the three fields, then Take Reading.
    QWidget* order[] = {w.m_RGB_R(), w.m_RGB_G(), w.m_RGB_B(), &take};
    for (int i = 0; i + 1 < 4; ++i) {
        // The focus chain is a ring of all widgets, including labels and boxes that take no focus.
        // Those are passed over until the next widget the keyboard can reach.
        QWidget* next = order[i]->nextInFocusChain();
        while (next->focusPolicy() == Qt::NoFocus)
            next = next->nextInFocusChain();
        EXPECT_EQ(next, order[i + 1]) << i;
    }
    // False because the fixture's sensorIsSelected answers true unless a test says otherwise.
    EXPECT_FALSE(w.fSensorUnconfirmed);
    EXPECT_FALSE(w.fWindowMovedTimer);
    ASSERT_TRUE(w.m_colorspace);
    EXPECT_EQ(w.m_colorspace->space, QColorSpace(QColorSpace::SRgb));
}

TEST_F(ColorimeterTest, ResizingKeepsTheRightColumnAndTheCornerWithinTheLimits)
{
    tools::Colorimeter& w = shown();
    // QRect::right() is the last pixel inside, so the gap comes out one larger than the free
    // space. It is measured the same way before and after, so only a change matters.
    const auto rightGap = [&w](QWidget* control) { return w.width() - placeInWindow(*control, w).right(); };
    const auto bottomGap = [&w](QWidget* control) { return w.height() - placeInWindow(*control, w).bottom(); };
    // A sample of group boxes, controls inside them and free captions, since a child moves with
    // its box while a caption has to move by itself.
    QWidget* column[] = {w.GroupBox1(),
                         w.m_RGB_R(),
                         w.ScreenTitle(),
                         w.GroupBox7(),
                         w.m_fL(),
                         w.TargetLumValuesGroupText(),
                         w.TargetLumValuesGroupText1111()};
    // Measured at the opening size, before the first resize, to be the reference for the checks
    // below.
    std::vector<int> gaps, tops;
    for (QWidget* control : column) {
        gaps.push_back(rightGap(control));
        tops.push_back(placeInWindow(*control, w).top());
    }
    const int takeRight = rightGap(w.TakeReading()), takeBottom = bottomGap(w.TakeReading());
    const int hintBottom = bottomGap(w.StaticText4());

    w.resize(300, 200);
    EXPECT_EQ(w.size(), QSize(500, 400)) << "never below the minimum";
    for (size_t i = 0; i < std::size(column); ++i) {
        SCOPED_TRACE(column[i]->objectName().toStdString());
        EXPECT_EQ(rightGap(column[i]), gaps[i]);
        EXPECT_EQ(placeInWindow(*column[i], w).top(), tops[i]);
    }
    EXPECT_EQ(rightGap(w.TakeReading()), takeRight);
    EXPECT_EQ(bottomGap(w.TakeReading()), takeBottom);
    // The window loses 801 - 500 = 301 in width and 576 - 400 = 176 in height. The patch takes up
    // all of it and ends at 239 by 342, while the right column keeps its size.
    EXPECT_EQ(w.m_Patch()->size(), QSize(540 - 301, 518 - 176)) << "the patch shrinks with the window";
    EXPECT_EQ(w.StaticText4()->width(), 540 - 301);
    EXPECT_EQ(bottomGap(w.StaticText4()), hintBottom);

    w.resize(5000, 5000);
    EXPECT_EQ(w.size(), QSize(3200, 3200)) << "never above the maximum";
}

// One display at the desktop's origin.
class OneDisplay : public ui::DisplayLayout {
public:
    explicit OneDisplay(QSize size) : m_rect(QPoint(), size) {}
    // The id 7 is the one the test passes to the placement.
    QVector<Display> activeDisplays() const override { return {{7, m_rect}}; }
    QRect mainScreen() const override { return m_rect; }

private:
    QRect m_rect;
};

TEST_F(ColorimeterTest, PlacementModeSixKeepsAnEighthOfTheFreeSpaceAndFortyFiveAtLeast)
{
    tools::Colorimeter& w = open();
    const struct {
        QSize screen;
        // On the large screen (1920 - 801) / 8 is 139 and (1080 - 576) / 8 is 63. On the small one
        // the same sum gives 27 and 3, both under the minimum, so 45 is used in each direction.
        QPoint place;
    } rows[] = {{{1920, 1080}, {139, 63}}, {{1024, 600}, {45, 45}}};
    for (const auto& row : rows) {
        OneDisplay layout(row.screen);
        ui::WindowPlacement placement(layout);
        placement.PositionWindowOnCurrentDevice(&w, 7, 6);
        EXPECT_EQ(w.geometry().topLeft(), row.place) << row.screen.width();
    }
}

TEST_F(ColorimeterTest, OpeningEmptiesTheResultsAndChecksTheSensorOnce)
{
    tools::Colorimeter& w = shown();
    for (QLabel* label : {w.m_XYZ(), w.m_xyY(), w.m_Lab(), w.m_Luv(), w.m_Kelvin(), w.m_fL()})
        EXPECT_TRUE(label->text().isEmpty());
    // One entry although the window has also been activated: the selection check belongs to the
    // opening and an activation does not repeat it.
    EXPECT_EQ(selectedCalls, QStringList{"1 0 0"}) << "report errors, false, 0";
    EXPECT_TRUE(w.TakeReading()->isEnabled());
    EXPECT_TRUE(w.TakeReading()->isDefault()) << "the activation made it the default button";
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(pauses.empty()) << "nobody held the sensor";
    EXPECT_EQ(colorSpaceCalls, 1);
    EXPECT_TRUE(problems().isEmpty()) << problems().join("; ").toStdString();
}

// Each row opens a window with one answer to the selection check, then plugs the device in and out
// between activations. A failed check keeps the button off for good; after a passed one, each
// activation takes the device's presence.
TEST_F(ColorimeterTest, SensorStates)
{
    struct Step {
        bool present;
        bool enabled;
    };
    const struct {
        const char* name;
        bool selected;
        std::vector<Step> activations;
    } rows[] = {
        {"not selected: disabled whatever the device says", false, {{true, false}, {false, false}, {true, false}}},
        {"selected: follows the device", true, {{false, false}, {true, true}, {false, false}, {true, true}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        sensorSelected = row.selected;
        // Not shown, so the only activations are the events sent by hand below and the steps stay
        // in order.
        tools::Colorimeter& w = open();
        EXPECT_EQ(w.fSensorUnconfirmed, !row.selected);
        EXPECT_EQ(w.TakeReading()->isEnabled(), row.selected);
        for (const Step& step : row.activations) {
            sensor.present = step.present;
            QEvent activate(QEvent::WindowActivate);
            // Delivered at once, without the event queue, so the button can be checked on the next
            // line.
            QCoreApplication::sendEvent(&w, &activate);
            EXPECT_EQ(w.TakeReading()->isEnabled(), step.enabled) << step.present;
            EXPECT_TRUE(w.TakeReading()->isDefault());
        }
        // Deleted through the QPointer, which becomes null, so the next row begins with a fresh
        // window.
        delete window.data();
    }
}

TEST_F(ColorimeterTest, AnAbsentSensorGetsNoCallAndChangesNoLabel)
{
    tools::Colorimeter& w = shown();
    w.m_XYZ()->setText("kept");
    sensor.present = false;
    // Drops the calls made while opening, leaving just those of the reading.
    sensor.calls.clear();
    // Called directly: no activation has followed the sensor's removal, so the button has not been
    // updated and the action must ask for the device itself.
    w.TakeReading_Action();
    EXPECT_EQ(sensor.calls, QStringList{"DeviceIsPresent"});
    EXPECT_EQ(w.m_XYZ()->text(), "kept");
    EXPECT_TRUE(w.m_fL()->text().isEmpty());
    // An absent device ends the action quietly; the error dialog belongs to a reading that was
    // tried and failed.
    EXPECT_TRUE(dialogs.records().empty());
}

TEST_F(ColorimeterTest, TheUtilityHoldingTheSensorIsWaitedForTenSecondsWithOneBeep)
{
    services.utilityRunning = {};  // the tray's named mutex itself
    MutexHolder holder("ZentyrABusy");
    // The mutex has to be held before the window opens, or the window would find the sensor free
    // and never wait.
    ASSERT_EQ(holder.answer(), "held");
    open();
    EXPECT_EQ(beeps, 1);
    ASSERT_FALSE(pauses.empty());
    for (const auto& pause : pauses)
        EXPECT_EQ(pause, std::chrono::milliseconds(500));
    // The limit has to be passed, not just reached: after 20 pauses of 500 ms the clock stands at
    // exactly 10 s, so a twenty-first follows and the wait ends at 10.5 s.
    EXPECT_GT(clock->now(), std::chrono::seconds(10)) << "600 ticks";
    EXPECT_LE(clock->now(), std::chrono::milliseconds(10500));
    EXPECT_EQ(selectedCalls.size(), 1) << "the sensor check follows all the same";
}

TEST_F(ColorimeterTest, AUtilityReleasingTheSensorInTimeGetsNoBeep)
{
    services.utilityRunning = {};
    MutexHolder holder("ZentyrABusy");
    ASSERT_EQ(holder.answer(), "held");
    // Runs after the clock has moved on, so the holder dies in the fourth pause, at 4 x 500 ms = 2
    // s. The next look finds the mutex free, hence four pauses and no beep.
    onPause = [&] {
        if (clock->now() >= std::chrono::seconds(2))
            holder.kill();
    };
    open();
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(clock->now(), std::chrono::seconds(2));
    EXPECT_EQ(pauses.size(), 4u);
}

// The result texts of one reading, by the table of fixed readings.
TEST(ColorimeterReadings, ResultTexts)
{
    // Lab is relative to the white 96.42, 100, 82.49, which gives 100, 0, 0. The reading 95.047,
    // 100, 108.883 is bluer than that white, so b comes out at -19.390 although its L is also 100.
    const struct {
        colour::XYZColor reading;
        // A pointer to member picks the text a row checks, so one loop serves all the labels.
        QString tools::ColorimeterTexts::*label;
        const char* text;
    } rows[] = {
        {{95.047, 100, 108.883}, &tools::ColorimeterTexts::XYZ, "95.047 X\n100.000 Y\n108.883 Z"},
        {{95.047, 100, 108.883}, &tools::ColorimeterTexts::xyY, "0.313 x\n0.329 y\n100.000 Y"},
        {{95.047, 100, 108.883}, &tools::ColorimeterTexts::Lab, "100.000 L\n-2.385 a\n-19.390 b"},
        {{95.047, 100, 108.883}, &tools::ColorimeterTexts::Luv, "100.000 L\n-14.725 u\n-25.691 v"},
        {{95.047, 100, 108.883}, &tools::ColorimeterTexts::fL, "100.00 cd^m2 "},
        {{96.42, 100, 82.49}, &tools::ColorimeterTexts::Lab, "100.000 L\n0.000 a\n0.000 b"},
        {{30, 60, 10}, &tools::ColorimeterTexts::Lab, "81.838 L\n-82.908 a\n69.703 b"},
        {{0, 0, 0}, &tools::ColorimeterTexts::xyY, "0.000 x\n0.000 y\n0.000 Y"},
        {{0, 0, 0}, &tools::ColorimeterTexts::Kelvin, "na K\nna dab"},
        {{5, -1, 3}, &tools::ColorimeterTexts::Kelvin, "na K\nna dab"},
        {{-5, 10, 3}, &tools::ColorimeterTexts::XYZ, "-5.000 X\n10.000 Y\n3.000 Z"},
    };
    // The rows with black and with a negative Y hold the edge cases: black has the sum 0 and still
    // gives x and y as 0.000, and both give na for the temperature. Negative values are printed
    // with their sign, not cut to zero.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(tools::colorimeterTexts(row.reading).*row.label, QString::fromUtf8(row.text));
    }
    // The temperature is checked to the digit, the distance after it only for its form with three
    // decimals.
    const QString kelvin = tools::colorimeterTexts({95.047, 100, 108.883}).Kelvin;
    EXPECT_TRUE(QRegularExpression("^6500 K\\n\\d+\\.\\d{3} dab$").match(kelvin).hasMatch()) << kelvin.toStdString();
}

TEST_F(ColorimeterTest, AReadingTellsTheSensorTheFieldsAndFillsTheLabels)
{
    tools::Colorimeter& w = shown();
    w.m_RGB_R()->setText("128");
    w.m_RGB_G()->setText("");
    w.m_RGB_B()->setText("7");
    // Handles repaints still queued from the opening and from setText before the counter is
    // attached, so they are not taken for the reading's.
    QCoreApplication::processEvents();
    PaintCounter patch(*w.m_Patch());
    sensor.calls.clear();
    pauses.clear();
    w.TakeReading_Action();
    // The order matters: presence is asked first, and the sensor learns the patch colour before it
    // measures.
    EXPECT_EQ(sensor.calls, (QStringList{"DeviceIsPresent", "SetColor", "ReadXYZ 0 0"}));
    ASSERT_EQ(sensor.colours.size(), 1u);
    EXPECT_EQ(sensor.colours[0], (std::array<int32_t, 3>{128, 0, 7})) << "an empty field reads 0";
    EXPECT_EQ(pauses, std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(500)}) << "the settle";
    // These are the values the recording sensor returns by default, so the labels must match the
    // texts made from them.
    const tools::ColorimeterTexts expected = tools::colorimeterTexts({95.047, 100, 108.883});
    EXPECT_EQ(w.m_XYZ()->text(), expected.XYZ);
    EXPECT_EQ(w.m_xyY()->text(), expected.xyY);
    EXPECT_EQ(w.m_Luv()->text(), expected.Luv);
    EXPECT_EQ(w.m_Lab()->text(), expected.Lab);
    EXPECT_EQ(w.m_Kelvin()->text(), expected.Kelvin);
    EXPECT_EQ(w.m_fL()->text(), "100.00 cd^m2 ");
    QCoreApplication::processEvents();
    EXPECT_EQ(patch.paints, 0) << "a reading does not redraw the patch";
    // Null means the stack of override cursors is empty, so the action removed as many as it set.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the wait cursor is gone again";
    EXPECT_TRUE(dialogs.records().empty());
}

// The luminance stays on one line with its unit, whole: up to three digits before the point
// the label keeps the right edge of its column, four take the room its box has on the right.
TEST_F(ColorimeterTest, TheLuminanceShowsOnOneLineWithItsUnit)
{
    tools::Colorimeter& w = shown();
    QLabel& label = *w.m_fL();
    // Taken while the label is still empty, as the edge the shorter texts have to keep.
    const int right = label.geometry().right();
    const struct {
        // The last row, 80.0, comes after the wide 4321.09 on purpose: the label has to return to
        // its old right edge, not stay widened.
        double luminance;
        bool keepsRight;
    } rows[] = {{0.5, true}, {120.31, true}, {999.99, true}, {4321.09, false}, {80.0, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.luminance);
        // X and Z scale with Y, so the colour stays the same and only the luminance changes; for
        // 80 they are 76.04 and 87.104.
        sensor.readings = {{0.9505 * row.luminance, row.luminance, 1.0888 * row.luminance}};
        w.TakeReading_Action();
        const QString shown = label.text();
        ASSERT_TRUE(shown.endsWith(" cd^m2 ")) << shown.toStdString();
        const QFontMetrics metrics(label.font());
        // The label wraps words, so a text too wide for it would need the height of two lines
        // here.
        EXPECT_EQ(label.heightForWidth(label.contentsRect().width()), metrics.height()) << shown.toStdString();
        // The trailing blank is left out, as it may hang over the edge without hiding anything.
        EXPECT_GE(label.contentsRect().width(), metrics.horizontalAdvance(shown.trimmed()));
        EXPECT_TRUE(w.GroupBox7()->rect().contains(label.geometry()));
        if (row.keepsRight) {
            EXPECT_EQ(label.geometry().right(), right);
        }
    }
}

TEST_F(ColorimeterTest, ASensorErrorShowsTheDialogThenTheZeroedReading)
{
    tools::Colorimeter& w = shown();
    sensor.readResult = 0x10004;
    // Queued beforehand because the dialog is answered inside the action, before it returns.
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    w.TakeReading_Action();
    ASSERT_EQ(dialogs.records().size(), 1u);
    const ui::DialogRequest& shownError = dialogs.records()[0].request;
    EXPECT_EQ(shownError.kind, ui::DialogKind::Error);
    EXPECT_EQ(shownError.message,
              "An error occurred while taking a reading, make sure the sensor is properly attached.");
    // The result code appears in decimal and in hexadecimal: 0x10004 is 65536 + 4 = 65540.
    EXPECT_EQ(shownError.details, (QStringList{"Colorimeter.TakeReading.Action 17", "65540 (0x10004)"}));
    EXPECT_EQ(shownError.display, kRightDisplay);
    EXPECT_EQ(shownError.placement, 6);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // A failed reading overwrites the labels with the texts of 0, 0, 0, unlike an absent sensor,
    // which leaves them as they were.
    EXPECT_EQ(w.m_XYZ()->text(), "0.000 X\n0.000 Y\n0.000 Z");
    EXPECT_EQ(w.m_xyY()->text(), "0.000 x\n0.000 y\n0.000 Y");
    EXPECT_EQ(w.m_Kelvin()->text(), "na K\nna dab");
    EXPECT_EQ(w.m_fL()->text(), "0.00 cd^m2 ");
    EXPECT_TRUE(problems().isEmpty()) << problems().join("; ").toStdString();
}

TEST_F(ColorimeterTest, TheSettleRunsOnTheProgramsClock)
{
    // A hundred times faster: the half second takes 5 ms of the wall clock.
    auto scaled = std::make_shared<system::ScaledClock>(std::make_unique<system::SystemClock>(), 100.0);
    services.clock = scaled;
    // With no pause service the window waits by itself on the clock it was given. Both are
    // replaced before the window opens.
    services.pause = {};
    tools::Colorimeter& w = shown();
    const auto start = scaled->now();
    QElapsedTimer wall;
    wall.start();
    w.TakeReading_Action();
    EXPECT_GE(scaled->now() - start, std::chrono::milliseconds(500));
    // A settle timed by the wall clock would take at least 500 ms and fail here, while 400 leaves
    // ample room over the expected 5 ms.
    EXPECT_LT(wall.elapsed(), 400);
    EXPECT_EQ(sensor.calls.count("ReadXYZ 0 0"), 1);
}

// Typing into one field, by keys.
struct Typed {
    const char* name;
    // The text put in with setText, which bypasses the key filter.
    const char* start;
    bool focusFirst;  // the focus selects the value first
    int selectFrom;   // -1: nothing selected, the cursor at the end
    QString keys;
    // The text expected once the keys have been typed.
    const char* field;
};

// The digits are judged one at a time against the value they would make: after 3 and 0 another 0
// would make 300, so 30 stays, and 256 stops at 25. With a selection the range is not tested:
// replacing the last digit of 255 by 9 gives 259.
TEST_F(ColorimeterTest, TheKeyFilterOfTheFields)
{
    const Typed rows[] = {
        {"the third digit would pass 255", "", false, -1, "300", "30"},
        {"256 is refused", "", false, -1, "256", "25"},
        {"255 is taken", "", false, -1, "255", "255"},
        {"the focus selects the value", "255", true, -1, "9", "9"},
        {"a digit over a selection skips the range test", "255", false, 2, "9", "259"},
        {"a letter", "12", false, -1, "a", "12"},
        {"a minus sign", "12", false, -1, "-", "12"},
        {"a decimal point", "12", false, -1, ".", "12"},
        {"a blank", "12", false, -1, " ", "12"},
    };
    tools::Colorimeter& w = shown();
    for (const Typed& row : rows) {
        SCOPED_TRACE(row.name);
        ui::CopyPasteTextField& field = *w.m_RGB_G();
        // Moves the focus away first. If the field still had it from the row before, setFocus
        // would do nothing and the value would not be selected.
        w.m_RGB_R()->setFocus();
        field.setText(row.start);
        if (row.focusFirst) {
            field.setFocus();
            QCoreApplication::processEvents();
        } else {
            field.setFocus();
            QCoreApplication::processEvents();
            // Receiving the focus has selected the value, so the selection is removed to let the
            // keys add at the end.
            field.deselect();
            field.setCursorPosition(int(field.text().size()));
            if (row.selectFrom >= 0)
                field.setSelection(row.selectFrom, int(field.text().size()) - row.selectFrom);
        }
        for (QChar key : row.keys)
            QTest::keyClicks(&field, QString(key));
        EXPECT_EQ(field.text(), row.field);
    }
}

TEST_F(ColorimeterTest, AValueAbovePaints255AndReachesTheSensorWhole)
{
    tools::Colorimeter& w = shown();
    ui::CopyPasteTextField& red = *w.m_RGB_R();
    red.setFocus();
    // Typing over a selection is the way past the range test, and the only one a user has here to
    // get a value above 255.
    red.setSelection(2, 1);  // only the last digit of 255
    QTest::keyClicks(&red, "9");
    ASSERT_EQ(red.text(), "259");
    QCoreApplication::processEvents();
    const QImage patch = w.m_Patch()->grab().toImage();
    // White shows that 259 is held to 255 for painting; kept to its low eight bits it would be 3
    // and the patch would turn cyan.
    EXPECT_TRUE(filled(patch, patch.rect(), qRgb(255, 255, 255)));
    w.TakeReading_Action();
    ASSERT_EQ(sensor.colours.size(), 1u);
    // The sensor gets the number as typed, so the painted colour and the reported one differ in
    // this case.
    EXPECT_EQ(sensor.colours[0], (std::array<int32_t, 3>{259, 255, 255}));
}

TEST_F(ColorimeterTest, ThePatchPaintsTheFieldsAsDeviceValues)
{
    tools::Colorimeter& w = shown();
    w.m_RGB_R()->setText("200");
    w.m_RGB_G()->setText("100");
    w.m_RGB_B()->setText("");
    const QColorSpace wide(QColorSpace::AdobeRgb);
    // Set by hand to a space wider than sRGB, so a conversion on the way to the patch would change
    // the numbers.
    w.m_colorspace = colordevice::DisplayColorSpace{wide.iccProfile(), wide};
    // Makes the window read the fields again; the empty one counts as 0.
    w.SetColor();
    const QImage patch = w.m_Patch()->grab().toImage();
    EXPECT_TRUE(filled(patch, patch.rect(), qRgb(200, 100, 0))) << "the display's space is not applied again";
}

TEST_F(ColorimeterTest, TabAndShiftTabFollowTheFocusTable)
{
    tools::Colorimeter& w = shown();
    const struct {
        const char* name;
        ui::CopyPasteTextField* from;
        bool shifted;
        QWidget* to;
        // Tab forward repaints the patch with the value just entered, Shift+Tab does not.
        bool repaints;
    } rows[] = {
        {"Tab in R", w.m_RGB_R(), false, w.m_RGB_G(), true},
        {"Tab in G", w.m_RGB_G(), false, w.m_RGB_B(), true},
        {"Tab in B", w.m_RGB_B(), false, w.TakeReading(), true},
        {"Shift+Tab in R", w.m_RGB_R(), true, w.TakeReading(), false},
        {"Shift+Tab in G", w.m_RGB_G(), true, w.m_RGB_R(), false},
        {"Shift+Tab in B", w.m_RGB_B(), true, w.m_RGB_G(), false},
    };
    // The show's move repaints the patch once its period is over: on a loaded machine that
    // lands among the rows. Only the keys' own repaints are counted.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // A finished move drops its timer, so an empty list also counts as ended.
        const QList<ui::WindowMovedTimer*> moves = w.findChildren<ui::WindowMovedTimer*>();
        return std::none_of(moves.begin(), moves.end(), [](const QTimer* move) { return move->isActive(); });
    })) << "the show's move ended";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.from->setFocus();
        // What the focus change and the row before queued is painted before the count starts,
        // however the event loop was held up meanwhile.
        w.repaint();
        QCoreApplication::sendPostedEvents();
        // Made anew in each row so the count starts at zero; Qt drops the filter when the counter
        // is destroyed.
        PaintCounter patch(*w.m_Patch());
        // Set in the plain rows too, so Shift does not stay down from a row before.
        keys->setDown(system::Key::Shift, row.shifted);
        // The platform sends Shift+Tab as Backtab; the rule reads Shift from the key state.
        QTest::keyClick(row.from, row.shifted ? Qt::Key_Backtab : Qt::Key_Tab,
                        row.shifted ? Qt::ShiftModifier : Qt::NoModifier);
        // The update the key queued (if any) is a posted event: painted now.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(QApplication::focusWidget(), row.to);
        // Only whether it painted is compared, since one update may arrive as more than one paint
        // event.
        EXPECT_EQ(patch.paints > 0, row.repaints);
        // Null when the focus went to Take Reading, a button with no text to select.
        if (auto* field = qobject_cast<ui::CopyPasteTextField*>(row.to)) {
            EXPECT_EQ(field->selectionStart(), 0);
            EXPECT_EQ(field->selectedText(), field->text()) << "the focus selects the value";
        }
    }
}

TEST_F(ColorimeterTest, ReturnTakesAReadingOnlyWhileEnabledAndEscapeDoesNothing)
{
    tools::Colorimeter& w = shown();
    w.m_RGB_R()->setFocus();
    sensor.calls.clear();
    // Sent to a field and not to the button, so the key has to reach the reading through the
    // window.
    QTest::keyClick(w.m_RGB_R(), Qt::Key_Return);
    EXPECT_EQ(sensor.calls.count("ReadXYZ 0 0"), 1);
    EXPECT_FALSE(w.m_fL()->text().isEmpty());

    sensor.calls.clear();
    QTest::keyClick(w.m_RGB_R(), Qt::Key_Escape);
    EXPECT_TRUE(sensor.calls.isEmpty());
    EXPECT_TRUE(w.isVisible()) << "Escape does not close the window";

    sensor.present = false;
    QEvent activate(QEvent::WindowActivate);
    // The window learns of the removed sensor at its next activation, which is what disables the
    // button.
    QCoreApplication::sendEvent(&w, &activate);
    ASSERT_FALSE(w.TakeReading()->isEnabled());
    sensor.calls.clear();
    // The keypad's Enter this time, so both keys are exercised across the test.
    QTest::keyClick(w.m_RGB_R(), Qt::Key_Enter);
    EXPECT_TRUE(sensor.calls.isEmpty()) << "a disabled button takes no reading";
}

TEST_F(ColorimeterTest, ThePickerPresetsTheFieldsAndWritesAChoice)
{
    tools::Colorimeter& w = shown();
    w.m_RGB_R()->setText("10");
    w.m_RGB_G()->setText("300");
    w.m_RGB_B()->setText("30");
    dialogs.enqueue(ui::ScriptedAnswer::press("Cancel"));
    // The picker is answered during the double click, so its request is already on record on the
    // next line.
    QTest::mouseDClick(w.m_Patch(), Qt::LeftButton);
    ASSERT_EQ(dialogs.records().size(), 1u);
    const ui::DialogRequest& request = dialogs.records()[0].request;
    EXPECT_EQ(request.kind, ui::DialogKind::ColorPicker);
    EXPECT_TRUE(request.title.isEmpty()) << "an empty prompt";
    // In hexadecimal 10 is 0a and 30 is 1e; 300 is cut to 255, which is ff.
    EXPECT_EQ(request.defaultText, "#0aff1e") << "preset from the fields, each held to 255";
    // The cut applies to the preset only: the field keeps 300, which a write-back of the preset
    // would have replaced.
    EXPECT_EQ(w.m_RGB_G()->text(), "300") << "Cancel changes nothing";

    dialogs.enqueue(ui::ScriptedAnswer::press("OK").typing("#ff0000"));
    QTest::mouseDClick(w.m_Patch(), Qt::LeftButton);
    // The chosen #ff0000 is written back as decimal numbers, a zero channel as 0 and not as an
    // empty field.
    EXPECT_EQ(w.m_RGB_R()->text(), "255");
    EXPECT_EQ(w.m_RGB_G()->text(), "0");
    EXPECT_EQ(w.m_RGB_B()->text(), "0");
    QCoreApplication::processEvents();
    const QImage patch = w.m_Patch()->grab().toImage();
    EXPECT_TRUE(filled(patch, patch.rect(), qRgb(255, 0, 0)));
    EXPECT_TRUE(problems().isEmpty()) << problems().join("; ").toStdString();
}

TEST_F(ColorimeterTest, AFinishedMoveRefreshesTheColourSpaceOnceAndRepaintsThePatch)
{
    tools::Colorimeter& w = shown();
    QCoreApplication::processEvents();
    // Opening has already asked for the space, so the calls are counted from here.
    const int before = colorSpaceCalls;
    // Held down before the move, as in a drag by the title bar; the move counts as finished only
    // after the release.
    world.buttonDown = true;
    // Lands beyond the left display's width, where the fixture answers with Adobe RGB.
    w.move(kRightRect.topLeft() + QPoint(100, 100));
    ASSERT_TRUE(w.fWindowMovedTimer);
    QCoreApplication::processEvents();  // the platform's own repaint of a moved window
    PaintCounter patch(*w.m_Patch());
    // Long enough for the timer to run while the button is held, so the lack of calls is not just
    // a lack of time.
    QTest::qWait(200);
    EXPECT_EQ(colorSpaceCalls, before) << "nothing while the button stays down";
    EXPECT_EQ(patch.paints, 0);
    world.buttonDown = false;
    QElapsedTimer released;
    released.start();
    // Polls in short steps with a limit of two seconds, so a fast machine goes on at once and a
    // refresh that never comes fails instead of hanging.
    while (colorSpaceCalls == before && released.elapsed() < 2000)
        QTest::qWait(5);
    QCoreApplication::processEvents();
    EXPECT_EQ(colorSpaceCalls, before + 1);
    // At least one, as the platform may add repaints of its own; the refresh of the space is
    // counted exactly.
    EXPECT_GE(patch.paints, 1);
    EXPECT_FALSE(w.fWindowMovedTimer) << "dropped once the move is done";
    ASSERT_TRUE(w.m_colorspace);
    EXPECT_EQ(w.m_colorspace->space, QColorSpace(QColorSpace::AdobeRgb)) << "the other display's profile";
}

TEST_F(ColorimeterTest, ClosingEmptiesTheGlobalAndEndsTheWindow)
{
    tools::Colorimeter& w = shown();
    w.close();
    // Reported during close itself, before the window object is gone.
    EXPECT_EQ(closes, 1);
    // Closing only schedules the deletion. These events are asked for by type because
    // processEvents does not deliver them here; after this line w must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
}

}  // namespace
