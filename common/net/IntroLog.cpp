#include "common/net/IntroLog.h"

#include "common/base/RuntimeExceptions.h"
#include "common/store/prefs/Preferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMetaProperty>
#include <QThread>

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <stdexcept>
#include <unistd.h>

namespace zentyr::net {
namespace {

constexpr auto kLineEnd = QLatin1Char('\n');

void pause(const IntroLogEnvironment& environment)
{
    if (environment.pause)
        environment.pause();
    else
        QThread::msleep(10);
}

int64_t residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readLine().simplified().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

int64_t descendants(const QObject& object)
{
    int64_t count = 0;
    for (const QObject* child : object.children())
        count += 1 + descendants(*child);
    return count;
}

int64_t liveObjects()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application ? descendants(*application) : 0;
}

QObject* objectOf(const QVariant& item)
{
    return item.metaType().flags().testFlag(QMetaType::PointerToQObject) ? item.value<QObject*>() : nullptr;
}

// Replaces the first occurrence only.
void replaceFirst(QString& text, QLatin1StringView tag, const QString& value)
{
    const qsizetype at = text.indexOf(tag);
    if (at >= 0)
        text.replace(at, tag.size(), value);
}

// The OpenSSL library context with the legacy provider, where Blowfish lives.
struct LegacyCipher {
    explicit LegacyCipher(const QString& providerPath)
    {
        context = OSSL_LIB_CTX_new();
        if (!context)
            return;
        if (!providerPath.isEmpty())
            OSSL_PROVIDER_set_default_search_path(context, QFile::encodeName(providerPath).constData());
        legacy = OSSL_PROVIDER_load(context, "legacy");
        if (legacy)
            cipher = EVP_CIPHER_fetch(context, "BF-ECB", nullptr);
    }
    ~LegacyCipher()
    {
        EVP_CIPHER_free(cipher);
        if (legacy)
            OSSL_PROVIDER_unload(legacy);
        OSSL_LIB_CTX_free(context);
    }
    LegacyCipher(const LegacyCipher&) = delete;
    LegacyCipher& operator=(const LegacyCipher&) = delete;

    OSSL_LIB_CTX* context = nullptr;
    OSSL_PROVIDER* legacy = nullptr;
    EVP_CIPHER* cipher = nullptr;
};

std::optional<QByteArray> blowfish(const QByteArray& plain, const QByteArray& key, const QString& providerPath)
{
    const LegacyCipher legacy(providerPath);
    if (!legacy.cipher || key.isEmpty())
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> run(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    const int keyLength = static_cast<int>(key.size());
    if (!run || EVP_EncryptInit_ex2(run.get(), legacy.cipher, nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_set_key_length(run.get(), keyLength) != 1 ||
        EVP_EncryptInit_ex2(run.get(), nullptr, reinterpret_cast<const unsigned char*>(key.constData()), nullptr,
                            nullptr) != 1)
        return std::nullopt;
    QByteArray out(plain.size() + EVP_CIPHER_CTX_get_block_size(run.get()), '\0');
    int written = 0, last = 0;
    auto* buffer = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_EncryptUpdate(run.get(), buffer, &written, reinterpret_cast<const unsigned char*>(plain.constData()),
                          static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(run.get(), buffer + written, &last) != 1)
        return std::nullopt;
    out.truncate(written + last);
    return out;
}

}  // namespace

QString diagnosticLogKey(store::Preferences& preferences)
{
    const QString stored = preferences.GetValue(QString::fromLatin1(kDiagnosticLogKeySetting));
    return stored.isEmpty() ? QString::fromLatin1(kDiagnosticLogKeyDefault) : stored;
}

IntroLogEntry::IntroLogEntry(const QVariant& item, const QString& information, const IntroLogEnvironment& environment)
{
    pause(environment);
    When = environment.now();
    Item = item;
    Information = information;
    pause(environment);
    Stack = environment.stack ? environment.stack() : base::cleanStack(base::currentStack());
    pause(environment);
    if (Stack.size() >= 2) {
        pause(environment);
        Method = Stack[1];
    }
    AppMemory = environment.memory ? environment.memory() : residentBytes();
    AppObjectCount = environment.objects ? environment.objects() : liveObjects();
    QObject* object = objectOf(item);
    if (!item.isValid() || (item.metaType().flags().testFlag(QMetaType::PointerToQObject) && !object))
        throw std::invalid_argument("a log entry about no item");
    if (!qobject_cast<QThread*>(object)) {
        pause(environment);
        GetObjectProperties(object);
    }
}

void IntroLogEntry::GetObjectProperties(QObject* object)
{
    Properties = PropertyList{};
    if (!object)
        return;  // a plain value has no properties to list
    const QMetaObject* type = object->metaObject();
    for (int index = 0; index < type->propertyCount(); ++index) {
        const QMetaProperty property = type->property(index);
        const QVariant value = property.read(object);
        if (value.isValid())
            Properties->append({QString::fromLatin1(property.name()), value});
    }
}

QString IntroLogEntry::PropsToString() const
{
    if (!Properties)
        return QStringLiteral("Nil Properties");
    QString text;
    for (qsizetype index = 0; index < Properties->size(); ++index) {
        const auto& [key, value] = Properties->at(index);
        if (value.typeId() != QMetaType::QString)
            continue;
        text += key + QStringLiteral(" = ") + value.toString();
        if (index + 1 < Properties->size())
            text += kLineEnd;
    }
    return text;
}

QString IntroLogEntry::StackToString() const { return Stack.join(kLineEnd); }

QString IntroLogEntry::ToFormattedString(const QString& format) const
{
    const QString stack = StackToString();
    const QString properties = PropsToString();
    const QDate day = When.date();
    const QTime time = When.time();
    QString text = format;
    replaceFirst(text, QLatin1StringView("#MO#"), QString::number(day.month()));
    replaceFirst(text, QLatin1StringView("#DAY#"), QString::number(day.day()));
    replaceFirst(text, QLatin1StringView("#YR#"), QString::number(day.year()));
    replaceFirst(text, QLatin1StringView("#HR#"), QString::number(time.hour()));
    replaceFirst(text, QLatin1StringView("#MIN#"), QString::number(time.minute()));
    replaceFirst(text, QLatin1StringView("#SEC#"), QString::number(time.second()));
    replaceFirst(text, QLatin1StringView("#ID#"), QString::number(ItemID));
    replaceFirst(text, QLatin1StringView("#METH#"), Method);
    replaceFirst(text, QLatin1StringView("#INFO#"), Information);
    replaceFirst(text, QLatin1StringView("#STACK#"), stack);
    replaceFirst(text, QLatin1StringView("#PROP#"), properties);
    replaceFirst(text, QLatin1StringView("#MEM#"), QString::number(AppMemory));
    replaceFirst(text, QLatin1StringView("#COUNT#"), QString::number(AppObjectCount));
    return text;
}

IntroLog::IntroLog(int64_t saveType, const QString& format, const QString& file, IntroLogEnvironment environment)
    : FilePath(file), LogFormat(format), SaveType(saveType), m_environment(std::move(environment))
{
    if (FilePath.isEmpty() || (SaveType != 0 && SaveType != 1) || !fileWritable())
        return;
    auto stream = std::make_unique<QFile>(FilePath);
    const QIODevice::OpenMode mode = SaveType == 0 ? QIODevice::ReadWrite : QIODevice::WriteOnly | QIODevice::Truncate;
    if (stream->open(mode))
        m_stream = std::move(stream);  // a file that does not open leaves the log without one
}

IntroLog::~IntroLog()
{
    if (m_stream)
        m_stream->close();
}

bool IntroLog::fileWritable() const
{
    const QFileInfo file(FilePath);
    if (file.exists())
        return file.isFile() && file.isWritable();
    const QFileInfo folder(file.absolutePath());
    return folder.isDir() && folder.isWritable();
}

void IntroLog::AddEntry(const QVariant& item, const QString& information)
{
    IntroLogEntry entry(item, information, m_environment);
    if (SaveType == 1 || SaveType == 2) {
        Entries.push_back(std::move(entry));
        return;
    }
    if (SaveType != 0 || !m_stream || !fileWritable())
        return;
    const QByteArray record = EncryptString(entry.ToFormattedString(LogFormat));
    if (m_stream->seek(m_stream->size()) && m_stream->write(record) == record.size())
        m_stream->flush();
}

void IntroLog::CreateLog()
{
    if (!m_stream || !fileWritable())
        return;
    (void)m_stream->write(ToString().toUtf8());
    m_stream->flush();
}

QString IntroLog::ToString() const
{
    QStringList texts;
    for (const IntroLogEntry& entry : Entries)
        texts << entry.ToFormattedString(LogFormat);
    return texts.join(QString(2, kLineEnd));
}

QByteArray IntroLog::EncryptString(const QString& text) const
{
    const QByteArray plain = text.toUtf8();
    const std::optional<QByteArray> enciphered =
        blowfish(plain, m_environment.cipherKey.toUtf8(), m_environment.providerPath);
    if (!enciphered)
        return plain;
    return QByteArray::number(enciphered->size()).rightJustified(4, '0') + *enciphered;
}

}  // namespace zentyr::net
