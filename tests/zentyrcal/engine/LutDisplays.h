#pragma once
// The displays a loop reads and writes the video LUT through: the simulated ones, refusing a
// LUT read while asked to, reporting another table size, and counting the writes (the
// simulated backend has no such switches). And the loops' fixture over them.
#include "common/colour/ColorSpaces.h"
#include "common/store/device/VideoLut.h"
#include "platform/display/DisplayServices.h"
#include "tests/support/SimulatedRig.h"
#include "tests/zentyrcal/engine/EngineDoubles.h"

#include <functional>

namespace zentyr::test {

class LutDisplays : public display::DisplayServices {
public:
    explicit LutDisplays(display::DisplayServices& inner) : m_inner(inner) {}
    QVector<display::DisplayInfo> activeDisplays() override { return m_inner.activeDisplays(); }
    base::Result<display::DisplayInfo> display(display::DisplayId id) override
    {
        auto info = m_inner.display(id);
        if (info && capacity >= 0) {
            display::DisplayInfo changed = info.value();
            changed.gammaCapacity = capacity;
            return changed;
        }
        return info;
    }
    display::DisplayId mainDisplay() override { return m_inner.mainDisplay(); }
    base::Result<display::TransferTables> transferTables(display::DisplayId id) override
    {
        if (refuseReads)
            return display::displayFailure(display::DisplayError::Io, "refused by the test");
        return m_inner.transferTables(id);
    }
    base::Status setTransferTables(display::DisplayId id, const display::TransferTables& tables) override
    {
        ++writes;
        return m_inner.setTransferTables(id, tables);
    }

    // The table as GetLUT gives it, and one loaded from per-entry values (0..entries - 1).
    store::ChannelArray channel(display::DisplayId id, int which)
    {
        store::ChannelArray rgb[3];
        int64_t count = 0;
        store::DeviceSupport::GetLUT(m_inner, id, rgb[0], rgb[1], rgb[2], count);
        return rgb[which];
    }
    void load(display::DisplayId id, const std::function<uint32_t(int channel, int entry)>& value)
    {
        const int n = m_inner.display(id).value().gammaCapacity;
        store::ChannelArray rgb[3];
        for (int c = 0; c < 3; ++c)
            for (int u = 0; u < n; ++u)
                rgb[c].push_back(value(c, u));
        store::DeviceSupport::SetLUT(m_inner, id, rgb[0], rgb[1], rgb[2], n, false, 8 + (n > 256 ? 2 : 0));
    }

    bool refuseReads = false;
    int capacity = -1;  // the entries per channel the displays report; -1 their own
    int writes = 0;

private:
    display::DisplayServices& m_inner;
};

inline XYZ fromxyY(double x, double y, double Y) { return colour::xyY2XYZ({x, y, Y}); }

// The doubles over one simulated display of the given LUT size, a 6500 K target (x 0.3127,
// y 0.3290) and a window that tells the sensor each patch colour.
class LoopFixture : public EngineFixture {
protected:
    explicit LoopFixture(int entries = 256) : rig(SimulatedRig::builtInPanels({entries}))
    {
        gamma.handle = rig.display().id;
        gamma.targetKelvin = 6500;
        gamma.targetWhite = fromxyY(0.3127, 0.3290, 1);
        window.onColor = [this](uint32_t c) {
            sensor.SetColor(int32_t(c >> 16), int32_t((c >> 8) & 0xFF), int32_t(c & 0xFF));
        };
    }
    // The context with the LUT going through displays.
    engine::EngineContext loopContext()
    {
        auto c = context();
        c.displays = &displays;
        return c;
    }

    SimulatedRig rig;
    LutDisplays displays{rig.displays()};
    FakeWindow window;
};

}  // namespace zentyr::test
