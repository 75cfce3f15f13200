#pragma once
// The elements of a usage or error report: text elements, a copy of another document's element,
// a display's "Monitor" section, the "Hardware" section, and the two steps each program adds
// to the common record (ShareInfoLocal).
#include "common/store/prefs/XmlTextFields.h"
#include "common/store/records/RecordGamma.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace zentyr::net {

// Appends an empty element to parent and answers it.
QDomElement AddElement(QDomDocument& document, QDomNode parent, const QString& name);
// Appends <name>text</name> (one text node, also for an empty text) to parent and answers it.
QDomElement AddTextElement(QDomDocument& document, QDomNode parent, const QString& name, const QString& text);

// A deep copy of source (from any document) appended as the last child of the document's root
// element, whatever part the caller is filling; the source is left as it was. A null source
// appends nothing and answers a null element.
QDomElement AppendXML(QDomDocument& document, const QDomNode& source);

// The display type word of a type code: "LCD", "CRT", "Projector", "Laptop", else "Unknown (n)".
QString DefMonitorType(int64_t code);

// The "Monitor" section of one display: its record values (DisplayInfo.GetValue with an empty
// default), its type code and its sensor mode from the monitor list (-1: not listed).
using RecordValue = std::function<QString(const QString& key)>;
QDomElement AddMonitor(QDomDocument& document, QDomNode parent, const RecordValue& value, int64_t monitorType,
                       int64_t monitorListMode);

// The displays a report names: the given one, else every display the tracker lists (nulls
// left out).
std::vector<const store::RecordGamma*>
reportedDisplays(const store::RecordGamma* given,
                 const std::function<std::vector<const store::RecordGamma*>()>& tracker);

// What the "Hardware" section tells.
struct HardwareFacts {
    int64_t numberOfMonitors = 0;  // gamma objects of the tracker
    QString sensorSerialNumber;    // the current display's record "SensorSN"
    QString profileSensorSerial;   // the serial stored in its profile, used when the record has none
    QString sensorVersion, sensorMode;
};
QDomElement AddHardwareMonitor(QDomDocument& document, QDomNode parent, const HardwareFacts& facts);

// The program's own steps of a report. Failures (exceptions) pass through to WriteFile, which
// then writes nothing.
class ShareInfoLocal {
public:
    virtual ~ShareInfoLocal() = default;
    // Adds the report's type ("ReportType") to the root.
    virtual void WriteType(QDomDocument& document, QDomElement& root, bool wasError) = 0;
    // Adds the program's sections for the display (none: the program's choice) and the
    // analysis report (none: no copy).
    virtual void CreateRecord(QDomDocument& document, QDomElement& root, const store::RecordGamma* gamma,
                              const QDomDocument* analysisReport) = 0;
    // The display a written report names when its caller names none; none: every display.
    virtual const store::RecordGamma* currentDisplay() { return nullptr; }
};

}  // namespace zentyr::net
