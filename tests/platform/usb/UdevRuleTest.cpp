// The udev rule that opens the colorimeters to the user at the seat names exactly the drivers'
// products, each with the uaccess tag, and udev reads it without complaint; the text a refused
// opening shows names the device, the permission and the way to grant it.
#include "platform/usb/AccessRefusal.h"
#include "platform/usb/Colorimeters.h"
#include "tests/support/RigTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <unistd.h>

#include <set>
#include <utility>

using namespace zentyr;

namespace {

const QString kRule = QStringLiteral(ZENTYR_SOURCE_DIR "/resources/Desktop/60-zentyr-colorimeters.rules");

QString ruleText()
{
    QFile file(kRule);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(ColorimeterUdevRule, GrantsExactlyTheDriversProductsToTheSeatedUser)
{
    const QString text = ruleText();
    ASSERT_FALSE(text.isEmpty()) << kRule.toStdString();
    const QRegularExpression device(QStringLiteral(R"re(ATTR\{idVendor\}=="([0-9a-f]{4})", ATTR\{idProduct\}=="([0-9a-f]{4})")re"));
    std::set<std::pair<uint16_t, uint16_t>> named;
    for (const QString& line : text.split('\n')) {
        if (line.trimmed().startsWith('#') || !line.contains(QLatin1String("idVendor")))
            continue;
        const QRegularExpressionMatch match = device.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        EXPECT_TRUE(line.endsWith(QLatin1String("TAG+=\"uaccess\""))) << line.toStdString();
        const auto id = [&match](int n) { return uint16_t(match.captured(n).toUInt(nullptr, 16)); };
        EXPECT_TRUE(named.insert({id(1), id(2)}).second) << "named twice: " << line.toStdString();
    }
    std::set<std::pair<uint16_t, uint16_t>> products;
    for (const usb::ColorimeterProduct& product : usb::kColorimeterProducts)
        products.insert({usb::kZentyrVendorId, product.productId});
    EXPECT_EQ(named, products);
    // Only USB devices, and before 73-seat-late.rules, which turns the tag into the user's access.
    EXPECT_TRUE(text.contains(QLatin1String("SUBSYSTEM!=\"usb\", GOTO=")));
    EXPECT_LT(QFileInfo(kRule).fileName(), QStringLiteral("73"));
}

// udev itself reads the rule among its own (from /run/udev/rules.d, for this run only) and
// names no line of it. No USB device is needed: every rule file is parsed for any device.
TEST(ColorimeterUdevRule, UdevReadsItWithoutComplaint)
{
    const QString udevadm = QStandardPaths::findExecutable(QStringLiteral("udevadm"));
    if (udevadm.isEmpty())
        ZENTYR_MISSING_TOOL(test::rig::udevadm, "");
    if (geteuid() != 0 || !QFileInfo::exists(QStringLiteral("/sys/class/net/lo")))
        GTEST_SKIP() << "needs root (to put a rule in /run/udev/rules.d) and /sys/class/net/lo";
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("/run/udev/rules.d")));
    const QString copy = QStringLiteral("/run/udev/rules.d/60-zentyr-colorimeters-check-%1.rules").arg(getpid());
    ASSERT_TRUE(QFile::copy(kRule, copy));
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(udevadm, {QStringLiteral("test"), QStringLiteral("/sys/class/net/lo")});
    const bool finished = run.waitForFinished(30000);
    QFile::remove(copy);
    ASSERT_TRUE(finished);
    const QString output = QString::fromUtf8(run.readAll());
    EXPECT_TRUE(output.contains(QStringLiteral("Reading rules file: ") + copy)) << output.toStdString();
    for (const QString& line : output.split('\n'))
        EXPECT_FALSE(line.startsWith(copy + ':')) << line.toStdString();
}

TEST(AccessRefusalText, NamesTheDeviceThePermissionAndHowToGrantIt)
{
    const struct {
        usb::AccessRefusal refusal;
        const char* device;
    } rows[] = {
        {{usb::kZentyrVendorId, usb::kZentyrDProductId, "/dev/bus/usb/001/004"},
         "The ZentyrD colorimeter (USB 085c:0a00, /dev/bus/usb/001/004) is attached, but this user may not open it"},
        {{usb::kZentyrVendorId, usb::kZentyrFAltProductId, ""},
         "The ZentyrF colorimeter (USB 085c:0a0b) is attached"},
    };
    for (const auto& row : rows) {
        const std::string text = usb::accessRefusalText(row.refusal);
        for (const char* part : {row.device, "needs a permission", "60-zentyr-colorimeters.rules", "/etc/udev/rules.d",
                                 "udevadm control --reload", "unplug the colorimeter and plug it in again"})
            EXPECT_NE(text.find(part), std::string::npos) << part << " in: " << text;
    }
}

}  // namespace
