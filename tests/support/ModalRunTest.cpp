// The modal-run driver itself: a window that comes up only after the step's time fails the test
// and is closed unanswered, so that its modal run ends instead of hanging the test.
#include "tests/support/ModalRun.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// The failures the statements said, kept from the test's own result.
class Failures {
public:
    Failures() : m_reporter(testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &m_results) {}
    QStringList texts() const
    {
        QStringList out;
        for (int i = 0; i < m_results.size(); ++i)
            out << QString::fromStdString(m_results.GetTestPartResult(i).message());
        return out;
    }

private:
    testing::TestPartResultArray m_results;
    testing::ScopedFakeTestPartResultReporter m_reporter;
};

}  // namespace

TEST(ModalRun, AWindowThatCameUpAfterTheTimeIsClosedUnansweredAndFailsTheTest)
{
    QStringList said;
    bool answered = false;
    int result = -1;
    {
        const Failures failures;
        QDialog box;
        zentyr::test::onModalRun<QDialog>([&](QDialog&) { answered = true; }, 100ms);
        QElapsedTimer held;
        held.start();
        // The loop runs on past the step's time before the box comes up.
        (void)QTest::qWaitFor([&] { return held.elapsed() >= 400; }, 5000);
        result = box.exec();
        said = failures.texts();
    }
    EXPECT_FALSE(answered);
    EXPECT_EQ(result, QDialog::Rejected) << "closed, so the run ended";
    ASSERT_EQ(said.size(), 2) << said.join('\n').toStdString();
    EXPECT_TRUE(said[0].endsWith("no modal window came up within 0.1 s")) << said[0].toStdString();
    EXPECT_TRUE(said[1].contains(QRegularExpression("the modal window came up after \\d+\\.\\d s and was closed unanswered$")))
        << said[1].toStdString();
}
