/*
 * Checks how the application shares state with other processes: named mutexes, a one-click file
 * that is read once and removed, and the tray's preferences file. Real helper processes hold a
 * mutex or write preferences at the same time, so the locking is exercised across process borders.
 * The file tests write into or read from the tray folder, while the fixture's gamma and level
 * values steer what the App does.
 */
#include "common/store/prefs/PreferencesUtils.h"
#include "platform/process/NamedMutex.h"
#include "tests/support/TempHome.h"
#include "tests/zentyrcal/app/AppFixture.h"
#include "tests/zentyrcal/app/MutexHolder.h"
#include "tests/zentyrcal/app/PreferenceFiles.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sys/stat.h>

using namespace zentyr;
using namespace zentyr::test;

namespace {

// Asks the preferences code for the folder, so the tests do not carry a path of their own.
QString trayFolder()
{
    return store::PreferencesUtils::GetFolderItemForPreferencesFolder(store::kCompanyFolder, store::kTrayFolder)
        .value();
}
QString oneClickFile() { return trayFolder() + "/oneclickcalibration.txt"; }

void writeOneClick(const QByteArray& contents)
{
    QFile file(oneClickFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// Every key of the tray's preferences file with its text, read by a parser of its own.
QMap<QString, QString> trayValues() { return preferenceFileValues(trayFolder() + "/Preferences.xml"); }

using AppCoordinationTest = AppFixture;

TEST_F(AppCoordinationTest, MutexTestsSeeAnotherProcessAndNeverKeepTheMutex)
{
    const struct {
        const char* mutex;
        bool (*test)();
    } rows[] = {{"ProfileManagement", &app::App::ProfileManagementIsOpen}, {"ZentyrABusy", &app::App::UtilityRunning}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mutex);
        EXPECT_FALSE(row.test()) << "nobody holds it";
        {
            MutexHolder holder(row.mutex);
            // Waiting for this answer makes sure the other process has the mutex before the App's
            // test asks about it.
            ASSERT_EQ(holder.answer(), "held");
            EXPECT_TRUE(row.test());
            EXPECT_TRUE(row.test()) << "asking twice changes nothing";
            holder.kill();
            EXPECT_FALSE(row.test()) << "a holder killed with signal 9 holds nothing";
        }
        // A fresh process can take the mutex only if the tests above gave it back.
        MutexHolder after(row.mutex);
        EXPECT_EQ(after.answer(), "held") << "the test left the mutex free";
    }
    EXPECT_FALSE(app::App::UtilityIsRunning());
}

TEST_F(AppCoordinationTest, OneClickFileCases)
{
    // The second line is the display name, kept with its spaces and markup, and the third is the
    // prompt flag. A missing third line means no prompt. One-click mode hangs on the name: with an
    // empty name line the flag is still read as true, yet the mode stays off.
    const struct {
        const char* name;
        int64_t level;
        QByteArray contents;
        const char* displayName;
        bool promptForName;
        bool oneClick;
        bool fileLeft;
    } rows[] = {
        {"three lines", 2, "1\nDell U2720Q-1\nFalse\n", "Dell U2720Q-1", false, true, false},
        {"prompt in any case", 1, "1\nLeft Panel\ntRuE", "Left Panel", true, true, false},
        {"fewer lines", 2, "1\nOnly a name", "Only a name", false, true, false},
        {"empty name line", 2, "1\n\nTrue\n", "", true, false, false},
        {"the name is plain text", 2, "1\n  <b>&amp; \"x\"  \nfalse", "  <b>&amp; \"x\"  ", false, true, false},
        {"level 0 leaves the file", 0, "1\nDell U2720Q-1\nTrue\n", "", false, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        setLevel(row.level);
        writeOneClick(row.contents);
        // A new App for each row keeps a name read earlier from passing for this row's result.
        app::App app(environment());
        app.ReadOneClickCalibrationFile();
        EXPECT_EQ(app.fOneClickCalibrationDisplayName, row.displayName);
        EXPECT_EQ(app.fOneClickCalibrationPromptForName, row.promptForName);
        EXPECT_EQ(app.IsOneClickCalibration(), row.oneClick);
        EXPECT_EQ(QFileInfo::exists(oneClickFile()), row.fileLeft);
        // The level 0 row leaves its file behind; for the other rows there is nothing left to
        // remove.
        QFile::remove(oneClickFile());
    }
}

TEST_F(AppCoordinationTest, NoOneClickFileAndOneThatIsNoRegularFile)
{
    app::App app(environment());
    app.ReadOneClickCalibrationFile();
    EXPECT_TRUE(app.fOneClickCalibrationDisplayName.isEmpty());
    EXPECT_FALSE(app.fOneClickCalibrationPromptForName);

    // A pipe under the name would block the read for ever: it is not read.
    ASSERT_EQ(::mkfifo(QFile::encodeName(oneClickFile()).constData(), 0600), 0);
    app.ReadOneClickCalibrationFile();
    EXPECT_TRUE(app.fOneClickCalibrationDisplayName.isEmpty());

    // The pipe has to go first, since opening it for writing would wait for a reader.
    QFile::remove(oneClickFile());
    // The text around the filler adds 2 + 6 bytes, so the file is 8 over the limit. Its three
    // lines are otherwise well formed, leaving size as the only reason to refuse it.
    writeOneClick("1\n" + QByteArray(app::AppCoordination::kMaxOneClickFileBytes, 'x') + "\nTrue\n");
    app.ReadOneClickCalibrationFile();
    EXPECT_TRUE(app.fOneClickCalibrationDisplayName.isEmpty()) << "far too large for three lines";
}

TEST_F(AppCoordinationTest, AmbientLevelIsWrittenWithTwoDecimals)
{
    // Only mode 1 stores the measured value; the other modes store zero, written without a leading
    // digit.
    const struct {
        const char* name;
        int64_t ambientMode;
        double y;
        const char* stored;
    } rows[] = {
        {"ambient mode off", 0, 12.5, ".00"},
        {"room-light switching set", 2, 12.5, ".00"},
        {"ambient on", 1, 12.5, "12.50"},
        {"negative", 1, -2.5, "-2.50"},
    };
    app::App app(environment());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        gamma.ambientMode = row.ambientMode;
        gamma.ambientY = row.y;
        app.DoUpdateUtilityInfoFile();
        EXPECT_EQ(trayValues().value("AmbientLevel"), row.stored);
    }
}

TEST_F(AppCoordinationTest, TwoProcessesUpdatingTheUtilitysFileLoseNoUpdate)
{
    // Written before either process starts its updates, this key shows whether older contents
    // survive them.
    globals.gKwx_Prefs->SetValue(QStringLiteral("KeptByTheUtility"), QStringLiteral("yes"), true);
    constexpr int kWrites = 40;
    QProcess writer;
    writer.start(binPath("tray_preferences_writer"), {QString::number(kWrites)});
    // The loop below starts once the other process is running, so that the two sets of writes can
    // overlap.
    ASSERT_TRUE(writer.waitForStarted());
    app::App app(environment());
    gamma.ambientMode = 1;
    for (int i = 0; i < kWrites; ++i) {
        gamma.ambientY = i;
        app.DoUpdateUtilityInfoFile();
    }
    // Both writers must be done before the file is read; the limit is two minutes.
    ASSERT_TRUE(writer.waitForFinished(120000));
    ASSERT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();

    const QMap<QString, QString> values = trayValues();
    // The last pass has i = 39, so the stored level is "39.00".
    EXPECT_EQ(values.value("AmbientLevel"), QString("%1.00").arg(kWrites - 1));
    EXPECT_EQ(values.value("KeptByTheUtility"), "yes");
    // Each write of the other process has a key of its own, so an update overwritten by a stale
    // copy of the file shows up as a missing key.
    for (int i = 0; i < kWrites; ++i)
        EXPECT_EQ(values.value(QString("Writer%1").arg(i)), QString::number(i)) << i;
}

}  // namespace
