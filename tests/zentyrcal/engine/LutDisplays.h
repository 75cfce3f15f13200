#pragma once
// The displays a loop reads and writes the video LUT through: the simulated ones, refusing a
// LUT read while asked to, reporting another table size, and counting the writes (the
// simulated backend has no such switches).
#include "common/store/device/VideoLut.h"
#include "platform/display/DisplayServices.h"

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

}  // namespace zentyr::test
