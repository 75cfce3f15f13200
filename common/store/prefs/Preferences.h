#pragma once
// An application's settings: text values under text keys, in memory and in one XML file
// (~/.config/<company>/<application>/<file>.xml). The file is the single truth: every typed
// read looks at it again, every typed write reads it, changes one key and replaces the file
// whole, so two stores over one file, in one program or two, see each other's changes. A look
// that finds the file as it was (the same inode, size and times, settled; or else the same
// bytes) takes its values from the last parse instead of parsing it again.
//
// Concurrency: a write replaces the file atomically (readers see the old or the new file) and
// every read-modify-write holds "<file>.lock" beside it, so updates of two programs are not
// lost. When the folder cannot be made the store keeps its values in memory and says so once.
// A file that exists but cannot be opened is left as it is: writes then stay in memory. A file
// that opens but cannot be parsed is set aside as "Preferences.BAD" (numbered when earlier
// copies exist), its read box is shown once, and the values read before the damage are kept. A
// write that fails (a full disk, a size limit) keeps the old file whole, shows its block and
// tells the user in words once a run.
#include "common/base/FileStamp.h"
#include "common/base/Result.h"
#include "common/store/prefs/XmlTextFields.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace zentyr::store {

class Preferences {
public:
    // Sets the defaults, reads the file and writes it back at once.
    Preferences(const QString& company, const QString& application, const QString& fileName);
    virtual ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    QString mApplicationName;
    QString mCompanyName;

    virtual QString GetValue(const QString& key);
    // True exactly for "true" in any letter case.
    virtual bool GetValueBoolean(const QString& key);
    // The leading decimal number truncated toward zero; 0 when there is none.
    virtual int64_t GetValueInteger(const QString& key);
    virtual double GetValueDouble(const QString& key);

    // Merges the file's keys into the table; a missing file leaves the table as it is.
    virtual void ReadFile();
    virtual void SetValue(const QString& key, bool value);
    virtual void SetValue(const QString& key, int64_t value);
    // writeThrough false: in memory only, until the next read replaces it or a write stores it.
    virtual void SetValue(const QString& key, const QString& value, bool writeThrough);
    virtual void SetValue(const QString& key, double value);
    void SetValue(const QString& key, int value) { SetValue(key, static_cast<int64_t>(value)); }
    void SetValue(const QString& key, const char* value) = delete;  // say which: text or Boolean
    // Replaces the file with the table.
    virtual void WriteFile();
    virtual base::Status DeleteFile();

    // The file's full path, or an empty text while the store works in memory only.
    QString filePath();
    bool isInMemoryOnly() const { return m_inMemoryOnly; }

protected:
    struct DeferOpen {};
    // For subclasses: they call open() at the end of their own constructor, so that their
    // defaults and their read rule take part in the opening sequence.
    Preferences(const QString& company, const QString& application, const QString& fileName, DeferOpen);
    void open();
    virtual void SetDefaultValues();
    // Keys whose empty stored value is read as the empty text instead of giving the default.
    virtual QStringList emptyValuesKept() const { return {}; }

private:
    template <typename Change>
    void readModifyWrite(Change&& change);
    // Sets a value in the table alone; the file's value for the key replaces it at the next read.
    void putInMemory(const QString& key, const QString& value);
    // The keys set in memory since take the file's values again, as the last parse or write
    // left them.
    void takeFileValues();
    // The diagnostic blocks' line that names the program whose file it is.
    QString ofProgram() const;
    QString locateFile();
    void writeFields();
    // The file as this store just wrote it; none when what was written is incomplete.
    void rememberWritten(const QString& path, const std::optional<QByteArray>& document);
    // Moves a file that could not be parsed aside (SetAside.h); the log says where.
    void setAsideDamaged(const QString& path, const QByteArray& damaged);
    // The store's diagnostic blocks are message boxes, held while the file's lock is.
    void showBox(const QString& block);
    // The block to the debug sink only, once, as showBox would show it.
    void recordBlock(const QString& block);
    void showHeldBoxes();
    // Once per store: the file is there but is not a readable settings file (a pipe, a folder,
    // no permission, far too large).
    void tellUnreadable(const std::string& why);
    // A box may come again once what it told of has gone right: a read for the read box, a
    // write for every box (a read that succeeds says nothing of writes).
    void forgetShownBoxes(const QStringList& kinds);

    // The file as the last read parsed it or the last write left it.
    struct FileSnapshot {
        base::FileStamp stamp;
        QByteArray bytes;
        Fields values;         // what reading those bytes gives, or the table they were written from
        bool written = false;  // the latter: its empty values are not in the file
    };
    // The file's value for the key, by the snapshot; none when the file holds none.
    std::optional<QString> fileValue(const QString& key) const;

    Fields mDB;
    QString mFileName;
    bool m_inMemoryOnly = false;
    bool m_toldInMemory = false;
    bool m_inSequence = false;      // inside one locked read-modify-write
    bool m_fileUnreadable = false;  // the last read found the file but could not open it
    bool m_toldUnreadable = false;
    QStringList m_heldBoxes;        // messages for the user, until the lock is given back
    QStringList m_shownBoxes;       // blocks shown since what they told of last went right
    std::optional<FileSnapshot> m_snapshot;
    QSet<QString> m_setInMemory;    // keys set since the table last took the file's values
    QString m_fileApp;              // the file's own "App", kept by every write
};

// A failed write tells the user once a run that the settings could not be saved; for tests,
// the next failure tells again.
void resetUnsavedSettingsNotice();

}  // namespace zentyr::store
