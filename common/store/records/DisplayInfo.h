#pragma once
// Every display the system has met: one record per display (text values by key), held in a
// table and stored as one XML file per computer and display in the record folder
// (~/.config/Orvanta/ZentyrCal/DisplayInformation/<computer>_<display>_Information.xml).
// A display's gamma object holds the index of its record (mDI_Index, -1 for none).
//
// The programs share the folder: each record file is replaced atomically, and reading the
// folder (which sets files it cannot parse aside as ".BAD", numbered beside earlier copies,
// SetAside.h) and writing a file hold "DisplayInformation.lock" beside it. The table grows as
// records are added. A record file that cannot be opened (or is no regular file) is neither
// set aside nor replaced.
#include "common/base/Result.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/store/prefs/StoreMessages.h"
#include "common/store/prefs/XmlTextFields.h"
#include "common/store/records/DisplayFacts.h"
#include "common/store/records/RecordGamma.h"

#include <QDateTime>
#include <QSet>
#include <QString>

#include <functional>
#include <span>
#include <vector>

namespace zentyr::store {

class DisplayInfo {
public:
    using Record = Fields;
    using Tracker = std::span<RecordGamma* const>;
    // MonitorList.GetMonitorVIDPID: 0 and the two texts for an active display, else nonzero.
    using VidPidLookup = std::function<int64_t(display::DisplayId, QString& vid, QString& pid)>;
    static constexpr int64_t kMaxDisplayInfoRecords = 1024;

    // company and application name the preferences folder that holds the record folder:
    // every program that shares the records passes the calibration program's folder.
    DisplayInfo(DisplayFacts& facts, const QString& company, const QString& application);
    DisplayInfo(const DisplayInfo&) = delete;
    DisplayInfo& operator=(const DisplayInfo&) = delete;

    // The ids of the active display with that system id, as four hexadecimal digits each.
    void setVidPidLookup(VidPidLookup lookup) { m_vidPid = std::move(lookup); }
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    // An Arm processor keeps its records apart; decided from the machine by default.
    void setArmProcessor(bool arm) { m_arm = arm; }
    QString recordFolder() const;  ///< empty when the preferences folder cannot be had

    // Records and files.
    void ReadDatabase();
    int64_t ReadRecord(const QString& path, Record& record);
    void WriteRecord(const RecordGamma& gamma);
    int64_t WriteFields(const Record& record, QByteArray& document, const QString& displayName);
    int64_t numRecords() const { return m_numRecords; }
    const Record& record(int64_t index) const { return m_table.at(static_cast<size_t>(index)); }

    // Record contents and linking.
    QString GetValue(const RecordGamma& gamma, const QString& key, const QString& defaultValue) const;
    void SetValue(const RecordGamma& gamma, const QString& key, const QString& value);
    void SetAll(Tracker tracker, const QString& key, const QString& value);
    void SetMakeModel(const RecordGamma& gamma, const QString& make, const QString& model);
    static QString GetSequence(const QString& displayName);
    static void SetOldMonitorType(RecordGamma& gamma);
    void UpdateGamma(RecordGamma& gamma);
    void UpdateGammaObjects(Tracker tracker);
    base::Status UpdateRecord(RecordGamma& gamma);
    base::Status WriteDatabase(Tracker tracker);

private:
    base::Result<QString> locateRecordFolder() const;
    Record* recordOf(const RecordGamma& gamma);
    const Record* recordOf(const RecordGamma& gamma) const;
    void refreshKeys(RecordGamma& gamma, Record& record, const QDateTime& now, int& step);
    QString displayName(const RecordGamma& gamma);
    void readFolder(const QString& folder);
    int64_t readRecord(const QString& path, Record& record, bool* couldNotOpen);
    void showBox(const QString& text, const QString& title = {});
    // Tells once per file that a record cannot be read (a pipe, a folder, no permission) and
    // is left as it is.
    void tellUnreadable(const QString& path, const std::string& why);
    // Runs the work holding the record folder's lock once, boxes kept back until it is given up.
    void underFolderLock(const std::function<void()>& work);

    DisplayFacts& m_facts;
    QString m_company;
    QString m_application;
    bool m_arm = false;
    std::vector<Record> m_table;
    int64_t m_numRecords = 0;
    VidPidLookup m_vidPid;
    std::function<QDateTime()> m_clock;
    std::vector<UserMessage>* m_heldBoxes = nullptr;  // boxes kept back while the folder is locked
    bool m_folderHeld = false;                        // inside underFolderLock
    QSet<QString> m_toldUnreadable;                   // records already said to be unreadable
};

}  // namespace zentyr::store
