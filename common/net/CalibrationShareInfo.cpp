/*
 * Builds the calibration part of a report as a DOM tree, reading every value through m_displays.
 * For each reported display, CreateRecord has AddInformation write the monitor with its
 * uncorrected readings, then the calibration with target, corrected readings and tuning; one
 * hardware section follows at the end. Elements are appended as the calls are made, so the order
 * of calls is the order in the document. QDom nodes are shared handles, which is why passing them
 * by value still edits the same tree.
 */
#include "common/net/CalibrationShareInfo.h"

#include <QLocale>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <stdexcept>

namespace zentyr::net::calibration {
namespace {

using Field = store::RecordGamma::Field;

QString onOff(bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); }

struct RampNames {
    int selector;
    const char* shortName;
};
// Both white ramps are named "Whi". They stay apart by their parents: the uncorrected one goes
// under the monitor's Measurements, the corrected one under the calibration's.
constexpr RampNames kRamps[] = {
    {kRampRed, "Red"}, {kRampGreen, "Grn"}, {kRampBlue, "Blu"}, {kRampWhite, "Whi"}, {kRampCorrectedWhite, "Whi"}};

}  // namespace

void ShareInfoLocal::WriteType(QDomDocument& document, QDomElement& root, bool wasError)
{
    AddTextElement(document, root, QStringLiteral("ReportType"),
                   wasError ? QStringLiteral("ErrorReport") : QStringLiteral("ShareInfo"));
}

void ShareInfoLocal::CreateRecord(QDomDocument& document, QDomElement& root, const store::RecordGamma* gamma,
                                  const QDomDocument*)
{
    for (const store::RecordGamma* display :
         net::reportedDisplays(gamma, [this] { return m_displays.trackerDisplays(); }))
        AddInformation(document, root, *display);
    // Outside the loop, so the hardware section is written once, even when no display was
    // reported.
    AddHardwareMonitor(document, root);
}

void ShareInfoLocal::AddInformation(QDomDocument& document, QDomNode parent, const store::RecordGamma& display)
{
    QDomElement information = AddElement(document, parent, QStringLiteral("Information"));
    const QDomElement monitor = AddMonitor(
        document, information, [&](const QString& key) { return m_displays.GetValue(display, key); },
        display.GetMonitorType(), m_displays.SensorMode(display));
    // The readings go inside the monitor element, while the calibration below becomes its sibling
    // under Information.
    AddMeasurements(document, monitor, display);
    AddCalibration(document, information, display);
}

void ShareInfoLocal::AddMeasurements(QDomDocument& document, QDomNode monitor, const store::RecordGamma& display)
{
    QDomElement measurements = AddElement(document, monitor, QStringLiteral("Measurements"));
    const auto color = [&](const char* name, Reading which) {
        AddTextElement(document, measurements, QString::fromLatin1(name), XYZ2Str(m_displays.reading(display, which)));
    };
    color("Black", Reading::UncorrectedBlack);
    color("White", Reading::UncorrectedWhite);
    color("Gray", Reading::UncorrectedGray);
    // The corrected white ramp is left out here; AddCalibration writes it.
    for (const int selector : {kRampRed, kRampGreen, kRampBlue, kRampWhite})
        AddXXXRamp(display, document, measurements, selector);
}

void ShareInfoLocal::AddCalibration(QDomDocument& document, QDomNode information, const store::RecordGamma& display)
{
    QDomElement calibration = AddElement(document, information, QStringLiteral("Calibration"));
    QDomElement target = AddElement(document, calibration, QStringLiteral("TargetValues"));
    AddTextElement(document, target, QStringLiteral("WhitePoint"),
                   XYZ2Str(m_displays.reading(display, Reading::TargetWhitePoint)));
    // Gamma follows the default locale and Brightness does not: where the decimal separator is a
    // comma, 2.2 is written "2,2" but 120.5 stays "120.5".
    AddTextElement(document, target, QStringLiteral("Gamma"), oneDecimal(m_displays.GetTargetGamma(display)));
    // Without a pattern: the shortest form that reads back, with a point.
    AddTextElement(document, target, QStringLiteral("Brightness"),
                   QString::number(m_displays.GetTargetWhiteLuminance(display), 'g', QLocale::FloatingPointShortest));
    // One stored value drives two flags: 1 turns on GrayBalance, 2 turns on GrayBalanceIter, and
    // any other value leaves both off, so they are never on together.
    const int64_t grayBalance = m_displays.mGrayBalanced(display);
    AddTextElement(document, target, QStringLiteral("GrayBalance"), onOff(grayBalance == 1));
    AddTextElement(document, target, QStringLiteral("GrayBalanceIter"), onOff(grayBalance == 2));
    // Any value from 1 up counts as on here, whereas the certification flag below needs exactly 1.
    AddTextElement(document, target, QStringLiteral("AmbientLight"), onOff(m_displays.mAmbientLight(display) >= 1));
    AddTextElement(document, target, QStringLiteral("ZentyrCertification"),
                   onOff(display.field(Field::mCertifyThisDisplay) == 1));

    AddTextElement(document, calibration, QStringLiteral("TargetName"), display.GetTargetName());
    AddTextElement(document, calibration, QStringLiteral("CalibrationMode"),
                   m_displays.GetValue(display, QStringLiteral("CalibrationMode")));
    AddTextElement(document, calibration, QStringLiteral("ProfileName"),
                   m_displays.GetValue(display, QStringLiteral("ProfileName")));

    QDomElement measurements = AddElement(document, calibration, QStringLiteral("Measurements"));
    AddTextElement(document, measurements, QStringLiteral("CalibratedGamma"),
                   oneDecimal(m_displays.fittedGamma(display, GammaFit::Calibrated)));
    AddTextElement(document, measurements, QStringLiteral("UncalibratedGamma"),
                   oneDecimal(m_displays.fittedGamma(display, GammaFit::Uncalibrated)));
    const std::pair<const char*, Reading> corrected[] = {{"Black", Reading::CorrectedBlack},
                                                         {"White", Reading::CorrectedWhite},
                                                         {"Red", Reading::CorrectedRed},
                                                         {"Green", Reading::CorrectedGreen},
                                                         {"Blue", Reading::CorrectedBlue}};
    for (const auto& [name, which] : corrected)
        AddTextElement(document, measurements, QString::fromLatin1(name), XYZ2Str(m_displays.reading(display, which)));
    AddXXXRamp(display, document, measurements, kRampCorrectedWhite);
    AddZentyrTune(document, calibration, display);
}

void ShareInfoLocal::AddZentyrTune(QDomDocument& document, QDomNode calibration, const store::RecordGamma& display)
{
    // Inactive tuning still leaves an element saying so, and its stored text is not read at all.
    if (!m_displays.ZentyrTuneActive(display)) {
        QDomElement none = AddElement(document, calibration, QStringLiteral("ZentyrTune"));
        AddTextElement(document, none, QStringLiteral("Active"), QStringLiteral("no"));
        return;
    }
    QDomDocument stored;
    QString failure;
    // Parsed in full before anything is appended, so a failure adds no tuning element to the
    // calibration. A text without a root element counts as a failure too.
    if (!stored.setContent(m_displays.ZentyrTuneGetXML(display), &failure) || stored.documentElement().isNull())
        throw std::runtime_error("the display tuning text does not parse: " + failure.toStdString());
    // A node belongs to the document that made it, so it has to be imported before it can be
    // appended; `true` brings its whole subtree. appendChild returns the inserted node, so Active
    // lands in the report's copy and not in `stored`.
    QDomNode copy = calibration.appendChild(document.importNode(stored.documentElement(), true));
    AddTextElement(document, copy, QStringLiteral("Active"), QStringLiteral("yes"));
}

void ShareInfoLocal::AddXXXRamp(const store::RecordGamma& display, QDomDocument& document, QDomNode parent,
                                int selector)
{
    // Looked up before any reading, so an unknown selector throws with nothing written.
    const auto row = std::find_if(std::begin(kRamps), std::end(kRamps),
                                  [selector](const RampNames& r) { return r.selector == selector; });
    if (row == std::end(kRamps))
        throw std::invalid_argument("no such ramp");
    int32_t count = 0, time = 0;
    // First of two calls: without a buffer it only yields the count, which sizes the buffer for
    // the second.
    m_displays.GetRamp(display, selector, count, time, nullptr);
    // A count of 0 passes this test and gives a Count of 0, a Time and an empty Ramp element.
    if (count < 0)
        return;  // no readings: no group at all
    std::vector<std::byte> buffer(size_t(count) * kRampRecordBytes);
    // A separate variable, so `count` keeps matching the buffer's size whatever the second call
    // stores in `filled`.
    int32_t filled = count;
    m_displays.GetRamp(display, selector, filled, time, buffer.data());
    std::vector<colour::XYZColor> readings(static_cast<size_t>(count));
    for (size_t i = 0; i < readings.size(); ++i) {
        // The records are raw bytes, so each is copied into real doubles rather than read through
        // a cast pointer.
        double xyz[3];
        std::memcpy(xyz, buffer.data() + i * kRampRecordBytes, sizeof xyz);
        readings[i] = {xyz[0], xyz[1], xyz[2]};
    }
    const QString shortName = QString::fromLatin1(row->shortName);
    AddTextElement(document, parent, shortName + QStringLiteral("Count"), QString::number(count));
    AddTextElement(document, parent, shortName + QStringLiteral("Time"), QString::number(time));
    WriteRamp(document, parent, shortName + QStringLiteral("Ramp"), int64_t(count) - 1, readings);
}

void ShareInfoLocal::WriteRamp(QDomDocument& document, QDomNode parent, const QString& name, int64_t lastIndex,
                               const std::vector<colour::XYZColor>& readings)
{
    QDomElement ramp = AddElement(document, parent, name);
    // Returning after the element is made leaves an empty Ramp for no reading and also for a
    // single one, whose lastIndex is 0.
    if (lastIndex <= 0)
        return;
    const QString prefix = name.left(1);
    const double steps = double(lastIndex + 1);
    // Spreads the readings over 0 … 255 with the last at or near the top. Four readings: offset
    // 255 − 256·3/4 = 63, levels 63, 127, 191 and 255, so a red ramp holds R63, R127, R191 and
    // R255. With 17 readings the offset 14.06 is cut to 14 and the last level, 254.94, to 254.
    const auto offset = static_cast<int64_t>(255.0 - (256.0 * double(lastIndex)) / steps);
    // The second bound keeps the index inside `readings` when a caller passes fewer than lastIndex
    // + 1 of them.
    for (int64_t i = 0; i <= lastIndex && size_t(i) < readings.size(); ++i) {
        const auto level = static_cast<int64_t>(double(i) * 256.0 / steps + double(offset));
        AddTextElement(document, ramp, prefix + QString::number(level), XYZ2Str(readings[size_t(i)]));
    }
}

void ShareInfoLocal::AddHardwareMonitor(QDomDocument& document, QDomNode parent)
{
    HardwareFacts facts;
    // Counts the tracker's displays, however many this report covers. The sensor facts below come
    // from the current display, which need not be the reported one; without a current display they
    // keep their defaults.
    facts.numberOfMonitors = m_displays.GetCount();
    if (const store::RecordGamma* current = m_displays.currentDisplay()) {
        facts.sensorSerialNumber = m_displays.GetValue(*current, QStringLiteral("SensorSN"));
        // The serial number in the profile is a fallback, fetched only when the display's own
        // value is empty.
        if (facts.sensorSerialNumber.isEmpty())
            facts.profileSensorSerial = m_displays.GetProfileSensorSN(*current);
        facts.sensorVersion = m_displays.GetValue(*current, QStringLiteral("SensorVersion"));
        facts.sensorMode = m_displays.GetValue(*current, QStringLiteral("SensorMode"));
    }
    // The qualifier is needed: inside the class, the member of the same name hides the namespace's
    // function.
    net::AddHardwareMonitor(document, parent, facts);
}

QString ShareInfoLocal::XYZ2Str(const colour::XYZColor& color)
{
    // Four decimals each, padded with zeros: 95.047, 100 and 108.883 become
    // "95.0470;100.0000;108.8830".
    QString text = QString::number(color.X, 'f', 4) + QLatin1Char(';') + QString::number(color.Y, 'f', 4) +
        QLatin1Char(';') + QString::number(color.Z, 'f', 4);
    return text.replace(QLatin1Char(','), QLatin1Char('.'));
}

QString ShareInfoLocal::oneDecimal(double value)
{
    QLocale locale;
    // Without this option, a value of a thousand or more could carry a group separator, such as
    // "1,234.5".
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', 1);
}

}  // namespace zentyr::net::calibration
