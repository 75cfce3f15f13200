/*
 * Turns a RunReport into one JSON object and back. The two directions share nothing but the key
 * names and the order inside the arrays (X, Y, Z; red, green, blue), so a field added or renamed
 * in one must be changed in the other as well. Reading refuses only a file that cannot be read, is
 * no valid JSON or holds no object; a key that is absent or of the wrong type falls back to a
 * default instead of failing.
 */
#include "tests/e2e/harness/RunReport.h"

#include "common/base/RegularFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantList>

namespace zentyr::e2e {
namespace {

// Upper bound handed to the file reader: 1 << 20 is 1048576 bytes.
constexpr qint64 kMaxReportBytes = 1 << 20;

// JSON numbers are doubles here; widening a float is exact, so valuesFromJson narrows back to the
// same value.
QJsonArray valuesToJson(const std::vector<float>& values)
{
    QJsonArray array;
    for (const float v : values)
        array.append(double(v));
    return array;
}

std::vector<float> valuesFromJson(const QJsonArray& array)
{
    std::vector<float> values;
    for (const auto& v : array)
        values.push_back(float(v.toDouble()));
    return values;
}

QJsonArray rampToJson(const std::vector<test::RampXyz>& ramp)
{
    QJsonArray steps;
    for (const auto& c : ramp)
        steps.append(QJsonArray{c.X, c.Y, c.Z});
    return steps;
}

std::vector<test::RampXyz> rampFromJson(const QJsonArray& steps)
{
    std::vector<test::RampXyz> ramp;
    for (const auto& step : steps) {
        const QJsonArray c = step.toArray();
        ramp.push_back({c.at(0).toDouble(), c.at(1).toDouble(), c.at(2).toDouble()});
    }
    return ramp;
}

}  // namespace

bool writeRunReport(const QString& path, const RunReport& report)
{
    QJsonObject results;
    // Codes travel as doubles, which hold whole numbers exactly up to 2^53.
    for (auto it = report.results.cbegin(); it != report.results.cend(); ++it)
        results.insert(it.key(), double(it.value()));
    QJsonObject facts;
    for (auto it = report.facts.cbegin(); it != report.facts.cend(); ++it)
        facts.insert(it.key(), it.value());
    QJsonArray pages;
    for (const int page : report.pages)
        pages.append(page);
    // The target's black is not written under "target"; readRunReport fills it from the top-level
    // nativeBlack.
    const QJsonObject o{
        {"variant", report.variant},
        {"grayBalance", report.grayBalance},
        {"timescale", report.timescale},
        {"mainWindowMs", double(report.mainWindowMs)},
        {"wallMs", double(report.wallMs)},
        {"preCalibrationReadings", report.preCalibrationReadings},
        {"preCalibrationDelta", report.preCalibrationDelta},
        {"calibrationReadings", report.calibrationReadings},
        {"results", results},
        {"sensorRamp", rampToJson(report.sensorRamp)},
        {"modelRamp", rampToJson(report.modelRamp)},
        {"sensorLevels",
         QJsonArray::fromVariantList(QVariantList(report.sensorLevels.begin(), report.sensorLevels.end()))},
        {"nativeBlack", report.nativeBlack},
        {"target",
         QJsonObject{
             {"luminance", report.target.whiteLuminance},
             {"gamma", report.target.gamma},
             {"whiteX", report.target.whiteX},
             {"whiteY", report.target.whiteY},
             {"curve",
              QJsonArray::fromVariantList(QVariantList(report.target.curve.begin(), report.target.curve.end()))}}},
        {"lut", QJsonArray{valuesToJson(report.lutRed), valuesToJson(report.lutGreen), valuesToJson(report.lutBlue)}},
        {"profilePath", report.profilePath},
        {"facts", facts},
        {"pages", pages},
        {"unexpectedDialogs", QJsonArray::fromStringList(report.unexpectedDialogs)},
        {"failure", report.failure},
    };
    QFile file(path);
    // True only when opening, writing and flushing all succeed; flush() is asked because write()
    // may merely fill QFile's buffer, and a full disk would show up only then.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(QJsonDocument(o).toJson()) > 0 &&
        file.flush();
}

std::optional<RunReport> readRunReport(const QString& path)
{
    const auto bytes = base::readRegularFile(path, kMaxReportBytes);
    if (!bytes)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes.value(), &error);
    // An array at the top level parses without error, hence the second test.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject o = document.object();
    RunReport report;
    report.variant = o.value("variant").toString();
    report.grayBalance = o.value("grayBalance").toInt();
    report.timescale = o.value("timescale").toDouble();
    report.mainWindowMs = qint64(o.value("mainWindowMs").toDouble());
    report.wallMs = qint64(o.value("wallMs").toDouble());
    report.preCalibrationReadings = o.value("preCalibrationReadings").toInt();
    // -1 means that no ΔE was shown, so an absent key must not read as 0, a perfect match.
    report.preCalibrationDelta = o.value("preCalibrationDelta").toDouble(-1);
    report.calibrationReadings = o.value("calibrationReadings").toInt();
    const QJsonObject results = o.value("results").toObject();
    // Back from double to the 64-bit code; a value that is no number becomes 0.
    for (auto it = results.begin(); it != results.end(); ++it)
        report.results.insert(it.key(), qint64(it.value().toDouble()));
    report.sensorRamp = rampFromJson(o.value("sensorRamp").toArray());
    report.modelRamp = rampFromJson(o.value("modelRamp").toArray());
    for (const auto& level : o.value("sensorLevels").toArray())
        report.sensorLevels.push_back(level.toDouble());
    report.nativeBlack = o.value("nativeBlack").toDouble();
    const QJsonObject target = o.value("target").toObject();
    // The target's own initial values serve as fallbacks, so an absent key leaves that member
    // unchanged.
    report.target.whiteLuminance = target.value("luminance").toDouble(report.target.whiteLuminance);
    report.target.gamma = target.value("gamma").toDouble(report.target.gamma);
    report.target.whiteX = target.value("whiteX").toDouble(report.target.whiteX);
    report.target.whiteY = target.value("whiteY").toDouble(report.target.whiteY);
    for (const auto& v : target.value("curve").toArray())
        report.target.curve.push_back(v.toDouble());
    // Must follow the reading of nativeBlack above, or the target would get the initial 0.
    report.target.nativeBlack = report.nativeBlack;
    const QJsonArray lut = o.value("lut").toArray();
    // The channel is known only by its position; a missing one leaves an empty vector.
    report.lutRed = valuesFromJson(lut.at(0).toArray());
    report.lutGreen = valuesFromJson(lut.at(1).toArray());
    report.lutBlue = valuesFromJson(lut.at(2).toArray());
    report.profilePath = o.value("profilePath").toString();
    const QJsonObject facts = o.value("facts").toObject();
    for (auto it = facts.begin(); it != facts.end(); ++it)
        report.facts.insert(it.key(), it.value().toString());
    for (const auto& page : o.value("pages").toArray())
        report.pages << page.toInt();
    for (const auto& text : o.value("unexpectedDialogs").toArray())
        report.unexpectedDialogs << text.toString();
    report.failure = o.value("failure").toString();
    return report;
}

}  // namespace zentyr::e2e
