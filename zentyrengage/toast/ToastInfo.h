#pragma once
// One toast's content and settings, its corner, the queue element, and what a toast reports.
#include <QString>
#include <QtGlobal>

#include <optional>

namespace zentyr::engage {

enum class WindowPosition { topLeft, topRight, bottomLeft, bottomRight, center };

struct ToastInfo {
    QString title;  // may be empty
    QString messageMarkdown;
    std::optional<QString> urlString;
    std::optional<QString> campaignSegmentId;
    double physicalWidthCm = 12.0;
    qint64 toastCooldownMinutes = 0;
    WindowPosition corner = WindowPosition::topRight;
};

struct CreationParams {
    QString deviceName;
    ToastInfo toastInfo;
};

enum class ToastEvent { toastDisplayed, closeClicked, dontShowAgainClicked, okClicked };

/// The application manager: the toasts' way to the event reporter, which sits above them.
class ToastManagerDelegate {
public:
    virtual ~ToastManagerDelegate() = default;
    virtual void toastDidReport(ToastEvent event, const std::optional<QString>& campaignSegmentId) = 0;
};

}  // namespace zentyr::engage
