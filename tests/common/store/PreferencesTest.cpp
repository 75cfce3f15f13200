// The typed access of the preferences store and the two applications' defaults.
#include "common/store/prefs/Kwx_Prefs.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/store/prefs/XmlPreferences.h"
#include "tests/common/store/StoreTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include <sys/inotify.h>
#include <unistd.h>

using namespace zentyr::store;
using namespace zentyr::store::test;

namespace {

// A set drops order and repeats, so tests that compare keys this way check the number of elements
// separately, on the list itself.
std::set<QString> keysOf(std::span<const PreferenceDefault> table)
{
    std::set<QString> keys;
    for (const auto& entry : table)
        keys.insert(QString::fromLatin1(entry.key));
    return keys;
}

std::set<QString> asSet(const QStringList& list) { return {list.begin(), list.end()}; }

}  // namespace

// Constructing the store is enough to create the file: no setter runs before the file is parsed.
TEST(PreferenceDefaults, FirstStartWritesExactlyTheCalibrationDefaults)
{
    XmlPreferences prefs(kCompanyFolder, "ZentyrCal", kPreferencesFileName);
    const DomFile file = readWithDom(calPreferencesPath());
    ASSERT_TRUE(file.wellFormed);
    EXPECT_EQ(file.rootName, "Preferences");
    EXPECT_EQ(file.rootAttributes.keys(), QStringList{"App"});
    EXPECT_EQ(file.rootAttributes.value("App"), QCoreApplication::applicationName());
    // The count is taken on the list because the set comparison below would not notice an element
    // written twice.
    EXPECT_EQ(file.childNames.size(), 28);
    std::set<QString> expected = keysOf(XmlPreferences::defaults());
    const auto softProof = keysOf(XmlPreferences::softProofDefaults());
    expected.insert(softProof.begin(), softProof.end());
    // This key is added by hand because its value follows the constructor's optional fourth
    // argument. With no path given it holds the marker text checked below.
    expected.insert("defaultSPContentPath");
    EXPECT_EQ(asSet(file.childNames), expected);
    EXPECT_EQ(file.childText.value("sensorType"), "1");
    EXPECT_EQ(file.childText.value("programMode"), "2");
    EXPECT_EQ(file.childText.value("defaultSPContentPath"), "e-mpty");
    // value() also gives an empty string for a key that is absent, so it is the set comparison
    // above that proves this element exists.
    EXPECT_EQ(file.childText.value("otherTarget"), "");
    // Sharing is off until the first-run prompt is answered; update checks are on.
    EXPECT_EQ(file.childText.value("shareInformation"), "False");
    EXPECT_EQ(file.childText.value("SU_Check"), "True");
    EXPECT_EQ(file.childText.value("SoftProofWorkingSpaceName"), "Adobe RGB");
}

TEST(PreferenceDefaults, FirstStartWritesExactlyTheTrayDefaults)
{
    Kwx_Prefs prefs(kCompanyFolder, kTrayFolder, kPreferencesFileName);
    const DomFile file = readWithDom(trayPreferencesPath());
    ASSERT_TRUE(file.wellFormed);
    EXPECT_EQ(file.childNames.size(), 19);
    EXPECT_EQ(asSet(file.childNames), keysOf(Kwx_Prefs::defaults()));
    EXPECT_EQ(file.childText.value("StartupDialogs"), "Always");
    EXPECT_EQ(file.childText.value("WhatsNewVersionLastSeen"), "0.0");
    EXPECT_DOUBLE_EQ(prefs.GetValueDouble("CertifyFullCAL"), 180.0);
}

TEST(PreferenceDefaults, StoredValuesWinOverDefaultsAndForcedValuesWinOverStored)
{
    // The file has to be in place before the store is constructed, since construction is when
    // defaults are filled in around what is stored.
    writeBytes(calPreferencesPath(),
               "<Preferences App=\"x\"><programMode>0</programMode><suctionCup>True</suctionCup>"
               "<profileLocation>0</profileLocation></Preferences>");
    XmlPreferences prefs(kCompanyFolder, "ZentyrCal", kPreferencesFileName);
    EXPECT_EQ(prefs.GetValueInteger("programMode"), 0);
    // suctionCup is a forced value: the file says True, yet the getter answers False. programMode,
    // an ordinary key, keeps its stored 0 against a default of 2.
    EXPECT_FALSE(prefs.GetValueBoolean("suctionCup"));
    // Only the system the choice was forced on had one profile location; here it is kept.
    EXPECT_EQ(prefs.GetValueInteger("profileLocation"), 0);
    // A later write by someone else is overruled again at the next read.
    writeBytes(calPreferencesPath(), "<Preferences><suctionCup>True</suctionCup></Preferences>");
    EXPECT_EQ(prefs.GetValue("suctionCup"), "False");
    // The forced value is applied to what the getter returns and is not written back by reading,
    // so the file still holds the other writer's True.
    EXPECT_EQ(readWithDom(calPreferencesPath()).childText.value("suctionCup"), "True");
}

TEST(PreferenceDefaults, AnEmptyReminderPeriodStaysEmptyWhereOtherEmptyValuesTakeTheirDefault)
{
    // Both keys default to 30, but an empty RecalDays is a value in its own right, while an empty
    // DismissDialogs counts as unset. RecalDays takes its 30 only when the element is missing
    // altogether, as in the last row.
    const struct {
        const char* name;
        QByteArray file;
        const char* recalDays;
        const char* dismiss;
    } rows[] = {
        {"an empty element", "<Preferences><RecalDays></RecalDays><DismissDialogs></DismissDialogs></Preferences>", "",
         "30"},
        {"a closed element", "<Preferences><RecalDays/><DismissDialogs/></Preferences>", "", "30"},
        {"a stored period", "<Preferences><RecalDays>7</RecalDays></Preferences>", "7", "30"},
        {"none stored", "<Preferences><DismissDialogs>10</DismissDialogs></Preferences>", "30", "10"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        writeBytes(trayPreferencesPath(), row.file);
        // A new store for each row, because defaults are settled at construction. A store kept
        // from the previous row would not show how a start treats this file.
        Kwx_Prefs prefs(kCompanyFolder, kTrayFolder, kPreferencesFileName);
        EXPECT_EQ(prefs.GetValue("RecalDays"), row.recalDays);
        EXPECT_EQ(prefs.GetValue("DismissDialogs"), row.dismiss);
    }
}

TEST(PreferenceDefaults, SoftProofFolderIsTheDefaultContentPathWhenItExists)
{
    // The folder exists for the whole test, which is what lets its path be taken as the default.
    // The image test below shows a missing path falling back to the marker.
    QTemporaryDir folder;
    XmlPreferences prefs(kCompanyFolder, "ZentyrCal", kPreferencesFileName, folder.path());
    EXPECT_EQ(prefs.GetValue("defaultSPContentPath"), QDir(folder.path()).absolutePath());

    // The dialog restores the soft-proof defaults in memory when its working space reads empty.
    prefs.SetValue("SoftProofWorkingSpaceName", QString(), true);
    EXPECT_EQ(prefs.GetValue("SoftProofWorkingSpaceName"), "");
    // This call brings back the soft-proof default over the empty text set above. Only what the
    // getter returns is checked, not what the file then holds.
    prefs.SetDefaultDallowValues();
    EXPECT_EQ(prefs.GetValue("SoftProofWorkingSpaceName"), "Adobe RGB");
}

TEST(PreferenceDefaults, ASingleSampleImageIsTheDefaultContentPathToo)
{
    QTemporaryDir folder;
    const QString image = folder.filePath("MatrixLarge.jpg");
    writeBytes(image, "jpeg");
    XmlPreferences prefs(kCompanyFolder, "ZentyrCal", kPreferencesFileName, image);
    EXPECT_EQ(prefs.GetValue("defaultSPContentPath"), QFileInfo(image).absoluteFilePath());

    // A different application folder gives this store a fresh file. In the first folder the image
    // path is already stored, and a stored value would win over the fallback being tested.
    XmlPreferences gone(kCompanyFolder, "ZentyrCal2", kPreferencesFileName, folder.filePath("missing.jpg"));
    EXPECT_EQ(gone.GetValue("defaultSPContentPath"), "e-mpty");
}

TEST(PreferenceDefaults, CalibrationProgramKeepsTheTrayKeysItDoesNotKnow)
{
    writeBytes(trayPreferencesPath(),
               "<Preferences App=\"ZentyrTray\"><TrayOnly>7</TrayOnly><RecalDays>14</RecalDays></Preferences>");
    Kwx_Prefs second(kCompanyFolder, kTrayFolder, kPreferencesFileName);
    // Writing one key must carry over the elements already in the file, including those outside
    // the store's own defaults. The level is passed as text, so its two decimals come back
    // unchanged.
    second.SetValue("AmbientLevel", QString("-12.00"), true);
    const DomFile file = readWithDom(trayPreferencesPath());
    EXPECT_EQ(file.childText.value("TrayOnly"), "7");
    EXPECT_EQ(file.childText.value("RecalDays"), "14");
    EXPECT_EQ(file.childText.value("AmbientLevel"), "-12.00");
}

// The typed getters over stored texts.
TEST(PreferencesTypedAccess, GettersConvertStoredTexts)
{
    struct Row {
        const char* name;
        QString stored;
        bool boolean;
        int64_t integer;
        double number;
    };
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the integer getter must not go
    // through one: the double getter gives ...992 for the same text. Text with a fraction or
    // exponent still works as an integer, with 2.9 cut to 2 and 1.5e3 read as 1500, and a number
    // too large stops at INT64_MAX. For booleans, the word true counts in any letter case, but 1
    // or a leading blank does not.
    const Row rows[] = {
        {"True", "True", true, 0, 0},
        {"lower true", "true", true, 0, 0},
        {"mixed case", "tRuE", true, 0, 0},
        {"one is not true", "1", false, 1, 1},
        {"blank before true", " true", false, 0, 0},
        {"fraction truncates", "2.9", false, 2, 2.9},
        {"negative fraction truncates toward zero", "-2.9", false, -2, -2.9},
        {"number then letters", "12abc", false, 12, 12},
        {"letter first", "x12", false, 0, 0},
        {"exponent", "1.5e3", false, 1500, 1500},
        {"large whole number stays exact", "9007199254740993", false, 9007199254740993LL, 9007199254740992.0},
        {"beyond 64 bits holds at the end", "99999999999999999999", false, INT64_MAX, 1e20},
        {"lone minus", "-", false, 0, 0},
        {"leading point", ".5", false, 0, 0.5},
    };
    Preferences prefs(kCompanyFolder, "Typed", kPreferencesFileName);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // All rows share one store and one key, so each write replaces the previous row's text
        // before the getters run.
        prefs.SetValue("Value", row.stored, true);
        EXPECT_EQ(prefs.GetValue("Value"), row.stored);
        EXPECT_EQ(prefs.GetValueBoolean("Value"), row.boolean);
        EXPECT_EQ(prefs.GetValueInteger("Value"), row.integer);
        EXPECT_DOUBLE_EQ(prefs.GetValueDouble("Value"), row.number);
    }
}

TEST(PreferencesTypedAccess, SettersStoreTheirTextForms)
{
    struct Row {
        const char* name;
        // The row holds a call rather than a value because the choice of SetValue overload is part
        // of what is tested.
        std::function<void(Preferences&)> set;
        QString stored;
    };
    // The argument types are spelled out on purpose. A plain -5 is an int, which converts as
    // readily to bool or double as to int64_t, and a bare string literal converts to bool ahead of
    // QString. The carriage return rows need the writer to escape that character, because an XML
    // parser turns a literal CR LF or lone CR into LF.
    const Row rows[] = {
        {"true", [](Preferences& p) { p.SetValue("V", true); }, "True"},
        {"false", [](Preferences& p) { p.SetValue("V", false); }, "False"},
        {"minus five", [](Preferences& p) { p.SetValue("V", int64_t{-5}); }, "-5"},
        {"no grouping", [](Preferences& p) { p.SetValue("V", int64_t{1234567}); }, "1234567"},
        {"double round trip", [](Preferences& p) { p.SetValue("V", 0.1); }, "0.1"},
        {"double negative", [](Preferences& p) { p.SetValue("V", -12.5); }, "-12.5"},
        {"markup in text", [](Preferences& p) { p.SetValue("V", QString("<a & \"b\">"), true); }, "<a & \"b\">"},
        {"line ends kept", [](Preferences& p) { p.SetValue("V", QString("a\r\nb"), true); }, "a\r\nb"},
        {"lone carriage return", [](Preferences& p) { p.SetValue("V", QString("a\rb\r"), true); }, "a\rb\r"},
        {"blanks and tabs at the ends", [](Preferences& p) { p.SetValue("V", QString(" \ta b\t "), true); },
         " \ta b\t "},
        {"non-ASCII",
         [](Preferences& p) { p.SetValue("V", QString::fromUtf8("\u00c4rger \u65e5\u672c \U0001F600"), true); },
         QString::fromUtf8("\u00c4rger \u65e5\u672c \U0001F600")},
        {"end of CDATA marker", [](Preferences& p) { p.SetValue("V", QString("a]]>b"), true); }, "a]]>b"},
        {"long value", [](Preferences& p) { p.SetValue("V", QString(200000, u'x') + "&<", true); },
         QString(200000, u'x') + "&<"},
        {"double under a comma locale",
         [](Preferences& p) {
             // The default locale belongs to the whole process, so it is saved here and put back
             // after the write. Under the German one, locale-aware formatting would put a comma in
             // 1234.5.
             const QLocale before;
             QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
             p.SetValue("V", 1234.5);
             QLocale::setDefault(before);
         },
         "1234.5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        {
            // The inner scope ends the writing store before the next one opens the same file, so
            // nothing can be answered from the writer's memory.
            Preferences prefs(kCompanyFolder, "Setters", kPreferencesFileName);
            row.set(prefs);
        }
        // A new store reads it from the file; an independent parser sees the same text.
        Preferences again(kCompanyFolder, "Setters", kPreferencesFileName);
        EXPECT_EQ(again.GetValue("V"), row.stored);
        const QString path = again.filePath();
        QString dom = readWithDom(path).childText.value("V");
        EXPECT_EQ(dom, row.stored);
    }
}

TEST(PreferencesTypedAccess, MissingKeyReadsAsEmptyFalseAndZero)
{
    // A caller cannot tell a missing key from one stored as empty, False or 0 through these
    // getters.
    Preferences prefs(kCompanyFolder, "Missing", kPreferencesFileName);
    EXPECT_EQ(prefs.GetValue("Nowhere"), "");
    EXPECT_FALSE(prefs.GetValueBoolean("Nowhere"));
    EXPECT_EQ(prefs.GetValueInteger("Nowhere"), 0);
    EXPECT_EQ(prefs.GetValueDouble("Nowhere"), 0.0);
}

TEST(PreferencesTypedAccess, EmptyValueStaysEmptyInTheRunAndTakesTheDefaultInTheNext)
{
    {
        Kwx_Prefs prefs(kCompanyFolder, kTrayFolder, kPreferencesFileName);
        // The third argument sends the empty text to the file. This run keeps reading it as empty,
        // and the next construction treats it as unset and supplies Always.
        prefs.SetValue("StartupDialogs", QString(), true);
        EXPECT_EQ(prefs.GetValue("StartupDialogs"), "");
    }
    Kwx_Prefs next(kCompanyFolder, kTrayFolder, kPreferencesFileName);
    EXPECT_EQ(next.GetValue("StartupDialogs"), "Always");
}

TEST(PreferencesTypedAccess, InMemoryValueYieldsToTheFileOnlyWhereTheFileHasTheKey)
{
    Kwx_Prefs prefs(kCompanyFolder, kTrayFolder, kPreferencesFileName);
    // With false as the third argument the value stays in memory. The file already has RecalDays
    // at 30 from the first start, so the next read returns 30 and the 2 is lost.
    prefs.SetValue("RecalDays", QString("2"), false);
    EXPECT_EQ(prefs.GetValue("RecalDays"), "30");
    prefs.SetValue("NotInFile", QString("kept"), false);
    EXPECT_EQ(prefs.GetValue("NotInFile"), "kept");
    EXPECT_FALSE(readWithDom(trayPreferencesPath()).childText.contains("NotInFile"));
    // Writing any key to the file also takes along values held only in memory, which is how
    // NotInFile gets there.
    prefs.SetValue("RecalDays", int64_t{7});
    EXPECT_EQ(readWithDom(trayPreferencesPath()).childText.value("NotInFile"), "kept");
}

TEST(PreferencesTypedAccess, TwoStoresOverOneFileSeeEachOthersWrites)
{
    Kwx_Prefs first(kCompanyFolder, kTrayFolder, kPreferencesFileName);
    // The file name is given as a literal here; the path comparison at the end confirms that both
    // stores reach the same file.
    Kwx_Prefs second(kCompanyFolder, kTrayFolder, "Preferences");
    first.SetValue("RecalDays", int64_t{60});
    EXPECT_EQ(second.GetValueInteger("RecalDays"), 60);
    second.SetValue("MeasureAmbient", int64_t{5});
    EXPECT_EQ(first.GetValueInteger("MeasureAmbient"), 5);
    // The second store's write must build on the file's current content. Had it written back what
    // it read at construction, RecalDays would have returned to its default of 30.
    EXPECT_EQ(first.GetValueInteger("RecalDays"), 60);
    EXPECT_EQ(first.filePath(), second.filePath());
}

TEST(PreferencesTypedAccess, KeyThatCannotNameAnElementIsRefused)
{
    // The recorder is created before the store so that reports made during construction would be
    // counted as well.
    MessageRecorder messages;
    Preferences prefs(kCompanyFolder, "Keys", kPreferencesFileName);
    // Superscript digits and vulgar fractions are numbers to Qt but no name characters of XML.
    const QStringList refused{
        "has space", "1digit", "a<b", QString(), QString::fromUtf8("a\u00b2"), QString::fromUtf8("x\u00bd")};
    for (const QString& key : refused) {
        SCOPED_TRACE(key.toStdString());
        prefs.SetValue(key, QString("x"), true);
        // A refused key is not kept in memory either, so reading it back gives nothing.
        EXPECT_EQ(prefs.GetValue(key), "");
    }
    // One report for each refused key and none from anything else. The same total is checked again
    // after the file is reopened.
    EXPECT_EQ(messages.debugBlocks.size(), refused.size());
    prefs.SetValue(QString::fromUtf8("Gr\u00f6\u00dfe_\u65e5\u672c"), QString("kept"), true);
    const DomFile file = readWithDom(prefs.filePath());
    ASSERT_TRUE(file.wellFormed);
    EXPECT_EQ(file.childText.value(QString::fromUtf8("Gr\u00f6\u00dfe_\u65e5\u672c")), "kept");
    Preferences again(kCompanyFolder, "Keys", kPreferencesFileName);
    EXPECT_TRUE(messages.debugBlocks.size() == refused.size()) << "the file must read back without a report";
}

TEST(PreferencesTypedAccess, CharactersXmlCannotHoldAreLeftOutAndTheFileStaysReadable)
{
    Preferences prefs(kCompanyFolder, "Control", kPreferencesFileName);
    // The literal is split because a hex escape takes in every hex digit that follows: written
    // together, \x01b and \x1fc would each be a single character.
    prefs.SetValue("V",
                   QString("a\x01"
                           "b\x1f"
                           "c"),
                   true);
    // The control characters are dropped when the value is set, so the running store and the file
    // agree on abc.
    EXPECT_EQ(prefs.GetValue("V"), "abc");
    EXPECT_TRUE(readWithDom(prefs.filePath()).wellFormed);
}

namespace {

// Counts the opens of one file through inotify: what the store reads, seen from outside.
class OpenCounter {
public:
    // The watch is placed on the directory rather than the file, because only directory events
    // carry a name, and the watch stays valid when the file is replaced by another of the same
    // name.
    explicit OpenCounter(const QString& file) : m_name(QFileInfo(file).fileName().toUtf8())
    {
        // Non-blocking mode is what ends the loop in opens(): once the queue is empty, read()
        // fails instead of waiting for another event.
        m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        // Closes too: identical events in a row would be merged into one.
        m_watch = ::inotify_add_watch(m_fd, QFile::encodeName(QFileInfo(file).path()).constData(), IN_OPEN | IN_CLOSE);
    }
    // Closing the descriptor also removes its watch.
    ~OpenCounter() { ::close(m_fd); }
    // Check this before trusting a count. With a failed watch opens() would return 0, and an upper
    // limit on opens would pass without testing anything.
    bool ok() const { return m_fd >= 0 && m_watch >= 0; }
    // Drains the events queued so far and returns the total since construction, not since the
    // previous call.
    int opens()
    {
        // The buffer is read as inotify_event records, so it needs their alignment.
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (const char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                // The directory also reports other files, such as a lock file next to this one, so
                // the name must match. It is padded with zero bytes, and QByteArray stops at the
                // first.
                if ((event->mask & IN_OPEN) && event->len > 0 && QByteArray(event->name) == m_name)
                    ++m_opens;
                // Records vary in length: a fixed header followed by len bytes of name and
                // padding.
                at += sizeof(inotify_event) + event->len;
            }
        }
        return m_opens;
    }

private:
    QByteArray m_name;
    int m_fd = -1;
    int m_watch = -1;
    int m_opens = 0;
};

// A few thousand keys: a file whose parse a start would feel on every access.
QByteArray largeTrayFile(const QString& recalDays)
{
    QByteArray document = "<?xml version=\"1.0\"?>\n<Preferences App=\"ZentyrTray\">\n";
    for (int i = 0; i < 5000; ++i)
        document += "  <Audit" + QByteArray::number(i) + ">entry " + QByteArray::number(i) + "</Audit" +
            QByteArray::number(i) + ">\n";
    // RecalDays comes after the 5000 entries, Audit0 to Audit4999. Its text is inserted without
    // escaping, so pass plain digits.
    return document + "  <RecalDays>" + recalDays.toUtf8() + "</RecalDays>\n</Preferences>\n";
}

}  // namespace

// A file that does not change is read once, not at every typed access; what another program
// writes is still seen at the next access.
TEST(PreferencesTypedAccess, AnUnchangedFileIsNotReadAgain)
{
    writeBytes(trayPreferencesPath(), largeTrayFile("14"));
    Kwx_Prefs prefs(kCompanyFolder, kTrayFolder, kPreferencesFileName);
    // A file just written may change again within its clock's tick unseen by its times; a
    // look after that settles it.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    // Counting starts after construction, so the store's first read of the file is not included.
    OpenCounter counter(trayPreferencesPath());
    ASSERT_TRUE(counter.ok());
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(prefs.GetValueInteger("RecalDays"), 14);
        EXPECT_EQ(prefs.GetValue("Audit4999"), "entry 4999");
    }
    // The loop makes 80 accesses. The one open allowed is the later look that settles a file read
    // soon after it was written.
    EXPECT_LE(counter.opens(), 1);

    // Another program's write, then a write in place of the same size: both seen.
    Kwx_Prefs other(kCompanyFolder, kTrayFolder, kPreferencesFileName);
    other.SetValue("RecalDays", int64_t{21});
    EXPECT_EQ(prefs.GetValueInteger("RecalDays"), 21);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    // This read, after the wait, lets the store settle on the file holding 21. The edit below then
    // has to be noticed against contents the store already regards as current.
    EXPECT_EQ(prefs.GetValueInteger("RecalDays"), 21);
    QFile inPlace(trayPreferencesPath());
    // ReadWrite does not truncate, so the same file is changed in place. As 21 and 35 have equal
    // length, neither the size nor the file's identity gives the change away.
    ASSERT_TRUE(inPlace.open(QIODevice::ReadWrite));
    QByteArray bytes = inPlace.readAll();
    bytes.replace("<RecalDays>21</RecalDays>", "<RecalDays>35</RecalDays>");
    // readAll() leaves the position at the end, where the write would append a second document.
    ASSERT_TRUE(inPlace.seek(0));
    ASSERT_EQ(inPlace.write(bytes), bytes.size());
    // Closing flushes QFile's buffer, so the new bytes are in the file before the store looks.
    inPlace.close();
    EXPECT_EQ(prefs.GetValueInteger("RecalDays"), 35);

    // A value kept in memory alone still yields to the file's at the next access.
    prefs.SetValue("RecalDays", QString("2"), false);
    // The file has not changed since the last read, yet its 35 must still replace the 2. Skipping
    // a reread must not let a memory-only value stand.
    EXPECT_EQ(prefs.GetValueInteger("RecalDays"), 35);
}

// The root's "App" names the program the file belongs to: another program's write keeps it.
TEST(PreferencesFileOwner, AnotherProgramsWriteKeepsTheFilesOwnName)
{
    // The application name is shared by the whole process, so it is saved here and restored on the
    // last line for the tests that follow.
    const QString owner = QCoreApplication::applicationName();
    writeBytes(calPreferencesPath(), "<Preferences App=\"ZentyrCal\"><programMode>1</programMode></Preferences>");
    QCoreApplication::setApplicationName("ZentyrTray");
    {
        // The store runs under the name ZentyrTray while the existing file says ZentyrCal. The
        // write must change programMode and leave the root attribute alone.
        XmlPreferences prefs(kCompanyFolder, kCalibrationFolder, kPreferencesFileName);
        prefs.SetValue("programMode", int64_t{0});
    }
    const DomFile cal = readWithDom(calPreferencesPath());
    EXPECT_EQ(cal.rootAttributes.value("App"), "ZentyrCal");
    EXPECT_EQ(cal.childText.value("programMode"), "0");
    // A new file is named after the program that makes it.
    {
        // Construction alone creates this file, and with no earlier App to keep it takes the
        // current application name.
        Kwx_Prefs tray(kCompanyFolder, kTrayFolder, kPreferencesFileName);
    }
    EXPECT_EQ(readWithDom(trayPreferencesPath()).rootAttributes.value("App"), "ZentyrTray");
    QCoreApplication::setApplicationName(owner);
}
