// The tray's texts through its .qm translations: separate keys with one English text stay
// apart, placeholders survive, and a key a file lacks gives the English default.
#include "tests/zentyrtray/texts/TrayCatalogue.h"

#include "common/texts/Catalogue.h"
#include "common/texts/ChoiceList.h"
#include "common/texts/TextLookup.h"

#include <gtest/gtest.h>

namespace {

using namespace zentyr::texts;

// Loads the .qm files from the folder named in the environment and makes German the interface
// language, so an accessor called without an argument answers in German. Both settings are
// process-wide; TearDown() resets them, and gtest runs it even when SetUp() or the test failed.
class TrayTranslations : public ::testing::Test {
protected:
    void SetUp() override
    {
        setTranslations(qEnvironmentVariable("ZENTYR_TEST_QM_DIR"), QStringLiteral("zentyrtray"));
        ASSERT_TRUE(setInterfaceLanguage(QStringLiteral("de")));
    }
    void TearDown() override
    {
        setTranslations(QString(), QString());
        ASSERT_TRUE(setInterfaceLanguage(QStringLiteral("en")));
    }
};

// The code is itself a translated text, so its value shows which language's file gave the answer.
// A language passed as an argument goes before the interface language, which is German here.
TEST_F(TrayTranslations, EachFileGivesItsLanguageCode)
{
    EXPECT_EQ(WhatsNewCheck::kLanguage(), QStringLiteral("DEU"));
    EXPECT_EQ(WhatsNewCheck::kLanguage(QStringLiteral("it")), QStringLiteral("ITA"));
    EXPECT_EQ(WhatsNewCheck::kLanguage(QStringLiteral("ru")), QStringLiteral("RUS"));
    // No file for French: English, not another language's file.
    EXPECT_EQ(WhatsNewCheck::kLanguage(QStringLiteral("fr")), QStringLiteral("ENU"));
    EXPECT_EQ(WhatsNewCheck::kLanguage(QStringLiteral("en")), QStringLiteral("ENU"));
}

// In each pair the German file translates one key and lacks the other. A lookup that went by the
// English text instead of the key would give the translation for both.
TEST_F(TrayTranslations, KeysSharingAnEnglishTextStayApart)
{
    EXPECT_EQ(choiceRows(UtilityStrings::kCheckAmbientEvery()).first(), QStringLiteral("Nie"));
    // Compared with its own English default, which shows that no German text was found for this
    // key.
    EXPECT_EQ(UtilityStrings::kLoadLUTEvery(), UtilityStrings::kLoadLUTEvery(QStringLiteral("en")));
    EXPECT_EQ(UtilityStringsCHANGED::kAmbient(), QStringLiteral("Raumlicht"));
    EXPECT_EQ(UtilityStringsCHANGED::kAmbientLight(), QStringLiteral("Room Light"));
    EXPECT_EQ(choiceRows(UtilityStrings::kCheckCertificationEvery()).last(), QStringLiteral("6 Monate"));
    EXPECT_EQ(choiceRows(UtilityStrings::kCheckRecalEvery()).last(), QStringLiteral("6 Months"));
}

TEST_F(TrayTranslations, TranslatedChoiceListsKeepTheirRowCount)
{
    const struct {
        const char* language;
        // Default arguments do not come along with a function pointer, so the language is passed
        // explicitly in each call.
        QString (*list)(const QString&);
        const char* key;
    } cases[] = {
        {"de", UtilityStrings::kCheckAmbientEvery, "UtilityStrings.kCheckAmbientEvery"},
        {"de", UtilityStrings::kCheckCertificationEvery, "UtilityStrings.kCheckCertificationEvery"},
        {"it", UtilityStrings::kDialogsAutoDismissedIn, "UtilityStrings.kDialogsAutoDismissedIn"},
        {"ru", UtilityStrings::IDS_Preferences_7, "UtilityStrings.IDS_Preferences_7"},
        {"ru", UtilityStrings::kCertifyCheckCALInTheLast, "UtilityStrings.kCertifyCheckCALInTheLast"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const QString language = QString::fromLatin1(c.language);
        const QString english = c.list(QStringLiteral("en"));
        // Must hold for the next check to mean something: a text that fell back to English would
        // have the right number of rows by itself.
        EXPECT_NE(c.list(language), english) << "not translated";
        EXPECT_EQ(choiceRows(c.list(language)).size(), choiceRows(english).size());
    }
}

TEST_F(TrayTranslations, TranslationsCarryTheirPlaceholdersUnfilled)
{
    const struct {
        const char* language;
        const char* key;
    } cases[] = {
        {"de", "UtilityStrings.kErrExceptionNumber"}, {"de", "UtilityStrings.k21AlreadyRunningSingle"},
        {"it", "DallowStrings.kPromptProfileDelete"}, {"it", "DallowStrings.kWelcomeToZentyrTray2"},
        {"ru", "UtilityStrings.kMenuLaunchVantri"},   {"ru", "UtilityStringsCHANGED.IDS_AmbientStatus1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const QString key = QString::fromLatin1(c.key);
        // at() throws for a key that is not in the data file, so a mistyped key in the table fails
        // the test.
        const zentyr::tests::TrayRecord& record = zentyr::tests::trayRecordsByKey().at(key);
        // A key without a text becomes an empty string, which passes the "not translated" check
        // but fails the counts below.
        const QString text = textForKey(key, QString::fromLatin1(c.language)).value_or(QString());
        EXPECT_NE(text, record.text) << "not translated";
        // Without placeholders the loop below would check nothing and the case would pass
        // unnoticed.
        ASSERT_FALSE(record.placeholders.isEmpty());
        // Compares the number of occurrences, more than translationFaults() does: {appname} stands
        // twice in the English kErrExceptionNumber and must stand twice in the German one.
        for (const QString& placeholder : record.placeholders)
            EXPECT_EQ(text.count(placeholder), record.text.count(placeholder)) << placeholder.toStdString();
    }
    EXPECT_EQ(UtilityStrings::kMenuLaunchVantri(QStringLiteral("ru")), QStringLiteral("Запустить {appname}"));
    EXPECT_TRUE(UtilityStringsCHANGED::IDS_AmbientStatus1(QStringLiteral("ru")).contains(QStringLiteral("\"#1\"")));
}

TEST_F(TrayTranslations, AKeyTheFileLacksGivesTheEnglishDefault)
{
    // Replaces the German set by SetUp(); TearDown() returns to English in either case.
    ASSERT_TRUE(setInterfaceLanguage(QStringLiteral("it")));
    // The welcome notice fills its subtitle with this one.
    EXPECT_EQ(DallowStrings::kMenuBar(), QStringLiteral("barra dei menu"));
    EXPECT_EQ(DallowStrings::kTrash(), QStringLiteral("Cestino"));
    EXPECT_EQ(DallowStrings::kPromptRLSProfileDelete(), DallowStrings::kPromptRLSProfileDelete(QStringLiteral("en")));
    EXPECT_EQ(UtilityStrings::kEmptyString(), QStringLiteral("ZentyrTray"));
    // The fallback must keep the trailing blank of the default too.
    EXPECT_EQ(UtilityStrings::kCheckRecal(), QStringLiteral("Check Recalibration Every: "));
    // The argument overrides the Italian interface. The German file lacks this key, so the answer
    // is English and not the Italian text checked above.
    EXPECT_EQ(DallowStrings::kMenuBar(QStringLiteral("de")), QStringLiteral("menu bar"));
}

}  // namespace
