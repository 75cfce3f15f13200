// The record table and the record files.
#include "common/base/RegularFile.h"
#include "common/base/SharedFile.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/store/prefs/SetAside.h"
#include "common/store/prefs/StoreMessages.h"
#include "common/store/prefs/StoreText.h"
#include "common/store/records/DeviceSupport.h"
#include "common/store/records/DisplayInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSysInfo>
#include <QXmlStreamWriter>
#include <optional>

namespace zentyr::store {
using base::SharedFileLock;
using base::writeFileAtomically;
using base::WriteStage;
namespace {

const QString kRecordRoot = QStringLiteral("DisplayInformation");
const QString kReadRecordFailed =
    QStringLiteral("DisplayInfo.ReadRecord - there was an issue parsing the XML file (%1) ");

QString boxTitle() { return applicationName() + u' ' + QCoreApplication::applicationVersion(); }

QString shortDateTime(const QDateTime& when)
{
    const QLocale locale = QLocale::system();
    return locale.toString(when.date(), QLocale::ShortFormat) + u' ' +
        locale.toString(when.time(), QLocale::ShortFormat);
}

}  // namespace

DisplayInfo::DisplayInfo(DisplayFacts& facts, const QString& company, const QString& application)
    : m_facts(facts), m_company(company), m_application(application),
      m_arm(QSysInfo::currentCpuArchitecture().startsWith(QLatin1String("arm"))),
      m_clock([] { return QDateTime::currentDateTime(); })
{
    // The lookup captures `this`, so it belongs to this object alone; the deleted copy operations
    // keep it from ending up in another. For a display that is not active or has no numbers it
    // answers 1 and leaves both texts as they were.
    m_vidPid = [this](display::DisplayId id, QString& vid, QString& pid) -> int64_t {
        int64_t result = 1;
        for (const display::DisplayId active : m_facts.activeDisplays()) {
            if (active != id)
                continue;
            if (const auto ids = m_facts.vendorAndProduct(id)) {
                // Padded to four digits: vendor 1552 is 610 in hexadecimal and becomes "0610".
                vid = QString::number(ids->first, 16).toUpper().rightJustified(4, u'0');
                pid = QString::number(ids->second, 16).toUpper().rightJustified(4, u'0');
                result = 0;
            }
        }
        return result;
    };
}

// The record folder; a folder that could not be made has been told of to the user already.
base::Result<QString> DisplayInfo::locateRecordFolder() const
{
    const auto base = PreferencesUtils::GetFolderItemForPreferencesFolder(m_company, m_application);
    // The error is passed up whole, because callers read its code to decide whether the user still
    // has to be told.
    if (!base)
        return base;
    return base.value() + (m_arm ? QStringLiteral("/DisplayInformation_ARM") : QStringLiteral("/DisplayInformation"));
}

QString DisplayInfo::recordFolder() const
{
    const auto folder = locateRecordFolder();
    return folder ? folder.value() : QString();
}

namespace {
bool toldAlready(const base::Result<QString>& folder)
{
    return folder.code() == PreferencesUtils::kFolderCannotBeMade;
}
}  // namespace

void DisplayInfo::ReadDatabase()
{
    // Only the count is reset. readFolder refills m_table from slot 0, so after a shorter reading
    // the slots past m_numRecords still hold old records: the count, not the table's size, says
    // how many are valid.
    m_numRecords = 0;
    const auto located = locateRecordFolder();
    const QString folder = located ? located.value() : QString();
    if (folder.isEmpty()) {
        if (toldAlready(located))
            return;
        showBox(QStringLiteral("DisplayInfo.ReadDatabase - there was an issue opening the database "), boxTitle());
        return;
    }
    // A folder that does not exist yet is an empty database, not an error.
    if (!QFileInfo(folder).isDir())
        return;
    // No writer replaces a file while it is read or set aside; the boxes wait until the lock
    // is given back, so that a box left open does not hold up the other programs.
    if (m_folderHeld) {  // WriteDatabase holds the lock and the boxes already
        readFolder(folder);
        return;
    }
    std::vector<UserMessage> held;
    {
        SharedFileLock lock(folder);
        m_heldBoxes = &held;
        readFolder(folder);
        // `held` is local, so the pointer has to be cleared before the method returns; with it
        // cleared, showBox shows later boxes at once.
        m_heldBoxes = nullptr;
    }
    for (const UserMessage& box : held)
        userMessage(box.text, box.title);
}

// Nested calls run their work directly: the outermost call owns the lock and the list of boxes,
// and shows them in order once the lock is released. Without a folder there is nothing to lock, so
// the work runs unlocked and has to meet the missing folder itself.
void DisplayInfo::underFolderLock(const std::function<void()>& work)
{
    const QString folder = recordFolder();
    if (folder.isEmpty() || m_folderHeld) {
        work();
        return;
    }
    std::vector<UserMessage> held;
    {
        SharedFileLock lock(folder);
        // Makes ReadDatabase and WriteRecord, when called from the work, skip taking the lock
        // themselves.
        m_folderHeld = true;
        m_heldBoxes = &held;
        work();
        m_heldBoxes = nullptr;
        m_folderHeld = false;
    }
    for (const UserMessage& box : held)
        userMessage(box.text, box.title);
}

void DisplayInfo::showBox(const QString& text, const QString& title)
{
    if (m_heldBoxes) {
        UserMessage box;
        box.text = text;
        box.title = title;
        m_heldBoxes->push_back(box);
    } else {
        userMessage(text, title);
    }
}

void DisplayInfo::tellUnreadable(const QString& path, const std::string& why)
{
    // The set is a member that ReadDatabase does not clear, so reading the folder again does not
    // repeat the box, nor does a later write to the same path.
    if (m_toldUnreadable.contains(path))
        return;
    m_toldUnreadable.insert(path);
    showBox(QStringLiteral("The display record could not be read: %1. It is left as it is, and this display's "
                           "information is not saved in its place.")
                .arg(QString::fromStdString(why)),
            boxTitle());
}

void DisplayInfo::readFolder(const QString& folder)
{
    QDir dir(folder);
    // On Unix QDir::System lists pipes too, so one under a record name reaches readRecord and is
    // told of instead of being passed over. Sorting by name gives the same files the same order,
    // and so the same record indexes.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : entries) {
        if (name.size() < 4 || !name.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive))
            continue;
        Record record;
        bool couldNotOpen = false;
        const int64_t result = readRecord(dir.filePath(name), record, &couldNotOpen);
        if (couldNotOpen)
            continue;  // not known to be bad: it keeps its name
        if (result != 0) {
            // What could be read of a damaged record stays; the damaged file is kept aside.
            setAsideAsBad(dir.filePath(name));
            // A damaged file that yielded no field takes no slot; a sound file without fields
            // does.
            if (record.isEmpty())
                continue;
        }
        // Tested only once a further record is ready, so exactly 1024 records (slots 0 to 1023)
        // fill the table without a box. The next one stops the reading, and the files after it are
        // not looked at.
        if (m_numRecords >= kMaxDisplayInfoRecords) {
            showBox(QStringLiteral("DisplayInfo.ReadDatabase - numRecords >= kMaxDisplayInfoRecords ") + dir.dirName(),
                    boxTitle());
            return;
        }
        if (static_cast<size_t>(m_numRecords) < m_table.size())
            m_table[static_cast<size_t>(m_numRecords)] = std::move(record);
        else
            m_table.push_back(std::move(record));
        ++m_numRecords;
    }
}

int64_t DisplayInfo::ReadRecord(const QString& path, Record& record) { return readRecord(path, record, nullptr); }

// Failing to get the bytes and failing to parse them both give a nonzero result; `couldNotOpen`
// tells them apart, so that readFolder can leave a file it could not open under its name. The
// caller's flag is not touched when the file does not exist.
int64_t DisplayInfo::readRecord(const QString& path, Record& record, bool* couldNotOpen)
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (path.isEmpty() || !file.exists()) {
        showBox(kReadRecordFailed.arg(1) + name, boxTitle());
        return 9;
    }
    const int where = 2;  // loading and parsing
    const auto bytes = base::readRegularFile(path, base::kMaxSettingsBytes);
    if (couldNotOpen)
        *couldNotOpen = !bytes.ok();
    if (!bytes) {
        tellUnreadable(path, bytes.error().message);
        return bytes.code();
    }
    // A document read to its end with some values lost also gives an error, so `record` may hold
    // good fields although this method reports failure. No key is named as kept when empty: a
    // field written with an empty value is absent after reading.
    const int64_t err = readTextFields(bytes.value(), record, kRecordRoot).error;
    if (err == 0)
        return 0;
    showBox(blockOf({QStringLiteral("DisplayInfo.ReadRecord"), QStringLiteral("err=%1").arg(err),
                     QStringLiteral("what=XMLException"), QStringLiteral("where=%1").arg(where),
                     QStringLiteral("name=") + name}),
            boxTitle());
    return err;
}

int64_t DisplayInfo::WriteFields(const Record& record, QByteArray& document, const QString& displayName)
{
    const QDateTime now = m_clock();
    int where = 2;
    // Every key is checked before the writer starts, so a refused record leaves `document`
    // untouched. The box gives the place in key order plus 3: a bad first key shows "where=3", a
    // bad third one "where=5".
    for (auto it = record.cbegin(); it != record.cend(); ++it, ++where) {
        if (!isFieldName(it.key())) {
            // A key that cannot name an element would make the whole file unreadable.
            showBox(
                blockOf({QStringLiteral("DisplayInfo.WriteFields"), QStringLiteral("err1=0"), QStringLiteral("err2=0"),
                         QStringLiteral("what=XMLDOMException"), QStringLiteral("where=%1").arg(where + 1)}));
            return 1;
        }
    }
    QXmlStreamWriter writer(&document);
    writer.writeStartDocument();
    writer.writeStartElement(kRecordRoot);
    writer.writeAttribute(QStringLiteral("DisplayName"), displayName);
    writer.writeStartElement(QStringLiteral("Record"));
    // readTextFields collects attributes from the root only, so this time, written in the system's
    // locale, is never read back as a field.
    writer.writeAttribute(QStringLiteral("DateTime"), shortDateTime(now));
    writeFieldElements(writer, record);
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    return 0;
}

// Worked out anew at each call from the active displays, so a gamma object's record goes to
// another file once its display's position changes.
QString DisplayInfo::displayName(const RecordGamma& gamma)
{
    return DeviceSupport::GetMonitorNameNEW(m_facts, gamma.GetMonitorHandle());
}

// The document is built and measured in memory before the folder is touched. The existing file is
// then examined and replaced under one lock, so no program that takes the lock can change it in
// between.
void DisplayInfo::WriteRecord(const RecordGamma& gamma)
{
    const Record* record = recordOf(gamma);
    if (!record) {
        showBox(QStringLiteral("DisplayInfo.WriteRecord--gamma.mDI_Index equals -1"));
        return;
    }
    const QString name = displayName(gamma);
    QByteArray document;
    if (WriteFields(*record, document, name) != 0)
        return;
    if (document.size() > base::kMaxSettingsBytes) {
        // Past the bound records are read by, the file would be refused at its next reading.
        showBox(QStringLiteral("The display record could not be saved: it would hold %1 bytes, more than the %2 MiB "
                               "a display record may hold. The record file keeps what it had.")
                    .arg(document.size())
                    .arg(base::kMaxSettingsBytes / (1024 * 1024)),
                boxTitle());
        return;
    }
    int where = 4;
    QString reached;  // the folder or file the write had got to
    QString fileName;
    int64_t fileError = 0;
    // Captures by reference, so the box shows the step, path and error code as they stand when it
    // is called; `where` and `reached` must be updated before each step that can fail.
    const auto diagnostic = [&](const QString& streamLine) {
        QStringList lines{QStringLiteral("DisplayInfo.WriteRecord")};
        if (reached.isEmpty()) {
            lines << QStringLiteral("outfile=NIL");
        } else {
            const QFileInfo info(reached);
            lines << QStringLiteral("outfile err=%1").arg(fileError)
                  << QStringLiteral("outfile IsWriteable=") + QLatin1String(info.isWritable() ? "True" : "False")
                  << QStringLiteral("outfile AbsolutePath=") + QDir::toNativeSeparators(info.absoluteFilePath());
        }
        lines << streamLine << QStringLiteral("what=UnknownException") << QStringLiteral("where=%1").arg(where)
              << QStringLiteral("name=") + fileName;
        showBox(lines.join(u'\n') + u'\n');
    };
    const auto located = locateRecordFolder();
    const QString folder = located ? located.value() : QString();
    if (folder.isEmpty()) {
        if (!toldAlready(located))
            diagnostic(QStringLiteral("txtOut=NIL"));
        return;
    }
    where = 5;
    reached = folder;
    if (!QFileInfo(folder).isDir()) {
        where = 6;
        // mkpath also answers true for a folder that exists by now, so another program making it
        // just after the test above is no failure.
        if (!QDir().mkpath(folder)) {
            diagnostic(QStringLiteral("txtOut=NIL"));
            return;
        }
    }
    where = 8;
    // The computer's name keeps the records of several computers apart in one folder. If
    // validation changes neither part, "desk" and "iMac-1" give "desk_iMac-1_Information.xml".
    fileName = validateFileName(computerName()) + u'_' + validateFileName(name) + QStringLiteral("_Information.xml");
    reached = folder + u'/' + fileName;
    WriteStage stage = WriteStage::Open;
    base::Status written;
    bool unreadable = false;
    std::optional<base::Error> refusal;
    {
        std::optional<SharedFileLock> lock;
        if (!m_folderHeld)
            lock.emplace(folder);
        // A record this user cannot read (or a pipe under its name) is not replaced by one
        // made without it; a damaged one is kept aside first, as the reader keeps one.
        if (QFile::exists(reached)) {
            // Parsed only for the verdict: the old file's fields are dropped, since the table's
            // record replaces them.
            const auto existing = base::readRegularFile(reached, base::kMaxSettingsBytes);
            unreadable = !existing.ok();
            if (unreadable)
                refusal = existing.error();
            fileError = existing.code();
            Record damaged;
            if (existing && !readTextFields(existing.value(), damaged, kRecordRoot).ok() &&
                setAsideAsBad(reached).isEmpty()) {
                // Writing now would destroy the only copy of the damaged file, so it is treated
                // like one that cannot be read.
                unreadable = true;
                refusal = base::Error{1, QStringLiteral("%1 is damaged and could not be kept aside").arg(reached).toStdString()};
            }
        }
        if (!unreadable)
            written = writeFileAtomically(reached, document, &stage);
    }
    // Each path that sets `unreadable` also fills `refusal`, which the dereference relies on. The
    // box comes after the block so that a lock taken here is already released.
    if (unreadable) {
        tellUnreadable(reached, refusal->message);
        return;
    }
    if (!written) {
        // The stage reached picks the step number: a failed opening gives 10 if the file exists
        // and 9 if not, a failed write 15, anything later 16.
        fileError = written.code();
        where = stage == WriteStage::Open ? (QFile::exists(reached) ? 10 : 9) : stage == WriteStage::Write ? 15 : 16;
        diagnostic(stage == WriteStage::Open ? QStringLiteral("txtOut=NIL")
                                             : QStringLiteral("txtOut err=%1").arg(written.code()));
    }
}

}  // namespace zentyr::store
