#pragma once
// The tray utility assembled as its main runs it: both libraries from a folder through the
// plug-in host, the real services, the application object with its windows and dialog
// service, and the start-up. The program's main makes one over the process clock and its own
// folder; the end-to-end run makes one over a clock it moves itself.
#include "common/base/Result.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

namespace zentyr::system {
class Clock;
}
namespace zentyr::ui {
class RoutedApplication;
}

namespace zentyr::tray {

class TrayDialogService;
class UtilityApp;
class UtilityProgram;

struct TrayProgramOptions {
    std::shared_ptr<system::Clock> clock;  ///< every timer of the utility
    QString applicationFolder;             ///< the folder the libraries and the other programs lie in
    QString executablePath;                ///< the utility's executable (its times go into the log)
    std::function<QDateTime()> now{};      ///< the calendar; none: the system's
};

class TrayProgram {
public:
    // The libraries are loaded from options.applicationFolder; a failure is the answer's error.
    static base::Result<std::unique_ptr<TrayProgram>> make(ui::RoutedApplication& application,
                                                           TrayProgramOptions options);
    ~TrayProgram();
    TrayProgram(const TrayProgram&) = delete;
    TrayProgram& operator=(const TrayProgram&) = delete;

    // The Open event, from the running event loop.
    void startFromEventLoop();
    // The Close event, once the loop has ended.
    void close();

    UtilityProgram& program();
    UtilityApp& app();
    TrayDialogService& dialogs();

private:
    struct Parts;
    explicit TrayProgram(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> m_parts;
};

}  // namespace zentyr::tray
