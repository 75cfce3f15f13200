// The install as a user makes it: `cmake --install` of this build tree into a prefix whose path
// holds a blank, under umask 000, and the uninstall of scripts/uninstall.sh run from a working
// folder that holds the user's own files. The install is the tree's one component, so that its
// list goes to install_manifest_Unspecified.txt and a list the user's own install left in the
// build tree stays as it was.
#include "tests/support/AnotherUser.h"
#include "tests/support/RigTools.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace zentyr {
namespace {

namespace fs = std::filesystem;

const QString kBuildDir = QStringLiteral(ZENTYR_BUILD_DIR);
const QString kUninstall = QStringLiteral(ZENTYR_SOURCE_DIR "/scripts/uninstall.sh");

struct Outcome {
    int code = -1;
    QString said;
};

Outcome runProcess(const QString& program, const QStringList& arguments, const QString& folder = {})
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForFinished(240000))
        process.kill();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

// Permission bits of a path, without following a link.
unsigned modeOf(const fs::path& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return 0;
    return status.st_mode & 07777;
}

bool present(const fs::path& path) { return fs::symlink_status(path).type() != fs::file_type::not_found; }

// The programs an install puts under `prefix`, as it puts them: the calibration program and the
// tray in lib/zentyr (copies of this build's), bin/zentyrcal the link to the first.
void placeOurPrograms(const fs::path& prefix)
{
    fs::create_directories(prefix / "lib/zentyr");
    fs::create_directories(prefix / "bin");
    for (const char* program : {"zentyrcal", "zentyrtray"})
        fs::copy_file(fs::path(kBuildDir.toStdString()) / "bin" / program, prefix / "lib/zentyr" / program,
                      fs::copy_options::overwrite_existing);
    fs::create_symlink("../lib/zentyr/zentyrcal", prefix / "bin/zentyrcal");
}

Outcome installInto(const QString& prefix)
{
    // The mode bits are a question too: the install runs under the loosest umask.
    return runProcess("/bin/sh",
                      {"-c", "umask 000 && exec \"$0\" \"$@\"", QStringLiteral(ZENTYR_CMAKE_COMMAND), "--install",
                       kBuildDir, "--component", "Unspecified", "--prefix", prefix});
}

// The words a POSIX shell makes of each of the closing notice's copy commands, in order, with
// HOME as given: what a user gets who pastes them.
QList<QStringList> pastedCopyCommands(const QString& notice, const QString& home)
{
    QList<QStringList> commands;
    for (QString line : notice.split('\n')) {
        line = line.trimmed();
        if (!line.startsWith("cp ") && !line.startsWith("sudo cp "))
            continue;
        QProcess shell;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home);
        shell.setProcessEnvironment(environment);
        shell.start("/bin/sh", {"-c", "sudo() { \"$@\"; }; cp() { printf '%s\\n' \"$@\"; }; " + line});
        shell.waitForFinished(10000);
        commands.append(QString::fromUtf8(shell.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts));
    }
    return commands;
}

class PrefixInstall : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scratch.isValid());
        prefix = QDir(scratch.path()).filePath("My Zentyr");
        const Outcome install = installInto(prefix);
        ASSERT_EQ(install.code, 0) << install.said.toStdString();
        said = install.said;
        manifest = QDir(scratch.path()).filePath("install_manifest.txt");
        // Kept beside the install: a later install of another test would replace the build's.
        ASSERT_TRUE(QFile::copy(kBuildDir + "/install_manifest_Unspecified.txt", manifest));
        QFile list(manifest);
        ASSERT_TRUE(list.open(QIODevice::ReadOnly));
        for (const QByteArray& line : list.readAll().split('\n'))
            if (!line.isEmpty())
                listed.push_back(fs::path(line.toStdString()));
        ASSERT_GT(listed.size(), 100u);
    }

    fs::path at(const char* relative) const { return fs::path(prefix.toStdString()) / relative; }

    QTemporaryDir scratch;
    QString prefix;
    QString said;  // what the install printed
    QString manifest;
    std::vector<fs::path> listed;
};

TEST_F(PrefixInstall, EveryFolderItMakesIs0755AndTheFilesKeepTheirModes)
{
    std::vector<fs::path> all{fs::path(prefix.toStdString())};
    for (const auto& entry : fs::recursive_directory_iterator(prefix.toStdString()))
        all.push_back(entry.path());
    int folders = 0;
    for (const fs::path& path : all) {
        const fs::file_type type = fs::symlink_status(path).type();
        const unsigned mode = modeOf(path);
        if (type == fs::file_type::directory) {
            ++folders;
            EXPECT_EQ(mode, 0755u) << path << std::oct << " is " << mode;
        } else if (type == fs::file_type::regular) {
            EXPECT_TRUE(mode == 0644u || mode == 0755u) << path << std::oct << " is " << mode;
        }
    }
    EXPECT_GE(folders, 18);
    for (const char* program : {"lib/zentyr/zentyrcal", "lib/zentyr/zentyrtray", "lib/zentyr/zentyrengage",
                                "lib/zentyr/Support/zentyrcalqorvel", "lib/zentyr/zentyr_sim_monitor"})
        EXPECT_EQ(modeOf(at(program)), 0755u) << program;
    for (const char* data : {"share/applications/zentyrcal.desktop", "etc/xdg/autostart/zentyrtray.desktop",
                             "lib/udev/rules.d/60-zentyr-colorimeters.rules", "lib/zentyr/liblutorix.so"})
        EXPECT_EQ(modeOf(at(data)), 0644u) << data;
}

// The closing notice's two copy commands, pasted into a shell, copy the installed files where
// the notice says, whatever the prefix holds: a blank, a quote, a dollar sign.
TEST_F(PrefixInstall, TheNoticesCopyCommandsPasteIntoAShell)
{
    const QString home = QDir(scratch.path()).filePath("home");
    const QString odd = QDir(scratch.path()).filePath("Zentyr's $HOME tools");
    const Outcome oddInstall = installInto(odd);
    ASSERT_EQ(oddInstall.code, 0) << oddInstall.said.toStdString();
    const struct {
        const char* name;
        QString prefix, notice;
    } cases[] = {{"a blank", prefix, said}, {"a quote and a dollar sign", odd, oddInstall.said}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<QStringList> pasted = pastedCopyCommands(c.notice, home);
        ASSERT_EQ(pasted.size(), 2) << c.notice.toStdString();
        EXPECT_EQ(pasted[0],
                  QStringList({c.prefix + "/lib/udev/rules.d/60-zentyr-colorimeters.rules", "/etc/udev/rules.d/"}));
        EXPECT_EQ(pasted[1],
                  QStringList({c.prefix + "/etc/xdg/autostart/zentyrtray.desktop", home + "/.config/autostart/"}));
        for (const QStringList& words : pasted)
            EXPECT_TRUE(QFileInfo::exists(words.value(0))) << words.value(0).toStdString();
    }
}

// What a user types is in bin/; the simulated monitor's controls, a test aid, stay in the
// program folder; the autostart entry is skipped once its command is gone.
TEST_F(PrefixInstall, TheCommandsAreTheTwoProgramsAndTheAutostartEntryTriesItsCommand)
{
    std::set<std::string> commands;
    for (const auto& entry : fs::directory_iterator(at("bin")))
        commands.insert(entry.path().filename().string());
    EXPECT_EQ(commands, (std::set<std::string>{"zentyrcal", "zentyrtray"}));
    EXPECT_EQ(fs::read_symlink(at("bin/zentyrtray")), fs::path("../lib/zentyr/zentyrtray"));
    EXPECT_TRUE(fs::is_regular_file(at("lib/zentyr/zentyr_sim_monitor")));

    QFile autostart(QString::fromStdString(at("etc/xdg/autostart/zentyrtray.desktop").string()));
    ASSERT_TRUE(autostart.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = autostart.readAll().split('\n');
    EXPECT_TRUE(lines.contains("TryExec=zentyrtray"));
    EXPECT_TRUE(lines.contains("Exec=zentyrtray"));
    const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
    if (validate.isEmpty())
        ZENTYR_MISSING_TOOL(zentyr::test::rig::desktopFileUtils, "");
    const Outcome check = runProcess(validate, {autostart.fileName()});
    EXPECT_EQ(check.code, 0) << check.said.toStdString();
    EXPECT_TRUE(check.said.isEmpty()) << check.said.toStdString();
}

// The README's uninstall, run from a working folder that holds a file at every piece a split at
// the blanks would make of a listed path ("Photo.icc" of ".../Orvanta Glossy Photo.icc"): each
// listed file goes, link or file, and nothing else; the folders stay.
TEST_F(PrefixInstall, TheUninstallRemovesExactlyTheListedFilesWhateverBlanksTheyHold)
{
    const fs::path work = fs::path(scratch.path().toStdString()) / "work folder";
    fs::create_directories(work);
    std::map<fs::path, std::string> decoys;
    for (const fs::path& path : listed) {
        ASSERT_TRUE(path.string().starts_with(prefix.toStdString() + "/")) << path;
        const QStringList pieces = QString::fromStdString(path.string()).split(' ', Qt::SkipEmptyParts);
        for (const QString& piece : pieces) {
            const fs::path decoy = piece.startsWith('/') ? fs::path(piece.toStdString()) : work / piece.toStdString();
            std::error_code error;
            fs::create_directories(decoy.parent_path(), error);
            if (present(decoy) || error)
                continue;
            QFile file(QString::fromStdString(decoy.string()));
            if (file.open(QIODevice::WriteOnly) && file.write("the user's own") > 0)
                decoys[decoy] = "the user's own";
        }
    }
    ASSERT_TRUE(decoys.contains(work / "Photo.icc"));
    ASSERT_TRUE(decoys.contains(work / "RGB.icc"));

    const Outcome uninstall = runProcess("bash", {kUninstall, manifest}, QString::fromStdString(work.string()));
    ASSERT_EQ(uninstall.code, 0) << uninstall.said.toStdString();
    EXPECT_TRUE(uninstall.said.contains(
        QString("removed %1 of the %1 listed files, 0 could not be removed, 0 refused, 0 not there; the folders stay")
            .arg(listed.size())))
        << uninstall.said.toStdString();
    for (const fs::path& path : listed)
        EXPECT_FALSE(present(path)) << path << " is still installed";
    for (const auto& [decoy, text] : decoys) {
        QFile file(QString::fromStdString(decoy.string()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << decoy << " was removed";
        EXPECT_EQ(file.readAll().toStdString(), text) << decoy;
    }
    for (const char* folder : {"bin", "lib/zentyr/Sample Profiles", "etc/xdg/autostart"})
        EXPECT_TRUE(fs::is_directory(at(folder))) << folder;
}

// A line that names no path from the root would be taken from the working folder: such a list
// is refused whole.
TEST(Uninstall, AListWithALineThatIsNoAbsolutePathRemovesNothing)
{
    QTemporaryDir scratch;
    const fs::path root = scratch.path().toStdString();
    const fs::path listedFile = root / "Sample Profiles" / "Orvanta Glossy Photo.icc";
    fs::create_directories(listedFile.parent_path());
    for (const fs::path& file : {listedFile, root / "Photo.icc"}) {
        QFile out(QString::fromStdString(file.string()));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    }
    const QString manifest = QString::fromStdString((root / "manifest.txt").string());
    QFile list(manifest);
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(QByteArray::fromStdString(listedFile.string() + "\nPhoto.icc\n"));
    list.close();

    const Outcome uninstall = runProcess("bash", {kUninstall, manifest}, scratch.path());
    EXPECT_NE(uninstall.code, 0);
    EXPECT_TRUE(uninstall.said.contains("nothing removed")) << uninstall.said.toStdString();
    EXPECT_TRUE(present(listedFile));
    EXPECT_TRUE(present(root / "Photo.icc"));
}

// Manifests of every shape against one small installed tree ("P/" the prefix, "R/" the folder
// around it, which holds a file of the user's own): a file that cannot be removed stops none
// after it, a path that leaves the prefix is refused (by '..', by name, or through a link to a
// folder outside) but for the two files an install to usr puts beside it, CR LF line ends are
// line ends, and the counts say what happened.
TEST(Uninstall, EachListedFileGoesOrIsCountedAsWhatStoppedIt)
{
    struct Row {
        const char* name;
        const char* prefixName;
        std::vector<const char*> lines;
        bool crlf;
        int code;
        std::vector<const char*> said;
        std::vector<const char*> gone;
        std::vector<const char*> kept;
    };
    const std::vector<Row> rows{
        {"a file that cannot be removed stops none after it",
         "My Zentyr",
         {"P/bin/zentyrcal", "P/lib/zentyr/first.so", "P/lib/zentyr/locked/held.icc", "P/lib/zentyr/last.so"},
         false,
         1,
         {"removed 5 of the 6 listed files, 1 could not be removed, 0 refused, 0 not there", "held.icc"},
         {"P/bin/zentyrcal", "P/lib/zentyr/first.so", "P/lib/zentyr/last.so"},
         {"P/lib/zentyr/locked/held.icc"}},
        {"a path with a '..' part is refused",
         "My Zentyr",
         {"P/bin/zentyrcal", "P/lib/zentyr/../../../outside/own.txt", "P/lib/zentyr/last.so"},
         false,
         1,
         {"removed 4 of the 5 listed files, 0 could not be removed, 1 refused", "it has a '..' part"},
         {"P/lib/zentyr/last.so"},
         {"R/outside/own.txt"}},
        {"a path outside the prefix is refused",
         "My Zentyr",
         {"P/bin/zentyrcal", "R/outside/own.txt", "P/lib/zentyr/last.so"},
         false,
         1,
         {"removed 4 of the 5 listed files, 0 could not be removed, 1 refused", "it lies outside the prefix"},
         {"P/lib/zentyr/last.so"},
         {"R/outside/own.txt"}},
        {"a path through a link to a folder outside is refused",
         "My Zentyr",
         {"P/bin/zentyrcal", "P/lib/zentyr/away/own.txt", "P/lib/zentyr/last.so"},
         false,
         1,
         {"removed 4 of the 5 listed files, 0 could not be removed, 1 refused", "leads out of the prefix"},
         {"P/lib/zentyr/last.so"},
         {"R/outside/own.txt", "P/lib/zentyr/away"}},
        {"CR LF line ends are line ends",
         "My Zentyr",
         {"P/bin/zentyrcal", "P/lib/zentyr/first.so", "P/lib/zentyr/Sample Profiles/Orvanta Glossy Photo.icc"},
         true,
         0,
         {"CR LF line ends", "removed 5 of the 5 listed files, 0 could not be removed, 0 refused, 0 not there"},
         {"P/lib/zentyr/first.so", "P/lib/zentyr/Sample Profiles/Orvanta Glossy Photo.icc"},
         {}},
        {"a listed link goes as the link, a folder of a listed name stays",
         "My Zentyr",
         {"P/bin/zentyrcal", "P/lib/zentyr/away", "P/lib/zentyr/Sample Profiles"},
         false,
         0,
         {"removed 4 of the 5 listed files, 0 could not be removed, 0 refused, 1 not there"},
         {"P/lib/zentyr/away"},
         {"R/outside/own.txt", "P/lib/zentyr/Sample Profiles/Orvanta Glossy Photo.icc"}},
        {"with the prefix usr, the autostart entry and the udev rule beside it go",
         "usr",
         {"P/bin/zentyrcal", "R/etc/xdg/autostart/zentyrtray.desktop",
          "R/lib/udev/rules.d/60-zentyr-colorimeters.rules", "R/etc/xdg/autostart/own.desktop"},
         false,
         1,
         {"removed 5 of the 6 listed files, 0 could not be removed, 1 refused"},
         {"R/etc/xdg/autostart/zentyrtray.desktop", "R/lib/udev/rules.d/60-zentyr-colorimeters.rules"},
         {"R/etc/xdg/autostart/own.desktop"}},
        {"without bin/zentyrcal the prefix is unknown and nothing goes",
         "My Zentyr",
         {"P/lib/zentyr/first.so", "P/lib/zentyr/last.so"},
         false,
         1,
         {"the install's prefix is unknown; nothing removed"},
         {},
         {"P/lib/zentyr/first.so", "P/lib/zentyr/last.so"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir scratch;
        const fs::path around = scratch.path().toStdString();
        const fs::path prefix = around / row.prefixName;
        const auto at = [&](const std::string& placed) {
            return (placed.starts_with("P/") ? prefix : around) / placed.substr(2);
        };
        for (const char* file : {"P/lib/zentyr/first.so", "P/lib/zentyr/locked/held.icc",
                                 "P/lib/zentyr/last.so", "P/lib/zentyr/Sample Profiles/Orvanta Glossy Photo.icc",
                                 "R/outside/own.txt", "R/etc/xdg/autostart/zentyrtray.desktop",
                                 "R/etc/xdg/autostart/own.desktop", "R/lib/udev/rules.d/60-zentyr-colorimeters.rules"}) {
            fs::create_directories(at(file).parent_path());
            QFile out(QString::fromStdString(at(file).string()));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write("content") > 0) << file;
        }
        ASSERT_NO_FATAL_FAILURE(placeOurPrograms(prefix));
        fs::create_directory_symlink(around / "outside", at("P/lib/zentyr/away"));
        const QString manifest = QString::fromStdString((around / "install_manifest.txt").string());
        QFile list(manifest);
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        std::vector<const char*> lines = row.lines;
        // An install lists the programs its bin/zentyrcal leads to.
        if (std::find(lines.begin(), lines.end(), std::string_view("P/bin/zentyrcal")) != lines.end())
            lines.insert(lines.end(), {"P/lib/zentyr/zentyrcal", "P/lib/zentyr/zentyrtray"});
        for (const char* line : lines)
            list.write(QByteArray::fromStdString(at(line).string()) + (row.crlf ? "\r\n" : "\n"));
        list.close();

        // The locked folder's files cannot be removed: it is read-only, and for root (whom no
        // mode stops) a read-only mount in a mount namespace of the uninstall's own.
        const QString locked = QString::fromStdString(at("P/lib/zentyr/locked").string());
        Outcome uninstall;
        if (::geteuid() == 0) {
            uninstall = runProcess("unshare", {"--mount", "--propagation", "private", "sh", "-c",
                                               "mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" && "
                                               "exec bash \"$2\" \"$3\"",
                                               "sh", locked, kUninstall, manifest});
        } else {
            fs::permissions(locked.toStdString(), fs::perms::owner_read | fs::perms::owner_exec);
            uninstall = runProcess("bash", {kUninstall, manifest});
            fs::permissions(locked.toStdString(), fs::perms::owner_all);
        }
        const std::string said = uninstall.said.toStdString();
        EXPECT_EQ(uninstall.code, row.code) << said;
        for (const char* text : row.said)
            EXPECT_TRUE(uninstall.said.contains(QString::fromUtf8(text))) << text << "\n" << said;
        for (const char* file : row.gone)
            EXPECT_FALSE(present(at(file))) << file << " is still there\n" << said;
        for (const char* file : row.kept)
            EXPECT_TRUE(present(at(file))) << file << " was removed\n" << said;
    }
}

}  // namespace
}  // namespace zentyr

namespace zentyr {
namespace {

// Every file and folder under `root` (and `root`) made the unprivileged user's, without
// following links.
void giveToTheUser(const fs::path& root, uid_t user, gid_t group)
{
    (void)::lchown(root.c_str(), user, group);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        (void)::lchown(entry.path().c_str(), user, group);
}

// The manifest names the prefix only through an install that is there: a manifest naming the
// root's bin/zentyrcal, or a folder of the user's own whose bin/zentyrcal is no link of an install
// to programs of ours, removes nothing, run by an unprivileged user on files that are its own
// (which nothing else keeps from going); an install of ours goes whole.
TEST(Uninstall, TheManifestNamesItsPrefixOnlyThroughAnInstallThatIsThere)
{
    struct Row {
        const char* name;
        std::vector<const char*> lines;  // "V/": the user's folder; others as they stand
        std::function<void(const fs::path& user)> place;
        bool removes;
        const char* said;
    };
    const auto writeFile = [](const fs::path& file, const char* text) {
        fs::create_directories(file.parent_path());
        QFile out(QString::fromStdString(file.string()));
        return out.open(QIODevice::WriteOnly) && out.write(text) > 0;
    };
    const std::vector<Row> rows{
        {"the root's bin/zentyrcal", {"/bin/zentyrcal", "V/Photo.icc"}, [](const fs::path&) {}, false,
         "the root is no install's prefix"},
        {"a file of the user's own named bin/zentyrcal",
         {"V/bin/zentyrcal", "V/Photo.icc"},
         [&](const fs::path& user) { ASSERT_TRUE(writeFile(user / "bin/zentyrcal", "#!/bin/sh\n")); },
         false,
         "its bin/zentyrcal is not the link the install makes"},
        {"a link to a program that is not ours",
         {"V/bin/zentyrcal", "V/lib/zentyr/zentyrcal", "V/lib/zentyr/zentyrtray", "V/Photo.icc"},
         [&](const fs::path& user) {
             fs::create_directories(user / "lib/zentyr");
             for (const char* program : {"zentyrcal", "zentyrtray"})
                 fs::copy_file("/bin/true", user / "lib/zentyr" / program);
             fs::create_directories(user / "bin");
             fs::create_symlink("../lib/zentyr/zentyrcal", user / "bin/zentyrcal");
         },
         false,
         "is no program of ours"},
        {"a link out of the folder", {"V/bin/zentyrcal", "V/Photo.icc"},
         [](const fs::path& user) {
             fs::create_directories(user / "bin");
             fs::create_symlink(fs::path(kBuildDir.toStdString()) / "bin/zentyrcal", user / "bin/zentyrcal");
         },
         false, "not into the install's program folder"},
        {"our programs, but a manifest that does not list them", {"V/bin/zentyrcal", "V/Photo.icc"},
         [](const fs::path& user) { placeOurPrograms(user); }, false, "it does not list the programs"},
        {"an install of ours",
         {"V/bin/zentyrcal", "V/lib/zentyr/zentyrcal", "V/lib/zentyr/zentyrtray", "V/Photo.icc"},
         [](const fs::path& user) { placeOurPrograms(user); }, true,
         "removed 4 of the 4 listed files, 0 could not be removed, 0 refused, 0 not there"},
    };
    const bool asAnotherUser = test::canActAsAnotherUser();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir scratch;
        const fs::path user = fs::path(scratch.path().toStdString()) / "My Files";
        ASSERT_TRUE(writeFile(user / "Photo.icc", "the user's own"));
        ASSERT_NO_FATAL_FAILURE(row.place(user));
        const QString manifest = QString::fromStdString((user / "install_manifest.txt").string());
        QFile list(manifest);
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        for (const std::string line : row.lines)
            list.write(QByteArray::fromStdString(line.starts_with("V/") ? (user / line.substr(2)).string() : line) + "\n");
        list.close();

        Outcome uninstall;
        if (asAnotherUser) {
            // Run as "nobody", whose files these become.
            giveToTheUser(user, 65534, 65534);
            test::letAnotherUserReach(scratch.path());
            uninstall = runProcess("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", "bash", kUninstall,
                                               manifest},
                                   "/");
        } else {
            uninstall = runProcess("bash", {kUninstall, manifest}, "/");
        }
        const std::string said = uninstall.said.toStdString();
        EXPECT_EQ(uninstall.code == 0, row.removes) << said;
        EXPECT_TRUE(uninstall.said.contains(QString::fromUtf8(row.said))) << said;
        EXPECT_EQ(present(user / "Photo.icc"), !row.removes) << said;
        if (!row.removes) {
            EXPECT_TRUE(uninstall.said.contains("nothing removed")) << said;
            for (const std::string line : row.lines) {
                if (line.starts_with("V/")) {
                    EXPECT_TRUE(present(user / line.substr(2))) << line << " was removed";
                }
            }
        }
    }
}

}  // namespace
}  // namespace zentyr
