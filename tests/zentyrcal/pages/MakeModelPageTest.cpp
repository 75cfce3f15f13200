// The make-and-model page in the real main window over the real libraries: the layout before
// the first entry, the popup's rows after Open, entering by a table of what the record, the
// monitor list and the display's name know, Next with missing values (the warning, nothing
// stored) and with both (the record read back), and "Other" through the scripted dialog.
#include "tests/zentyrcal/pages/DisplaySetupFixture.h"

#include "zentyrcal/pages/TGT_MakeModel.h"

namespace zentyr::pages::test {
namespace {

class MakeModelPage : public DisplaySetup {
protected:
    TGT_MakeModel& page() { return *static_cast<TGT_MakeModel*>(sheet().page(TGT_MakeModel::kNumber)); }
    QString selected() { return page().ManufPopup()->List(page().ManufPopup()->ListIndex()); }
    void pick(int row) { page().ManufPopup()->setListIndex(row); }
    void clearRecord()
    {
        for (const char* key : {"Manufacturer", "Model"})
            set(0, key, "");
    }
};

TEST_F(MakeModelPage, LayoutAndRows)
{
    start(1);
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

TEST_F(MakeModelPage, EnteringByATable)
{
    const struct {
        const char* name;
        const char* make;
        const char* model;
        const char* displayName;
        const char* listed;  // what the monitor list knows ("" nothing)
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
        const QStringList listed = QString(c.listed).split('/');
        app.knownMake = listed.size() == 2 ? listed[0] : QString();
        app.knownModel = listed.size() == 2 ? listed[1] : QString();
        current().setAppleDisplay(c.apple);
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
    app.knownMake.clear();
    page().OnSetActive();
    EXPECT_EQ(current().mIsAppleDisplay(), 1);
    current().setAppleDisplay(0);
    set(0, "Manufacturer", "Apple");
    set(0, "Model", "Studio");
    page().OnSetActive();
    EXPECT_EQ(current().mIsAppleDisplay(), 0);

    // A maker that is no row is appended after the last separator, and found again later.
    set(0, "Manufacturer", "Acme");
    page().OnSetActive();
    const int rows = page().ManufPopup()->ListCount();
    EXPECT_EQ(page().ManufPopup()->List(rows - 1), "Acme");
    EXPECT_EQ(page().mCount, rows - 1);
    page().OnSetActive();
    EXPECT_EQ(page().ManufPopup()->ListCount(), rows);
}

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
    EXPECT_EQ(page().Model_()->text(), "Enter the desktop display Model");
}

TEST_F(MakeModelPage, NextChecksBothValuesAndStoresOnlyCompleteOnes)
{
    start(1);
    set(0, "DisplayNameUser", "");
    order.next[TGT_MakeModel::kNumber] = 15;
    openAt(TGT_MakeModel::kNumber);
    clearRecord();
    page().OnSetActive();
    ASSERT_EQ(selected(), "Please Make Selection");
    page().ModelField()->setText("U2412M");
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    window->NextButton()->click();
    EXPECT_EQ(shown(), TGT_MakeModel::kNumber);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].message, "Please be sure you have specified both Manufacturer and Model");
    EXPECT_EQ(dialogs.shown()[0].placement, 6);
    EXPECT_EQ(value(0, "Manufacturer"), "") << "nothing stored";
    EXPECT_FALSE(page().mNext);
    EXPECT_FALSE(page().OnKillActive()) << "a jump is refused until a Next succeeds";

    pick(7);  // Dell
    page().ModelField()->setText("");
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    window->NextButton()->click();
    EXPECT_EQ(shown(), TGT_MakeModel::kNumber);
    EXPECT_EQ(dialogs.shown().size(), 2u);

    page().ModelField()->setText(QString::fromUtf8("Ü2412M <&>"));
    window->NextButton()->click();
    EXPECT_EQ(shown(), 15) << "the identification track goes on to the display controls";
    EXPECT_EQ(stored(0, "Manufacturer"), "Dell");
    EXPECT_EQ(stored(0, "Model"), QString::fromUtf8("Ü2412M <&>"));
    EXPECT_NE(stored(0, "DisplayNameUser"), "<missing>");
}

TEST_F(MakeModelPage, BackStoresNothingAndLevelZeroGoesToThePlaceTheSensorPage)
{
    start(1, 0);
    order.next[TGT_MakeModel::kNumber] = 1;
    order.normal[TGT_MakeModel::kNumber] = 1;
    openAt(TGT_MakeModel::kNumber, app::kTrackNormal);
    clearRecord();
    page().OnSetActive();
    pick(7);
    page().ModelField()->setText("U2412M");
    window->BackButton()->click();
    EXPECT_EQ(value(0, "Manufacturer"), "");
    sheet().setCurrentNumber(TGT_MakeModel::kNumber);
    page().OnSetActive();
    pick(7);
    page().ModelField()->setText("U2412M");
    window->NextButton()->click();
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(stored(0, "Manufacturer"), "Dell");
}

TEST_F(MakeModelPage, OtherAddsATypedMakerOrReturnsToTheDisplaysOwn)
{
    start(1);
    openAt(TGT_MakeModel::kNumber);
    set(0, "Manufacturer", "Dell");
    set(0, "Model", "U2412M");
    page().OnSetActive();
    ASSERT_EQ(selected(), "Dell");
    const int rows = page().ManufPopup()->ListCount();

    dialogs.enqueue(ui::ScriptedAnswer::press("OK").typing("Acme"));
    pick(38);
    EXPECT_EQ(page().ManufPopup()->ListCount(), rows + 1);
    EXPECT_EQ(selected(), "Acme");
    EXPECT_EQ(page().mOldManufIndex, rows);

    pick(1);  // Acer
    dialogs.enqueue(ui::ScriptedAnswer::press("Cancel"));
    pick(38);
    EXPECT_EQ(selected(), "Dell") << "back to the display's own row, not to Acer";

    pick(37);  // a separator selected by code
    EXPECT_EQ(selected(), "Dell");
    EXPECT_EQ(dialogs.shown().size(), 2u);
}

}  // namespace
}  // namespace zentyr::pages::test
