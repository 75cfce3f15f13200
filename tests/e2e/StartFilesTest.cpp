// Every file the programs read at start or on the way, each lock file among them, as a pipe, a
// folder, a link to an endless device (/dev/zero) and a file this user may not read: every reader returns within
// two seconds (a watchdog ends the run otherwise) and leaves the item as it was; a lock that
// is no lock file is moved aside whole and the lock taken afresh.
#include "common/base/AppFolders.h"
#include "common/base/QorvelStartup.h"
#include "common/store/monitordb/MonitorDatabase.h"
#include "common/store/monitordb/MonitorDatabaseDownload.h"
#include "common/store/prefs/Kwx_Prefs.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/store/prefs/StoreMessages.h"
#include "common/store/prefs/XmlPreferences.h"
#include "common/store/records/DisplayFacts.h"
#include "common/store/records/DisplayInfo.h"
#include "platform/colordevice/ColorDevice.h"
#include "platform/display/SimulatedDisplayServices.h"
#include "platform/process/NamedMutex.h"
#include "tests/support/TempHome.h"
#include "zentyrcal/tools/HistoryFile.h"
#include "zentyrcalqorvel/windows/main/HandOff.h"
#include "zentyrengage/app/EnvironmentSettings.h"
#include "zentyrengage/base/UserDefaults.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace zentyr {
namespace {

using namespace std::chrono_literals;

// Ends the whole run when one reader has not returned in time: a hung read never returns.
class Watchdog {
public:
    Watchdog()
        : m_thread([this] {
              std::unique_lock lock(m_mutex);
              while (!m_stop) {
                  if (m_armed && std::chrono::steady_clock::now() > m_deadline) {
                      std::fprintf(stderr, "watchdog: \"%s\" did not return within 2 s\n", m_what.c_str());
                      std::_Exit(1);
                  }
                  m_changed.wait_for(lock, 50ms);
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    void arm(const std::string& what)
    {
        std::lock_guard lock(m_mutex);
        m_what = what;
        m_deadline = std::chrono::steady_clock::now() + 2s;
        m_armed = true;
    }
    void disarm()
    {
        std::lock_guard lock(m_mutex);
        m_armed = false;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stop = false, m_armed = false;
    std::string m_what;
    std::chrono::steady_clock::time_point m_deadline;
    std::thread m_thread;
};

// The store's messages are not what this test looks at.
class QuietStore {
public:
    QuietStore()
        : m_user(store::setUserSink([](const store::UserMessage&) {})),
          m_debug(store::setDebugSink([](const QString&) {}))
    {
    }
    ~QuietStore()
    {
        store::setUserSink(std::move(m_user));
        store::setDebugSink(std::move(m_debug));
    }
    QuietStore(const QuietStore&) = delete;
    QuietStore& operator=(const QuietStore&) = delete;

private:
    store::UserSink m_user;
    store::DebugSink m_debug;
};

enum class Kind { Pipe, Folder, LinkToZero, Unreadable };
const char* nameOf(Kind kind)
{
    switch (kind) {
    case Kind::Pipe: return "pipe";
    case Kind::Folder: return "folder";
    case Kind::LinkToZero: return "link to /dev/zero";
    case Kind::Unreadable: return "unreadable file";
    }
    return "";
}

// The item as lstat sees it: what must be the same after the reader.
struct Item {
    bool exists = false;
    mode_t mode = 0;
    ino_t inode = 0;
    off_t size = 0;
    bool operator==(const Item&) const = default;
};
Item itemAt(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {true, info.st_mode, info.st_ino, info.st_size};
}

// What the links point at: as root, a zero device of the test's own in its home, so that a
// write through a link (the writers' fault, not the readers') can never replace the machine's
// /dev/zero; otherwise /dev/zero itself, which this user cannot replace.
QString endlessDevice()
{
    if (::geteuid() != 0)
        return QStringLiteral("/dev/zero");
    const QString path = QDir::home().filePath("zero-device");
    // Where no device can be made, a pipe stands in: as endless to a reader that waits.
    if (!QFileInfo::exists(path) && ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, ::makedev(1, 5)) != 0)
        (void)::mkfifo(QFile::encodeName(path).constData(), 0666);
    return path;
}

void plant(Kind kind, const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    switch (kind) {
    case Kind::Pipe: ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); break;
    case Kind::Folder: ASSERT_TRUE(QDir().mkpath(path)); break;
    case Kind::LinkToZero: ASSERT_TRUE(QFile::link(endlessDevice(), path)); break;
    case Kind::Unreadable: {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<Preferences><RecalDays>9</RecalDays></Preferences>");
        file.close();
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
        break;
    }
    }
}

// Root reads every file: an unreadable one is met as "nobody", the home opened to it.
class AsNobody {
public:
    explicit AsNobody(bool needed, const QString& home)
    {
        if (!needed || ::geteuid() != 0)
            return;
        QDirIterator folders(home, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        ::chmod(QFile::encodeName(home).constData(), 0777);
        // The folders above (the process's own temporary folder among them) only gain passage.
        for (QString up = QFileInfo(home).path(); up != QDir::rootPath() && !up.isEmpty(); up = QFileInfo(up).path()) {
            struct stat info {};
            if (::stat(QFile::encodeName(up).constData(), &info) == 0)
                ::chmod(QFile::encodeName(up).constData(), (info.st_mode & 07777) | 0711);
        }
        while (folders.hasNext())
            ::chmod(QFile::encodeName(folders.next()).constData(), 0777);
        m_switched = ::seteuid(65534) == 0;
    }
    ~AsNobody()
    {
        if (m_switched)
            (void)::seteuid(0);
    }
    AsNobody(const AsNobody&) = delete;
    AsNobody& operator=(const AsNobody&) = delete;

private:
    bool m_switched = false;
};

QString configFile(const QString& relative)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Orvanta/" + relative;
}
QString runtimeFile(const QString& name)
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/Orvanta/" + name;
}
QString recordFolder() { return configFile("ZentyrCal/DisplayInformation"); }

enum class After {
    Kept,        // the item stays as it was
    MovedAside,  // a lock file: the item is at "<name>.BAD" as it was, the lock was taken
    KeptAside,   // the history: what is no history is kept whole under another name
    Taken,       // the hand-off: read once and removed, whatever it is
    OwnFile,     // volatile state of the program's own: started afresh, never through the link
};

// The same item (inode and kind) anywhere in the folder.
bool keptInFolder(const QString& path, const Item& item)
{
    const QFileInfo info(path);
    for (const QString& name : QDir(info.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                                           QDir::NoDotAndDotDot)) {
        if (itemAt(info.path() + "/" + name) == item)
            return true;
    }
    return false;
}

struct Reader {
    const char* name;
    std::function<QString()> path;
    std::function<void()> read;
    After after = After::Kept;
    bool needsOwnRuntimeFolder = false;  // as "nobody" the runtime folder is not this one
};

void simulatedWorld()
{
    display::SimulatedDisplayServices world(display::SimulatedDisplayServices::defaultPanels(),
                                            display::SimulatedDisplayServices::defaultStateFile());
    (void)world.activeDisplays();
}

QString firstDisplayUuid(display::DisplayServices& displays)
{
    const auto active = displays.activeDisplays();
    return active.isEmpty() ? QString() : active.first().uuid;
}

std::vector<Reader> readers()
{
    const auto prefsOf = [](const char* application) {
        return [application] {
            store::XmlPreferences prefs(store::kCompanyFolder, application, store::kPreferencesFileName);
            (void)prefs.GetValue("firstRun");
        };
    };
    const auto trayPrefs = [] {
        store::Kwx_Prefs prefs(store::kCompanyFolder, store::kTrayFolder, store::kPreferencesFileName);
        (void)prefs.GetValue("RecalDays");
    };
    const auto records = [] {
        display::SimulatedDisplayServices displays(display::SimulatedDisplayServices::defaultPanels(),
                                                   display::SimulatedDisplayServices::defaultStateFile());
        store::SystemDisplayFacts facts(displays);
        store::DisplayInfo info(facts, store::kCompanyFolder, store::kCalibrationFolder);
        info.ReadDatabase();
    };
    const auto colourStore = [](bool write) {
        return [write] {
            display::SimulatedDisplayServices displays(display::SimulatedDisplayServices::defaultPanels(),
                                                       display::SimulatedDisplayServices::defaultStateFile());
            colordevice::ColorDevice device(displays);
            const QString uuid = firstDisplayUuid(displays);
            (void)device.store().assignedProfile(uuid);
            if (write)
                (void)device.clearCustomProfile(uuid);
        };
    };
    const auto mutex = [](const char* name) {
        return [name] {
            process::NamedMutex lock{QString::fromLatin1(name)};
            EXPECT_TRUE(lock.tryLock().ok()) << name;
        };
    };
    return {
        {"monitor database: is the local one current",
         [] { return store::MonitorList::databasePath(); },
         [] {
             QNetworkAccessManager network;
             store::MonitorDatabaseSettings settings;
             settings.server = QUrl("https://127.0.0.1:9");
             (void)store::MonitorListUpdate::LocalIsCurrent(network, settings);
         }},
        {"monitor database: its text",
         [] { return store::MonitorList::databasePath(); },
         [] { (void)store::MonitorList(store::MonitorDatabaseSettings{}).StatCheck(store::MonitorList::databasePath()); }},
        {"monitor database: the shipped copy",
         [] { return base::commonFolder() + "/shipped-spectrum"; },
         [] { (void)store::MonitorList::installShippedDatabase(base::commonFolder() + "/shipped-spectrum"); }},
        {"DisplayProfiles.json", [] { return colordevice::ProfileStore::defaultFile(); }, colourStore(false)},
        {"simulated world", [] { return display::SimulatedDisplayServices::defaultStateFile(); }, simulatedWorld,
         After::OwnFile, true},
        {"calibration preferences", [] { return configFile("ZentyrCal/Preferences.xml"); }, prefsOf("ZentyrCal")},
        {"analysis preferences", [] { return configFile("ZentyrCalQorvel/Preferences.xml"); }, prefsOf("ZentyrCalQorvel")},
        {"tray preferences", [] { return configFile("ZentyrTray/Preferences.xml"); }, trayPrefs},
        {"display record", [] { return recordFolder() + "/host_Display-1_Information.xml"; }, records, After::Kept, true},
        {"display history",
         [] { return configFile("ZentyrCal/History/host_Display_History.xml"); },
         [] {
             (void)tools::appendHistoryRecord(configFile("ZentyrCal/History"), "host_Display_History.xml",
                                              "<Zentyr><Record/></Zentyr>", "20260101-000000");
         },
         After::KeptAside},
        {"hand-off", [] { return configFile("ZentyrCal/") + base::kQorvelStartupFileName; },
         [] { (void)qorvel::takeHandOff(configFile("ZentyrCal/") + base::kQorvelStartupFileName); }, After::Taken},
        {"notifier environments", [] { return engage::environmentsFilePath(); },
         [] {
             (void)engage::readEnvironmentSettings(engage::Environment::production);
             (void)engage::readStoredValueTables();
             engage::ensureEnvironmentsFile();
         }},
        {"notifier user defaults", [] { return engage::userDefaultsFilePath(); },
         [] {
             (void)engage::userDefaultString("deviceName");
             engage::setUserDefault("deviceName", "x");
         }},
        {"Preferences.xml.lock of the calibration program", [] { return configFile("ZentyrCal/Preferences.xml.lock"); },
         prefsOf("ZentyrCal"), After::MovedAside},
        {"Preferences.xml.lock of the tray", [] { return configFile("ZentyrTray/Preferences.xml.lock"); }, trayPrefs,
         After::MovedAside},
        {"DisplayInformation.lock", [] { return recordFolder() + ".lock"; },
         [records] {
             QDir().mkpath(recordFolder());
             records();
         },
         After::MovedAside, true},
        {"ZentyrA.lock", [] { return runtimeFile("ZentyrA.lock"); }, mutex("ZentyrA"), After::MovedAside, true},
        {"ZentyrAQorvel.lock", [] { return runtimeFile("ZentyrAQorvel.lock"); }, mutex("ZentyrAQorvel"),
         After::MovedAside, true},
        {"SimulatedDisplays.json.lock", [] { return display::SimulatedDisplayServices::defaultStateFile() + ".lock"; },
         simulatedWorld, After::MovedAside, true},
        {"DisplayProfiles.json.lock", [] { return colordevice::ProfileStore::defaultFile() + ".lock"; },
         colourStore(true), After::MovedAside, true},
    };
}

TEST(StartFiles, EveryReaderReturnsAtOnceAndLeavesTheItemAsItWas)
{
    Watchdog watchdog;
    for (const Reader& reader : readers()) {
        for (const Kind kind : {Kind::Pipe, Kind::Folder, Kind::LinkToZero, Kind::Unreadable}) {
            const std::string row = std::string(reader.name) + " as a " + nameOf(kind);
            SCOPED_TRACE(row);
            const bool asNobody = kind == Kind::Unreadable && ::geteuid() == 0;
            if (asNobody && reader.needsOwnRuntimeFolder)
                continue;  // as "nobody" the runtime folder is another one: nothing planted there
            if (kind == Kind::LinkToZero && reader.after == After::OwnFile)
                continue;  // started afresh by a write: the writers' table holds that case
            test::TempHome home;
            const QuietStore quiet;
            QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/Orvanta");
            const QString path = reader.path();
            plant(kind, path);
            const Item before = itemAt(path);
            {
                AsNobody nobody(asNobody, home.path());
                watchdog.arm(row);
                reader.read();
                watchdog.disarm();
            }
            switch (reader.after) {
            case After::Kept: EXPECT_EQ(itemAt(path), before); break;
            case After::MovedAside:
                EXPECT_EQ(itemAt(path + ".BAD"), before) << "kept aside whole";
                EXPECT_TRUE(!itemAt(path).exists || S_ISREG(itemAt(path).mode));
                break;
            case After::KeptAside: EXPECT_TRUE(keptInFolder(path, before)); break;
            case After::Taken: break;
            case After::OwnFile: break;
            }
            if (kind == Kind::LinkToZero) {
                struct stat zero {};
                ASSERT_EQ(::stat(QFile::encodeName(endlessDevice()).constData(), &zero), 0);
                EXPECT_TRUE(S_ISCHR(zero.st_mode) || S_ISFIFO(zero.st_mode)) << "nothing is written through the link";
            }
        }
    }
}

}  // namespace
}  // namespace zentyr
