// The record table and the record files.
#include "common/base/RegularFile.h"
#include "common/store/prefs/StoreText.h"
#include "common/store/records/DisplayInfo.h"
#include "tests/common/store/FakeDisplays.h"
#include "tests/common/store/StoreTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

using namespace zentyr::store;
using namespace zentyr::store::test;

namespace {

// Both slots are filled in one arg call. The text for %2 goes in unescaped, so callers pass ready
// markup such as <K>1</K>. The DateTime of "x" is no date, and the reader tests below still load
// such files without a message.
const QString kRecord =
    "<DisplayInformation DisplayName=\"%1\"><Record DateTime=\"x\">%2</Record></DisplayInformation>";

// Member order matters: info is built from facts, so facts has to be declared first. No folder is
// made here, which lets the tests start from a missing one.
class RecordFiles : public testing::Test {
protected:
    FakeFacts facts;
    DisplayInfo info{facts, kCompanyFolder, kCalibrationFolder};
    MessageRecorder messages;

    // Works out the path on each call and creates nothing, so a test can still assert that a
    // folder does not exist.
    QString base() const
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Orvanta/ZentyrCal";
    }
    QString folder() const { return base() + "/DisplayInformation"; }
    // An empty third argument means the ordinary record folder; the ARM test passes its own folder
    // instead.
    void put(const QString& name, const QByteArray& content, const QString& in = {})
    {
        writeBytes((in.isEmpty() ? folder() : in) + "/" + name, content);
    }
    void putRecord(const QString& name, const QString& fields) { put(name, kRecord.arg("d", fields).toUtf8()); }
    // A gamma object linked to a new record holding the given keys.
    FakeGamma linked(const Fields& fields)
    {
        // The new gamma has no record yet, so UpdateRecord appends one for the display added last,
        // or for handle 0 when there is none. The given keys are set afterwards because the
        // refresh fills in defaults: {"Gamut", "4"} has to replace the "-1" of a new record.
        // Nothing reaches the disk until a test calls WriteRecord.
        FakeGamma gamma;
        gamma.handle = facts.displays.isEmpty() ? 0 : facts.displays.back().id;
        EXPECT_TRUE(info.UpdateRecord(gamma).ok());
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            info.SetValue(gamma, it.key(), it.value());
        return gamma;
    }
};

}  // namespace

// The ending is compared without regard to letter case, so b.XML counts, while .BAD, .txt and a
// name with no ending do not. A file named after another computer is read too, and a bare DOCTYPE
// that declares no entities is no reason to refuse typed.xml.
TEST_F(RecordFiles, ReaderTakesEveryXmlFileAndSkipsTheRest)
{
    putRecord("a.xml", "<K>1</K>");
    putRecord("b.XML", "<K>2</K>");
    putRecord("c.BAD", "<K>3</K>");
    putRecord("notes.txt", "<K>4</K>");
    putRecord("abc", "<K>5</K>");
    putRecord("othercomputer_Screen-1_Information.xml", "<K>6</K>");
    put("typed.xml", "<!DOCTYPE DisplayInformation>" + kRecord.arg("d", "<K>7</K>").toUtf8());
    info.ReadDatabase();
    ASSERT_EQ(info.numRecords(), 4);
    QStringList values;
    for (int i = 0; i < 4; ++i)
        values << info.record(i).value("K");
    // The table follows the order of the file names: a, b, othercomputer, typed. Other tests rely
    // on this when they expect a given index.
    EXPECT_EQ(values, (QStringList{"1", "2", "6", "7"}));
    EXPECT_TRUE(messages.userMessages.isEmpty());
}

TEST_F(RecordFiles, UnreadableFilesAreSetAsideAsBad)
{
    struct Row {
        const char* name;
        QByteArray content;
    };
    // The entity row would expand to just 8 x 10 = 80 characters, so it is refused for a reason
    // other than the size of its result. The foreign root is well-formed XML and is refused
    // because its root is not the record's.
    const Row rows[] = {
        {"malformed", "<DisplayInformation><Record><K>1</Record>"},
        {"empty", ""},
        {"billion laughs",
         "<!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
         "<DisplayInformation><Record><K>&b;</K></Record></DisplayInformation>"},
        {"foreign root", "<Preferences App=\"ZentyrTray\"><RecalDays>14</RecalDays></Preferences>"},
        {"nested too deep",
         "<DisplayInformation>" + QByteArray("<R>").repeated(100000) + QByteArray("</R>").repeated(100000) +
             "</DisplayInformation>"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        messages.userMessages.clear();
        // The copy left by the previous row has to go, or this row's file could not be set aside
        // under the same number. d.BAD is written afresh below so that the first free name is
        // d.2.BAD each time.
        QFile::remove(folder() + "/d.2.BAD");
        put("d.xml", row.content);
        put("d.BAD", "an older set-aside file");
        // Sorts after d.xml, so its record arrives only if the reader goes on past the bad file.
        putRecord("e.xml", "<K>kept</K>");
        info.ReadDatabase();
        EXPECT_EQ(info.numRecords(), 1);
        ASSERT_EQ(messages.userMessages.size(), 1);
        // The box text is split by line: the method, a nonzero err, a line that is not checked,
        // the step as where=2, then the file name without its folder.
        const QStringList lines = messages.userMessages[0].text.split('\n');
        EXPECT_EQ(lines.value(0), "DisplayInfo.ReadRecord");
        EXPECT_TRUE(lines.value(1).startsWith("err=") && lines.value(1) != "err=0");
        EXPECT_EQ(lines.value(3), "where=2");
        EXPECT_EQ(lines.value(4), "name=d.xml");
        EXPECT_EQ(messages.userMessages[0].title, applicationName() + " " + QCoreApplication::applicationVersion());
        EXPECT_FALSE(QFile::exists(folder() + "/d.xml"));
        // The earlier copy stays; this one is numbered after it.
        EXPECT_EQ(readFile(folder() + "/d.BAD"), "an older set-aside file");
        EXPECT_EQ(readFile(folder() + "/d.2.BAD"), row.content);
        // Never read again.
        messages.userMessages.clear();
        info.ReadDatabase();
        // Still 1 and not 2, since each read replaces the table instead of adding to it.
        EXPECT_EQ(info.numRecords(), 1);
        EXPECT_TRUE(messages.userMessages.isEmpty());
    }
}

// The same name goes bad twice. The second copy takes the next number, so the evidence of the
// first damage is not overwritten.
TEST_F(RecordFiles, SuccessiveDamagedFilesLeaveOneCopyEach)
{
    put("d.xml", "first damage");
    info.ReadDatabase();
    put("d.xml", "<DisplayInformation><Record><K>second damage</Record>");
    info.ReadDatabase();
    EXPECT_EQ(readFile(folder() + "/d.BAD"), "first damage");
    EXPECT_EQ(readFile(folder() + "/d.2.BAD"), "<DisplayInformation><Record><K>second damage</Record>");
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).filter(".BAD").size(), 2);
}

// A record file damaged after the table was read (another program's crash, a full disk) is
// kept aside before the new record replaces it, as the reader keeps one; a sound one is replaced.
TEST_F(RecordFiles, WritingOverADamagedRecordKeepsTheDamagedOneAside)
{
    facts.add(4, "Desk");
    // The folder does not exist yet, so the table is empty and the damage planted below is met by
    // WriteRecord, not by the reader.
    info.ReadDatabase();
    FakeGamma gamma = linked({{"Gamut", "4"}});
    const QString name = validateFileName(computerName()) + "_Desk-1_Information.xml";
    // Drops the four characters of ".xml", leaving the part that the set-aside names share.
    const QString stem = name.chopped(4);
    const struct {
        const char* name;
        QByteArray before;
        // The rows build on each other and must run in this order: the copies of earlier rows stay
        // in the folder. The third row adds none, as a sound file is simply replaced. ".2.BAD" is
        // listed before ".BAD" because the digit sorts before the letter.
        QStringList aside;
    } rows[] = {
        {"damaged", "<DisplayInformation><Record><Gamut>3</Record>", {stem + ".BAD"}},
        {"damaged again", "not xml", {stem + ".2.BAD", stem + ".BAD"}},
        {"sound", kRecord.arg("Desk-1", "<Gamut>2</Gamut>").toUtf8(), {stem + ".2.BAD", stem + ".BAD"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        put(name, row.before);
        // The gamma holds Gamut 4 while the planted files hold 3, no XML at all, and 2, so reading
        // 4 back proves that the file was replaced in each row.
        info.WriteRecord(gamma);
        QStringList bad = QDir(folder()).entryList({"*.BAD"}, QDir::Files, QDir::Name);
        EXPECT_EQ(bad, row.aside);
        Fields written;
        ASSERT_TRUE(readTextFields(readFile(folder() + "/" + name), written, "DisplayInformation").ok());
        EXPECT_EQ(written.value("Gamut"), "4") << "the new record is written";
    }
    EXPECT_EQ(readFile(folder() + "/" + stem + ".BAD"), "<DisplayInformation><Record><Gamut>3</Record>");
    EXPECT_EQ(readFile(folder() + "/" + stem + ".2.BAD"), "not xml");
}

TEST_F(RecordFiles, SettingAsideReplacesTheEndingSoTheFileIsNotReadAgain)
{
    put("e.xml.xml", "not xml");
    info.ReadDatabase();
    EXPECT_TRUE(QFile::exists(folder() + "/e.xml.BAD"));
    messages.userMessages.clear();
    info.ReadDatabase();
    EXPECT_TRUE(messages.userMessages.isEmpty());
}

TEST_F(RecordFiles, MissingFolderGivesAnEmptyTableAndTheFirstWriteMakesIt)
{
    info.ReadDatabase();
    EXPECT_EQ(info.numRecords(), 0);
    EXPECT_TRUE(messages.userMessages.isEmpty());
    facts.add(3, "Desk");
    // Linking works on the table in memory; it is WriteRecord that makes the folder and the single
    // file.
    FakeGamma gamma = linked({});
    info.WriteRecord(gamma);
    EXPECT_TRUE(QDir(folder()).exists());
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).size(), 1);
}

// A base folder that cannot be made is told once, by the folder's own message; the reads and
// writes that meet it afterwards add no box of their own.
TEST_F(RecordFiles, MissingBaseFolderIsReportedOnce)
{
    const QString company = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Orvanta";
    // A plain file now sits where the company folder belongs, so no folder can be made at or below
    // that path. The read, the write and the second read all run into it, yet one message is
    // expected for the three.
    writeBytes(company, "a file");
    info.ReadDatabase();
    EXPECT_EQ(info.numRecords(), 0);
    facts.add(3, "Desk");
    FakeGamma gamma = linked({});
    info.WriteRecord(gamma);
    info.ReadDatabase();
    ASSERT_EQ(messages.userMessages.size(), 1);
    EXPECT_TRUE(messages.userMessages[0].text.startsWith("The folder \"" + QDir::toNativeSeparators(company) + "\""))
        << messages.userMessages[0].text.toStdString();
}

TEST_F(RecordFiles, ReaderStopsAtTheLimitAndTheTableStillGrows)
{
    // The numbers are padded to four digits so that name order equals number order; unpadded, r10
    // would sort before r2. The files run from r0000 to r1024, one more than the 1024 the reader
    // takes, so the last record read has index 1023 and N equal to 1023.
    for (int i = 0; i < 1025; ++i)
        putRecord(QString("r%1.xml").arg(i, 4, 10, QChar('0')), QString("<N>%1</N>").arg(i));
    put("zz.xml", "unreadable, but after the limit");
    info.ReadDatabase();
    EXPECT_EQ(info.numRecords(), 1024);
    ASSERT_EQ(messages.userMessages.size(), 1);
    EXPECT_EQ(messages.userMessages[0].text,
              "DisplayInfo.ReadDatabase - numRecords >= kMaxDisplayInfoRecords DisplayInformation");
    // An unreadable file that had been opened would have been renamed to .BAD. Keeping its name
    // shows that the reader stopped before it.
    EXPECT_TRUE(QFile::exists(folder() + "/zz.xml"));
    EXPECT_EQ(info.record(1023).value("N"), "1023");
    // Displays met afterwards still get records of their own.
    facts.add(1, "New");
    // Both gammas stand for the same display, but each starts without an index and so gets its own
    // appended record: 1024 and 1025, giving 1026 in all. The limit binds the reader, not the
    // table.
    FakeGamma first = linked({}), second = linked({});
    EXPECT_EQ(first.index, 1024);
    EXPECT_EQ(second.index, 1025);
    EXPECT_EQ(info.numRecords(), 1026);
    EXPECT_EQ(info.GetValue(second, "FirstCal", ""), "1");
}

TEST_F(RecordFiles, WrittenFileHasTheRecordShapeAndReadsBack)
{
    // The slash and the colon are dropped from the file name, giving "StudioLeft 2-1", while the
    // XML keeps the full "Studio/Left: 2-1". The quoted field holds the characters that XML markup
    // reserves, and the last one a CR LF pair.
    facts.add(5, "Studio/Left: 2");
    FakeGamma gamma = linked({{"Quote", "<a & \"b\" 'c'>"}, {"Empty", ""}, {"Multi", "one\r\ntwo"}});
    // Set after linking, so the fixed time is the one that WriteRecord puts into the DateTime
    // attribute.
    info.setClock([] { return QDateTime(QDate(2024, 1, 31), QTime(13, 5)); });
    info.WriteRecord(gamma);
    const QString fileName = validateFileName(computerName()) + "_StudioLeft 2-1_Information.xml";
    const QString path = folder() + "/" + fileName;
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(&file));
    const QDomElement root = document.documentElement();
    EXPECT_EQ(root.tagName(), "DisplayInformation");
    EXPECT_EQ(root.attribute("DisplayName"), "Studio/Left: 2-1");
    ASSERT_EQ(root.childNodes().size(), 1);
    const QDomElement record = root.firstChildElement();
    EXPECT_EQ(record.tagName(), "Record");
    // The expected text is built with the system locale, as the short date and time formats differ
    // from one machine to the next.
    const QLocale locale = QLocale::system();
    EXPECT_EQ(record.attribute("DateTime"),
              locale.toString(QDate(2024, 1, 31), QLocale::ShortFormat) + " " +
                  locale.toString(QTime(13, 5), QLocale::ShortFormat));
    EXPECT_EQ(record.firstChildElement("Quote").text(), "<a & \"b\" 'c'>");
    EXPECT_EQ(record.firstChildElement("DisplayName").text(), "Studio/Left: 2-1");

    DisplayInfo again(facts, kCompanyFolder, kCalibrationFolder);
    again.ReadDatabase();
    ASSERT_EQ(again.numRecords(), 1);
    const Fields read = again.record(0);
    EXPECT_EQ(read.value("Quote"), "<a & \"b\" 'c'>");
    // XML turns a raw CR LF into a single LF on parsing, so the pair comes back whole only if
    // writer and reader take care of the CR.
    EXPECT_EQ(read.value("Multi"), "one\r\ntwo");
    EXPECT_FALSE(read.contains("Empty"));
    // Everything else comes back as it was; empty values (here also the fake's UUID) are absent.
    Fields written = info.record(0);
    // Empty values do not survive the round trip, so they are removed from the table's copy before
    // the two maps are compared in full.
    written.removeIf([](const auto& entry) { return entry.value().isEmpty(); });
    EXPECT_EQ(read, written);
}

// One file gives one table record, even with two Record elements inside: their keys are merged and
// a later value replaces an earlier one. In two.xml K goes from a to b, and L keeps x because
// nothing later names it. The Record element itself does not become a key.
TEST_F(RecordFiles, LaterTextOfAKeyWins)
{
    putRecord("dup.xml", "<K>1</K><K>2</K>");
    put("two.xml",
        "<DisplayInformation><Record><K>a</K><L>x</L></Record><Record><K>b</K></Record></DisplayInformation>");
    info.ReadDatabase();
    ASSERT_EQ(info.numRecords(), 2);
    EXPECT_EQ(info.record(0).value("K"), "2");
    EXPECT_EQ(info.record(1).value("K"), "b");
    EXPECT_EQ(info.record(1).value("L"), "x");
    EXPECT_FALSE(info.record(1).contains("Record"));
}

TEST_F(RecordFiles, ArmProcessorsKeepTheirRecordsApart)
{
    const QString arm = base() + "/DisplayInformation_ARM";
    putRecord("plain.xml", "<K>plain</K>");
    put("arm.xml", kRecord.arg("d", "<K>arm</K>").toUtf8(), arm);
    // The switch chooses the folder for the next read and the next write. It has to be followed by
    // ReadDatabase before the table shows the other folder's records.
    info.setArmProcessor(true);
    info.ReadDatabase();
    ASSERT_EQ(info.numRecords(), 1);
    EXPECT_EQ(info.record(0).value("K"), "arm");
    info.setArmProcessor(false);
    info.ReadDatabase();
    ASSERT_EQ(info.numRecords(), 1);
    EXPECT_EQ(info.record(0).value("K"), "plain");

    facts.add(2, "Arm");
    info.setArmProcessor(true);
    FakeGamma gamma = linked({});
    info.WriteRecord(gamma);
    // The ARM folder goes from one file to two while the plain folder keeps its one, so the write
    // followed the switch as well.
    EXPECT_EQ(QDir(arm).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).size(), 1);
}

// A display's name with control bytes in it (as a monitor's own name may hold): the record's file
// name keeps to printable characters, and the record reads back.
TEST_F(RecordFiles, ControlBytesOfADisplaysNameStayOutOfTheFileName)
{
    // U+0001, the tab, U+007F, U+0085 and the zero-width space U+200B disappear from the file
    // name, while the ordinary space before 27 stays. XML 1.0 does not allow U+0001 in a document,
    // so Notes coming back below shows that the name did not make the file unreadable.
    facts.add(6, QString::fromUtf8("Studio\x01\tLeft\x7f\u0085\u200b 27"));
    FakeGamma gamma = linked({{"Notes", "kept"}});
    info.WriteRecord(gamma);
    const QStringList files = QDir(folder()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0], validateFileName(computerName()) + "_StudioLeft 27-1_Information.xml");
    DisplayInfo again(facts, kCompanyFolder, kCalibrationFolder);
    again.ReadDatabase();
    ASSERT_EQ(again.numRecords(), 1);
    EXPECT_EQ(again.record(0).value("Notes"), "kept");
}

TEST_F(RecordFiles, WriteWithoutRecordShowsItsMessageAndWritesNothing)
{
    // Never passed to UpdateRecord, so its index is still -1. The write gives up before it makes
    // the folder.
    FakeGamma gamma;
    info.WriteRecord(gamma);
    ASSERT_EQ(messages.userMessages.size(), 1);
    EXPECT_EQ(messages.userMessages[0].text, "DisplayInfo.WriteRecord--gamma.mDI_Index equals -1");
    EXPECT_FALSE(QDir(folder()).exists());
}

TEST_F(RecordFiles, KeyThatCannotNameAnElementStopsTheWrite)
{
    facts.add(2, "Keys");
    // The space is plainly no part of an XML name. The superscript two is the subtler case:
    // QChar::isLetterOrNumber accepts it, XML names do not.
    for (const QString& key : {QString("bad key"), QString::fromUtf8("Level\u00b2")}) {
        SCOPED_TRACE(key.toStdString());
        messages.userMessages.clear();
        FakeGamma gamma = linked({{key, "x"}});
        info.WriteRecord(gamma);
        ASSERT_EQ(messages.userMessages.size(), 1);
        EXPECT_TRUE(messages.userMessages[0].text.startsWith("DisplayInfo.WriteFields\nerr1="));
        // The keys are checked before anything is created on disk, so a refused record leaves not
        // even an empty folder.
        EXPECT_FALSE(QDir(folder()).exists());
    }
}

// A record the bound its reader keeps to would refuse is not written: the file keeps what it had.
TEST_F(RecordFiles, ARecordPastTheBoundIsNotWrittenAndSaysSo)
{
    facts.add(3, "Large");
    FakeGamma gamma = linked({{"Notes", "small"}});
    info.WriteRecord(gamma);
    const QStringList files = QDir(folder()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const QByteArray before = readFile(folder() + "/" + files[0]);
    // Each 'n' takes one byte in UTF-8, so this value alone fills the bound and the markup around
    // it pushes the record past it.
    info.SetValue(gamma, "Notes", QString(zentyr::base::kMaxSettingsBytes, u'n'));
    info.WriteRecord(gamma);
    // Compared byte for byte, so even the DateTime attribute of the earlier write has to be
    // intact. The single message below also shows that the first, small write said nothing.
    EXPECT_EQ(readFile(folder() + "/" + files[0]), before);
    ASSERT_EQ(messages.userMessages.size(), 1);
    EXPECT_TRUE(messages.userMessages[0].text.startsWith("The display record could not be saved: it would hold "))
        << messages.userMessages[0].text.toStdString();
    EXPECT_TRUE(messages.userMessages[0].text.endsWith(
        "more than the 16 MiB a display record may hold. The record file keeps what it had."));
}

// A record file this user may not read is not known to be bad: it is neither set aside nor
// replaced by a record made without it.
TEST_F(RecordFiles, FileThatCannotBeReadKeepsItsNameAndContent)
{
    // Root can open a file whatever its mode, so the refusal can be provoked only by switching to
    // another user, which itself takes root.
    if (!canActAsAnotherUser())
        GTEST_SKIP() << "needs root to act as another user";
    facts.add(3, "Desk");
    const QString name = validateFileName(computerName()) + "_Desk-1_Information.xml";
    const QByteArray stored = kRecord.arg("Desk-1", "<UUID>u</UUID><Gamut>4</Gamut>").toUtf8();
    put(name, stored);
    makeReadableByRootOnly(folder() + "/" + name);
    {
        AsAnotherUser nobody;
        ASSERT_TRUE(nobody.ok);
        info.ReadDatabase();
        EXPECT_EQ(info.numRecords(), 0);
        ASSERT_EQ(messages.userMessages.size(), 1);
        EXPECT_TRUE(messages.userMessages[0].text.startsWith("The display record could not be read: " + folder() +
                                                             "/" + name + ": "));
        // The read gave no record, so this one is new and lacks the stored UUID and Gamut. Writing
        // it to the same file name would lose both.
        FakeGamma gamma = linked({});
        messages.userMessages.clear();
        info.WriteRecord(gamma);
        EXPECT_TRUE(messages.userMessages.isEmpty()) << "said once";
    }
    // Runs after the block has ended, because the file can be read by root alone. The list holds
    // just the one name, so no .BAD copy was left beside it.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{name});
    EXPECT_EQ(readFile(folder() + "/" + name), stored);
}

TEST_F(RecordFiles, PipeUnderARecordNameIsPassedOverWithoutWaiting)
{
    putRecord("a.xml", "<K>1</K>");
    // Opening a pipe for reading waits until someone opens it for writing, and nobody does here,
    // so a reader that opened it plainly would hang the test. The record put first also makes the
    // folder that mkfifo needs.
    ASSERT_EQ(mkfifo(QFile::encodeName(folder() + "/pipe.xml").constData(), 0600), 0);
    info.ReadDatabase();
    EXPECT_EQ(info.numRecords(), 1);
    EXPECT_TRUE(QFileInfo(folder() + "/pipe.xml").exists());
}

// A box left open must not hold the folder's lock: the other programs would wait on it.
TEST_F(RecordFiles, BoxesAreShownOnlyAfterTheLockIsGivenBack)
{
    put("d.xml", "not xml");
    const QString lock = base() + "/DisplayInformation.lock";
    QStringList seen;
    // The sink notes, at the moment of each box, whether the lock file exists. It captures locals
    // by reference, so the previous sink is put back before the assertions, which may leave the
    // test early.
    const UserSink before = setUserSink([&](const UserMessage& box) {
        seen << box.text.section('\n', 0, 0) + (QFile::exists(lock) ? " locked" : " free");
    });
    info.ReadDatabase();
    // A folder where the record file should be: the write fails and says so.
    facts.add(2, "Desk");
    FakeGamma gamma = linked({});
    // Made after the read, so that it is the write that meets the folder. The write looks at what
    // is already there first, which is why its message speaks of reading.
    QDir().mkpath(folder() + "/" + validateFileName(computerName()) + "_Desk-1_Information.xml");
    info.WriteRecord(gamma);
    setUserSink(before);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0], "DisplayInfo.ReadRecord free");
    EXPECT_TRUE(seen[1].startsWith("The display record could not be read") && seen[1].endsWith(" free"));
}

// A pipe or a folder under a record's name: one message naming the file and what it is, no
// developer boxes, and the item stays as it was.
TEST_F(RecordFiles, PipeOrFolderAsARecordIsNamedOnceAndLeftAlone)
{
    facts.add(2, "Desk");
    const QString path = folder() + "/" + validateFileName(computerName()) + "_Desk-1_Information.xml";
    const struct {
        const char* name;
        // Returns void because a failing ASSERT leaves the lambda with a bare return.
        std::function<void()> plant;
    } rows[] = {
        {"pipe", [&] { ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0); }},
        {"folder", [&] { ASSERT_TRUE(QDir().mkpath(path)); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QDir().mkpath(folder());
        row.plant();
        const QFileInfo before(path);
        // A new object for each row, so that a message already given for the pipe does not silence
        // the one for the folder. The recorder below takes the messages of this row alone.
        DisplayInfo fresh{facts, kCompanyFolder, kCalibrationFolder};
        MessageRecorder told;
        fresh.ReadDatabase();
        FakeGamma gamma;
        gamma.handle = facts.displays.back().id;
        ASSERT_TRUE(fresh.UpdateRecord(gamma).ok());
        fresh.WriteRecord(gamma);
        // One message for the read and the write together, although both meet the same item.
        ASSERT_EQ(told.userMessages.size(), 1);
        const QString text = told.userMessages[0].text;
        EXPECT_TRUE(text.contains(path) && text.contains("not a regular file")) << text.toStdString();
        EXPECT_FALSE(text.contains("DisplayInfo."));
        EXPECT_EQ(QFileInfo(path).isDir(), before.isDir());
        EXPECT_EQ(QFileInfo(path).isFile(), false);
        EXPECT_TRUE(QFileInfo::exists(path));
        // The first call removes the folder and the second the pipe; in either row the other call
        // finds nothing to remove.
        QDir(path).removeRecursively();
        QFile::remove(path);
    }
}

// Bytes that are no text lose the value that holds them; the rest of the record is kept and
// the damaged file is kept aside.
TEST_F(RecordFiles, ADamagedRecordKeepsEveryFieldThatCanBeRead)
{
    // The bytes are swapped in after the conversion to UTF-8, since 0xFF and 0xFE occur in no
    // valid UTF-8 text and could not come out of a QString.
    const QByteArray damaged = kRecord.arg("d", "<UUID>u</UUID><Bad>x</Bad><Gamut>4</Gamut>").toUtf8().replace(
        "<Bad>x</Bad>", "<Bad>\xff\xfe</Bad>");
    put("d.xml", damaged);
    info.ReadDatabase();
    ASSERT_EQ(info.numRecords(), 1);
    EXPECT_EQ(info.record(0).value("UUID"), "u");
    EXPECT_EQ(info.record(0).value("Gamut"), "4");
    // The key is absent, not present with an empty or repaired value, so GetValue would give the
    // caller's fallback for it.
    EXPECT_FALSE(info.record(0).contains("Bad"));
    EXPECT_EQ(readFile(folder() + "/d.BAD"), damaged);
    EXPECT_EQ(messages.userMessages.size(), 1);
}
