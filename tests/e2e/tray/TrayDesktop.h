#pragma once
// The desktop around the tray in the run's process, on a thread of its own: the utility's
// status item, notifications and D-Bus calls are answered on the main thread, so whoever
// answers them must not wait there. It holds the panel's StatusNotifierWatcher host and the
// notification server on the private session bus, logind's name on the bus that stands for
// the system bus, and the local HTTPS server of the notifier's configuration, its tracking and
// the what's-new host. call() runs a step there and handles the main thread's events until it
// is done, so the utility answers the panel meanwhile.
#include <QCoreApplication>
#include <QObject>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace zentyr::test {
class FakeNotificationServer;
class StatusNotifierHost;
class TlsTestServer;
}  // namespace zentyr::test

namespace zentyr::e2e {

// logind on the bus that stands for the system bus: the name, and its sleep signal.
class Logind {
public:
    explicit Logind(const QString& address);
    ~Logind();
    bool registered() const { return m_registered; }
    bool prepareForSleep(bool sleeping);

private:
    QString m_name;
    bool m_registered = false;
};

class TrayDesktop {
public:
    TrayDesktop(const QString& sessionBus, const QString& systemBus);
    ~TrayDesktop();
    TrayDesktop(const TrayDesktop&) = delete;
    TrayDesktop& operator=(const TrayDesktop&) = delete;

    // Owned by the desktop's thread: reach them only inside call().
    test::StatusNotifierHost& host() { return *m_host; }
    test::FakeNotificationServer& notifications() { return *m_notifications; }
    test::TlsTestServer& web() { return *m_web; }
    Logind& logind() { return *m_logind; }

    template <typename Step>
    auto call(Step step) -> std::invoke_result_t<Step>
    {
        using Answer = std::invoke_result_t<Step>;
        if constexpr (std::is_void_v<Answer>) {
            run([&] { step(); });
        } else {
            std::optional<Answer> answer;
            run([&] { answer.emplace(step()); });
            return std::move(*answer);
        }
    }

private:
    void run(const std::function<void()>& step);

    QThread m_thread;
    QObject* m_context = nullptr;  // lives on the thread
    std::unique_ptr<test::StatusNotifierHost> m_host;
    std::unique_ptr<test::FakeNotificationServer> m_notifications;
    std::unique_ptr<test::TlsTestServer> m_web;
    std::unique_ptr<Logind> m_logind;
};

}  // namespace zentyr::e2e
