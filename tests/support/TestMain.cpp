// The main of every test binary: a Qt application (offscreen unless told otherwise) and a
// fresh temporary home around each test.
#include "tests/support/TempHome.h"

#include <QApplication>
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
    // The application's own folders must not be the real user's even during start-up.
    zentyr::test::TempHome startupHome;
    QApplication app(argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new TempHomePerTest);
    return RUN_ALL_TESTS();
}
