#pragma once
// The flags file a support person drops into the utility's preferences folder
// (~/.config/Orvanta/ZentyrTray/ZentyrTray.config: the words "log", "debug", "sound", one a
// line) and the plain text log beside it (ZentyrTray.log, opened for appending and closed
// for each line, never truncated), plus the in-memory status log of this run.
#include "zentyrtray/core/ErrorHandling.h"
#include "zentyrtray/core/Globals.h"
#include "zentyrtray/core/UtilityServices.h"
#include "zentyrtray/core/UtilityState.h"

#include <QString>

namespace zentyr::tray {

class FlagsAndLog {
public:
    FlagsAndLog(const UtilityServices& services, Globals& globals, UtilityState& state, ErrorHandling& errors)
        : m_services(services), m_globals(globals), m_state(state), m_errors(errors)
    {
    }

    void FlagsInit();
    void LogInit();
    // Blank lines are written only for counts from 1 to 7.
    void LogWrite(const QString& text, bool timeStamp, int64_t blankLinesBefore, int64_t blankLinesAfter);
    void StatusLogAdd(const QString& text);

    // The utility's preferences folder, or empty when it cannot be had.
    static QString preferencesFolder();

    // The log's date and time texts of this moment.
    QString shortDate() const;
    QString shortTime() const;

private:
    void warnOnce(const QString& text);

    const UtilityServices& m_services;
    Globals& m_globals;
    UtilityState& m_state;
    ErrorHandling& m_errors;
    bool m_alreadyNotified = false;
};

}  // namespace zentyr::tray
