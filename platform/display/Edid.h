#pragma once
// A display's identity from the base block of its EDID: manufacturer, product code, serial
// and the text descriptors. Only what identifies the display is read.
#include "common/base/Result.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace zentyr::display {

struct EdidIdentity {
    QString manufacturer;         ///< three letters, "ZTR"
    uint16_t manufacturerId = 0;  ///< the packed letters as stored (big-endian), the vendor id
    uint16_t productCode = 0;
    uint32_t serialNumber = 0;  ///< 0 when the display gives none
    QString serialText;         ///< the serial descriptor, empty when absent
    QString productName;        ///< the product name descriptor, empty when absent
    int week = 0;
    int year = 0;

    bool hasSerial() const { return serialNumber != 0 || !serialText.isEmpty(); }
};

/// Reads the first 128-byte block; a short block, a wrong header or checksum is BadEdid.
base::Result<EdidIdentity> parseEdid(const QByteArray& bytes);

}  // namespace zentyr::display
