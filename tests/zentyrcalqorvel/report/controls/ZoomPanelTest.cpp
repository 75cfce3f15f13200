// The zoom panel as a three-way selector: its layout, what each press selects and raises, and
// ZoomValue read from the selections the owner may also set.
#include "zentyrcalqorvel/report/controls/ZoomPanel.h"

#include "common/ui/builder/BuildContext.h"
#include "tests/zentyrcalqorvel/report/controls/ControlProbes.h"
#include "zentyrcalqorvel/report/controls/ReportPictures.h"

#include <QSignalSpy>
#include <QTest>

namespace zentyr::qorvel::report {
namespace {

// The order is zoom in, zoom out, actual size, and the expected vectors below rely on it.
std::vector<bool> selections(const ZoomPanel& panel)
{
    return {panel.btnZoomIn()->Value(), panel.btnZoomOut()->Value(), panel.btnZoomNone()->Value()};
}

TEST(ZoomPanel, ThreeSquareButtonsWithActualSizeSelected)
{
    ZoomPanel panel;
    EXPECT_EQ(panel.size(), QSize(72, 24));
    EXPECT_EQ(panel.btnZoomIn()->geometry(), QRect(0, 0, 24, 24));
    EXPECT_EQ(panel.btnZoomOut()->geometry(), QRect(24, 0, 24, 24));
    EXPECT_EQ(panel.btnZoomNone()->geometry(), QRect(48, 0, 24, 24));
    // Mode 0 is actual size, 1 zoom in and 2 zoom out. A new panel starts with its third button
    // already latched.
    EXPECT_EQ(panel.ZoomValue(), 0);
    EXPECT_EQ(selections(panel), (std::vector<bool>{false, false, true}));
    for (ZoomButton* button : {panel.btnZoomIn(), panel.btnZoomOut(), panel.btnZoomNone()}) {
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
        EXPECT_FALSE(button->icon().isNull());
    }
}

TEST(ZoomPanel, EveryPressSelectsItsButtonAndRaisesItsMode)
{
    ZoomPanel panel;
    QSignalSpy changed(&panel, &ZoomPanel::ValueChanged);
    QTest::mouseClick(panel.btnZoomIn(), Qt::LeftButton);
    // Pressing the selected button again must neither clear it nor be swallowed: the mode is
    // raised a second time.
    QTest::mouseClick(panel.btnZoomIn(), Qt::LeftButton);
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed[0][0].value<int64_t>(), 1);
    EXPECT_EQ(changed[1][0].value<int64_t>(), 1);
    EXPECT_EQ(panel.ZoomValue(), 1);
    EXPECT_EQ(selections(panel), (std::vector<bool>{true, false, false}));  // a press does not unlatch it

    QTest::mouseClick(panel.btnZoomOut(), Qt::LeftButton);
    EXPECT_EQ(panel.ZoomValue(), 2);
    EXPECT_EQ(selections(panel), (std::vector<bool>{false, true, false}));
    QTest::mouseClick(panel.btnZoomNone(), Qt::LeftButton);
    EXPECT_EQ(panel.ZoomValue(), 0);
    EXPECT_EQ(selections(panel), (std::vector<bool>{false, false, true}));
    ASSERT_EQ(changed.size(), 4);
    EXPECT_EQ(changed[2][0].value<int64_t>(), 2);
    EXPECT_EQ(changed[3][0].value<int64_t>(), 0);
    // The buttons take no focus, so four clicks leave the application without a focused widget.
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

TEST(ZoomPanel, ZoomValueIsReadFromTheSelectionsTheOwnerSets)
{
    ZoomPanel panel;
    panel.btnZoomIn()->setValue(true);
    // Setting a button's value from outside does not clear the others; only a press does that.
    // With two latched, zoom in is looked at first and the result is 1.
    panel.btnZoomOut()->setValue(true);
    EXPECT_EQ(panel.ZoomValue(), 1);
    for (ZoomButton* button : {panel.btnZoomIn(), panel.btnZoomOut(), panel.btnZoomNone()})
        button->setValue(false);
    // Nothing latched also reads as 0, so that value alone does not prove that actual size is
    // selected.
    EXPECT_EQ(panel.ZoomValue(), 0);
    panel.btnZoomOut()->setValue(true);
    EXPECT_EQ(panel.ZoomValue(), 2);
}

TEST(ZoomPanel, FacesAreFlatGreyAndTheIconsComeFromTheCacheOnce)
{
    // Two panels have six buttons but three distinct icons, so sharing the cache must give three
    // loads. The cache is declared first because the panels are handed its address and are
    // destroyed before it.
    ui::builder::PictureCache pictures{&reportControlPicture};
    ZoomPanel first(&pictures);
    ZoomPanel second(&pictures);
    EXPECT_EQ(pictures.loads(), 3);
    QImage image(first.size(), QImage::Format_ARGB32);
    image.fill(test::kUnpainted);
    // Drawing just the children leaves out the panel's own background, so the pixels probed come
    // from the buttons.
    first.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(image.pixel(0, 0), 0xFF7E7E7Eu);    // unselected zoom in
    // The third button covers x 48 to 71, so this is its bottom right corner and the next probe
    // its top right one.
    EXPECT_EQ(image.pixel(71, 23), 0xFF4A4A4Au);  // the selected frame of actual size
    EXPECT_EQ(image.pixel(71, 0), 0xFF4A4A4Au);
}

}  // namespace
}  // namespace zentyr::qorvel::report
