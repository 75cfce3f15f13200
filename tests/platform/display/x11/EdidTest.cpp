// Our EDID reader against hand-made blocks, and against what edid-decode says of them.
#include "platform/display/Edid.h"
#include "platform/display/DisplayServices.h"
#include "tests/support/RigTools.h"
#include "tests/support/TempHome.h"
#include "tests/support/TestFiles.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace zentyr::display;
using zentyr::test::testDataPath;

namespace {

QByteArray fixture(const QString& name) { return zentyr::test::readFile(testDataPath("edid/" + name)); }

// The expected identity of one fixture. Only the first test compares these values;
// AgreesWithEdidDecode takes just the file name and sets the two readers against each other.
struct EdidCase {
    const char* file;
    const char* manufacturer;
    // EDID packs the three letters into five bits each, A being 1: ZTR is 26, 20, 18, and 26 ×
    // 1024 + 20 × 32 + 18 = 27282 = 0x6a92.
    uint16_t manufacturerId;
    uint16_t productCode;
    // The first row's 16909060 is 0x01020304: four different bytes, so reading them in the wrong
    // order gives another number. 0 stands for no serial number.
    uint32_t serialNumber;
    const char* serialText;
    const char* productName;
    int week;
    int year;
};

const EdidCase kCases[] = {
    {"desktop-monitor.bin", "ZTR", 0x6a92, 0x5A21, 16909060, "ZD27-000123", "Zentyr D27", 12, 2022},
    {"laptop-panel.bin", "QVL", 0x46cc, 0x1403, 23, "", "QVL Panel 156", 40, 2021},
    {"no-serial.bin", "ORV", 0x3e56, 0x0101, 0, "", "Orvanta 24", 1, 2020},
};

// The fields of edid-decode's report that name the display.
QHash<QString, QString> edidDecode(const QString& path, int* exitCode)
{
    QProcess process;
    process.start("edid-decode", {path});
    process.waitForFinished(20000);
    *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    QHash<QString, QString> fields;
    // The two literals join into one group of six labels. Only white space may precede a label, so
    // a Display Product Serial Number line cannot be taken for Serial Number.
    static const QRegularExpression line(R"(^\s*(Manufacturer|Model|Serial Number|Made in|Display Product Name|)"
                                         R"(Display Product Serial Number): (.*)$)");
    for (const QString& text : QString::fromUtf8(process.readAllStandardOutput()).split('\n')) {
        const auto match = line.match(text);
        if (match.hasMatch())
            fields.insert(match.captured(1), match.captured(2).trimmed());
    }
    // A label the report lacks has no entry, and value() then gives an empty string, which
    // AgreesWithEdidDecode counts on for missing serials.
    return fields;
}

QString quoted(const QString& text) { return "'" + text + "'"; }

}  // namespace

TEST(Edid, FixturesParseToTheirIdentity)
{
    for (const EdidCase& row : kCases) {
        SCOPED_TRACE(row.file);
        auto parsed = parseEdid(fixture(row.file));
        ASSERT_TRUE(parsed) << parsed.error().message;
        const EdidIdentity& id = parsed.value();
        EXPECT_EQ(id.manufacturer, row.manufacturer);
        EXPECT_EQ(id.manufacturerId, row.manufacturerId);
        EXPECT_EQ(id.productCode, row.productCode);
        EXPECT_EQ(id.serialNumber, row.serialNumber);
        EXPECT_EQ(id.serialText, row.serialText);
        EXPECT_EQ(id.productName, row.productName);
        EXPECT_EQ(id.week, row.week);
        EXPECT_EQ(id.year, row.year);
        // Either kind of serial counts: laptop-panel.bin has 23 and no text and must answer true,
        // no-serial.bin has 0 and no text and must answer false.
        EXPECT_EQ(id.hasSerial(), row.serialNumber != 0 || *row.serialText);
    }
}

TEST(Edid, AgreesWithEdidDecode)
{
    if (!zentyr::test::onPath("edid-decode"))
        ZENTYR_MISSING_TOOL(zentyr::test::rig::edidDecode, "");
    for (const EdidCase& row : kCases) {
        SCOPED_TRACE(row.file);
        int exitCode = 0;
        const auto fields = edidDecode(testDataPath(QString("edid/") + row.file), &exitCode);
        EXPECT_EQ(exitCode, 0);
        const EdidIdentity id = parseEdid(fixture(row.file)).value();
        EXPECT_EQ(fields.value("Manufacturer"), id.manufacturer);
        // The report gives the product code in decimal: 0x5A21 reads 23073.
        EXPECT_EQ(fields.value("Model"), QString::number(id.productCode));
        // edid-decode leaves out a serial number of 0, as we treat it as none.
        EXPECT_EQ(fields.value("Serial Number"), id.serialNumber ? QString::number(id.serialNumber) : QString());
        EXPECT_EQ(fields.value("Made in"), QString("week %1 of %2").arg(id.week).arg(id.year));
        EXPECT_EQ(fields.value("Display Product Name"), quoted(id.productName));
        EXPECT_EQ(fields.value("Display Product Serial Number"),
                  id.serialText.isEmpty() ? QString() : quoted(id.serialText));
    }
}

TEST(Edid, DamagedBlocksAreRefused)
{
    QByteArray badChecksum = fixture("desktop-monitor.bin");
    // The 128 bytes of a valid block sum to 0 modulo 256. Flipping the lowest bit moves the sum by
    // one, and byte 20 lies past the eight header bytes, so the header stays good.
    badChecksum[20] = static_cast<char>(badChecksum[20] ^ 0x01);
    QByteArray badHeader = fixture("desktop-monitor.bin");
    // A valid header starts with 0, so this also puts the checksum off by one; the message must
    // still name the header.
    badHeader[0] = 0x01;
    struct Row {
        const char* name;
        QByteArray bytes;
        const char* text;
    } rows[] = {
        {"truncated", fixture("truncated-block.bin"), "100 bytes"},
        {"empty", QByteArray(), "0 bytes"},
        {"checksum", badChecksum, "checksum"},
        {"header", badHeader, "header"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto parsed = parseEdid(row.bytes);
        ASSERT_FALSE(parsed);
        EXPECT_EQ(parsed.code(), static_cast<int>(DisplayError::BadEdid));
        // All four rows share one error code, so the text is what shows which check refused the
        // block.
        EXPECT_NE(parsed.error().message.find(row.text), std::string::npos) << parsed.error().message;
    }
}

TEST(Edid, EdidDecodeRefusesTheTruncatedBlockToo)
{
    if (!zentyr::test::onPath("edid-decode"))
        ZENTYR_MISSING_TOOL(zentyr::test::rig::edidDecode, "");
    int exitCode = 0;
    edidDecode(testDataPath("edid/truncated-block.bin"), &exitCode);
    EXPECT_NE(exitCode, 0);
}

TEST(Edid, ExtensionBlocksAfterTheBaseBlockAreIgnored)
{
    const QByteArray base = fixture("desktop-monitor.bin");
    // 128 bytes of 2 sum to 256, which is 0 modulo 256, so the added block has a good checksum of
    // its own.
    auto parsed = parseEdid(base + QByteArray(128, '\x02'));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed.value().productName, "Zentyr D27");
}
