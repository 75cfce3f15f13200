// Every writer of a whole document, as a full disk and a planted link meet it: in a child whose
// files may not grow past a few bytes the old file stays byte for byte and the writer says it
// failed; with its file a link to a pipe or a device the pipe or device is never replaced.
#include "common/base/Utils.h"
#include "common/base/WholeFile.h"
#include "common/net/ShareInfoReports.h"
#include "common/store/device/ICCSupport.h"
#include "common/store/prefs/Preferences.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/store/records/DisplayInfo.h"
#include "platform/colordevice/ColorDevice.h"
#include "platform/colordevice/DefaultProfile.h"
#include "tests/common/store/FakeDisplays.h"
#include "tests/common/store/StoreTestSupport.h"
#include "tests/support/SimulatedRig.h"
#include "tests/support/TestFiles.h"
#include "zentyrcal/tools/HistoryFile.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace zentyr {
namespace {

using store::test::FakeFacts;
using store::test::FakeGamma;
using store::test::MessageRecorder;
using test::SpecialFile;

// Well under every document below, well over a lock file's few bytes.
constexpr qint64 kSizeLimit = 128;

// What the writer told its caller.
struct Outcome {
    // The writers report in different ways, by status, message or debug text; each row of the
    // table boils its own way down to this flag.
    bool failed = false;
    QString message;  // the text the writer gave, where it gives one
};

// What the link test expects once a writer has met a link in place of its file. The full-disk test
// ignores it, since there each writer must fail alike.
enum class OnLink {
    Refused,       // the user's own file: followed, so a link to a pipe or device fails the write
    LinkReplaced,  // the program's own file: the link goes, what it led to stays
    KeptAside,     // a history that cannot be read is set aside and started afresh
};

// One row of the table both sweeping tests walk through. The path is a function because some names
// are known only once the files exist, and the functions use the fixture, so a row must not
// outlive it.
struct Writer {
    const char* name;
    OnLink onLink;
    std::function<QString()> path;   // the file the writer replaces
    std::function<Outcome()> write;  // writes a new version of it
};

// Holds what the writers need. A test calls writeFirstVersions before it uses a writer: until then
// prefs is null and openProfile has not been opened.
class WholeFileWriters : public testing::Test {
protected:
    WholeFileWriters()
    {
        // The handle in gamma must be the number given to facts, as that is how the fake display
        // is matched to its record.
        facts.add(3, "Desk");
        gamma.handle = 3;
        reports = std::make_unique<net::ShareInfoReports>(network, reportSettings());
        reports->setLocal(&reportSteps);
        // Report failures show up only as debug text, so the listener collects it for the report
        // row.
        previousListener = base::Utils::setDebugListener([this](const QString& text) { reportDebug << text; });
    }
    // The listener refers to this fixture, so it must be gone before the members are.
    ~WholeFileWriters() override { base::Utils::setDebugListener(previousListener); }

    static QString dataFolder() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }
    static QString configFolder() { return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation); }
    // A value long enough to carry any document past the size limit.
    static QString longValue(char c) { return QString(2 * kSizeLimit, QLatin1Char(c)); }

    net::ReportSettings reportSettings()
    {
        net::ReportSettings settings;
        // The report row's path is built from this same folder; the two have to change together.
        settings.preferencesFolder = configFolder() + "/Orvanta/ZentyrCal";
        settings.reportHost = QUrl("https://127.0.0.1:1");
        settings.consent = [] { return true; };
        settings.applicationVersion = "6.2.1";
        settings.system.osReleaseFile = dataFolder() + "/none";
        return settings;
    }

    // Finds the record by its ending, since the store chooses the rest of the name. The fixture
    // has one display, so the first match is enough; with no record the result is an empty string.
    QString recordPath()
    {
        const QDir folder(info.recordFolder());
        const QStringList records = folder.entryList({"*_Information.xml"}, QDir::Files | QDir::System);
        return records.isEmpty() ? QString() : folder.filePath(records.first());
    }
    QString profilePath() const { return dataFolder() + "/profiles/calibrated.icc"; }

    // The rows are built afresh at each call, but the state they work on is the fixture's. Each
    // write must be repeatable, because it runs once for the first version and again in the tests.
    std::vector<Writer> writers()
    {
        return {
            {"preferences", OnLink::Refused, [this] { return prefs->filePath(); },
             [this] {
                 // Only user messages past this count belong to this write.
                 const qsizetype told = messages.userMessages.size();
                 prefs->SetValue("Note", longValue('p'), true);
                 // Either a new user message or a WritePrefs debug block counts as failure. The
                 // blocks are searched from the beginning, not from this write on, so old ones
                 // must be cleared before the row runs again.
                 const bool failed = messages.userMessages.size() > told ||
                     std::any_of(messages.debugBlocks.cbegin(), messages.debugBlocks.cend(),
                                 [](const QString& block) { return block.startsWith("Preferences.WritePrefs"); });
                 // The store's own block ("Preferences.WritePrefs") names no path; the words do.
                 QString words;
                 for (qsizetype i = told; i < messages.userMessages.size(); ++i)
                     if (!messages.userMessages[i].text.startsWith("Preferences."))
                         words = messages.userMessages[i].text;
                 return Outcome{failed, words};
             }},
            {"display record", OnLink::Refused, [this] { return recordPath(); },
             [this] {
                 // The record writer's result is not looked at here: a new message or debug block
                 // during the two calls is what counts as failure.
                 const qsizetype before = messages.userMessages.size() + messages.debugBlocks.size();
                 info.SetValue(gamma, "Note", longValue('r'));
                 info.WriteRecord(gamma);
                 return Outcome{messages.userMessages.size() + messages.debugBlocks.size() > before, {}};
             }},
            {"history append", OnLink::KeptAside, [] { return dataFolder() + "/History/Desk_History.xml"; },
             [] {
                 const QByteArray record =
                     "<DisplayHistory><Record>" + longValue('h').toUtf8() + "</Record></DisplayHistory>";
                 // The stamp ends up in the name of a history set aside, which the link test looks
                 // for as ".damaged-stamp".
                 const auto appended =
                     tools::appendHistoryRecord(dataFolder() + "/History", "Desk_History.xml", record, "stamp");
                 return Outcome{!appended.ok(),
                                appended.ok() ? QString() : QString::fromStdString(appended.error().message)};
             }},
            {"DisplayProfiles.json", OnLink::Refused, [] { return colordevice::ProfileStore::defaultFile(); },
             [this] {
                 const base::Status set =
                     rig.colorDevice().setCustomProfile(rig.display().uuid, assignedProfile).status;
                 return Outcome{!set.ok(), set.ok() ? QString() : QString::fromStdString(set.error().message)};
             }},
            {"ICC_UpdateProfile", OnLink::Refused, [this] { return profilePath(); },
             [this] {
                 // Open from the first version: the update writes from memory to where it came from.
                 const int64_t status = store::ICCSupport::ICC_UpdateProfile(openProfile);
                 // This writer gives a bare status code, so there is no text for the link test to
                 // check.
                 return Outcome{status != 0, {}};
             }},
            {"default profile", OnLink::LinkReplaced, [] { return dataFolder() + "/DefaultProfiles/desk.icc"; },
             [] {
                 const base::Status written =
                     colordevice::writeDefaultProfile(dataFolder() + "/DefaultProfiles/desk.icc", longValue('d'));
                 return Outcome{!written.ok(),
                                written.ok() ? QString() : QString::fromStdString(written.error().message)};
             }},
            {"report", OnLink::Refused, [] { return configFolder() + "/Orvanta/ZentyrCal/ShareInfo/Report.xml"; },
             [this] {
                 // The note travels through ReportSteps into the document and makes it long enough
                 // to hit the limit. The debug text is cleared first, so whatever is there
                 // afterwards came from this write.
                 reportSteps.note = longValue('x');
                 reportDebug.clear();
                 reports->WriteFile(nullptr, "Report", nullptr);
                 return Outcome{!reportDebug.isEmpty(), {}};
             }},
        };
    }

    // The first version of every file, written as the programs write them.
    void writeFirstVersions()
    {
        // The order matters: the preferences row dereferences prefs, a record must exist before it
        // is written, and the profile must be on disk before it can be opened.
        prefs = std::make_unique<store::Preferences>("Orvanta", "WriterTest", "Preferences");
        ASSERT_TRUE(info.UpdateRecord(gamma).ok());
        info.WriteRecord(gamma);
        ASSERT_TRUE(QDir().mkpath(dataFolder() + "/profiles"));
        ASSERT_TRUE(colordevice::writeDefaultProfile(profilePath(), "Calibrated").ok());
        ASSERT_EQ(store::ICCSupport::ICC_OpenProfile(profilePath(), openProfile), 0);
        // A separate copy, because the ICC_UpdateProfile row rewrites calibrated.icc and the link
        // test removes it, while the assigned profile has to stay readable.
        assignedProfile = dataFolder() + "/profiles/assigned.icc";
        ASSERT_TRUE(QFile::copy(profilePath(), assignedProfile));
        for (const Writer& writer : writers()) {
            // Each writer must succeed once without a limit or a link, so a failure in the tests
            // can be put down to those.
            const Outcome first = writer.write();
            ASSERT_FALSE(first.failed) << writer.name << ": " << first.message.toStdString();
            ASSERT_TRUE(QFileInfo(writer.path()).isFile()) << writer.name;
        }
        messages.userMessages.clear();
        messages.debugBlocks.clear();
    }

    // The smallest local part a report can be built from: a type and one note, whose length the
    // report row controls.
    class ReportSteps : public net::ShareInfoLocal {
    public:
        void WriteType(QDomDocument& document, QDomElement& root, bool) override
        {
            net::AddTextElement(document, root, "ReportType", "WriterTest");
        }
        void CreateRecord(QDomDocument& document, QDomElement& root, const store::RecordGamma*,
                          const QDomDocument*) override
        {
            net::AddTextElement(document, root, "Note", note);
        }
        QString note = "first";
    };

    MessageRecorder messages;
    FakeFacts facts;
    store::DisplayInfo info{facts, store::kCompanyFolder, store::kCalibrationFolder};
    FakeGamma gamma;
    std::unique_ptr<store::Preferences> prefs;
    test::SimulatedRig rig;
    QNetworkAccessManager network;
    ReportSteps reportSteps;
    // Declared after network and reportSteps, so it is destroyed before them; it holds a pointer
    // to reportSteps.
    std::unique_ptr<net::ShareInfoReports> reports;
    QStringList reportDebug;
    base::Utils::DebugListener previousListener;
    store::ICCProfile openProfile;
    QString assignedProfile;
};

// Hidden and special entries are listed too, so a leftover temporary file with a dot name is
// noticed. Sorting makes two listings comparable.
QStringList namesBeside(const QString& path)
{
    QStringList names =
        QFileInfo(path).dir().entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

TEST_F(WholeFileWriters, AFullDiskKeepsEveryOldFileByteForByteAndFailsTheWrite)
{
    writeFirstVersions();
    store::resetUnsavedSettingsNotice();
    for (const Writer& writer : writers()) {
        SCOPED_TRACE(writer.name);
        const QString path = writer.path();
        const QByteArray old = test::readFile(path);
        const QStringList beside = namesBeside(path);
        // The write runs in a child process, so its messages and changes in memory stay there and
        // only the flag comes back. Changes on disk are seen by the parent, which compares the
        // files afterwards.
        const std::optional<bool> failed = test::inChildUnderSizeLimit(kSizeLimit, [&] {
            const Outcome outcome = writer.write();
            return outcome.failed;
        });
        ASSERT_TRUE(failed.has_value()) << "the child died";
        EXPECT_TRUE(*failed) << "the write reported success";
        EXPECT_EQ(test::readFile(path), old);
        EXPECT_EQ(namesBeside(path), beside) << "a temporary file was left behind";
    }
}

TEST_F(WholeFileWriters, APreferencesWriteThatFailsTellsTheUserOnce)
{
    writeFirstVersions();
    // The words are given once until this is reset; a notice given earlier in the process would
    // otherwise make the count zero.
    store::resetUnsavedSettingsNotice();
    const QByteArray old = test::readFile(prefs->filePath());
    const std::optional<bool> toldOnce = test::inChildUnderSizeLimit(kSizeLimit, [&] {
        // Three attempts to save, with two different values, must yield the words exactly once.
        prefs->SetValue("Note", longValue('a'), true);
        prefs->SetValue("Note", longValue('b'), true);
        prefs->WriteFile();
        // Beside the store's block, once: the words.
        const QString words = "The settings could not be saved (cannot write " + prefs->filePath() + ":";
        // Counted inside the child, since the recorded messages are lost when it ends.
        return std::count_if(messages.userMessages.cbegin(), messages.userMessages.cend(),
                             [&](const auto& message) { return message.text.startsWith(words); }) == 1;
    });
    ASSERT_TRUE(toldOnce.has_value());
    EXPECT_TRUE(*toldOnce);
    EXPECT_EQ(test::readFile(prefs->filePath()), old);
}

TEST_F(WholeFileWriters, ALinkToAPipeOrADeviceNeverReplacesIt)
{
    writeFirstVersions();
    for (const SpecialFile kind : {SpecialFile::Fifo, SpecialFile::Device}) {
        for (const Writer& writer : writers()) {
            // Taken before the file is removed: the record's path is found by listing the folder
            // and would be empty afterwards.
            const QString path = writer.path();
            SCOPED_TRACE(std::string(writer.name) + (kind == SpecialFile::Fifo ? " to a pipe" : " to a device"));
            if (kind == SpecialFile::Fifo && std::string(writer.name) == "DisplayProfiles.json")
                continue;  // its reader opens the store before the write is reached
            const QString special = dataFolder() + "/special";
            QFile::remove(special);
            // The later check uses the kind the helper reports as made, not the one asked for.
            const std::optional<SpecialFile> made = test::makeSpecialFile(special, kind);
            ASSERT_TRUE(made.has_value());
            // QFile::link does not overwrite an existing file, so the regular one has to go first.
            ASSERT_TRUE(QFile::remove(path));
            ASSERT_TRUE(QFile::link(special, path));

            const Outcome outcome = writer.write();
            EXPECT_TRUE(test::isSpecialFile(special, *made)) << "the special file was replaced";
            switch (writer.onLink) {
            case OnLink::Refused:
                // The record store names a record it cannot read once a run: the pipe row told.
                if (!(kind == SpecialFile::Device && std::string(writer.name) == "display record")) {
                    EXPECT_TRUE(outcome.failed);
                }
                EXPECT_TRUE(QFileInfo(path).isSymLink());
                if (!outcome.message.isEmpty()) {
                    // The words must name the path the user knows, the link itself, not only what
                    // it leads to.
                    EXPECT_TRUE(outcome.message.contains(path)) << outcome.message.toStdString();
                }
                break;
            case OnLink::LinkReplaced:
                EXPECT_FALSE(outcome.failed) << outcome.message.toStdString();
                // isFile follows links, so the second check is needed to show that the link itself
                // is gone.
                EXPECT_TRUE(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
                break;
            case OnLink::KeptAside:
                EXPECT_FALSE(outcome.failed) << outcome.message.toStdString();
                EXPECT_TRUE(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
                EXPECT_TRUE(QFileInfo(path + ".damaged-stamp").isSymLink()) << "the link kept aside";
                // The pass for the other kind sets its link aside under the same name, so this one
                // must be cleared away.
                QFile::remove(path + ".damaged-stamp");
                break;
            }
            // The next row starts from a regular file again.
            QFile::remove(path);
            QFile::remove(special);
            // A WritePrefs block left from the refused write would make the preferences row report
            // failure again below.
            messages.userMessages.clear();
            messages.debugBlocks.clear();
            // With nothing at the path, the writer must create the file anew, which also shows
            // that a refusal does not stop later writes.
            const Outcome again = writer.write();
            ASSERT_FALSE(again.failed) << again.message.toStdString();
        }
    }
}

}  // namespace
}  // namespace zentyr
