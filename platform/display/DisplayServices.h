#pragma once
// The displays as the libraries see them: identity, bounds, the video LUT (transfer tables)
// and the display-profile questions. Backends: simulated (virtual displays) and X11/XRandR.
// Chosen in one factory by the environment (ZENTYR_SIMULATE and the session type).
#include "common/base/Result.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

namespace zentyr::display {

enum class DisplayError {
    None = 0,
    NoSuchDisplay,
    BadTable,      ///< a table of the wrong size or with values outside 0..1
    Io,
    NotSupported,  ///< this backend or session cannot do it
};
const char* displayErrorText(DisplayError error);

using DisplayId = uint32_t;

struct DisplayInfo {
    DisplayId id = 0;          ///< stable within a run
    int index = 0;             ///< position among the active displays
    QString uuid;              ///< stable across runs
    uint32_t vendorId = 0;
    uint32_t productId = 0;
    uint32_t serial = 0;
    QString productName;       ///< empty when the display gives none
    QRect bounds;              ///< in desktop coordinates
    bool builtIn = false;
    bool main = false;
    int gammaCapacity = 256;   ///< entries per channel of the video LUT (256 or 1024)
};

// One channel's table per entry red, green, blue; values 0..1.
struct TransferTables {
    QVector<float> red, green, blue;
    int size() const { return static_cast<int>(red.size()); }
};

class DisplayServices : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QVector<DisplayInfo> activeDisplays() = 0;
    virtual base::Result<DisplayInfo> display(DisplayId id) = 0;
    virtual DisplayId mainDisplay() = 0;

    virtual base::Result<TransferTables> transferTables(DisplayId id) = 0;
    virtual base::Status setTransferTables(DisplayId id, const TransferTables& tables) = 0;

    // Panovex's questions.
    virtual base::Result<DisplayId> displayAt(const QPoint& point) = 0;
    virtual base::Result<QString> profilePath(DisplayId id) = 0;
    virtual base::Status setProfile(DisplayId id, const QString& profilePath) = 0;

signals:
    void displaysChanged();
};

// The process's display services, made once by the factory from the environment.
DisplayServices& displayServices();

}  // namespace zentyr::display
