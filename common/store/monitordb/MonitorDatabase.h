#pragma once
// The monitor database "spectrum" in the shared "Common" preferences folder
// (~/.config/Orvanta/Common/spectrum): a 16-byte vector, then an XML document enciphered
// with AES-128 in CFB-128 mode. It names a display model (make, model, sensor mode) from its
// vendor and product ids. Every lookup reads the file; it is deciphered and parsed (under the
// limits of MonitorDatabaseDocument.h) only when its bytes changed, so a database swapped in by
// the download takes effect at the next lookup, and a deep or huge one costs one refusal, not
// one parse per lookup.
//
// The key is a setting, not a secret: it only keeps the file from being read at a glance.
// It is never logged or shown.
#include "platform/display/DisplayServices.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <chrono>
#include <cstdint>
#include <memory>

class QDomElement;

namespace zentyr::store {

class Preferences;
struct MonitorDatabaseDocument;

inline constexpr char kCommonFolder[] = "Common";
inline constexpr char kMonitorDatabaseFile[] = "spectrum";

struct MonitorDatabaseSettings {
    // Preference keys; a key that is missing or empty keeps the default.
    static constexpr char kCipherKeySetting[] = "MonitorDatabaseKey";
    static constexpr char kServerSetting[] = "MonitorDatabaseServer";
    static constexpr char kTransferLimitSetting[] = "MonitorDatabaseTransferLimit";  ///< seconds
    static constexpr char kSizeLimitSetting[] = "MonitorDatabaseSizeLimit";          ///< bytes

    QString cipherKey = defaultCipherKey();  ///< sixteen bytes as UTF-8
    QUrl server = QUrl(QStringLiteral("https://updates.orvanta.com"));
    std::chrono::seconds transferLimit{20};
    qint64 sizeLimit = 4 * 1024 * 1024;
    // Certificates trusted beyond the system's for the download (a test's own server).
    QList<QSslCertificate> extraCaCertificates;

    static QString defaultCipherKey();
    static MonitorDatabaseSettings fromPreferences(Preferences& preferences);
};

// The deciphered bytes; empty for a file shorter than its vector or a key that is not 16 bytes.
QByteArray decipherMonitorDatabase(const QByteArray& file, const QByteArray& key);
// The stored layout: the vector, then the enciphered text.
QByteArray encipherMonitorDatabase(const QByteArray& plain, const QByteArray& key, const QByteArray& vector);

class MonitorList {
public:
    explicit MonitorList(MonitorDatabaseSettings settings = {});
    const MonitorDatabaseSettings& settings() const { return m_settings; }

    // The database folder and file; empty when the folder cannot be had.
    static QString databaseFolder();
    static QString databasePath();
    // Copies a shipped database (beside the program, "Support/spectrum") into the folder
    // when the folder has none yet. False when nothing was copied.
    static bool installShippedDatabase(const QString& shippedFile);

    // The sensor mode of the first Display element that matches; -1 when none does or the
    // database cannot be read. make and model are the match's.
    int64_t Lookup(const QString& deviceId, const QString& vendorId, const QString& productId, QString& make,
                   QString& model) const;
    int64_t LookupMakeModelByVIDPID(const QString& vendorId, const QString& productId, QString& make,
                                    QString& model) const;
    int64_t LookupVIDPID(const QString& vendorId, const QString& productId) const;
    // 0 and the ids of the active display with that id; 1, and the outputs untouched, without one.
    static int64_t GetMonitorVIDPID(display::DisplayServices& displays, display::DisplayId id, QString& vendorId,
                                    QString& productId);
    int64_t GetMonitorMakeModel(display::DisplayServices& displays, display::DisplayId id, QString& make,
                                QString& model) const;

    static QString Hex4(int64_t number);
    // The deciphered text of a database file; a file that cannot be read is told to the user.
    QString StatCheck(const QString& file) const;
    static QHash<QString, QString> LoadVIDbyDevID(const QDomElement& element);
    // The lookup over a deciphered document, read under the same limits (nothing kept).
    static int64_t lookupInDocument(const QString& document, const QString& deviceId, QString vendorId,
                                    QString productId, QString& make, QString& model);

private:
    // The document of the file, read anew only when it changed; none when it cannot be read.
    std::shared_ptr<const MonitorDatabaseDocument> readDatabase(const QString& path) const;

    MonitorDatabaseSettings m_settings;
};

}  // namespace zentyr::store
