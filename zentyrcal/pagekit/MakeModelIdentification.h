#pragma once
// Who made a display and which model it is, worked out from the system's display facts and
// the display's name. Pure functions: nothing is kept between calls. Every comparison ignores
// letter case; the names come from the displays' EDID, so any length and any characters.
#include "common/store/records/DisplayFacts.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace zentyr::display {
class DisplayServices;
}

namespace zentyr::pages::makemodel {

// The makers tried in this order, returned as written here; the manufacturer popup lists them too.
extern const char* const kMakerList;
// Rows "code/maker" in the maker list's order; a row without a code matches no identifier.
extern const char* const kPnPVendorTable;

QStringList makers();

struct DisplayIdentity {
    QString vendorId;
    QString productId;
    QString computerModel;
    QString displayName;
    QString make;
    bool mainDisplay = false;
};

// 0 when the id is among the active displays, 1 (every text empty but the computer model)
// when not. The main-display flag comes from the display services; without them it is false.
int GetMonitorVIDPID(store::DisplayFacts& facts, display::DisplayServices* displays, uint32_t displayId,
                     DisplayIdentity& out);
// The make of that display; empty when it is not active.
QString GetMakeFromDisplayID(store::DisplayFacts& facts, uint32_t displayId);

// The first maker of the list that stands in the name as a word of its own; it is taken out of
// the name. Empty, and the name untouched, when none does.
QString ExtractManufacturer(QString& name);
QString ParseMakeName(const QString& name);
// The model part of a display name; empty for the generic names.
QString ParseModelName(const QString& name);
QString CleanDisplayName(const QString& text);
QString CleanManufacturer(const QString& text);
// The source without the first occurrence of what; an empty what counts as absent.
QString RemoveString(const QString& what, const QString& source);
// Without a trailing "-" and number; a text without "-" comes back unchanged.
QString RemoveSequence(const QString& text);
QString Hex4(int64_t value);
QString LookupManufacturer(const QString& identifier);
// Declared by the page class and answered empty; nothing calls them.
QString GetMonitorDeviceID(uint32_t displayId);
QString GetMonitorKey(uint32_t displayId);

}  // namespace zentyr::pages::makemodel
