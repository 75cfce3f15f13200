// The calibration program's report sections over a fake of what they read: the element tables'
// names and order, the value texts by a table (locales, switches, type words, ramp levels, the
// serial from the profile, the tuning), and a tuning text that does not parse ending the report
// with its error still pending and the old file kept.
#include "common/net/CalibrationShareInfo.h"
#include "common/net/ShareInfoReports.h"
#include "tests/support/XmlReadBack.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace zentyr::net::calibration {
namespace {

using test::childNames;
using Field = store::RecordGamma::Field;

// A display record the tests can set up by assigning fields. Some fields answer the record's own
// interface here; the others are read by FakeDisplays, which gets the same object back by a cast.
// The setters do nothing, so a report cannot change what a test has arranged.
class Display : public store::RecordGamma {
public:
    explicit Display(QString name) : name(std::move(name)) {}
    int64_t mDI_Index() const override { return 0; }
    void setDI_Index(int64_t) override {}
    // Only the certification field has a value of its own; each other field reads as 0.
    int64_t field(Field f) const override { return f == Field::mCertifyThisDisplay ? certify : 0; }
    void setField(Field, int64_t) override {}
    int64_t GetMonitorType() const override { return type; }
    void SetMonitorType(int64_t) override {}
    display::DisplayId GetMonitorHandle() const override { return 1; }
    store::MonitorBounds GetMonitorBounds() const override { return {}; }
    QString GetDeviceUUIDString() const override { return {}; }
    // A name outside ASCII, so the test also shows that the text survives being written to XML and
    // read back.
    QString GetTargetName() const override { return QString::fromUtf8("Büro"); }
    double GetAmbientLightY() const override { return -1; }
    void GetProfileName(QString& n, QString& e) const override { n = name, e = ".icc"; }
    // The path lies below the home folder that SetUp puts in the settings, which lets the report
    // shorten that part to a tilde.
    QString GetProfilePath() const override { return "/home/anna/.local/share/icc/" + name + ".icc"; }

    QString name;
    // The tests fix what these codes mean in the report: certify is on for 1 and off for 2,
    // grayBalance is 0 for off, 1 for plain and 2 for iterative, and roomLight 2 counts as on.
    int64_t type = 0, certify = 0, grayBalance = 0, roomLight = 0;
    double targetGamma = 2.2, luminance = 120, fitted = 0;
    // The key is the ramp selector, such as kRampRed. A ramp without an entry and an entry without
    // readings differ: GetRamp answers -1 for the first and 0 for the second.
    std::map<int, std::vector<colour::XYZColor>> ramps;  // absent: no readings
    bool tuned = false;
    QString tuning;
    std::map<QString, QString> record;
};

// Answers what the report sections ask about a display from the fields of the Display passed in.
// Only the list of displays, the current one, the serial from the profile and the call counter
// belong to the fake itself.
class FakeDisplays : public ReportDisplays {
public:
    std::vector<const store::RecordGamma*> trackerDisplays() override
    {
        // Counts the calls, so a test can tell that a report over all displays asked the tracker
        // for its records exactly once.
        ++relinked;
        return {displays.begin(), displays.end()};
    }
    int64_t GetCount() override { return int64_t(displays.size()); }
    const store::RecordGamma* currentDisplay() override { return current; }
    QString GetValue(const store::RecordGamma& d, const QString& key) override
    {
        const auto& record = of(d).record;
        const auto found = record.find(key);
        // A key the record does not hold gives an empty text, so the tests need to fill in only
        // the entries they look at.
        return found == record.end() ? QString() : found->second;
    }
    int64_t SensorMode(const store::RecordGamma&) override { return -1; }
    colour::XYZColor reading(const store::RecordGamma&, Reading which) override
    {
        // The target white differs from the other readings, so a section that asked for the wrong
        // one shows. The rest share one colour with a negative Z, which tests the sign in the
        // text.
        return which == Reading::TargetWhitePoint ? colour::XYZColor{95.047, 100, 108.883}
                                                  : colour::XYZColor{1.5, 2.25, -0.125};
    }
    double GetTargetGamma(const store::RecordGamma& d) override { return of(d).targetGamma; }
    double GetTargetWhiteLuminance(const store::RecordGamma& d) override { return of(d).luminance; }
    double fittedGamma(const store::RecordGamma& d, GammaFit) override { return of(d).fitted; }
    // Can be called without a buffer to learn count and time alone, and then with one to fetch the
    // readings. The caller must provide room for count records of kRampRecordBytes each, as no
    // size is passed here.
    void GetRamp(const store::RecordGamma& d, int selector, int32_t& count, int32_t& time, std::byte* buffer) override
    {
        const auto found = of(d).ramps.find(selector);
        count = found == of(d).ramps.end() ? -1 : int32_t(found->second.size());
        // The selector is part of the time, so ramps can be told apart by it: the red one reports
        // 1700000001. A ramp that is absent has time 0.
        time = count < 0 ? 0 : 1700000000 + selector;
        if (buffer && count > 0)
            for (size_t i = 0; i < found->second.size(); ++i) {
                const double xyz[3] = {found->second[i].X, found->second[i].Y, found->second[i].Z};
                // Each record begins with X, Y and Z as three doubles, and the next starts
                // kRampRecordBytes further on, whatever else a record has room for. Copying bytes
                // puts no demand on the alignment of the buffer.
                std::memcpy(buffer + i * kRampRecordBytes, xyz, sizeof xyz);
            }
    }
    QString GetProfileSensorSN(const store::RecordGamma&) override { return profileSerial; }
    int64_t mGrayBalanced(const store::RecordGamma& d) override { return of(d).grayBalance; }
    int64_t mAmbientLight(const store::RecordGamma& d) override { return of(d).roomLight; }
    bool ZentyrTuneActive(const store::RecordGamma& d) override { return of(d).tuned; }
    QString ZentyrTuneGetXML(const store::RecordGamma& d) override { return of(d).tuning; }

    // The cast is unchecked and holds because the records in these tests are all Display objects.
    // Handing the fake another kind of RecordGamma would be undefined behaviour.
    static const Display& of(const store::RecordGamma& d) { return static_cast<const Display&>(d); }
    // Plain pointers to objects owned by the fixture; their order is the order of the displays in
    // the report.
    std::vector<Display*> displays;
    const store::RecordGamma* current = nullptr;
    QString profileSerial;
    int relinked = 0;
};

// Sets up two displays behind the fake and a report writer that reads from them, with its files in
// a temporary folder. The helpers make a report, parse it back and step down to the element a test
// asks about.
class SectionsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The serial is present but empty, which sends the report on to the serial from the
        // profile. The right display holds nothing but its name.
        left.record = {{"DisplayName", "Left"}, {"SensorSN", ""}, {"CalibrationMode", "2"}, {"ProfileName", "L"}};
        right.record = {{"DisplayName", "Right"}};
        fake.displays = {&left, &right};
        fake.current = &left;
        ReportSettings settings;
        settings.preferencesFolder = home.path();
        settings.consent = [] { return true; };
        settings.system.homeFolder = "/home/anna";
        reports = std::make_unique<ShareInfoReports>(network, settings);
        // The writer gets a pointer, not a copy, so local has to outlive reports; the order of the
        // members below sees to that.
        reports->setLocal(&local);
    }
    // The default locale belongs to the whole process. Restoring it here works even if a test
    // stops halfway, and keeps a German number format out of the tests that follow.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    // A null display asks for all displays, another one for that display alone. The text is parsed
    // back, so a report that is not well-formed XML already fails here. Each call replaces the
    // contents of the document member.
    QDomElement report(const store::RecordGamma* display)
    {
        document.clear();
        EXPECT_TRUE(document.setContent(reports->CreateRecord(display, nullptr).toByteArray()));
        return document.documentElement();
    }
    QDomElement calibrationOf(const store::RecordGamma& display)
    {
        return report(&display).firstChildElement("Information").firstChildElement("Calibration");
    }
    QString target(const store::RecordGamma& display, const char* name)
    {
        return calibrationOf(display).firstChildElement("TargetValues").firstChildElement(name).text();
    }

    // Members are destroyed in reverse order: reports goes before the network manager, the
    // temporary folder and local, and local before the fake it refers to. Moving reports further
    // up would break this.
    Display left{"Left"}, right{"Right"};
    FakeDisplays fake;
    ShareInfoLocal local{fake};
    QTemporaryDir home;
    QNetworkAccessManager network;
    std::unique_ptr<ShareInfoReports> reports;
    QDomDocument document;
};

TEST_F(SectionsTest, EveryDisplayInTheTrackersOrderThenHardware)
{
    // Only the left display gets a ramp, and only the red one, so the list of names below shows
    // that the other ramps are left out altogether rather than written empty.
    left.ramps[kRampRed] = std::vector<colour::XYZColor>(16, {1, 2, 3});
    const QDomElement root = report(nullptr);
    EXPECT_EQ(fake.relinked, 1) << "the records are read again first";
    EXPECT_EQ(childNames(root),
              QStringList({"ReportType", "Version", "DateUnix", "DateText", "Application", "OperatingSystem",
                           "Information", "Information", "Hardware"}));
    EXPECT_EQ(root.firstChildElement("ReportType").text(), "ShareInfo");
    // The first of the two Information elements; it has to be the left display because that comes
    // first in the fake's list.
    const QDomElement information = root.firstChildElement("Information");
    EXPECT_EQ(childNames(information), QStringList({"Monitor", "Calibration"}));
    const QDomElement monitor = information.firstChildElement("Monitor");
    EXPECT_EQ(monitor.firstChildElement("SystemName").text(), "Left");
    EXPECT_EQ(information.nextSiblingElement("Information")
                  .firstChildElement("Monitor")
                  .firstChildElement("SystemName")
                  .text(),
              "Right");
    EXPECT_EQ(childNames(monitor).last(), "Measurements");
    EXPECT_EQ(childNames(monitor.firstChildElement("Measurements")),
              QStringList({"Black", "White", "Gray", "RedCount", "RedTime", "RedRamp"}))
        << "the ramps without readings leave no element";
    const QDomElement calibration = information.firstChildElement("Calibration");
    EXPECT_EQ(
        childNames(calibration),
        QStringList({"TargetValues", "TargetName", "CalibrationMode", "ProfileName", "Measurements", "ZentyrTune"}));
    EXPECT_EQ(childNames(calibration.firstChildElement("TargetValues")),
              QStringList({"WhitePoint", "Gamma", "Brightness", "GrayBalance", "GrayBalanceIter", "AmbientLight",
                           "ZentyrCertification"}));
    EXPECT_EQ(childNames(calibration.firstChildElement("Measurements")),
              QStringList({"CalibratedGamma", "UncalibratedGamma", "Black", "White", "Red", "Green", "Blue"}));
    EXPECT_EQ(calibration.firstChildElement("TargetName").text(), QString::fromUtf8("Büro"));
    EXPECT_EQ(calibration.firstChildElement("CalibrationMode").text(), "2");
    // Without an active tuning the element holds only the switch, and no stored text is needed for
    // it.
    EXPECT_EQ(childNames(calibration.firstChildElement("ZentyrTune")), QStringList({"Active"}));
    EXPECT_EQ(calibration.firstChildElement("ZentyrTune").firstChildElement("Active").text(), "no");

    const QDomElement hardware = root.firstChildElement("Hardware");
    EXPECT_EQ(hardware.firstChildElement("NumberOfMonitors").text(), "2");
    EXPECT_EQ(hardware.firstChildElement("SensorSerialNumber").text(), "*")
        << "no serial in the record nor in the profile";

    EXPECT_EQ(childNames(report(&right)),
              QStringList({"ReportType", "Version", "DateUnix", "DateText", "Application", "OperatingSystem",
                           "Information", "Hardware"}))
        << "one display given";
}

TEST_F(SectionsTest, ValueTexts)
{
    // Under this locale Qt writes a decimal comma, which separates the texts that follow the
    // locale, such as Gamma, from those that keep the point, such as the colours.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(target(left, "WhitePoint"), "95.0470;100.0000;108.8830") << "a point under a decimal-comma locale";
    EXPECT_EQ(target(left, "Gamma"), "2,2");
    EXPECT_EQ(calibrationOf(left).firstChildElement("Measurements").firstChildElement("Black").text(),
              "1.5000;2.2500;-0.1250");
    EXPECT_EQ(calibrationOf(left).firstChildElement("Measurements").firstChildElement("CalibratedGamma").text(), "0,0")
        << "a fit with fewer than three readings";
    // Must stay before the locale is reset: the point in 95.5 under a decimal-comma locale is what
    // shows that Brightness ignores the locale.
    left.luminance = 95.5;
    EXPECT_EQ(target(left, "Brightness"), "95.5");
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(target(left, "Gamma"), "2.2");
    EXPECT_EQ(calibrationOf(left).firstChildElement("Measurements").firstChildElement("UncalibratedGamma").text(),
              "0.0");
    // A whole number is written without decimals, and a negative luminance goes through unchanged.
    left.luminance = -1;
    EXPECT_EQ(target(left, "Brightness"), "-1");

    // One setting feeds two switches. The value 1 turns on only the plain one and 2 only the
    // iterative one, so they are not on together.
    for (const auto& [setting, plain, iterative] :
         {std::tuple{0, "off", "off"}, std::tuple{1, "on", "off"}, std::tuple{2, "off", "on"}}) {
        left.grayBalance = setting;
        EXPECT_EQ(target(left, "GrayBalance"), plain) << setting;
        EXPECT_EQ(target(left, "GrayBalanceIter"), iterative) << setting;
    }
    left.roomLight = 2;
    // The same value 2 is given to both settings: it counts as on for the room light but as off
    // for certification, where 1 is the value that turns it on.
    left.certify = 2;
    EXPECT_EQ(target(left, "AmbientLight"), "on");
    EXPECT_EQ(target(left, "ZentyrCertification"), "off");
    left.certify = 1;
    EXPECT_EQ(target(left, "ZentyrCertification"), "on");

    // A type without a word keeps its number in the text, so -1 and 7 stay distinguishable in the
    // report.
    for (const auto& [code, word] :
         {std::pair{3, "Laptop"}, std::pair{-1, "Unknown (-1)"}, std::pair{7, "Unknown (7)"}}) {
        left.type = code;
        EXPECT_EQ(report(&left)
                      .firstChildElement("Information")
                      .firstChildElement("Monitor")
                      .firstChildElement("Type")
                      .text(),
                  word);
    }
    // The record's serial is still empty here, so the one from the profile is used and marked with
    // a star. With neither, the star stands alone, as the test of the element order expects. A
    // serial in the record wins and carries no star.
    fake.profileSerial = "P-12";
    EXPECT_EQ(report(nullptr).firstChildElement("Hardware").firstChildElement("SensorSerialNumber").text(), "P-12*");
    left.record["SensorSN"] = "ZC-1";
    EXPECT_EQ(report(nullptr).firstChildElement("Hardware").firstChildElement("SensorSerialNumber").text(), "ZC-1");
}

// Readings are named by a level between 0 and 255. The expected names start at 256 / n - 1 in
// whole numbers and go up in steps of 256 / n, rounded down. For 16 readings that is 15, 31, up to
// 255. For 9 it starts at 27 with steps of 28.44, giving 55, 83, 112 and ending at 254, not 255.
TEST_F(SectionsTest, RampLevels)
{
    struct Row {
        const char* name;
        int readings;
        QStringList children;
    };
    const Row rows[] = {
        {"16 readings",
         16,
         {"R15", "R31", "R47", "R63", "R79", "R95", "R111", "R127", "R143", "R159", "R175", "R191", "R207", "R223",
          "R239", "R255"}},
        {"2 readings", 2, {"R127", "R255"}},
        {"9 readings", 9, {"R27", "R55", "R83", "R112", "R140", "R169", "R197", "R226", "R254"}},
        {"one reading", 1, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        left.ramps[kRampRed].assign(size_t(row.readings), {95.047, 100, 108.883});
        const QDomElement measurements = report(&left)
                                             .firstChildElement("Information")
                                             .firstChildElement("Monitor")
                                             .firstChildElement("Measurements");
        EXPECT_EQ(measurements.firstChildElement("RedCount").text(), QString::number(row.readings));
        EXPECT_EQ(measurements.firstChildElement("RedTime").text(), "1700000001");
        const QDomElement ramp = measurements.firstChildElement("RedRamp");
        // The ramp element is there even for a single reading, only without levels in it; count
        // and time are still written beside it.
        ASSERT_FALSE(ramp.isNull());
        EXPECT_EQ(childNames(ramp), row.children);
        // The single reading leaves no child to take a text from.
        if (!row.children.isEmpty()) {
            EXPECT_EQ(ramp.firstChildElement().text(), "95.0470;100.0000;108.8830");
        }
    }
    // The two ramps go to different sections: the corrected white is reported under Calibration,
    // the blue one under Monitor with the plain ramps.
    left.ramps[kRampCorrectedWhite].assign(2, {1, 1, 1});
    left.ramps[kRampBlue].assign(4, {1, 1, 1});
    const QDomElement information = report(&left).firstChildElement("Information");
    // Skips the seven names that come first in this section, from CalibratedGamma to Blue; what is
    // left comes from the ramp.
    EXPECT_EQ(childNames(information.firstChildElement("Calibration").firstChildElement("Measurements")).mid(7),
              QStringList({"WhiCount", "WhiTime", "WhiRamp"}));
    EXPECT_EQ(childNames(information.firstChildElement("Calibration")
                             .firstChildElement("Measurements")
                             .firstChildElement("WhiRamp")),
              QStringList({"W127", "W255"}));
    EXPECT_EQ(
        childNames(
            information.firstChildElement("Monitor").firstChildElement("Measurements").firstChildElement("BluRamp")),
        QStringList({"B63", "B127", "B191", "B255"}));
}

TEST_F(SectionsTest, TheStoredTuningCopiedWholeOrAReportThatEnds)
{
    left.tuned = true;
    // The stored text is a document of its own, with an XML declaration that must not end up
    // inside the report. The children of its root are taken over in their order, and Active is
    // added after them.
    left.tuning = "<?xml version=\"1.0\"?><ZentyrTune><Brightness>3</Brightness><Red>-2</Red></ZentyrTune>";
    const QDomElement tune = calibrationOf(left).firstChildElement("ZentyrTune");
    EXPECT_EQ(childNames(tune), QStringList({"Brightness", "Red", "Active"}));
    EXPECT_EQ(tune.firstChildElement("Red").text(), "-2");
    EXPECT_EQ(tune.firstChildElement("Active").text(), "yes");

    reports->WriteFile(nullptr, "Report", nullptr);
    const QString file = QDir(home.path()).filePath("ShareInfo/Report.xml");
    ASSERT_TRUE(QFile::exists(file));
    QFile before(file);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    // The bytes of the good report, kept to compare with after the failed attempt.
    const QByteArray old = before.readAll();
    before.close();
    // Cut off inside a closing tag, so the text cannot be parsed.
    left.tuning = "<ZentyrTune><Brightness>3</Bright";
    // The error has to be set before the write: the test asks whether a report that ends early
    // leaves it pending.
    reports->SetError(5, "m", "w", "t", {}, {});
    reports->WriteFile(nullptr, "Report", nullptr);
    EXPECT_TRUE(reports->mWasError()) << "the error stays pending";
    QFile after(file);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), old) << "the file is not replaced";
    // Called directly, CreateRecord lets the exception out, whereas WriteFile above returned
    // normally for the same broken text. Callers of CreateRecord have to catch it themselves.
    EXPECT_THROW(reports->CreateRecord(&left, nullptr), std::runtime_error);
}

// The form of WriteFile that takes only a name picks the display itself. The current display is
// set to the right one, so taking the first in the list instead would show.
TEST_F(SectionsTest, WithANameOnlyTheReportNamesTheCurrentDisplay)
{
    fake.current = &right;
    reports->WriteFile("Report");
    QFile file(QDir(home.path()).filePath("ShareInfo/Report.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument read;
    ASSERT_TRUE(read.setContent(file.readAll()));
    const QDomElement root = read.documentElement();
    // Searches at any depth, so this also rules out a second display placed elsewhere in the
    // report.
    EXPECT_EQ(root.elementsByTagName("Information").size(), 1);
    EXPECT_EQ(root.firstChildElement("Information").firstChildElement("Monitor").firstChildElement("SystemName").text(),
              "Right");
    // The profile path too comes from the current display, and the home folder in front of it is
    // replaced by a tilde, so the user's folder name stays out of this text.
    EXPECT_EQ(root.firstChildElement("OperatingSystem").firstChildElement("ProfilePath").text(),
              "~/.local/share/icc/Right.icc");
}

}  // namespace
}  // namespace zentyr::net::calibration
