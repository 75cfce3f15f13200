#pragma once
// A private PulseAudio for one test, so sounds and speech are heard by the test and nobody else:
// its socket in the test's runtime folder, one null sink as the default (without rewinds, so a
// sound shorter than the sink's latency still reaches its monitor whole), PULSE_SERVER pointed
// at it for this process and what it starts. A recording of the sink's monitor (parec) is read
// back with sox and cut into bursts of sound. NoSoundServer is the other side: PULSE_SERVER at
// a socket nobody listens on, and no autospawn.
#include "tests/support/RigTools.h"
#include "tests/support/ServerProcess.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <optional>

namespace zentyr::test {

struct Recording {
    int bursts = 0;         ///< stretches of sound with at least 250 ms of quiet between them
    double soundSeconds = 0;  ///< their length together
};

class PulseSession {
public:
    PulseSession();
    ~PulseSession();  // ends the server, the recording and a speech-dispatcher started under it
    PulseSession(const PulseSession&) = delete;
    PulseSession& operator=(const PulseSession&) = delete;

    bool available() const { return m_problem.isEmpty(); }
    QString problem() const { return m_problem; }
    const RigTool& missingTool() const { return *m_missing; }

    /// Stops the server (SIGSTOP) or lets it go on (SIGCONT): a server that no longer answers.
    void freeze(bool stopped);
    /// Starts recording the null sink's monitor.
    bool startRecording();
    /// Ends the recording once `quietMs` have passed (a sound's tail reaches the monitor late)
    /// and reads it back; nothing when it could not be read.
    std::optional<Recording> stopRecording(int quietMs = 700);
    /// Ends the recording once sound has come and `quietMs` of quiet have followed it in the
    /// recording itself, however long the sound took to start (speech-dispatcher started on first
    /// use, a loaded machine), or after `limitMs` at most; then as stopRecording.
    std::optional<Recording> stopRecordingOnceSaid(int quietMs, int limitMs = 60000);
    /// Waits until the recording holds a sound, `limitMs` at most; whether it came.
    bool waitForSound(int limitMs = 60000);

private:
    // Waits until `heard` (the samples recorded so far, the last loud one's index or -1) holds.
    bool waitUntil(const std::function<bool(qsizetype samples, qsizetype lastLoud)>& heard, int limitMs);

    QTemporaryDir m_dir;
    ServerProcess m_server{QStringLiteral("pulseaudio"), m_dir.filePath("server.log")};
    QProcess m_recorder;
    QByteArray m_savedServer;
    bool m_hadServer = false;
    QString m_problem;
    const RigTool* m_missing = &rig::pulseaudio;
};

class NoSoundServer {
public:
    NoSoundServer();
    ~NoSoundServer();
    NoSoundServer(const NoSoundServer&) = delete;
    NoSoundServer& operator=(const NoSoundServer&) = delete;

private:
    QTemporaryDir m_dir;
    QByteArray m_savedServer, m_savedConfig;
    bool m_hadServer = false, m_hadConfig = false;
};

/// The sound bursts of a recording, read with sox; nothing when sox cannot read it.
std::optional<Recording> readRecording(const QString& file);

}  // namespace zentyr::test
