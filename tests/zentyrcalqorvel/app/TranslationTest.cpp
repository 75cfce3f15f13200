// The catalogue and the stores under a test translation.
#include "common/texts/CONSTs.h"
#include "common/texts/Qorvel_StringsCHANGED.h"
#include "common/texts/TextLookup.h"
#include "common/texts/globals.h"
#include "zentyrcalqorvel/app/Globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace zentyr::qorvel {
namespace {

// Runs each test with the test translation loaded and "de" as interface language. Both settings
// outlive a test, so TearDown puts English back and clears the translation source, or later tests
// would see German texts.
class QorvelTranslation : public testing::Test {
protected:
    void SetUp() override
    {
        texts::setTranslations(qEnvironmentVariable("ZENTYR_TEST_QM_DIR"), QStringLiteral("zentyrcalqorvel"));
        ASSERT_TRUE(texts::setInterfaceLanguage(QStringLiteral("de")).ok());
    }
    void TearDown() override
    {
        (void)texts::setInterfaceLanguage(QStringLiteral("en"));
        texts::setTranslations(QString(), QString());
    }
};

TEST_F(QorvelTranslation, EqualTextsUnderTwoKeysAreTranslatedApart)
{
    EXPECT_EQ(texts::Qorvel_StringsCHANGED::kQorvel_Title(), "Bildschirmanalyse");
    EXPECT_EQ(texts::Qorvel_StringsCHANGED::kQorvel_Title(QStringLiteral("de")), "Bildschirmanalyse");
    // Both keys read "Display Analysis" in English, but only the title has a German text. A lookup
    // by English text instead of by key would translate this one too.
    EXPECT_EQ(texts::Qorvel_StringsCHANGED::kAdvancedAnalysis(), "Display Analysis");
    EXPECT_EQ(texts::Qorvel_StringsCHANGED::kQorvel_Title(QStringLiteral("en")), "Display Analysis");
}

TEST_F(QorvelTranslation, TheFontOfJapaneseAndChineseComesFromTheTranslation)
{
    EXPECT_EQ(chooseLangFont(QStringLiteral("DejaVuSans.ttf"), QStringLiteral("JPN")), "NotoSansCJK-Regular.ttc");
    EXPECT_EQ(chooseLangFont(QStringLiteral("DejaVuSans.ttf"), QStringLiteral("CHT")), "NotoSansCJK-Regular.ttc");
    // Under the same translation "KOR" gives "System", not the font file passed in.
    EXPECT_EQ(chooseLangFont(QStringLiteral("DejaVuSans.ttf"), QStringLiteral("KOR")), "System");
}

TEST_F(QorvelTranslation, TheReportFontStaysWhatItWasWhenTheLanguageChanges)
{
    ASSERT_TRUE(texts::setInterfaceLanguage(QStringLiteral("en")).ok());
    const QString first = DefaultLangFont();
    ASSERT_TRUE(texts::setInterfaceLanguage(QStringLiteral("de")).ok());
    // The test translation answers "JPN" as its language code under "de". Together with the next
    // line this proves that a fresh choice would now differ, so the final comparison means
    // something.
    ASSERT_EQ(texts::globals::kLanguage(), "JPN");
    ASSERT_NE(chooseLangFont(systemFontFileName(), texts::globals::kLanguage()), first);
    EXPECT_EQ(DefaultLangFont(), first);
}

TEST_F(QorvelTranslation, TheStoresOpenTheFixedFileNameWhateverTheTextSays)
{
    // Shows that the translated text really differs; a store that used it would create
    // Einstellungen.xml.
    EXPECT_EQ(texts::CONSTs::IDS_PrefsFileName(), "Einstellungen.xml");
    QCoreApplication::setApplicationName(QStringLiteral("ZentyrCalQorvel"));
    const QString shared =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Orvanta/ZentyrCal");
    QDir().mkpath(shared);
    // No services are supplied: LoadPreferencesMonitor alone has to create the file.
    Globals globals({});
    globals.LoadPreferencesMonitor();
    EXPECT_TRUE(QFileInfo::exists(shared + QStringLiteral("/Preferences.xml")));
    EXPECT_FALSE(QFileInfo::exists(shared + QStringLiteral("/Einstellungen.xml")));
}

}  // namespace
}  // namespace zentyr::qorvel
