// The preferences file on disk: bad files, file names and folders that cannot be made.
#include "common/base/RegularFile.h"
#include "common/base/WholeFile.h"
#include "common/store/prefs/Kwx_Prefs.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/store/prefs/ReadOnlyPreferences.h"
#include "common/store/prefs/XmlPreferences.h"
#include "tests/common/store/StoreTestSupport.h"
#include "tests/support/RigTools.h"
#include "tests/support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

using namespace zentyr::store;
using namespace zentyr::store::test;

namespace {

// Each entity holds ten of the one before it, so lol9 would unfold to 10^9 copies of "lol", about
// 3 GB, from a very short text. A limit on file size cannot stop that; the entities must not be
// expanded.
const QByteArray kBillionLaughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n"
                                  " <!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
                                  " <!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">\n"
                                  " <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n"
                                  " <!ENTITY lol4 \"&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;\">\n"
                                  " <!ENTITY lol5 \"&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;\">\n"
                                  " <!ENTITY lol6 \"&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;\">\n"
                                  " <!ENTITY lol7 \"&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;\">\n"
                                  " <!ENTITY lol8 \"&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;\">\n"
                                  " <!ENTITY lol9 \"&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;\">\n"
                                  "]>\n<Preferences><RecalDays>&lol9;</RecalDays></Preferences>\n";

// RecalDays is 14 where the default is 30, so a value that came from the file can be told from one
// that was filled in.
const QByteArray kGood =
    "<Preferences App=\"ZentyrTray\"><RecalDays>14</RecalDays><TrayOnly>yes</TrayOnly></Preferences>";

// Where a damaged file is kept. Without a suffix this is Preferences.BAD beside the file; ".2"
// gives Preferences.2.BAD, the name the second copy gets.
QString setAsidePath(const char* suffix = "")
{
    return QFileInfo(trayPreferencesPath()).path() + "/Preferences" + suffix + ".BAD";
}

// The tray's preferences file holding `content`, with no copy set aside before.
void startFrom(const QByteArray& content)
{
    // The old copy has to go as well: with Preferences.BAD present the next copy would get another
    // name, and the caller would compare against the bytes of an earlier row.
    QFile::remove(trayPreferencesPath());
    QFile::remove(setAsidePath());
    writeBytes(trayPreferencesPath(), content);
}

// Well formed XML that is refused for its 300 levels alone. RecalDays sits at the innermost level,
// so its 5 must not come through and the default 30 is expected.
QByteArray nestedDeeperThanTheCodecTakes()
{
    QByteArray document = "<Preferences>";
    for (int i = 0; i < 300; ++i)
        document += "<G>";
    document += "<RecalDays>5</RecalDays>";
    for (int i = 0; i < 300; ++i)
        document += "</G>";
    return document + "</Preferences>";
}

}  // namespace

// A file that cannot be parsed is set aside, byte for byte, before the defaults replace it;
// the user is shown the store's read box.
TEST(PreferencesBadFile, IsSetAsideReportedOnceAndReplacedByAWellFormedFile)
{
    // recalDays is checked in the file and in memory. fields counts the elements of the rewritten
    // file: 19 when just the defaults are there, more when another value survived.
    struct Row {
        const char* name;
        QByteArray content;
        QString recalDays;  // what survives: values completed before the fault
        int fields = 19;    // the defaults, and what else could be read
    };
    // In "cut short" the file ends at "<TrayOnly>ye": RecalDays was complete and stays 14, the
    // half value is dropped, and 19 fields remain. In "NUL byte" TrayOnly is still readable and is
    // no default, so it makes 20. A foreign root gives nothing, even though it holds a RecalDays.
    const Row rows[] = {
        {"not xml", "this is not xml", "30"},
        {"empty", "", "30"},
        {"cut short", kGood.left(kGood.indexOf("<TrayOnly>") + 12), "14"},
        {"binary", QByteArray("\x00\xff\xfe<\x01", 5), "30"},
        {"NUL byte",
         QByteArray("<Preferences><RecalDays>14</RecalDays>") + '\0' + "<TrayOnly>yes</TrayOnly></Preferences>", "14",
         20},
        {"unescaped ampersand", "<Preferences><RecalDays>14</RecalDays><Name>Tom & Jerry</Name></Preferences>", "14"},
        {"empty internal subset", "<!DOCTYPE Preferences []><Preferences><RecalDays>14</RecalDays></Preferences>",
         "14"},
        {"billion laughs", kBillionLaughs, "30"},
        {"external entity",
         "<!DOCTYPE p [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><Preferences><RecalDays>&e;</RecalDays></Preferences>",
         "30"},
        {"undeclared entity", "<Preferences><RecalDays>&e;</RecalDays></Preferences>", "30"},
        {"two roots", "<Preferences><RecalDays>9</RecalDays></Preferences><Again/>", "9"},
        {"foreign root", "<DisplayInformation><Record><RecalDays>9</RecalDays></Record></DisplayInformation>", "30"},
        {"nested too deep", nestedDeeperThanTheCodecTakes(), "30"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startFrom(row.content);
        // The recorder has to exist before the store, because the constructor does all the work:
        // it reads, sets the copy aside, reports and writes the new file.
        MessageRecorder messages;
        Kwx_Prefs prefs(kCompanyFolder, kTrayFolder, kPreferencesFileName);
        EXPECT_TRUE(messages.debugBlocks.isEmpty());
        ASSERT_EQ(messages.userMessages.size(), 1);
        const QStringList lines = messages.userMessages[0].text.split('\n');
        EXPECT_EQ(lines.value(0), "Preferences.ReadPrefs");
        // The error number may differ from row to row, so the test asks just that there is one and
        // that it is not 0.
        EXPECT_TRUE(lines.value(1).startsWith("err=") && lines.value(1) != "err=0") << lines.value(1).toStdString();
        EXPECT_EQ(lines.value(2), "what=");
        EXPECT_EQ(lines.value(3), "where=4");
        EXPECT_EQ(lines.value(4), "name=Preferences.xml");
        EXPECT_EQ(lines.value(5), "app=ZentyrTray");
        // Six lines that each end in a line break split into seven parts, the last one empty.
        EXPECT_EQ(lines.size(), 7) << "six lines, each ended";
        EXPECT_EQ(readFile(setAsidePath()), row.content);
        // Looks at the file on disk itself, so a store that was right in memory but wrote
        // something else would be caught.
        const DomFile file = readWithDom(trayPreferencesPath());
        ASSERT_TRUE(file.wellFormed);
        EXPECT_EQ(file.childNames.size(), row.fields);
        EXPECT_EQ(file.childText.value("RecalDays"), row.recalDays);
        EXPECT_EQ(prefs.GetValue("RecalDays"), row.recalDays);
        EXPECT_TRUE(messages.debugBlocks.isEmpty());
        EXPECT_EQ(messages.userMessages.size(), 1);
    }
}

TEST(PreferencesBadFile, EachDamagedFileKeepsItsOwnCopy)
{
    const QByteArray first = "<Preferences><RecalDays>1</RecalDays>";
    const QByteArray second = "<Preferences><RecalDays>2 & 3</RecalDays></Preferences>";
    // This is well formed, but its root is not Preferences, and that counts as damage too.
    const QByteArray third = "<Other/>";
    writeBytes(trayPreferencesPath(), first);
    MessageRecorder messages;
    {
        // Opening is enough to set the file aside and write a new one. The store ends here, before
        // the next damaged file is put in place.
        Kwx_Prefs prefs(kCompanyFolder, kTrayFolder, kPreferencesFileName);
    }
    writeBytes(trayPreferencesPath(), second);
    {
        Kwx_Prefs prefs(kCompanyFolder, kTrayFolder, kPreferencesFileName);
    }
    writeBytes(trayPreferencesPath(), third);
    Kwx_Prefs prefs(kCompanyFolder, kTrayFolder, kPreferencesFileName);
    // The copies are numbered in the order they came, and an earlier one is never overwritten: the
    // first keeps the plain name, then .2 and .3.
    EXPECT_EQ(readFile(setAsidePath()), first);
    EXPECT_EQ(readFile(setAsidePath(".2")), second);
    EXPECT_EQ(readFile(setAsidePath(".3")), third);
    ASSERT_EQ(messages.userMessages.size(), 3);
    EXPECT_TRUE(messages.userMessages[2].text.startsWith("Preferences.ReadPrefs\n"));
    // A set-aside copy is never read again: the store goes on from the good file it wrote.
    EXPECT_EQ(prefs.GetValue("RecalDays"), "30");
    EXPECT_EQ(messages.userMessages.size(), 3);
}

// A damaged file found by a read alone (not by the opening write) is set aside the same way.
TEST(PreferencesBadFile, DamageFoundByAReadIsSetAsideAndTheNextWriteKeepsWhatWasRead)
{
    // Opened on a home without a file, so the opening itself meets no damage; the file goes bad
    // behind the back of a running store.
    Kwx_Prefs prefs(kCompanyFolder, kTrayFolder, kPreferencesFileName);
    const QByteArray damaged = "<Preferences App=\"x\"><RecalDays>12</RecalDays><TrayOnly>yes";
    writeBytes(trayPreferencesPath(), damaged);
    MessageRecorder messages;
    // The store looks at the file again on a read. RecalDays was closed before the cut, so 12 is
    // recovered and not the default 30.
    EXPECT_EQ(prefs.GetValue("RecalDays"), "12");
    EXPECT_EQ(readFile(setAsidePath()), damaged);
    EXPECT_EQ(messages.userMessages.size(), 1);
    // A change writes the whole set, so the file must hold the 12 recovered by the read beside the
    // new value.
    prefs.SetValue("MeasureAmbient", int64_t{3});
    const DomFile file = readWithDom(trayPreferencesPath());
    ASSERT_TRUE(file.wellFormed);
    EXPECT_EQ(file.childText.value("RecalDays"), "12");
    EXPECT_EQ(file.childText.value("MeasureAmbient"), "3");
}

// The message waits until the lock is given back: a box left open holds up no other program.
TEST(PreferencesBadFile, TheUserIsToldAfterTheLockIsGivenBack)
{
    const QString lockFile = trayPreferencesPath() + ".lock";
    QList<bool> lockedWhenTold;
    // The sink looks for the lock file at the moment the message arrives. It captures locals of
    // this test by reference, so the previous sink must be put back before they go out of scope.
    const UserSink previous = setUserSink([&](const UserMessage&) { lockedWhenTold << QFile::exists(lockFile); });
    writeBytes(trayPreferencesPath(), "<Preferences><RecalDays>1</RecalDays>");
    Kwx_Prefs prefs(kCompanyFolder, kTrayFolder, kPreferencesFileName);
    // The second damage is met by the GetValue below, the first by the constructor: both routes
    // have to release the lock before they speak.
    writeBytes(trayPreferencesPath(), "<Preferences><RecalDays>2</RecalDays>");
    prefs.GetValue("RecalDays");
    setUserSink(previous);
    // Two entries also prove that there were exactly two messages, one for each damaged file.
    EXPECT_EQ(lockedWhenTold, (QList<bool>{false, false}));
}

// Damage loses what it touches and no more: every field that can be read is kept, the file
// is set aside byte for byte and the user is told once.
TEST(PreferencesBadFile, EveryReadableFieldOfADamagedFileIsKept)
{
    // 300 good fields ahead of the damage. The first, the middle and the last are checked, so a
    // reader that gives up early or drops its last part is noticed.
    QByteArray many = "<?xml version=\"1.0\"?>\n<Preferences App=\"ZentyrTray\">\n";
    for (int i = 0; i < 300; ++i)
        many += "  <Field" + QByteArray::number(i) + ">value " + QByteArray::number(i) + "</Field" +
            QByteArray::number(i) + ">\n";
    // The root is left open on purpose: each row adds its own damaged element and, where it needs
    // one, the closing tag.
    const QByteArray good = "<Preferences><RecalDays>14</RecalDays><TrayOnly>yes</TrayOnly>";
    // kept fields must be both in memory and on disk; lost ones must be gone from the file.
    struct Row {
        const char* name;
        QByteArray content;
        QStringList kept;  // key=value
        QStringList lost;  // keys
    };
    // Damage costs the element it is in, and reading goes on after it: MeasureAmbient often stands
    // behind the bad value and must still be 4. A fault in the root's attribute costs no field,
    // and built-in references still work, so "a &amp; b &#65;" becomes "a & b A". The subset that
    // hides ]> in a comment and a literal must be skipped to its real end. An empty file has
    // nothing to keep and gives the default 30.
    const Row rows[] = {
        {"invalid UTF-8 in the last element",
         many + "  <AuditBad>\xff\xfe</AuditBad>\n</Preferences>\n",
         {"Field0=value 0", "Field150=value 150", "Field299=value 299"},
         {"AuditBad"}},
        {"invalid UTF-8 in a value between good ones",
         good + "<Bad>caf\xe9</Bad><MeasureAmbient>4</MeasureAmbient></Preferences>",
         {"RecalDays=14", "TrayOnly=yes", "MeasureAmbient=4"},
         {"Bad"}},
        {"an overlong and a surrogate sequence",
         good + "<Bad>\xc0\xaf</Bad><Worse>\xed\xa0\x80</Worse><MeasureAmbient>4</MeasureAmbient></Preferences>",
         {"RecalDays=14", "MeasureAmbient=4"},
         {"Bad", "Worse"}},
        {"a NUL in a value", good + "<Bad>a" + QByteArray(1, '\0') + "b</Bad><MeasureAmbient>4</MeasureAmbient></Preferences>",
         {"RecalDays=14", "TrayOnly=yes", "MeasureAmbient=4"},
         {"Bad"}},
        {"cut mid-element", good + "<MeasureAmbient>4</MeasureAmbient><Rec", {"RecalDays=14", "MeasureAmbient=4"}, {}},
        // Nothing is expanded: the declarations are left out, and so is each value that uses one.
        {"an external entity in one value",
         "<!DOCTYPE p [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" + good +
             "<Passwd>&x;</Passwd><MeasureAmbient>4</MeasureAmbient></Preferences>",
         {"RecalDays=14", "TrayOnly=yes", "MeasureAmbient=4"},
         {"Passwd"}},
        {"an internal entity",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE Preferences [\n <!ENTITY n \"7\">\n]>\n" + good +
             "<Named>&n; days</Named><MeasureAmbient>4</MeasureAmbient></Preferences>",
         {"RecalDays=14", "TrayOnly=yes", "MeasureAmbient=4"},
         {"Named"}},
        {"a billion laughs", kBillionLaughs.left(kBillionLaughs.indexOf("<Preferences>")) + good +
             "<Laugh>&lol9;</Laugh></Preferences>",
         {"RecalDays=14", "TrayOnly=yes"},
         {"Laugh"}},
        {"a subset whose comment and literal hold ]>",
         "<!DOCTYPE p [<!-- ]> --><!ENTITY q \"]>\">]>" + good + "<Q>&q;</Q><MeasureAmbient>4</MeasureAmbient></Preferences>",
         {"RecalDays=14", "TrayOnly=yes", "MeasureAmbient=4"},
         {"Q"}},
        {"an entity in the root's attribute",
         "<!DOCTYPE p [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><Preferences App=\"&x;\"><RecalDays>14</RecalDays>"
         "<Kept>a &amp; b &#65;</Kept></Preferences>",
         {"RecalDays=14", "Kept=a & b A"},
         {}},
        {"an undeclared entity", good + "<Bad>&e;</Bad><MeasureAmbient>4</MeasureAmbient></Preferences>",
         {"RecalDays=14", "TrayOnly=yes", "MeasureAmbient=4"},
         {"Bad"}},
        {"zero size", "", {"RecalDays=30"}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startFrom(row.content);
        MessageRecorder messages;
        Kwx_Prefs prefs(kCompanyFolder, kTrayFolder, kPreferencesFileName);
        EXPECT_EQ(readFile(setAsidePath()), row.content);
        EXPECT_EQ(messages.userMessages.size(), 1);
        const DomFile file = readWithDom(trayPreferencesPath());
        ASSERT_TRUE(file.wellFormed);
        for (const QString& field : row.kept) {
            // The key is all before the first equals sign and the value all after it, so a value
            // may hold an equals sign of its own.
            const QString key = field.section('=', 0, 0), value = field.section('=', 1);
            EXPECT_EQ(prefs.GetValue(key), value) << key.toStdString();
            EXPECT_EQ(file.childText.value(key), value) << key.toStdString();
        }
        // A lost field has to be absent. An empty element would look like a value the user had
        // stored.
        for (const QString& key : row.lost)
            EXPECT_FALSE(file.childNames.contains(key)) << key.toStdString();
        EXPECT_EQ(messages.userMessages.size(), 1) << "told once";
    }
}

// A pipe, a folder or a file far too large where the preferences are: the user is told once,
// naming the file and what is wrong, and the item is left as it was.
TEST(PreferencesFile, AnItemThatIsNoSettingsFileIsNamedOnceAndLeftAlone)
{
    const QString path = trayPreferencesPath();
    // No store has run yet, so the folder must be made first or the pipe would have nowhere to go.
    QDir().mkpath(QFileInfo(path).path());
    const struct {
        const char* name;
        std::function<void()> plant;
        const char* reason;
    } rows[] = {
        {"pipe", [&] { ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0); }, "not a regular file"},
        {"folder", [&] { ASSERT_TRUE(QDir().mkpath(path)); }, "not a regular file"},
        {"file of 100 MB",
         [&] {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             ASSERT_TRUE(file.resize(100 * 1024 * 1024));  // sparse: costs no disk
         },
         "larger than the limit"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.plant();
        // lstat describes the item without opening it; opening the pipe here could block the test.
        struct stat before {};
        ::lstat(QFile::encodeName(path).constData(), &before);
        {
            MessageRecorder messages;
            Kwx_Prefs prefs(kCompanyFolder, kTrayFolder, kPreferencesFileName);
            // Forty reads of an item that never becomes readable: each gives the default, none may
            // wait, and together they may raise one box.
            for (int i = 0; i < 40; ++i)
                EXPECT_EQ(prefs.GetValue("RecalDays"), "30");
            // The write is held back, because carrying it out would put a new file in the item's
            // place, but the running program still sees the 5.
            prefs.SetValue("MeasureAmbient", int64_t{5});
            EXPECT_EQ(prefs.GetValueInteger("MeasureAmbient"), 5) << "kept in memory";
            // One box, the words that say it all; the store's read and write blocks are for the record.
            QStringList words;
            for (const auto& message : messages.userMessages)
                words << message.text;
            ASSERT_EQ(words.size(), 1) << words.join(" | ").toStdString();
            // The message has to be of use by itself, so it must hold the full path as well as the
            // reason.
            EXPECT_TRUE(words[0].contains(path) && words[0].contains(row.reason)) << words[0].toStdString();
            QStringList blocks;
            for (const QString& block : messages.debugBlocks)
                blocks << block.section('\n', 0, 0);
            // One read block and one write block, in this order, whatever the number of reads.
            // Just the first line of each is compared.
            EXPECT_EQ(blocks, (QStringList{"Preferences.ReadPrefs", "Preferences.WritePrefs"}));
        }
        // Taken after the store is gone, so a write made as it ends would show too. A replacement
        // moved into place would have another inode, even with the same mode and size.
        struct stat after {};
        ::lstat(QFile::encodeName(path).constData(), &after);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_size, before.st_size);
        // The next row plants a different kind of item at the same path, so both ways of removing
        // are tried.
        QDir(path).removeRecursively();
        QFile::remove(path);
    }
}

// A file within its bound that the program's defaults or a change would take past it: the write
// is refused and the file kept as it is, readable at this start and the next, and the user is
// told once that the settings were not saved, not that the file cannot be read.
TEST(PreferencesFile, AWriteThatWouldPassTheBoundKeepsTheFileAndSaysSo)
{
    const QString path = PreferencesUtils::GetFolderItemForPreferencesFile(kCompanyFolder, kCalibrationFolder,
                                                                           kPreferencesFileName)
                             .value();
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Preferences App=\"ZentyrCal\">\n<Notes>";
    const QByteArray tail = "</Notes>\n<programMode>1</programMode>\n</Preferences>\n";
    // The file is 1000 bytes under the bound, so it can be read. The defaults it lacks, together
    // with the change below, need more room than that.
    const qint64 size = zentyr::base::kMaxSettingsBytes - 1000;
    // The filler makes up exactly what head and tail leave, so the whole file has size bytes.
    const QByteArray near = head + QByteArray(size - head.size() - tail.size(), 'n') + tail;
    writeBytes(path, near);
    // The notice is remembered for the whole process, not per store. Without the reset an earlier
    // test could have used it up and the first start would be silent.
    resetUnsavedSettingsNotice();
    // The second turn plays the next start on the same file: it must read just as well, but the
    // notice has been given and is not repeated.
    for (const char* start : {"first", "next"}) {
        SCOPED_TRACE(start);
        MessageRecorder messages;
        {
            XmlPreferences prefs(kCompanyFolder, kCalibrationFolder, kPreferencesFileName);
            EXPECT_EQ(prefs.GetValue("programMode"), "1") << "the file is read";
            // maxDeltaE is not in the file, so its 30 can come from nowhere but the defaults.
            EXPECT_EQ(prefs.GetValue("maxDeltaE"), "30") << "the defaults are in memory";
            EXPECT_EQ(prefs.GetValue("Notes").size(), near.size() - head.size() - tail.size());
            prefs.SetValue("sensorType", int64_t{4});
        }
        // Compared once the store has ended, byte for byte: a refused write must not leave a
        // shortened or half-written file.
        EXPECT_EQ(readFile(path), near);
        QStringList words;
        for (const auto& message : messages.userMessages)
            words << message.text;
        // The string_view makes this a comparison of text; two plain char pointers would be
        // compared by address.
        if (std::string_view(start) == "first") {
            ASSERT_EQ(words.size(), 1) << words.join(" | ").toStdString();
            EXPECT_TRUE(words[0].startsWith("The settings could not be saved (with them the file would hold "))
                << words[0].toStdString();
            EXPECT_TRUE(words[0].contains("more than the 16 MiB a settings file may hold). The file keeps the "
                                          "settings it had"))
                << words[0].toStdString();
        } else {
            EXPECT_TRUE(words.isEmpty()) << "once a run: " << words.join(" | ").toStdString();
        }
    }
    QFile::remove(path);
}

// Another program's settings read as they stand: its values, nothing written, no folder made
// where that program never ran, and a damaged file left for that program to judge.
TEST(PreferencesFile, AnotherProgramsFileIsReadAndNeverWritten)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Orvanta/Other";
    // The first part needs a program that never ran, so anything left in its folder is cleared
    // away.
    QDir(folder).removeRecursively();
    {
        // Opening and reading without a file gives an empty value and must not create the folder;
        // the check stands after the store has ended.
        ReadOnlyPreferences never(kCompanyFolder, "Other", kPreferencesFileName);
        EXPECT_EQ(never.GetValue("ReportServer"), "");
    }
    EXPECT_FALSE(QFileInfo::exists(folder));

    // ReportServer is complete in both rows, but the damaged file lacks its closing root and gives
    // nothing. This reader does not recover single values as the writing store does.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* server;
    } rows[] = {
        {"sound", "<Preferences App=\"Other\"><ReportServer>https://127.0.0.1:9</ReportServer></Preferences>",
         "https://127.0.0.1:9"},
        {"damaged", "<Preferences App=\"Other\"><ReportServer>https://127.0.0.1:9</ReportServer>", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        writeBytes(folder + "/Preferences.xml", row.bytes);
        MessageRecorder messages;
        {
            ReadOnlyPreferences other(kCompanyFolder, "Other", kPreferencesFileName);
            EXPECT_EQ(other.GetValue("ReportServer"), row.server);
            // A change is accepted and can be read back, but it stays in this object. WriteFile
            // then leaves the disk as it is, and DeleteFile answers with an error.
            other.SetValue("programMode", int64_t{3});
            EXPECT_EQ(other.GetValueInteger("programMode"), 3) << "in memory";
            other.WriteFile();
            EXPECT_FALSE(other.DeleteFile().ok());
        }
        EXPECT_EQ(readFile(folder + "/Preferences.xml"), row.bytes);
        // Hidden files are listed too, so a lock, a temporary file or a copy set aside would all
        // be noticed.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"Preferences.xml"});
        // Even the damaged row is silent: the file belongs to another program, and this user is
        // not bothered with it.
        EXPECT_TRUE(messages.userMessages.isEmpty());
    }
    QDir(folder).removeRecursively();
}

// A home that takes no write (full, read-only): the write box comes once, not at every change.
TEST(PreferencesFile, OnAHomeThatTakesNoWriteTheWriteBoxComesOnce)
{
    writeBytes(trayPreferencesPath(), kGood);
    // Clears the once-a-run memory, so the count below does not depend on the tests that ran
    // before.
    resetUnsavedSettingsNotice();
    MessageRecorder messages;
    {
        // Declared before the store, so it is destroyed after it: a write made while the store
        // ends fails as well.
        const zentyr::base::ScopedWriteFailure full(zentyr::base::WriteStage::Write);
        Kwx_Prefs prefs(kCompanyFolder, kTrayFolder, kPreferencesFileName);
        // Three changes, each with its own attempt to write, and none may raise another box.
        // Reading is not affected, so RecalDays is still the file's 14.
        prefs.SetValue("MeasureAmbient", int64_t{5});
        EXPECT_EQ(prefs.GetValue("RecalDays"), "14");
        prefs.SetValue("CalibrationOn", false);
        prefs.SetValue("AmbientLevel", 2.5);
    }
    QStringList boxes;
    for (const auto& message : messages.userMessages)
        boxes << message.text.section('\n', 0, 0);
    EXPECT_EQ(boxes.count("Preferences.WritePrefs"), 1) << boxes.join(" | ").toStdString();
    // One box is the WritePrefs block, the other the plain words about the unsaved settings.
    EXPECT_EQ(boxes.size(), 2) << "the block and the words, once each";
    EXPECT_EQ(readFile(trayPreferencesPath()), kGood);
}

// Without a place for the copy the damaged file is not replaced: writes stay in memory.
TEST(PreferencesBadFile, FileThatCannotBeSetAsideIsNotReplaced)
{
    const QByteArray damaged = "<Preferences><RecalDays>1</RecalDays>";
    writeBytes(trayPreferencesPath(), damaged);
    MessageRecorder messages;
    {
        // Made read-only after the damaged file is in place. ok() is asserted because in a folder
        // that still took files the copy would succeed and the case would prove nothing. The scope
        // gives the folder back before the checks.
        const zentyr::test::ReadOnlyFolder readOnly(QFileInfo(trayPreferencesPath()).path());
        ASSERT_TRUE(readOnly.ok());
        Kwx_Prefs prefs(kCompanyFolder, kTrayFolder, kPreferencesFileName);
        prefs.SetValue("MeasureAmbient", int64_t{5});
        EXPECT_EQ(prefs.GetValueInteger("MeasureAmbient"), 5);
    }
    // The damaged bytes are the one record of the user's settings here, so they must still be in
    // place, though a change was made meanwhile.
    EXPECT_EQ(readFile(trayPreferencesPath()), damaged);
    // Each box once, however often the file is read and its write held back.
    ASSERT_EQ(messages.userMessages.size(), 2);
    // The order tells the story: first the read that found the damage, then the write held back
    // because no copy could be made.
    EXPECT_TRUE(messages.userMessages[0].text.startsWith("Preferences.ReadPrefs\n"));
    EXPECT_EQ(messages.userMessages[1].text, "Preferences.WritePrefs\nerr=5\nwhat=\nwhere=10\nname=Preferences.xml\napp=ZentyrTray\n");
}

// On a full home both programs' files fail alike, and each block says whose file it was.
TEST(PreferencesBadFile, AFullHomeNamesWhichProgramsFileWasNotWritten)
{
    const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Both stores below have to report within this run, so the memory of an earlier notice is
    // cleared first.
    resetUnsavedSettingsNotice();
    // The checks run inside the lambda, on a configuration folder without free space, and just its
    // true or false comes back.
    const zentyr::test::FullFolderRun run = zentyr::test::inChildOnFullFolder(home, [] {
        MessageRecorder messages;
        Kwx_Prefs tray(kCompanyFolder, kTrayFolder, kPreferencesFileName);
        Kwx_Prefs calibration(kCompanyFolder, kCalibrationFolder, kPreferencesFileName);
        QStringList blocks;
        // Keeps the WritePrefs blocks and drops their first four lines. What is left is the name
        // and app lines, the part that tells the two programs apart.
        for (const auto& message : messages.userMessages)
            if (message.text.startsWith("Preferences.WritePrefs\n"))
                blocks << message.text.section('\n', 4);
        const QStringList expected{"name=Preferences.xml\napp=ZentyrTray\n", "name=Preferences.xml\napp=ZentyrCal\n"};
        // The answer is a bare bool, so the blocks are printed here; otherwise a failure would not
        // show what was different.
        if (blocks != expected)
            std::fprintf(stderr, "blocks: %s\n", qPrintable(blocks.join(" | ")));
        return blocks == expected;
    });
    // Without such a filesystem the case cannot be tried. That is a failure where the rig is
    // required and a skip elsewhere, so it never passes unnoticed.
    if (run == zentyr::test::FullFolderRun::Unavailable) {
        if (zentyr::test::rigRequired())
            FAIL() << "no full filesystem of the test's own could be mounted [ZENTYR_REQUIRE_RIG]";
        GTEST_SKIP() << "no full filesystem of the test's own could be mounted";
    }
    EXPECT_EQ(run, zentyr::test::FullFolderRun::Passed);
}

// The layout of elements does not matter to the keys: RecalDays inside Group is found as
// RecalDays, while Group and the root have no value of their own. CDATA text and attributes are
// not taken as values, so X and Y read as empty.
TEST(PreferencesFile, NestedElementsGiveKeysNamedByTheInnermostElement)
{
    writeBytes(trayPreferencesPath(),
               "<Preferences>\n  <Group>\n    <RecalDays>2</RecalDays>\n  </Group>\n  <!-- c --><X><![CDATA[no]]></X>"
               "<Y a=\"1\"/><Blank>   </Blank></Preferences>");
    Kwx_Prefs prefs(kCompanyFolder, kTrayFolder, kPreferencesFileName);
    EXPECT_EQ(prefs.GetValue("RecalDays"), "2");
    EXPECT_EQ(prefs.GetValue("Group"), "");
    EXPECT_EQ(prefs.GetValue("Preferences"), "");
    EXPECT_EQ(prefs.GetValue("X"), "");
    EXPECT_EQ(prefs.GetValue("Y"), "");
    // Blanks that are the whole value of a key are a value, not layout.
    EXPECT_EQ(prefs.GetValue("Blank"), "   ");
}

// The ending is added when it is not there and not doubled when it is, so both stores share one
// file.
TEST(PreferencesFile, NameWithAndWithoutTheXmlEndingIsTheSameFile)
{
    Kwx_Prefs a(kCompanyFolder, kTrayFolder, "Preferences");
    Kwx_Prefs b(kCompanyFolder, kTrayFolder, "Preferences.xml");
    EXPECT_EQ(a.filePath(), trayPreferencesPath());
    EXPECT_EQ(b.filePath(), trayPreferencesPath());
}

TEST(PreferencesFile, MissingFoldersAreMadeByTheFirstStart)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Orvanta";
    // Depends on a fresh home. A folder left by another test would make the check below worthless.
    ASSERT_FALSE(QDir(folder).exists());
    // Opening the store is enough: it makes both folder levels and writes the defaults without any
    // SetValue.
    Kwx_Prefs prefs(kCompanyFolder, kTrayFolder, kPreferencesFileName);
    EXPECT_TRUE(QFile::exists(trayPreferencesPath()));
    // The lock beside the file is gone once the write is done.
    EXPECT_FALSE(QFile::exists(trayPreferencesPath() + ".lock"));
}

TEST(PreferencesFile, WithoutAFolderTheStoreWorksInMemoryAndSaysSoOnce)
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // A plain file takes the company folder's name, so no folder can be made there or below it.
    writeBytes(config + "/Orvanta", "a file where the company folder should be");
    const QString besideProgram = QCoreApplication::applicationDirPath() + "/Preferences.xml";
    // A store that fell back to the program's own folder would leave a file there. One may be
    // there already, so the test compares before and after and does not simply ask for none.
    const bool existedBefore = QFile::exists(besideProgram);
    MessageRecorder messages;
    Kwx_Prefs prefs(kCompanyFolder, kTrayFolder, kPreferencesFileName);
    prefs.SetValue("RecalDays", int64_t{90});
    EXPECT_EQ(prefs.GetValueInteger("RecalDays"), 90);
    // The defaults are served from memory too, not just the values set in this run.
    EXPECT_EQ(prefs.GetValue("StartupDialogs"), "Always");
    EXPECT_TRUE(prefs.isInMemoryOnly());
    EXPECT_TRUE(prefs.filePath().isEmpty());
    // Opening, one change and several reads leave a single debug block.
    ASSERT_EQ(messages.debugBlocks.size(), 1);
    EXPECT_TRUE(messages.debugBlocks[0].contains("in memory"));
    EXPECT_EQ(QFile::exists(besideProgram), existedBefore);
}

TEST(PreferencesFile, DeleteFileRemovesItAndTheNextWriteMakesItAgain)
{
    Kwx_Prefs prefs(kCompanyFolder, kTrayFolder, kPreferencesFileName);
    EXPECT_TRUE(prefs.DeleteFile().ok());
    EXPECT_FALSE(QFile::exists(trayPreferencesPath()));
    // With the file gone the store still answers with the default and does not fail.
    EXPECT_EQ(prefs.GetValue("RecalDays"), "30");
    prefs.SetValue("RecalDays", int64_t{1});
    // The write brings back the full set of 19 fields, not just the one that was changed.
    EXPECT_EQ(readWithDom(trayPreferencesPath()).childNames.size(), 19);
}

// A file this user may not read is not known to be bad: replacing it would put defaults over
// every stored value.
TEST(PreferencesFile, FileThatCannotBeReadIsNotReplaced)
{
    // Root is needed to switch users, and the reading user must not be root, who could open the
    // file anyway.
    if (!canActAsAnotherUser())
        GTEST_SKIP() << "needs root to act as another user";
    writeBytes(trayPreferencesPath(), kGood);
    // The contents are sound. Permission alone stops the read, so nothing is set aside and nothing
    // may be replaced.
    makeReadableByRootOnly(trayPreferencesPath());
    {
        // Lasts to the end of this block, so the comparison after it runs with the first user's
        // rights and can open the file.
        AsAnotherUser nobody;
        ASSERT_TRUE(nobody.ok);
        MessageRecorder messages;
        Kwx_Prefs prefs(kCompanyFolder, kTrayFolder, kPreferencesFileName);
        prefs.SetValue("MeasureAmbient", int64_t{5});
        // One box while the file stays unreadable: the words that say why; the read and write
        // blocks are for the record.
        ASSERT_EQ(messages.userMessages.size(), 1);
        EXPECT_TRUE(messages.userMessages.value(0).text.startsWith("The preferences file could not be read: "));
        ASSERT_EQ(messages.debugBlocks.size(), 2);
        EXPECT_TRUE(messages.debugBlocks.value(0).startsWith("Preferences.ReadPrefs\n"));
        EXPECT_TRUE(messages.debugBlocks.value(1).startsWith("Preferences.WritePrefs\n"));
        EXPECT_EQ(prefs.GetValueInteger("MeasureAmbient"), 5);  // kept in memory
    }
    // The 14 and the yes are still there, though the store was opened and changed without being
    // able to read them.
    EXPECT_EQ(readFile(trayPreferencesPath()), kGood);
}

// Opening a pipe for reading normally waits for a writer, and there is none here. A store that did
// so would hang the test, not fail it.
TEST(PreferencesFile, PipeUnderTheFileNameIsNotWaitedOn)
{
    QDir().mkpath(QFileInfo(trayPreferencesPath()).path());
    ASSERT_EQ(mkfifo(QFile::encodeName(trayPreferencesPath()).constData(), 0600), 0);
    MessageRecorder messages;
    Kwx_Prefs prefs(kCompanyFolder, kTrayFolder, kPreferencesFileName);
    // Nothing can be read, so the default is given, and the user hears about the item.
    EXPECT_EQ(prefs.GetValue("RecalDays"), "30");
    EXPECT_FALSE(messages.userMessages.isEmpty());
}

// A document type is accepted when it has no internal subset. An empty pair of brackets already
// counts as damage in the bad-file rows, so the line is drawn at the subset and not at the
// DOCTYPE.
TEST(PreferencesFile, DocumentTypeThatDeclaresNothingIsRead)
{
    writeBytes(trayPreferencesPath(),
               "<?xml version=\"1.0\"?>\n<!DOCTYPE Preferences>\n"
               "<Preferences App=\"x\"><RecalDays>14</RecalDays></Preferences>");
    MessageRecorder messages;
    Kwx_Prefs prefs(kCompanyFolder, kTrayFolder, kPreferencesFileName);
    EXPECT_EQ(prefs.GetValue("RecalDays"), "14");
    EXPECT_TRUE(messages.debugBlocks.isEmpty());
    EXPECT_TRUE(messages.userMessages.isEmpty());
}

// A home without ~/.config and ~/.local, as a fresh account has: the folders are made (the
// user's own), and the settings are on disk.
TEST(PreferencesFolders, AHomeWithoutConfigurationFoldersGetsThem)
{
    // Removing both trees gives the state of a new account; the store has to make every level
    // itself.
    const QString home = QDir::homePath();
    ASSERT_TRUE(QDir(home + "/.config").removeRecursively());
    ASSERT_TRUE(QDir(home + "/.local").removeRecursively());
    MessageRecorder messages;
    {
        // The store ends before the file is read, so the check is on what reached the disk.
        Kwx_Prefs prefs(kCompanyFolder, kTrayFolder, kPreferencesFileName);
        prefs.SetValue("RecalDays", int64_t{7});
    }
    EXPECT_TRUE(messages.userMessages.isEmpty());
    EXPECT_TRUE(messages.debugBlocks.isEmpty()) << messages.debugBlocks.join('\n').toStdString();
    EXPECT_TRUE(readFile(trayPreferencesPath()).contains("<RecalDays>7</RecalDays>"));
    // Each level made on the way is checked, not just the last one. Masking with 0777 drops the
    // file type bits, and 0700 leaves group and others without access.
    for (const QString& made : {home + "/.config", home + "/.config/Orvanta", home + "/.config/Orvanta/ZentyrTray"}) {
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(made).constData(), &info), 0) << made.toStdString();
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made.toStdString();
    }
}

// A configuration folder that cannot be made (a file in its place): the settings stay in
// memory, and the user is told once, whatever reads or writes them afterwards.
TEST(PreferencesFolders, AFolderThatCannotBeMadeIsToldOnceAndTheSettingsStayInMemory)
{
    const QString home = QDir::homePath();
    ASSERT_TRUE(QDir(home + "/.config").removeRecursively());
    // The name is taken by a plain file, so neither this level nor those under it can be made.
    writeBytes(home + "/.config", "not a folder");
    MessageRecorder messages;
    Kwx_Prefs tray(kCompanyFolder, kTrayFolder, kPreferencesFileName);
    tray.SetValue("RecalDays", int64_t{7});
    EXPECT_EQ(tray.GetValueInteger("RecalDays"), 7);
    // A second store, for the other program's file, meets the same obstacle. The user already
    // knows, so the notice must be shared between stores and not kept in each.
    Kwx_Prefs again(kCompanyFolder, kCalibrationFolder, kPreferencesFileName);
    again.SetValue("RecalDays", int64_t{1});
    ASSERT_EQ(messages.userMessages.size(), 1);
    // The message names the place that is in the way, so the user can find it, and says what
    // happens to the settings meanwhile.
    EXPECT_TRUE(messages.userMessages[0].text.contains(QDir::toNativeSeparators(home + "/.config")))
        << messages.userMessages[0].text.toStdString();
    EXPECT_TRUE(messages.userMessages[0].text.contains("kept in memory"));
}
