// Under a translation: the gamut section under the language's element name or under "gamut",
// and the tab captions in that language.
#include "common/texts/Qorvel_Strings1.h"
#include "common/texts/TextLookup.h"
#include "tests/zentyrcalqorvel/report/reading/ReadingFixture.h"
#include "zentyrcalqorvel/report/reading/ReportFormatting.h"

namespace zentyr::qorvel::testing {
namespace {

class TranslatedReport : public ReadingTest {
protected:
    void SetUp() override
    {
        // The folder comes from the environment. If the German texts are not found there, the
        // ASSERTs below stop the test before its body can run on English names.
        texts::setTranslations(qEnvironmentVariable("ZENTYR_TEST_QM_DIR"), QStringLiteral("reading"));
        ASSERT_TRUE(texts::setInterfaceLanguage(QStringLiteral("de")).ok());
        ASSERT_EQ(texts::Qorvel_Strings1::kXMLGamutElementName(), "farbumfang");
    }
    // The language is set through free functions and outlives the fixture, so it is put back for
    // tests that follow in the same process.
    void TearDown() override
    {
        (void)texts::setInterfaceLanguage(QStringLiteral("en"));
        texts::setTranslations(QString(), QString());
    }
};

TEST_F(TranslatedReport, TheGamutUnderEitherName)
{
    for (const char* name : {"farbumfang", "gamut"}) {
        SCOPED_TRACE(name);
        // With version 2 the colour is an element's text, 1;2;3; without a version it is read from
        // attributes such as redX. Colours and coordinates that are not given come out as 0.
        fill(QByteArray("<Qorvel><Version>2</Version><") + name + "><red>1;2;3</red></" + name + "></Qorvel>");
        EXPECT_EQ(spy.charts().first(), "FillGamut (0 0 0) (1 2 3) (0 0 0) (0 0 0) (0 0 0)");
        fill(QByteArray("<Qorvel><") + name + " redX=\"4\"/></Qorvel>");
        EXPECT_EQ(spy.charts().first(), "FillGamut (0 0 0) (4 0 0) (0 0 0) (0 0 0) (0 0 0)");
    }
}

TEST_F(TranslatedReport, GetPanelIDByTheTranslatedCaptions)
{
    EXPECT_EQ(GetPanelID(QStringLiteral("BILDSCHIRMBEWERTUNG")), 6);
    EXPECT_EQ(GetPanelID(QStringLiteral("farbumfang")), 0);
    EXPECT_EQ(GetPanelID(QStringLiteral("Tone Response")), 1);  // untranslated titles stay English
    // The English title of a translated tab is not recognised and yields 0, which is also the
    // number of the gamut page.
    EXPECT_EQ(GetPanelID(QStringLiteral("Monitor Rating")), 0);
}

}  // namespace
}  // namespace zentyr::qorvel::testing
