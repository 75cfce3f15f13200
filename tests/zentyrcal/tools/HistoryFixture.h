/*
 * Hands the history writer a set of callbacks that read the fixture's members at call time, so a
 * test changes a member such as now or hasGamma and the next write sees it. writeGray adds one
 * record, filePath derives its place from the same members, and fileBytes and parsed bring it back
 * for checking. Base folder, files and doubles belong to one test and go with its fixture.
 */
#pragma once
// A history writer over doubles of the display object and sensor, writing into a temporary
// preferences folder, and the document read back with QDom (not the writer's code).
#include "common/ui/ScriptedDialogService.h"
#include "tests/zentyrcal/engine/EngineDoubles.h"
#include "zentyrcal/tools/DisplayHistory.h"
#include "zentyrcal/tools/HistoryFile.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace zentyr::test {

class HistoryFixture : public testing::Test {
protected:
    // The callbacks hold this, so a copy of sources must not outlive the fixture. The architecture
    // and application texts are set once here, so a test that varies them changes sources itself.
    HistoryFixture()
    {
        gamma.handle = 7;
        sources.gamma = [this]() -> std::unique_ptr<plugins::IGamma> {
            return hasGamma ? std::make_unique<FakeGamma>(gamma) : nullptr;
        };
        sources.sensor = [this]() -> std::unique_ptr<plugins::ISensor> {
            return hasSensor ? std::make_unique<FakeSensor>(sensor) : nullptr;
        };
        sources.displayName = [this](display::DisplayId) { return displayName; };
        // With hasRecord off, each key gets the same fixed text; with it on, a key not in the map
        // gives a null string.
        sources.recordValue = [this](const plugins::IGamma&, const QString& key) {
            if (!hasRecord)
                return QStringLiteral("DisplayInfo.GetValue");
            const auto found = record.find(key);
            return found == record.end() ? QString() : found->second;
        };
        sources.baseFolder = [this] { return base; };
        sources.computerName = [this] { return computer; };
        sources.now = [this] { return now; };
        sources.cpuArchitecture = "x86_64";
        sources.applicationName = "ZentyrCal";
        sources.applicationVersion = "5.2.1 (build 14)";
        sources.dialogs = &dialogs;
    }
    QString folder() const { return base + "/" + tools::historyFolderName(sources.cpuArchitecture); }
    QString filePath() const { return folder() + "/" + tools::historyFileName(computer, displayName); }
    QByteArray fileBytes() const
    {
        QFile file(filePath());
        // A file that cannot be opened reads the same as an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A gray-only calibration record with last index `last`.
    void writeGray(int64_t last = 15, int64_t process = tools::kHistoryCalibration)
    {
        // The default last of 15 gives 16 grays, from 0, 0, 0 to 15, 30, 45, since last is an
        // index and not a count.
        std::vector<XYZ> gray;
        for (int64_t i = 0; i <= last; ++i)
            gray.push_back({double(i), double(i) * 2, double(i) * 3});
        tools::DisplayHistory(sources).WriteFile(process, {0.1, 0.2, 0.3}, {95.047, 100, 108.883}, {41, 21, 2},
                                                 {36, 72, 12}, {18, 7, 95}, 0, {}, 0, {}, 0, {}, last, gray);
    }
    static QDomDocument parsed(const QByteArray& bytes)
    {
        QDomDocument document;
        QString error;
        int line = 0;
        // A parse error fails the test but does not stop it: the caller goes on with what the
        // document holds.
        EXPECT_TRUE(document.setContent(bytes, &error, &line)) << error.toStdString() << " at " << line;
        return document;
    }

    QTemporaryDir temporary;
    // Built from temporary, which must therefore stay declared before it.
    QString base = temporary.path() + "/Orvanta/ZentyrCal";
    QString computer = "lab-3", displayName = "Studio 27";
    QDateTime now{QDate(2026, 12, 19), QTime(10, 30, 5)};
    bool hasGamma = true, hasSensor = true, hasRecord = true;
    FakeGamma gamma;
    FakeSensor sensor;
    std::map<QString, QString> record{{"Manufacturer", "Orvanta"}, {"Model", "ZX27"},
                                      {"DisplayName", "Studio"},   {"DisplayType", "1"},
                                      {"DisplayTechnology", "2"},  {"BacklightTechnology", "3"}};
    ui::ScriptedDialogService dialogs;
    tools::HistorySources sources;
};

}  // namespace zentyr::test
