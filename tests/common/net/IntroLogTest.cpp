// The diagnostic log with a fixed clock and fixed figures: the template's tags, the entries'
// pauses, the save types and their files, and the records deciphered with OpenSSL.
#include "common/net/IntroLog.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/store/prefs/XmlPreferences.h"

#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/provider.h>

namespace zentyr::net {
namespace {

// The second line is the one that #METH# prints, here "Sub App.Probe( )"; the first belongs to the
// entry's own constructor.
const QStringList kStack{"Sub IntroLogEntry.Constructor( Object, string )", "Sub App.Probe( )", "Sub App.Run( )"};

// The pause and stack callbacks hold this object's address, so a Fixed must stay where it was
// made: the environment of a copy would still count pauses into the original.
struct Fixed {
    Fixed()
    {
        environment.now = [] { return QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)); };
        // Counts instead of waiting, which keeps the tests quick and lets them check how many
        // pauses an entry took.
        environment.pause = [this] { ++pauses; };
        environment.stack = [this] { return stack; };
        environment.memory = [] { return int64_t{73400320}; };
        environment.objects = [] { return int64_t{56}; };
    }
    IntroLogEnvironment environment;
    QStringList stack = kStack;
    int pauses = 0;
};

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // The word "missing" keeps a file that can't be opened apart from an empty one, which gives
    // "".
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

// The text of enciphered bytes under the key, deciphered by OpenSSL itself.
std::optional<QByteArray> decipher(const QByteArray& bytes, const QByteArray& key)
{
    // Blowfish lives in OpenSSL's legacy provider. The default provider is loaded by hand too,
    // because loading any provider explicitly turns off its automatic loading. Both statics are
    // loaded once and stay for the rest of the process.
    static OSSL_PROVIDER* const legacy = OSSL_PROVIDER_load(nullptr, "legacy");
    static OSSL_PROVIDER* const standard = OSSL_PROVIDER_load(nullptr, "default");
    EVP_CIPHER* cipher = legacy && standard ? EVP_CIPHER_fetch(nullptr, "BF-ECB", nullptr) : nullptr;
    EVP_CIPHER_CTX* run = EVP_CIPHER_CTX_new();
    std::optional<QByteArray> plain;
    // One extra block of 8 bytes, since the decrypt calls may need more room than the input's
    // length.
    QByteArray out(bytes.size() + 8, '\0');
    int written = 0, last = 0;
    auto* buffer = reinterpret_cast<unsigned char*>(out.data());
    // The order matters: the cipher, then the key length, then the key, because OpenSSL reads as
    // many key bytes as the length set by then. Padding stays on, so the final step fails when the
    // last block's padding is wrong, and the function then returns nullopt.
    if (cipher && run && EVP_DecryptInit_ex2(run, cipher, nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_set_key_length(run, static_cast<int>(key.size())) == 1 &&
        EVP_DecryptInit_ex2(run, nullptr, reinterpret_cast<const unsigned char*>(key.constData()), nullptr, nullptr) ==
            1 &&
        EVP_DecryptUpdate(run, buffer, &written, reinterpret_cast<const unsigned char*>(bytes.constData()),
                          static_cast<int>(bytes.size())) == 1 &&
        EVP_DecryptFinal_ex(run, buffer + written, &last) == 1)
        plain = out.left(written + last);
    // Both free calls accept null, so a failed fetch or allocation can pass through here as well.
    EVP_CIPHER_CTX_free(run);
    EVP_CIPHER_free(cipher);
    return plain;
}

// The records of a save-type-0 file, each deciphered; "?" for one that does not decipher.
QStringList recordsOf(QByteArray bytes)
{
    QStringList texts;
    // Walks from record to record by the four-digit length: after "0008" and its 8 bytes the next
    // record starts at byte 12. That suits records below 10,000 enciphered bytes, such as the
    // short ones written here.
    while (bytes.size() >= 4) {
        const qsizetype length = bytes.left(4).toLongLong();
        const std::optional<QByteArray> plain = decipher(bytes.mid(4, length), kDiagnosticLogKeyDefault);
        texts << (plain ? QString::fromUtf8(*plain) : QStringLiteral("?"));
        bytes = bytes.mid(4 + length);
    }
    return texts;
}

TEST(IntroLogEntryTest, TheTemplatesTags)
{
    QThread thread;
    QTimer probe;  // its objectName is text, the properties after it are not
    probe.setObjectName("probe");
    // A tag is filled in at its first place, and one tag after another: #INFO# turns into "at
    // #STACK#", whose own tag is then replaced by the three stack lines. The pause count is part
    // of the expected result, five with a timer and the full stack, and four for the one-line
    // stack, the thread and the plain value.
    const struct {
        const char* name;
        QVariant item;
        QString information;
        QStringList stack;
        QString format;
        QString text;
        int pauses;
    } rows[] = {
        {"every figure", QVariant::fromValue<QObject*>(&probe), "info", kStack,
         "#MO#/#DAY#/#YR# #HR#:#MIN#:#SEC# #ID# #METH# #INFO# #MEM# #COUNT#",
         "3/5/2024 9:7:3 0 Sub App.Probe( ) info 73400320 56", 5},
        {"no tags", QVariant::fromValue<QObject*>(&probe), "info", kStack, "no tags here", "no tags here", 5},
        {"a tag twice", QVariant::fromValue<QObject*>(&probe), "info", kStack, "#INFO# #INFO#", "info #INFO#", 5},
        {"a later tag in a value", QVariant::fromValue<QObject*>(&probe), "at #STACK#", kStack, "#INFO#",
         "at " + kStack.join('\n'), 5},
        {"a short stack", QVariant::fromValue<QObject*>(&probe), "info", {"Sub Only( )"}, "[#METH#]", "[]", 4},
        {"a thread", QVariant::fromValue<QObject*>(&thread), "info", kStack, "#PROP#", "Nil Properties", 4},
        {"a text before a last key that is not",
         QVariant::fromValue<QObject*>(&probe),
         "info",
         {},
         "#PROP#",
         "objectName = probe\n",
         4},
        {"a plain value", QVariant(42), "info", {}, "[#PROP#]", "[]", 4},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new Fixed for each row starts the count at zero. It is checked after formatting, so it
        // covers both making the entry and filling in the template.
        Fixed fixed;
        fixed.stack = row.stack;
        const IntroLogEntry entry(row.item, row.information, fixed.environment);
        EXPECT_EQ(entry.ToFormattedString(row.format), row.text);
        EXPECT_EQ(fixed.pauses, row.pauses);
    }
    Fixed fixed;
    // A variant holding a null object pointer is refused, while a plain value such as 42 is
    // accepted above.
    EXPECT_THROW(IntroLogEntry(QVariant::fromValue<QObject*>(nullptr), "none", fixed.environment),
                 std::invalid_argument);
}

TEST(IntroLogEntryTest, TheProcessFiguresAreLive)
{
    QObject parent;
    const IntroLogEntry entry(QVariant::fromValue<QObject*>(&parent), "info");
    // The lower bound tells bytes from a larger unit: a small process counted in kilobytes or
    // pages would stay far below 1,048,576.
    EXPECT_GT(entry.AppMemory, 1024 * 1024) << "resident bytes";
    EXPECT_GE(entry.AppObjectCount, 0);
    EXPECT_FALSE(entry.Stack.isEmpty()) << "the stack where the entry was made";
}

// Logs are locals of the test bodies, so they are gone before the temporary folder is removed.
class IntroLogTest : public testing::Test {
protected:
    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }
    QTemporaryDir folder;
    Fixed fixed;
};

TEST_F(IntroLogTest, TheProgramsSettingsKeepEmptyTextsInMemory)
{
    QObject item;
    IntroLog log(2, QString(), QString(), fixed.environment);
    EXPECT_EQ(log.ToString(), "");
    for (int entry = 0; entry < 3; ++entry)
        log.AddEntry(QVariant::fromValue<QObject*>(&item), "entry");
    // Entries are joined by a blank line, "\n\n". Three empty texts have two joints between them,
    // which makes four line ends.
    EXPECT_EQ(log.ToString(), "\n\n\n\n");
    EXPECT_FALSE(log.hasFile());
}

TEST_F(IntroLogTest, ARecordIsTheLengthAndTheEncipheredBytes)
{
    IntroLog log(0, "#INFO#", path("log.bin"), fixed.environment);
    const QByteArray record = log.EncryptString("hello");
    // Padding fills the 5 bytes of "hello" up to one block of 8, and the four length digits bring
    // the record to 12.
    ASSERT_EQ(record.size(), 12);
    EXPECT_EQ(record.left(4), "0008");
    EXPECT_EQ(decipher(record.mid(4), kDiagnosticLogKeyDefault), "hello");

    // 10,000 is a whole number of 8-byte blocks, so padding adds a full block and the length
    // becomes 10008.
    const QByteArray large = log.EncryptString(QString(10000, 'x'));
    EXPECT_EQ(large.left(5), "10008") << "five digits from 10,000 bytes on";
    EXPECT_EQ(large.size(), 5 + 10008);

    IntroLogEnvironment without = fixed.environment;
    without.providerPath = folder.path();  // no legacy provider there
    EXPECT_EQ(IntroLog(0, "", "", without).EncryptString("hello"), "hello") << "the plain text, no length";
}

TEST_F(IntroLogTest, SaveTypeZeroAppendsRecordsBackToBack)
{
    QObject item;
    {
        // The inner scope ends the log before the file is read, so the check doesn't depend on
        // when the bytes reach the disk.
        IntroLog log(0, "#INFO#", path("log.bin"), fixed.environment);
        log.AddEntry(QVariant::fromValue<QObject*>(&item), "first");
        log.AddEntry(QVariant::fromValue<QObject*>(&item), "the second entry");
        EXPECT_TRUE(log.Entries.empty()) << "nothing kept";
    }
    EXPECT_EQ(recordsOf(fileBytes(path("log.bin"))), (QStringList{"first", "the second entry"}));
    {
        IntroLog reopened(0, "#INFO#", path("log.bin"), fixed.environment);
        reopened.AddEntry(QVariant::fromValue<QObject*>(&item), "third");
    }
    EXPECT_EQ(recordsOf(fileBytes(path("log.bin"))), (QStringList{"first", "the second entry", "third"}))
        << "an existing file is added to";
}

TEST_F(IntroLogTest, AFileThatCannotBeWrittenTakesNothing)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("a folder"));
    QObject item;
    // Two ways to fail: the path is itself a folder, or its parent folder doesn't exist. The last
    // check shows that the log doesn't create the parent.
    for (const QString& file : {path("a folder"), path("missing/log.bin")}) {
        SCOPED_TRACE(file.toStdString());
        IntroLog log(0, "#INFO#", file, fixed.environment);
        log.AddEntry(QVariant::fromValue<QObject*>(&item), "lost");
        EXPECT_FALSE(log.hasFile());
        EXPECT_TRUE(log.Entries.empty());
    }
    EXPECT_FALSE(QFileInfo::exists(path("missing")));
}

TEST_F(IntroLogTest, SaveTypeOneWritesThePlainLogOnCreateLog)
{
    QObject item;
    IntroLog log(1, "#INFO#", path("log.txt"), fixed.environment);
    log.AddEntry(QVariant::fromValue<QObject*>(&item), "first");
    log.AddEntry(QVariant::fromValue<QObject*>(&item), "second");
    EXPECT_EQ(fileBytes(path("log.txt")), "") << "created, nothing in it yet";
    log.CreateLog();
    EXPECT_EQ(fileBytes(path("log.txt")), "first\n\nsecond");
}

TEST_F(IntroLogTest, OtherSaveTypesMakeEntriesAndDropThem)
{
    QObject item;
    // One value above and one below the save types 0 to 2 used by the other tests.
    for (const int64_t saveType : {int64_t{3}, int64_t{-1}}) {
        SCOPED_TRACE(saveType);
        // The fixture's counter is shared by both rounds, so it is reset before each log.
        fixed.pauses = 0;
        IntroLog log(saveType, "#INFO#", path("other.log"), fixed.environment);
        log.AddEntry(QVariant::fromValue<QObject*>(&item), "dropped");
        EXPECT_EQ(fixed.pauses, 5) << "made with its pauses";
        EXPECT_TRUE(log.Entries.empty());
        EXPECT_EQ(log.ToString(), "");
        EXPECT_FALSE(QFileInfo::exists(path("other.log")));
    }
}

TEST(DiagnosticLogKeyTest, TheKeyIsASettingWithTheDefault)
{
    store::XmlPreferences preferences{store::kCompanyFolder, "ZentyrCal", store::kPreferencesFileName};
    // Holds as long as the store has no value for the setting; the value set next then replaces
    // the default.
    EXPECT_EQ(diagnosticLogKey(preferences), kDiagnosticLogKeyDefault);
    preferences.SetValue(kDiagnosticLogKeySetting, QStringLiteral("1234567890123456"), true);
    EXPECT_EQ(diagnosticLogKey(preferences), "1234567890123456");
}

}  // namespace
}  // namespace zentyr::net
