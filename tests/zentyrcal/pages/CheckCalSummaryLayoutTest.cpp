// Page 29 as it is built: the 26 controls by a table (place in page coordinates, size, text,
// font size, text colour), the help rectangles' fill and border, the flags' order and parents,
// the empty value labels before the first entry, and the help asked on hover.
#include "tests/zentyrcal/pages/CheckCalFixture.h"

#include <QImage>

namespace zentyr::pages::test {
namespace {

// The table is checked while page 1 is current and page 29 is built but not yet entered. That is
// why the value labels are expected empty and the rows still have their built places, such as the
// white point row at 330, which entry moves.
TEST_F(CheckCal, LayoutOfTheTwentySixControls)
{
    prepare({});
    openAt(1, app::kTrackCheck);
    TGT_CheckCalSummary& page = summary();
    const struct {
        const char* name;
        // Tells apart controls that share a name: the three flags are looked up by 0, 1 and 2, and
        // -1 stands for a control without an index.
        int index;
        // An empty rectangle skips the check of the place. Line1 uses this, since its ends are
        // checked separately further down.
        QRect place;
        QString text;
        int points;       // 0: not checked
        uint32_t colour;  // of a label's text; 0: not a label
    } rows[] = {
        {"ScreenTitle", -1, {174, 81, 798, 28}, "CheckCAL Summary", 20, 0xFFFEFE},
        {"StaticText11", -1, {182, 135, 790, 24}, "Review current calibration status", 16, 0xFFFFFF},
        {"Rectangle1", -1, {171, 169, 470, 450}, {}, 0, 0},
        {"RectangleWhitepoint", -1, {171, 330, 470, 80}, {}, 0, 0},
        {"LabelWhitepoint", -1, {252, 359, 103, 20}, "White Point", 14, 0xFFFFFF},
        {"m_targWhitepoint", -1, {521, 361, 104, 20}, "", 14, 0xFFFFFF},
        {"m_currWhitepoint", -1, {377, 361, 114, 20}, "", 14, 0xFFFFFF},
        {"m_Acceptable", 1, {185, 348, 44, 44}, {}, 0, 0},
        {"RectangleBrightness", -1, {171, 409, 470, 80}, {}, 0, 0},
        {"LabelBrightness", -1, {252, 438, 103, 20}, "Brightness", 14, 0xFFFFFF},
        {"m_currBrightness", -1, {377, 440, 114, 20}, "", 14, 0xFFFFFF},
        {"m_targBrightness", -1, {521, 440, 104, 20}, "", 14, 0xFFFFFF},
        {"m_Acceptable", 2, {185, 428, 44, 44}, {}, 0, 0},
        {"RectangleGamma", -1, {171, 251, 470, 80}, {}, 0, 0},
        {"LabelGamma", -1, {252, 280, 103, 20}, "Gamma", 14, 0xFFFFFF},
        {"m_currGamma", -1, {377, 282, 114, 20}, "", 14, 0xFFFFFF},
        {"m_targGamma", -1, {521, 282, 104, 20}, "", 14, 0xFFFFFF},
        {"m_Acceptable", 0, {185, 270, 44, 44}, {}, 0, 0},
        {"StaticText14",
         -1,
         {207, 557, 418, 62},
         "If all items pass click Next to continue\rOtherwise click Recalibrate",
         14,
         0xFFFFFF},
        {"StaticText13", -1, {520, 211, 105, 20}, "Target", 14, 0xFFFFFF},
        {"StaticText12", -1, {376, 211, 115, 20}, "Current", 14, 0xFFFFFF},
        {"Line1", -1, {}, {}, 0, 0},
        {"RecalibrateButton", -1, {170, 638, 250, 22}, "Recalibrate", 0, 0},
        {"LCDIcon", -1, {720, 183, 174, 144}, {}, 0, 0},
        {"ProfileNameLabel", -1, {660, 380, 300, 80}, "", 14, 0x9A9A9A},
        {"LastCalibrationDateLabel", -1, {660, 350, 300, 20}, "", 14, 0xFFFFFF},
    };
    // Stops the test if a row is dropped from the table or added to it.
    ASSERT_EQ(std::size(rows), 26u);
    for (const auto& row : rows) {
        SCOPED_TRACE(QString("%1 %2").arg(row.name).arg(row.index).toStdString());
        QWidget* control = page.controls().widget(QString::fromLatin1(row.name), row.index);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(visibleFlag(control));
        if (!row.place.isNull()) {
            EXPECT_EQ(pagePlace(&page, control), row.place);
        }
        // The cast gives null for anything that is not a label, so text and colour are compared
        // just for labels, and a button's text in the branch below.
        if (auto* label = qobject_cast<QLabel*>(control)) {
            EXPECT_EQ(label->text(), row.text);
            EXPECT_EQ(textColourOf(label), row.colour);
        }
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            EXPECT_EQ(button->text(), row.text);
            EXPECT_FALSE(button->isDefault());
        }
        if (row.points) {
            // The table's font sizes are pixel sizes, so pointSize would be the wrong thing to
            // compare.
            EXPECT_EQ(control->font().pixelSize(), row.points);
        }
    }
    // The two lines are parted by a carriage return, not a line feed, and the label must keep it
    // as it is.
    const QStringList lines = page.StaticText14()->text().split('\r');
    EXPECT_EQ(lines.size(), 2) << "one text of two lines";

    // The line down the frame's left edge, 2 thick, black.
    EXPECT_EQ(page.Line1()->parentWidget(), page.Rectangle1());
    // The line's ends are relative to the frame that holds it, so the frame's origin is added to
    // get page coordinates: (0, 0) to (0, 450) becomes (171, 169) to (171, 619).
    const QLine ends = page.Line1()->ends().translated(page.Rectangle1()->mapTo(&page, QPoint(0, 0)));
    EXPECT_EQ(ends, QLine(171, 169, 171, 619));
    EXPECT_EQ(page.Line1()->thickness(), 2);
    EXPECT_EQ(page.Line1()->colour(), QColor(Qt::black));

    // The help rectangles: grey fill inside a border of the window's colour.
    for (ui::builder::RectangleShape* rectangle :
         {page.Rectangle1(), page.RectangleGamma(), page.RectangleWhitepoint(), page.RectangleBrightness()}) {
        SCOPED_TRACE(rectangle->objectName().toStdString());
        EXPECT_EQ(fillOf(rectangle), 0x4D4D4Du);
        // The border is sampled at the two right corners and the fill at the middle of the top
        // edge, 3 pixels down, which lies inside the border and above the labels. The grab
        // includes child widgets, so a sample must not fall on one.
        const QImage drawn = rectangle->grab().toImage();
        EXPECT_EQ(drawn.pixelColor(drawn.width() - 1, 0), QColor(47, 47, 47));  // Line1 lies on the left edge
        EXPECT_EQ(drawn.pixelColor(drawn.width() - 1, drawn.height() - 1), QColor(47, 47, 47));
        EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, 3), QColor(77, 77, 77));
    }

    // The flags: created 1, 2, 0, each in its row, with no picture; LCDIcon stays empty.
    QList<int> created;
    // findChildren follows the order of the object tree, so the list shows how the rows and their
    // flags were inserted, whatever their index or place on the screen.
    for (const ui::builder::Canvas* flag : page.findChildren<ui::builder::Canvas*>("m_Acceptable"))
        created << flag->property("controlIndex").toInt();
    EXPECT_EQ(created, (QList<int>{1, 2, 0}));
    // Each flag has to sit inside its row's rectangle, because a child is moved and hidden
    // together with its parent.
    EXPECT_TRUE(page.RectangleGamma()->isAncestorOf(page.m_Acceptable(0)));
    EXPECT_TRUE(page.RectangleWhitepoint()->isAncestorOf(page.m_Acceptable(1)));
    EXPECT_TRUE(page.RectangleBrightness()->isAncestorOf(page.m_Acceptable(2)));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(page.m_Acceptable(i)->backdrop().isNull());
    // Entering the page fills in the values and may set flags, but LCDIcon must still have no
    // picture afterwards.
    enter();
    EXPECT_TRUE(page.LCDIcon()->backdrop().isNull());
}

TEST_F(CheckCal, HoveringARowAsksItsHelpTheFrameAsksRectangle1)
{
    prepare({});
    enter();
    TGT_CheckCalSummary& page = summary();
    // Drops whatever the entry itself asked for, so that the list compared below holds just the
    // five hovers.
    helpAsked.clear();
    // The casts give the list one element type, which the braces need to be deduced as a list. The
    // rows lie within the frame's area, so each must answer with its own name and not with that of
    // Rectangle1.
    for (QWidget* area :
         {static_cast<QWidget*>(page.RectangleGamma()), static_cast<QWidget*>(page.RectangleWhitepoint()),
          static_cast<QWidget*>(page.RectangleBrightness()), static_cast<QWidget*>(page.Rectangle1()),
          static_cast<QWidget*>(page.RecalibrateButton())})
        hover(area);
    // Each entry is the page number and the control's name, in hover order. Comparing the whole
    // list also catches a help request made twice.
    EXPECT_EQ(helpAsked,
              (QStringList{"29:RectangleGamma", "29:RectangleWhitepoint", "29:RectangleBrightness", "29:Rectangle1",
                           "29:RecalibrateButton"}));
    EXPECT_EQ(page.fHelpFileName, "TGT_CheckCalSummary.htm");
}

}  // namespace
}  // namespace zentyr::pages::test
