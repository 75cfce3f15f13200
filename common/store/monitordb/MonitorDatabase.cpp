#include "common/store/monitordb/MonitorDatabase.h"

#include "common/base/RegularFile.h"
#include "common/base/WholeFile.h"
#include "common/store/prefs/Preferences.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/store/prefs/StoreMessages.h"
#include "common/store/prefs/StoreText.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QXmlStreamReader>

#include <openssl/evp.h>

#include <array>
#include <memory>
#include <optional>

namespace zentyr::store {
namespace {

constexpr int kVectorSize = 16;
constexpr int kKeySize = 16;

QByteArray runCfb128(const QByteArray& input, const QByteArray& key, const QByteArray& vector, bool encipher)
{
    if (key.size() != kKeySize || vector.size() != kVectorSize)
        return {};
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context)
        return {};
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.constData());
    const auto* vectorBytes = reinterpret_cast<const unsigned char*>(vector.constData());
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_cfb128(), nullptr, keyBytes, vectorBytes, encipher ? 1 : 0) != 1)
        return {};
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

bool sameName(const QString& name, const char* wanted)
{
    return name.compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0;
}

// The text of an element: its first node's, when that node is text.
QString textOf(const QDomElement& element)
{
    const QDomNode first = element.firstChild();
    return first.isText() ? first.toText().data() : QString();
}

struct DisplayEntry {
    bool vendorMatches = false, productMatches = false;
    QString make, model, type, sensorMode;
};

DisplayEntry readDisplay(const QDomElement& display, const QString& vendorId, const QString& productId)
{
    DisplayEntry entry;
    for (QDomElement child = display.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        const QString text = textOf(child);
        if (sameName(name, "VID") || sameName(name, "PID")) {
            const bool vendor = sameName(name, "VID");
            // A different id ends this element.
            if (text.compare(vendor ? vendorId : productId, Qt::CaseInsensitive) != 0)
                return DisplayEntry{};
            (vendor ? entry.vendorMatches : entry.productMatches) = true;
        } else if (sameName(name, "Make")) {
            entry.make = text;
        } else if (sameName(name, "Model")) {
            entry.model = text;
        } else if (sameName(name, "Type")) {
            entry.type = text;
        } else if (sameName(name, "SensorMode")) {
            entry.sensorMode = text;
        }
    }
    return entry;
}

void reportMissingKeys(const DisplayEntry& entry, const QString& deviceId, const QString& vendorId,
                       const QString& productId)
{
    const QString where = QString("(%1) (%2/%3)").arg(deviceId, vendorId, productId);
    const std::pair<const QString*, const char*> keys[] = {
        {&entry.make, "Make"}, {&entry.model, "Model"}, {&entry.type, "Type"}, {&entry.sensorMode, "SensorMode"}};
    for (const auto& [text, name] : keys) {
        if (text->isEmpty())
            debugMessage(QString("MonitorList.Lookup - %1 key missing. %2").arg(QLatin1String(name), where));
    }
}

}  // namespace

QString MonitorDatabaseSettings::defaultCipherKey()
{
    // Our own sixteen characters, kept as codes lowered by a fixed offset so that the text
    // does not stand in the binary as it is.
    constexpr int kOffset = 7;
    constexpr std::array<char, kKeySize> kCodes = {'M' - kOffset, 'q' - kOffset, '4' - kOffset, 'v' - kOffset,
                                                   'T' - kOffset, 'r' - kOffset, '8' - kOffset, 'k' - kOffset,
                                                   'W' - kOffset, 'p' - kOffset, '2' - kOffset, 'x' - kOffset,
                                                   'L' - kOffset, 'z' - kOffset, '6' - kOffset, 'e' - kOffset};
    QString key;
    for (char code : kCodes)
        key += QChar(code + kOffset);
    return key;
}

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

QByteArray decipherMonitorDatabase(const QByteArray& file, const QByteArray& key)
{
    if (file.size() < kVectorSize)
        return {};
    return runCfb128(file.mid(kVectorSize), key, file.left(kVectorSize), false);
}

QByteArray encipherMonitorDatabase(const QByteArray& plain, const QByteArray& key, const QByteArray& vector)
{
    const QByteArray cipher = runCfb128(plain, key, vector, true);
    if (cipher.isEmpty() && !plain.isEmpty())
        return {};
    return vector + cipher;
}

MonitorList::MonitorList(MonitorDatabaseSettings settings) : m_settings(std::move(settings)) {}

QString MonitorList::databaseFolder()
{
    const auto folder = PreferencesUtils::GetFolderItemForPreferencesFolder(kCompanyFolder, kCommonFolder);
    return folder ? folder.value() : QString();
}

QString MonitorList::databasePath()
{
    const QString folder = databaseFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(kMonitorDatabaseFile);
}

bool MonitorList::installShippedDatabase(const QString& shippedFile)
{
    const QString target = databasePath();
    if (target.isEmpty() || QFile::exists(target))
        return false;
    const auto bytes = base::readRegularFile(shippedFile, base::kMaxSettingsBytes);
    return bytes && !base::replaceFileWhole(target, bytes.value());
}

QString MonitorList::Hex4(int64_t number)
{
    QString text = QString::number(static_cast<quint64>(number), 16).toUpper();
    for (int i = 0; i < 3 && text.size() < 4; ++i)
        text.prepend(QLatin1Char('0'));
    return text;
}

QString MonitorList::StatCheck(const QString& file) const
{
    // Read whole and cut, so that a pipe or a device under the name is refused, not waited on.
    const auto read = base::readRegularFile(file, base::kMaxSettingsBytes);
    if (!read) {
        if (read.code() != int(base::FileRefusal::Missing))
            debugMessage(QString("MonitorList.StatCheck - ") + QString::fromStdString(read.error().message));
        return {};
    }
    const QByteArray vector = read.value().left(kVectorSize);
    const QByteArray cipher = read.value().mid(kVectorSize);
    const QByteArray key = m_settings.cipherKey.toUtf8();
    if (key.size() != kKeySize) {
        // Said without the key itself.
        debugMessage(QString("MonitorList.StatCheck - the %1 setting is not %2 bytes")
                         .arg(QLatin1String(MonitorDatabaseSettings::kCipherKeySetting))
                         .arg(kKeySize));
        return {};
    }
    return QString::fromUtf8(decipherMonitorDatabase(vector + cipher, key));
}

QHash<QString, QString> MonitorList::LoadVIDbyDevID(const QDomElement& element)
{
    QHash<QString, QString> table;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (!child.firstChild().isText())
            continue;
        const QStringList fields = textOf(child).split(QLatin1Char('/'));
        if (fields.size() >= 2 && !fields[0].isEmpty() && !fields[1].isEmpty())
            table.insert(fields[0], fields[1]);
    }
    return table;
}

int64_t MonitorList::lookupInDocument(const QString& text, const QString& deviceId, QString vendorId, QString productId,
                                      QString& make, QString& model)
{
    make.clear();
    model.clear();
    QXmlStreamReader reader(text);
    QDomDocument document;
    if (!document.setContent(&reader, false)) {
        errorDialog("XML Exception", static_cast<qint64>(reader.error()), "MonitorList", "Lookup", 6);
        return -1;
    }
    std::optional<QHash<QString, QString>> deviceTable;
    const QDomElement root = document.documentElement();
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (sameName(child.tagName(), "VIDbyDevID")) {
            deviceTable = LoadVIDbyDevID(child);
            continue;
        }
        if (!sameName(child.tagName(), "Display"))
            continue;
        if (!deviceId.isEmpty() && vendorId.isEmpty() && productId.isEmpty()) {
            if (!deviceTable) {
                errorDialog("NilObject Exception", 99, "MonitorList", "Lookup", 6);
                return -1;
            }
            const auto found = deviceTable->constFind(deviceId.left(3));
            if (found == deviceTable->constEnd()) {
                debugMessage("MonitorList.Lookup - uncaught exception");
                return -1;
            }
            vendorId = found.value();
            productId = deviceId.mid(3);
        }
        const DisplayEntry entry = readDisplay(child, vendorId, productId);
        if (!entry.vendorMatches || !entry.productMatches)
            continue;
        reportMissingKeys(entry, deviceId, vendorId, productId);
        make = entry.make;
        model = entry.model;
        return leadingInteger(entry.sensorMode);
    }
    return -1;
}

int64_t MonitorList::Lookup(const QString& deviceId, const QString& vendorId, const QString& productId, QString& make,
                            QString& model) const
{
    make.clear();
    model.clear();
    const QString path = databasePath();
    if (path.isEmpty() || !QFile::exists(path))
        return -1;
    const QString text = StatCheck(path);
    if (text.isEmpty())
        return -1;
    return lookupInDocument(text, deviceId, vendorId, productId, make, model);
}

int64_t MonitorList::LookupMakeModelByVIDPID(const QString& vendorId, const QString& productId, QString& make,
                                             QString& model) const
{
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
    if (found != 0) {
        errorDialog("GetMonitorVIDPID failed", found, "MonitorList", "GetMonitorMakeModel", 6);
        return -1;
    }
    return LookupMakeModelByVIDPID(vendorId, productId, make, model);
}

}  // namespace zentyr::store
