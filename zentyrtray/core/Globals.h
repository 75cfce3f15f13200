#pragma once
// The utility's process-wide switches and shared objects, as members of one object that the
// application object holds and hands on (no statics): the flags of the flags file, the display
// tracker, the preferences store, the one permit of the timer bodies and the calibration
// program that the search found.
#include "common/store/prefs/Kwx_Prefs.h"
#include "platform/plugin/PluginHost.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace zentyr::system {
class SystemServices;
}

namespace zentyr::tray {

// One permit, only ever tried (never waited for), and only on the main thread.
class OnePermit {
public:
    bool tryAcquire();
    void release() { m_taken = false; }
    bool isTaken() const { return m_taken; }

private:
    bool m_taken = false;
};

class Globals {
public:
    // speech: where BugSpeak speaks; may be null (nothing is spoken).
    explicit Globals(system::SystemServices* speech = nullptr) : m_speech(speech) {}

    bool DEBUG_ = false;
    bool gPlaySounds = false;
    bool gLogFile = false;
    plugin::ObjectRef gGammaTracker;
    std::shared_ptr<store::Kwx_Prefs> gPrefs;
    std::unique_ptr<OnePermit> gSemaphore;
    QString gMainApp;  ///< the calibration program's executable; empty for none
    QString gMainAppName;
    QString gLaunchAppName;

    // Speaks the text when DEBUG_ is set.
    void BugSpeak(const QString& text) const;
    // gMainAppName is one of the ZentyrC generation's names.
    bool IsZentyrC() const;
    static QString LineFeed(int64_t count);
    static QString quoteChar() { return QStringLiteral("\""); }

private:
    system::SystemServices* m_speech;
};

}  // namespace zentyr::tray
