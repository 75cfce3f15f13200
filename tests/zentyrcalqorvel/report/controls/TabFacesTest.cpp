// The tab faces by their place in the row and the panel's colour and gradient routines, as
// written.
#include "tests/zentyrcalqorvel/report/controls/TabFixture.h"
#include "zentyrcalqorvel/report/controls/ReportControlKinds.h"

namespace zentyr::qorvel::report {
namespace {

using test::SizedTab;

// Both body colours have to equal the ones the look table gives the panel, because the probes
// below compare whole pixels against them. Alpha is FF in each, as an opaque picture returns it.
constexpr QRgb kActive = 0xFF7BBBFB;
constexpr QRgb kInactive = 0xFFE4E4E4;
// Each channel of the inactive colour is 0xE4 = 228, and 228 - 15 = 213 = 0xD5.
constexpr QRgb kSeparator = 0xFFD5D5D5;  // the inactive colour darkened by 15

// A panel in the report window's colours with a row of tabs 40 x 21; y 9 of a face is body
// colour only (below the gloss, above the lower half).
struct Row {
    // The selection is set before any tab exists and may name no tab at all: Row(1, 5) leaves its
    // only tab unselected. The row is then drawn once as a whole before a test reads a single face
    // or a Position.
    Row(int tabs, int64_t selected)
    {
        // The look is applied by property name, as a builder would, so each tagged value becomes a
        // QVariant holding either text or a number.
        for (const ui::builder::Property& property : kReportTabPanelLook)
            panel.setProperty(property.name,
                              property.value.type == ui::builder::PropertyValue::Type::Text
                                  ? QVariant(QString::fromLatin1(property.value.text))
                                  : QVariant(property.value.number));
        panel.setTabValue(selected);
        for (int i = 0; i < tabs; ++i) {
            // The same shared tab goes into both holders: the panel becomes its parent and source
            // of colours, the hand-made row gives it its neighbours.
            auto tab = std::make_shared<SizedTab>(40, 21);
            panel.AddTab(tab);
            row.Tabs.push_back(tab);
        }
        row.Draw();
    }
    // Draws one tab on its own, so the coordinates probed are the tab's and not the row's.
    MaskedPicture face(int i) const { return row.Tabs[size_t(i)]->Draw(); }

    VuzedodeAquaTabPanelDeux panel;
    VuzedodeAquaTabPanelDeuxRow row;
};

// The mask is inverted: red 0 means the pixel is drawn, 255 means it is see-through.
bool opaque(const MaskedPicture& picture, int x, int y) { return qRed(picture.mask().pixel(x, y)) == 0; }

TEST(TabFaces, AnEmptyCaptionMakesATabTenWide)
{
    VuzedodeAquaTabPanelDeuxTab tab;
    // The width has a fixed part of 10 that stays when there is no text, while the height is the
    // same with and without a caption.
    EXPECT_EQ(tab.Width(), 10);
    EXPECT_GT(tab.Height(), 7);
    VuzedodeAquaTabPanelDeuxTab captioned(QStringLiteral("Gamut"));
    EXPECT_GT(captioned.Width(), 10);
    EXPECT_EQ(captioned.Height(), tab.Height());
}

TEST(TabFaces, ATabWithoutAPanelHasNoFace)
{
    // This tab was not added to a panel, so Draw returns a null picture. The test above shows that
    // its size can still be asked for.
    EXPECT_TRUE(VuzedodeAquaTabPanelDeuxTab(QStringLiteral("a")).Draw().isNull());
}

TEST(TabFaces, ASingleTabIsRoundedAtAllFourCornersWithAClosedOutline)
{
    Row single(1, 5);
    // Position codes the place in the row: 0 first, 1 in the middle, 2 last, and 3 for a tab that
    // is both first and last.
    ASSERT_EQ(single.row.Tabs[0]->Position, 3);
    const MaskedPicture face = single.face(0);
    ASSERT_EQ(face.size(), QSize(40, 21));
    for (QPoint corner : {QPoint(0, 0), QPoint(39, 0), QPoint(0, 20), QPoint(39, 20)})
        EXPECT_FALSE(opaque(face, corner.x(), corner.y())) << corner.x() << "," << corner.y();
    // The middle of each side belongs to the outline: it is opaque like the body but must differ
    // from the body colour.
    for (QPoint edge : {QPoint(20, 0), QPoint(20, 20), QPoint(0, 10), QPoint(39, 10)}) {
        EXPECT_TRUE(opaque(face, edge.x(), edge.y())) << edge.x() << "," << edge.y();
        EXPECT_NE(face.colour().pixel(edge), kInactive) << edge.x() << "," << edge.y();
    }
    EXPECT_EQ(face.colour().pixel(5, 9), kInactive);
}

TEST(TabFaces, ASelectedFirstTabDrawsItsBodyColourAtItsInnerEdge)
{
    Row three(3, 0);
    const MaskedPicture first = three.face(0), middle = three.face(1);
    // Rows 0 and 20 are border. Between them the inner edge column has the plain body colour even
    // at y 1 and 19, where the gloss and the lower half shade the rest of the face.
    for (int y : {1, 9, 19})
        EXPECT_EQ(first.colour().pixel(39, y), kActive) << y;
    EXPECT_TRUE(opaque(first, 39, 9));
    EXPECT_FALSE(opaque(first, 0, 0));                  // the outer corner is rounded
    EXPECT_TRUE(opaque(first, 39, 0));                  // the inner one square
    // Tab 0 to the left is selected, so tab 1 leaves out the separator on that side and keeps the
    // one on its right.
    EXPECT_EQ(middle.colour().pixel(0, 9), kInactive);  // no left separator
    EXPECT_EQ(middle.colour().pixel(39, 9), kSeparator);
}

TEST(TabFaces, AnUnselectedMiddleTabHasSeparatorsAtBothEdges)
{
    // With tab 3 selected, neither neighbour of tab 1 is, so both of its separators are expected.
    Row four(4, 3);
    const MaskedPicture middle = four.face(1);
    ASSERT_EQ(four.row.Tabs[1]->Position, 1);
    EXPECT_EQ(middle.colour().pixel(0, 9), kSeparator);
    EXPECT_EQ(middle.colour().pixel(39, 9), kSeparator);
    for (int x : {0, 20, 39}) {
        EXPECT_TRUE(opaque(middle, x, 0));
        EXPECT_TRUE(opaque(middle, x, 20));
        EXPECT_NE(middle.colour().pixel(x, 0), middle.colour().pixel(x, 20));  // the border darkens downwards
    }
    // A selected middle tab draws its separators in its own body colour.
    Row selected(4, 1);
    EXPECT_EQ(selected.face(1).colour().pixel(0, 9), kActive);
    EXPECT_EQ(selected.face(1).colour().pixel(39, 9), kActive);
}

TEST(TabFaces, TheReportsActiveTabIsLighterBelowAndNeverBlack)
{
    Row three(3, 1);
    const MaskedPicture face = three.face(1);
    const QColor body = QColor::fromRgb(kActive);
    // The probe at y 18 lies in the lower half, and x 3 keeps it clear of the separator at the
    // edge.
    const QColor lower = QColor::fromRgb(face.colour().pixel(3, 18));
    EXPECT_GE(lower.red(), body.red());
    EXPECT_GE(lower.green(), body.green());
    EXPECT_GE(lower.blue(), body.blue());
    // Blue starts at 0xFB = 251 and has hardly any room to rise, so the strict increase is asked
    // of red and green together.
    EXPECT_GT(lower.red() + lower.green(), body.red() + body.green());
    // The body is (123, 187, 251). Adding 150 gives 273, 337 and 401, which must stop at 255,
    // since QColor turns invalid when a channel is out of range and an invalid colour reads as
    // black.
    EXPECT_EQ(three.panel.Color_Lighten(body, 150), QColor(255, 255, 255));
    EXPECT_TRUE(three.panel.Color_Lighten(body, 150).isValid());
}

TEST(TabFaces, ColourStepsMoveEveryChannel)
{
    VuzedodeAquaTabPanelDeux panel;
    EXPECT_EQ(panel.Color_Darken(QColor(228, 228, 228), 15), QColor(0xD5D5D5));
    EXPECT_EQ(panel.Color_Lighten(QColor(10, 20, 30), 5), QColor(15, 25, 35));
    // Channels are clamped one by one: 10 - 20 stops at 0, while 200 and 30 still lose the full
    // 20.
    EXPECT_EQ(panel.Color_Darken(QColor(10, 200, 30), 20), QColor(0, 180, 10));
}

TEST(TabFaces, TheLinearGradientRunsFromTheSecondColourAtTheTop)
{
    VuzedodeAquaTabPanelDeux panel;
    QImage surface = plane(4, 10);
    panel.Draw_Gradient(surface, Qt::white, Qt::black, true);
    EXPECT_EQ(qRed(surface.pixel(0, 0)), 0);
    // Line y is 255 * y / 10, rounded down: 127 at y 5 and 229 at y 9. The divisor is the full
    // extent and not the last index, so pure white is not reached.
    EXPECT_EQ(qRed(surface.pixel(3, 5)), 127);
    EXPECT_EQ(qRed(surface.pixel(2, 9)), 229);

    QImage across = plane(10, 3);
    // With the last argument false the same steps run from left to right, and the row probed makes
    // no difference.
    panel.Draw_Gradient(across, Qt::white, Qt::black, false);
    EXPECT_EQ(qRed(across.pixel(0, 1)), 0);
    EXPECT_EQ(qRed(across.pixel(5, 1)), 127);
    EXPECT_EQ(qRed(across.pixel(9, 2)), 229);
}

TEST(TabFaces, TheRoundedGradientHasRingsToAQuarterOfTheHeight)
{
    VuzedodeAquaTabPanelDeux panel;
    QImage surface = plane(40, 21);
    panel.Draw_RoundRectGradient(surface, Qt::black, QColor(170, 170, 170), 0, 0, 10);
    // The values follow 170 * (21 - 2k) / 21, rounded down: k 1 gives 153 and k 5 gives 89. A
    // quarter of 21 is 5, so ring 5 is the last, and its colour fills the inside, as the probe at
    // y 10 shows.
    const int rings[] = {170, 153, 137, 121, 105, 89};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(qRed(surface.pixel(20, k)), rings[k]) << k;
    EXPECT_EQ(qRed(surface.pixel(20, 10)), 89);
    EXPECT_EQ(qRed(surface.pixel(0, 0)), 170);  // outside the first ring's corner arc
}

}  // namespace
}  // namespace zentyr::qorvel::report
