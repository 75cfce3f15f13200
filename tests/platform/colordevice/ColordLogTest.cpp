// What the log says of colord's refusals.
#include "platform/colordevice/Colord.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <string>

// colord hands back what a client stored, a Filename of megabytes too: the log line keeps its start.
TEST(ColordLog, ARefusalOfMegabytesIsCutInTheLog)
{
    static QStringList lines;
    lines.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { lines << text; });
    const std::string name = "/home/ann/" + std::string(10 * 1024 * 1024, 'a') + ".icc";
    zentyr::colordevice::noteColordRefusal(
        zentyr::base::Status::failure(int(zentyr::colordevice::ColordError::BadProfile), name + ": not a profile"),
        "the log test's consequence");
    qInstallMessageHandler(previous);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_LT(lines.first().size(), 1024);
    EXPECT_TRUE(lines.first().contains("/home/ann/aaaa")) << lines.first().left(200).toStdString();
}
