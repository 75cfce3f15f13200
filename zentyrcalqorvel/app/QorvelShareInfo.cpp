/*
 * Writes the display, hardware and analysis parts of a usage or error report into an XML document.
 * ShareInfoLocal lays out the elements and takes each fact from a ReportDisplays;
 * GlobalsReportDisplays answers from the program's globals and its display records. The display
 * pointers it gives out point into its own m_objects, so they last only until trackerDisplays is
 * called again.
 */
#include "zentyrcalqorvel/app/QorvelShareInfo.h"

#include "common/store/device/SensorMode.h"
#include "zentyrcalqorvel/app/Globals.h"

namespace zentyr::qorvel {

void ShareInfoLocal::WriteType(QDomDocument& document, QDomElement& root, bool wasError)
{
    net::AddTextElement(document, root, QStringLiteral("ReportType"),
                        wasError ? QStringLiteral("ErrorReportQorvel") : QStringLiteral("ShareInfoQorvel"));
}

void ShareInfoLocal::CreateRecord(QDomDocument& document, QDomElement& root, const store::RecordGamma* gamma,
                                  const QDomDocument* analysisReport)
{
    // The tracker is passed as a function, so it is read only if reportedDisplays calls it.
    for (const store::RecordGamma* display :
         net::reportedDisplays(gamma, [this] { return m_displays.trackerDisplays(); }))
        AddInformation(document, root, *display);
    net::AddHardwareMonitor(document, root, m_displays.hardware());
    // A document without any child counts as no report, and nothing is appended for it.
    if (analysisReport && !analysisReport->firstChild().isNull())
        net::AppendXML(document, analysisReport->documentElement());
}

void ShareInfoLocal::AddInformation(QDomDocument& document, QDomNode parent, const store::RecordGamma& gamma)
{
    QDomElement information = document.createElement(QStringLiteral("Information"));
    parent.appendChild(information);
    // Kept in a local because the lambda below reads it by reference during the call.
    const store::Fields record = m_displays.record(gamma);
    (void)net::AddMonitor(
        document, information, [&record](const QString& key) { return record.value(key); }, gamma.GetMonitorType(),
        m_displays.monitorListMode(gamma));
}

std::vector<const store::RecordGamma*> GlobalsReportDisplays::trackerDisplays()
{
    // Held in the member because the returned pointers refer to its elements; a local vector would
    // leave them dangling. Assigning it ends the pointers of an earlier call.
    m_objects = m_globals.trackerObjects();
    std::vector<store::RecordGamma*> linked;
    // By reference, so that the addresses are those of the stored elements and not of a loop copy.
    for (plugins::GammaObject& object : m_objects)
        linked.push_back(&object);
    if (store::DisplayInfo* records = m_globals.displayInfo())
        records->UpdateGammaObjects(linked);
    return {linked.begin(), linked.end()};
}

store::Fields GlobalsReportDisplays::record(const store::RecordGamma& display)
{
    store::DisplayInfo* records = m_globals.displayInfo();
    const int64_t index = display.mDI_Index();
    // Valid indexes run from 0 to numRecords - 1: with three records, -1 and 3 both give empty
    // fields.
    if (!records || index < 0 || index >= records->numRecords())
        return {};
    return records->record(index);
}

int64_t GlobalsReportDisplays::monitorListMode(const store::RecordGamma& display)
{
    store::DisplayInfo* records = m_globals.displayInfo();
    if (!m_monitorList || !records)
        return -1;
    return store::MonitorListTechnology::SensorMode(*m_monitorList, *records, display);
}

net::HardwareFacts GlobalsReportDisplays::hardware()
{
    net::HardwareFacts facts;
    // Set before the early return, so the count is reported even when there are no records or no
    // current display.
    facts.numberOfMonitors = static_cast<int64_t>(m_globals.trackerObjects().size());
    store::DisplayInfo* records = m_globals.displayInfo();
    if (!records || !m_globals.gGamma)
        return facts;
    // One copy serves the three reads, so they all concern the same display.
    const plugins::GammaObject current = m_globals.gammaObject();
    facts.sensorSerialNumber = records->GetValue(current, QStringLiteral("SensorSN"), QString());
    facts.sensorVersion = records->GetValue(current, QStringLiteral("SensorVersion"), QString());
    facts.sensorMode = records->GetValue(current, QStringLiteral("SensorMode"), QString());
    return facts;
}

}  // namespace zentyr::qorvel
