// The uncorrected readings file of the place-the-sensor page: one line of a display's
// uncorrected blue ramp per call, appended to "UncorrectedData.csv" in the program's data
// folder (never beside the program, which may not be writable).
#include "zentyrcal/pages/CAL_PlaceSensor.h"


#include "common/store/device/UncorrectedPrimaries.h"
#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardSheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <vector>

namespace zentyr::pages {
namespace {

constexpr size_t kReadingBytes = 3 * sizeof(double);

}  // namespace

QString CAL_PlaceSensor::XYZ2Str(const colour::XYZColor& reading)
{
    // The shared writer already gives "#0.0000" with a full stop; only the separators change.
    return store::ICCSupport::XYZ2Str(reading).replace(QLatin1Char(';'), QLatin1Char(','));
}

QString CAL_PlaceSensor::readingsFilePath() const
{
    return sheet()->app().writableAppFolder() + QLatin1String(kReadingsFile);
}

void CAL_PlaceSensor::LogReading(const BlueRampSource& gamma)
{
    int32_t count = 0, timeStamp = 0;
    gamma.GetUncorrectedRampBlu(count, timeStamp, nullptr);
    if (count < 0)
        return;
    std::vector<std::byte> buffer(static_cast<size_t>(count) * kReadingBytes);
    if (count > 0) {
        int32_t filled = count;
        gamma.GetUncorrectedRampBlu(filled, timeStamp, buffer.data());
    }

    QByteArray line("profile");
    for (int32_t i = 0; i < count; ++i) {
        double xyz[3];
        std::memcpy(xyz, buffer.data() + static_cast<size_t>(i) * kReadingBytes, sizeof xyz);
        line += ',' + XYZ2Str({xyz[0], xyz[1], xyz[2]}).toLatin1();
    }
    line += '\n';

    const QString path = readingsFilePath();
    QFile file(path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::ReadWrite | QIODevice::Append)) {
        m_dialogs.message({QString(), QStringLiteral("Cal_PlaceSensor.LogReading: Unable to create/open log file")});
        return;
    }
    file.write(line);
}

}  // namespace zentyr::pages
