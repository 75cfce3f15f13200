#include "common/ui/DisplayErrorDial.h"

#include "common/base/RuntimeExceptions.h"
#include "common/net/ShareInfo.h"
#include "common/ui/Cursor.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/DialogKeys.h"
#include "common/ui/builder/TableCheck.h"

#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <thread>

namespace zentyr::ui {
namespace {

using namespace builder;

constexpr Look kDialogText{"DialogText", {}, rgb(0x9A9A9A), {}};

constexpr WindowSpec kWindowSpec = window(600, 300).framed(Frame::MovableModal).backIn(kDialogBackColour);
constexpr ControlSpec kControls[] = {
    control("Canvas1", kind::Canvas, {20, 17, 64, 64}).seeThrough().showing("ZentyrCIcon").noFocus(),
    control("msg", kind::Label, {96, 14, 484, 212}).wrapped().withLook(kDialogText).seeThrough(),
    control("where", kind::Label, {20, 162, 560, 20}).withLook(kDialogText).seeThrough(),
    control("what", kind::Label, {20, 194, 560, 40}).wrapped().withLook(kDialogText).seeThrough(),
    // OK made before Help: the tab order is a ring, and the box opens on the first control made
    // of it. Opened on Help, a Space meant for OK sent the report to the help server.
    control("PB_OK1", kind::PushButton, {492, 253, 88, 22}).withText(key("DialogStrings.IDS_OK")).tab(0),
    control("PB_HELP", kind::PushButton, {20, 253, 175, 22}).withText(key("Vosk3_10_Strings.IDS_GetHelp")).tab(1),
};
constexpr Binding<DisplayErrorDial> kBindings[] = {
    on("PB_OK1", Event::Action, &DisplayErrorDial::PB_OK1_Action),
    on("PB_HELP", Event::Action, &DisplayErrorDial::PB_HELP_Action),
    on(kWindow, Event::KeyDown, &DisplayErrorDial::Event_KeyDown),
    on(kWindow, Event::MouseEnter, &DisplayErrorDial::Event_MouseEnter),
};
const DeclareWindow kDeclared{declare("DisplayErrorDial", &kWindowSpec, {kControls}, kBindings)};

}  // namespace

HelpUploads::~HelpUploads()
{
    std::lock_guard lock(m_lock);
    for (Running& running : m_running)
        running.thread.join();
}

void HelpUploads::start(std::function<void()> upload)
{
    std::lock_guard lock(m_lock);
    // Those that have ended are joined here, so that the list holds only what still runs.
    std::erase_if(m_running, [](Running& running) {
        if (!running.ended->load())
            return false;
        running.thread.join();
        return true;
    });
    auto ended = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([upload = std::move(upload), ended] {
        upload();
        ended->store(true);
    });
    m_running.push_back({std::move(thread), std::move(ended)});
}

void GetStack(QStringList& clean, QStringList& raw)
{
    // This function and further out, as an exception made here would carry them.
    raw = base::currentStack();
    clean = base::cleanStack(raw);
}

DisplayErrorDial::DisplayErrorDial(const DialogContext& context, const ErrorReporting& reporting, QWidget* parent)
    : HackWindow(context, parent), m_reporting(reporting)
{
    buildFrom(*this, kWindowSpec, {kControls}, kBindings);
    m_reportSent = false;
}

ZENTYR_CONTROL_OF(DisplayErrorDial, QLabel, msg)
ZENTYR_CONTROL_OF(DisplayErrorDial, QLabel, where)
ZENTYR_CONTROL_OF(DisplayErrorDial, QLabel, what)
ZENTYR_CONTROL_OF(DisplayErrorDial, QPushButton, PB_OK1)
ZENTYR_CONTROL_OF(DisplayErrorDial, QPushButton, PB_HELP)

void DisplayErrorDial::onOpen()
{
    setWindowTitle(dialogTitle(m_context));
    update();
}

void DisplayErrorDial::fill(const ErrorRequest& request)
{
    m_errorCode = request.code;
    msg()->setText(request.message);
    where()->setText(request.code == 0 ? QString() : request.where);
    what()->setText(request.code == 0 ? QString() : request.what);
    PB_HELP()->setVisible(request.code != 0 && request.showHelp);
    builder::setButtonRole(*PB_OK1(), builder::ButtonRole::Default, request.okTakesKeys);
    builder::setButtonRole(*PB_OK1(), builder::ButtonRole::Cancel, request.okTakesKeys);
}

void DisplayErrorDial::PB_OK1_Action()
{
    if (!m_reportSent && m_errorCode != 0 && m_reporting.sharingOn && m_reporting.sharingOn())
        SendErrorReport(false);
    accept();
}

void DisplayErrorDial::PB_HELP_Action()
{
    m_reportSent = true;
    const QString answer = SendErrorReport(true);
    if (const std::optional<QUrl> page = net::helpPageAddress(answer)) {
        if (m_reporting.openLink)
            m_reporting.openLink(*page);
        return;
    }
    if (m_reporting.messages)
        m_reporting.messages->message({windowTitle(), m_context.text("Vosk3_10_Strings.IDS_NoHelpAvailable"), {}, 0});
}

bool DisplayErrorDial::Event_KeyDown(int, const QString& key) { return processKeyText(*this, key); }

void DisplayErrorDial::Event_MouseEnter()
{
    // The measurement windows hide the pointer while they measure.
    if (m_context.cursor)
        m_context.cursor->CursorShow(false);
    setCursor(Qt::ArrowCursor);
}

QString DisplayErrorDial::SendErrorReport(bool forHelp)
{
    net::ShareInfo* reports = m_reporting.reports;
    if (!reports)
        return {};
    QStringList stack, rawStack;
    GetStack(stack, rawStack);
    reports->SetError(m_errorCode, msg()->text(), where()->text(), QString::fromLatin1(net::kErrorDialogReportType),
                      stack, rawStack);
    // Help is the user's own request: the one report written whatever the sharing choice.
    if (forHelp)
        reports->WriteFileOnRequest(QString::fromLatin1(net::kReportName));
    else
        reports->WriteFile(QString::fromLatin1(net::kReportName));
    const std::optional<QString> file = reports->FindXML();
    if (!forHelp)
        return reports->SendXML(file, false);
    return sendForHelp(file);
}

QString DisplayErrorDial::sendForHelp(const std::optional<QString>& file)
{
    // The upload runs on its own thread so that a server that never answers holds the
    // dialog only for the time-out; a late answer is dropped.
    auto answer = std::make_shared<std::promise<QString>>();
    std::future<QString> reply = answer->get_future();
    net::ShareInfo* reports = m_reporting.reports;
    const auto send = [reports, file, answer] { answer->set_value(reports->SendXML(file, true)); };
    if (m_reporting.helpUploads)
        m_reporting.helpUploads->start(send);
    else
        send();  // no threads to keep: the upload holds the dialog
    // Waits with the event loop running, so that the window stays painted meanwhile.
    QEventLoop wait;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &wait, [&] {
        if (reply.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            wait.quit();
    });
    poll.start(10);
    QTimer::singleShot(m_reporting.helpTimeout, &wait, &QEventLoop::quit);
    wait.exec();
    if (reply.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return {};
    return reply.get().trimmed();
}

}  // namespace zentyr::ui
