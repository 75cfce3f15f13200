#pragma once
// One notification on screen: it reports its display and the button the user chose, runs the
// manager's close handler and closes its window. No timer closes it.
#include "zentyrengage/toast/MarkdownParser.h"
#include "zentyrengage/toast/ToastInfo.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace zentyr::engage {

class ToastContentView;
class ToastManager;
class ToastWindow;

class Toast final : public std::enable_shared_from_this<Toast> {
public:
    using CreationParams = engage::CreationParams;

    Toast(CreationParams params, std::weak_ptr<ToastManager> manager);
    ~Toast();
    Toast(const Toast&) = delete;
    Toast& operator=(const Toast&) = delete;

    const CreationParams& creationParams() const { return m_creationParams; }
    /// The content at `width` points, as tall as it needs.
    std::unique_ptr<ToastContentView> makeContentView(qint64 width);

    void setWindow(std::unique_ptr<ToastWindow> window);
    /// Gone once the window has closed.
    ToastWindow* window() const;
    void setOnClose(std::function<void()> onClose) { m_onClose = std::move(onClose); }
    bool hasOnClose() const { return bool(m_onClose); }

    /// Reports the display, then shows the window without activating it.
    void show();
    /// Runs the close handler and closes the window, reporting nothing.
    void dismiss();

    void handleCrossButtonClick();
    void handleDontShowAgainButtonClick();
    /// Opens the address only as a web link (http or https); anything else is refused.
    void handleOkButtonClick();

private:
    void report(ToastEvent event) const;

    CreationParams m_creationParams;
    std::weak_ptr<ToastManager> m_toastManager;
    QPointer<ToastWindow> m_window;
    MarkdownParser m_markdownParser;
    std::function<void()> m_onClose;
};

}  // namespace zentyr::engage
