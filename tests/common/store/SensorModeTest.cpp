/*
 * Checks how a display's gamut and backlight codes are settled: from its stored record when both
 * are known, otherwise from the sensor mode that the monitor database gives for its VID and PID.
 * The fixture ties a stub record to a simulated display and writes a small enciphered database of
 * two models. Its tests then change the record through SetValue and ask again, while the table
 * from mode to codes is tested without the fixture.
 */
#include "common/store/device/SensorMode.h"

#include "common/store/prefs/PreferencesUtils.h"
#include "common/store/records/DisplayFacts.h"
#include "tests/common/store/StoreTestSupport.h"
#include "tests/support/SimulatedRig.h"

#include <gtest/gtest.h>

namespace zentyr::store {
namespace {

// Keeps only its index, type and display; the other getters give fixed answers and setField drops
// its value. The index stays -1 until something sets it.
class RecordOnly : public RecordGamma {
public:
    explicit RecordOnly(display::DisplayId id) : m_id(id) {}
    int64_t mDI_Index() const override { return m_index; }
    void setDI_Index(int64_t index) override { m_index = index; }
    int64_t field(Field) const override { return 0; }
    void setField(Field, int64_t) override {}
    int64_t GetMonitorType() const override { return m_type; }
    void SetMonitorType(int64_t code) override { m_type = code; }
    display::DisplayId GetMonitorHandle() const override { return m_id; }
    MonitorBounds GetMonitorBounds() const override { return {}; }
    QString GetDeviceUUIDString() const override { return {}; }
    QString GetTargetName() const override { return {}; }
    double GetAmbientLightY() const override { return -1; }
    void GetProfileName(QString& name, QString& extension) const override { name = "unknown", extension.clear(); }
    QString GetProfilePath() const override { return "unknown"; }

private:
    display::DisplayId m_id;
    int64_t m_index = -1;
    int64_t m_type = 0;
};

class SensorModeTest : public ::testing::Test {
protected:
    SensorModeTest()
        : facts(rig.displays()), records(facts, kCompanyFolder, kCalibrationFolder), gamma(rig.displayWithLut(256))
    {
        EXPECT_TRUE(records.UpdateRecord(gamma).ok());
        records.SetValue(gamma, "VID", "5A01");
        records.SetValue(gamma, "PID", "0002");
        const QByteArray xml =
            "<m><Display><VID>5A01</VID><PID>0002</PID><Make>M</Make><Model>W</Model><Type>LCD</Type>"
            "<SensorMode>5</SensorMode></Display>"
            "<Display><VID>5A01</VID><PID>0003</PID><Make>M</Make><Model>G</Model><Type>LCD</Type>"
            "<SensorMode>2</SensorMode></Display></m>";
        // The member list is already constructed when this file is written, so the lookups depend
        // on it reading the database later than its construction.
        test::writeBytes(
            MonitorList::databasePath(),
            encipherMonitorDatabase(xml, MonitorDatabaseSettings::defaultCipherKey().toUtf8(), QByteArray(16, '\x5a')));
    }
    // Stores both codes as text, then resolves them. The 99s are no expected answer, so an output
    // left unset shows in the comparison.
    std::pair<int64_t, int64_t> technology(const QString& gamut, const QString& backlight)
    {
        records.SetValue(gamma, "Gamut", gamut);
        records.SetValue(gamma, "Backlight", backlight);
        int64_t g = 99, b = 99;
        MonitorListTechnology::GetGamutBacklight(list, records, gamma, g, b);
        return {g, b};
    }

    // The order of declaration matters: facts is built from rig, records from facts, and gamma
    // asks rig for its display.
    zentyr::test::SimulatedRig rig{zentyr::test::SimulatedRig::builtInPanels({256, 1024})};
    SystemDisplayFacts facts;
    DisplayInfo records;
    RecordOnly gamma;
    MonitorList list;
};

TEST(SensorModeTable, ModesNameTheirTechnology)
{
    const std::pair<int64_t, DisplayTechnology> rows[] = {{3, {1, 1}},   {4, {2, 1}},    {5, {1, 2}},  {6, {2, 3}},
                                                          {2, {-1, -1}}, {-1, {-1, -1}}, {7, {-1, -1}}};
    for (const auto& [mode, expected] : rows) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(technologyOfSensorMode(mode).gamut, expected.gamut);
        EXPECT_EQ(technologyOfSensorMode(mode).backlight, expected.backlight);
    }
}

TEST_F(SensorModeTest, RecordCodesWinWhenBothAreKnown)
{
    EXPECT_EQ(MonitorListTechnology::SensorMode(list, records, gamma), 5);
    using Codes = std::pair<int64_t, int64_t>;
    EXPECT_EQ(technology("2", "3"), Codes(2, 3));
    EXPECT_EQ(technology("2", "-1"), Codes(1, 2));  // a known gamut replaced too
    // Zero counts as unknown, as does text that is no number, so mode 5 supplies the whole pair
    // (1, 2).
    EXPECT_EQ(technology("0", "3"), Codes(1, 2));
    EXPECT_EQ(technology("wide", "3"), Codes(1, 2));
    records.SetValue(gamma, "PID", "0003");  // the general mode
    // This model is listed with mode 2, which names no technology, so both codes stay -1.
    EXPECT_EQ(technology("-1", "-1"), Codes(-1, -1));
    records.SetValue(gamma, "PID", "FFFF");  // not in the database
    EXPECT_EQ(technology("2", "-1"), Codes(-1, -1));
    // With both codes in the record the missing database entry does not matter.
    EXPECT_EQ(technology("2", "1"), Codes(2, 1));
}

TEST_F(SensorModeTest, ARecordWithoutIdsFindsNothing)
{
    records.SetValue(gamma, "VID", "");
    EXPECT_EQ(MonitorListTechnology::SensorMode(list, records, gamma), -1);
    // Never passed to UpdateRecord, so its index is still -1.
    RecordOnly unlinked(rig.displayWithLut(1024));  // no record at all
    test::MessageRecorder messages;
    EXPECT_EQ(MonitorListTechnology::SensorMode(list, records, unlinked), -1);
}

}  // namespace
}  // namespace zentyr::store
