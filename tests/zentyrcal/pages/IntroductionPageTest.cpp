// The home page in the real main window: its layout, checklist and plain modes by the stored
// "followSteps", the Back button, the one-time text measurements and the link.
#include "tests/zentyrcal/pages/OpeningPagesFixture.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QMap>
#include <QTest>

namespace zentyr::pages::test {
namespace {

using ui::builder::RectangleShape;

// The position in this list is the item number that CheckBox1 and UpdateRect use, so the order
// must stay in step with the page.
constexpr const char* kRects[] = {"WarmupRect", "LightingRect", "DisplayCtlsRect", "PluginRect"};

// openAt takes the start mode and the stored "followSteps" text, and leaving the text out means it
// is missing. A test that opens several windows deletes each one before the next openAt.
class Introduction : public OpeningPages {
protected:
    RectangleShape* rect(int item) { return intro().rectangle(QString::fromLatin1(kRects[item])); }
    QList<uint32_t> fills()
    {
        // The colours come back in item order, so one comparison shows that the expected panel
        // changed and that the others did not.
        QList<uint32_t> all;
        for (int item = 0; item < 4; ++item)
            all.append(fillOf(rect(item)));
        return all;
    }
    QRect at(const char* name) { return place(&intro(), intro().controls().widget(QString::fromLatin1(name))); }
    // The point lies near the right edge, 5 below the panel's top. In the first panel the title
    // starts 7 below (174 - 167), so the press lands on the background.
    void pressOn(int item) { QTest::mousePress(rect(item), Qt::LeftButton, {}, QPoint(780, 5)); }
    void tick(std::initializer_list<int> items)
    {
        // Sets the state without a mouse event, so the fills checked later follow the box's state
        // and not a click.
        for (int item : items)
            intro().CheckBox1(item)->setChecked(true);
    }
};

TEST_F(Introduction, LayoutRightAfterCreation)
{
    openAt(2);  // the wizard opens on page 54: page 12 is not entered yet
    const auto& entries = intro().controls().entries();
    // The four check boxes share one name, so 31 entries give 31 - 3 = 28 different names.
    ASSERT_EQ(entries.size(), 31u);
    QMap<QString, int> names;
    for (const auto& entry : entries)
        ++names[entry.name];
    EXPECT_EQ(names.size(), 28);
    EXPECT_EQ(names.value("CheckBox1"), 4);

    // Neighbouring panels overlap by one pixel: 167 + 80 = 247 against a top of 246, and the same
    // holds for the next two. A box sits 21 below the top of its panel, for example 188 - 167.
    const int tops[] = {167, 246, 333, 477}, heights[] = {80, 88, 145, 90}, boxTops[] = {188, 267, 354, 498};
    for (int item = 0; item < 4; ++item) {
        SCOPED_TRACE(kRects[item]);
        EXPECT_EQ(place(&intro(), rect(item)), QRect(172, tops[item], 800, heights[item]));
        // This fill belongs to the time before the first entry; once the page has been entered the
        // panels carry the unselected fill instead.
        EXPECT_EQ(fillOf(rect(item)), kPanelFill);
        QCheckBox* box = intro().CheckBox1(item);
        ASSERT_NE(box, nullptr);
        // The box is a child of its panel, yet place() answers in page coordinates, so the two can
        // be compared directly.
        EXPECT_EQ(box->parentWidget(), rect(item));
        EXPECT_EQ(place(&intro(), box).topLeft(), QPoint(346, boxTops[item]));
        EXPECT_FALSE(box->isChecked());
    }
    EXPECT_EQ(at("WarmupTitle"), QRect(381, 174, 572, 24));
    EXPECT_EQ(intro().label(u"WarmupTitle")->font().pixelSize(), 16);
    EXPECT_EQ(intro().label(u"WarmupDesc")->font().pixelSize(), 14);
    // The mask drops the alpha byte that rgb() carries in its top eight bits.
    EXPECT_EQ(intro().label(u"WarmupDesc")->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF, kDescriptionColor);
    // The dash has a label of its own 14 pixels left of the text, so a text that wraps stays
    // indented. Both labels therefore have to move together.
    EXPECT_EQ(at("DisplayCtlsDesc3a").left(), 389);
    EXPECT_EQ(at("DisplayCtlsDesc3").left(), 403);
    EXPECT_EQ(intro().label(u"DisplayCtlsDesc3a")->text(), "-");
    // Hidden controls still have their geometry, so their places can be checked too.
    EXPECT_TRUE(intro().HelpButton()->isHidden());
    EXPECT_EQ(at("HelpButton").topLeft(), QPoint(1038, 29));
    EXPECT_TRUE(intro().controls().widget(u"learn_about")->isHidden());
    EXPECT_EQ(at("learn_about"), QRect(173, 571, 402, 40));
    EXPECT_TRUE(intro().LearnCM()->font().underline());
    EXPECT_EQ(intro().LearnCM()->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_TRUE(intro().label(u"WarmupDesc")->text().endsWith('\r'));
    EXPECT_EQ(at("ScreenTitle"), QRect(174, 81, 798, 28));
    // Table sizes are points of a 72-per-inch layout, so the 20-point title fits its 28-high label,
    // and an inactive window does not dim it.
    const QLabel* title = intro().label(u"ScreenTitle");
    EXPECT_EQ(title->font().pixelSize(), 20);
    EXPECT_LE(QFontMetrics(title->font()).height(), 28);
    EXPECT_EQ(title->palette().color(QPalette::Inactive, QPalette::WindowText),
              title->palette().color(QPalette::Active, QPalette::WindowText));
    EXPECT_EQ(intro().geometry(), QRect(0, 0, 999, 677));
    // Both flags stay off until the texts have been measured, which happens no earlier than
    // showing or painting the page.
    EXPECT_FALSE(intro().fAdjustedItems);
    EXPECT_FALSE(intro().fAdjustedLabelSize);
}

TEST_F(Introduction, ChecklistModeRefusesNextUntilAllFourAreTicked)
{
    // Three ticks are refused just like none: Next wants all four.
    struct Row {
        const char* name;
        std::initializer_list<int> ticked;
        bool refused;
    } rows[] = {
        {"items 0, 1 and 3", {0, 1, 3}, true},
        {"none", {}, true},
        {"all four", {0, 1, 2, 3}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        openAt(1, "False");
        ASSERT_EQ(shown(), 12);
        for (int item = 0; item < 4; ++item)
            EXPECT_FALSE(intro().CheckBox1(item)->isHidden());
        EXPECT_EQ(fills(), (QList<uint32_t>{kUnselectedFill, kUnselectedFill, kUnselectedFill, kUnselectedFill}));
        tick(row.ticked);
        // Queued before the click, since the message is answered while the click is still being
        // handled.
        if (row.refused)
            dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
        const size_t before = dialogs.shown().size();
        window->NextButton()->click();
        if (row.refused) {
            ASSERT_EQ(dialogs.shown().size(), before + 1);
            const auto& box = dialogs.shown().back();
            EXPECT_EQ(box.message,
                      "Check all boxes before continuing. Checkboxes will only appear the first time the "
                      "software is run.");
            EXPECT_EQ(box.buttons, QStringList{"OK"});
            EXPECT_EQ(shown(), 12);
            // A refused Next leaves the stored text alone, so the checklist comes again; the
            // accepted one below stores "True", which selects the plain mode at the next start.
            EXPECT_EQ(stored("followSteps"), "False");
        } else {
            EXPECT_EQ(dialogs.shown().size(), before);
            EXPECT_NE(shown(), 12);
            EXPECT_EQ(stored("followSteps"), "True");
        }
        // Picks out the case with items 0, 1 and 3, the one that shows selected and unselected
        // panels side by side.
        if (row.ticked.size() == 3) {
            EXPECT_EQ(fills(), (QList<uint32_t>{kSelectedFill, kSelectedFill, kUnselectedFill, kSelectedFill}));
        }
        delete window;
    }
}

TEST_F(Introduction, ChecklistModeFocusAndRectanglePresses)
{
    openAt(1);  // "followSteps" missing
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    intro().OnSetActive();
    // focusWidget() names the child that holds the focus within the window, even if the desktop
    // has not made the window active.
    EXPECT_EQ(window->focusWidget(), intro().CheckBox1(0));

    pressOn(2);
    EXPECT_TRUE(intro().CheckBox1(2)->isChecked());
    EXPECT_EQ(fills(), (QList<uint32_t>{kUnselectedFill, kUnselectedFill, kSelectedFill, kUnselectedFill}));
    pressOn(2);
    EXPECT_FALSE(intro().CheckBox1(2)->isChecked());
    EXPECT_EQ(fills(), (QList<uint32_t>{kUnselectedFill, kUnselectedFill, kUnselectedFill, kUnselectedFill}));

    const QList<uint32_t> before = fills();
    // 4 and -1 are the nearest indices outside 0 to 3; both are ignored.
    intro().UpdateRect(4);
    intro().UpdateRect(-1);
    EXPECT_EQ(fills(), before);

    for (auto* button : {window->BackButton(), window->ActionButton()}) {
        // The page sets cancel to refuse a button. All boxes are unticked at this point, a state
        // in which Next is refused, while Back and Action go through.
        bool cancel = false;
        intro().OnButtonClick(cancel, button == window->BackButton() ? app::kButtonBack : app::kButtonAction);
        EXPECT_FALSE(cancel);
    }
}

TEST_F(Introduction, PlainModeByStoredText)
{
    // The comparison ignores case but does not trim: "TRUE" selects the plain mode, " true" with
    // its leading space does not, and neither do "1" and an empty text.
    struct Row {
        const char* stored;
        bool plain;
    } rows[] = {{"True", true}, {"TRUE", true}, {"true", true}, {" true", false}, {"1", false}, {"", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored);
        openAt(1, row.stored);
        ASSERT_EQ(shown(), 12);
        EXPECT_EQ(intro().CheckBox1(0)->isHidden(), row.plain);
        if (row.plain) {
            for (int item = 0; item < 4; ++item)
                EXPECT_TRUE(intro().CheckBox1(item)->isHidden());
            // Without the boxes the texts move into the free space: the title starts 36 further
            // left (381 - 345) and grows from 572 to 614.
            EXPECT_EQ(at("WarmupTitle"), QRect(345, 174, 614, 24));
            EXPECT_EQ(at("DisplayCtlsDesc2a").left(), 345);
            EXPECT_EQ(at("DisplayCtlsDesc2a").width(), 10);
            EXPECT_EQ(at("DisplayCtlsDesc4").left(), 356);
            EXPECT_EQ(fills(), (QList<uint32_t>{kUnselectedFill, kUnselectedFill, kUnselectedFill, kUnselectedFill}));
            // With its box hidden a panel no longer reacts to a press.
            pressOn(1);
            EXPECT_FALSE(intro().CheckBox1(1)->isChecked());
            EXPECT_EQ(fillOf(rect(1)), kUnselectedFill);
            window->NextButton()->click();
            // No box is ticked here, so the silence shows that the demand for all four belongs to
            // the checklist mode alone.
            EXPECT_TRUE(dialogs.shown().empty());
            EXPECT_NE(shown(), 12);
        } else {
            EXPECT_EQ(at("WarmupTitle").left(), 381);
        }
        delete window;
    }
}

TEST_F(Introduction, BackButtonShownOnEntryOnlyAtLevelTwoAndAfterLeaving)
{
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        openAt(mode, "True");
        // Mode 2 opens on page 54, so one step forward is needed to reach the home page; the other
        // modes start there.
        if (mode == 2)
            sheet().page(54)->WP_Next();
        ASSERT_EQ(shown(), 12);
        EXPECT_EQ(!window->BackButton()->isHidden(), mode == 2);
        // Hidden by hand, so that in mode 2 as well its return can only come from leaving the
        // page.
        window->BackButton()->hide();
        intro().WP_Go(21);
        EXPECT_FALSE(window->BackButton()->isHidden());
        delete window;
    }
}

TEST_F(Introduction, OneTimeMeasurementsFollowTheTranslation)
{
    const QString wide(120, QChar('W'));
    // A line is 20 high. A wide contrast line grows to 40 and pushes both lines below it down by
    // 20 (405 to 425, 425 to 445); a wide second line pushes the last one by another 20, to 465.
    struct Row {
        const char* name;
        bool desc2Wide, desc3Wide;
        int desc3Top, desc4Top;
        int desc2Height;
    } rows[] = {
        {"short texts", false, false, 405, 425, 20},
        {"contrast line too wide", true, false, 425, 445, 40},
        {"both lines too wide", true, true, 425, 465, 40},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Replaced before openAt, because the page takes its texts when it is built. All other
        // keys still come from the catalogue.
        world.context.build.texts = [&](QStringView key) -> std::optional<QString> {
            if (key == u"Vosk3_10_Strings.IDS_Display_Ctls_Desc2")
                return row.desc2Wide ? wide : QString("Reset");
            if (key == u"Vosk3_10_Strings.IDS_Display_Ctls_Desc3")
                return row.desc3Wide ? wide : QString("6500K");
            return zentyr::test::catalogueText(key);
        };
        openAt(1);
        // Called directly, as the window is never shown in this test.
        intro().Event_Paint();
        EXPECT_TRUE(intro().fAdjustedItems);
        EXPECT_EQ(at("DisplayCtlsDesc2").height(), row.desc2Height);
        EXPECT_EQ(at("DisplayCtlsDesc3").top(), row.desc3Top);
        EXPECT_EQ(at("DisplayCtlsDesc3a").top(), row.desc3Top);
        EXPECT_EQ(at("DisplayCtlsDesc4").top(), row.desc4Top);
        EXPECT_EQ(at("DisplayCtlsDesc4a").top(), row.desc4Top);
        const QLabel* link = intro().LearnCM();
        // The link is as wide as its text plus 30, cut to whole pixels, so its width depends on
        // the translation and the font.
        EXPECT_EQ(link->width(), static_cast<int>(QFontMetricsF(link->font()).horizontalAdvance(link->text()) + 30.0));

        intro().Event_Paint();  // a second paint changes nothing
        EXPECT_EQ(at("DisplayCtlsDesc4").top(), row.desc4Top);
        EXPECT_EQ(at("DisplayCtlsDesc2").height(), row.desc2Height);

        // Opening clears both flags, so the next paint measures again.
        intro().Event_Open();
        EXPECT_FALSE(intro().fAdjustedItems);
        EXPECT_FALSE(intro().fAdjustedLabelSize);
        delete window;
    }
}

TEST_F(Introduction, ShowingThePageMeasuresBeforeItsFirstPaint)
{
    openAt(1);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Nothing calls Event_Paint here: showing the window must be enough to set both flags.
    EXPECT_TRUE(intro().fAdjustedItems);
    EXPECT_TRUE(intro().fAdjustedLabelSize);
}

TEST_F(Introduction, LinkHoverExitAndPress)
{
    openAt(1);
    QLabel* link = intro().LearnCM();
    // Hand-made events go straight to the label, so the result does not depend on where the real
    // pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(link, &enter);
    // The hand is set on the page, not on the label, so leaving the link has to put the arrow
    // back.
    EXPECT_EQ(intro().cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(link->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF, kCustomLinkColor);
    // Looks for the entry anywhere in the list, since opening the page may have asked for other
    // help before.
    EXPECT_TRUE(helpAsked.contains("12:learn_about")) << helpAsked.join(",").toStdString();

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    EXPECT_EQ(intro().cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(link->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF, kCustomTextColor);

    QTest::mousePress(link, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(app.helpFiles, QStringList{"INF_LearnCM.htm"});

    window->HelpButton()->click();
    // The Help button opens the page's own help file, added after the one the link opened.
    EXPECT_EQ(app.helpFiles.last(), "INF_Welcome.htm");
}

}  // namespace
}  // namespace zentyr::pages::test
