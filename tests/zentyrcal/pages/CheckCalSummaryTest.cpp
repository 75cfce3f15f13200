// Page 29 on the check-calibration track: the values a validation run left beside the target,
// the marks and the verdict by a table of cases, the renewed "LastCalibrated" read back with
// an XML parser, the row layout, the two status lines and the navigation.
#include "tests/zentyrcal/pages/CheckCalFixture.h"

#include "common/base/NumberFormat.h"
#include "common/store/prefs/StoreMessages.h"
#include "zentyrcal/pages/CalibrationStatusText.h"

#include <QLocale>

#include <functional>

namespace zentyr::pages::test {
namespace {

// CIE 1976 ΔE*ab of two xyY colours against D50 scaled to Y = 100, written out here as the
// colour science describes it, to place measured whites on either side of the limit.
double deltaE(double x1, double y1, double x2, double y2)
{
    // The white is scaled to 100 while the colours compared sum to 1, so near D65 the ratios are
    // about 0.003. They fall below 0.008856, and the linear branches of f and of L are the ones
    // used.
    const double white[3] = {96.42, 100.0, 82.49};
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    auto lab = [&](double x, double y) {
        const double Y = y;  // the normalised triple: Y = y
        const double X = x * Y / y, Z = (1 - x - y) * Y / y;
        const double fx = f(X / white[0]), fy = f(Y / white[1]), fz = f(Z / white[2]);
        const double L = Y / white[1] >= 0.008856 ? 116 * std::cbrt(Y / white[1]) - 16 : 903.3 * Y / white[1];
        return std::array<double, 3>{L, 500 * (fx - fy), 200 * (fy - fz)};
    };
    const auto a = lab(x1, y1), b = lab(x2, y2);
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// The shift of x that gives the ΔE wanted from the chromaticity (x, y).
double shiftFor(double wanted, double x, double y)
{
    // The range must enclose the answer. Near D65 the difference grows by about 44.6 per unit of
    // x, so 0.2 gives nearly 9, and a difference of 1 lies near a shift of 0.022.
    double low = 0, high = 0.2;
    // Bisection works because the difference grows with the shift. 200 halvings go well past the
    // precision of a double, so the result is as close as the type allows.
    for (int i = 0; i < 200; ++i) {
        const double mid = (low + high) / 2;
        (deltaE(x, y, x + mid, y) < wanted ? low : high) = mid;
    }
    return (low + high) / 2;
}

// One row of the table. The defaults describe the unchanged CheckValues: gamma and white pass, and
// brightness has no mark because the display is an LCD within its limit.
struct Case {
    const char* name;
    // Changes a fresh set of values before the display is prepared, so a row names just what
    // differs from the defaults.
    std::function<void(CheckValues&)> arrange;
    const char* currentGamma = nullptr;  // nullptr: not checked
    const char* targetGamma = nullptr;
    Mark gamma = Mark::Pass, white = Mark::Pass, brightness = Mark::None;
    bool verdict = true;
    const char* currentBrightness = nullptr;
    const char* targetBrightness = nullptr;
    // One number and not a pair of bits: a row expects at most one of the two labels to be hidden.
    int brightnessLabelsHidden = 0;  // 1 the current one, 2 the target one
};

class CheckCalSummaryCases : public CheckCal {};

TEST_F(CheckCalSummaryCases, ValuesMarksAndVerdictByATable)
{
    // The target white's chromaticity as the library reads D65.
    prepare({});
    // The target is read back from the object because it is set as a kelvin code. Normalising
    // makes X and Y the chromaticity that the shifts start from.
    colour::XYZColor d65 = current().GetTargetWhitePoint();
    colour::XYZNormalize(d65);
    // The shifts give differences of 0.99 and 1.01, close on either side of the white point's
    // limit of 1.
    const double under = shiftFor(0.99, d65.X, d65.Y), over = shiftFor(1.01, d65.X, d65.Y);

    // A gamma within 0.2 of the target is shown as the target itself: 2.31 is 0.11 away from 2.2
    // and reads "2.2". 2.47 is 0.27 away, so it keeps its own rounded value, "2.5", and fails.
    // With no readings the gamma counts as 0.0 and fails too.
    const Case cases[] = {
        {"target 2.2, measured 2.31", [](CheckValues& v) { v.measuredGamma = 2.31; }, "2.2", "2.2"},
        {"target 2.2, measured 2.47", [](CheckValues& v) { v.measuredGamma = 2.47; }, "2.5", "2.2", Mark::Fail,
         Mark::Pass, Mark::None, false},
        {"native target gamma",
         [](CheckValues& v) {
             // A target of 0, like the -1 of the curve case below, has no number to compare with.
             // The target label then takes the measured value and the row passes.
             v.targetGamma = 0;
             v.measuredGamma = 2.31;
         },
         "2.3", "2.3"},
        {"curve target",
         [](CheckValues& v) {
             v.targetGamma = -1;
             v.measuredGamma = 2.31;
         },
         "2.3", "2.3"},
        {"no corrected readings", [](CheckValues& v) { v.measuredGamma = 0; }, "0.0", "2.2", Mark::Fail, Mark::Pass,
         Mark::None, false},
        {"native target white",
         [](CheckValues& v) {
             // With a native white there is nothing to judge: the row gets no mark, and the shift
             // of 0.05 does not harm the verdict.
             v.targetWhite = -1;
             v.dx = 0.05;
         },
         nullptr, nullptr, Mark::Pass, Mark::None},
        {"white just under the limit", [under](CheckValues& v) { v.dx = under; }},
        {"white just over the limit", [over](CheckValues& v) { v.dx = over; }, nullptr, nullptr, Mark::Pass, Mark::Fail,
         Mark::None, false},
        {"131 for 120 on an LCD", [](CheckValues& v) { v.measuredLuminance = 131; }, nullptr, nullptr, Mark::Pass,
         Mark::Pass, Mark::None, true, "131.0", "120.0"},
        {"131 for 120 on a CRT",
         [](CheckValues& v) {
             // The brightness limit is 10% of the target, 12 for 120, so 131 passes. A CRT shows
             // the pass mark; the same reading on an LCD leaves the flag empty, and an LCD gets a
             // mark just when it fails, as at 133.
             v.measuredLuminance = 131;
             v.type = 1;
         },
         nullptr, nullptr, Mark::Pass, Mark::Pass, Mark::Pass},
        {"133 for 120 on an LCD", [](CheckValues& v) { v.measuredLuminance = 133; }, nullptr, nullptr, Mark::Pass,
         Mark::Pass, Mark::Fail, false},
        {"on the limits",
         [](CheckValues& v) {
             // Both limits are inclusive: 132 is exactly 12 above 120, and the gammas are exactly
             // 0.2 apart. The pair 0.4 and 0.2 is chosen because one double is twice the other, so
             // the subtraction leaves no rounding error.
             v.targetGamma = 0.4;
             v.measuredGamma = 0.2;
             v.measuredLuminance = 132;
             v.type = 1;
         },
         "0.4", "0.4", Mark::Pass, Mark::Pass, Mark::Pass},
        {"visual luminance mode",
         [](CheckValues& v) {
             // A luminance of 200 would be far outside the limit, but in this mode it is not
             // judged. The row has no mark, the target label is hidden and the verdict holds.
             v.luminanceMode = 0;
             v.measuredLuminance = 200;
             v.type = 1;
         },
         nullptr, nullptr, Mark::Pass, Mark::Pass, Mark::None, true, nullptr, nullptr, 2},
        {"program mode 1",
         [](CheckValues& v) {
             // Here 200 passes with a mark although the target is 120. Both labels read "na" and
             // the current one is hidden.
             v.mode = 1;
             v.measuredLuminance = 200;
             v.type = 1;
         },
         nullptr, nullptr, Mark::Pass, Mark::Pass, Mark::Pass, true, "na", "na", 1},
        {"no measured white luminance",
         [](CheckValues& v) {
             // With -1 on both sides there is nothing to compare, so both labels read "na", and
             // the missing mark does not spoil the verdict.
             v.targetLuminance = -1;
             v.measuredLuminance = -1;
             v.type = 1;
         },
         nullptr, nullptr, Mark::Pass, Mark::Pass, Mark::None, true, "na", "na"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CheckValues values;
        c.arrange(values);
        prepare(values);
        // Compared as std::string because == on two char pointers would compare addresses. The fit
        // must give exactly 0.2, or this case would no longer stand on the limit.
        if (std::string(c.name) == "on the limits") {
            ASSERT_EQ(fittedGamma(), 0.2) << "the ramp fits to exactly 0.2";
        }
        // Taken after prepare has written the record and before the page is entered, so any
        // difference later comes from the entry.
        const QByteArray before = recordBytes();
        // The stored date has whole seconds. An entry at 09:30:00.7 is written as 09:30:00, which
        // would seem earlier than the entry without this second of slack.
        const QDateTime enteredAfter = QDateTime::currentDateTime().addSecs(-1);
        TGT_CheckCalSummary& page = enter();
        const QDateTime enteredBefore = QDateTime::currentDateTime().addSecs(1);

        if (c.currentGamma) {
            EXPECT_EQ(page.m_currGamma()->text(), c.currentGamma);
        }
        if (c.targetGamma) {
            EXPECT_EQ(page.m_targGamma()->text(), c.targetGamma);
        }
        if (c.currentBrightness) {
            EXPECT_EQ(page.m_currBrightness()->text(), c.currentBrightness);
        }
        if (c.targetBrightness) {
            EXPECT_EQ(page.m_targBrightness()->text(), c.targetBrightness);
        }
        EXPECT_EQ(page.m_currBrightness()->isHidden(), c.brightnessLabelsHidden == 1);
        EXPECT_EQ(page.m_targBrightness()->isHidden(), c.brightnessLabelsHidden == 2);
        EXPECT_EQ(mark(TGT_CheckCalSummary::kGammaRow), c.gamma);
        EXPECT_EQ(mark(TGT_CheckCalSummary::kWhitePointRow), c.white);
        EXPECT_EQ(mark(TGT_CheckCalSummary::kBrightnessRow), c.brightness);

        // The verdict is seen through its effect: a pass renews the date in the record, and a fail
        // must leave both the display's value and the files as they were.
        if (c.verdict) {
            const QDateTime renewed =
                QDateTime::fromString(stored(0, "LastCalibrated"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            ASSERT_TRUE(renewed.isValid()) << stored(0, "LastCalibrated").toStdString();
            EXPECT_GE(renewed, enteredAfter);
            EXPECT_LE(renewed, enteredBefore);
        } else {
            EXPECT_EQ(value(0, "LastCalibrated"), kEarlier);
            EXPECT_EQ(recordBytes(), before) << "the record file stays byte-identical";
        }
        EXPECT_FALSE(page.mRecalibrate());
    }
}

TEST_F(CheckCal, WhiteLabelsShowTheChromaticitiesTheCurrentOneWithTwoLineEnds)
{
    CheckValues values;
    values.targetWhite = 6500;
    // Small enough to pass, at a difference of about 0.2. The measured white is still shown with
    // its own numbers, unlike a passing gamma, which takes the target's.
    values.dx = 0.004;
    prepare(values);
    colour::XYZColor target = current().GetTargetWhitePoint();
    colour::XYZNormalize(target);
    TGT_CheckCalSummary& page = enter();
    auto pair = [](double x, double y) {
        return QString::fromStdString(base::formatNumber(x, "0.000") + "  " + base::formatNumber(y, "0.000"));
    };
    EXPECT_EQ(page.m_targWhitepoint()->text(), pair(target.X, target.Y));
    EXPECT_EQ(page.m_currWhitepoint()->text(), pair(target.X + 0.004, target.Y) + "\n\n");
    EXPECT_EQ(page.m_targGamma()->text(), "2.2");
}

// The rows of ink a label's text covers on the drawn row, and whether the ink reaches the
// label's top edge (text cut there).
struct InkRows {
    // -1 means that no ink was found; the callers check this before they compare rows.
    int top = -1, bottom = -1;
    bool cutAtTop = false;
};
InkRows inkOf(const QImage& row, const QRect& label)
{
    InkRows ink;
    // Each row of pixels is left at its first bright pixel, so top keeps the first row with ink
    // and bottom ends as the last one. The row's fill has a grey of 77, well under the threshold
    // of 160.
    for (int y = label.top(); y <= label.bottom(); ++y)
        for (int x = label.left(); x <= label.right(); ++x)
            if (qGray(row.pixel(x, y)) > 160) {  // white text on the row's grey
                if (ink.top < 0)
                    ink.top = y;
                ink.bottom = y;
                // Ink on the label's very first row is taken as a sign that the glyphs go on above
                // it and are cut off.
                ink.cutAtTop = ink.cutAtTop || y == label.top();
                break;
            }
    return ink;
}

// The measured white's own line ends take no room: with the same white in both columns, its
// text stands level with the target's and whole.
TEST_F(CheckCal, TheMeasuredWhiteStandsLevelWithTheTargetsAndWhole)
{
    CheckValues values;
    values.targetWhite = 6500;
    prepare(values);
    TGT_CheckCalSummary& page = enter();
    // The two texts must differ by the line ends alone, otherwise comparing their rows of ink
    // would say nothing about the line ends.
    ASSERT_EQ(page.m_currWhitepoint()->text(), page.m_targWhitepoint()->text() + "\n\n");
    QWidget* row = page.RectangleWhitepoint();
    const QImage drawn = row->grab().toImage();
    // The picture is grabbed from the row, so each label's rectangle is turned into the row's
    // coordinates before its pixels are read.
    const auto within = [row](QWidget* label) { return QRect(label->mapTo(row, QPoint(0, 0)), label->size()); };
    const InkRows target = inkOf(drawn, within(page.m_targWhitepoint()));
    const InkRows measured = inkOf(drawn, within(page.m_currWhitepoint()));
    // Without these two checks, labels that draw nothing would both give -1 and count as level.
    ASSERT_GE(target.top, 0) << "the target white is drawn";
    ASSERT_GE(measured.top, 0) << "the measured white is drawn";
    EXPECT_EQ(measured.top, target.top);
    EXPECT_EQ(measured.bottom, target.bottom);
    EXPECT_FALSE(measured.cutAtTop);
}

TEST_F(CheckCal, RowsFollowTheBrightnessControl)
{
    // Just the value 1 shows the brightness row; 2 hides it in the same way as 0.
    for (const int64_t hasBrightness : {0, 2, 1}) {
        SCOPED_TRACE(hasBrightness);
        CheckValues values;
        values.hasBrightness = hasBrightness;
        prepare(values);
        TGT_CheckCalSummary& page = enter();
        const bool shownRow = hasBrightness == 1;
        EXPECT_EQ(page.RectangleBrightness()->isHidden(), !shownRow);
        // isVisible also takes the parents into account, so the labels and the flag vanish with
        // the row's rectangle without being hidden one by one.
        for (QWidget* inside :
             {static_cast<QWidget*>(page.LabelBrightness()), static_cast<QWidget*>(page.m_currBrightness()),
              static_cast<QWidget*>(page.m_targBrightness()),
              static_cast<QWidget*>(page.m_Acceptable(TGT_CheckCalSummary::kBrightnessRow))})
            EXPECT_EQ(inside->isVisible(), shownRow);
        // The rows left share the space: three of 80 or two of 120. The label of the white point
        // stays 31 below the top of its row, which gives 331 + 31 = 362 or 370 + 31 = 401.
        EXPECT_EQ(pagePlace(&page, page.RectangleGamma()), QRect(171, 251, 470, shownRow ? 80 : 120));
        EXPECT_EQ(pagePlace(&page, page.RectangleWhitepoint()),
                  QRect(171, shownRow ? 331 : 370, 470, shownRow ? 80 : 120));
        EXPECT_EQ(pagePlace(&page, page.m_currWhitepoint()).top(), shownRow ? 362 : 401) << "moved with its row";
    }
}

TEST_F(CheckCal, StatusLines)
{
    const QDate earlier(2026, 12, 1);
    // The expected date is built with the system's short format, so the test holds under any
    // locale.
    const QString shortEarlier = QLocale::system().toString(earlier, QLocale::ShortFormat);
    // Text that does not have the form of kEarlier gives "na", and so does text of the right form
    // that names no real day, such as 30 February.
    const struct {
        const char* name;
        std::function<void()> arrange;
        QString date;
    } cases[] = {
        {"a valid record", [] {}, shortEarlier},
        {"no LastCalibrated", [this] { set(0, "LastCalibrated", ""); }, "na"},
        {"no SQL date-time", [this] { set(0, "LastCalibrated", "12/01/26 09:30"); }, "na"},
        {"SQL text with a bad day", [this] { set(0, "LastCalibrated", "2026-02-30 09:30:00"); }, "na"},
        {"no record", [this] { current().setDI_Index(-1); }, "na"},
    };
    QList<store::UserMessage> messages;
    // The sink refers to the local list, so the previous one has to be set again before this test
    // ends.
    const store::UserSink previous = store::setUserSink([&](const store::UserMessage& m) { messages << m; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckValues values;
        values.measuredGamma = 2.47;  // fails: the date stays as it was
        prepare(values);
        // Runs between prepare, which writes a valid date and would undo the change, and the entry
        // that reads it.
        c.arrange();
        EXPECT_EQ(enter().LastCalibrationDateLabel()->text(), "Last Calibration Date: " + c.date);
    }
    // A passing check on a display without a record: the records say so and store nothing.
    messages.clear();
    prepare({});
    // The index is kept and put back after the entry, so that the display belongs to its record
    // again when the date is checked.
    const int64_t record = current().mDI_Index();
    current().setDI_Index(-1);
    enter();
    EXPECT_FALSE(messages.isEmpty());
    current().setDI_Index(record);
    EXPECT_EQ(value(0, "LastCalibrated"), kEarlier);
    store::setUserSink(previous);

    // No profile set on the simulated display: the library's name and no extension.
    prepare({});
    QString name, extension;
    current().GetProfileName(name, extension);
    // An empty extension still leaves the dot after the name. The three calls below show that one
    // dot is written whether the extension brings its own or not.
    EXPECT_EQ(enter().ProfileNameLabel()->text(), "Profile Name: " + name + (extension.isEmpty() ? "." : extension));
    const ui::builder::BuildContext context = pagesContext();
    EXPECT_EQ(profileNameLine(context, "Studio", "icc"), "Profile Name: Studio.icc");
    EXPECT_EQ(profileNameLine(context, "Studio", ".icc"), "Profile Name: Studio.icc");
    EXPECT_EQ(profileNameLine(context, "Studio", ""), "Profile Name: Studio.");
}

TEST_F(CheckCal, NextClearsTheSensorsAttachedFlagBackLeavesIt)
{
    prepare({});
    ASSERT_TRUE(globals->OpenSensor(QStringLiteral("ZentyrC")).ok());
    // The two functions are looked up on the opened sensor through their declarations and take the
    // sensor object as first argument, so the sensor has to be open by now.
    auto setAttached = method<void (*)(ZPObject*, int32_t)>(globals->gSensor, plugins::declarations::kSetAttached);
    auto attached = method<bool (*)(ZPObject*)>(globals->gSensor, plugins::declarations::kAttached);
    enter();
    // Set once the page is already shown, so that the checks below see what leaving it does and
    // not what entering it did.
    setAttached(globals->gSensor.get(), 1);
    window->BackButton()->click();
    EXPECT_EQ(shown(), 1);
    EXPECT_TRUE(attached(globals->gSensor.get())) << "Back leaves it";
    window->NextButton()->click();
    ASSERT_EQ(shown(), TGT_CheckCalSummary::kNumber);
    window->NextButton()->click();
    EXPECT_EQ(shown(), 0) << "on to the before/after page";
    EXPECT_FALSE(attached(globals->gSensor.get()));
}

TEST_F(CheckCal, RecalibrateLeadsToTheRecalibrationChoiceWithAnEmptyReturnStack)
{
    prepare({});
    enter();
    // Set beforehand so that the check below can tell that the press clears it.
    globals->gFullCalibration = true;
    summary().RecalibrateButton()->click();
    EXPECT_EQ(shown(), 47);
    EXPECT_EQ(app::WizardState::shared().track(), app::kTrackNormal);
    EXPECT_FALSE(globals->gFullCalibration);
    EXPECT_EQ(wizardWorld.radio, 0) << "ReCAL chosen on page 47";
    EXPECT_EQ(app::WizardState::shared().returnTop(), -1);
    // With an empty return stack, Back has nowhere to go: it beeps once and page 47 stays.
    const int beeps = app.beeps;
    window->BackButton()->click();
    EXPECT_EQ(shown(), 47);
    EXPECT_EQ(app.beeps, beeps + 1);

    // The next entry forgets the press.
    EXPECT_TRUE(summary().mRecalibrate());
    // Called directly, since page 47 is the one shown. The press stays recorded after the page is
    // left, and it is this call that clears it.
    summary().OnSetActive();
    EXPECT_FALSE(summary().mRecalibrate());
}

}  // namespace
}  // namespace zentyr::pages::test
