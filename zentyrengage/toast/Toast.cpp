/*
 * Carries one toast from display to closing. Each button handler reports its event first, does its
 * own work and then calls `dismiss`, which runs the close handler before it closes the window. The
 * manager is held weakly: once it is gone, reports are dropped and links stay unopened, but the
 * toast still closes. Toasts must be owned by a `shared_ptr`, since both the button callbacks and
 * `dismiss` rely on it.
 */
#include "zentyrengage/toast/Toast.h"

#include "platform/system/SystemServices.h"
#include "zentyrengage/base/Diagnostics.h"
#include "zentyrengage/base/UserDefaults.h"
#include "zentyrengage/toast/ToastContent.h"
#include "zentyrengage/toast/ToastManager.h"
#include "zentyrengage/toast/ToastWindow.h"

#include <QTextDocument>

namespace zentyr::engage {

Toast::Toast(CreationParams params, std::weak_ptr<ToastManager> manager)
    : m_creationParams(std::move(params)), m_toastManager(std::move(manager))
{
}

Toast::~Toast()
{
    // The last reference may go while a click from this very window is still being handled, so
    // deletion waits for the event loop.
    if (m_window)
        m_window->deleteLater();
}

std::unique_ptr<ToastContentView> Toast::makeContentView(qint64 width)
{
    const ToastInfo& info = m_creationParams.toastInfo;
    ToastContentView::Texts texts{
        m_markdownParser.parse(m_creationParams.deviceName, FontFamily::SegoeUI, 18),
        m_markdownParser.parse(QStringLiteral("**") + info.title + QStringLiteral("**"), FontFamily::SegoeUI, 24),
        m_markdownParser.parse(info.messageMarkdown, FontFamily::SegoeUI, 14)};
    // The buttons live in the toast's window, which the toast outlives only briefly.
    const std::weak_ptr<Toast> self = weak_from_this();
    const auto action = [self](void (Toast::*handler)()) {
        return [self, handler] {
            if (const auto toast = self.lock())
                (toast.get()->*handler)();
        };
    };
    return std::make_unique<ToastContentView>(static_cast<int>(width), std::move(texts),
                                              ToastContentView::Actions{action(&Toast::handleCrossButtonClick),
                                                                        action(&Toast::handleDontShowAgainButtonClick),
                                                                        action(&Toast::handleOkButtonClick)});
}

// Ownership leaves the `unique_ptr`; the `QPointer` turns null by itself when the window is
// destroyed.
void Toast::setWindow(std::unique_ptr<ToastWindow> window) { m_window = window.release(); }

ToastWindow* Toast::window() const { return m_window; }

void Toast::report(ToastEvent event) const
{
    const auto manager = m_toastManager.lock();
    if (!manager)
        return;
    if (const auto delegate = manager->delegate())
        delegate->toastDidReport(event, m_creationParams.toastInfo.campaignSegmentId);
}

void Toast::show()
{
    // Sent even when no window has been set.
    report(ToastEvent::toastDisplayed);
    if (m_window)
        m_window->show();
}

void Toast::dismiss()
{
    // The close handler forgets this toast; keep it alive until its window is closed.
    const auto keepAlive = shared_from_this();
    if (m_onClose)
        m_onClose();
    // Tested after the handler has run, because the handler may already have destroyed the window.
    if (m_window)
        m_window->close();
}

void Toast::handleCrossButtonClick()
{
    report(ToastEvent::closeClicked);
    dismiss();
}

void Toast::handleDontShowAgainButtonClick()
{
    report(ToastEvent::dontShowAgainClicked);
    const auto manager = m_toastManager.lock();
    const QDateTime now = manager ? manager->now() : QDateTime::currentDateTimeUtc();
    // Stored as UTC text in whole seconds, whatever time zone the clock's value carries.
    setUserDefault(QString::fromLatin1(kLastToastShownTimeKey), now.toUTC().toString(Qt::ISODate));
    dismiss();
}

void Toast::handleOkButtonClick()
{
    report(ToastEvent::okClicked);
    const auto& url = m_creationParams.toastInfo.urlString;
    const auto manager = m_toastManager.lock();
    if (url && manager && manager->links()) {
        const base::Status opened = manager->links()->openWebLink(*url);
        // A refused or failed link is only logged; the toast closes all the same.
        if (!opened)
            writeLine(QStringLiteral("Toast link not opened: ") + QString::fromStdString(opened.error().message));
    }
    dismiss();
}

}  // namespace zentyr::engage
