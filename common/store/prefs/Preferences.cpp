#include "common/store/prefs/Preferences.h"

#include "common/base/RegularFile.h"
#include "common/base/SharedFile.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/store/prefs/SetAside.h"
#include "common/store/prefs/StoreMessages.h"
#include "common/store/prefs/StoreText.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QXmlStreamWriter>

#include <atomic>
#include <optional>
#include <utility>

namespace zentyr::store {
using base::SharedFileLock;
using base::writeFileAtomically;
using base::WriteStage;

namespace {

const QString kRoot = QStringLiteral("Preferences");
const QString kApp = QStringLiteral("App");
const QString kReadBox = QStringLiteral("Preferences.ReadPrefs");
const QString kWriteBox = QStringLiteral("Preferences.WritePrefs");
const QString kFieldsBox = QStringLiteral("Preferences.WriteFields");

// A full disk fails every later write too: the user hears of it once a run, not once a setting.
std::atomic<bool> toldUnsaved{false};

// The words of a write that did not happen, once a run, held for the user with the store's boxes.
void holdUnsavedWords(QStringList& held, const QString& why, bool existed)
{
    if (!toldUnsaved.exchange(true))
        held.append(QStringLiteral("The settings could not be saved (%1). %2")
                        .arg(why, existed ? QStringLiteral("The file keeps the settings it had, and settings changed "
                                                           "now may be lost.")
                                          : QStringLiteral("Settings changed now may be lost.")));
}

}  // namespace

Preferences::Preferences(const QString& company, const QString& application, const QString& fileName)
    : Preferences(company, application, fileName, DeferOpen{})
{
    open();
}

Preferences::Preferences(const QString& company, const QString& application, const QString& fileName, DeferOpen)
    : mApplicationName(application), mCompanyName(company), mFileName(fileName)
{
}

Preferences::~Preferences() = default;

void Preferences::open()
{
    SetDefaultValues();
    readModifyWrite([] {});
}

void Preferences::SetDefaultValues() {}

QString Preferences::locateFile()
{
    auto file = PreferencesUtils::GetFolderItemForPreferencesFile(mCompanyName, mApplicationName, mFileName);
    m_inMemoryOnly = !file.ok();
    if (file)
        return file.value();
    if (!m_toldInMemory) {
        m_toldInMemory = true;
        const QString text = QStringLiteral("Preferences: %1; settings of %2 are kept in memory only")
                                 .arg(QString::fromStdString(file.error().message), mApplicationName);
        qWarning().noquote() << text;
        debugMessage(blockOf({QStringLiteral("Preferences.GetFolderItemForPreferencesFile"), text}));
    }
    return {};
}

QString Preferences::filePath() { return locateFile(); }

template <typename Change>
void Preferences::readModifyWrite(Change&& change)
{
    const QString path = locateFile();
    std::optional<SharedFileLock> lock;
    if (!path.isEmpty() && !m_inSequence) {
        lock.emplace(path);
        if (!lock->isLocked())
            debugMessage(blockOf(
                {QStringLiteral("Preferences.Lock"), QStringLiteral("name=") + SharedFileLock::lockPathFor(path)}));
    }
    const bool outer = !m_inSequence;
    m_inSequence = true;
    ReadFile();
    change();
    WriteFile();
    if (outer) {
        m_inSequence = false;
        lock.reset();
        showHeldBoxes();
    }
}

QString Preferences::GetValue(const QString& key)
{
    ReadFile();
    return mDB.value(key);
}

bool Preferences::GetValueBoolean(const QString& key)
{
    return GetValue(key).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

int64_t Preferences::GetValueInteger(const QString& key) { return leadingInteger(GetValue(key)); }

double Preferences::GetValueDouble(const QString& key) { return leadingNumber(GetValue(key)); }

void Preferences::SetValue(const QString& key, bool value)
{
    SetValue(key, value ? QStringLiteral("True") : QStringLiteral("False"), true);
}

void Preferences::SetValue(const QString& key, int64_t value) { SetValue(key, QString::number(value), true); }

void Preferences::SetValue(const QString& key, double value)
{
    SetValue(key, QString::number(value, 'g', QLocale::FloatingPointShortest), true);
}

void Preferences::SetValue(const QString& key, const QString& value, bool writeThrough)
{
    // A key names an element of the file; one that cannot would make the whole file unreadable.
    if (!isFieldName(key)) {
        debugMessage(blockOf({QStringLiteral("Preferences.SetValue"), QStringLiteral("key=") + key}));
        return;
    }
    if (!writeThrough) {
        putInMemory(key, value);
        return;
    }
    readModifyWrite([&] { putInMemory(key, value); });
}

void Preferences::putInMemory(const QString& key, const QString& value)
{
    // What the file cannot hold is gone at once, as it would be after a write and a read.
    mDB.insert(key, storableText(value));
    m_setInMemory.insert(key);
}

std::optional<QString> Preferences::fileValue(const QString& key) const
{
    const auto it = m_snapshot->values.constFind(key);
    if (it == m_snapshot->values.cend())
        return std::nullopt;
    // An empty element gives nothing on reading.
    if (m_snapshot->written && it.value().isEmpty() && !emptyValuesKept().contains(key))
        return std::nullopt;
    return it.value();
}

QString Preferences::ofProgram() const
{
    // The programs' files share one name: the last line says whose file it is.
    return QStringLiteral("app=") + mApplicationName;
}

void Preferences::takeFileValues()
{
    // Only keys set since can differ from what the table last took from the file.
    for (const QString& key : std::as_const(m_setInMemory))
        if (const std::optional<QString> value = fileValue(key))
            mDB.insert(key, *value);
    m_setInMemory.clear();
}

void Preferences::ReadFile()
{
    int where = 0;
    const QString path = locateFile();
    if (path.isEmpty())
        return;
    where = 2;
    m_fileUnreadable = false;
    const std::optional<base::FileStamp> stamp = base::fileStampOf(path);
    if (!stamp) {
        m_snapshot.reset();
        return;
    }
    if (m_snapshot && m_snapshot->stamp == *stamp && m_snapshot->stamp.settled()) {
        takeFileValues();
        return;
    }
    where = 4;
    const QString name = QFileInfo(path).fileName();
    const auto block = [&](int err) {
        return blockOf({kReadBox, QStringLiteral("err=%1").arg(err), QStringLiteral("what="),
                        QStringLiteral("where=%1").arg(where), QStringLiteral("name=") + name, ofProgram()});
    };
    // Bounded: a huge file is no settings file.
    const auto bytes = base::readRegularFile(path, base::kMaxSettingsBytes);
    m_fileUnreadable = !bytes.ok();
    if (m_fileUnreadable) {
        m_snapshot.reset();
        // The words say it all to the user; the block is for the record.
        recordBlock(block(bytes.code()));
        tellUnreadable(bytes.error().message);
        return;
    }
    if (m_snapshot && m_snapshot->bytes == bytes.value()) {
        // The same file, rewritten or touched: this later stamp may settle.
        m_snapshot->stamp = *stamp;
        takeFileValues();
        return;
    }
    Fields values;
    const XmlReadOutcome outcome = readTextFields(bytes.value(), values, kRoot, emptyValuesKept());
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        mDB.insert(it.key(), it.value());
    m_setInMemory.clear();
    m_fileApp = outcome.rootAttributes.value(kApp);
    if (outcome.ok()) {
        m_snapshot = FileSnapshot{*stamp, bytes.value(), std::move(values), false};
        forgetShownBoxes({kReadBox});  // a file that goes bad again is said again
        return;
    }
    m_snapshot.reset();
    setAsideDamaged(path, bytes.value());
    showBox(block(outcome.error));
}

void Preferences::setAsideDamaged(const QString& path, const QByteArray& damaged)
{
    std::optional<SharedFileLock> lock;
    if (!m_inSequence)
        lock.emplace(path);
    // Another program may have replaced the file since it was read: only the damaged one goes.
    const auto current = base::readRegularFile(path, base::kMaxSettingsBytes);
    if (!current || current.value() != damaged)
        return;
    const QString aside = setAsideAsBad(path);
    if (aside.isEmpty()) {
        // With no copy kept, the damaged file stays and writes stay in memory.
        m_fileUnreadable = true;
        return;
    }
    // The user has the read block; where the copy went is for the log.
    qWarning().noquote() << QStringLiteral("The preferences file \"%1\" could not be read; it was kept as \"%2\"")
                                .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(aside));
}

void Preferences::tellUnreadable(const std::string& why)
{
    if (m_toldUnreadable)
        return;
    m_toldUnreadable = true;
    m_heldBoxes.append(QStringLiteral("The preferences file could not be read: %1. It is left as it is; the settings "
                                      "of %2 start from their defaults and are kept in memory only.")
                           .arg(QString::fromStdString(why), mApplicationName));
    if (!m_inSequence)
        showHeldBoxes();
}

void Preferences::forgetShownBoxes(const QStringList& kinds)
{
    m_shownBoxes.removeIf([&](const QString& block) { return kinds.contains(block.section(u'\n', 0, 0)); });
}

void Preferences::recordBlock(const QString& block)
{
    if (m_shownBoxes.contains(block))
        return;
    m_shownBoxes.append(block);
    debugMessage(block);
}

void Preferences::showBox(const QString& block)
{
    // Every typed access reads and writes again: a file that stays bad would repeat its box
    // until what it told of goes right.
    if (m_shownBoxes.contains(block))
        return;
    m_shownBoxes.append(block);
    m_heldBoxes.append(block);
    if (!m_inSequence)
        showHeldBoxes();
}

void Preferences::showHeldBoxes()
{
    // Shown once the lock is given back, so that a box left open holds up no other program.
    for (const QString& block : std::exchange(m_heldBoxes, {}))
        userMessage(block);
}

void Preferences::WriteFile()
{
    if (m_inSequence) {
        writeFields();
        return;
    }
    const QString path = locateFile();
    std::optional<SharedFileLock> lock;
    if (!path.isEmpty())
        lock.emplace(path);
    m_inSequence = true;
    writeFields();
    m_inSequence = false;
    lock.reset();
    showHeldBoxes();
}

void Preferences::writeFields()
{
    QByteArray document;
    QXmlStreamWriter writer(&document);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(kRoot);
    // The file keeps the program it belongs to, whichever program writes it.
    writer.writeAttribute(kApp, m_fileApp.isEmpty() ? applicationName() : m_fileApp);
    writeFieldElements(writer, mDB);
    writer.writeEndElement();
    writer.writeEndDocument();
    const bool filled = !writer.hasError();
    if (filled)
        forgetShownBoxes({kFieldsBox});
    else
        showBox(blockOf({kFieldsBox, QStringLiteral("err=1"), QStringLiteral("what="),
                         QStringLiteral("where=%1").arg(mDB.size() + 1)}));
    const QString path = locateFile();
    if (path.isEmpty())
        return;
    if (m_fileUnreadable && QFile::exists(path)) {
        // Its values are unknown, not bad: the table would replace every one of them. Where the
        // user was told in words that the settings stay in memory, the block is for the record.
        const QString block = blockOf({kWriteBox, QStringLiteral("err=%1").arg(QFileDevice::OpenError),
                                       QStringLiteral("what="), QStringLiteral("where=10"),
                                       QStringLiteral("name=") + mFileName, ofProgram()});
        if (m_toldUnreadable)
            recordBlock(block);
        else
            showBox(block);
        return;
    }
    if (document.size() > base::kMaxSettingsBytes) {
        // A file past the bound its reader keeps to would be refused at the next read: the file
        // keeps what it had, and the table goes on in memory.
        recordBlock(blockOf({kWriteBox, QStringLiteral("err=%1").arg(int(base::FileRefusal::TooLarge)),
                             QStringLiteral("what="), QStringLiteral("where=10"), QStringLiteral("name=") + mFileName,
                             ofProgram()}));
        holdUnsavedWords(m_heldBoxes,
                         QStringLiteral("with them the file would hold %1 bytes, more than the %2 MiB a settings "
                                        "file may hold")
                             .arg(document.size())
                             .arg(base::kMaxSettingsBytes / (1024 * 1024)),
                         QFile::exists(path));
        if (!m_inSequence)
            showHeldBoxes();
        return;
    }
    WriteStage stage = WriteStage::Open;
    const base::Status written = writeFileAtomically(path, document, &stage);
    if (written) {
        // The file is sound again: a later damage or failure is said again.
        forgetShownBoxes({kReadBox, kWriteBox});
        m_fileApp = m_fileApp.isEmpty() ? applicationName() : m_fileApp;
        rememberWritten(path, filled ? std::optional<QByteArray>(document) : std::nullopt);
        return;
    }
    const bool existed = QFile::exists(path);
    const int where = stage == WriteStage::Open ? (existed ? 10 : 9) : stage == WriteStage::Write ? 15 : 16;
    showBox(blockOf({kWriteBox, QStringLiteral("err=%1").arg(written.code()), QStringLiteral("what="),
                     QStringLiteral("where=%1").arg(where), QStringLiteral("name=") + mFileName, ofProgram()}));
    // The block is for the record; the user is also told in words.
    holdUnsavedWords(m_heldBoxes, QString::fromStdString(written.error().message), existed);
    if (!m_inSequence)
        showHeldBoxes();
}

void Preferences::rememberWritten(const QString& path, const std::optional<QByteArray>& document)
{
    // Under the lock the file is now what was written, unless the document is incomplete.
    const std::optional<base::FileStamp> stamp = base::fileStampOf(path);
    if (!document || !stamp) {
        m_snapshot.reset();
        return;
    }
    m_snapshot = FileSnapshot{*stamp, *document, mDB, true};
    m_setInMemory.clear();
}

void resetUnsavedSettingsNotice() { toldUnsaved.store(false); }

base::Status Preferences::DeleteFile()
{
    const QString path = locateFile();
    if (path.isEmpty())
        return base::Status::failure(2, "the preferences folder is missing");
    SharedFileLock lock(path);
    m_snapshot.reset();
    m_fileApp.clear();
    QFile file(path);
    if (file.exists() && !file.remove())
        return base::Status::failure(
            static_cast<int>(file.error()),
            QStringLiteral("cannot delete %1: %2").arg(path, file.errorString()).toStdString());
    return {};
}

}  // namespace zentyr::store
