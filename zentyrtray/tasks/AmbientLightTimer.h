#pragma once
// The room-light timer: one ZentyrC reading every "MeasureAmbient" minutes into a series of the
// five newest levels, the room-light status text and icon level from their average, and the
// room-light profile switching after each reading that succeeds.
#include "common/colour/Types.h"
#include "zentyrtray/tasks/TimerGate.h"

#include <array>
#include <cstdint>

namespace zentyr::tray {

class AmbientLightTimer : public GatedTimer {
public:
    static constexpr int kSeriesLength = 5;

    explicit AmbientLightTimer(UtilityApp& app);
    ~AmbientLightTimer() override;

    // Milliseconds; -1 the preference period. "MeasureAmbient" of 0 or less stops the timer.
    void Start(int64_t milliseconds) override;
    // The previous fEnabled; the body takes no reading until Enable.
    bool Disable();
    void Enable() { fEnabled = true; }

    void AmbientLightTimerEvent();
    void StoreValue(const colour::XYZColor& reading);
    void ClearMeasurements() { fAmbientVals.fill(-1); }
    // The average of the filled entries, truncated; -1 when none.
    int64_t GetAverageLevel() const;
    // "Room Light Level: " and the level's name, which name receives.
    static QString GetLightLevelString(float level, QString& name);
    QString GetStatus(bool& changed);

    std::array<int64_t, kSeriesLength> fAmbientVals{};  ///< newest first; -1 an empty entry
    bool fEnabled = true;

protected:
    void Body() override { AmbientLightTimerEvent(); }

private:
    bool TakeMeasurement();
};

}  // namespace zentyr::tray
