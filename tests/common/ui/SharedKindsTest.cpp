// The push button and slider subclasses behave as the plain controls, except that the
// placing window hears no Open from them.
#include "common/ui/BetterLookingButton.h"
#include "common/ui/builder/DialogKeys.h"
#include "common/ui/builder/WindowBuilder.h"
#include "tests/common/ui/DialogFixture.h"

namespace zentyr::ui {
namespace {

using namespace builder;

// Builds one small window from a default button, a slider and a plain push button, all with their
// Open bound to the same log, then works it by key, click and value change. What the log holds
// after each stage shows which events reached the window. The slider is member 0 of its name and
// is looked up with that index.
constexpr ControlSpec kControls[] = {
    control("OKButton", "BetterLookingButton", {10, 10, 99, 20}).defaultButton(),
    control("m_Slider", "BSSliderControl", {10, 40, 200, 21}).member(0),
    control("Plain", kind::PushButton, {120, 10, 60, 20}),
};

class Logged : public QWidget {
public:
    QStringList log;
    void openedNamed(int index) { log << QStringLiteral("open %1").arg(index); }
    void pushed() { log << "action"; }
    void moved() { log << "value"; }
};
constexpr Binding<Logged> kBindings[] = {
    on("OKButton", Event::Open, &Logged::openedNamed),   on("m_Slider", Event::Open, &Logged::openedNamed),
    on("Plain", Event::Open, &Logged::openedNamed),      on("OKButton", Event::Action, &Logged::pushed),
    on("m_Slider", Event::ValueChanged, &Logged::moved),
};

TEST(SharedKinds, ButtonAndSliderHideTheirOpenAndPassEverythingElse)
{
    test::DialogWorld world;
    Logged window;
    const ControlTable table = build(window, world.context.build, builder::window(250, 80), {kControls}, kBindings);
    // Open runs during build, before any input. The plain button belongs to no array, so its index
    // arrives as -1.
    EXPECT_EQ(window.log, QStringList{"open -1"}) << "only the plain button's Open";
    window.log.clear();
    EXPECT_TRUE(processKeyText(window, QStringLiteral("\r")));
    table.get<QPushButton>(u"OKButton")->click();
    table.get<QSlider>(u"m_Slider", 0)->setValue(40);
    // Return presses the default button and the click presses it again, which gives two actions;
    // moving the slider to 40 gives the value.
    EXPECT_EQ(window.log, (QStringList{"action", "action", "value"}));
    EXPECT_EQ(table.widget(u"m_Slider", 0)->height(), 21) << "the laid-out height stays here";
}

}  // namespace
}  // namespace zentyr::ui
