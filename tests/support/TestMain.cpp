// The main of every test binary: a Qt application (offscreen unless told otherwise), a
// temporary folder of the process's own and a fresh temporary home around each test.
#include "tests/support/TempHome.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

class TempHomePerTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { m_home = std::make_unique<zentyr::test::TempHome>(); }
    void OnTestEnd(const testing::TestInfo&) override { m_home.reset(); }
    std::unique_ptr<zentyr::test::TempHome> m_home;
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    // Its own temporary folder (TMPDIR, for this process and the programs it starts): test
    // processes of two checkouts, or of one ctest run side by side, never meet in /tmp, and
    // what one leaves there goes with it.
    const QTemporaryDir processTemp(QDir::tempPath() + "/zentyr-test-XXXXXX");
    if (processTemp.isValid())
        qputenv("TMPDIR", QFile::encodeName(processTemp.path()));
    // The application's own folders must not be the real user's even during start-up.
    zentyr::test::TempHome startupHome;
    QApplication app(argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new TempHomePerTest);
    return RUN_ALL_TESTS();
}
