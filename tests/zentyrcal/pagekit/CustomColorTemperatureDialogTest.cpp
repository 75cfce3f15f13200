// The custom white-point dialog offscreen over a real display object: the mode a target opens
// in, the two live conversions, the three checks on OK, what DoModal leaves in the target, the
// sensor check once per dialog and the reload on every activation.
#include "tests/zentyrcal/pagekit/TargetDialogsFixture.h"

#include "common/ui/builder/Canvas.h"

#include <functional>

namespace zentyr::pages::test {
namespace {

using Dialog = CustomColorTemperatureDialog;

// Runs the white-point dialog modally over the fixture's target and compares three things: the
// fields while it is open, the value DoModal returns, and the target afterwards. run() builds a
// dialog and hands the test's action to a User, which carries it out inside the modal loop. The
// target must be set before the dialog runs, because activation loads the fields from it. Where OK
// will be refused, the answer to the message is queued beforehand. The action has to end with a
// click that closes the dialog, or DoModal does not return.
class WhitePointDialogTest : public TargetDialogsTest {
protected:
    // Runs the dialog on the target; act works inside the modal run.
    int run(const std::function<void(Dialog&)>& act)
    {
        Dialog dialog(services, gamma());
        User user([&](QDialog& d) {
            // The fields are filled on activation, so an action that ran earlier would read or
            // type into a dialog that has not loaded yet.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d)) << "the first activation loads the dialog";
            act(static_cast<Dialog&>(d));
        });
        return dialog.DoModal();
    }
    // Z is what x and y leave of 1, so the three values sum to 1 and X and Y are the chromaticity
    // itself: 0.3127 and 0.329 give Z = 0.3583.
    void setChromaticity(double x, double y) { gamma().SetTargetWhitePoint(colour::XYZColor{x, y, 1 - x - y}); }
    static void reactivate(QWidget& w)
    {
        // sendEvent delivers both events before it returns, so the caller can check the reloaded
        // fields on the next line. The window itself does not lose focus.
        QEvent off(QEvent::WindowDeactivate), on(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&w, &off);
        QCoreApplication::sendEvent(&w, &on);
    }
    // Joins Kelvin, x, y and the difference into one string, so one comparison also catches a
    // field that should be empty. With the four fields blank it reads " |   | ".
    static std::string fields(Dialog& d)
    {
        return (d.m_Kelvin()->text() + " | " + d.m_x()->text() + " " + d.m_y()->text() + " | " + d.m_deltaAB()->text())
            .toStdString();
    }
};

TEST_F(WhitePointDialogTest, AKelvinCodeOpensInKelvinMode)
{
    gamma().SetTargetWhitePoint(6500);
    const int result = run([&](Dialog& d) {
        EXPECT_TRUE(d.m_Radio(0)->isChecked());
        EXPECT_TRUE(d.m_Kelvin()->isEnabled());
        EXPECT_TRUE(d.m_Kelvin()->hasFocus());
        EXPECT_FALSE(d.m_x()->isEnabled());
        EXPECT_FALSE(d.m_y()->isEnabled());
        // Kelvin mode still fills the disabled x and y from the temperature, but leaves the
        // difference after the last bar empty.
        EXPECT_EQ(fields(d), "6500 | 0.313 0.329 | ");
        EXPECT_FALSE(d.m_Measure()->isEnabled());
        EXPECT_TRUE(d.m_Measure()->isHidden());
        EXPECT_EQ(d.windowTitle(), "Custom White Point");
        EXPECT_EQ(d.size(), QSize(400, 195));
        EXPECT_NE(d.controls().get<ui::builder::LineShape>(u"Separator1"), nullptr) << "the rows divided by a Line";
        // QDialog itself closes on Escape and can push a default button on Return, so the dialog
        // must hold these keys back to remain visible.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            zentyr::test::press(d, key);
        EXPECT_TRUE(d.isVisible()) << "no key pushes a button";
        click(d.PB_Cancel1());
    });
    EXPECT_EQ(result, TargetDialogs::kCancel);
    // Opening in Kelvin mode does not ask for a sensor; the chromaticity cases in the next test
    // do.
    EXPECT_TRUE(sensorAsked.isEmpty());
}

TEST_F(WhitePointDialogTest, CodesBelowOneOpenInChromaticityMode)
{
    const struct {
        const char* name;
        std::function<void()> set;
        // A null pointer skips the comparison of the fields; the case with code -1 checks just the
        // mode, the enabled fields and the focus.
        const char* fields;
    } cases[] = {
        {"code 0", [&] { setChromaticity(0.3127, 0.329); }, "6501 | 0.313 0.329 | 0.022ab"},
        {"code -1", [&] { gamma().SetTargetWhitePoint(-1); }, nullptr},
        {"D65", [&] { gamma().SetTargetWhitePoint(-65); }, "6501 | 0.313 0.329 | 0.022ab"},
    };
    for (const auto& c : cases) {
        c.set();
        run([&](Dialog& d) {
            EXPECT_TRUE(d.m_Radio(1)->isChecked()) << c.name;
            EXPECT_FALSE(d.m_Kelvin()->isEnabled()) << c.name;
            EXPECT_TRUE(d.m_x()->isEnabled() && d.m_y()->isEnabled()) << c.name;
            EXPECT_TRUE(d.m_x()->hasFocus()) << c.name;
            if (c.fields) {
                EXPECT_EQ(fields(d), c.fields) << c.name;
            }
            click(d.PB_Cancel1());
        });
    }
    // The list grows across the three dialogs of the loop, so three entries mean one question for
    // each dialog.
    EXPECT_EQ(sensorAsked, QStringList(3, "1 0 0")) << "once per dialog, asking the user";
}

TEST_F(WhitePointDialogTest, KelvinTypedShowsItsDaylightChromaticity)
{
    gamma().SetTargetWhitePoint(6500);
    run([&](Dialog& d) {
        const struct {
            const char* kelvin;
            const char* shown;
        } cases[] = {
            {"5000", "5000 | 0.346 0.359 | "}, {"3000", "3000 | 0.436 0.406 | "}, {"", " |   | "}, {"0", "0 |   | "}};
        // The cases share one dialog, so they also prove that old results are cleared: the empty
        // entry follows 3000 and must blank x and y. A typed 0 stays in its field but yields no
        // chromaticity.
        for (const auto& c : cases) {
            type(d.m_Kelvin(), c.kelvin);
            EXPECT_EQ(fields(d), c.shown) << c.kelvin;
        }
        click(d.PB_Cancel1());
    });
}

TEST_F(WhitePointDialogTest, ChromaticityTypedShowsItsTemperatureAndDifference)
{
    const struct {
        const char *x, *y;
        // The cases separate the two refusals. 2901 K has a smaller difference (0.368) than the
        // accepted row (0.524), so its temperature is what refuses it; 6711 K is refused for its
        // difference of 1.434. A point with no temperature gets the same message as 2901 K.
        const char* shown;
        const char* message;  // on OK; nullptr: accepted
    } cases[] = {
        {"0.313", "0.340", "6422 | 0.313 0.340 | 0.524ab", nullptr},
        {"0.313", "0.300", "6711 | 0.313 0.300 | 1.434ab", "IDS_Text26"},
        {"0.440", "0.400", "2901 | 0.440 0.400 | 0.368ab", "IDS_Text25"},
        {"0.250", "0.250", " | 0.250 0.250 | ", "IDS_Text25"},
    };
    const QMap<QString, QString> texts = {{"IDS_Text25", "error: " + texts::Vosk3_10_Strings::IDS_Text25()},
                                          {"IDS_Text26", "error: " + texts::Vosk3_10_Strings::IDS_Text26()}};
    for (const auto& c : cases) {
        // D65 is set again for each case, because an accepted one changes the target. Its negative
        // code also opens the dialog with x and y enabled for typing.
        gamma().SetTargetWhitePoint(-65);
        if (c.message)
            messages.enqueue(ui::ScriptedAnswer::pressIndex(0));
        const int result = run([&](Dialog& d) {
            type(d.m_x(), c.x);
            type(d.m_y(), c.y);
            EXPECT_EQ(fields(d), c.shown) << c.x << " " << c.y;
            click(d.PB_OK1());
            if (c.message) {
                EXPECT_TRUE(d.isVisible());
                reactivate(d);  // the message closing activates the dialog again
                EXPECT_EQ(fields(d), "6501 | 0.313 0.329 | 0.022ab") << "reloaded from the unchanged target";
                click(d.PB_Cancel1());
            }
        });
        if (c.message) {
            EXPECT_EQ(result, TargetDialogs::kCancel);
            // Stops here when no message was recorded, since last() needs a list that is not
            // empty.
            ASSERT_FALSE(messages.records().empty());
            EXPECT_EQ(shownMessages().last(), texts[c.message]) << c.x << " " << c.y;
            EXPECT_EQ(gamma().GetTargetKelvin(), -65);
        } else {
            EXPECT_EQ(result, TargetDialogs::kOK);
            // An accepted chromaticity is stored as code 0, replacing the -65 the dialog was
            // opened with.
            EXPECT_EQ(gamma().GetTargetKelvin(), 0);
            const colour::XYZColor white = gamma().GetTargetWhitePoint();
            // The white is stored scaled to Y = 1: X = 0.313 / 0.340 = 0.9206, and Z = (1 - 0.313
            // - 0.340) / 0.340 = 1.0206.
            EXPECT_NEAR(white.X, 0.313 / 0.340, 1e-9);
            EXPECT_NEAR(white.Y, 1, 1e-12);
            EXPECT_NEAR(white.Z, 0.347 / 0.340, 1e-9);
        }
    }
}

TEST_F(WhitePointDialogTest, KelvinOKTakesThreeToThirteenThousand)
{
    const struct {
        const char* kelvin;
        // Both limits belong to the range: 3000 and 13000 pass, while one kelvin beyond either, or
        // an empty field, is refused.
        bool accepted;
    } cases[] = {{"2999", false}, {"13001", false}, {"", false}, {"3000", true}, {"13000", true}};
    for (const auto& c : cases) {
        gamma().SetTargetWhitePoint(6500);
        if (!c.accepted)
            messages.enqueue(ui::ScriptedAnswer::pressIndex(0));
        const int result = run([&](Dialog& d) {
            type(d.m_Kelvin(), c.kelvin);
            click(d.PB_OK1());
            if (!c.accepted) {
                EXPECT_TRUE(d.isVisible()) << c.kelvin;
                // mMsg already holds kOK while the dialog is still open, so the kCancel expected
                // below must come from the Cancel click.
                EXPECT_EQ(d.mMsg, TargetDialogs::kOK) << "a refused OK leaves the result at 1";
                click(d.PB_Cancel1());
            }
        });
        EXPECT_EQ(result, c.accepted ? TargetDialogs::kOK : TargetDialogs::kCancel) << c.kelvin;
        EXPECT_EQ(gamma().GetTargetKelvin(), c.accepted ? QString(c.kelvin).toInt() : 6500) << c.kelvin;
        if (!c.accepted) {
            EXPECT_EQ(shownMessages().last(), "error: Please enter a Kelvin value in the range of 3000 to 13000.");
        }
    }
}

TEST_F(WhitePointDialogTest, CancelPutsTheTargetBack)
{
    const struct {
        const char* name;
        std::function<void()> set;
    } cases[] = {
        {"kelvin", [&] { gamma().SetTargetWhitePoint(7200); }},
        {"D55", [&] { gamma().SetTargetWhitePoint(-55); }},
        {"not adjusted", [&] { gamma().SetTargetWhitePoint(-1); }},
        {"chromaticity",
         [&] {
             // This white has neither a sum nor a Y of 1, so it shows the scaling on the way back:
             // 0.62 / 0.66 = 0.9394, 1, and 0.7 / 0.66 = 1.0606.
             gamma().SetTargetWhitePoint(colour::XYZColor{0.62, 0.66, 0.7});
         }},
    };
    for (const auto& c : cases) {
        c.set();
        // Code and white are both kept from before the dialog, because the code alone does not
        // describe a code-0 white.
        const int32_t code = gamma().GetTargetKelvin();
        const colour::XYZColor white = gamma().GetTargetWhitePoint();
        const int result = run([&](Dialog& d) {
            // Types into the fields that the opening mode has enabled: 7200 opens in Kelvin mode,
            // the other three cases in chromaticity mode.
            if (d.m_Radio(0)->isChecked())
                type(d.m_Kelvin(), "9000");
            else {
                type(d.m_x(), "0.330");
                type(d.m_y(), "0.333");
            }
            // With button 1 checked the index is 1 - 1 = 0, otherwise 1 - 0 = 1. Cancel thus has
            // to undo a typed value and a change of mode together.
            click(d.m_Radio(1 - (d.m_Radio(1)->isChecked() ? 1 : 0)));  // the other mode
            click(d.PB_Cancel1());
        });
        EXPECT_EQ(result, TargetDialogs::kCancel) << c.name;
        EXPECT_EQ(gamma().GetTargetKelvin(), code) << c.name;
        // The same white, except that a code-0 white comes back scaled to Y = 1.
        const double scale = code == 0 ? white.Y : 1;
        const colour::XYZColor back = gamma().GetTargetWhitePoint();
        EXPECT_NEAR(back.X, white.X / scale, 1e-9) << c.name;
        EXPECT_NEAR(back.Y, white.Y / scale, 1e-9) << c.name;
        EXPECT_NEAR(back.Z, white.Z / scale, 1e-9) << c.name;
    }
}

TEST_F(WhitePointDialogTest, TheSensorCheckRunsOncePerDialogAndLoadingIsBounded)
{
    gamma().SetTargetWhitePoint(-65);
    // Built here and not through run(), because the counters must be connected before DoModal
    // starts the first activation.
    Dialog dialog(services, gamma());
    int updates = 0;
    for (QLineEdit* field : {dialog.m_Kelvin(), dialog.m_x(), dialog.m_y()})
        QObject::connect(field, &QLineEdit::textChanged, [&updates] { ++updates; });
    User user([&](QDialog& d) {
        auto& w = static_cast<Dialog&>(d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        // textChanged is emitted when a text really changes, so a load that wrote a field and then
        // corrected it would push the count past three.
        EXPECT_LE(updates, 3) << "the first activation writes each field at most once";
        for (int i = 0; i < 4; ++i)
            reactivate(w);
        EXPECT_EQ(w.sensorChecks(), 1);
        // Switching modes by the labels' text uses the same answer.
        click(w.m_Radio(0));
        EXPECT_TRUE(w.m_Kelvin()->isEnabled());
        click(w.m_Radio(1));
        EXPECT_TRUE(w.m_x()->isEnabled());
        EXPECT_EQ(w.sensorChecks(), 1);
        EXPECT_FALSE(w.m_Measure()->isEnabled()) << "no colorimeter";
        click(w.PB_Cancel1());
    });
    EXPECT_EQ(dialog.DoModal(), TargetDialogs::kCancel);
    // The fixture's own record of questions must agree with the dialog's counter after four
    // reloads and two mode changes.
    EXPECT_EQ(sensorAsked.size(), 1);
}

}  // namespace
}  // namespace zentyr::pages::test
