#pragma once
// Where the application manager sends each received message to be shown: the toast manager
// once it exists; until then whatever sink is set (tests record them).
#include <QString>

#include <optional>

namespace zentyr::engage {

struct ToastRequest {
    std::optional<QString> title;
    QString message;
    std::optional<QString> url;
    std::optional<QString> campaignSegmentId;
};

class ToastRequestSink {
public:
    virtual ~ToastRequestSink() = default;
    /// On the main thread.
    virtual void showToast(const ToastRequest& request) = 0;
};

}  // namespace zentyr::engage
