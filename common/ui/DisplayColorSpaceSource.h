#pragma once
// The colour space of the display that shows a window, as the measurement patch holds it: the
// bytes of that display's current profile and, when they parse, its QColorSpace. The program
// answers it from the colour manager; common/ui never asks the platform itself.
#include <QByteArray>
#include <QColorSpace>

#include <optional>

class QWidget;

namespace zentyr::ui {

struct PatchColorSpace {
    QByteArray profile;
    QColorSpace space;  // invalid when the profile does not parse
};

class DisplayColorSpaceSource {
public:
    virtual ~DisplayColorSpaceSource() = default;
    // The colour space of the display under the window; none when there is no answer.
    virtual std::optional<PatchColorSpace> colorSpaceFor(const QWidget& window) = 0;
};

}  // namespace zentyr::ui
