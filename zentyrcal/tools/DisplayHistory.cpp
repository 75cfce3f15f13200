/*
 * Turns one calibration or measurement run into a history record, either as a struct kept in
 * memory or as a one-record XML document appended to a file. On the file path, WriteFile first has
 * CreateRecord check the sources and ramps and build the whole text, and then hands that text to
 * appendHistoryRecord. The display, sensor, names and clock come from the callbacks in m_sources,
 * while colours and ramps come from the caller. Ramp counts are last indexes throughout, so a
 * count of 17 stands for 18 samples.
 */
#include "zentyrcal/tools/DisplayHistory.h"

#include "common/base/NumberFormat.h"
#include "common/base/RuntimeExceptions.h"
#include "common/base/Utils.h"
#include "common/texts/ZentyrStrings.h"
#include "common/ui/DialogService.h"
#include "zentyrcal/tools/HistoryFile.h"

#include <QDir>
#include <QLocale>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>

namespace zentyr::tools {
namespace {

// Takes a last index, not a length: count 2 on a ramp of five keeps three entries. A negative
// count keeps none, and the test for it must precede the cast, which would turn it into a huge
// unsigned number.
std::vector<colour::XYZColor> firstEntries(int64_t count, std::span<const colour::XYZColor> ramp)
{
    const size_t kept = count < 0 ? 0 : std::min(ramp.size(), static_cast<size_t>(count) + 1);
    return {ramp.begin(), ramp.begin() + static_cast<std::ptrdiff_t>(kept)};
}

}  // namespace

// Unlike CreateRecord, this never refuses a short ramp. The counts are stored as passed, so with
// redCount 17 and ten samples the record says 17 but holds ten entries; readers should go by the
// vector's size.
HistoryRecord historyRecord(int64_t process, const colour::XYZColor& black, const colour::XYZColor& white,
                            const colour::XYZColor& red, const colour::XYZColor& green, const colour::XYZColor& blue,
                            int64_t redCount, std::span<const colour::XYZColor> redRamp, int64_t grnCount,
                            std::span<const colour::XYZColor> grnRamp, int64_t bluCount,
                            std::span<const colour::XYZColor> bluRamp, int64_t whiCount,
                            std::span<const colour::XYZColor> whiRamp)
{
    HistoryRecord record;
    record.process = process;
    record.black = black, record.white = white, record.red = red, record.green = green, record.blue = blue;
    record.redCount = redCount, record.grnCount = grnCount, record.bluCount = bluCount, record.whiCount = whiCount;
    record.redRamp = firstEntries(redCount, redRamp);
    record.grnRamp = firstEntries(grnCount, grnRamp);
    record.bluRamp = firstEntries(bluCount, bluRamp);
    record.whiRamp = firstEntries(whiCount, whiRamp);
    return record;
}

namespace {

using base::ExceptionKind;
using base::RuntimeException;

// Guards the unchecked indexing in WriteRamp: a last index of 17 needs 18 samples. A last index
// below 1 passes with any span, even an empty one, because WriteRamp then reads no sample.
void requireSamples(const char* ramp, int64_t last, std::span<const colour::XYZColor> samples)
{
    if (last >= 1 && samples.size() < static_cast<size_t>(last) + 1)
        throw RuntimeException(ExceptionKind::OutOfBounds,
                               QStringLiteral("The %1 ramp holds %2 samples, its last index is %3.")
                                   .arg(QLatin1String(ramp))
                                   .arg(samples.size())
                                   .arg(last));
}

}  // namespace

int64_t DisplayHistory::rampLevel(int64_t last, int64_t i)
{
    // The samples lie 256 / (last + 1) levels apart, and k shifts them up towards 255. For last =
    // 3 the step is 64 and k = trunc(255 - 192) = 63, giving 63, 127, 191 and 255. For last = 255
    // the step is 1 and k is 0, so level and index agree.
    const double n = static_cast<double>(last);
    const double k = std::trunc(255.0 - n * 256.0 / (n + 1.0));
    return static_cast<int64_t>(std::trunc(static_cast<double>(i) * 256.0 / (n + 1.0) + k));
}

QString DisplayHistory::XYZ2Str(const XYZ& xyz)
{
    const auto part = [](double value) { return QString::fromStdString(base::formatNumber(value, "#0.000000")); };
    return part(xyz.X) + QLatin1Char(';') + part(xyz.Y) + QLatin1Char(';') + part(xyz.Z);
}

void DisplayHistory::WriteRamp(QXmlStreamWriter& document, const QString& name, int64_t last,
                               std::span<const XYZ> samples)
{
    // Entry names are the ramp name's first letter plus the level: RedRamp with last index 3 gets
    // R63, R127, R191 and R255.
    const QString prefix = name.left(1);
    document.writeStartElement(name);
    // With a last index below 1 the loop is skipped but the element is still written, empty. The
    // samples are not bounds-checked here, so a caller must have made sure that last + 1 of them
    // exist.
    for (int64_t i = 0; last >= 1 && i <= last; ++i)
        document.writeTextElement(prefix + QString::number(rampLevel(last, i)), XYZ2Str(samples[size_t(i)]));
    document.writeEndElement();
}

QByteArray DisplayHistory::CreateRecord(int64_t process, const XYZ& black, const XYZ& white, const XYZ& red,
                                        const XYZ& green, const XYZ& blue, int64_t redCount,
                                        std::span<const XYZ> redRamp, int64_t grnCount, std::span<const XYZ> grnRamp,
                                        int64_t bluCount, std::span<const XYZ> bluRamp, int64_t whiCount,
                                        std::span<const XYZ> whiRamp) const
{
    // An unset callback and one that returns null are treated alike. These checks and the ramp
    // checks run before any XML is produced, so a refusal leaves no partial document.
    const std::unique_ptr<plugins::IGamma> gamma = m_sources.gamma ? m_sources.gamma() : nullptr;
    if (!gamma)
        throw RuntimeException(ExceptionKind::NilObject, QStringLiteral("There is no current display object."));
    const std::unique_ptr<plugins::ISensor> sensor = m_sources.sensor ? m_sources.sensor() : nullptr;
    if (!sensor)
        throw RuntimeException(ExceptionKind::NilObject, QStringLiteral("There is no sensor object."));
    requireSamples("red", redCount, redRamp);
    requireSamples("green", grnCount, grnRamp);
    requireSamples("blue", bluCount, bluRamp);
    requireSamples("gray", whiCount, whiRamp);

    // The clock is read once, so the DateTime attribute and the DateCreated and TimeCreated
    // elements agree. Their text follows the system locale's short format and therefore differs
    // between machines.
    const QDateTime moment = m_sources.now();
    const QLocale locale = QLocale::system();
    const QString date = locale.toString(moment.date(), QLocale::ShortFormat);
    const QString time = locale.toString(moment.time(), QLocale::ShortFormat);
    const auto record = [&](const char* key) {
        return m_sources.recordValue ? m_sources.recordValue(*gamma, QString::fromLatin1(key)) : QString();
    };
    // Cleaned in place, so the ComputerName element carries the same form of the name as the
    // history file's name.
    QString computer = m_sources.computerName ? m_sources.computerName() : QString();
    base::Utils::ValidateFileName(computer);
    // Filled through references, so the call has to come before the values table below, which
    // copies both strings.
    QString sensorVersion, sensorSerial;
    sensor->GetDeviceInformation(sensorVersion, sensorSerial);

    QByteArray text;
    QXmlStreamWriter document(&text);
    // No white space is added between elements. appendedHistory copies everything from "<Record"
    // to the end of this text into an existing file, so the layout here becomes the layout there.
    document.setAutoFormatting(false);
    document.writeStartDocument();
    document.writeStartElement(QString::fromLatin1(kHistoryRoot));
    document.writeAttribute(QStringLiteral("DisplayName"),
                            m_sources.displayName ? m_sources.displayName(gamma->GetMonitorHandle()) : QString());
    document.writeStartElement(QStringLiteral("Record"));
    document.writeAttribute(QStringLiteral("DateTime"), date + QLatin1Char(' ') + time);
    // The array's order is the order of the elements in the record. The four counts are written as
    // numbers of samples, last index plus one: a redCount of 17 is written as 18, and 0 as 1
    // although its ramp element stays empty.
    const std::pair<const char*, QString> values[] = {
        {"Version", QStringLiteral("3")},
        {"DateCreated", date},
        {"TimeCreated", time},
        {"SerialNumber", record("SerialNumber")},
        {"Manufacturer", record("Manufacturer")},
        {"ModelName", record("ModelName")},
        {"DisplayName", record("DisplayName")},
        {"ComputerName", computer},
        {"DisplayType", record("DisplayType")},
        {"DisplayTechnology", record("DisplayTechnology")},
        {"BacklightTechnology", record("BacklightTechnology")},
        {"ApplicationID", m_sources.applicationName},
        {"ApplicationVersion", m_sources.applicationVersion},
        {"Platform", QStringLiteral("1")},
        {"Process", QString::number(process)},
        {"VisualOrMeasured", QString::number(gamma->mLuminanceMode() + 1)},
        {"SensorType", QString::number(sensor->GetSensorType())},
        {"SensorVersion", sensorVersion},
        {"SensorSerialNumber", sensorSerial},
        {"Black", XYZ2Str(black)},
        {"White", XYZ2Str(white)},
        {"Red", XYZ2Str(red)},
        {"Green", XYZ2Str(green)},
        {"Blue", XYZ2Str(blue)},
        {"RedCount", QString::number(redCount + 1)},
        {"GrnCount", QString::number(grnCount + 1)},
        {"BluCount", QString::number(bluCount + 1)},
        {"WhiCount", QString::number(whiCount + 1)},
    };
    for (const auto& [name, value] : values)
        document.writeTextElement(QString::fromLatin1(name), value);
    WriteRamp(document, QStringLiteral("RedRamp"), redCount, redRamp);
    WriteRamp(document, QStringLiteral("GrnRamp"), grnCount, grnRamp);
    WriteRamp(document, QStringLiteral("BluRamp"), bluCount, bluRamp);
    WriteRamp(document, QStringLiteral("WhiRamp"), whiCount, whiRamp);
    document.writeEndElement();
    document.writeEndElement();
    document.writeEndDocument();
    // writeEndDocument adds a line break. Left in, a newly started file would not end in the
    // root's closing tag, and the next append would have to rebuild it instead of splicing the
    // record in.
    if (text.endsWith('\n'))
        text.chop(1);  // nothing follows the root
    return text;
}

void DisplayHistory::WriteFile(int64_t process, const XYZ& black, const XYZ& white, const XYZ& red, const XYZ& green,
                               const XYZ& blue, int64_t redCount, std::span<const XYZ> redRamp, int64_t grnCount,
                               std::span<const XYZ> grnRamp, int64_t bluCount, std::span<const XYZ> bluRamp,
                               int64_t whiCount, std::span<const XYZ> whiRamp)
{
    // Built before any folder or file is touched, so an exception from here leaves the history as
    // it was.
    const QByteArray document = CreateRecord(process, black, white, red, green, blue, redCount, redRamp, grnCount,
                                             grnRamp, bluCount, bluRamp, whiCount, whiRamp);
    const QString base = m_sources.baseFolder ? m_sources.baseFolder() : QString();
    if (base.isEmpty())
        throw RuntimeException(ExceptionKind::NilObject, QStringLiteral("There is no preferences folder."));
    // CreateRecord has already thrown if the gamma callback is unset, so this call must stay after
    // it.
    const std::unique_ptr<plugins::IGamma> gamma = m_sources.gamma();
    const QString display = m_sources.displayName ? m_sources.displayName(gamma->GetMonitorHandle()) : QString();
    // The names go in uncleaned because historyFileName cleans both itself; PC1 and Left give
    // PC1_Left_History.xml.
    const QString fileName = historyFileName(m_sources.computerName ? m_sources.computerName() : QString(), display);
    // The time stamp only matters when a damaged file has to be renamed; it becomes part of that
    // file's new name.
    const base::Result<HistoryAppend> appended =
        appendHistoryRecord(QDir(base).filePath(historyFolderName(m_sources.cpuArchitecture)), fileName, document,
                            m_sources.now().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    // Append failures share the NilObject kind with the missing-object errors, so only the message
    // tells them apart.
    if (!appended)
        throw RuntimeException(ExceptionKind::NilObject, QString::fromStdString(appended.error().message));
    // By now the record is already written to a fresh file, and the message only reports where the
    // damaged one went. Without a dialog service the renaming goes unreported.
    if (!appended.value().keptAs.isEmpty() && m_sources.dialogs)
        m_sources.dialogs->message({.message = texts::ZentyrStrings::IDS_HistoryFileKept().replace(
                                        QLatin1Char('#'), appended.value().keptAs)});
}

// Needs no display or sensor and does not throw on a ramp shorter than its count.
void MemoryDisplayHistory::WriteFile(int64_t process, const XYZ& black, const XYZ& white, const XYZ& red,
                                     const XYZ& green, const XYZ& blue, int64_t redCount, std::span<const XYZ> redRamp,
                                     int64_t grnCount, std::span<const XYZ> grnRamp, int64_t bluCount,
                                     std::span<const XYZ> bluRamp, int64_t whiCount, std::span<const XYZ> whiRamp)
{
    m_records.push_back(historyRecord(process, black, white, red, green, blue, redCount, redRamp, grnCount, grnRamp,
                                      bluCount, bluRamp, whiCount, whiRamp));
}

}  // namespace zentyr::tools
