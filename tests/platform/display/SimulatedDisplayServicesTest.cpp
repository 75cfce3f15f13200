/*
 * Drives the simulated display backend through its public interface and through the JSON world
 * file that its instances share. A typical case builds a service from a panel list and the path
 * given by statePath(), acts on it, and looks at the outcome through the same object, a second
 * object on the same file, or the display_world_helper process. A second object given an empty
 * panel list joins whatever world the file already holds, which is how the tests prove that state
 * was really stored. The later cases put a stale lock, a damaged file or something that is no file
 * in the way first, and check what the service does with it.
 */
#include "platform/display/SimulatedDisplayServices.h"

#include "common/base/RegularFile.h"
#include "tests/support/AnotherUser.h"
#include "tests/support/TempHome.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include <sys/stat.h>

using namespace zentyr::display;
using zentyr::test::binPath;
using zentyr::test::testDataPath;

namespace {

// Passed explicitly to the services and to the helper process, so that both sides meet in the same
// file; the factory test instead compares the path the factory picked with it.
QString statePath() { return SimulatedDisplayServices::defaultStateFile(); }

// An sRGB-like display profile made by lcms2, so a second panel differs from the reference one.
QString writeSrgbProfile(const QString& folder)
{
    // The profile lives as long as the caller's folder: a test that hands this path to a display
    // has to keep its temporary folder until it is done with the display.
    const QString path = folder + "/srgb-like.icc";
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
    cmsCloseProfile(profile);
    return path;
}

// Gives the helper's own exit code (0 done, 1 refused by the services, 2 bad arguments or no
// display), or -1 when it did not start, crashed or ran past 30 seconds. The wait blocks without
// running this process's event loop, so file watcher signals caused by the helper arrive only when
// the test next handles events.
int runHelper(const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess helper;
    helper.start(binPath("display_world_helper"), arguments);
    if (!helper.waitForFinished(30000))
        return -1;
    if (output)
        *output = helper.readAllStandardOutput();
    // An exit code means something only after a normal exit; a crash must not pass for a 0.
    return helper.exitStatus() == QProcess::NormalExit ? helper.exitCode() : -1;
}

// Scales blue alone, so a mix-up of channels shows: at 0.5 the last blue entry is 0.5 while red
// and green still end at 1. Entry 0 stays 0 for a finite factor, but a NaN factor turns all of
// blue into NaN, as 0 × NaN is NaN.
TransferTables scaledIdentity(int size, float scale)
{
    TransferTables tables = TransferTables::identity(size);
    for (int i = 0; i < size; ++i)
        tables.blue[i] *= scale;
    return tables;
}

}  // namespace

// The reference values for a world with nothing special in it: one display, index 0, main, with
// identity tables of 256 entries.
TEST(SimulatedDisplays, DefaultPanelGivesOneMainDisplayOnThePrimaryScreen)
{
    const auto panels = SimulatedDisplayServices::defaultPanels();
    ASSERT_EQ(panels.size(), 1);
    SimulatedDisplayServices services(panels, statePath());
    const auto displays = services.activeDisplays();
    ASSERT_EQ(displays.size(), 1);
    const DisplayInfo& info = displays.front();
    EXPECT_TRUE(info.main);
    EXPECT_EQ(info.index, 0);
    // 0 is kept for "no display": it is what a backend without displays answers as its main
    // display.
    EXPECT_NE(info.id, 0u);
    EXPECT_EQ(services.mainDisplay(), info.id);
    EXPECT_EQ(info.bounds, QGuiApplication::primaryScreen()->geometry());
    EXPECT_EQ(info.gammaCapacity, 256);
    EXPECT_FALSE(info.uuid.isEmpty());
    EXPECT_EQ(info.productName, "Simulated LCD");  // the panel's description, cut as a monitor's name is
    EXPECT_EQ(services.panelProfile(info.id).value(), SimulatedDisplayServices::builtInPanelPath());
    const auto tables = services.transferTables(info.id);
    ASSERT_TRUE(tables);
    EXPECT_EQ(tables.value(), TransferTables::identity(256));
}

// The same profile is used twice on purpose: the two displays can then be told apart only by their
// place in the list, and still need their own uuid, id and serial.
TEST(SimulatedDisplays, PanelListMakesStableDistinctDisplays)
{
    const QString reference = testDataPath("panel-reference.icc");
    const QVector<SimulatedPanelSpec> panels{{reference, 256}, {reference, 256}};
    QVector<DisplayInfo> first;
    {
        // This service is gone before the next one is built, so equal uuids and ids below cannot
        // come from an object still alive.
        SimulatedDisplayServices services(panels, statePath());
        first = services.activeDisplays();
    }
    SimulatedDisplayServices again(panels, statePath());
    const auto second = again.activeDisplays();
    ASSERT_EQ(first.size(), 2);
    ASSERT_EQ(second.size(), 2);
    EXPECT_NE(first[0].uuid, first[1].uuid);
    EXPECT_NE(first[0].id, first[1].id);
    EXPECT_NE(first[0].serial, first[1].serial);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(first[i].uuid, second[i].uuid);
        EXPECT_EQ(first[i].id, second[i].id);
        EXPECT_EQ(first[i].index, i);
    }
    // The offscreen platform has one screen: the second display continues the desktop to the right.
    EXPECT_EQ(second[1].bounds.left(), second[0].bounds.right() + 1);
    EXPECT_FALSE(second[1].main);
    EXPECT_EQ(again.displayAt(second[1].bounds.center()).value(), second[1].id);
    // QRect::right() is the last column inside the rectangle, so this one covers 11 columns of the
    // first display and 89 of the second, and the second is the answer.
    EXPECT_EQ(again.displayForRect(QRect(second[0].bounds.right() - 10, 0, 100, 100)).value(), second[1].id);
    EXPECT_EQ(again.displayForRect(QRect(-5000, -5000, 10, 10)).value(), second[0].id);  // nearest
    // Asked for in lower case, because the lookup must not depend on the case in which the uuid is
    // kept.
    EXPECT_EQ(again.displayByUuid(second[1].uuid.toLower()).value().id, second[1].id);
    // Unlike displayForRect, a point outside the desktop gets no display rather than the nearest
    // one.
    EXPECT_FALSE(again.displayAt(QPoint(-5000, 0)));
}

// Described by the environment they stay displays, which the panels' world shows no light on;
// added at run time they are refused.
TEST(SimulatedDisplays, UnusablePanelsStayDisplaysAndAreRefusedWhenAdded)
{
    QTemporaryDir folder;
    QFile junk(folder.path() + "/junk.icc");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a profile");
    junk.close();
    // One path that does not exist, one file that is no profile, and a good panel last, which
    // shows that the bad ones neither stop the list nor shift what follows.
    SimulatedDisplayServices services(
        {{folder.path() + "/missing.icc"}, {junk.fileName()}, {testDataPath("panel-reference.icc")}}, statePath());
    const QVector<DisplayInfo> displays = services.activeDisplays();
    ASSERT_EQ(displays.size(), 3);
    // The name is taken from the profile's description, so a panel whose profile cannot be read
    // has none.
    EXPECT_TRUE(displays[0].productName.isEmpty());
    EXPECT_TRUE(displays[1].productName.isEmpty());
    EXPECT_FALSE(displays[2].productName.isEmpty());
    // With nothing to read from either profile, the two must still not fall together into one
    // display.
    EXPECT_NE(displays[0].uuid, displays[1].uuid);
    SimulatedDisplayServices again(
        {{folder.path() + "/missing.icc"}, {junk.fileName()}, {testDataPath("panel-reference.icc")}}, statePath());
    EXPECT_EQ(again.activeDisplays()[0].uuid, displays[0].uuid) << "the same display in the next program";
    // The very file that the constructor accepted above is refused here, with an error code and no
    // new display.
    const auto added = services.addDisplay({junk.fileName()});
    ASSERT_FALSE(added);
    EXPECT_EQ(added.code(), static_cast<int>(DisplayError::BadPanel));
}

TEST(SimulatedDisplays, TablesAreCheckedBeforeAnythingIsWritten)
{
    SimulatedDisplayServices services({{testDataPath("panel-reference.icc")}}, statePath());
    const DisplayId id = services.mainDisplay();
    // NaN compares false with everything, so a check for "below 0 or above 1" alone would let it
    // through; it gets a row of its own.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    TransferTables shortBlue = TransferTables::identity(256);
    // Leaves 256, 256 and 255 entries: each channel is fine alone, only the comparison between
    // them fails.
    shortBlue.blue.removeLast();
    struct Row {
        const char* name;
        TransferTables tables;
        DisplayError error;
    } rows[] = {
        {"one entry", TransferTables::identity(1), DisplayError::BadTable},
        {"empty", TransferTables{}, DisplayError::BadTable},
        {"channels of unequal size", shortBlue, DisplayError::BadTable},
        {"above one", scaledIdentity(256, 1.5f), DisplayError::BadTable},
        {"below zero", scaledIdentity(256, -0.5f), DisplayError::BadTable},
        {"not a number", scaledIdentity(256, nan), DisplayError::BadTable},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto status = services.setTransferTables(id, row.tables);
        ASSERT_FALSE(status);
        EXPECT_EQ(status.code(), static_cast<int>(row.error));
        // Read back after each refusal: had a bad table been stored even in part, the identity of
        // the fresh world would be gone.
        EXPECT_EQ(services.transferTables(id).value(), TransferTables::identity(256));
    }
    // With a single display in the world, id + 1 belongs to none. The table is a good one, so the
    // id is the only thing to object to.
    EXPECT_EQ(services.setTransferTables(id + 1, TransferTables::identity(256)).code(),
              static_cast<int>(DisplayError::NoSuchDisplay));
    EXPECT_EQ(services.transferTables(id + 1).code(), static_cast<int>(DisplayError::NoSuchDisplay));
}

TEST(SimulatedDisplays, TablesAreKeptAtTheDisplaysCapacity)
{
    SimulatedDisplayServices services(
        {{testDataPath("panel-reference.icc"), 256}, {testDataPath("panel-reference.icc"), 1024}}, statePath());
    const auto displays = services.activeDisplays();
    ASSERT_EQ(displays.size(), 2);
    EXPECT_EQ(displays[1].gammaCapacity, 1024);
    // Connected before the first write, since a spy counts only what is emitted after it was made.
    QSignalSpy written(&services, &DisplayServices::transferTablesChanged);

    const TransferTables half = scaledIdentity(256, 0.5f);
    ASSERT_TRUE(services.setTransferTables(displays[0].id, half));
    EXPECT_EQ(services.transferTables(displays[0].id).value(), half);

    // A 256-entry table on a 1024-entry display is interpolated, ends kept.
    ASSERT_TRUE(services.setTransferTables(displays[1].id, half));
    // Entry 512 of 1024 lies at 512 × 255 / 1023 = 127.62 in the 256-entry table, between entries
    // 127 and 128. Red comes to 512 / 1023 = 0.5005 there and blue to half of that, 0.2502.
    const TransferTables wide = services.transferTables(displays[1].id).value();
    ASSERT_EQ(wide.size(), 1024);
    EXPECT_FLOAT_EQ(wide.blue[1023], 0.5f);
    EXPECT_FLOAT_EQ(wide.red[1023], 1.0f);
    EXPECT_NEAR(wide.red[512], 512.0 / 1023.0, 1e-6);
    EXPECT_NEAR(wide.blue[512], 0.5 * 512.0 / 1023.0, 1e-6);
    // One announcement for each of the two writes, the interpolated one included.
    EXPECT_EQ(written.count(), 2);

    // The state file is plain JSON that another reader understands.
    QFile file(statePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray stored = QJsonDocument::fromJson(file.readAll()).object()["displays"].toArray();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].toObject()["uuid"].toString(), displays[0].uuid);
    EXPECT_EQ(stored[0].toObject()["blue"].toArray().size(), 256);
    // 0.5 has an exact binary form, so it survives the way from float through JSON text to double
    // unchanged.
    EXPECT_DOUBLE_EQ(stored[0].toObject()["blue"].toArray()[255].toDouble(), 0.5);
    EXPECT_EQ(stored[1].toObject()["red"].toArray().size(), 1024);
}

TEST(SimulatedDisplays, LutWrittenByAnotherProcessIsReadBack)
{
    SimulatedDisplayServices services({{testDataPath("panel-reference.icc")}}, statePath());
    const DisplayId id = services.mainDisplay();
    // The helper multiplies red by 0.75 and green by 0.75² = 0.5625 and leaves blue alone, so each
    // channel ends at a different value and a swap would be noticed.
    ASSERT_EQ(runHelper({statePath(), "write-lut", "0.75"}), 0);
    const TransferTables tables = services.transferTables(id).value();
    EXPECT_FLOAT_EQ(tables.red[255], 0.75f);
    EXPECT_FLOAT_EQ(tables.green[255], 0.5625f);
    EXPECT_FLOAT_EQ(tables.blue[255], 1.0f);
    EXPECT_FLOAT_EQ(tables.red[128], static_cast<float>(128.0 / 255.0) * 0.75f);

    // And the other way round, exactly as written.
    TransferTables mine = scaledIdentity(256, 0.25f);
    // A value that lies on no ramp. Nine significant digits, which the helper prints, are enough
    // to bring any float back bit for bit, hence the exact comparison below instead of
    // EXPECT_FLOAT_EQ.
    mine.red[128] = 0.123456789f;
    ASSERT_TRUE(services.setTransferTables(id, mine));
    QByteArray printed;
    ASSERT_EQ(runHelper({statePath(), "print-lut"}, &printed), 0);
    // The helper prints entries 0, 128 and 255 separated by single blanks, so values[1] is the
    // entry changed above and values[2] the untouched end of red.
    const QList<QByteArray> values = printed.split(' ');
    ASSERT_EQ(values.size(), 3);
    EXPECT_EQ(values[1].toFloat(), 0.123456789f);
    EXPECT_EQ(values[2].toFloat(), 1.0f);
}

TEST(SimulatedDisplays, DisplayAddedByAnotherProcessIsSeen)
{
    QTemporaryDir folder;
    const QString srgb = writeSrgbProfile(folder.path());
    SimulatedDisplayServices services({{testDataPath("panel-reference.icc")}}, statePath());
    ASSERT_EQ(services.activeDisplays().size(), 1);
    // Has to be listening before the helper runs, or the announcement could be missed.
    QSignalSpy changed(&services, &DisplayServices::displaysChanged);
    ASSERT_EQ(runHelper({statePath(), "add-display", srgb}), 0);
    // Announced through the file watcher; the list itself is current at once.
    const auto displays = services.activeDisplays();
    ASSERT_EQ(displays.size(), 2);
    EXPECT_EQ(services.panelProfile(displays[1].id).value(), srgb);
    // The signal may already have come while the list was read. wait() sees only new signals, so
    // the count is checked first; otherwise the test could sit out the 20 seconds and fail.
    EXPECT_TRUE(changed.count() > 0 || changed.wait(20000));

    // A program started later with its own panel list keeps the added display.
    SimulatedDisplayServices later({{testDataPath("panel-reference.icc")}}, statePath());
    EXPECT_EQ(later.activeDisplays().size(), 2);

    // Forgets the signals of the addition, so that the next check can be met only by the removal.
    changed.clear();
    // Removed through one object and looked for through the other: the two share nothing but the
    // file.
    ASSERT_TRUE(later.removeDisplay(displays[1].id));
    EXPECT_EQ(services.activeDisplays().size(), 1);
    EXPECT_EQ(later.removeDisplay(displays[1].id).code(), static_cast<int>(DisplayError::NoSuchDisplay));
    EXPECT_TRUE(changed.count() > 0 || changed.wait(20000));
}

TEST(SimulatedDisplays, FactoryMakesTheDisplaysTheSimulationRegistered)
{
    const QString reference = testDataPath("panel-reference.icc");
    // Must be registered before the first displayServices() call, which makes the services. The
    // lambda refers to a local variable, so it is taken out again right after that call and cannot
    // outlive the test.
    setSimulatedPanelsProvider([&] { return QVector<SimulatedPanelSpec>{{reference, 256}, {reference, 256}}; });
    DisplayServices& services = displayServices();
    setSimulatedPanelsProvider({});
    // The factory hands out the base class; the cast gives null if it chose another backend.
    auto* simulated = qobject_cast<SimulatedDisplayServices*>(&services);
    ASSERT_NE(simulated, nullptr);
    EXPECT_EQ(&services, &displayServices());
    EXPECT_EQ(simulated->stateFile(), statePath());
    EXPECT_EQ(services.activeDisplays().size(), 2);
}

// An empty lock file left by a program killed while taking the lock does not block the others.
TEST(SimulatedDisplays, AnAbandonedStateLockIsTakenOver)
{
    SimulatedDisplayServices services({{testDataPath("panel-reference.icc")}}, statePath());
    const DisplayId id = services.mainDisplay();
    QFile abandoned(statePath() + ".lock");
    ASSERT_TRUE(abandoned.open(QIODevice::WriteOnly));
    // Ten seconds back in time, so that the lock looks left behind rather than just taken. QFile
    // can set the time only while the file is open, hence the close afterwards.
    ASSERT_TRUE(abandoned.setFileTime(QDateTime::currentDateTime().addSecs(-10), QFileDevice::FileModificationTime));
    abandoned.close();

    const TransferTables mine = scaledIdentity(256, 0.25f);
    ASSERT_TRUE(services.setTransferTables(id, mine));
    EXPECT_EQ(services.transferTables(id).value(), mine);
    // The write took the old lock over and also gave it back: a lock file left here would hold up
    // the next writer.
    EXPECT_FALSE(QFile::exists(statePath() + ".lock"));
}

// A world file that cannot be read (damaged, or not a file at all) is volatile state: the
// program starts with a fresh world and says why, rather than finding no display. What is not
// a file is moved aside, never deleted, and a pipe is never opened, so nothing waits on it.
TEST(SimulatedDisplays, AWorldFileThatCannotBeReadStartsAFreshWorldAndSaysWhy)
{
    // Static because a Qt message handler is a plain function pointer: the lambda installed below
    // cannot capture a local list.
    static QStringList warnings;
    struct Row {
        const char* name;
        // Puts the obstacle at the given path and tells whether that worked. The path must be
        // free, as mkfifo and link fail on a name that exists.
        std::function<bool(const QString& path)> make;
        const char* movedAside;  // what stays beside the fresh file, or nullptr
    } rows[] = {
        {"a pipe", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
         "a pipe"},
        {"a folder",
         [](const QString& path) {
             QFile inside(path + "/kept.txt");
             // The order matters: the folder has to exist before the file in it can be opened, and
             // && keeps it so.
             return QDir().mkpath(path) && inside.open(QIODevice::WriteOnly) && inside.write("kept") == 4;
         },
         "a folder"},
        {"a link that leads to itself, which no one can read",
         [](const QString& path) { return QFile::link(QFileInfo(path).fileName(), path); }, nullptr},
        {"a damaged file",
         [](const QString& path) {
             QFile file(path);
             return file.open(QIODevice::WriteOnly) && file.write("{\"displays\": [") > 0;
         },
         nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = statePath();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        ASSERT_TRUE(row.make(path));
        warnings.clear();
        // The handler serves the whole process, so the previous one returns as soon as the service
        // is gone and before the checks. The inner block makes messages from the service's
        // destruction count too.
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { warnings << text; });
        std::optional<QVector<DisplayInfo>> displays;
        {
            SimulatedDisplayServices services({{testDataPath("panel-reference.icc")}}, path);
            displays = services.activeDisplays();
        }
        qInstallMessageHandler(previous);
        EXPECT_EQ(displays->size(), 1);
        EXPECT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
        // value(0) gives an empty string when no warning came; the checks below then fail instead
        // of reading past the end of the list.
        const QString line = warnings.value(0);
        EXPECT_TRUE(line.contains(path)) << line.toStdString();
        EXPECT_TRUE(line.endsWith("the simulated displays start afresh")) << line.toStdString();
        // isFile() follows links, so a link to some regular file would pass without the second
        // condition.
        EXPECT_TRUE(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink()) << "a fresh world file in its place";
        // An empty panel list adds nothing, so the one display found must have come from the fresh
        // file.
        SimulatedDisplayServices again({}, path);
        EXPECT_EQ(again.activeDisplays().size(), 1) << "the next program joins the fresh world";
        const QString aside = path + ".BAD";
        struct stat info {};
        // lstat looks at the entry itself, neither following a link nor opening a pipe.
        const bool movedAside = ::lstat(QFile::encodeName(aside).constData(), &info) == 0;
        EXPECT_EQ(movedAside, row.movedAside != nullptr);
        if (row.movedAside && movedAside) {
            EXPECT_TRUE(line.contains(row.movedAside)) << line.toStdString();
            EXPECT_TRUE(line.contains(aside)) << line.toStdString();
            EXPECT_STREQ(zentyr::base::fileKindName(info.st_mode), row.movedAside);
            if (S_ISDIR(info.st_mode)) {
                EXPECT_TRUE(QFile::exists(aside + "/kept.txt")) << "what the folder held is kept";
            }
        }
        // Either path may hold a file, a pipe or a folder, so both ways of removal are tried. The
        // next row needs both names free.
        for (const QString& item : {path, aside}) {
            QDir(item).removeRecursively();
            QFile::remove(item);
        }
    }
}

// A world file this user may not read (mode 000) would hand its mode to the fresh one: it is
// moved aside, and the program and the next one find the fresh world.
TEST(SimulatedDisplays, AWorldFileThisUserMayNotReadIsMovedAsideAndTheWorldStartsAfresh)
{
    static QStringList warnings;
    const QString path = statePath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    {
        // Valid JSON, so that the missing permission is the only reason left for not reading it.
        // The block closes the file before its mode changes.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("{\"version\": 1, \"displays\": []}") > 0);
    }
    // Root reads every file: as root the test acts as another user, for whom the file is root's alone.
    std::optional<zentyr::test::AsAnotherUser> otherUser;
    if (zentyr::test::canActAsAnotherUser()) {
        zentyr::test::makeReadableByRootOnly(path);
        otherUser.emplace();
        ASSERT_TRUE(otherUser->ok);
    } else {
        ASSERT_TRUE(QFile::setPermissions(path, {}));
    }
    // Checks the set-up itself: if the file could be read after all, the rest would test nothing.
    ASSERT_FALSE(QFile(path).open(QIODevice::ReadOnly)) << "the file must be unreadable to this user";
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { warnings << text; });
    std::optional<QVector<DisplayInfo>> displays;
    {
        SimulatedDisplayServices services({{testDataPath("panel-reference.icc")}}, path);
        displays = services.activeDisplays();
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(displays->size(), 1);
    // ASSERT rather than EXPECT, because warnings[0] is read next.
    ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings[0].contains(path + ".BAD")) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].endsWith("the simulated displays start afresh")) << warnings[0].toStdString();
    EXPECT_TRUE(QFile(path).open(QIODevice::ReadOnly)) << "the fresh world file is readable";
    SimulatedDisplayServices again({}, path);
    EXPECT_EQ(again.activeDisplays().size(), 1) << "the next program joins the fresh world";
    EXPECT_TRUE(QFileInfo(path + ".BAD").isFile()) << "what stood there is kept";
    // Destroys the object standing for the other user before the clean-up; on the path where none
    // was made, reset() does nothing.
    otherUser.reset();
    QFile::remove(path + ".BAD");
    QFile::remove(path);
}
