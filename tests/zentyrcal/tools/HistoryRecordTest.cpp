// One history record as a reader sees it: the 32 elements by position and their values, the
// ramps' patch levels, the XYZ texts under any locale, and the file's place and name.
#include "tests/zentyrcal/tools/HistoryFixture.h"

#include "common/base/RuntimeExceptions.h"

#include <QLocale>

using namespace zentyr;
using namespace zentyr::test;

namespace {

// The comparison with a record's children goes by index, so the order here is part of the file
// format. Adding or moving an element means changing this list and the two literal 32s in the
// first test together, since the loop bound is not taken from the array.
const char* const kElements[] = {"Version",
                                 "DateCreated",
                                 "TimeCreated",
                                 "SerialNumber",
                                 "Manufacturer",
                                 "ModelName",
                                 "DisplayName",
                                 "ComputerName",
                                 "DisplayType",
                                 "DisplayTechnology",
                                 "BacklightTechnology",
                                 "ApplicationID",
                                 "ApplicationVersion",
                                 "Platform",
                                 "Process",
                                 "VisualOrMeasured",
                                 "SensorType",
                                 "SensorVersion",
                                 "SensorSerialNumber",
                                 "Black",
                                 "White",
                                 "Red",
                                 "Green",
                                 "Blue",
                                 "RedCount",
                                 "GrnCount",
                                 "BluCount",
                                 "WhiCount",
                                 "RedRamp",
                                 "GrnRamp",
                                 "BluRamp",
                                 "WhiRamp"};

// The fixture keeps the latest parse in a member, so a test can look at the root and at whitespace
// after lastRecord() has handed back a single record. A later call replaces that parse.
class HistoryRecordTest : public HistoryFixture {
protected:
    // Reads the file from disk anew on each call, so it shows what the latest write left there.
    // New records go at the end of the root, which makes the last child element the one just
    // written.
    QDomElement lastRecord()
    {
        document = parsed(fileBytes());
        return document.documentElement().lastChildElement();
    }
    // A missing element also reads as empty text, because a null QDomElement has none. An expected
    // empty value such as SerialNumber therefore proves nothing about presence; the check of tag
    // names by position does that.
    static QString child(const QDomElement& record, const char* name) { return record.firstChildElement(name).text(); }
    // Walks the tree depth first and stops at the first text node that is empty after trimming.
    // Real values such as "Studio 27" contain spaces but survive the trim, so they do not count.
    static bool hasWhitespaceNode(const QDomNode& node)
    {
        for (QDomNode n = node.firstChild(); !n.isNull(); n = n.nextSibling())
            if ((n.isText() && n.toText().data().trimmed().isEmpty()) || hasWhitespaceNode(n))
                return true;
        return false;
    }
    QDomDocument document;
};

TEST_F(HistoryRecordTest, TheRecordHoldsTheElementsInTheirPlacesWithTheirValues)
{
    writeGray();
    const QDomElement record = lastRecord();
    EXPECT_EQ(document.documentElement().tagName(), "DisplayHistory");
    EXPECT_EQ(document.documentElement().attribute("DisplayName"), "Studio 27");
    EXPECT_EQ(record.tagName(), "Record");
    // The expected date and time are formatted here with the system locale's short format instead
    // of being written out as literals, so the test holds on machines with different regional
    // settings.
    const QLocale locale = QLocale::system();
    const QString date = locale.toString(now.date(), QLocale::ShortFormat),
                  time = locale.toString(now.time(), QLocale::ShortFormat);
    EXPECT_EQ(record.attribute("DateTime"), date + " " + time);
    const QDomNodeList children = record.childNodes();
    // childNodes() counts text nodes as well as elements, so 32 also rules out indentation between
    // the elements. The assertion ends the test before the loop could index into a list of another
    // length.
    ASSERT_EQ(children.size(), 32);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(children.at(i).toElement().tagName(), kElements[i]) << i;
    // The display technology, backlight, primary colour, green and blue count and ramp elements
    // have no value here; for them this test checks the position alone. A count is the ramp's last
    // index plus one, so 16 for WhiCount stands for a last index of 15.
    const std::pair<const char*, QString> values[] = {{"Version", "3"},
                                                      {"DateCreated", date},
                                                      {"TimeCreated", time},
                                                      {"SerialNumber", ""},
                                                      {"Manufacturer", "Orvanta"},
                                                      {"ModelName", ""},
                                                      {"DisplayName", "Studio"},
                                                      {"ComputerName", "lab-3"},
                                                      {"DisplayType", "1"},
                                                      {"ApplicationID", "ZentyrCal"},
                                                      {"ApplicationVersion", "5.2.1 (build 14)"},
                                                      {"Platform", "1"},
                                                      {"Process", "1"},
                                                      {"VisualOrMeasured", "1"},
                                                      {"SensorType", "1"},
                                                      {"SensorVersion", "V1.2"},
                                                      {"SensorSerialNumber", "SN-42"},
                                                      {"Black", "0.100000;0.200000;0.300000"},
                                                      {"White", "95.047000;100.000000;108.883000"},
                                                      {"RedCount", "1"},
                                                      {"WhiCount", "16"}};
    for (const auto& [name, value] : values)
        EXPECT_EQ(child(record, name), value) << name;
    EXPECT_FALSE(hasWhitespaceNode(document));
    // The file ends exactly at the closing tag, without a trailing line break.
    EXPECT_TRUE(fileBytes().endsWith("</DisplayHistory>"));
}

TEST_F(HistoryRecordTest, TheRunKindSensorModeAndMissingRecordAreWrittenAsTheyAre)
{
    // The three inputs vary together so that each output is seen to follow its own source.
    // VisualOrMeasured is one above luminanceMode in these rows: mode 0 is written as "1" and mode
    // 1 as "2", while process and sensorType are written unchanged.
    struct Row {
        const char* name;
        int64_t process, luminanceMode;
        int32_t sensorType;
        bool hasRecord;
        const char *visual, *manufacturer;
    };
    const Row rows[] = {{"calibration, visual, ZentyrC", 1, 0, 1, true, "1", "Orvanta"},
                        {"profiling, measured, base sensor", 3, 1, 0, true, "2", "Orvanta"},
                        {"validation, no display record", 4, 1, 1, false, "2", "DisplayInfo.GetValue"}};
    for (const Row& row : rows) {
        // These settings live in the fixture and carry over from one round to the next, so each
        // round assigns all three before it writes.
        gamma.luminanceMode = row.luminanceMode;
        sensor.sensorType = row.sensorType;
        hasRecord = row.hasRecord;
        writeGray(15, row.process);
        const QDomElement record = lastRecord();
        EXPECT_EQ(child(record, "Process"), QString::number(row.process)) << row.name;
        EXPECT_EQ(child(record, "VisualOrMeasured"), row.visual) << row.name;
        EXPECT_EQ(child(record, "SensorType"), QString::number(row.sensorType)) << row.name;
        // Without a display record, the seven elements that describe the display carry the literal
        // text DisplayInfo.GetValue instead of being left out, which keeps the later elements in
        // their places.
        for (const char* key : {"SerialNumber", "Manufacturer", "ModelName", "DisplayName", "DisplayType",
                                "DisplayTechnology", "BacklightTechnology"})
            if (!row.hasRecord) {
                EXPECT_EQ(child(record, key), "DisplayInfo.GetValue") << row.name << key;
            }
        EXPECT_EQ(child(record, "Manufacturer"), row.manufacturer) << row.name;
    }
}

TEST_F(HistoryRecordTest, RampEntriesAreNamedByTheirPatchLevels)
{
    // last is the index of the final ramp sample, not the number of samples: 7 means eight
    // patches.
    struct Row {
        int64_t last;
        std::vector<int64_t> levels;
    };
    std::vector<int64_t> fifteen, sixteen;
    for (int64_t l = 15; l <= 255; l += 16)
        fifteen.push_back(l);
    // Eight entries step by 32 from 31 to 255. Ten entries do not divide the range evenly: the
    // gaps alternate between 25 and 26 and the last level is 254, so code that reads a ramp must
    // not expect it to end at 255. A last index of 0 writes no entries although its count is 1,
    // and -1 gives an empty ramp with count 0.
    const Row rows[] = {{15, fifteen},
                        {7, {31, 63, 95, 127, 159, 191, 223, 255}},
                        {9, {24, 49, 75, 100, 126, 152, 177, 203, 228, 254}},
                        {0, {}},
                        {-1, {}}};
    for (const Row& row : rows) {
        writeGray(row.last);
        const QDomElement ramp = lastRecord().firstChildElement("WhiRamp");
        std::vector<int64_t> levels;
        for (QDomElement entry = ramp.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
            EXPECT_TRUE(entry.tagName().startsWith('W'));
            // An entry's tag is the ramp's letter followed by its level, so dropping one character
            // leaves the number: "W31" gives 31. A tag without a valid number converts to 0 and
            // fails the comparison below.
            levels.push_back(entry.tagName().mid(1).toLongLong());
        }
        EXPECT_EQ(levels, row.levels) << row.last;
        EXPECT_EQ(child(lastRecord(), "WhiCount"), QString::number(row.last + 1)) << row.last;
    }
    // The first argument is the last index and the second the position, so these are the two ends
    // of a ramp of 17 entries: 14 and 254.
    EXPECT_EQ(tools::DisplayHistory::rampLevel(16, 0), 14);
    EXPECT_EQ(tools::DisplayHistory::rampLevel(16, 16), 254);
    writeGray(15);
    EXPECT_EQ(lastRecord().firstChildElement("WhiRamp").firstChildElement("W31").text(), "1.000000;2.000000;3.000000");
}

TEST_F(HistoryRecordTest, AGrayBalancedRecordHasFourRamps)
{
    std::vector<XYZ> samples(8, XYZ{1, 2, 3});
    // Each ramp is passed as a last index followed by its samples, in the order red, green, blue,
    // white. Index 7 goes with eight samples.
    tools::DisplayHistory(sources).WriteFile(1, {}, {}, {}, {}, {}, 7, samples, 7, samples, 7, samples, 7, samples);
    const QDomElement record = lastRecord();
    for (const char* ramp : {"RedRamp", "GrnRamp", "BluRamp", "WhiRamp"}) {
        const QDomElement element = record.firstChildElement(ramp);
        EXPECT_EQ(element.childNodes().size(), 8) << ramp;
        // The tag prefix is the first letter of the ramp's own name, so RedRamp runs from R31 to
        // R255, the same levels as an eight-entry white ramp.
        EXPECT_EQ(element.firstChildElement().tagName(), QString(ramp[0]) + "31");
        EXPECT_EQ(element.lastChildElement().tagName(), QString(ramp[0]) + "255");
    }
    for (const char* count : {"RedCount", "GrnCount", "BluCount", "WhiCount"})
        EXPECT_EQ(child(record, count), "8");
}

TEST_F(HistoryRecordTest, XYZTextsUseAPointUnderEveryLocale)
{
    // The default locale belongs to the whole process, so it is saved here and put back at the
    // end; otherwise later tests would run under de_DE. The checks in the loop are EXPECT and not
    // ASSERT so that a failure still reaches the restoring line.
    const QLocale before;
    // German writes a decimal comma, which would show up here if the conversion followed the
    // default locale.
    for (const char* locale : {"en_US", "de_DE"}) {
        QLocale::setDefault(QLocale(locale));
        EXPECT_EQ(tools::DisplayHistory::XYZ2Str({95.047, 100, 108.883}), "95.047000;100.000000;108.883000") << locale;
        EXPECT_EQ(tools::DisplayHistory::XYZ2Str({0.5, 120.25, -1.5}), "0.500000;120.250000;-1.500000") << locale;
    }
    QLocale::setDefault(before);
}

TEST_F(HistoryRecordTest, FileNamesLoseThePathCharactersOnly)
{
    struct Row {
        const char *computer, *display, *file;
    };
    // The name is computer, underscore, display, then _History.xml. A display name made up
    // entirely of removed characters leaves its place empty, hence the two underscores in the last
    // row. Dots stay: within the longer name, ".." is no longer a path step.
    const Row rows[] = {{"lab-3", "Studio 27", "lab-3_Studio 27_History.xml"},
                        {"lab-3", "A/B:1", "lab-3_AB1_History.xml"},
                        {"-computerName-", "X", "-computerName-_X_History.xml"},
                        {"lab-3", "..", "lab-3_.._History.xml"},
                        {"lab-3", "\\/:*?\"<>|", "lab-3__History.xml"}};
    for (const Row& row : rows)
        EXPECT_EQ(tools::historyFileName(row.computer, row.display), row.file) << row.display;

    displayName = "A/B:1";
    writeGray();
    EXPECT_TRUE(QFile::exists(folder() + "/lab-3_AB1_History.xml"));
    // The cleaning applies to the file name alone; the root attribute keeps the display's name in
    // full, slash and colon included.
    EXPECT_EQ(parsed(fileBytes()).documentElement().attribute("DisplayName"), "A/B:1");
    displayName = "..";
    writeGray();
    EXPECT_TRUE(QFile::exists(folder() + "/lab-3_.._History.xml")) << "inside the folder";
}

TEST_F(HistoryRecordTest, AnArmComputerKeepsItsOwnFolder)
{
    EXPECT_EQ(tools::historyFolderName("arm64"), "DisplayHistory_ARM");
    EXPECT_EQ(tools::historyFolderName("x86_64"), "DisplayHistory");
    writeGray();
    // Both architectures use the same file name, so the separate folders are what keeps their
    // records apart. The bytes saved here show that the second write did not reach the first file.
    const QByteArray intel = fileBytes();
    sources.cpuArchitecture = "arm64";
    writeGray();
    EXPECT_TRUE(QFile::exists(base + "/DisplayHistory_ARM/lab-3_Studio 27_History.xml"));
    QFile other(base + "/DisplayHistory/lab-3_Studio 27_History.xml");
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), intel) << "the other folder's file is not touched";
}

TEST_F(HistoryRecordTest, AFailureRaisesAndLeavesTheFileAsItWas)
{
    writeGray();
    const QByteArray before = fileBytes();
    // Three samples against a last index of 5, which needs six.
    std::vector<XYZ> shortRamp(3);
    struct Row {
        const char* name;
        std::function<void()> arrange;
        std::function<void()> write;
    };
    const Row rows[] = {
        {"no display object", [this] { hasGamma = false; }, [this] { writeGray(); }},
        {"no sensor object", [this] { hasSensor = false; }, [this] { writeGray(); }},
        {"a ramp shorter than its last index", [] {},
         [&] { tools::DisplayHistory(sources).WriteFile(1, {}, {}, {}, {}, {}, 0, {}, 0, {}, 0, {}, 5, shortRamp); }},
    };
    for (const Row& row : rows) {
        // Each row switches off one source, so both are restored first; otherwise the second row
        // would still lack the display object and could pass for the wrong reason.
        hasGamma = hasSensor = true;
        row.arrange();
        EXPECT_THROW(row.write(), base::RuntimeException) << row.name;
        // Byte equality means a failed write may neither append part of a record nor truncate the
        // file, so the inputs have to be checked before the file is changed.
        EXPECT_EQ(fileBytes(), before) << row.name;
    }
    hasGamma = hasSensor = true;
    QFile::remove(filePath());
    // The folder must be gone before a plain file can take its name.
    QDir(folder()).removeRecursively();
    // A file where the folder should be: the folder cannot be made.
    QFile blocker(folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(writeGray(), base::RuntimeException);
    // The obstacle is still a plain file afterwards: the writer reports the failure and does not
    // clear the path by itself.
    EXPECT_TRUE(QFileInfo(folder()).isFile());
}

}  // namespace
