#pragma once
// The current display's name (a short trailing "-part" trimmed), the name its user gave it and
// its system id, for the room-light switch; and the name helpers that do no work here.
#include "platform/display/DisplayServices.h"

#include <QString>

#include <cstdint>

namespace zentyr::app {

class AppDisplayProfile;

// A last "-part" shorter than 4 characters is dropped: "Office Display-2" -> "Office Display".
QString trimDisplayNameSuffix(const QString& name);

class AppDisplayNames {
public:
    // No display object (nullptr): two empty texts and id 0.
    static void GetDisplayNameAndIDConvoluted(const AppDisplayProfile* gamma, display::DisplayId gammaId,
                                              QString& displayName, QString& userDisplayName,
                                              display::DisplayId& displayId);

    static QString XCleanDisplayName(const QString&) { return {}; }
    static QString XCleanManufacturer(const QString&) { return {}; }
    static QString XExtractManufacturer(QString&) { return {}; }
    static int64_t XGetMonitorVIDPID(display::DisplayId, QString& vendor, QString& product, QString& vendorHex,
                                     QString& productHex, QString& serial, QString& name, bool& hasVendor,
                                     bool& hasProduct);
    static QString XGetNameFromDesc(const void* /*profile*/, bool) { return {}; }
    static QString XHex4(int64_t) { return {}; }
    static QString XRemoveString(const QString&, const QString&) { return {}; }
};

}  // namespace zentyr::app
