#pragma once
// The error dialog: the message, where the error arose and its code, OK and "Get Online
// Help". It is where an error becomes a report: OK sends one in the background when the
// user shares information and the error has a code; Help sends one at once, whatever the
// sharing choice, opens the help server's answer as a web page and stays open. Neither
// Return nor Escape pushes a button.
//
// The help upload is bounded by a time-out: no answer in time counts as no answer ("Sorry,
// no information available."), and only an http or https address is ever opened.
#include "common/ui/DialogService.h"
#include "common/ui/HackWindow.h"

#include <QUrl>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class QLabel;
class QPushButton;

namespace zentyr::net {
class ShareInfo;
}

namespace zentyr::ui {

// The help uploads a dialog stopped waiting for. They run on threads of their own; the last
// copy of the reporting that started them waits for what still runs when it goes, so that no
// upload outlives the reports it sends through (which outlive the reporting).
class HelpUploads {
public:
    HelpUploads() = default;
    ~HelpUploads();
    HelpUploads(const HelpUploads&) = delete;
    HelpUploads& operator=(const HelpUploads&) = delete;

    void start(std::function<void()> upload);

private:
    struct Running {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> ended;
    };
    std::mutex m_lock;
    std::vector<Running> m_running;
};

struct ErrorReporting {
    net::ShareInfo* reports = nullptr;  // outlives every copy of this reporting
    std::function<bool()> sharingOn;            // the preference "shareInformation"
    std::function<void(const QUrl&)> openLink;  // the system's web browser
    DialogService* messages = nullptr;          // the no-information box
    std::chrono::milliseconds helpTimeout{20000};
    std::shared_ptr<HelpUploads> helpUploads = std::make_shared<HelpUploads>();
};

class DisplayErrorDial : public HackWindow {
    Q_OBJECT
public:
    DisplayErrorDial(const DialogContext& context, const ErrorReporting& reporting, QWidget* parent = nullptr);

    // What Utils.DisplayError fills in: the message, where and what, the code; code 0 hides Help.
    void fill(const ErrorRequest& request);
    bool reportSent() const { return m_reportSent; }

    QLabel* msg() const;
    QLabel* where() const;
    QLabel* what() const;
    QPushButton* PB_OK1() const;
    QPushButton* PB_HELP() const;

    void PB_OK1_Action();
    void PB_HELP_Action();
    bool Event_KeyDown(int index, const QString& key);
    void Event_MouseEnter();

    QString SendErrorReport(bool forHelp);

protected:
    void onOpen() override;

private:
    QString sendForHelp(const std::optional<QString>& file);

    const ErrorReporting& m_reporting;
    int64_t m_errorCode = 0;
    bool m_reportSent = false;
};

// The call stack now: its readable lines (functions) and its raw lines.
void GetStack(QStringList& clean, QStringList& raw);

}  // namespace zentyr::ui
