#include "common/net/ShareInfoRecord.h"

namespace zentyr::net {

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

QDomElement AddMonitor(QDomDocument& document, QDomNode parent, const store::Fields& record, int64_t monitorListMode)
{
    QDomElement monitor = document.createElement(QStringLiteral("Monitor"));
    parent.appendChild(monitor);
    const auto value = [&record](const char* key) { return record.value(QString::fromLatin1(key)); };
    AddTextElement(document, monitor, QStringLiteral("SystemName"), value("DisplayName"));
    AddTextElement(document, monitor, QStringLiteral("UserName"), value("DisplayNameUser"));
    for (const char* key : {"Manufacturer", "Model", "Type", "ResolutionHorizontal", "ResolutionVertical", "ColorDepth",
                            "Gamut", "Backlight", "Key", "VID", "PID"})
        AddTextElement(document, monitor, QString::fromLatin1(key), value(key));
    AddTextElement(document, monitor, QStringLiteral("MonitorList"), QString::number(monitorListMode));
    return monitor;
}

QDomElement AddHardwareMonitor(QDomDocument& document, QDomNode parent, const HardwareFacts& facts)
{
    QDomElement hardware = document.createElement(QStringLiteral("Hardware"));
    parent.appendChild(hardware);
    AddTextElement(document, hardware, QStringLiteral("NumberOfMonitors"), QString::number(facts.numberOfMonitors));
    const QString serial =
        facts.sensorSerialNumber.isEmpty() ? facts.profileSensorSerial + QLatin1Char('*') : facts.sensorSerialNumber;
    AddTextElement(document, hardware, QStringLiteral("SensorSerialNumber"), serial);
    AddTextElement(document, hardware, QStringLiteral("SensorVersion"), facts.sensorVersion);
    AddTextElement(document, hardware, QStringLiteral("SensorMode"), facts.sensorMode);
    return hardware;
}

}  // namespace zentyr::net
