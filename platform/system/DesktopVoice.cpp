// GLib's headers come before Qt's: Qt's "signals" keyword would break them.
#include <gio/gio.h>

#include "platform/system/DesktopVoice_p.h"

#include <QCoreApplication>

#include <canberra.h>
#include <libspeechd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace zentyr::system {
namespace {

QByteArray applicationName()
{
    const QString name = QCoreApplication::applicationName();
    return (name.isEmpty() ? QStringLiteral("Zentyr") : name).toUtf8();
}

// The desktop's "event sounds" switch where the desktop keeps one (GNOME's key, which GTK's
// own event sounds follow as well); on where there is none.
class EventSoundSwitch {
public:
    EventSoundSwitch()
    {
        GSettingsSchemaSource* source = g_settings_schema_source_get_default();
        GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, "org.gnome.desktop.sound", TRUE)
                                         : nullptr;
        if (!schema)
            return;
        if (g_settings_schema_has_key(schema, "event-sounds"))
            m_settings = g_settings_new_full(schema, nullptr, nullptr);
        g_settings_schema_unref(schema);
    }
    ~EventSoundSwitch()
    {
        if (m_settings)
            g_object_unref(m_settings);
    }
    EventSoundSwitch(const EventSoundSwitch&) = delete;
    EventSoundSwitch& operator=(const EventSoundSwitch&) = delete;

    bool on() const { return !m_settings || g_settings_get_boolean(m_settings, "event-sounds"); }

private:
    GSettings* m_settings = nullptr;
};

class EventSounds {
public:
    ~EventSounds() { close(); }

    void play(const QByteArray& file, const QByteArray& application)
    {
        if (!m_context && ca_context_create(&m_context) != CA_SUCCESS) {
            m_context = nullptr;
            return;
        }
        ca_context_change_props(m_context, CA_PROP_APPLICATION_NAME, application.constData(), CA_PROP_CANBERRA_ENABLE,
                                m_switch.on() ? "1" : "0", nullptr);
        const int result = ca_context_play(m_context, 0, CA_PROP_MEDIA_FILENAME, file.constData(), CA_PROP_MEDIA_ROLE,
                                           "event", nullptr);
        // Without a sound server (or with the connection lost) a new context connects again.
        if (result != CA_SUCCESS && result != CA_ERROR_DISABLED && result != CA_ERROR_NOTFOUND)
            close();
    }

private:
    void close()
    {
        if (m_context)
            ca_context_destroy(m_context);
        m_context = nullptr;
    }

    ca_context* m_context = nullptr;
    EventSoundSwitch m_switch;
};

class Speech {
public:
    ~Speech() { close(); }

    void say(const QByteArray& text, const QByteArray& application)
    {
        if (!m_connection) {
            char* error = nullptr;
            m_connection = spd_open2(application.constData(), "speech", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
            std::free(error);
            if (!m_connection)
                return;
        }
        // "message": said after the speech of that priority in progress, never cutting it off
        // ("text" would cancel the one before).
        if (spd_say(m_connection, SPD_MESSAGE, text.constData()) < 0)
            close();
    }

private:
    void close()
    {
        if (m_connection)
            spd_close(m_connection);
        m_connection = nullptr;
    }

    SPDConnection* m_connection = nullptr;
};

}  // namespace

// What the worker thread and its owner share; the thread keeps its own reference, so a thread
// left behind at the end never reaches freed memory.
struct VoiceQueue {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable ended;
    std::deque<std::function<void(EventSounds&, Speech&)>> jobs;
    bool stopping = false;
    bool finished = false;
};

class DesktopVoice::Worker {
public:
    // How long the end waits for a sound or a word being handed over: a sound server or speech
    // service that stopped answering holds the call for its own time-out, which nobody sees.
    static constexpr std::chrono::milliseconds kEndWait{500};

    Worker() : m_queue(std::make_shared<VoiceQueue>()), m_thread([queue = m_queue] { run(*queue); }) {}
    ~Worker()
    {
        std::unique_lock lock(m_queue->mutex);
        m_queue->stopping = true;
        m_queue->jobs.clear();
        m_queue->wake.notify_one();
        const bool ended = m_queue->ended.wait_for(lock, kEndWait, [this] { return m_queue->finished; });
        lock.unlock();
        // Left behind, the thread ends by itself once its call returns, with the queue it holds.
        if (ended)
            m_thread.join();
        else
            m_thread.detach();
    }

    void post(std::function<void(EventSounds&, Speech&)> job)
    {
        {
            const std::lock_guard lock(m_queue->mutex);
            m_queue->jobs.push_back(std::move(job));
        }
        m_queue->wake.notify_one();
    }

private:
    static void run(VoiceQueue& queue)
    {
        {
            // The connections live and die on this thread.
            EventSounds sounds;
            Speech speech;
            for (;;) {
                std::unique_lock lock(queue.mutex);
                queue.wake.wait(lock, [&queue] { return queue.stopping || !queue.jobs.empty(); });
                if (queue.stopping)
                    break;
                auto job = std::move(queue.jobs.front());
                queue.jobs.pop_front();
                lock.unlock();
                job(sounds, speech);
            }
        }
        const std::lock_guard lock(queue.mutex);
        queue.finished = true;
        queue.ended.notify_one();
    }

    std::shared_ptr<VoiceQueue> m_queue;
    std::thread m_thread;  // last: it starts once the queue is built
};

DesktopVoice::DesktopVoice() = default;

DesktopVoice::~DesktopVoice() = default;

DesktopVoice::Worker& DesktopVoice::worker()
{
    if (!m_worker)
        m_worker = std::make_unique<Worker>();
    return *m_worker;
}

void DesktopVoice::play(const QString& file)
{
    worker().post([file = file.toLocal8Bit(), application = applicationName()](EventSounds& sounds, Speech&) {
        sounds.play(file, application);
    });
}

void DesktopVoice::speak(const QString& text)
{
    worker().post([text = text.toUtf8(), application = applicationName()](EventSounds&, Speech& speech) {
        speech.say(text, application);
    });
}

}  // namespace zentyr::system
