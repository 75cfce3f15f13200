/*
 * Runs a PulseAudio daemon for one test, records what its null sink plays and measures the sound
 * in it. The constructor starts the daemon and waits for its socket. startRecording then runs
 * parec on the sink's monitor, and the waiting methods poll the WAV file while it grows. Stopping
 * ends parec and gives the file to readRecording, which has sox convert it and counts the bursts.
 * PULSE_SERVER is changed for the whole process, so the destructor touches it last, after the
 * programs using it are ended.
 */
#include "tests/support/PulseSession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>

#include <csignal>
#include <cstdint>
#include <cstdlib>

namespace zentyr::test {
namespace {

constexpr int kStartTimeoutMs = 10000;
constexpr int kRecordedRate = 16000;  // what parec records
constexpr int kRate = 8000;               // what sox hands back: enough to tell sound from quiet
// Full scale is 32768 and -40 dB is a hundredth of it: 327.68, rounded up.
constexpr int kThreshold = 328;           // -40 dBFS
// 2000 samples, which is 250 ms at kRate.
constexpr int kQuietBetweenBursts = kRate / 4;

QString runtimeDir() { return qEnvironmentVariable("XDG_RUNTIME_DIR"); }

// An unset variable and an empty one are different things to a client, so `had` decides between
// them, not the value.
void restore(const char* name, bool had, const QByteArray& value)
{
    if (had)
        qputenv(name, value);
    else
        qunsetenv(name);
}

// speech-dispatcher started on first use under this test's runtime folder outlives its
// client; it is ended by the process id it wrote there. It may sit on SIGTERM while its voice
// cannot reach a sound server, so SIGKILL follows after a second.
void endSpeechDispatcher()
{
    QFile pid(runtimeDir() + "/speech-dispatcher/pid/speech-dispatcher.pid");
    if (!pid.open(QIODevice::ReadOnly))
        return;
    bool ok = false;
    const auto id = static_cast<pid_t>(pid.readAll().trimmed().toLongLong(&ok));
    // kill() takes 0 as the caller's own group and negative numbers as groups or everyone, and 1
    // is init, so such ids are refused before any signal is sent.
    if (!ok || id <= 1 || ::kill(id, SIGTERM) != 0)
        return;
    for (int waited = 0; waited < 1000; waited += 50) {
        // Signal 0 delivers nothing and only asks whether the process still exists.
        if (::kill(id, 0) != 0)
            return;
        QThread::msleep(50);
    }
    ::kill(id, SIGKILL);
}

}  // namespace

// Each failure leaves its reason in m_problem, which makes available() false. m_missing starts out
// as pulseaudio, so only the checks for other tools set it.
PulseSession::PulseSession()
{
    const QString server = QStandardPaths::findExecutable("pulseaudio");
    if (server.isEmpty()) {
        m_problem = "pulseaudio is not installed";
        return;
    }
    if (QStandardPaths::findExecutable("parec").isEmpty()) {
        m_problem = "parec is not installed";
        m_missing = &rig::parec;
        return;
    }
    if (QStandardPaths::findExecutable("sox").isEmpty()) {
        m_problem = "sox is not installed";
        m_missing = &rig::sox;
        return;
    }
    const QString socket = runtimeDir() + "/pulse/native";
    QDir().mkpath(runtimeDir() + "/pulse");
    QFile script(m_dir.filePath("server.pa"));
    if (!m_dir.isValid() || !script.open(QIODevice::WriteOnly)) {
        m_problem = "no temporary folder for the server";
        return;
    }
    script.write("load-module module-native-protocol-unix auth-anonymous=1 socket=" + socket.toUtf8() +
                 "\nload-module module-null-sink sink_name=zentyr_null norewinds=1"
                 "\nset-default-sink zentyr_null\n");
    script.close();
    m_hadServer = qEnvironmentVariableIsSet("PULSE_SERVER");
    m_savedServer = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
    // -n: none of the machine's own configuration; the daemon keeps its state in the test's home.
    m_server.setProgram(server);
    // Without daemonizing, the server stays our direct child, so its state and process id can be
    // relied on by freeze() and the loop below. The idle time of -1 keeps it running while no
    // client is connected.
    m_server.setArguments({"-n", "-F", script.fileName(), "--daemonize=no", "--exit-idle-time=-1",
                           "--disable-shm=yes", "--log-target=stderr"});
    m_server.start();
    if (!m_server.waitForStarted(kStartTimeoutMs)) {
        m_problem = "pulseaudio did not start: " + m_server.errorString();
        return;
    }
    for (int waited = 0; waited < kStartTimeoutMs; waited += 50) {
        if (QFile::exists(socket))  // the protocol module listens once its socket is there
            return;
        // A server that has already quit will make no socket, so its log is reported at once
        // instead of after the full ten seconds.
        if (m_server.state() != QProcess::Running)
            break;
        QThread::msleep(50);
    }
    QFile log(m_dir.filePath("server.log"));
    m_problem = "pulseaudio did not come up: " +
        (log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll().right(600)) : QString());
}

void PulseSession::freeze(bool stopped)
{
    // processId() is 0 when nothing runs, and kill(0, ...) would stop the test's own process
    // group.
    if (m_server.state() == QProcess::Running)
        ::kill(static_cast<pid_t>(m_server.processId()), stopped ? SIGSTOP : SIGCONT);
}

PulseSession::~PulseSession()
{
    // A test may have left the server frozen. It goes on first, because its clients are ended
    // before it and may be waiting for its answer.
    freeze(false);
    endSpeechDispatcher();
    if (m_recorder.state() != QProcess::NotRunning) {
        m_recorder.terminate();
        if (!m_recorder.waitForFinished(5000))
            m_recorder.kill();
        m_recorder.waitForFinished(2000);
    }
    m_server.end();
    restore("PULSE_SERVER", m_hadServer, m_savedServer);
}

bool PulseSession::startRecording()
{
    if (!available())
        return false;
    // waitUntil reads this file from its start, so sound left from an earlier recording would
    // count as heard.
    QFile::remove(m_dir.filePath("monitor.wav"));
    m_recorder.setProgram("parec");
    m_recorder.setArguments({"--device=zentyr_null.monitor", "--latency-msec=20", "--file-format=wav",
                             "--channels=1", QStringLiteral("--rate=%1").arg(kRecordedRate), m_dir.filePath("monitor.wav")});
    m_recorder.start();
    if (!m_recorder.waitForStarted(kStartTimeoutMs))
        return false;
    QThread::msleep(300);  // the stream is connected before anything is played
    // parec can start and then quit, for instance when it gets no connection; the pause gives that
    // time to show.
    return m_recorder.state() == QProcess::Running;
}

std::optional<Recording> PulseSession::stopRecording(int quietMs)
{
    QThread::msleep(static_cast<unsigned long>(quietMs));
    // A recorder that ended by itself broke off early, so its file is not taken as a result.
    if (m_recorder.state() == QProcess::NotRunning)
        return std::nullopt;
    m_recorder.terminate();  // parec closes the file on SIGTERM
    if (!m_recorder.waitForFinished(5000))
        return std::nullopt;
    return readRecording(m_dir.filePath("monitor.wav"));
}

namespace {

// The recording so far (parec writes as it goes), its samples read after the WAV file's data
// chunk header: how many, and where the last loud one lies (-1: none yet).
struct SoFar {
    qsizetype samples = 0, lastLoud = -1;
};

// Walks the RIFF chunks, each a 4-byte name, a 4-byte size and its content. With a 16-byte "fmt "
// chunk, `at` goes from 12 to 12 + 8 + 16 = 36, where "data" stands, and the samples begin at 44.
// A header not yet written that far gives no samples and -1.
SoFar recordedSoFar(const QString& file)
{
    QFile wav(file);
    if (!wav.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = wav.readAll();
    qsizetype at = 12;  // "RIFF", its size, "WAVE"
    while (at + 8 <= bytes.size() && bytes.mid(at, 4) != "data") {
        const auto* size = reinterpret_cast<const uchar*>(bytes.constData() + at + 4);
        at += 8 + qsizetype(qFromLittleEndian<quint32>(size));
    }
    if (at + 8 > bytes.size())
        return {};
    SoFar heard;
    const qsizetype first = at + 8;
    // Counted from the bytes present, not from the chunk's size field; the division drops a
    // half-written last sample.
    heard.samples = (bytes.size() - first) / 2;
    const auto* samples = reinterpret_cast<const int16_t*>(bytes.constData() + first);
    for (qsizetype i = 0; i < heard.samples; ++i)
        if (std::abs(int(samples[i])) >= kThreshold)
            heard.lastLoud = i;
    return heard;
}

}  // namespace

// Reads the whole file again at each poll. The condition is tested before the time limit, so it
// gets at least one look even with a limit of 0. A recorder that ends gives false.
bool PulseSession::waitUntil(const std::function<bool(qsizetype, qsizetype)>& heard, int limitMs)
{
    QElapsedTimer waited;
    waited.start();
    while (m_recorder.state() == QProcess::Running) {
        const SoFar now = recordedSoFar(m_dir.filePath("monitor.wav"));
        if (heard(now.samples, now.lastLoud))
            return true;
        if (waited.elapsed() >= limitMs)
            return false;
        QThread::msleep(50);
    }
    return false;
}

// Sound recorded before the call counts too, so this returns at once when some has already come.
bool PulseSession::waitForSound(int limitMs)
{
    return waitUntil([](qsizetype, qsizetype lastLoud) { return lastLoud >= 0; }, limitMs);
}

std::optional<Recording> PulseSession::stopRecordingOnceSaid(int quietMs, int limitMs)
{
    // Quiet is measured in recorded samples, not on the clock: 700 ms is 11200 samples at 16000 a
    // second.
    const qsizetype quiet = qsizetype(quietMs) * kRecordedRate / 1000;
    // Silence alone never meets this and runs to the limit. The result is not needed: after a
    // timeout the recording is still ended and read.
    waitUntil([quiet](qsizetype samples, qsizetype lastLoud) { return lastLoud >= 0 && samples - lastLoud >= quiet; },
              limitMs);
    return stopRecording(0);
}

std::optional<Recording> readRecording(const QString& file)
{
    QProcess sox;
    sox.start("sox", {file, "-t", "raw", "-e", "signed-integer", "-b", "16", "-c", "1", "-r",
                      QString::number(kRate), "-"});
    // waitForFinished is also false when sox could not be started.
    if (!sox.waitForFinished(20000) || sox.exitStatus() != QProcess::NormalExit || sox.exitCode() != 0)
        return std::nullopt;
    const QByteArray raw = sox.readAllStandardOutput();
    const auto* samples = reinterpret_cast<const int16_t*>(raw.constData());
    const qsizetype count = raw.size() / 2;
    Recording recording;
    // Set so far back that a loud sample at index 0 already opens a burst: 0 + 2001 > 2000.
    qsizetype lastLoud = -kQuietBetweenBursts - 1, burstStart = -1;
    qsizetype soundSamples = 0;
    for (qsizetype i = 0; i < count; ++i) {
        if (std::abs(int(samples[i])) < kThreshold)
            continue;
        // With loud samples at 0 to 99, one at 2099 (gap 2000) continues the burst, while one at
        // 2100 (gap 2001) closes it at 100 samples and opens the next. Shorter quiet inside a
        // burst counts towards its length.
        if (i - lastLoud > kQuietBetweenBursts) {
            if (burstStart >= 0)
                soundSamples += lastLoud - burstStart + 1;
            ++recording.bursts;
            burstStart = i;
        }
        lastLoud = i;
    }
    // The last burst has no later one to close it; a silent recording has none and stays at zero.
    if (burstStart >= 0)
        soundSamples += lastLoud - burstStart + 1;
    recording.soundSeconds = double(soundSamples) / kRate;
    return recording;
}

NoSoundServer::NoSoundServer()
{
    m_hadServer = qEnvironmentVariableIsSet("PULSE_SERVER");
    m_savedServer = qgetenv("PULSE_SERVER");
    m_hadConfig = qEnvironmentVariableIsSet("PULSE_CLIENTCONFIG");
    m_savedConfig = qgetenv("PULSE_CLIENTCONFIG");
    QFile config(m_dir.filePath("client.conf"));
    if (config.open(QIODevice::WriteOnly))
        config.write("autospawn = no\n");
    // The temporary folder is new and nothing creates this socket, so connecting to it fails.
    qputenv("PULSE_SERVER", ("unix:" + m_dir.filePath("nobody-listens")).toUtf8());
    qputenv("PULSE_CLIENTCONFIG", config.fileName().toUtf8());
}

NoSoundServer::~NoSoundServer()
{
    // A dispatcher keeps the environment it was started with, so one left running would carry this
    // dead server address into later tests.
    endSpeechDispatcher();
    restore("PULSE_SERVER", m_hadServer, m_savedServer);
    restore("PULSE_CLIENTCONFIG", m_hadConfig, m_savedConfig);
}

}  // namespace zentyr::test
