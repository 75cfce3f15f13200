/*
 * Takes a small start-up file from disk, splits its line into fields and removes it, then helps
 * turn single fields into numbers.
 */
#include "zentyrcalqorvel/windows/main/HandOff.h"

#include "common/base/QorvelStartup.h"
#include "common/base/RegularFile.h"
#include "common/store/prefs/StoreText.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace zentyr::qorvel {

std::optional<QStringList> takeHandOff(const QString& path)
{
    const QFileInfo info(path);
    // exists() follows links and is false for one whose target is missing; the second test lets
    // such a link go on to the removal.
    if (!info.exists() && !info.isSymLink())
        return std::nullopt;
    QStringList fields;
    if (const base::Result<QByteArray> bytes = base::readRegularFile(path, kMaxHandOffBytes)) {
        const QString text = QString::fromUtf8(bytes.value()).trimmed();
        if (text.contains(QLatin1Char(',')))
            fields = base::qorvelStartupFields(text);
    }
    QFile::remove(path);
    return fields;
}

int handOffNumber(const QString& field)
{
    // Limited in 64 bits before the narrowing, so "3000000000" gives 2147483647 instead of a
    // wrapped number.
    constexpr int64_t low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
    return int(std::clamp(store::leadingInteger(field), low, high));
}

}  // namespace zentyr::qorvel
