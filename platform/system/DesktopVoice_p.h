#pragma once
// The desktop's sounds and speech, off the caller's thread: event sounds through libcanberra
// (the sound server, PulseAudio or PipeWire, with the "event" role whose volume the desktop's
// sound settings set, and off when the desktop's event-sound switch is off), speech through
// speech-dispatcher (which starts on first use). The first sound or word connects; neither a
// slow service nor a missing one keeps a window or a timer waiting, and a failure is dropped
// without a word: the next call tries to connect again.
#include <QString>

#include <memory>

namespace zentyr::system {

class DesktopVoice {
public:
    DesktopVoice();
    // Drops what still waits; a sound still playing stops. A call the worker is in that does
    // not come back within half a second is left to end on its own.
    ~DesktopVoice();
    DesktopVoice(const DesktopVoice&) = delete;
    DesktopVoice& operator=(const DesktopVoice&) = delete;

    /// Starts the sound file once.
    void play(const QString& file);
    /// Queues the text behind the speech in progress (speech-dispatcher's "message" priority).
    void speak(const QString& text);

private:
    class Worker;
    std::unique_ptr<Worker> m_worker;  // started by the first call
    Worker& worker();
};

}  // namespace zentyr::system
