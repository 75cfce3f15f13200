// The workflow choice in the real main window: its layout, the option rows kept exclusive by
// the page, Next setting the flags the page order reads, and the routes around page 4.
#include "tests/zentyrcal/pages/OpeningPagesFixture.h"

#include "common/texts/Catalogue.h"
#include "common/texts/HelpFiles.h"
#include "common/ui/builder/TableCheck.h"
#include "tests/support/TempHome.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTest>

namespace zentyr::pages::test {
namespace {

using ui::builder::RectangleShape;

class Workflow : public OpeningPages {
protected:
    // Level 2, the checklist done: 54 (left for calibration) -> 12 -> 4.
    void reachPageFour()
    {
        // Page 54 is left through its own handler and page 12 through the real button. A failed
        // ASSERT in this helper ends the helper alone, and the calling test goes on.
        openAt(2, "True");
        sheet().page(54)->WP_Next();
        ASSERT_EQ(shown(), 12);
        window->NextButton()->click();
        ASSERT_EQ(shown(), 4);
    }
    RectangleShape* rect(int index) { return workflow().m_WorkflowRect(index); }
    // The point lies near the top right corner of the 800 by 150 rectangle. The radio button
    // starts 21 pixels from the left edge and the widest icon ends at 272, so the press lands on
    // the rectangle itself. There is no release: the page selects on the press.
    void pressRect(int index) { QTest::mousePress(rect(index), Qt::LeftButton, {}, QPoint(790, 5)); }
    // Which radio buttons are on and which rectangles selected, by index.
    QString selection()
    {
        // Button and rectangle are read separately, so a pair that disagrees shows as "on-" or
        // "off#". A fill that is neither of the two known colours gives "?" and fails any expected
        // text.
        QString s;
        for (int i = 0; i < 3; ++i)
            s += QString("%1%2%3 ")
                     .arg(i)
                     .arg(workflow().m_WhatNext(i)->isChecked() ? "on" : "off")
                     .arg(fillOf(rect(i)) == kSelectedFill ? "#" : (fillOf(rect(i)) == kUnselectedFill ? "-" : "?"));
        return s.trimmed();
    }
};

TEST_F(Workflow, LayoutOfTheThreeOptions)
{
    openAt(2);
    // The rows stand in screen order, which is not index order: option 2 is in the middle and
    // option 1 at the bottom. The rectangles are 150 high at 170, 320 and 470, so they touch, and
    // the middle one goes without a border of its own.
    const struct {
        int index, top, border, radioTop, radioTab, iconWidth;
        const char* icon;
    } rows[] = {
        {0, 170, 1, 238, 0, 213, "AssistantIcon"},
        {2, 320, 0, 387, 1, 195, "StudioIcon"},
        {1, 470, 1, 536, 2, 182, "ExpertIcon"},
    };
    EXPECT_EQ(workflow().controls().entries().size(), 17u);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.icon);
        EXPECT_EQ(place(&workflow(), rect(row.index)), QRect(172, row.top, 800, 150));
        // Border and tab index are taken from the layout table's row for the control, found by
        // comparing object pointers.
        for (const auto& entry : workflow().controls().entries())
            if (entry.object == rect(row.index)) {
                EXPECT_EQ(entry.row->borderWidth, row.border);
            }
        QRadioButton* radio = workflow().m_WhatNext(row.index);
        // Each radio button is a child of its own rectangle. Qt's automatic exclusion works among
        // buttons with the same parent, so it could not link these three; the page has to keep
        // them exclusive itself.
        EXPECT_EQ(radio->parentWidget(), rect(row.index));
        EXPECT_EQ(place(&workflow(), radio).topLeft(), QPoint(193, row.radioTop));
        EXPECT_FALSE(radio->autoExclusive());
        const QWidget* icon = workflow().controls().widget(QString::fromLatin1(row.icon));
        // The icon's own top is passed back in, so this compares left edge, width and height.
        EXPECT_EQ(place(&workflow(), icon), QRect(231, place(&workflow(), icon).top(), row.iconWidth, 121));
        for (const auto& entry : workflow().controls().entries())
            if (entry.object == radio) {
                EXPECT_EQ(entry.row->tabIndex, row.radioTab);
            }
    }
    // A fresh page starts with the first option on.
    EXPECT_EQ(selection(), "0on# 1off- 2off-");
    EXPECT_TRUE(INF_SelectInterface::IsEventImplemented(u"OnButtonClick"));
    EXPECT_TRUE(INF_SelectInterface::IsEventImplemented(u"Open"));
    EXPECT_FALSE(INF_SelectInterface::IsEventImplemented(u"Paint"));
    EXPECT_TRUE(INF_Introduction::IsEventImplemented(u"Paint"));
}

TEST_F(Workflow, HoveringTheRectanglesAsksForTheirHelpTopToBottom)
{
    reachPageFour();
    // Getting to page 4 may already have asked for help, so the list is emptied before the first
    // hover.
    helpAsked.clear();
    for (int index : {0, 2, 1}) {
        // The enter event is sent straight to the rectangle, which makes the test independent of
        // where the real pointer is.
        QEnterEvent enter(QPointF(790, 5), QPointF(790, 5), QPointF(790, 5));
        QApplication::sendEvent(rect(index), &enter);
    }
    EXPECT_EQ(helpAsked, (QStringList{"4:m_WorkflowRect0", "4:m_WorkflowRect2", "4:m_WorkflowRect1"}));
}

TEST_F(Workflow, NextLeavesTheChoiceForThePageOrder)
{
    // Two flags encode three choices: the bottom option is the one with both off. Display matching
    // alone changes the track to 1.
    struct Row {
        const char* name;
        int press;  // -1: the fresh page's choice
        bool wizard, studio;
        int track, next;
    } rows[] = {
        {"assistant, fresh", -1, true, false, 0, 47},
        {"display matching, middle", 2, false, true, 1, 49},
        {"expert console, bottom", 1, false, false, 0, 24},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        reachPageFour();
        // Both flags are first set to the opposite of what is expected, so Next has to write both.
        // A flag left untouched would fail its row.
        app::WizardState::shared().workflowWizard = !row.wizard;
        app::WizardState::shared().workflowStudio = !row.studio;
        if (row.press >= 0)
            pressRect(row.press);
        // The fresh row gets here without a press, so the preselected option must count as a
        // choice.
        window->NextButton()->click();
        EXPECT_EQ(app::WizardState::shared().workflowWizard, row.wizard);
        EXPECT_EQ(app::WizardState::shared().workflowStudio, row.studio);
        EXPECT_EQ(track(), row.track);
        EXPECT_EQ(shown(), row.next);
        delete window;
    }
}

TEST_F(Workflow, ExactlyOneOptionStaysSelectedTheLastOne)
{
    reachPageFour();
    pressRect(0);
    EXPECT_EQ(selection(), "0on# 1off- 2off-") << "pressing the selected option changes nothing";
    pressRect(2);
    EXPECT_EQ(selection(), "0off- 1off- 2on#");
    // This time the radio button is clicked, not the rectangle, and the fill has to follow just
    // the same.
    workflow().m_WhatNext(1)->click();
    EXPECT_EQ(selection(), "0off- 1on# 2off-");
    // Rectangle, button, rectangle: the last one used wins whichever way it was chosen.
    pressRect(2);
    workflow().m_WhatNext(0)->click();
    pressRect(1);
    EXPECT_EQ(selection(), "0off- 1on# 2off-");
    // A radio button without automatic exclusion is switched off by a second click, so the page
    // has to turn it on again or no option would be left.
    workflow().m_WhatNext(1)->click();  // clicking the one that is on keeps it on
    EXPECT_EQ(selection(), "0off- 1on# 2off-");
}

TEST_F(Workflow, BackFromDisplayMatchingReturnsToTheNormalTrack)
{
    reachPageFour();
    pressRect(2);
    window->NextButton()->click();
    ASSERT_EQ(shown(), 49);
    ASSERT_EQ(track(), 1);
    // Next switched to track 1. Back has to undo that, or the pages after a new choice would
    // follow the display matching order; the selection itself stays.
    window->BackButton()->click();
    EXPECT_EQ(shown(), 4);
    EXPECT_EQ(track(), 0);
    EXPECT_EQ(selection(), "0off- 1off- 2on#");
    EXPECT_TRUE(app::WizardState::shared().workflowStudio) << "Back keeps the flags";
}

TEST_F(Workflow, NothingSelectedBeepsAndStays)
{
    reachPageFour();
    // Presses and clicks leave one option on, so the state without a selection is made by calling
    // the page directly.
    workflow().UnselectRects(7);
    EXPECT_EQ(selection(), "0off- 1off- 2off-");
    window->NextButton()->click();
    EXPECT_EQ(app.beeps, 1);
    EXPECT_EQ(shown(), 4);

    // Help still opens for the page after the refused Next.
    window->HelpButton()->click();
    EXPECT_EQ(app.helpFiles.last(), "INF_SelectWorkflow.htm");
}

TEST_F(Workflow, RoutesWithTheOtherModes)
{
    // Level 1 opens on page 12 directly, without the stop at page 54 that level 2 makes.
    openAt(1, "True");
    ASSERT_EQ(shown(), 12);
    window->NextButton()->click();
    EXPECT_NE(shown(), 4) << "level 1 has no page 4";

    struct Row {
        int mode, next;
    } rows[] = {{1, 12}, {0, 25}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        delete window;
        reachPageFour();
        // The mode is changed after page 4 is reached, so it affects nothing but the step from
        // there. The same fresh choice that led to 47 above now leads to 12 or 25.
        app.flavor = row.mode;
        window->NextButton()->click();
        EXPECT_EQ(shown(), row.next);
        EXPECT_TRUE(app::WizardState::shared().workflowWizard);
    }
}

TEST_F(Workflow, MenuItemsReachTheHandlersOfThePageBase)
{
    reachPageFour();
    // An unknown command is reported as not handled, and the page stays usable for the next one.
    EXPECT_FALSE(workflow().handleMenuItem("MenuItemNoSuchCommand"));
    EXPECT_TRUE(workflow().handleMenuItem("MenuItemGoWelcome"));
    EXPECT_EQ(shown(), 12);
    // The welcome command has brought page 12 to the front, so the second command goes to that
    // page's own handler.
    EXPECT_TRUE(intro().handleMenuItem("MenuItemMatchDisplays"));
    EXPECT_EQ(track(), 1);
}

TEST_F(Workflow, TablesOfBothPagesPassTheCheck)
{
    openAt(2);
    QStringList checked;
    for (const auto& declared : ui::builder::declaredWindows()) {
        // The program declares more windows than these two; the rest are passed over.
        if (declared.name != "INF_Introduction" && declared.name != "INF_SelectInterface")
            continue;
        checked << declared.name;
        const QStringList faults = ui::builder::checkWindow(declared, world.kinds, &zentyr::test::catalogueText);
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    }
    // Without this count a renamed window would be skipped by the loop and the test would pass
    // having checked nothing.
    EXPECT_EQ(checked.size(), 2);
}

TEST_F(Workflow, OwnPicturesAreDrawnAtTheirSize)
{
    // The three backdrops have exactly the icon sizes that the layout test expects, 213, 195 and
    // 182 by 121, so they are drawn without scaling.
    const struct {
        const char* name;
        QSize size;
    } rows[] = {{"Warmup_Small", {81, 76}},
                {"Lighting_Small", {81, 76}},
                {"DisplayCtls_Small", {81, 76}},
                {"Plugin_Small", {81, 76}},
                {"Backdrop_WorkflowWizard", {213, 121}},
                {"Backdrop_WorkflowStudio", {195, 121}},
                {"Backdrop_WorkflowExpert", {182, 121}}};
    for (const auto& row : rows)
        EXPECT_EQ(pagePicture(row.name).size(), row.size) << row.name;
    // An unknown name gives a null picture.
    EXPECT_TRUE(pagePicture("NoSuchPicture").isNull());
}

}  // namespace
}  // namespace zentyr::pages::test

namespace zentyr::pages::test {
namespace {

// Our help pages lie where the help lookup reads them, in the build's "Support" folder.
TEST(OpeningPagesHelp, EveryPageAndControlHelpIsFound)
{
    const QString support = zentyr::test::binPath("Support");
    const base::HelpLocation location{support, support + "/Help Files", "ENU"};
    for (const char* page : {"INF_Welcome.htm", "INF_SelectWorkflow.htm", "INF_LearnCM.htm",
                             "INF_SoftproofWorkflow.htm", "INF_SoftproofStart.htm", "HLP_Softproof.htm"}) {
        // The lookup may return no path, so the result is tested before it is dereferenced, and
        // the file itself has to exist as well.
        const base::Folder file = base::Utils::helpPageFile(location, page);
        EXPECT_TRUE(file && QFile::exists(*file)) << page;
    }
    // The control names are the ones the pages ask help for on hovering, such as m_WorkflowRect0,
    // so a renamed control needs its help file renamed too.
    const struct {
        const char* page;
        const char* control;
    } controls[] = {{"INF_Welcome.htm", "WarmupRect"},
                    {"INF_Welcome.htm", "LightingRect"},
                    {"INF_Welcome.htm", "DisplayCtlsRect"},
                    {"INF_Welcome.htm", "PluginRect"},
                    {"INF_Welcome.htm", "learn_about"},
                    {"INF_SelectWorkflow.htm", "m_WorkflowRect0"},
                    {"INF_SelectWorkflow.htm", "m_WorkflowRect1"},
                    {"INF_SelectWorkflow.htm", "m_WorkflowRect2"},
                    {"INF_SoftproofWorkflow.htm", "AttachmentRect0"},
                    {"INF_SoftproofWorkflow.htm", "AttachmentRect1"},
                    {"INF_SoftproofStart.htm", "HelpRectangle1"},
                    {"INF_SoftproofStart.htm", "HelpRectangle2"},
                    {"INF_SoftproofStart.htm", "HelpRectangle3"},
                    {"INF_SoftproofStart.htm", "InstallProfilesButton"},
                    {"INF_SoftproofStart.htm", "InstructionsButton"}};
    for (const auto& row : controls) {
        const base::Folder file = base::Utils::GetControlHelpFile(location, row.page, row.control);
        EXPECT_TRUE(file && QFile::exists(*file)) << row.page << " " << row.control;
    }
}

}  // namespace
}  // namespace zentyr::pages::test
