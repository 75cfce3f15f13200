// What a measuring run's watch of the monitors calls a change: a monitor added, removed, moved
// or resized, never the rounding a scaled screen's area takes in device pixels.
#include "platform/display/MonitorWatch.h"

#include <gtest/gtest.h>

namespace zentyr::display {
namespace {

using Monitor = MonitorWatch::Monitor;

TEST(MonitorWatch, NamesWhatChangedAndNotTheScalesRounding)
{
    const Monitor scaled{"DUMMY0", QRect(0, 0, 2048, 1536), 3};
    const struct {
        const char* name;
        QVector<Monitor> now;
        QString change;
    } rows[] = {
        {"the same", {scaled}, ""},
        {"rounded at scale 3", {{"DUMMY0", QRect(0, 0, 2049, 1536), 3}}, ""},
        {"rounded the other way", {{"DUMMY0", QRect(0, 0, 2046, 1535), 3}}, ""},
        {"resized", {{"DUMMY0", QRect(0, 0, 1920, 1080), 3}},
         "the monitor DUMMY0 changed from 2048×1536 at 0,0 to 1920×1080 at 0,0"},
        {"added", {scaled, {"RIGHT", QRect(1024, 0, 1024, 1536), 3}},
         "the monitor RIGHT was added (1024×1536 at 1024,0)"},
        {"removed", {}, "the monitor DUMMY0 was removed (2048×1536 at 0,0)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MonitorWatch::describe({scaled}, row.now), row.change);
    }
    // At scale 1 there is no rounding: one pixel is a change.
    const Monitor plain{"DUMMY0", QRect(0, 0, 1920, 1080)};
    EXPECT_FALSE(MonitorWatch::describe({plain}, {{"DUMMY0", QRect(0, 0, 1921, 1080)}}).isEmpty());
}

}  // namespace
}  // namespace zentyr::display
