#pragma once
// The displays, their records and the application steps the page order, the step-list header
// and the shortcuts read: fake display objects with real records, and counters for the steps.
#include "tests/common/store/FakeDisplays.h"
#include "zentyrcal/wizard/WizardWorld.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

namespace zentyr::app::test {

// The bytes of the one record file of the folder; empty unless there is exactly one.
inline QByteArray singleRecordFile(const store::DisplayInfo& records)
{
    const QDir folder(records.recordFolder());
    const QStringList files = folder.entryList({"*.xml"}, QDir::Files);
    if (files.size() != 1)
        return {};
    QFile file(folder.filePath(files.first()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class WorldDouble : public WizardWorld {
public:
    // displays known and identified: a record each, a display type, "FirstCal" "0".
    explicit WorldDouble(int displays = 1)
    {
        for (int i = 0; i < displays; ++i)
            addDisplay();
    }

    store::test::FakeGamma& addDisplay()
    {
        auto gamma = std::make_unique<store::test::FakeGamma>();
        gamma->handle = 0x51 + static_cast<display::DisplayId>(gammas.size());
        facts.add(gamma->handle, QStringLiteral("Vexa %1").arg(gammas.size()));
        EXPECT_TRUE(info.UpdateRecord(*gamma).ok());
        gamma->monitorType = store::gamma_codes::kGA_MonitorLCD;
        gamma->fields[store::RecordGamma::Field::mDisplayType] = store::gamma_codes::kTypeDesktop;
        info.SetValue(*gamma, "FirstCal", "0");
        info.SetValue(*gamma, "NewMonitorList", "0");
        info.SetValue(*gamma, "SensorMode", "2");
        gammas.push_back(std::move(gamma));
        return *gammas.back();
    }
    store::test::FakeGamma& gamma(int index) { return *gammas.at(static_cast<size_t>(index)); }
    // A value of the current display's record.
    void set(const QString& key, const QString& value) { info.SetValue(*currentDisplay(), key, value); }

    int displayCount() const override { return static_cast<int>(gammas.size()); }
    store::RecordGamma* display(int index) override
    {
        return index >= 0 && index < displayCount() ? gammas[static_cast<size_t>(index)].get() : nullptr;
    }
    int currentDisplayIndex() const override { return current; }
    store::RecordGamma* currentDisplay() override { return display(current); }
    void makeDisplayCurrent(int index) override
    {
        current = index;
        madeCurrent.append(index);
    }
    int64_t ambientLightMode() const override { return ambientLight; }
    bool brightnessMeasurementNecessary(const std::array<bool, 6>&) override
    {
        if (brightnessPending == 0)
            return false;
        --brightnessPending;
        return true;
    }
    void DoRoomLightSwitch() override { ++roomLightSwitches; }
    bool softproofAtStartup() const override { return softproof; }
    int lastProofImage() const override { return lastProof; }
    void selectRecalibrationAction(int index) override { radio = index; }
    void AllowEventsFor(int ticks) override
    {
        pauses.append(ticks);
        if (duringPause)
            duringPause();
    }

    store::test::FakeFacts facts;
    // The displays' records; the application double answers them as the run's.
    store::DisplayInfo info{facts, "Orvanta", "ZentyrCal"};
    std::vector<std::unique_ptr<store::test::FakeGamma>> gammas;
    int current = 0;
    int64_t ambientLight = 0;
    int brightnessPending = 0;  // how many more times a matched display lacks its white luminance
    bool softproof = false;
    int lastProof = 23, radio = -1, roomLightSwitches = 0;
    QVector<int> madeCurrent, pauses;
    std::function<void()> duringPause;
};

}  // namespace zentyr::app::test
