#pragma once
// A measuring window's completion on the desktop's own sound path: the real system services
// and the shipped end-of-reading sound, once on a private sound server whose null sink is
// recorded, once with no sound server at all, where the run must take no longer and show nothing.
#include "tests/support/DesktopSounds.h"
#include "tests/support/PulseSession.h"
#include "tests/support/TempHome.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <functional>

namespace zentyr::test {

// complete: runs the window to its completion and Finish, playing through the given services
// and sound file; it returns how many boxes the window showed.
using CompleteRun = std::function<int(system::SystemServices&, const QString& sound)>;

inline void expectEndReadingHeardOnceAndNothingWithoutASoundServer(const CompleteRun& complete)
{
    const QString sound = binPath("Support/Resources/EndReading.wav");
    qint64 withServerMs = 0;
    {
        PulseSession pulse;
        if (!pulse.available())
            ZENTYR_MISSING_TOOL(pulse.missingTool(), pulse.problem().toStdString());
        auto desktop = desktopSounds();
        ASSERT_TRUE(pulse.startRecording());
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(complete(*desktop, sound), 0);
        withServerMs = timer.elapsed();
        const std::optional<Recording> heard = pulse.stopRecording();
        ASSERT_TRUE(heard) << "the recording reads back";
        EXPECT_EQ(heard->bursts, 1) << "the end-of-reading sound once";
    }
    {
        const NoSoundServer none;
        auto desktop = desktopSounds();
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(complete(*desktop, sound), 0) << "no box without a sound server";
        EXPECT_LT(timer.elapsed(), withServerMs + 250) << "and no wait";
    }
}

}  // namespace zentyr::test
