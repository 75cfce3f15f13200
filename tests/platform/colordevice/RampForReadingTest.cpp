// A reading is taken through the ramp the run loaded: another program's write over it (a second
// set of display services on the same simulated world, as a desktop's night light would) before
// or during a reading is undone and the reading taken again; a ramp changed during every try
// ends the reading with kRampTakenOver.
#include "platform/colordevice/RampForReading.h"

#include "tests/support/RampWrittenOver.h"

#include <gtest/gtest.h>

using namespace zentyr;

namespace {

TEST(RampForReading, AReadingIsTakenThroughTheRampTheRunLoaded)
{
    test::RampWrittenOver rig;
    // Named one by one: clang 14 lets no lambda capture a structured binding.
    auto &ours = rig.ours, &desktop = rig.desktop;
    const display::DisplayId id = rig.id;
    const auto &loaded = rig.loaded, &night = rig.night;

    const struct {
        const char* name;
        bool before;  ///< written over once before the reading
        int spoiled;  ///< tries written over while the sensor reads
        int64_t result;
        int reads;
    } cases[] = {
        {"a quiet display", false, 0, 0, 1},
        {"night light before the reading", true, 0, 0, 1},
        {"night light during two tries", false, 2, 0, 3},
        {"night light during every try", false, colordevice::kRampTries, colordevice::kRampTakenOver,
         colordevice::kRampTries},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ours.setTransferTables(id, loaded));
        if (c.before) {
            ASSERT_TRUE(desktop.setTransferTables(id, night));
        }
        int reads = 0;
        double blue = 0;
        const auto read = [&]() -> int64_t {
            // The blue the display shows now; the other program writes while it is read.
            blue = ours.transferTables(id).value().blue.last();
            if (++reads <= c.spoiled) {
                EXPECT_TRUE(desktop.setTransferTables(id, night));
            }
            return 0;
        };
        EXPECT_EQ(colordevice::readThroughOwnRamp(&ours, id, read), c.result);
        EXPECT_EQ(reads, c.reads);
        EXPECT_TRUE(ours.showsOwnTables(id).value()) << "the run's ramp is back";
        if (c.result == 0) {
            EXPECT_DOUBLE_EQ(100 * blue, 100) << "read through the run's ramp";
        }
    }
}

}  // namespace
