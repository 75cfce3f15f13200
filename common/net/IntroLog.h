#pragma once
// The diagnostic log: each entry records the moment, the call stack (its second line as the
// entry's method), the item's properties, the process's memory and object figures, and is
// turned into text by a template of tags (IntroLogEntry::ToFormattedString).
//
// Save types: 0 appends each entry to the file at once as an enciphered record (Blowfish from
// OpenSSL's legacy provider, ECB with PKCS#7 padding; the record is the byte count zero-padded
// to four digits, then the bytes); 1 keeps the entries and writes them in plain text on
// CreateLog; 2 keeps them only; any other drops them. A file is opened only for 0 and 1 and
// only when it is writable; failures to open or write are dropped.
//
// The cipher key is the setting "DiagnosticLogKey" (diagnosticLogKey); it is never logged.
#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zentyr::store {
class Preferences;
}

namespace zentyr::net {

inline constexpr char kDiagnosticLogKeySetting[] = "DiagnosticLogKey";
inline constexpr char kDiagnosticLogKeyDefault[] = "6161420604161242";

/// The cipher key as the store holds it; the default when the key is missing or empty.
QString diagnosticLogKey(store::Preferences& preferences);

// What an entry reads of the process; tests put their own in.
struct IntroLogEnvironment {
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    std::function<void()> pause;         ///< none: 10 ms of sleep
    std::function<QStringList()> stack;  ///< the cleaned stack; none: the current one
    std::function<int64_t()> memory;     ///< none: the resident bytes of /proc/self/statm
    std::function<int64_t()> objects;    ///< none: the objects under the application object
    QString cipherKey = QString::fromLatin1(kDiagnosticLogKeyDefault);
    QString providerPath;  ///< where OpenSSL finds its legacy provider; empty: its own default
};

class IntroLogEntry {
public:
    using PropertyList = QList<QPair<QString, QVariant>>;

    /// item: a QObject (its properties are read, never a thread's) or any other value.
    /// Throws std::invalid_argument for an absent item.
    IntroLogEntry(const QVariant& item, const QString& information, const IntroLogEnvironment& environment = {});

    QString ToFormattedString(const QString& format) const;

    int64_t AppMemory = 0;
    int64_t AppObjectCount = 0;
    QString Information;
    QVariant Item;
    int64_t ItemID = 0;
    QString Method;
    std::optional<PropertyList> Properties;  ///< absent until read; never read for a thread
    QStringList Stack;
    QDateTime When;

private:
    void GetObjectProperties(QObject* object);
    QString PropsToString() const;
    QString StackToString() const;
};

class IntroLog {
public:
    /// file: empty for none.
    IntroLog(int64_t saveType, const QString& format, const QString& file, IntroLogEnvironment environment = {});
    ~IntroLog();  // Destructor: closes the file
    IntroLog(const IntroLog&) = delete;
    IntroLog& operator=(const IntroLog&) = delete;

    void AddEntry(const QVariant& item, const QString& information);
    /// Writes ToString to the file at its current position.
    void CreateLog();
    QString ToString() const;
    /// The record of the text enciphered; the text itself when enciphering fails.
    QByteArray EncryptString(const QString& text) const;

    std::vector<IntroLogEntry> Entries;
    const QString FilePath;
    const QString LogFormat;
    const int64_t SaveType;

    bool hasFile() const { return m_stream != nullptr; }

private:
    bool fileWritable() const;

    IntroLogEnvironment m_environment;
    std::unique_ptr<QFile> m_stream;  // myStream
};

}  // namespace zentyr::net
