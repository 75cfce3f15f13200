// The tool button shows its selected or deselected picture from DoSelect and DoUnselect on,
// whatever their argument and however often they are called.
#include "common/ui/VektToolButton.h"
#include "common/ui/builder/WindowBuilder.h"
#include "tests/common/ui/DialogFixture.h"

namespace zentyr::ui {
namespace {

// Each call makes a separate pixmap with its own cacheKey, while copies of one pixmap share the
// key. Comparing keys therefore tells which picture the button holds without looking at pixels.
QPixmap swatch(Qt::GlobalColor colour)
{
    QPixmap picture(16, 16);
    picture.fill(colour);
    return picture;
}

// SetPictures stores the pair without touching what is shown; the next DoSelect or DoUnselect
// picks from it. The loop selects three times with changing arguments to show that neither the
// argument nor a repeat toggles the state.
TEST(VektToolButton, SelectAndUnselectSwapThePictureAndPressedState)
{
    VektToolButton button;
    const QPixmap magnifier = swatch(Qt::red), released = swatch(Qt::gray);
    button.SetPictures(magnifier, released);
    EXPECT_TRUE(button.shownPicture().isNull()) << "shown only from the next select";
    for (bool argument : {true, false, true}) {
        button.DoSelect(argument);
        EXPECT_TRUE(button.isChecked());
        EXPECT_TRUE(button.isSelected());
        EXPECT_EQ(button.shownPicture().cacheKey(), magnifier.cacheKey());
    }
    button.DoUnselect(false);
    EXPECT_FALSE(button.isChecked());
    EXPECT_FALSE(button.isSelected());
    EXPECT_EQ(button.shownPicture().cacheKey(), released.cacheKey());

    const QPixmap hand = swatch(Qt::blue);
    button.SetPictures(hand, hand);
    EXPECT_EQ(button.shownPicture().cacheKey(), released.cacheKey()) << "the old picture until the next call";
    button.DoSelect(true);
    // The icon's key is taken while the button is selected; a null icon has the key 0, so the last
    // check proves that a picture really was set.
    const qint64 selectedLook = button.icon().cacheKey();
    EXPECT_EQ(button.shownPicture().cacheKey(), hand.cacheKey());
    button.DoUnselect(true);
    EXPECT_EQ(button.shownPicture().cacheKey(), hand.cacheKey()) << "the same picture in both states";
    EXPECT_FALSE(button.isChecked()) << "only the pressed state tells them apart";
    EXPECT_NE(selectedLook, 0);
}

// Selecting before any pictures are set still presses the button and leaves the icon null.
TEST(VektToolButton, SelectBeforePicturesIsPressedWithNoPicture)
{
    VektToolButton button;
    button.DoSelect(false);
    EXPECT_TRUE(button.isChecked());
    EXPECT_TRUE(button.icon().isNull());
}

constexpr builder::ControlSpec kControls[] = {
    builder::control("MagnifierButton", "VektToolButton", {0, 0, 32, 32}).backIn(0xE6E6E6),
};

TEST(VektToolButton, BuiltItIsACheckableBevelButton)
{
    test::DialogWorld world;
    QWidget page;
    const builder::ControlTable table = builder::buildPage(page, world.context.build, {kControls});
    auto* button = dynamic_cast<VektToolButton*>(table.object(u"MagnifierButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isCheckable());
    EXPECT_FALSE(button->isChecked());
    EXPECT_EQ(button->size(), QSize(32, 32));
}

}  // namespace
}  // namespace zentyr::ui
