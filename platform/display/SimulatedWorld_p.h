#pragma once
// The simulated displays' shared state file: which virtual displays are attached and each
// one's video LUT. Read-modify-write holds a lock file beside it; writes are atomic.
#include "platform/display/DisplayServices.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <functional>

namespace zentyr::display::detail {

struct WorldDisplay {
    QString uuid;
    QString panel;  // the panel's ICC profile path
    int gammaCapacity = 256;
    bool fromEnvironment = false;  // described by a program's panel list, not added at run time
    TransferTables lut;
};

struct World {
    QVector<WorldDisplay> displays;
};

// The ramp sizes a simulated display takes: a 16-bit screen's 64, a 24-bit one's 256, a 30-bit
// one's 1024; any other asked for is 256.
inline int simulatedGammaCapacity(int asked) { return asked == 64 || asked == 1024 ? asked : 256; }

// Changes whenever the file is replaced or rewritten; cheap enough to check on every call.
struct FileSignature {
    bool exists = false;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    bool operator==(const FileSignature&) const = default;
};
FileSignature fileSignature(const QString& path);

// A missing file is an empty world; an unreadable one is reported.
base::Result<World> readWorld(const QString& path);
// Runs change on the current world under the lock and writes it when change returns true.
base::Status updateWorld(const QString& path, const std::function<bool(World&)>& change);

// What a panel's profile tells about the display's identity.
struct PanelIdentity {
    QByteArray digest;  // of the profile's bytes: part of the display's UUID
    QString productName;
    uint32_t vendorId = 0;
    uint32_t productId = 0;
};
base::Result<PanelIdentity> readPanelIdentity(const QString& profilePath);

}  // namespace zentyr::display::detail
