/*
 * Finds the make, model and sensor mode of a display in an enciphered XML file kept in the shared
 * preferences folder. A lookup reads the file, compares a stamp of its bytes and the key with the
 * one kept from the last read, and deciphers and parses again only when they differ. The parsed
 * document sits in one cache for the whole process, guarded by a mutex, and the search over it is
 * left to lookUpInDocument. A lookup that fails gives -1 with make and model empty.
 */
#include "common/store/monitordb/MonitorDatabase.h"

#include "common/store/monitordb/MonitorDatabaseDocument.h"

#include "common/base/RegularFile.h"
#include "common/base/WholeFile.h"
#include "common/store/prefs/Preferences.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/store/prefs/StoreMessages.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMutex>

#include <openssl/evp.h>

#include <array>
#include <memory>
#include <optional>

#include <sys/stat.h>

namespace zentyr::store {
namespace {

constexpr int kVectorSize = 16;
constexpr int kKeySize = 16;

// Both directions share this one routine. CFB turns the block cipher into a stream, so the output
// is as long as the input and needs no padding. An empty result means either empty input or a
// failure, which callers have to tell apart themselves.
QByteArray runCfb128(const QByteArray& input, const QByteArray& key, const QByteArray& vector, bool encipher)
{
    // OpenSSL takes bare pointers and reads sixteen bytes from each, so a shorter array would be
    // read past its end.
    if (key.size() != kKeySize || vector.size() != kVectorSize)
        return {};
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context)
        return {};
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.constData());
    const auto* vectorBytes = reinterpret_cast<const unsigned char*>(vector.constData());
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_cfb128(), nullptr, keyBytes, vectorBytes, encipher ? 1 : 0) != 1)
        return {};
    // One block more than the input, the most room a cipher update may ask for; the surplus is cut
    // off below by the counts OpenSSL reports.
    QByteArray output(input.size() + kVectorSize, '\0');
    int written = 0, last = 0;
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    if (EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(input.constData()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), out + written, &last) != 1)
        return {};
    output.truncate(written + last);
    return output;
}

// What one read of the database file gave: the deciphered text, or what to say about it.
struct Deciphered {
    QString text;
    QString userText;   ///< a read error, for the user
    QString debugText;  ///< why, for the log
};

// Sorts a read into text, a message or silence. It shows nothing itself, so that readDatabase can
// store the outcome before anyone is told.
Deciphered decipherRead(const base::Result<QByteArray>& read, const QString& cipherKey)
{
    // A missing file leaves all three strings empty, so tell() stays silent: having no database is
    // an ordinary state, not an error.
    if (!read) {
        if (read.code() == int(base::FileRefusal::Missing))
            return {};
        // Read whole or not at all: over the limit its vector could have been read, the rest
        // not; otherwise (a folder, a pipe, no permission) not even the vector.
        const char* which = read.code() == int(base::FileRefusal::TooLarge) ? "ReadError2" : "ReadError1";
        return {{},
                QString("MonitorList.StatCheck-%1 True %2").arg(QLatin1String(which)).arg(read.code()),
                QString("MonitorList.StatCheck - ") + QString::fromStdString(read.error().message)};
    }
    // The length is counted in UTF-8 bytes, not characters: sixteen characters with one "é" among
    // them make seventeen bytes and are refused.
    const QByteArray key = cipherKey.toUtf8();
    if (key.size() != kKeySize) {
        // Said without the key itself.
        return {{},
                {},
                QString("MonitorList.StatCheck - the %1 setting is not %2 bytes")
                    .arg(QLatin1String(MonitorDatabaseSettings::kCipherKeySetting))
                    .arg(kKeySize)};
    }
    // A file shorter than its vector gives empty text and no message; readDatabase then has
    // nothing to parse and returns no document.
    return {QString::fromUtf8(decipherMonitorDatabase(read.value(), key)), {}, {}};
}

void tell(const Deciphered& deciphered)
{
    if (!deciphered.debugText.isEmpty())
        debugMessage(deciphered.debugText);
    if (!deciphered.userText.isEmpty())
        userMessage(deciphered.userText);
}

void tellRefused(const base::Error& refused)
{
    debugMessage(QString("MonitorList.Lookup - the database is refused: ") + QString::fromStdString(refused.message));
    errorDialog("XML Exception", refused.code, "MonitorList", "Lookup", 6);
}

// What stands under the name as far as a change of it matters: for a file read, its bytes'
// digest (timestamps are too coarse to tell two quick rewrites of one size apart); for one
// refused, the refusal and its status.
QByteArray stampOf(const QString& path, const base::Result<QByteArray>& read, const QString& cipherKey)
{
    // The key's digest comes first, so a changed key setting makes a new stamp even over the same
    // file. Using a digest keeps the key itself out of the cache.
    QByteArray stamp = QCryptographicHash::hash(cipherKey.toUtf8(), QCryptographicHash::Sha256);
    if (read)
        return stamp + QCryptographicHash::hash(read.value(), QCryptographicHash::Sha256);
    struct stat status {};
    // With no status to be had, the refusal code alone has to tell one failure from another.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return stamp + QByteArray::number(read.code());
    // The separators keep neighbouring numbers from running together: 1 and 23 would otherwise
    // read the same as 12 and 3. While the file stays refused for one reason and its status stands
    // still, the stamp is equal and the message is not repeated.
    return stamp + QByteArray::number(read.code()) + ' ' + QByteArray::number(quint64(status.st_dev)) + ' ' +
        QByteArray::number(quint64(status.st_ino)) + ' ' + QByteArray::number(quint64(status.st_mode)) + ' ' +
        QByteArray::number(qint64(status.st_size)) + ' ' + QByteArray::number(qint64(status.st_mtim.tv_sec)) + '.' +
        QByteArray::number(qint64(status.st_mtim.tv_nsec));
}

// The database as last read, for every MonitorList of the process (the callers make one per
// look-up): it is deciphered and parsed again only when the file or the key changed, and what
// it could not read is said once per change, not at every look-up.
struct DatabaseCache {
    // Guards the four fields below, which belong together: hold it to read or write them.
    QMutex mutex;
    // Needed because an empty document is a valid outcome to keep; it cannot serve as the sign
    // that nothing was read yet.
    bool filled = false;
    QString path;
    QByteArray stamp;
    // Null when the last read gave no usable database. Shared and const, so a lookup can go on
    // using its copy while another one replaces the cached pointer.
    std::shared_ptr<const MonitorDatabaseDocument> document;

    static DatabaseCache& shared()
    {
        static DatabaseCache cache;
        return cache;
    }
};

}  // namespace

QString MonitorDatabaseSettings::defaultCipherKey()
{
    // Our own sixteen characters, kept as codes lowered by a fixed offset so that the text
    // does not stand in the binary as it is.
    constexpr int kOffset = 7;
    // The array is sized by kKeySize and each code gives one ASCII character, so the default
    // passes the sixteen-byte check in decipherRead.
    constexpr std::array<char, kKeySize> kCodes = {'M' - kOffset, 'q' - kOffset, '4' - kOffset, 'v' - kOffset,
                                                   'T' - kOffset, 'r' - kOffset, '8' - kOffset, 'k' - kOffset,
                                                   'W' - kOffset, 'p' - kOffset, '2' - kOffset, 'x' - kOffset,
                                                   'L' - kOffset, 'z' - kOffset, '6' - kOffset, 'e' - kOffset};
    QString key;
    for (char code : kCodes)
        key += QChar(code + kOffset);
    return key;
}

// Starts from the defaults and overwrites a member only when its preference holds something
// usable; an empty text, or a limit of zero or below, leaves the default standing.
MonitorDatabaseSettings MonitorDatabaseSettings::fromPreferences(Preferences& preferences)
{
    MonitorDatabaseSettings settings;
    if (const QString key = preferences.GetValue(kCipherKeySetting); !key.isEmpty())
        settings.cipherKey = key;
    if (const QString server = preferences.GetValue(kServerSetting); !server.isEmpty())
        settings.server = QUrl(server);
    if (const int64_t seconds = preferences.GetValueInteger(kTransferLimitSetting); seconds > 0)
        settings.transferLimit = std::chrono::seconds(seconds);
    if (const int64_t bytes = preferences.GetValueInteger(kSizeLimitSetting); bytes > 0)
        settings.sizeLimit = bytes;
    return settings;
}

// The first sixteen bytes are the vector and the rest is the text: a file of 20 bytes gives 4
// bytes of text, one of exactly 16 gives none.
QByteArray decipherMonitorDatabase(const QByteArray& file, const QByteArray& key)
{
    if (file.size() < kVectorSize)
        return {};
    return runCfb128(file.mid(kVectorSize), key, file.left(kVectorSize), false);
}

QByteArray encipherMonitorDatabase(const QByteArray& plain, const QByteArray& key, const QByteArray& vector)
{
    const QByteArray cipher = runCfb128(plain, key, vector, true);
    // Empty output is a failure only if there was something to encipher; an empty text is stored
    // as the vector alone.
    if (cipher.isEmpty() && !plain.isEmpty())
        return {};
    return vector + cipher;
}

MonitorList::MonitorList(MonitorDatabaseSettings settings) : m_settings(std::move(settings)) {}

QString MonitorList::databaseFolder()
{
    // The reason for a failure is dropped here; callers see just the empty string and must test
    // for it.
    const auto folder = PreferencesUtils::GetFolderItemForPreferencesFolder(kCompanyFolder, kCommonFolder);
    return folder ? folder.value() : QString();
}

QString MonitorList::databasePath()
{
    const QString folder = databaseFolder();
    // QDir takes an empty path as the current directory, so without this test the file would be
    // looked for wherever the program happens to run.
    return folder.isEmpty() ? QString() : QDir(folder).filePath(kMonitorDatabaseFile);
}

bool MonitorList::installShippedDatabase(const QString& shippedFile)
{
    const QString target = databasePath();
    // A database already in place is kept, whatever its content, so one that was downloaded is not
    // overwritten by the shipped one.
    if (target.isEmpty() || QFile::exists(target))
        return false;
    // The same size limit as for lookups, so a file too large for them is not installed either.
    const auto bytes = base::readRegularFile(shippedFile, base::kMaxSettingsBytes);
    return bytes && !base::replaceFileWhole(target, bytes.value());
}

// Upper-case hexadecimal padded to at least four digits: 1715 gives "6B3" and then "06B3", and 0
// gives "0000". Longer numbers are not cut, so 74565 gives "12345".
QString MonitorList::Hex4(int64_t number)
{
    QString text = QString::number(static_cast<quint64>(number), 16).toUpper();
    for (int i = 0; i < 3 && text.size() < 4; ++i)
        text.prepend(QLatin1Char('0'));
    return text;
}

// Works past the cache: each call reads and deciphers anew, and repeats its message if the read
// fails.
QString MonitorList::StatCheck(const QString& file) const
{
    // Read whole and cut, so that a pipe or a device under the name is refused, not waited on.
    const Deciphered deciphered =
        decipherRead(base::readRegularFile(file, base::kMaxSettingsBytes), m_settings.cipherKey);
    tell(deciphered);
    return deciphered.text;
}

// Reading and hashing happen on each call; the stamp decides whether the costlier deciphering and
// parsing follow. The mutex is held just for the comparison and the store, so parsing does not
// block other lookups.
std::shared_ptr<const MonitorDatabaseDocument> MonitorList::readDatabase(const QString& path) const
{
    const auto read = base::readRegularFile(path, base::kMaxSettingsBytes);
    const QByteArray stamp = stampOf(path, read, m_settings.cipherKey);
    DatabaseCache& cache = DatabaseCache::shared();
    {
        const QMutexLocker lock(&cache.mutex);
        // A kept failure counts as a hit too: it returns the null document without telling the
        // user again.
        if (cache.filled && cache.path == path && cache.stamp == stamp)
            return cache.document;
    }
    const Deciphered deciphered = decipherRead(read, m_settings.cipherKey);
    std::shared_ptr<const MonitorDatabaseDocument> document;
    std::optional<base::Error> refused;
    // Text is empty for a missing or unreadable file, a key of the wrong length or a file without
    // content; parsing it would only add a second, misleading XML error.
    if (!deciphered.text.isEmpty()) {
        auto parsed = readMonitorDatabaseDocument(deciphered.text);
        if (parsed)
            document = std::make_shared<const MonitorDatabaseDocument>(std::move(parsed).value());
        else
            refused = parsed.error();
    }
    {
        // Stored whether or not a document came out, so that a refused file is not parsed again
        // until it or the key changes.
        const QMutexLocker lock(&cache.mutex);
        cache.filled = true;
        cache.path = path;
        cache.stamp = stamp;
        cache.document = document;
    }
    // Said once the outcome is kept: a message box's event loop may look the database up again.
    tell(deciphered);
    // Set only after a text was deciphered, in which case tell() had nothing to say, so one read
    // leads to one report at most.
    if (refused)
        tellRefused(*refused);
    return document;
}

QHash<QString, QString> MonitorList::LoadVIDbyDevID(const QDomElement& element) { return deviceTableOf(element); }

// Parses the given text on each call and leaves the cache alone. The outputs are cleared first, so
// a refused document does not leave an earlier display's names in them.
int64_t MonitorList::lookupInDocument(const QString& text, const QString& deviceId, QString vendorId, QString productId,
                                      QString& make, QString& model)
{
    make.clear();
    model.clear();
    const auto document = readMonitorDatabaseDocument(text);
    if (!document) {
        tellRefused(document.error());
        return -1;
    }
    return lookUpInDocument(document.value(), deviceId, vendorId, productId, make, model);
}

int64_t MonitorList::Lookup(const QString& deviceId, const QString& vendorId, const QString& productId, QString& make,
                            QString& model) const
{
    make.clear();
    model.clear();
    const QString path = databasePath();
    // No folder or no file ends the lookup quietly, before any reading.
    if (path.isEmpty() || !QFile::exists(path))
        return -1;
    // Holding the shared pointer keeps the document alive through the search, even if another
    // thread puts a newer one into the cache meanwhile.
    const std::shared_ptr<const MonitorDatabaseDocument> document = readDatabase(path);
    if (!document)
        return -1;
    return lookUpInDocument(*document, deviceId, vendorId, productId, make, model);
}

int64_t MonitorList::LookupMakeModelByVIDPID(const QString& vendorId, const QString& productId, QString& make,
                                             QString& model) const
{
    // With an empty device id the search compares the vendor and product ids as given and does not
    // consult the device table.
    return Lookup({}, vendorId, productId, make, model);
}

int64_t MonitorList::LookupVIDPID(const QString& vendorId, const QString& productId) const
{
    QString make, model;
    return Lookup({}, vendorId, productId, make, model);
}

int64_t MonitorList::GetMonitorVIDPID(display::DisplayServices& displays, display::DisplayId id, QString& vendorId,
                                      QString& productId)
{
    int64_t result = 1;
    for (const display::DisplayInfo& info : displays.activeDisplays()) {
        if (info.id != id)
            continue;
        // The database ids are compared as text, ignoring case but not length, so the padding
        // matters: "6B3" would not match an entry written "06B3".
        vendorId = Hex4(info.vendorId);
        productId = Hex4(info.productId);
        result = 0;
    }
    return result;
}

int64_t MonitorList::GetMonitorMakeModel(display::DisplayServices& displays, display::DisplayId id, QString& make,
                                         QString& model) const
{
    QString vendorId, productId;
    const int64_t found = GetMonitorVIDPID(displays, id, vendorId, productId);
    // Without an active display of that id there is nothing to look up; make and model are left as
    // the caller passed them, unlike after a failed Lookup.
    if (found != 0) {
        errorDialog("GetMonitorVIDPID failed", found, "MonitorList", "GetMonitorMakeModel", 6);
        return -1;
    }
    return LookupMakeModelByVIDPID(vendorId, productId, make, model);
}

}  // namespace zentyr::store
