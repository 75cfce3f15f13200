// Lookup through .qm translations: the interface language, a language asked for by code,
// a key the translation lacks, and forwarding accessors.
#include "common/texts/Catalogue.h"
#include "common/texts/TextLookup.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace zentyr::texts;

// Runs each test with a French interface and the .qm files from the folder named in
// ZENTYR_TEST_QM_DIR. A file is named by base name and language code, such as zentyrcal_fr.qm.
class Translations : public ::testing::Test {
protected:
    void SetUp() override
    {
        // If the variable is unset this passes a null string, the same value that turns
        // translations off in TearDown(), and the French expectations fail.
        setTranslations(qEnvironmentVariable("ZENTYR_TEST_QM_DIR"), QStringLiteral("zentyrcal"));
        ASSERT_TRUE(setInterfaceLanguage(QStringLiteral("fr")));
    }
    void TearDown() override
    {
        // The settings reach beyond this fixture, so they go back to English without files for
        // other tests in the process.
        setTranslations(QString(), QString());
        ASSERT_TRUE(setInterfaceLanguage(QStringLiteral("en")));
    }
};

TEST_F(Translations, InterfaceLanguageGivesItsTranslationOrTheEnglishDefault)
{
    EXPECT_EQ(DialogStrings::IDS_Cancel(), QStringLiteral("Annuler"));
    // Naming the interface language must give the same text as leaving the argument out.
    EXPECT_EQ(DialogStrings::IDS_Cancel(QStringLiteral("fr")), DialogStrings::IDS_Cancel());
    EXPECT_EQ(Kzm_21_Strings::kLanguage(), QStringLiteral("FRA"));
    // Not in the French file.
    EXPECT_EQ(DialogStrings::IDS_YES(), QStringLiteral("Yes"));
    EXPECT_EQ(ConsoleStrings::kNonGammaCurve(), QStringLiteral("Non-Gamma\r"));
    // Line breaks survive the translation file.
    EXPECT_EQ(Vosk3_10_Strings::IDS_WhiteLuminanceValues(), QStringLiteral("Cible : #1 cd/m^2\rActuel : #2 cd/m^2"));
}

TEST_F(Translations, LanguageArgumentChoosesTheFile)
{
    // The argument outranks the interface language: German is asked for while French is set.
    EXPECT_EQ(Vosk3_10_Strings::IDS_UntitledTarget(QStringLiteral("de")), QStringLiteral("Unbenannt.tgt"));
    // The French file has no entry for this key, so the English default appears.
    EXPECT_EQ(Vosk3_10_Strings::IDS_UntitledTarget(), QStringLiteral("Untitled.tgt"));
    // A gap in the German file leads to the English default and not to the French "Annuler" of the
    // interface.
    EXPECT_EQ(DialogStrings::IDS_Cancel(QStringLiteral("de")), QStringLiteral("Cancel"));
    // An unknown code such as "xx" is no error here, unlike in setInterfaceLanguage(); it gives
    // the default.
    for (const char* code : {"en", "ja", "zh_TW", "xx"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(DialogStrings::IDS_Cancel(QString::fromLatin1(code)), QStringLiteral("Cancel"));
    }
    // The untitled-name test asks in every language; each answer is a name to recognise.
    QStringList names;
    for (const QString& code : languageCodes())
        names << Vosk3_10_Strings::IDS_UntitledTarget(code);
    // Nine languages share the English name and German has its own. Another language without a
    // translated name would raise the count.
    EXPECT_EQ(names.count(QStringLiteral("Untitled.tgt")), 9);
    EXPECT_TRUE(names.contains(QStringLiteral("Unbenannt.tgt")));
}

TEST_F(Translations, ForwardingAccessorsUseOnlyTheirTargetsKey)
{
    // Translated target; the entry under the forwarder's own key is ignored.
    EXPECT_EQ(Vosk3_10_Strings::IDS_Native(), QStringLiteral("Ne pas ajuster"));
    // The forward and its target must agree under a translation too, not just in their defaults.
    EXPECT_EQ(Vosk3_10_Strings::IDS_Native(), Vosk3_10_StringsCHANGED::IDS_Native_ZC());
    // Same English text, translated apart.
    EXPECT_EQ(Vosk3_10_Strings::IDS_UncorrectedColor(), QStringLiteral("Laisser tel quel"));
    EXPECT_EQ(Vosk3_10_Strings::IDS_TEXT_CRT_BrightnessTarget(), QStringLiteral("Tube cathodique"));
    // Untranslated target: the target's English default.
    EXPECT_EQ(Vosk3_10_Strings::IDS_DefaultTargetLCD(), QStringLiteral("2.2-6500 120 - default"));
    EXPECT_EQ(Vosk3_10_WizardStrings::IDS_TGT_AmbientLight(), QStringLiteral("Room Light"));
    // Through the key table too, whatever language is asked for.
    EXPECT_EQ(textForKey(u"Vosk3_10_Strings.IDS_Native", QStringLiteral("de")), QStringLiteral("Ne pas ajuster"));
}

TEST_F(Translations, PluginTextsFollowTheInterfaceLanguage)
{
    EXPECT_EQ(pluginText(21), QStringLiteral("Erreur de mesure : vérifiez que le capteur est bien en place."));
    EXPECT_EQ(pluginText(47), Vosk3_10_Strings::IDS_ProfileSavedAs());
    // Changing the language between two calls shows that the text is looked up each time and not
    // kept from the first call.
    ASSERT_TRUE(setInterfaceLanguage(QStringLiteral("en")));
    EXPECT_EQ(pluginText(21),
              QStringLiteral("An error occurred while taking a reading, make sure the sensor is properly attached."));
}

TEST_F(Translations, UnknownInterfaceLanguageIsRefused)
{
    const auto status = setInterfaceLanguage(QStringLiteral("pt"));
    EXPECT_FALSE(status);
    // The message must name the refused code.
    EXPECT_NE(status.error().message.find("pt"), std::string::npos);
    // A refusal leaves the earlier language in force.
    EXPECT_EQ(interfaceLanguage(), QStringLiteral("fr"));
    EXPECT_FALSE(setInterfaceLanguage(QString()));
}

TEST_F(Translations, NoFolderMeansEnglish)
{
    // French stays the interface language, so the English texts below come from the missing folder
    // alone.
    setTranslations(QString(), QString());
    EXPECT_EQ(DialogStrings::IDS_Cancel(), QStringLiteral("Cancel"));
    EXPECT_EQ(Kzm_21_Strings::kLanguage(), QStringLiteral("ENU"));
}

TEST_F(Translations, OnlyTheFileOfTheCodeIsRead)
{
    // A file without the code, or of the language without its region, is not a fallback.
    QTemporaryDir dir;
    const QString french = QDir(qEnvironmentVariable("ZENTYR_TEST_QM_DIR")).filePath(QStringLiteral("zentyrcal_fr.qm"));
    // QTranslator's own file search can shorten a name at its underscores, from zentyrcal_zh_TW to
    // zentyrcal_zh and zentyrcal. Both shorter names hold French texts here, so a lookup that fell
    // back to them would answer "Annuler".
    ASSERT_TRUE(QFile::copy(french, dir.filePath(QStringLiteral("zentyrcal.qm"))));
    ASSERT_TRUE(QFile::copy(french, dir.filePath(QStringLiteral("zentyrcal_zh.qm"))));
    // The new folder has no zentyrcal_fr.qm, so even the French interface must end at the default.
    setTranslations(dir.path(), QStringLiteral("zentyrcal"));
    EXPECT_EQ(DialogStrings::IDS_Cancel(), QStringLiteral("Cancel"));
    EXPECT_EQ(DialogStrings::IDS_Cancel(QStringLiteral("zh_TW")), QStringLiteral("Cancel"));
}

TEST(LanguageForLocale, MapsToTheServedCodes)
{
    // Chinese keeps a region: Singapore joins zh_CN and Hong Kong zh_TW. The other served
    // languages drop theirs, so de_CH becomes "de". Languages not served, and the C locale, become
    // "en".
    const struct {
        const char* locale;
        const char* code;
    } cases[] = {
        {"fr_FR", "fr"},    {"de_CH", "de"},    {"it_IT", "it"}, {"es_MX", "es"},    {"ja_JP", "ja"},
        {"ko_KR", "ko"},    {"ru_RU", "ru"},    {"en_GB", "en"}, {"zh_CN", "zh_CN"}, {"zh_SG", "zh_CN"},
        {"zh_TW", "zh_TW"}, {"zh_HK", "zh_TW"}, {"pt_BR", "en"}, {"C", "en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(languageForLocale(QLocale(QString::fromLatin1(c.locale))), QString::fromLatin1(c.code));
    }
}

}  // namespace
