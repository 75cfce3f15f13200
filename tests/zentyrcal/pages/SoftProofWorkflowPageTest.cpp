// The soft-proof workflow choice (page 54) in the real main window at level 2: its layout, the
// stored choice read on entry and written on leaving, the page order after it, the language
// adjustments and the first page by level.
#include "tests/zentyrcal/pages/SoftProofFixture.h"

#include <QTest>

namespace zentyr::pages::test {
namespace {

using ui::builder::RectangleShape;

// Drives the page in the window that the fixture's openIn makes, then reads back the radio states,
// rectangle fills, page numbers and the SoftproofAtStartup value. openIn has to run first, because
// choice(), sheet() and window all refer to the window it made, and a test that opens several
// deletes the old one before the next. A value stored under one window is found by the next one in
// the same test.
class SoftProofWorkflow : public SoftProofPages {
protected:
    // Packs both options into one string, so a radio and its rectangle are compared together.
    // "0on# 1off-" means option 0 is checked and has the selected fill while option 1 is unchecked
    // and has the unselected fill. Any other colour gives "?", so a rectangle that did not follow
    // its radio fails the comparison.
    QString selection()
    {
        QString s;
        for (int i = 0; i < 2; ++i) {
            const uint32_t fill = fillOf(choice().AttachmentRect(i));
            s += QString("%1%2%3 ")
                     .arg(i)
                     .arg(choice().AttachmentRadio(i)->isChecked() ? "on" : "off")
                     .arg(fill == kSelectedFill ? "#" : (fill == kUnselectedFill ? "-" : "?"));
        }
        return s.trimmed();
    }
    QRect at(const QWidget* control) { return place(&choice(), control); }
};

TEST_F(SoftProofWorkflow, LayoutAfterTheOpenEvent)
{
    openIn("ENU");
    INF_SoftProofWorkflow page(world.context.build);  // a page not yet entered
    EXPECT_EQ(page.controls().entries().size(), 12u);
    // The rectangles share one pixel row: 170 + 225 ends at 395 and the second starts at 394, so
    // their one-pixel borders fall on each other. The second ends at 394 + 226 = 620, the limit
    // used in LanguageAdjustments.
    EXPECT_EQ(place(&page, page.AttachmentRect(0)), QRect(172, 170, 800, 225));
    EXPECT_EQ(place(&page, page.AttachmentRect(1)), QRect(172, 394, 800, 226));
    // These are the settings in the builder's rows; the live fills, which depend on the selection,
    // are read through fillOf further down.
    for (const auto& entry : page.controls().entries())
        if (entry.name == u"AttachmentRect") {
            EXPECT_EQ(entry.row->borderWidth, 1);
            EXPECT_EQ(entry.row->fill.rgb, kPanelFill);
            EXPECT_EQ(entry.row->topLeftBorder.rgb, 0x000000u);
        }
    // The builder raises Action for a radio turned on by code: the Open event runs the whole choice.
    EXPECT_TRUE(page.AttachmentRadio(0)->isChecked());
    EXPECT_FALSE(page.AttachmentRadio(1)->isChecked());
    EXPECT_EQ(fillOf(page.AttachmentRect(0)), 0x5B5B5Bu);
    EXPECT_EQ(fillOf(page.AttachmentRect(1)), 0x4D4D4Du);
    EXPECT_EQ(place(&page, page.AttachmentRadio(0)), QRect(191, 274, 16, 16));
    EXPECT_EQ(place(&page, page.AttachmentRadio(1)), QRect(191, 491, 16, 16));
    EXPECT_EQ(page.AttachmentRadio(1)->parentWidget(), page.AttachmentRect(1));
    // With autoExclusive off, Qt does not clear one radio when another is turned on. The on/off
    // pairs checked through selection() show that the choice still stays exclusive.
    EXPECT_FALSE(page.AttachmentRadio(0)->autoExclusive());
    const struct {
        QLabel* label;
        int top, points;
        uint32_t colour;
    } texts[] = {
        {page.CalibrateMyMonitorsText(), 249, 16, kCustomTextColor},
        {page.SoftProofingText(), 459, 16, kCustomTextColor},
        {page.CalibrateMyMonitorsText1(), 272, 14, kDescriptionColor},
        {page.SoftProofingText1(), 483, 14, kDescriptionColor},
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text.label->objectName().toStdString());
        EXPECT_EQ(place(&page, text.label).topLeft(), QPoint(418, text.top));
        // The column called points is compared with the pixel size, so 16 here means 16 pixels
        // whatever the screen resolution.
        EXPECT_EQ(text.label->font().pixelSize(), text.points);
        EXPECT_EQ(textColourOf(text.label), text.colour);
    }
    EXPECT_EQ(page.BeforeYouBegin()->text(), "Calibrate Your Display(s) or SoftProof Your Devices");
    EXPECT_EQ(place(&page, page.BeforeYouBegin()).topLeft(), QPoint(182, 135));
    EXPECT_EQ(page.ScreenTitle()->text(), "Welcome");
    EXPECT_EQ(place(&page, page.CalibrateMonitorIcon()).size(), QSize(168, 139));
    EXPECT_EQ(place(&page, page.SoftProofIcon()).size(), QSize(118, 122));
    EXPECT_FALSE(pictures.picture("Backdrop_WorkflowDisplay").isNull());
    EXPECT_FALSE(pictures.picture("SoftProofWorkflow").isNull());
    EXPECT_TRUE(INF_SoftProofWorkflow::IsEventImplemented(u"Open"));
    EXPECT_FALSE(INF_SoftProofWorkflow::IsEventImplemented(u"OnButtonClick"));
}

TEST_F(SoftProofWorkflow, StoredValueSelectsTheOptionAndNextStoresIt)
{
    // Only the word "true", in any letter case, selects option 1. "1", "yes", an empty value and
    // no value at all give option 0. The option then decides the page after Next: 12 for option 0,
    // 55 for option 1.
    const struct {
        const char* stored;  // nullptr: none
        const char* selection;
        const char* written;
        int next;
    } rows[] = {
        {nullptr, "0on# 1off-", "False", 12}, {"1", "0on# 1off-", "False", 12},   {"", "0on# 1off-", "False", 12},
        {"yes", "0on# 1off-", "False", 12},   {"True", "0off- 1on#", "True", 55}, {"true", "0off- 1on#", "True", 55},
        {"TRUE", "0off- 1on#", "True", 55},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored ? row.stored : "none");
        openIn("ENU", row.stored);
        ASSERT_EQ(shown(), 54);
        EXPECT_EQ(selection(), row.selection);
        // Page 54 is the first page here, so there is nothing to go back to.
        EXPECT_FALSE(visibleFlag(window->BackButton()));
        window->NextButton()->click();
        // Leaving writes the value in one fixed spelling even when the user changed nothing:
        // "TRUE" comes back as "True" and "yes" as "False".
        EXPECT_EQ(stored("SoftproofAtStartup"), row.written);
        EXPECT_EQ(shown(), row.next);
        delete window;
    }
}

TEST_F(SoftProofWorkflow, PressOnTheSoftProofOptionIsStoredAtOnceAndPreselectedNextTime)
{
    openIn("ENU");
    // Called directly, the handler returns false. The press on the next line goes through Qt's own
    // event delivery instead, close to the bottom right corner of the 800 by 226 rectangle, which
    // shows that the area far from the radio also selects the option.
    EXPECT_FALSE(choice().AttachmentRect_MouseDown(1, 3, 4));
    QTest::mousePress(choice().AttachmentRect(1), Qt::LeftButton, {}, QPoint(790, 220));
    EXPECT_EQ(selection(), "0off- 1on#");
    window->NextButton()->click();
    EXPECT_EQ(stored("SoftproofAtStartup"), "True");
    EXPECT_EQ(shown(), 55);
    delete window;

    // No stored value is passed, so this window starts from the "True" that the first one wrote.
    openIn("ENU");
    EXPECT_EQ(selection(), "0off- 1on#");
    // A click on the other radio button takes the choice back.
    choice().AttachmentRadio(0)->click();
    EXPECT_EQ(selection(), "0on# 1off-");
}

TEST_F(SoftProofWorkflow, GoMenuJumpStoresTheChoice)
{
    openIn("ENU");
    QTest::mousePress(choice().AttachmentRect(1), Qt::LeftButton, {}, QPoint(10, 10));
    // Option 1 would send Next to page 55, but the menu goes to 12 and the value is still stored.
    // Storing therefore belongs to leaving the page, not to the Next button.
    EXPECT_TRUE(choice().MenuItemGoWelcome_Action());
    EXPECT_EQ(shown(), 12);
    EXPECT_EQ(stored("SoftproofAtStartup"), "True");
}

TEST_F(SoftProofWorkflow, LanguageAdjustments)
{
    // Two separate adjustments: FRA and JPN get a smaller font at the same height, while ITA, ESP
    // and RUS keep the font and get a taller heading. The heading grows by 40 - 24 = 16 pixels and
    // the description moves down by the same 16, from 483 to 499.
    const struct {
        const char* language;
        int points, height, descriptionTop;
    } rows[] = {
        {"ENU", 16, 24, 483}, {"DEU", 16, 24, 483}, {"FRA", 15, 24, 483}, {"JPN", 15, 24, 483},
        {"ITA", 16, 40, 499}, {"ESP", 16, 40, 499}, {"RUS", 16, 40, 499},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.language);
        openIn(row.language);
        EXPECT_EQ(choice().SoftProofingText()->font().pixelSize(), row.points);
        EXPECT_EQ(choice().SoftProofingText()->height(), row.height);
        const QRect description = at(choice().SoftProofingText1());
        EXPECT_EQ(description.top(), row.descriptionTop);
        // QRect::bottom() is top + height - 1, so one is added to get the edge that is compared
        // with 620.
        EXPECT_LE(description.bottom() + 1, 620);  // inside rectangle 1
        delete window;
    }
}

TEST_F(SoftProofWorkflow, FirstPageByLevel)
{
    // At level 2 the one-click setting changes only the starting page, from 54 to 1; pages 54 and
    // 55 are still made. At levels 1 and 0 the sheet has neither of them and starts at 12.
    const struct {
        int mode;
        bool oneClick;
        int first;
        bool softProofPages;
    } rows[] = {{2, false, 54, true}, {2, true, 1, true}, {1, false, 12, false}, {0, false, 12, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mode);
        app.oneClick = row.oneClick;
        openIn("ENU", nullptr, row.mode);
        EXPECT_EQ(shown(), row.first);
        EXPECT_EQ(sheet().page(54) != nullptr, row.softProofPages);
        EXPECT_EQ(sheet().page(55) != nullptr, row.softProofPages);
        delete window;
    }
}

TEST_F(SoftProofWorkflow, HoverAsksForTheRectanglesHelp)
{
    openIn("ENU");
    // Drops whatever was noted while the window opened, so the list holds just the two requests
    // made below.
    helpAsked.clear();
    for (int i = 0; i < 2; ++i) {
        // The event is sent straight to the control, so the test does not depend on where the real
        // pointer is.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(choice().AttachmentRect(i), &enter);
    }
    EXPECT_EQ(helpAsked, QStringList({"54:AttachmentRect0", "54:AttachmentRect1"}));
}

TEST_F(SoftProofWorkflow, ElementMadeAtRunTimeTakesElementZerosSettings)
{
    openIn("ENU");
    RectangleShape* extra = choice().addAttachmentRect();
    ASSERT_NE(extra, nullptr);
    // The new control reports index 0 like the element it is modelled on. The height tells the
    // source too: 225 belongs to element 0, 226 to element 1.
    EXPECT_EQ(ui::builder::controlIndex(extra), 0);
    EXPECT_EQ(extra->size(), QSize(800, 225));
    QRadioButton* radio = choice().addAttachmentRadio();
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(radio->size(), QSize(16, 16));
}

}  // namespace
}  // namespace zentyr::pages::test
