// The sanitizer run's leak suppressions (tests/lsan-suppressions.txt) cover what the libraries
// keep until the process ends, and not a leak of ours that passes through those libraries: each
// case of leak_probe run under them, with the leak check of the suite's own run.
#include "tests/support/AddressSanitizer.h"
#include "tests/support/TempHome.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace zentyr::test {
namespace {

TEST(LeakSuppressions, HideTheLibrariesOwnLeaksAndNoneOfOurs)
{
#ifndef ZENTYR_ADDRESS_SANITIZER
    GTEST_SKIP() << "only the sanitizer build looks for leaks";
#endif
    const struct {
        const char* probe;
        bool reported;  // with the probe's own frame on the leak's stack
    } cases[] = {
        {"fonts", false},
        {"heic", false},
        {"our-pattern", true},
        {"our-x265", true},
    };
    for (const auto& row : cases) {
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The suite's own options (scripts/test.sh): its stacks are the ones the rules meet.
        environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=1");
        environment.insert("LSAN_OPTIONS",
                           "suppressions=" + testDataPath("../lsan-suppressions.txt") + ":print_suppressions=0");
        SCOPED_TRACE(std::string(row.probe) + ", ASAN_OPTIONS=" + environment.value("ASAN_OPTIONS").toStdString());
        probe.setProcessEnvironment(environment);
        probe.setProcessChannelMode(QProcess::MergedChannels);
        probe.start(binPath("leak_probe"), {row.probe});
        ASSERT_TRUE(probe.waitForFinished(120000));
        const QByteArray output = probe.readAll();
        const bool reported = output.contains("ERROR: LeakSanitizer: detected memory leaks");
        if (!row.reported) {
            EXPECT_EQ(probe.exitCode(), 0) << output.constData();
            EXPECT_FALSE(reported) << output.constData();
            continue;
        }
        EXPECT_NE(probe.exitCode(), 0);
        EXPECT_TRUE(reported) << output.constData();
        EXPECT_TRUE(output.contains("LeakProbe.cpp")) << output.constData();
    }
}

}  // namespace
}  // namespace zentyr::test
