#pragma once
// The pieces of a usage or error report: text elements, a copy of another document's element,
// a display's "Monitor" section, the "Hardware" section, and the two steps each program adds
// to the common record (ShareInfoLocal).
#include "common/store/prefs/XmlTextFields.h"
#include "common/store/records/RecordGamma.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>

#include <cstdint>

namespace zentyr::net {

// Appends <name>text</name> to parent and answers the new element.
QDomElement AddTextElement(QDomDocument& document, QDomNode parent, const QString& name, const QString& text);

// A deep copy of source (from any document) appended as the last child of the document's root
// element, whatever part the caller is filling; the source is left as it was. A null source
// appends nothing and answers a null element.
QDomElement AppendXML(QDomDocument& document, const QDomNode& source);

// The "Monitor" section of one display: its record and its sensor mode from the monitor list.
QDomElement AddMonitor(QDomDocument& document, QDomNode parent, const store::Fields& record, int64_t monitorListMode);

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
};

}  // namespace zentyr::net
