/*
 * Checks how ExpandStaticText enlarges a label whose text overflows, and how controls linked to
 * that label move along. Sizes are derived from the font's text width and line height instead of
 * fixed pixels, so the expected rectangles follow the font in use. Each call adds at most one
 * line, and the link is given through properties that must be set on the label before the call.
 */
#include "common/ui/LabelExpansion.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace zentyr::ui;

namespace {

const QString kLongText = "Use the display's own controls to set the brightness before the measurement starts";

struct Page {
    QWidget window;
    // The window is the parent and deletes the label, so the raw pointer is valid as long as the
    // Page.
    QLabel* label = new QLabel(kLongText, &window);
    QFontMetrics metrics{QApplication::font()};
    int textWidth() const { return metrics.horizontalAdvance(kLongText); }
    int line() const { return metrics.height(); }
};

}  // namespace

TEST(LabelExpansion, OnlyALabelThatOverflowsGrowsByOneLine)
{
    const struct {
        const char* name;
        int widthDivisor;  // label width = text width / divisor (+ a margin when 0)
        int lines;         // label height in lines
        bool grows;
    } rows[] = {
        {"fits on one line, however tall", 0, 3, false},
        {"wider than the label but the wrap fits", 2, 4, false},
        {"three lines in a one-line label", 3, 1, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Page page;
        // A divisor of 3 gives a third of the text width, so the text needs at least three lines.
        // A divisor of 0 gives the full width plus 20, which fits on one line.
        const int width = row.widthDivisor ? page.textWidth() / row.widthDivisor : page.textWidth() + 20;
        const QRect start(20, 200, width, page.line() * row.lines);
        page.label->setGeometry(start);
        ExpandStaticText(page.label, false);
        EXPECT_EQ(page.label->wordWrap(), row.grows);
        // The label grows upwards and its bottom edge stays. With a line height of 16, y goes from
        // 200 to 184 and the height from 16 to 32.
        if (row.grows)
            EXPECT_EQ(page.label->geometry(), QRect(20, 200 - page.line(), width, start.height() + page.line()));
        else
            EXPECT_EQ(page.label->geometry(), start);
    }
}

TEST(LabelExpansion, EachCallAddsOneLineAndMoveDownKeepsTheTop)
{
    Page page;
    const QRect start(20, 200, page.textWidth() / 4, page.line());
    page.label->setGeometry(start);
    ExpandStaticText(page.label, false);
    ExpandStaticText(page.label, false);
    // At a quarter of the text width the text needs at least four lines, so it still overflows
    // after the first call and the second adds another line.
    EXPECT_EQ(page.label->geometry(), QRect(20, 200 - 2 * page.line(), start.width(), 3 * page.line()));

    Page down;
    down.label->setGeometry(start);
    ExpandStaticText(down.label, true);
    // With true, the expected top is one line lower and the height two lines: with a line height
    // of 16, y is 216 and the height 32.
    EXPECT_EQ(down.label->geometry(), QRect(20, 200 + down.line(), start.width(), 2 * down.line()));
}

TEST(LabelExpansion, LinkedControlsMoveWithTheLabel)
{
    const struct {
        const char* name;
        const char* linkName;
        int linkIndex;
        bool moves[3];
    } rows[] = {
        {"one button of a control array", "choiceradio", 1, {false, true, false}},
        {"every button of the name", "ChoiceRadio", -1, {true, true, true}},
        {"another name", "OtherRadio", -1, {false, false, false}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Page page;
        page.label->setGeometry(40, 200, page.textWidth() / 3, page.line());
        page.label->setProperty("LinkCtl", row.linkName);
        page.label->setProperty("LinkCtlIndex", row.linkIndex);
        QRadioButton* buttons[3];
        for (int i = 0; i < 3; ++i) {
            buttons[i] = new QRadioButton(&page.window);
            buttons[i]->setObjectName("ChoiceRadio");
            buttons[i]->setProperty("controlIndex", i);
            buttons[i]->setGeometry(20, 200 + 40 * i, 16, 16);
        }
        auto* unrelated = new QRadioButton(&page.window);
        unrelated->setGeometry(20, 400, 16, 16);
        ExpandStaticText(page.label, false);
        // A linked button rises by the one line the label gained; the others keep their place.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(buttons[i]->y(), 200 + 40 * i - (row.moves[i] ? page.line() : 0)) << i;
        EXPECT_EQ(unrelated->y(), 400);
    }
}
