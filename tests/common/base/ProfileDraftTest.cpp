// Where a profile's draft is written: never in the profile folder, where the desktop's profile
// stores register every file that appears, whatever $TMPDIR says or a link above the drafts
// folder leads to; drafts a killed save left are removed at start with one line for them all.
#include "common/base/AppFolders.h"
#include "common/base/ProfileDraft.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <sys/stat.h>

using namespace zentyr::base;

namespace {

QString profileFolder() { return QDir::homePath() + "/.local/share/icc"; }
QString draftsFolder() { return QDir::cleanPath(dataFolder("ProfileDrafts")); }

// Whether the file's real folder is the profile folder or lies in it.
bool inTheProfileFolder(const QString& file)
{
    const QString real = QFileInfo(QFileInfo(file).absolutePath()).canonicalFilePath();
    const QString profiles = QFileInfo(profileFolder()).canonicalFilePath();
    return real == profiles || real.startsWith(profiles + "/");
}

// $TMPDIR as the case sets it, and as it was afterwards.
class TemporaryFolderSetting {
public:
    explicit TemporaryFolderSetting(const std::optional<QString>& value) : m_previous(qgetenv("TMPDIR"))
    {
        if (value)
            qputenv("TMPDIR", QFile::encodeName(*value));
    }
    ~TemporaryFolderSetting() { qputenv("TMPDIR", m_previous); }

private:
    QByteArray m_previous;
};

void clearDrafts()
{
    const QString company = QFileInfo(draftsFolder()).path();
    ::chmod(QFile::encodeName(draftsFolder()).constData(), 0700);
    if (QFileInfo(company).isSymLink())
        QFile::remove(company);
    QDir(company).removeRecursively();
}

}  // namespace

TEST(ProfileDraft, TheDraftIsNeverWrittenInTheProfileFolder)
{
    const QString missing = QDir::homePath() + "/no such folder/tmp";
    const QString insideProfiles = profileFolder() + "/tmp";
    const auto refuseDrafts = [] {
        return QDir().mkpath(draftsFolder()) && ::chmod(QFile::encodeName(draftsFolder()).constData(), 0) == 0;
    };
    const struct {
        const char* name;
        std::optional<QString> temporary;  // $TMPDIR; none: as the test runs
        std::function<bool()> setUp;
        QString failure;  // empty: a draft is written, outside the profile folder
    } cases[] = {
        {"the drafts folder a private folder of ours", std::nullopt, [] { return true; }, {}},
        {"a $TMPDIR that does not stand, the drafts folder refused", missing, refuseDrafts,
         "No folder takes the profile's draft: \"" + draftsFolder() + "\": its mode is 0000, not 0700; \"" + missing +
             "\": No such file or directory"},
        {"a $TMPDIR in the profile folder, the drafts folder refused", insideProfiles,
         [&] { return QDir().mkpath(insideProfiles) && refuseDrafts(); }, {}},
        {"the company folder a link into the profile folder", std::nullopt,
         [] {
             const QString company = QFileInfo(draftsFolder()).path();
             return QDir().mkpath(profileFolder() + "/Orvanta") &&
                 QFile::link(profileFolder() + "/Orvanta", company);
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearDrafts();
        QDir(profileFolder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(profileFolder()));
        const TemporaryFolderSetting temporary(c.temporary);
        ASSERT_TRUE(c.setUp());
        {
            ProfileDraft draft(profileFolder());
            EXPECT_EQ(draft.failure().toStdString(), c.failure.toStdString());
            if (c.failure.isEmpty()) {
                ASSERT_FALSE(draft.path().isEmpty());
                EXPECT_TRUE(draft.write("a profile's bytes").ok());
                EXPECT_FALSE(inTheProfileFolder(draft.path())) << draft.path().toStdString();
                EXPECT_TRUE(draft.putInPlace(profileFolder() + "/Office.icc").ok());
            } else {
                EXPECT_TRUE(draft.path().isEmpty()) << draft.path().toStdString();
            }
        }
        EXPECT_EQ(QFileInfo::exists(profileFolder() + "/Office.icc"), c.failure.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(profileFolder() + "/Orvanta/ProfileDrafts")) << "no drafts folder made in it";
        EXPECT_TRUE(QDir::root().entryList({"zentyr-profile-draft-*"}, QDir::AllEntries | QDir::Hidden).isEmpty())
            << "nothing tried in the root";
    }
    clearDrafts();
}

// Drafts of saves killed long ago, thousands of them: all removed, said in one line.
TEST(ProfileDraft, StaleDraftsAreRemovedWithOneLineForThemAll)
{
    clearDrafts();
    ASSERT_FALSE(makePrivateFolder(draftsFolder()));
    constexpr int kDrafts = 2000;
    for (int i = 0; i < kDrafts; ++i) {
        QFile file(draftsFolder() + QString("/%1.partial").arg(i + 1, 0, 16));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    static QStringList said;
    said.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { said << message; });
    const int removed = removeStaleProfileDrafts();
    qInstallMessageHandler(previous);
    EXPECT_EQ(removed, kDrafts);
    EXPECT_EQ(said.size(), 1) << "lines said";
    EXPECT_EQ(said.value(0).toStdString(),
              QString("Removed %1 copies that stopped writers left in \"%2\"").arg(kDrafts).arg(draftsFolder()).toStdString());
    EXPECT_TRUE(QDir(draftsFolder()).isEmpty());
}
