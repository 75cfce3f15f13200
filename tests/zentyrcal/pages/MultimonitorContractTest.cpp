// The contract between the display chooser and the page that hosts it, with a host page that
// records the current display at each call: nobody is told without a host; the rename and
// separator rows tell the host once with the current display unchanged; a display row tells
// it once with the picked display already current; a hidden popup tells nothing, except in a
// one-click start.
#include "tests/zentyrcal/pages/DisplaySetupFixture.h"

namespace zentyr::pages::test {
namespace {

class MultimonitorContract : public DisplaySetup {
protected:
    // Both displays calibrated: a pick needs no identification.
    void startCalibrated()
    {
        start(2);
        set(1, "LastCalibrated", "12/18/26 11:00");
    }
    SelectMonitorControl* chooser() { return hostPage().chooser(); }
    void pick(int row) { chooser()->m_Monitor()->setListIndex(row); }
    uint32_t displayId(int index) { return object(index).GetMonitorHandle(); }
    QList<uint32_t> calls() { return hostPage().toldWith; }
};

TEST_F(MultimonitorContract, WithoutAHostTheChooserSwitchesAndTellsNobody)
{
    startCalibrated();
    openAt(HostPage::kNumber, app::kTrackNormal);
    chooser()->m_ownerPage = nullptr;
    pick(1);
    EXPECT_EQ(currentIndex(), 1);
    EXPECT_TRUE(calls().isEmpty());
}

TEST_F(MultimonitorContract, ADisplayRowTellsTheHostOnceWithThePickedDisplayCurrent)
{
    startCalibrated();
    openAt(HostPage::kNumber, app::kTrackNormal);
    pick(1);
    EXPECT_EQ(calls(), QList<uint32_t>{displayId(1)});
    chooser()->m_switchImmidiately = true;  // committed at once, still one call
    pick(0);
    EXPECT_EQ(calls(), (QList<uint32_t>{displayId(1), displayId(0)}));
}

TEST_F(MultimonitorContract, RenameAndSeparatorRowsTellTheHostOnceWithTheDisplayUnchanged)
{
    start(2);
    openAt(HostPage::kNumber);  // the identification track offers the rename row
    ASSERT_EQ(popupRows(chooser()), (QStringList{"Left", "Right - Uncalibrated", "-", "Rename..."}));
    const struct {
        const char* name;
        int row;
        const char* answer;  // of the rename dialog
    } cases[] = {
        {"separator", 2, nullptr},
        {"rename, cancelled", 3, "Cancel"},
        {"rename, OK", 3, "OK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hostPage().toldWith.clear();
        if (c.answer)
            dialogs.enqueue(ui::ScriptedAnswer::press(c.answer).typing("Studio"));
        pick(c.row);
        EXPECT_EQ(calls(), QList<uint32_t>{displayId(0)});
        EXPECT_EQ(currentIndex(), 0);
        EXPECT_EQ(chooser()->m_Monitor()->ListIndex(), 0) << "back on the row chosen before";
        EXPECT_TRUE(visibleFlag(chooser()->m_Monitor()));
    }
}

TEST_F(MultimonitorContract, AHiddenPopupTellsNothingExceptInAOneClickStart)
{
    start(2);
    openAt(HostPage::kNumber, app::kTrackNormal);
    chooser()->m_Monitor()->hide();
    pick(1);
    EXPECT_TRUE(calls().isEmpty());
    EXPECT_EQ(currentIndex(), 0);

    app.oneClick = true;
    pick(0);
    pick(1);
    EXPECT_EQ(calls(), (QList<uint32_t>{displayId(0), displayId(1)}));
    EXPECT_EQ(currentIndex(), 1);
}

}  // namespace
}  // namespace zentyr::pages::test
