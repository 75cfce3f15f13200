// The make-and-model page in the real main window over the real libraries and the real page
// order: the layout before the first entry, the popup's rows after Open, entering by a table of
// what the record, the monitor database (made by the database tool) and the display's name
// know, the page skipped for a display the database knows, Next with missing values (the
// warning, nothing stored) and with both (the record read back), "Other" through the scripted
// dialog, and the help of the popup and the field.
#include "tests/zentyrcal/pages/DisplaySetupFixture.h"

#include "zentyrcal/pages/TGT_MakeModel.h"

namespace zentyr::pages::test {
namespace {

// Helpers for one display's make and model. Entering is often repeated by calling OnSetActive()
// directly, which fills the page again from the record, the database and the name without any
// navigation.
class MakeModelPage : public DisplaySetup {
protected:
    // Looks the page up on each call instead of keeping it, because some tests delete the window
    // and start a second one, which would leave a kept reference dangling.
    TGT_MakeModel& page() { return *static_cast<TGT_MakeModel*>(sheet().page(TGT_MakeModel::kNumber)); }
    QString selected() { return page().ManufPopup()->List(page().ManufPopup()->ListIndex()); }
    // Selecting a row by code runs the same handling as a user's choice, before the call returns.
    // Picking "Other" therefore opens its dialog inside this call, and the answer must be queued
    // first.
    void pick(int row) { page().ManufPopup()->setListIndex(row); }
    // Empties the stored pair but leaves the display's names, so a following entry can still find
    // a maker or model in the name.
    void clearRecord()
    {
        for (const char* key : {"Manufacturer", "Model"})
            set(0, key, "");
    }
};

TEST_F(MakeModelPage, LayoutAndRows)
{
    start(1);
    // A second page is built straight from the factory and never entered, which shows the state
    // before Open: the field still says "Please Select" and mNext starts out true. The unique_ptr
    // owns it, apart from the sheet's own page.
    auto pageFactory = wizardPageFactory(pagesContext(), dialogs);
    std::unique_ptr<app::WizardPage> fresh(pageFactory(TGT_MakeModel::kNumber));
    auto& built = *static_cast<TGT_MakeModel*>(fresh.get());
    EXPECT_EQ(built.ScreenTitle()->text(), "Make and Model");
    EXPECT_EQ(built.MakeModel_()->text(), "Identify the manufacturer and model of your desktop display");
    EXPECT_EQ(built.Make_()->text(), "Select the desktop display Manufacturer");
    EXPECT_EQ(built.Model_()->text(), "Enter the desktop display Model");
    EXPECT_EQ(built.ManufPopup()->geometry(), QRect(190, 214, 218, 20));
    EXPECT_EQ(built.ModelField()->pos(), QPoint(195, 283));
    EXPECT_EQ(built.ModelField()->text(), "Please Select");
    EXPECT_TRUE(built.mNext);

    openAt(TGT_MakeModel::kNumber);
    TGT_MakeModel& p = page();
    // Rows 0 to 39 are the fixed ones, ending in a separator. The count is a lower bound because
    // makers that are not listed are appended after row 39. Other tests pick rows by number (1
    // Acer, 7 Dell, 37 a separator, 38 "Other"), so a change in this order affects them too.
    ASSERT_GE(p.ManufPopup()->ListCount(), 40);
    EXPECT_EQ(p.ManufPopup()->List(0), "Please Make Selection");
    EXPECT_EQ(p.ManufPopup()->List(1), "Acer");
    EXPECT_EQ(p.ManufPopup()->List(3), "Apple");
    EXPECT_EQ(p.ManufPopup()->List(36), "Westinghouse");
    EXPECT_TRUE(p.ManufPopup()->isSeparator(37));
    EXPECT_EQ(p.ManufPopup()->List(38), "Other");
    EXPECT_TRUE(p.ManufPopup()->isSeparator(39));
    EXPECT_EQ(p.ManufPopup()->nextInFocusChain(), p.ModelField()) << "Tab goes from the popup to the field";
}

// The sources are tried in order: the record's pair, then the database, then the display's name.
// In the first case the database says LG/W2252, yet Dell U2412M from the record is shown.
TEST_F(MakeModelPage, EnteringByATable)
{
    const struct {
        const char* name;
        const char* make;
        const char* model;
        const char* displayName;
        const char* listed;  // what the monitor database knows of the display ("" no database)
        int64_t apple;
        const char* shownMake;
        const char* shownModel;
    } cases[] = {
        {"the record's pair", "Dell", "U2412M", "", "LG/W2252", 0, "Dell", "U2412M"},
        {"a case-different maker selects the list row", "dell", "U2412M", "", "", 0, "Dell", "U2412M"},
        {"the monitor list's pair", "", "", "", "Eizo/CG277", 0, "Eizo", "CG277"},
        {"a maker without a model takes the name's model", "NEC", "", "Dell P2414H-2", "", 0, "NEC", "P2414H"},
        {"the maker from the name", "", "", "Samsung S27 Series", "", 0, "Samsung", "S27"},
        {"nothing known", "", "", "", "", 0, "Please Make Selection", ""},
        {"nothing known on the maker's own display", "", "", "", "", 1, "Apple", ""},
        {"a generic name leaves the model empty", "", "", "Default Monitor", "", 0, "Please Make Selection", ""},
    };
    start(1);
    openAt(TGT_MakeModel::kNumber);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set(0, "Manufacturer", c.make);
        set(0, "Model", c.model);
        set(0, "DisplayName", c.displayName);
        // Splitting "LG/W2252" gives two parts and a database is written. Splitting the empty
        // string gives one empty part, so the size is 1 and the database is removed, which also
        // clears the one left by an earlier case.
        const QStringList listed = QString(c.listed).split('/');
        if (listed.size() == 2)
            writeMonitorDatabase(listed[0], listed[1]);
        else
            removeMonitorDatabase();
        current().setAppleDisplay(c.apple);
        // Enters the page again in place, so each case is filled from the values just set while
        // the same page stays shown.
        page().OnSetActive();
        EXPECT_EQ(selected(), c.shownMake);
        EXPECT_EQ(page().ModelField()->text(), c.shownModel);
        EXPECT_TRUE(page().ModelField()->isVisible());
    }
    // "apple" found in the name marks the display; from the record it does not.
    current().setAppleDisplay(0);
    set(0, "Manufacturer", "");
    set(0, "Model", "");
    set(0, "DisplayName", "Apple Studio");
    removeMonitorDatabase();
    page().OnSetActive();
    EXPECT_EQ(current().mIsAppleDisplay(), 1);
    // Set back to 0, since the entry above has just made it 1 and the next two checks could not
    // otherwise tell a new mark from the old one.
    current().setAppleDisplay(0);
    // The name is still "Apple Studio" here. That the flag stays 0 shows that the database's pair
    // is taken before the name is searched.
    writeMonitorDatabase("Apple", "Studio Display");
    page().OnSetActive();
    EXPECT_EQ(selected(), "Apple");
    EXPECT_EQ(current().mIsAppleDisplay(), 0) << "from the database";
    removeMonitorDatabase();
    set(0, "Manufacturer", "Apple");
    set(0, "Model", "Studio");
    // With the database gone and the name still containing "Apple", a flag of 0 shows that the
    // record's complete pair also comes before the name.
    page().OnSetActive();
    EXPECT_EQ(current().mIsAppleDisplay(), 0) << "from the record";

    // A maker that is no row is appended after the last separator, and found again later.
    set(0, "Manufacturer", "Acme");
    page().OnSetActive();
    const int rows = page().ManufPopup()->ListCount();
    EXPECT_EQ(page().ManufPopup()->List(rows - 1), "Acme");
    // mCount holds the index of the last row, not the number of rows: with 41 rows it is 40.
    EXPECT_EQ(page().mCount, rows - 1);
    // The second entry must find the appended row again; adding it once more would make the list
    // grow with each visit.
    page().OnSetActive();
    EXPECT_EQ(page().ManufPopup()->ListCount(), rows);
}

// Types 3 and -1 are worded as a laptop, 2 as a projector, and both 1 and 0 as a desktop display.
// The texts are chosen on entry, hence the OnSetActive() after each change of type.
TEST_F(MakeModelPage, InstructionTextsByType)
{
    start(1);
    openAt(TGT_MakeModel::kNumber);
    const struct {
        int64_t type;
        const char* first;
    } cases[] = {{3, "Identify the manufacturer and model of your laptop"},
                 {-1, "Identify the manufacturer and model of your laptop"},
                 {2, "Identify the manufacturer and model of your projector"},
                 {1, "Identify the manufacturer and model of your desktop display"},
                 {0, "Identify the manufacturer and model of your desktop display"}};
    for (const auto& c : cases) {
        current().SetMonitorType(c.type);
        page().OnSetActive();
        EXPECT_EQ(page().MakeModel_()->text(), c.first) << c.type;
    }
    // Relies on the loop's last case, type 0, which leaves the desktop wording in place.
    EXPECT_EQ(page().Model_()->text(), "Enter the desktop display Model");
}

TEST_F(MakeModelPage, NextChecksBothValuesAndStoresOnlyCompleteOnes)
{
    start(1);
    set(0, "DisplayName", "Zentyr Panel-2");
    set(0, "DisplayNameUser", "-1");  // never named by the user
    openAt(TGT_MakeModel::kNumber);
    // Emptied after opening and then entered again, so the page starts with no maker and no model.
    // "Zentyr Panel-2" names no maker of the list, which leaves the popup on its prompt row.
    clearRecord();
    page().OnSetActive();
    ASSERT_EQ(selected(), "Please Make Selection");
    page().ModelField()->setText("U2412M");
    // Queued before the click because the warning is opened and answered while the click is still
    // being handled.
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    window->NextButton()->click();
    EXPECT_EQ(shown(), TGT_MakeModel::kNumber);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].message, "Please be sure you have specified both Manufacturer and Model");
    EXPECT_EQ(dialogs.shown()[0].placement, 6);
    EXPECT_EQ(value(0, "Manufacturer"), "") << "nothing stored";
    // mNext was true when the page was built. A refused Next clears it, and OnKillActive() then
    // holds the page against other ways of leaving it.
    EXPECT_FALSE(page().mNext);
    EXPECT_FALSE(page().OnKillActive()) << "a jump is refused until a Next succeeds";

    pick(7);  // Dell
    // The opposite gap: a maker is picked but the model is empty. The second warning brings the
    // count to 2.
    page().ModelField()->setText("");
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    window->NextButton()->click();
    EXPECT_EQ(shown(), TGT_MakeModel::kNumber);
    EXPECT_EQ(dialogs.shown().size(), 2u);

    // A letter outside ASCII and the characters <, & and > must come back from the record exactly
    // as typed.
    page().ModelField()->setText(QString::fromUtf8("Ü2412M <&>"));
    window->NextButton()->click();
    EXPECT_EQ(shown(), 15) << "the identification track goes on to the display controls";
    EXPECT_EQ(stored(0, "Manufacturer"), "Dell");
    EXPECT_EQ(stored(0, "Model"), QString::fromUtf8("Ü2412M <&>"));
    // The number comes from the display's name: "Zentyr Panel-2" ends in -2, so the new name is
    // the maker, the model and then -2. It is written because the user's name was set to -1 above.
    EXPECT_EQ(stored(0, "DisplayNameUser"), QString::fromUtf8("Dell Ü2412M <&>-2")) << "with the name's number";
}

TEST_F(MakeModelPage, BackStoresNothingAndTheLevelZeroRouteGoesOnToThePlaceTheSensorPage)
{
    start(1);
    clearRecord();
    // Starts one page earlier and arrives by Next, so that Back has page 25 to return to.
    openAt(25);
    window->NextButton()->click();
    ASSERT_EQ(shown(), TGT_MakeModel::kNumber);
    pick(7);
    page().ModelField()->setText("U2412M");
    window->BackButton()->click();
    EXPECT_EQ(shown(), 25);
    EXPECT_EQ(value(0, "Manufacturer"), "");
    EXPECT_EQ(value(0, "Model"), "");
    delete window;
    // The wizard state is shared by the whole process and outlives the window. Without the reset,
    // the second half would begin with the first half's track and position.
    app::WizardState::shared().reset();

    // Level 0: 25, 51, then the place-the-sensor page (a stand-in here) on the normal track.
    start(1, 0);
    clearRecord();
    openAt(25, app::kTrackNormal);
    window->NextButton()->click();
    ASSERT_EQ(shown(), TGT_MakeModel::kNumber);
    pick(7);
    page().ModelField()->setText("U2412M");
    window->NextButton()->click();
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(app::WizardState::shared().track(), app::kTrackNormal);
    EXPECT_EQ(stored(0, "Manufacturer"), "Dell");
    // Unlike the test above, the user's name here is a real one and not -1, so storing the pair
    // leaves it alone.
    EXPECT_EQ(stored(0, "DisplayNameUser"), "Left") << "the user's own name stays";
}

TEST_F(MakeModelPage, ADisplayTheDatabaseKnowsSkipsThePageUnlessControlIsHeld)
{
    const struct {
        const char* name;
        bool control;
        int shownAfter;
    } cases[] = {{"skipped", false, 15}, {"Control held", true, TGT_MakeModel::kNumber}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(1);
        clearRecord();
        writeMonitorDatabase("Eizo", "CG277");
        // Set before Next is clicked, since that click decides whether page 51 is skipped.
        app.control = c.control;
        openAt(25);
        window->NextButton()->click();
        EXPECT_EQ(shown(), c.shownAfter);
        EXPECT_EQ(stored(0, "Manufacturer"), "Eizo") << "the listed pair is stored either way";
        EXPECT_EQ(stored(0, "Model"), "CG277");
        // The page's own contents are checked just in the case that shows it; in the other case
        // the wizard has already gone on to page 15.
        if (c.control) {
            EXPECT_EQ(selected(), "Eizo");
            EXPECT_EQ(page().ModelField()->text(), "CG277");
        }
        delete window;
        app::WizardState::shared().reset();
    }

    // A database that cannot be read or does not know the display: the page, from the name.
    const struct {
        const char* name;
        std::function<void()> database;
    } unknown[] = {
        {"cut short",
         [] {
             // Ten bytes are all the file holds. It is closed when the lambda returns, so the
             // bytes are on disk before the page looks for them. A failed ASSERT leaves the lambda
             // but not the test.
             QFile file(store::MonitorList::databasePath());
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write("0123456789");
         }},
        {"another panel", [this] { writeMonitorDatabase("Eizo", "CG277"); }},
    };
    for (const auto& u : unknown) {
        SCOPED_TRACE(u.name);
        start(1);
        clearRecord();
        set(0, "DisplayName", "Samsung S27 Series");
        // Combining the id with a nonzero constant by exclusive or always gives a different id,
        // whatever the fixture's value is.
        if (std::string(u.name) == "another panel")
            displays[0].productId ^= 0x5A5A;  // the database is written for other ids
        u.database();
        // The cases above end with Control held, which would show the page for another reason and
        // hide what is tested here.
        app.control = false;
        openAt(25);
        window->NextButton()->click();
        EXPECT_EQ(shown(), TGT_MakeModel::kNumber);
        EXPECT_EQ(selected(), "Samsung");
        EXPECT_EQ(page().ModelField()->text(), "S27");
        // A maker and model found in the name are merely proposed: they appear on the page, but
        // the record stays empty until Next succeeds.
        EXPECT_EQ(value(0, "Manufacturer"), "");
        delete window;
        app::WizardState::shared().reset();
    }
}

TEST_F(MakeModelPage, HoveringThePopupAndTheFieldAsksForTheirHelp)
{
    start(1);
    openAt(TGT_MakeModel::kNumber);
    // Opening the page may already have asked for help, so the list is emptied to leave the two
    // hovers alone in it.
    helpAsked.clear();
    hover(page().ManufPopup());
    hover(page().ModelField());
    EXPECT_EQ(helpAsked, (QStringList{"51:ManufPopup", "51:ModelField"}));

    EXPECT_EQ(missingHelpPages("TGT_MakeModel.htm", {"ManufPopup", "ModelField"}), QStringList{});
}

TEST_F(MakeModelPage, OtherAddsATypedMakerOrReturnsToTheDisplaysOwn)
{
    start(1);
    openAt(TGT_MakeModel::kNumber);
    set(0, "Manufacturer", "Dell");
    set(0, "Model", "U2412M");
    page().OnSetActive();
    ASSERT_EQ(selected(), "Dell");
    // Counted before "Other" adds a row. As rows count from 0, this number is also the index the
    // new row will get, which the check of mOldManufIndex uses.
    const int rows = page().ManufPopup()->ListCount();

    dialogs.enqueue(ui::ScriptedAnswer::press("OK").typing("Acme"));
    pick(38);
    EXPECT_EQ(page().ManufPopup()->ListCount(), rows + 1);
    EXPECT_EQ(selected(), "Acme");
    EXPECT_EQ(page().mOldManufIndex, rows);

    // An ordinary row opens no dialog, so nothing is queued for it. It makes Acer the last choice,
    // so that the cancelled dialog can be seen to go back to Dell instead.
    pick(1);  // Acer
    dialogs.enqueue(ui::ScriptedAnswer::press("Cancel"));
    pick(38);
    EXPECT_EQ(selected(), "Dell") << "back to the display's own row, not to Acer";

    // A separator is handled like a cancelled "Other": the selection returns to the record's
    // maker. No dialog opens, so the count stays at 2.
    pick(37);  // a separator selected by code
    EXPECT_EQ(selected(), "Dell");
    EXPECT_EQ(dialogs.shown().size(), 2u);
}

}  // namespace
}  // namespace zentyr::pages::test
