// The uncorrected readings file: one line per call in the program's data folder, full stops
// whatever the locale, appended in order, and the message when the file cannot be opened.
#include "tests/zentyrcal/pages/PlaceSensorFixture.h"

#include "zentyrcal/app/App.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cstring>
#include <vector>

namespace zentyr::pages::test {
namespace {

// Hands out fixed readings with a count chosen separately, so a test can announce a count, such as
// -1, that the readings do not match.
class Ramp : public BlueRampSource {
public:
    explicit Ramp(std::vector<colour::XYZColor> readings, int32_t count)
        : m_readings(std::move(readings)), m_count(count)
    {
    }
    // A null buffer gets the count and time stamp alone, which lets a caller learn the size before
    // it allocates.
    void GetUncorrectedRampBlu(int32_t& count, int32_t& timeStamp, std::byte* buffer) const override
    {
        count = m_count;
        timeStamp = 4242;
        if (!buffer)
            return;
        // Goes by the readings held, not by the announced count, so the buffer needs 24 bytes
        // (three doubles) for each reading.
        for (size_t i = 0; i < m_readings.size(); ++i) {
            const double xyz[3] = {m_readings[i].X, m_readings[i].Y, m_readings[i].Z};
            std::memcpy(buffer + i * sizeof xyz, xyz, sizeof xyz);
        }
    }

private:
    std::vector<colour::XYZColor> m_readings;
    int32_t m_count;
};

class ReadingsFile : public PlaceSensor {
protected:
    // The default locale is shared by the whole process; without this reset the German one would
    // carry over into later tests.
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        PlaceSensor::TearDown();
    }
    // The marker tells a missing file from an empty one.
    QByteArray contents()
    {
        QFile file(app::App::writableAppFolder() + CAL_PlaceSensor::kReadingsFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }
    QStringList messages() { return messagesOf(ui::DialogKind::Message); }
};

TEST_F(ReadingsFile, LinesOfTheBlueRamp)
{
    CAL_PlaceSensor& p = reachFrom(21, 0);
    EXPECT_TRUE(p.readingsFilePath().startsWith(home.path()));
    EXPECT_EQ(QFileInfo(p.readingsFilePath()).absolutePath() + "/", app::App::writableAppFolder());
    // A count of zero still writes a line, the bare word with no comma after it.
    p.LogReading(Ramp({}, 0));
    EXPECT_EQ(contents(), "profile\n");
    // German writes decimals with a comma, which would be confused with the separator between
    // values.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Four decimals, rounded: 1234.56789 gives 1234.5679 and 0.00004 gives 0.0000.
    p.LogReading(Ramp({{1234.56789, -0.5, 0.00004}, {2, 3.25, 1000}}, 2));
    EXPECT_EQ(contents(), "profile\nprofile,1234.5679,-0.5000,0.0000,2.0000,3.2500,1000.0000\n");
    // A negative count adds no line and raises no message, even though a reading is there.
    p.LogReading(Ramp({{1, 2, 3}}, -1));
    EXPECT_EQ(contents(), "profile\nprofile,1234.5679,-0.5000,0.0000,2.0000,3.2500,1000.0000\n");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(CAL_PlaceSensor::XYZ2Str({0.1, 22.22226, 3}), "0.1000,22.2223,3.0000");
}

TEST_F(ReadingsFile, EarlierContentStays)
{
    CAL_PlaceSensor& p = reachFrom(21, 0);
    // QFile creates the file but not its folder.
    QDir().mkpath(app::App::writableAppFolder());
    QFile before(p.readingsFilePath());
    ASSERT_TRUE(before.open(QIODevice::WriteOnly));
    before.write("kept line\n");
    before.close();
    p.LogReading(Ramp({{1, 2, 3}}, 1));
    EXPECT_EQ(contents(), "kept line\nprofile,1.0000,2.0000,3.0000\n");
}

TEST_F(ReadingsFile, AnUnwritableDataFolderShowsTheMessageAndCreatesNothing)
{
    CAL_PlaceSensor& p = reachFrom(21, 0);
    // A plain file where the data folder should be: no folder can be made (permissions would
    // not stop a test run as root).
    QString folder = app::App::writableAppFolder();
    // The folder name ends in a slash, which has to go before it can name a plain file.
    folder.chop(1);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).absolutePath()));
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Queued before the call, so that the message box finds its answer waiting.
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    p.LogReading(Ramp({{1, 2, 3}}, 1));
    EXPECT_EQ(messages(), QStringList{"Cal_PlaceSensor.LogReading: Unable to create/open log file"});
    EXPECT_FALSE(QFile::exists(p.readingsFilePath()));
}

TEST_F(ReadingsFile, NothingIsWrittenBesideTheProgram)
{
    EXPECT_FALSE(QFile::exists(QCoreApplication::applicationDirPath() + "/" + CAL_PlaceSensor::kReadingsFile));
}

}  // namespace
}  // namespace zentyr::pages::test
