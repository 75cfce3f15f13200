/*
 * Checks what a missing tool does to a test, using a tool name that does not exist. A skip or
 * failure would become the verdict of the test that caused it, so the program runs itself again as
 * a child and reads the child's exit code and output. The fatal failure is also caught within this
 * process, and onPath is tried on a present and an absent program.
 */
#include "tests/support/RigTools.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace zentyr::test {
namespace {

constexpr RigTool kAbsent{"zentyr-no-such-tool", "zentyr-no-such-package"};

// The macro returns from the function it stands in, so it needs a void one; both tests below share
// it.
void missingAbsentTool() { ZENTYR_MISSING_TOOL(kAbsent, "looked for by the test"); }

// The child of the next test: it meets the missing tool under whatever switch it was given.
TEST(RigToolsChild, MeetsTheMissingTool)
{
    // In an ordinary run nobody set the variable, so this test steps aside.
    if (qEnvironmentVariableIsEmpty("ZENTYR_RIG_TOOLS_CHILD"))
        GTEST_SKIP() << "run as a child by AMissingToolSkipsAndUnderTheSwitchFailsNamingItsPackage";
    missingAbsentTool();
    // The macro's return left only missingAbsentTool(), so the test has to look for itself whether
    // it was skipped or failed.
    if (IsSkipped() || HasFatalFailure())
        return;
    ADD_FAILURE() << "the test went on past the missing tool";
}

TEST(RigTools, AMissingToolSkipsAndUnderTheSwitchFailsNamingItsPackage)
{
    const struct {
        const char* require;
        int exitCode;
        const char* verdict;
    } cases[] = {
        {"", 0, "[  SKIPPED ] RigToolsChild.MeetsTheMissingTool"},
        {"0", 0, "[  SKIPPED ] RigToolsChild.MeetsTheMissingTool"},
        {"1", 1, "[  FAILED  ] RigToolsChild.MeetsTheMissingTool"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.require);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ZENTYR_RIG_TOOLS_CHILD", "1");
        // Set for every row, so a value inherited from the outer run cannot change the rows that
        // expect a skip.
        environment.insert("ZENTYR_REQUIRE_RIG", row.require);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=RigToolsChild.*"});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QByteArray output = child.readAll();
        EXPECT_EQ(child.exitCode(), row.exitCode) << output.toStdString();
        EXPECT_TRUE(output.contains(row.verdict)) << output.toStdString();
        EXPECT_TRUE(output.contains("needs zentyr-no-such-tool (Debian package zentyr-no-such-package): looked for by "
                                    "the test"))
            << output.toStdString();
        EXPECT_FALSE(output.contains("went on past")) << output.toStdString();
    }
}

TEST(RigTools, UnderTheSwitchTheMissingToolIsAFatalFailure)
{
    const QByteArray before = qgetenv("ZENTYR_REQUIRE_RIG");
    qputenv("ZENTYR_REQUIRE_RIG", "1");
    // Intercepts the failure, so this test passes only when a fatal one with this text was raised.
    EXPECT_FATAL_FAILURE(missingAbsentTool(), "needs zentyr-no-such-tool (Debian package zentyr-no-such-package)");
    qputenv("ZENTYR_REQUIRE_RIG", before);
}

TEST(RigTools, OnPathFindsAProgramAndNotAnAbsentOne)
{
    EXPECT_TRUE(onPath("sh"));
    EXPECT_FALSE(onPath(kAbsent.name));
}

}  // namespace
}  // namespace zentyr::test
