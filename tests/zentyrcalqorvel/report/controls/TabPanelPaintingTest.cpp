// The tab panel's paint pass by pixel probes: the backdrop box from half the first row's
// height, rows centred, the buffer kept at one size and the band erased after a resize, the
// fixed palette, and the tab shadow that shows only where the buffer is opaque.
#include "tests/zentyrcalqorvel/report/controls/TabFixture.h"

namespace zentyr::qorvel::report {
namespace {

constexpr QRgb kBox = 0xFF292929;
constexpr QRgb kOutline = 0xFF602060;

void colour(VuzedodeAquaTabPanelDeux& panel)
{
    panel.setColor_BG(QColor::fromRgb(kBox));
    panel.setColor_Border(QColor::fromRgb(kOutline));
    panel.setColor_Tab_Inactive(QColor(0xE4E4E4));
    panel.setColor_Tab_Active(QColor(0x7BBBFB));
}

TEST(TabPanelPainting, TheBoxStartsHalfWayDownTheFirstRow)
{
    VuzedodeAquaTabPanelDeux panel;
    panel.resize(300, 60);
    colour(panel);
    test::addSized(panel, {60, 60});
    const QImage image = test::painted(panel);
    ASSERT_EQ(panel.rows().size(), 1u);
    EXPECT_EQ(panel.rows()[0]->Y, 0);
    EXPECT_EQ(panel.rows()[0]->X, 90);
    EXPECT_EQ(panel.ControlTop(), 31);
    EXPECT_EQ(image.pixel(5, 9), test::kUnpainted);  // above the box
    EXPECT_EQ(image.pixel(0, 10), kOutline);
    EXPECT_EQ(image.pixel(5, 10), kOutline);
    EXPECT_EQ(image.pixel(0, 40), kOutline);
    EXPECT_EQ(image.pixel(299, 59), kOutline);
    EXPECT_EQ(image.pixel(150, 45), kBox);
    EXPECT_NE(image.pixel(100, 5), test::kUnpainted);  // the row
    // The border shadow shades the lines below the box top, fading out.
    const int first = qRed(image.pixel(5, 11)), second = qRed(image.pixel(5, 12)), third = qRed(image.pixel(5, 13));
    EXPECT_GT(first, second);
    EXPECT_GT(second, third);
    EXPECT_GT(third, qRed(kBox));
    EXPECT_EQ(image.pixel(5, 14), kBox);
}

TEST(TabPanelPainting, RowsAreCentredAndMayStartLeftOfThePanel)
{
    const struct {
        const char* name;
        int panelWidth;
        int64_t rowWidth;
        int64_t x;
    } cases[] = {{"narrow row", 101, 50, 25}, {"row wider than the panel", 100, 151, -25}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        VuzedodeAquaTabPanelDeux panel;
        panel.resize(row.panelWidth, 40);
        test::addSized(panel, {row.rowWidth});
        test::painted(panel);
        ASSERT_FALSE(panel.rows().empty());
        EXPECT_EQ(panel.rows().back()->X, row.x);
    }
}

// On its own the panel has nothing behind it but the surface it paints on.
TEST(TabPanelPainting, TheBufferIsKeptAtOneSizeAndTheBandErasedAfterAResize)
{
    VuzedodeAquaTabPanelDeux panel;
    panel.resize(200, 50);
    colour(panel);
    test::addSized(panel, {60});
    // Above the box beside the row the buffer is transparent: what was there shows through.
    EXPECT_EQ(test::painted(panel).pixel(5, 5), test::kUnpainted);  // the first paint erases nothing
    EXPECT_EQ(test::painted(panel).pixel(5, 5), test::kUnpainted);
    panel.resize(220, 50);
    const QImage resized = test::painted(panel);
    EXPECT_EQ(resized.pixel(5, 5), 0u);  // erased down to ControlTop
    EXPECT_EQ(resized.pixel(5, 9), 0u);
    EXPECT_EQ(resized.pixel(5, 40), kBox);  // the box is drawn over the erased band
    EXPECT_EQ(test::painted(panel).pixel(5, 5), test::kUnpainted);
}

TEST(TabPanelPainting, InAWindowTheBandShowsTheWindowAfterAResize)
{
    QWidget window;
    window.resize(240, 60);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0x2F2F2F));
    window.setPalette(palette);
    VuzedodeAquaTabPanelDeux panel(&window);
    panel.resize(200, 50);
    colour(panel);
    test::addSized(panel, {60});
    auto render = [&window] {
        QImage image(window.size(), QImage::Format_ARGB32);
        image.fill(test::kUnpainted);
        window.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        return image;
    };
    EXPECT_EQ(render().pixel(5, 5), 0xFF2F2F2Fu);
    panel.resize(220, 50);
    EXPECT_EQ(render().pixel(5, 5), 0xFF2F2F2Fu);
    EXPECT_EQ(render().pixel(5, 40), kBox);
}

TEST(TabPanelPainting, SystemColoursOverwriteTheSetOnesAtEachPaint)
{
    VuzedodeAquaTabPanelDeux panel;
    panel.resize(200, 50);
    panel.setColor_BG(QColor(0x292929));
    panel.setUseSystemColors(true);
    EXPECT_EQ(panel.Color_BG(), QColor(0x292929));  // only the paint applies them
    test::addSized(panel, {60});
    const QImage image = test::painted(panel);
    EXPECT_EQ(image.pixel(100, 40), 0xFFE1E1E1u);
    EXPECT_EQ(image.pixel(0, 40), 0xFFAAAAAAu);
    EXPECT_EQ(panel.Color_BG(), QColor(0xE1E1E1));
    EXPECT_EQ(panel.Color_Tab_Inactive(), QColor(0xE4E4E4));
}

TEST(TabPanelPainting, TheTabShadowShowsOnlyWhereTheBufferIsOpaque)
{
    VuzedodeAquaTabPanelDeux panel;
    panel.resize(200, 50);
    colour(panel);
    panel.setTabBorderRadius(7);
    test::addSized(panel, {60});
    const QImage image = test::painted(panel);
    const int left = int(panel.rows()[0]->X);
    // One line below the row, on the box: darker than the box beside it.
    const QRgb shadow = image.pixel(left + 30, 21);
    EXPECT_LT(qRed(shadow), qRed(kBox));
    EXPECT_GT(qRed(shadow), 0);
    EXPECT_EQ(image.pixel(left + 30, 22), kBox);
    EXPECT_EQ(image.pixel(left - 5, 21), kBox);
    // The row's rounded corner above the box stays see-through, shadow and all.
    EXPECT_EQ(image.pixel(left, 0), test::kUnpainted);
}

TEST(TabPanelPainting, APanelWithoutTabsIsAllBox)
{
    VuzedodeAquaTabPanelDeux panel;
    panel.resize(120, 30);
    colour(panel);
    const QImage image = test::painted(panel);
    EXPECT_EQ(test::pixelsOf(image, test::kUnpainted), 0);
    EXPECT_EQ(image.pixel(0, 0), kOutline);
    EXPECT_EQ(image.pixel(60, 20), kBox);
    EXPECT_EQ(panel.ControlTop(), 10);
}

}  // namespace
}  // namespace zentyr::qorvel::report
