/*
 * Calls DisplayError and DisplayStrError with a recorder in place of real dialogs, then checks
 * what each report says and where its dialog was placed. No modal loop runs, so the calls return
 * at once and can be checked in sequence.
 */
#include "common/ui/ErrorDisplay.h"
#include "tests/ui/TwoScreens.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace zentyr::ui;
using namespace zentyr::test;
using zentyr::colour::Utils::ErrorReport;

namespace {

// Records each dialog as it would be shown: its report and where it was placed.
class RecordingDialogs : public ErrorDialogs {
public:
    QWidget* createErrorDialog(const ErrorReport& report) override
    {
        reports.push_back(report);
        // The recorder owns the widgets and keeps them to the end of the test; the caller gets a
        // plain pointer.
        dialogs.push_back(std::make_unique<QWidget>());
        dialogs.back()->resize(300, 200);
        return dialogs.back().get();
    }
    // The geometry is read here, so the dialog must be placed before it is shown.
    void showModal(QWidget* dialog) override { shownAt.push_back(dialog->geometry()); }

    std::vector<ErrorReport> reports;
    std::vector<std::unique_ptr<QWidget>> dialogs;
    std::vector<QRect> shownAt;
};

}  // namespace

TEST(ErrorDisplay, FilledFromTheReportAndPlacedOnTheCurrentDisplay)
{
    TwoScreens layout;
    WindowPlacement placement(layout);
    RecordingDialogs dialogs;
    DisplayError(dialogs, placement, kRightDisplay, "Sorry, there was a problem creating the profile.", -1333,
                 "/build/lutorix/Gamma", "812", true, 6);
    ASSERT_EQ(dialogs.shownAt.size(), 1u);
    EXPECT_EQ(dialogs.reports[0].where, "Gamma 812");
    EXPECT_TRUE(dialogs.reports[0].what.startsWith("-1333 (0x"));
    // For a 300 by 200 dialog on 1920 by 1080: 1620 / 8 gives 202 and 880 / 8 gives 110, rounded
    // down.
    EXPECT_EQ(dialogs.shownAt[0], QRect(1280 + 202, 110, 300, 200));  // an eighth of the free space

    // No current display: the main screen; DisplayStrError places as mode 6 does.
    DisplayError(dialogs, placement, 0, "XML Exception", 0, "MonitorList", "Lookup", false, 6);
    DisplayStrError(dialogs, placement, 0, "XML Exception", 0, "MonitorList", "Lookup", false);
    ASSERT_EQ(dialogs.shownAt.size(), 3u);
    EXPECT_EQ(dialogs.shownAt[1], QRect(122, 75, 300, 200));
    EXPECT_EQ(dialogs.shownAt[2], dialogs.shownAt[1]);
    EXPECT_FALSE(dialogs.reports[1].helpButtonVisible);
    EXPECT_TRUE(dialogs.reports[1].where.isEmpty());
    EXPECT_FALSE(placement.gPositioning);
}
