/*
 * Reads and updates the current display's record. Each step asks m_currentGamma again instead of
 * keeping the pointer, so it works on whichever display object is current at that moment.
 */
#include "zentyrcal/app/DisplayRecordSteps.h"

namespace zentyr::app {

int64_t DisplayRecordSteps::lookUpMakeAndModel(QString& make, QString& model) const
{
    const store::RecordGamma* gamma = m_currentGamma();
    // No display object and no lookup give the same -1 as an unknown display.
    if (!gamma || !m_lookup)
        return -1;
    return m_lookup(gamma->GetMonitorHandle(), make, model);
}

void DisplayRecordSteps::storeMakeAndModel(const QString& make, const QString& model)
{
    if (const store::RecordGamma* gamma = m_currentGamma())
        m_records.SetMakeModel(*gamma, make, model);
}

base::Status DisplayRecordSteps::markDisplayIdentified()
{
    store::RecordGamma* gamma = m_currentGamma();
    // Without a current display there is nothing to mark, which counts as success.
    if (!gamma)
        return {};
    // A record that cannot be refreshed is not written as identified.
    if (base::Status refreshed = m_records.UpdateRecord(*gamma); !refreshed.ok())
        return refreshed;
    m_records.SetValue(*gamma, QStringLiteral("NewMonitorList"), QStringLiteral("0"));
    m_records.WriteRecord(*gamma);
    return {};
}

}  // namespace zentyr::app
