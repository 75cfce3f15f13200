#pragma once
// The primary screen as the toast manager sees it; tests give their own.
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace zentyr::engage {

struct ScreenMetrics {
    std::optional<QSizeF> size;            // in points
    std::optional<QSizeF> physicalSizeMm;  // as the display reports it
    QRectF availableGeometry;              // without panels and docks, y growing downwards
};

class ScreenSource {
public:
    virtual ~ScreenSource() = default;
    virtual std::optional<ScreenMetrics> primaryScreen() const = 0;
};

/// QGuiApplication's primary screen.
class QtScreenSource final : public ScreenSource {
public:
    std::optional<ScreenMetrics> primaryScreen() const override;
};

}  // namespace zentyr::engage
