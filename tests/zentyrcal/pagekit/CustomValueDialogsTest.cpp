// The custom gamma and luminance dialogs offscreen, by key and mouse: what they show, what OK
// accepts, the range message, Cancel, and keys that push nothing.
#include "tests/zentyrcal/pagekit/TargetDialogsFixture.h"

#include "common/ui/builder/TableCheck.h"

namespace zentyr::pages::test {
namespace {

using CustomValueDialogsTest = TargetDialogsTest;

// Runs the gamma and luminance dialogs modally and checks what they show, accept and refuse. A
// User callback types and clicks while DoModal is running, and what it reads goes into locals that
// the test compares once DoModal has returned. Values that OK refuses need a queued answer for the
// message and then a Cancel click, since the dialog stays open. The cast in as() is unchecked, so
// the caller must name the dialog's real class or a base of it.
template <class Dialog>
Dialog& as(QDialog& d)
{
    return *static_cast<Dialog*>(&d);
}

TEST_F(CustomValueDialogsTest, TheThreeTablesAreSound)
{
    const QStringList names = {"CustomGammaDialog", "CustomLuminanceDialog", "CustomColorTemperatureDialog"};
    int checked = 0;
    for (const auto& window : ui::builder::declaredWindows()) {
        if (!names.contains(window.name))
            continue;
        ++checked;
        // An empty list means that the check found nothing to report for this window.
        EXPECT_EQ(ui::builder::checkWindow(window, world.kinds, &zentyr::test::catalogueText), QStringList());
    }
    // Without this count the test would pass with no window checked, for instance after a name in
    // the list above had changed.
    EXPECT_EQ(checked, 3);
}

TEST_F(CustomValueDialogsTest, GammaShowsTheValueInItsFormat)
{
    const struct {
        double value;
        // The format shows one or two decimals and no leading zero: 2 becomes "2.0", 0.5 becomes
        // ".5", and 1.234 is cut to "1.23".
        const char* shown;
    } cases[] = {{2.2, "2.2"}, {2, "2.0"}, {2.25, "2.25"}, {0.5, ".5"}, {1.234, "1.23"}};
    for (const auto& c : cases) {
        CustomGammaDialog dialog(services);
        QString shown;
        User user([&](QDialog& d) {
            auto& g = as<CustomGammaDialog>(d);
            shown = g.m_Value()->text();
            EXPECT_TRUE(g.m_Value()->hasFocus());
            click(g.PB_Cancel1());
        });
        EXPECT_EQ(dialog.DoModal(c.value), TargetDialogs::kCancel);
        EXPECT_EQ(shown, c.shown) << c.value;
    }
}

TEST_F(CustomValueDialogsTest, GammaAcceptsOnlyItsRangeOnOK)
{
    // The lower limit, the upper limit in two spellings, and a value with two decimals; both
    // limits are part of the range.
    for (const char* accepted : {"0.5", "3", "3.0", "2.22"}) {
        CustomGammaDialog dialog(services);
        User user([&](QDialog& d) {
            auto& g = as<CustomGammaDialog>(d);
            type(g.m_Value(), accepted);
            click(g.PB_OK1());
        });
        EXPECT_EQ(dialog.DoModal(2.2), TargetDialogs::kOK) << accepted;
        // The accepted number is read from the dialog after DoModal has returned, since the gamma
        // dialog takes its argument as a start value.
        EXPECT_DOUBLE_EQ(dialog.GetValue(), QString(accepted).toDouble()) << accepted;
    }
    for (const char* refused : {"0.49", "3.01", ""}) {
        messages.enqueue(ui::ScriptedAnswer::pressIndex(0));
        CustomGammaDialog dialog(services);
        bool stayedOpen = false;
        User user([&](QDialog& d) {
            auto& g = as<CustomGammaDialog>(d);
            type(g.m_Value(), refused);
            click(g.PB_OK1());
            stayedOpen = g.isVisible();
            // A refused text stays in the field as typed, so the user can correct it.
            EXPECT_EQ(g.m_Value()->text(), refused);
            click(g.PB_Cancel1());
        });
        EXPECT_EQ(dialog.DoModal(2.2), TargetDialogs::kCancel) << refused;
        EXPECT_TRUE(stayedOpen) << refused;
    }
    // One beep for each of the three refusals and none for the four accepted values, because the
    // count covers the whole test.
    EXPECT_EQ(beeps, 3);
    EXPECT_EQ(shownMessages(), QStringList(3, "message: Please enter a value between 0.5 and 3.0."));
}

TEST_F(CustomValueDialogsTest, TheGammaFieldTakesDigitsInItsPositionsAndOnePoint)
{
    CustomGammaDialog dialog(services);
    QStringList typed;
    User user([&](QDialog& d) {
        auto& g = as<CustomGammaDialog>(d);
        // Keys that do not fit are dropped one by one: "12.345" loses its third decimal, "1.2.3"
        // its second point and "123" its third digit before the point. Letters leave the field
        // empty.
        for (const char* keys : {"abc", "12.345", "1.2.3", "123"}) {
            type(g.m_Value(), keys);
            typed << g.m_Value()->text();
        }
        // A pasted value out of range still meets the check.
        messages.enqueue(ui::ScriptedAnswer::pressIndex(0));
        g.m_Value()->setText("99.99");
        click(g.PB_OK1());
        EXPECT_TRUE(g.isVisible());
        click(g.PB_Cancel1());
    });
    EXPECT_EQ(dialog.DoModal(2.2), TargetDialogs::kCancel) << "Cancel whatever the field holds";
    EXPECT_EQ(typed, QStringList({"", "12.34", "1.23", "12"}));
}

TEST_F(CustomValueDialogsTest, LuminanceShowsTakesAndLeavesTheArgument)
{
    const struct {
        double value;
        // -1 stands for no value and shows an empty field; whole numbers appear without decimals,
        // unlike in the gamma dialog.
        const char* shown;
    } shownCases[] = {{-1, ""}, {120, "120"}, {250.5, "250.5"}};
    for (const auto& c : shownCases) {
        CustomLuminanceDialog dialog(services);
        QString shown;
        User user([&](QDialog& d) {
            auto& l = as<CustomLuminanceDialog>(d);
            shown = l.m_Value()->text();
            type(l.m_Value(), "300");
            click(l.PB_Cancel1());
        });
        // DoModal writes its result through this argument, so the test passes a variable and can
        // see whether Cancel touched it.
        double value = c.value;
        EXPECT_EQ(dialog.DoModal(value), TargetDialogs::kCancel);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(value, c.value) << "Cancel after an edit leaves the argument as passed";
    }
    for (const char* accepted : {"2", "4096"}) {
        CustomLuminanceDialog dialog(services);
        User user([&](QDialog& d) {
            auto& l = as<CustomLuminanceDialog>(d);
            type(l.m_Value(), accepted);
            click(l.PB_OK1());
        });
        // Starts at -1, outside the accepted range, so a correct result can only have been written
        // by OK.
        double value = -1;
        EXPECT_EQ(dialog.DoModal(value), TargetDialogs::kOK);
        EXPECT_EQ(value, QString(accepted).toDouble());
    }
    // One value below the range, one above it and an empty field; each gets the same range
    // message.
    for (const char* refused : {"1", "5000", ""}) {
        messages.enqueue(ui::ScriptedAnswer::pressIndex(0));
        CustomLuminanceDialog dialog(services);
        User user([&](QDialog& d) {
            auto& l = as<CustomLuminanceDialog>(d);
            l.m_Value()->setText(refused);  // 5000 does not fit the four digit positions: pasted
            click(l.PB_OK1());
            EXPECT_TRUE(l.isVisible()) << refused;
            click(l.PB_Cancel1());
        });
        double value = 120;
        EXPECT_EQ(dialog.DoModal(value), TargetDialogs::kCancel);
        // A refused OK followed by Cancel must not have written the refused value to the argument.
        EXPECT_EQ(value, 120);
    }
    EXPECT_EQ(shownMessages(), QStringList(3, "message: Please enter a value between 2.0 and 4096.0."));
}

// Title, caption, what Return, Enter and Escape do, and the place over the main window.
QStringList looks(CustomValueDialog& dialog)
{
    // The window has to be open when this runs, because the keys and the visibility below are
    // tested on the live dialog.
    QStringList seen{dialog.windowTitle(), dialog.controls().get<QLabel>(u"ScreenTitle")->text()};
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        zentyr::test::press(dialog, key);
    seen << (dialog.isVisible() ? "open" : "closed");
    seen << QString("%1,%2 %3x%4").arg(dialog.x()).arg(dialog.y()).arg(dialog.width()).arg(dialog.height());
    return seen;
}

TEST_F(CustomValueDialogsTest, WindowTextsAndKeysThatPushNothing)
{
    QWidget main;
    // The expected place is the centre of this rectangle: x = 100 + (900 - 350) / 2 = 375 and y =
    // 100 + (600 - 175) / 2 = 312.5, which becomes 312.
    main.setGeometry(100, 100, 900, 600);
    world.mainWindow = &main;
    QStringList seen;
    const auto observe = [&](QDialog& d) {
        // Casts to the base class that both dialogs share, so one callback serves the two blocks
        // below.
        auto& dialog = as<CustomValueDialog>(d);
        seen = looks(dialog);
        click(dialog.PB_Cancel1());
    };
    {
        CustomGammaDialog dialog(services);
        User user(observe);
        EXPECT_EQ(dialog.DoModal(2.2), TargetDialogs::kCancel);
        EXPECT_EQ(seen, QStringList({"Custom Gamma", "Gamma", "open", "375,312 350x175"}));
    }
    {
        CustomLuminanceDialog dialog(services);
        User user(observe);
        double value = 120;
        EXPECT_EQ(dialog.DoModal(value), TargetDialogs::kCancel);
        EXPECT_EQ(seen, QStringList({"Custom Luminance", "Luminance:", "open", "375,312 350x175"}));
    }
    EXPECT_EQ(beeps, 0);
}

}  // namespace
}  // namespace zentyr::pages::test
