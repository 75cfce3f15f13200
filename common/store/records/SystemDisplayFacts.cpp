#include "common/store/records/DeviceSupport.h"
#include "common/store/records/DisplayFacts.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>

namespace zentyr::store {

QVector<display::DisplayId> SystemDisplayFacts::activeDisplays()
{
    QVector<display::DisplayId> ids;
    for (const auto& info : m_displays.activeDisplays())
        ids.append(info.id);
    return ids;
}

std::optional<QHash<QString, QString>> SystemDisplayFacts::productNames(display::DisplayId id)
{
    const auto info = m_displays.display(id);
    if (!info)
        return std::nullopt;
    QHash<QString, QString> names;
    if (!info.value().productName.isEmpty())
        names.insert(QStringLiteral("en_US"), info.value().productName);
    return names;
}

QStringList SystemDisplayFacts::screenNames()
{
    const auto displays = m_displays.activeDisplays();
    const auto screens = QGuiApplication::screens();
    QStringList names;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const bool builtIn = i < displays.size() && displays[i].builtIn;
        names.append(builtIn ? DeviceSupport::kBuiltInRetinaDisplay() : screens[i]->model().trimmed());
    }
    return names;
}

QString SystemDisplayFacts::machineModel()
{
    QFile file(QStringLiteral("/sys/class/dmi/id/product_name"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

std::optional<QRect> SystemDisplayFacts::bounds(display::DisplayId id)
{
    const auto info = m_displays.display(id);
    if (!info)
        return std::nullopt;
    return info.value().bounds;
}

std::optional<std::pair<uint32_t, uint32_t>> SystemDisplayFacts::vendorAndProduct(display::DisplayId id)
{
    const auto info = m_displays.display(id);
    if (!info)
        return std::nullopt;
    return std::pair{info.value().vendorId, info.value().productId};
}

}  // namespace zentyr::store
