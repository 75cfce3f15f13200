// The colour-accuracy reference-file window over a temporary program folder: what its list
// shows, OK starting the test through the factory, the empty and the missing folder, Cancel,
// a second run's list, the keys.
#include "common/texts/Qorvel_Strings1.h"
#include "common/ui/builder/DialogKeys.h"
#include "common/ui/builder/PopupMenu.h"
#include "tests/zentyrcalqorvel/windows/measuring/TestWindowsWorld.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace zentyr::qorvel {
namespace {

using ui::ScriptedAnswer;
using ui::builder::ButtonRole;
using ui::builder::hasButtonRole;

// A test that notes that it ran.
class StartedTest : public Task {
public:
    // Atomic because run() sets it on the worker while the test's own thread reads it.
    std::atomic<bool> ran{false};

protected:
    void run() override { ran = true; }
};

// The window gets its folder and its way of making a test from the services, so the fixture
// supplies a temporary program folder and a factory that records how it was called.
class CalibrationAccuracyWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.isValid());
        world.services.programFolder = program.path();
        world.services.newCalibrationAccuracyThread = [this] {
            // The globals are copied at the moment the factory is called. This proves that the
            // window sets the file and the test number before it makes the test, which a look at
            // the globals afterwards couldn't show.
            made.push_back({world.globals.mCalibrationAccuracyFile, world.globals.currentthread});
            tests.push_back(std::make_shared<StartedTest>());
            return tests.back();
        };
    }
    QString references() const { return program.filePath(QStringLiteral("Data/Qorvel")); }
    void addEntries(const QStringList& files, const QStringList& folders = {})
    {
        // mkpath creates the parent folders and succeeds when the path is already there, so a test
        // can add entries a second time.
        QDir().mkpath(references());
        for (const QString& name : files) {
            QFile file(references() + '/' + name);
            // The files stay empty, as the window is tested on their names. A failed assertion
            // here leaves just this helper, not the calling test.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        for (const QString& name : folders)
            QDir().mkpath(references() + '/' + name);
    }
    static QStringList rows(const wndCalibrationAccuracy& window)
    {
        QStringList list;
        for (int row = 0; row < window.mSelectFile()->ListCount(); ++row)
            list << window.mSelectFile()->List(row);
        return list;
    }
    QStringList messages() const
    {
        QStringList list;
        for (const auto& record : world.dialogs.shown())
            list << record.message;
        return list;
    }

    // Members are destroyed in reverse order, so the folder, declared before the world that uses
    // its path, is removed after it.
    QTemporaryDir program;
    test::TestWindowsWorld world;
    struct Made {
        QString file;
        int currentthread;
    };
    std::vector<Made> made;
    std::vector<std::shared_ptr<StartedTest>> tests;
};

TEST_F(CalibrationAccuracyWindowTest, ListsTheTxtEntriesSortedAndReturnStartsTheTestWithTheFirst)
{
    // The names cover the filter: "a.TXT" shows that case is ignored, "b.txt.bak" that the ending
    // counts and not a ".txt" in the middle, and the folder "d.txt" that entries aren't limited to
    // files.
    addEntries({"e.txt", "a.TXT", "b.txt.bak", "c.csv"}, {"d.txt"});
    AnalysisTestWindows windows(world.services);
    // An earlier test is planted in the globals so that its replacement by the new one can be
    // seen.
    auto earlier = std::make_shared<StartedTest>();
    world.globals.calibrationAccuracy = earlier;
    windows.showTarget();
    wndCalibrationAccuracy& window = windows.calibrationAccuracy();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(window.size(), QSize(464, 180));
    EXPECT_EQ(window.StaticText1()->text(), texts::Qorvel_Strings1::kSelectFile());
    EXPECT_EQ(window.StaticText1()->geometry(), QRect(115, 26, 321, 26));
    EXPECT_EQ(window.mSelectFile()->geometry(), QRect(115, 64, 166, 20));
    EXPECT_EQ(window.cmdOKforMeasurement()->geometry(), QRect(320, 135, 116, 22));
    EXPECT_EQ(window.cmdOKforMeasurement()->text(), texts::Qorvel_Strings1::kOK());
    EXPECT_TRUE(hasButtonRole(*window.cmdOKforMeasurement(), ButtonRole::Default));
    EXPECT_EQ(window.Cancel()->geometry(), QRect(189, 135, 115, 22));
    EXPECT_FALSE(hasButtonRole(*window.Cancel(), ButtonRole::Default));
    EXPECT_FALSE(hasButtonRole(*window.Cancel(), ButtonRole::Cancel));
    // The focus goes from OK to the list and then to Cancel.
    EXPECT_EQ(window.cmdOKforMeasurement()->nextInFocusChain(), window.mSelectFile());
    EXPECT_EQ(window.mSelectFile()->nextInFocusChain(), window.Cancel());
    EXPECT_EQ(rows(window), QStringList({"a.TXT", "d.txt", "e.txt"})) << "the name unchanged, a folder too";
    EXPECT_EQ(window.mSelectFile()->ListIndex(), 0);

    // Escape is tried both as a key press on the window and through the handler directly. Cancel
    // doesn't have the Cancel role, so the key has no button to press.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.Event_KeyDown(QStringLiteral("\x1b")));
    EXPECT_EQ(windows.openCalibrationAccuracy(), &window) << "Escape does nothing";
    EXPECT_TRUE(made.empty());

    // Return presses the button with the Default role, OK. The window is closed by it, so the
    // reference to it isn't used after this line.
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(windows.openCalibrationAccuracy(), nullptr);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].file, QDir(references()).filePath("a.TXT"));
    EXPECT_EQ(made[0].currentthread, 6);
    EXPECT_EQ(world.globals.mCalibrationAccuracyFile, QDir(references()).filePath("a.TXT"));
    EXPECT_EQ(world.globals.calibrationAccuracy, tests[0]) << "the earlier test replaced";
    // The factory's test runs on its own, so it is joined before its flag is read; the flag could
    // still be false otherwise.
    EXPECT_TRUE(tests[0]->join(std::chrono::milliseconds(5000)));
    EXPECT_TRUE(tests[0]->ran.load());
    // Starting the test sends nothing to the main window, unlike Cancel and the missing folder,
    // which both send it to page 0 and show it.
    EXPECT_TRUE(world.main.calls.isEmpty());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(CalibrationAccuracyWindowTest, AnEmptyFolderAsksForAFileAndTheWindowStays)
{
    // The folder exists but holds no .txt entry. That is a different case from a missing folder:
    // the window opens with an empty list, and the message comes with OK.
    addEntries({"notes.md"});
    AnalysisTestWindows windows(world.services);
    wndCalibrationAccuracy& window = windows.calibrationAccuracy();
    EXPECT_EQ(window.mSelectFile()->ListCount(), 0);
    EXPECT_EQ(window.mSelectFile()->ListIndex(), -1);
    world.dialogs.enqueue(ScriptedAnswer::pressDefault());
    window.cmdOKforMeasurement()->click();
    EXPECT_EQ(messages(), QStringList{"You should select the file"});
    EXPECT_EQ(windows.openCalibrationAccuracy(), &window);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(made.empty());
    // The number stays 0, so the window checks the selection before it changes the globals.
    EXPECT_EQ(world.globals.currentthread, 0);
    EXPECT_TRUE(world.dialogs.problems().isEmpty());
}

TEST_F(CalibrationAccuracyWindowTest, AMissingFolderSaysSoOnceAndGoesBackToTheFirstPage)
{
    // No entries are added, so Data/Qorvel doesn't exist below the program folder.
    AnalysisTestWindows windows(world.services);
    // The message comes up while the window is being opened, so the answer is queued before the
    // call.
    world.dialogs.enqueue(ScriptedAnswer::pressDefault());
    (void)windows.calibrationAccuracy();
    EXPECT_EQ(messages(), QStringList{"Can't find folder '/Data/Qorvel' "});
    EXPECT_EQ(world.main.calls, QStringList({"setPage 0", "Show"}));
    EXPECT_EQ(windows.openCalibrationAccuracy(), nullptr);
    // A second message put off to the event loop would appear here, so the count is taken again
    // afterwards.
    QCoreApplication::processEvents();
    EXPECT_EQ(messages().size(), 1);
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(world.globals.calibrationAccuracy, nullptr);
    EXPECT_TRUE(world.dialogs.problems().isEmpty());
}

TEST_F(CalibrationAccuracyWindowTest, CancelHidesTheOutlineAndTouchesNoGlobal)
{
    addEntries({"a.txt"});
    AnalysisTestWindows windows(world.services);
    // Both globals get values that the window wouldn't set itself: OK writes 6 and a path in the
    // reference folder. A write by Cancel would therefore show.
    world.globals.currentthread = 5;
    world.globals.mCalibrationAccuracyFile = QStringLiteral("/earlier/run.txt");
    windows.showTarget();
    windows.calibrationAccuracy().Cancel()->click();
    EXPECT_EQ(windows.openCalibrationAccuracy(), nullptr);
    EXPECT_EQ(world.main.calls, QStringList({"setPage 0", "Show"}));
    // The outline must still exist, as the next line reads its visibility through this pointer.
    ASSERT_NE(windows.openTarget(), nullptr);
    EXPECT_FALSE(windows.openTarget()->isVisible()) << "hidden, not closed";
    EXPECT_EQ(world.globals.currentthread, 5);
    EXPECT_EQ(world.globals.mCalibrationAccuracyFile, "/earlier/run.txt");
    EXPECT_TRUE(made.empty());
    EXPECT_TRUE(messages().isEmpty());
}

// The folder is read again when the window is opened anew after a Cancel. "a.txt", added between
// the two openings, comes before "b.txt" because the list is sorted.
TEST_F(CalibrationAccuracyWindowTest, ASecondRunListsTheFolderAgain)
{
    addEntries({"b.txt"});
    AnalysisTestWindows windows(world.services);
    EXPECT_EQ(rows(windows.calibrationAccuracy()), QStringList{"b.txt"});
    windows.calibrationAccuracy().Cancel()->click();
    addEntries({"a.txt"});
    EXPECT_EQ(rows(windows.calibrationAccuracy()), QStringList({"a.txt", "b.txt"}));
}

}  // namespace
}  // namespace zentyr::qorvel
