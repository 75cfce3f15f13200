#pragma once
// What naming and placing a display needs to know of the system, behind one small interface
// so that the naming rules can be tested on any arrangement. SystemDisplayFacts answers it
// from the display services and the program's screens.
#include "platform/display/DisplayServices.h"

#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>
#include <utility>

namespace zentyr::store {

class DisplayFacts {
public:
    virtual ~DisplayFacts() = default;
    // The active displays in the system's list order.
    virtual QVector<display::DisplayId> activeDisplays() = 0;
    // The display's product names by locale ("en_US"); nothing when it has no such table.
    virtual std::optional<QHash<QString, QString>> productNames(display::DisplayId id) = 0;
    // The screens' own names in the system's list order ("" where a screen gives none).
    virtual QStringList screenNames() = 0;
    // The computer's model identifier; empty when the system gives none.
    virtual QString machineModel() = 0;
    // The display's rectangle in desktop coordinates.
    virtual std::optional<QRect> bounds(display::DisplayId id) = 0;
    // The display's vendor and product numbers.
    virtual std::optional<std::pair<uint32_t, uint32_t>> vendorAndProduct(display::DisplayId id) = 0;
};

class SystemDisplayFacts : public DisplayFacts {
public:
    explicit SystemDisplayFacts(display::DisplayServices& displays) : m_displays(displays) {}

    QVector<display::DisplayId> activeDisplays() override;
    // A display that gives no product name has a table without an "en_US" entry; one the
    // services cannot describe has none.
    std::optional<QHash<QString, QString>> productNames(display::DisplayId id) override;
    // A built-in panel is called by the built-in display name, any other by the model its
    // screen reports.
    QStringList screenNames() override;
    // /sys/class/dmi/id/product_name.
    QString machineModel() override;
    std::optional<QRect> bounds(display::DisplayId id) override;
    std::optional<std::pair<uint32_t, uint32_t>> vendorAndProduct(display::DisplayId id) override;

private:
    display::DisplayServices& m_displays;
};

}  // namespace zentyr::store
