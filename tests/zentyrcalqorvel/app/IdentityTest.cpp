/*
 * Checks how the program's name, titles, version, shared folders and report font are derived, and
 * what a fresh Globals holds and shows. The title and the preferences folder name are both worked
 * out from the application name held by QCoreApplication, which the whole process shares. A test
 * that sets the name, organisation or version there therefore saves the old value first and puts
 * it back at its end. The reports folder test hands its names in as arguments and creates real
 * folders under the user's configuration location.
 */
#include "common/base/Utils.h"
#include "common/ui/ScriptedDialogService.h"
#include "zentyrcalqorvel/app/Globals.h"
#include "zentyrcalqorvel/app/QorvelIdentity.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace zentyr::qorvel {
namespace {

// "A.B.C" shows the dot rule: the part after the last dot goes and so does the dot left in "A.B",
// which gives "AB". "QorvelXQorvel" shows that a second "Qorvel" stays.
TEST(QorvelIdentity, ApplicationNameDropsTheExtensionAndTheFirstQorvel)
{
    struct Case {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"ZentyrCalQorvel", "ZentyrCal"}, {"ZentyrCalQorvel.app", "ZentyrCal"}, {"A.B.C", "AB"}, {"NoDot", "NoDot"},
        {"QorvelXQorvel", "XQorvel"},     {"ZentyrCal", "ZentyrCal"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetApplicationName(QString::fromLatin1(c.name)), QString::fromLatin1(c.expected)) << c.name;
}

TEST(QorvelIdentity, TheInstalledIdentityGivesTitlesTheNameAndTheShortVersion)
{
    const QString name = QCoreApplication::applicationName();
    const QString organisation = QCoreApplication::organizationName();
    const QString version = QCoreApplication::applicationVersion();
    installIdentity();
    EXPECT_EQ(GetApplicationNameForTitle(), QStringLiteral("ZentyrCal"));
    EXPECT_EQ(QCoreApplication::organizationName(), QStringLiteral("Orvanta"));
    // Titles read "ZentyrCal 5.4": the build's major and minor version.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^[0-9]+\\.[0-9]+$")).match(base::Utils::GetApplicationVersion()).hasMatch())
        << base::Utils::GetApplicationVersion().toStdString();
    // The checks above are EXPECT and not ASSERT, so a failed one still reaches these lines and
    // later tests find the old identity.
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setOrganizationName(organisation);
    QCoreApplication::setApplicationVersion(version);
}

TEST(QorvelIdentity, SharedFoldersTakeTheCalibrationProgramsName)
{
    const QString saved = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("ZentyrCalQorvel"));
    EXPECT_EQ(base::Utils::GetApplicationNameForQorvelPrefsFolder(), "ZentyrCal");
    EXPECT_EQ(GetApplicationNameForTitle(), "ZentyrCal");
    QCoreApplication::setApplicationName(saved);
}

TEST(QorvelIdentity, ReportsFolderIsMadeUnderTheSharedPreferencesFolder)
{
    // The configuration location may not exist yet for a new user. mkpath also succeeds when the
    // folder is already there.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    const base::Result<QString> folder =
        GetFolderItemForQorvelReports(QStringLiteral("Orvanta"), QStringLiteral("ZentyrCalQorvel"));
    // Stops here on failure, because value() is read below.
    ASSERT_TRUE(folder.ok());
    const QString expected = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                                 .filePath(QStringLiteral("Orvanta/ZentyrCal/Qorvel"));
    EXPECT_EQ(QFileInfo(folder.value()).absoluteFilePath(), QFileInfo(expected).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(expected).isDir());
    // absolutePath() is the parent, ending in "Orvanta/ZentyrCal", so this names a sibling folder
    // "Orvanta/ZentyrCalQorvel". It would appear if the path were joined without its separator.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(expected).absolutePath() + QStringLiteral("Qorvel")));
}

// For the four languages KOR, JPN, CHS and CHT the answer is "System" even though a font file is
// known. For ENU the file is used, and "System" only stands in when its name is empty.
TEST(QorvelFonts, LanguageChoosesTheReportFont)
{
    struct Case {
        const char* system;
        const char* language;
        const char* expected;
    };
    const Case cases[] = {
        {"DejaVuSans.ttf", "ENU", "DejaVuSans.ttf"}, {"", "ENU", "System"},
        {"DejaVuSans.ttf", "KOR", "System"},         {"DejaVuSans.ttf", "JPN", "System"},
        {"DejaVuSans.ttf", "CHS", "System"},         {"DejaVuSans.ttf", "CHT", "System"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseLangFont(QString::fromLatin1(c.system), QString::fromLatin1(c.language)),
                  QString::fromLatin1(c.expected))
            << c.language;
}

TEST(QorvelFonts, DefaultLangFontIsTheSystemFontFileOnceForTheProcess)
{
    // The font file differs between machines, so the expected value is worked out from the same
    // look-up and not written down.
    const QString system = systemFontFileName();
    const QString first = DefaultLangFont();
    EXPECT_EQ(first, system.isEmpty() ? QStringLiteral("System") : system);
    EXPECT_EQ(DefaultLangFont(), first);
}

TEST(QorvelGlobals, DisplayErrorShowsTheMessageAlone)
{
    ui::ScriptedDialogService dialogs;
    // The scripted dialogs are declared before globals, which is handed their address, so they
    // outlive it.
    Globals globals({nullptr, &dialogs, nullptr, nullptr});
    // The number, file, method and remaining arguments must reach neither the message nor the
    // details of the box.
    globals.DisplayError(QStringLiteral("The record could not be written"), 1203, QStringLiteral("DisplayInfo.cpp"),
                         QStringLiteral("WriteRecord"), true, 6);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, ui::DialogKind::Message);
    EXPECT_EQ(dialogs.shown()[0].message, "The record could not be written");
    EXPECT_TRUE(dialogs.shown()[0].details.isEmpty());
}

TEST(QorvelGlobals, StartValues)
{
    // No services are handed over, as reading the start values needs none.
    Globals globals({});
    EXPECT_EQ(globals.gSensorMode, 2);
    EXPECT_EQ(globals.currentthread, 0);
    EXPECT_FALSE(globals.gGamma);
    EXPECT_EQ(globals.currentDisplayId(), 0u);
}

}  // namespace
}  // namespace zentyr::qorvel
