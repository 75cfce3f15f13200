/*
 * Joins a real dialog and a real preferences file to recorders, so that a test can work the
 * controls and then look at what reached the disk, the timers, the status texts and the icons.
 * Each open() builds a new dialog over the same application object, so stored values, recorded
 * calls and the write count carry over until the test resets them. The file is read back without
 * going through the store class, which keeps the check independent of the code that wrote it.
 */
#pragma once
// The preferences dialog over the utility's own store in a temporary home: the store counts
// its file writes, and the application's side (timer handles, status texts, icon states) is
// recorded.
#include "tests/support/TempHome.h"
#include "tests/zentyrtray/dialogs/UtilityFixture.h"
#include "zentyrtray/prefs/PreferencesDialog.h"
#include "zentyrtray/prefs/RoundRectangle.h"

#include "common/store/prefs/Kwx_Prefs.h"
#include "common/store/prefs/PreferencesUtils.h"

#include <QDomDocument>
#include <QFile>

#include <array>
#include <map>

namespace zentyr::test {

class CountingPrefs : public store::Kwx_Prefs {
public:
    CountingPrefs() : Kwx_Prefs(store::kCompanyFolder, store::kTrayFolder, store::kPreferencesFileName) {}
    using Kwx_Prefs::SetValue;
    // Overriding one overload hides the base's others, which the using line above brings back.
    void SetValue(const QString& key, const QString& value, bool writeThrough) override
    {
        // A set without write-through is not counted here; WriteFile counts itself.
        if (writeThrough)
            ++fileWrites;
        Kwx_Prefs::SetValue(key, value, writeThrough);
    }
    void WriteFile() override
    {
        ++fileWrites;
        Kwx_Prefs::WriteFile();
    }
    int fileWrites = 0;
};

// The task's enum value indexes both timers and status, so it must stay within 0 to 2.
class RecordedApplication : public tray::PreferencesServices {
public:
    store::Preferences& gPrefs() override { return prefs; }
    tray::TaskTimerHandle& taskTimer(tray::TrayTask task) override { return timers[static_cast<size_t>(task)]; }
    void setStatusText(tray::TrayTask task, const QString& text) override { status[static_cast<size_t>(task)] = text; }
    void DoSetMenuIcon(int roomLight, int lut, int recalibration, int certification) override
    {
        iconCalls.push_back({roomLight, lut, recalibration, certification});
    }
    const tray::RecordingTaskTimer& timer(tray::TrayTask task) const { return timers[static_cast<size_t>(task)]; }

    CountingPrefs prefs;
    std::array<tray::RecordingTaskTimer, 3> timers;
    std::array<QString, 3> status{"room light was low", "certification lapsed", "recalibrate soon"};
    std::vector<std::array<int, 4>> iconCalls;
};

// The file read back with a real XML parser: each key's text.
inline std::map<QString, QString> storedKeys(const QString& path)
{
    std::map<QString, QString> keys;
    QFile file(path);
    QDomDocument document;
    // An unreadable file fails the test but returns an empty map, so the caller carries on.
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return keys;
    }
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        keys[e.tagName()] = e.text();
    return keys;
}

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct PreferencesWorld {
    PreferencesWorld() { tray::registerPreferencesKinds(utility.kinds); }

    std::unique_ptr<tray::PreferencesDialog> open()
    {
        auto dialog = std::make_unique<tray::PreferencesDialog>(utility.context, utility.app, application);
        dialog->show();
        return dialog;
    }
    QString file() { return application.prefs.filePath(); }

    // Declared first so that the temporary home is in place before the application's store is
    // built, and outlives it.
    TempHome home;
    UtilityWorld utility;
    RecordedApplication application;
};

}  // namespace zentyr::test
