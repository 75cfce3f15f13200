// The update and sharing texts: every English default exactly, "#1" kept for its caller,
// and a translation looked up afresh at each call.
#include "common/texts/SoftwareUpdateSTRs.h"
#include "common/texts/TextLookup.h"

#include <gtest/gtest.h>

namespace zentyr::texts {
namespace {

// Guards the table of default texts that the accessors answer when no translation is loaded. The
// comparison is exact, so a changed blank, full stop or line break in a default fails here under
// the key of its row.
TEST(SoftwareUpdateTextsTest, EnglishDefaults)
{
    struct Row {
        const char* key;
        // A default argument is not part of a function pointer's type, so calls through this
        // pointer must pass the string themselves, although the accessors can be called without
        // one elsewhere.
        QString (*accessor)(const QString&);
        QString text;
    };
    // The texts break their lines with a carriage return, not a newline. Being a QString, it also
    // turns the + between it and the literals into string concatenation; two of them in a row
    // leave a blank line.
    const QString cr(QChar(13));
    const Row rows[] = {
        {"IDS_ShareInformation1", &SoftwareUpdateSTRs::IDS_ShareInformation1,
         "Are you willing to share calibration data and error messages to allow us to improve our products?"},
        {"IDS_ShareInformation2", &SoftwareUpdateSTRs::IDS_ShareInformation2,
         "You can change this setting at any time in the Preferences dialog." + cr + cr +
             "No personal information will be transferred and the data will only be used to improve Orvanta Zentyr "
             "products."},
        {"IDS_SoftwareUpdatePrompt1", &SoftwareUpdateSTRs::IDS_SoftwareUpdatePrompt1,
         "Would you like the application to automatically check for software updates?"},
        {"IDS_SoftwareUpdatePrompt2", &SoftwareUpdateSTRs::IDS_SoftwareUpdatePrompt2,
         "You can change this setting at any time in the Preferences dialog." + cr + cr +
             "You may also check for updates manually from the application menu."},
        {"IDS_SU_AutomaticallyCheck", &SoftwareUpdateSTRs::IDS_SU_AutomaticallyCheck, "Check for software updates"},
        {"IDS_SU_Checking", &SoftwareUpdateSTRs::IDS_SU_Checking, "Checking for updates..."},
        {"IDS_SU_CommError", &SoftwareUpdateSTRs::IDS_SU_CommError,
         "There was a problem retrieving information about the latest release. Please try again later (#1)."},
        {"IDS_SU_DontShowAgain", &SoftwareUpdateSTRs::IDS_SU_DontShowAgain, "Don't show me this again"},
        {"IDS_SU_InstalledVersion", &SoftwareUpdateSTRs::IDS_SU_InstalledVersion, "Installed Version:"},
        {"IDS_SU_LatestVersion", &SoftwareUpdateSTRs::IDS_SU_LatestVersion, "Latest Version:"},
        {"IDS_SU_PaidUpgradeAvailable", &SoftwareUpdateSTRs::IDS_SU_PaidUpgradeAvailable,
         "A paid upgrade for this application is available." + cr +
             "Click OK to see the new features and purchase the upgrade."},
        {"IDS_SU_UpToDate", &SoftwareUpdateSTRs::IDS_SU_UpToDate, "Your software is up to date."},
        {"IDS_SU_UpToDate1", &SoftwareUpdateSTRs::IDS_SU_UpToDate1,
         "The newest version of the software is already installed on this computer."},
        {"IDS_SU_NewVersionAvailable", &SoftwareUpdateSTRs::IDS_SU_NewVersionAvailable,
         "A newer version of this application is available." + cr + "Click OK to download from the web site."},
    };
    // Catches a row lost from the table, which the loop below could not notice. Raise the number
    // together with a new row.
    EXPECT_EQ(std::size(rows), 14u);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(row.accessor(QString()), row.text);
        // Looks at the expected text, which is the returned text too once the line above has
        // passed.
        EXPECT_FALSE(row.text.contains('\n'));
    }
}

// The accessor must not keep its first answer: the same call has to give French after the switch
// to "fr" and English again after the switch to "en".
TEST(SoftwareUpdateTextsTest, TranslationsAreLookedUpAtEveryCall)
{
    // The directory comes from the environment and has to hold the French texts, or the language
    // switch that follows ends the test.
    setTranslations(qEnvironmentVariable("ZENTYR_TEST_QM_DIR"), "update");
    ASSERT_TRUE(setInterfaceLanguage("fr"));
    EXPECT_EQ(SoftwareUpdateSTRs::IDS_SU_UpToDate(), QString::fromUtf8("Votre logiciel est à jour."));
    EXPECT_EQ(SoftwareUpdateSTRs::IDS_SU_UpToDate(), SoftwareUpdateSTRs::IDS_SU_UpToDate());
    EXPECT_EQ(SoftwareUpdateSTRs::IDS_SU_Checking(), "Checking for updates...") << "no translation: English";
    ASSERT_TRUE(setInterfaceLanguage("en"));
    EXPECT_EQ(SoftwareUpdateSTRs::IDS_SU_UpToDate(), "Your software is up to date.") << "the switch counts at once";
    // The translation settings outlive this test, so they are emptied for the tests that run later
    // in the same process.
    setTranslations(QString(), QString());
}

}  // namespace
}  // namespace zentyr::texts
