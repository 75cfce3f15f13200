#pragma once
// Starting the notifier, zentyrengage, beside the utility with its product line. A notifier of
// this user that already runs is asked to end over the session bus (Quit on
// org.orvanta.ZentyrEngage); the launch follows once its name has gone, or after 2 s. The
// program goes by its absolute path and one argument, never through a shell, and no other
// process is touched.
#include "zentyrtray/core/UtilityApp.h"

#include <QDBusConnection>
#include <QObject>

namespace zentyr::tray {

class NotifierLaunch : public QObject {
    Q_OBJECT
public:
    static constexpr int64_t kQuitWaitMs = 2000;

    NotifierLaunch(UtilityApp& app, QDBusConnection bus);
    ~NotifierLaunch() override;

    // UtilityApp.DoLaunchZentyrEngage: nothing when no notifier lies beside the utility.
    void DoLaunchZentyrEngage();
    // "ZentyrC" with its blanks written as "%20".
    static QString productLineArgument();
    bool waiting() const { return m_waitTimer != 0; }

private:
    void launch();

    UtilityApp& m_app;
    QDBusConnection m_bus;
    QString m_program;
    uint64_t m_waitTimer = 0;
};

}  // namespace zentyr::tray
