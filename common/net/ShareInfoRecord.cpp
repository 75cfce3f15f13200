#include "common/net/ShareInfoRecord.h"

namespace zentyr::net {

QDomElement AddElement(QDomDocument& document, QDomNode parent, const QString& name)
{
    QDomElement element = document.createElement(name);
    parent.appendChild(element);
    return element;
}

QDomElement AddTextElement(QDomDocument& document, QDomNode parent, const QString& name, const QString& text)
{
    QDomElement element = document.createElement(name);
    element.appendChild(document.createTextNode(text));
    parent.appendChild(element);
    return element;
}

QDomElement AppendXML(QDomDocument& document, const QDomNode& source)
{
    if (source.isNull() || document.documentElement().isNull())
        return {};
    QDomNode copy = document.importNode(source, true);
    document.documentElement().appendChild(copy);
    return copy.toElement();
}

QString DefMonitorType(int64_t code)
{
    switch (code) {
    case 0: return QStringLiteral("LCD");
    case 1: return QStringLiteral("CRT");
    case 2: return QStringLiteral("Projector");
    case 3: return QStringLiteral("Laptop");
    default: return QStringLiteral("Unknown (%1)").arg(code);
    }
}

QDomElement AddMonitor(QDomDocument& document, QDomNode parent, const RecordValue& value, int64_t monitorType,
                       int64_t monitorListMode)
{
    QDomElement monitor = AddElement(document, parent, QStringLiteral("Monitor"));
    const auto fromRecord = [&](const char* element, const char* key) {
        AddTextElement(document, monitor, QString::fromLatin1(element), value(QString::fromLatin1(key)));
    };
    fromRecord("SystemName", "DisplayName");
    fromRecord("UserName", "DisplayNameUser");
    fromRecord("Manufacturer", "Manufacturer");
    fromRecord("Model", "Model");
    AddTextElement(document, monitor, QStringLiteral("Type"), DefMonitorType(monitorType));
    for (const char* key :
         {"ResolutionHorizontal", "ResolutionVertical", "ColorDepth", "Gamut", "Backlight", "Key", "VID", "PID"})
        fromRecord(key, key);
    AddTextElement(document, monitor, QStringLiteral("MonitorList"), QString::number(monitorListMode));
    return monitor;
}

std::vector<const store::RecordGamma*>
reportedDisplays(const store::RecordGamma* given,
                 const std::function<std::vector<const store::RecordGamma*>()>& tracker)
{
    if (given)
        return {given};
    std::vector<const store::RecordGamma*> displays = tracker ? tracker() : std::vector<const store::RecordGamma*>{};
    std::erase(displays, nullptr);
    return displays;
}

QDomElement AddHardwareMonitor(QDomDocument& document, QDomNode parent, const HardwareFacts& facts)
{
    QDomElement hardware = AddElement(document, parent, QStringLiteral("Hardware"));
    AddTextElement(document, hardware, QStringLiteral("NumberOfMonitors"), QString::number(facts.numberOfMonitors));
    const QString serial =
        facts.sensorSerialNumber.isEmpty() ? facts.profileSensorSerial + QLatin1Char('*') : facts.sensorSerialNumber;
    AddTextElement(document, hardware, QStringLiteral("SensorSerialNumber"), serial);
    AddTextElement(document, hardware, QStringLiteral("SensorVersion"), facts.sensorVersion);
    AddTextElement(document, hardware, QStringLiteral("SensorMode"), facts.sensorMode);
    return hardware;
}

}  // namespace zentyr::net
