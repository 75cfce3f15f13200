/*
 * Works out the names a display is shown under: the system's name with a short suffix trimmed, and
 * the user's own name from the display's record, which falls back to the trimmed one. The current
 * display is read only through AppDisplayProfile.
 */
#include "zentyrcal/app/AppDisplayNames.h"

#include "zentyrcal/app/AppDisplayProfile.h"

#include <QStringList>

namespace zentyr::app {
namespace {

// What DisplayInfo.GetValue answers for a display without a record.
const QString kNoRecordMarker = QStringLiteral("DisplayInfo.GetValue");

}  // namespace

QString trimDisplayNameSuffix(const QString& name)
{
    QStringList parts = name.split(QLatin1Char('-'));
    // "A-B-12" loses its two-character end and gives "A-B", while "Panel-2024" stays whole because
    // its end has four characters. A trailing hyphen leaves an empty last part, so "Panel-"
    // becomes "Panel".
    if (parts.size() < 2 || parts.last().size() >= 4)
        return name;
    parts.removeLast();
    return parts.join(QLatin1Char('-'));
}

void AppDisplayNames::GetDisplayNameAndIDConvoluted(const AppDisplayProfile* gamma, display::DisplayId gammaId,
                                                    QString& displayName, QString& userDisplayName,
                                                    display::DisplayId& displayId)
{
    if (!gamma) {
        displayName.clear();
        userDisplayName.clear();
        displayId = 0;
        return;
    }
    displayName = trimDisplayNameSuffix(gamma->monitorName());
    // Only the no-record marker brings the fallback; a user name that comes back empty stays
    // empty.
    userDisplayName = gamma->recordValue(QStringLiteral("DisplayNameUser"), {});
    if (userDisplayName == kNoRecordMarker)
        userDisplayName = displayName;
    displayId = gammaId;
}

int64_t AppDisplayNames::XGetMonitorVIDPID(display::DisplayId, QString& vendor, QString& product, QString& vendorHex,
                                           QString& productHex, QString& serial, QString& name, bool& hasVendor,
                                           bool& hasProduct)
{
    // Outputs are reset so no earlier values survive; the result is 1 whatever the display.
    for (QString* text : {&vendor, &product, &vendorHex, &productHex, &serial, &name})
        text->clear();
    hasVendor = false;
    hasProduct = false;
    return 1;
}

}  // namespace zentyr::app
