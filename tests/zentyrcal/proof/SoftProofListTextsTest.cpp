// The device preview's list texts in English: counts, sizes, hover details, refusals, title.
#include "zentyrcal/proof/SoftProofListTexts.h"

#include "common/texts/TextLookup.h"

#include <gtest/gtest.h>

namespace proof = zentyr::proof;

namespace {

// Compares the texts of the preview's image list with literal English strings. The tests call the
// text functions directly with fixed input and, but for one check that a text is empty, compare
// the whole result, so a changed word, plural or space fails. The literals hold only in English,
// so SetUp sets the interface language before each test, and a failure there keeps the test body
// from running.
class SoftProofListTexts : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(zentyr::texts::setInterfaceLanguage(QStringLiteral("en"))); }
};

TEST_F(SoftProofListTexts, CountsUnderAndAboveTheList)
{
    // Zero is the odd case: the text under the list is empty, while the one above it still reads
    // "0 Image", in the singular.
    const struct {
        int64_t count;
        const char* under;
        const char* above;
    } cases[] = {
        {0, "", "0 Image"}, {1, "1 Image", "1 Image"}, {2, "2 Images", "2 Images"}, {10, "10 Images", "10 Images"}};
    for (const auto& c : cases) {
        EXPECT_EQ(proof::numImagesText(c.count), QString::fromLatin1(c.under)) << c.count;
        EXPECT_EQ(proof::listLabelText(c.count), QString::fromLatin1(c.above)) << c.count;
    }
}

TEST_F(SoftProofListTexts, SizesInDecimalMegabytesWithOneDecimal)
{
    // A megabyte is 1,000,000 bytes here, rounded to one decimal: 1048576 is 1.048576 and gives
    // "1.0", 960000 rounds up from 0.96 to "1.0", and 10421 falls to "0.0". The last count does
    // not fit in 32 bits.
    const struct {
        int64_t bytes;
        const char* text;
    } cases[] = {{8400000, "8.4"}, {52300000, "52.3"}, {1048576, "1.0"},        {500000, "0.5"},
                 {0, "0.0"},        {10421, "0.0"},        {960000, "1.0"},    {12345678901, "12345.7"}};
    for (const auto& c : cases)
        EXPECT_EQ(proof::megabytesText(c.bytes), QString::fromLatin1(c.text)) << c.bytes;
}

TEST_F(SoftProofListTexts, DetailsNameThePathAndWhatCouldBeRead)
{
    EXPECT_EQ(proof::imageDetailText(QStringLiteral("/p/lake.jpg"), proof::PixelSize{6000, 4000}, 8400000),
              QStringLiteral("/p/lake.jpg (6000x4000 pixels, 8.4 MB)"));
    // Without a pixel size the details drop the whole pixels part along with its comma.
    EXPECT_EQ(proof::imageDetailText(QStringLiteral("/p/scan.tif"), std::nullopt, 52300000),
              QStringLiteral("/p/scan.tif (52.3 MB)"));
}

TEST_F(SoftProofListTexts, RefusalAlertFillsEveryPlaceholder)
{
    EXPECT_EQ(
        proof::unsupportedImagesText(1, QStringLiteral("CMYK")),
        QStringLiteral("One image could not be added to the list and was skipped. CMYK format is not supported."));
    EXPECT_EQ(
        proof::unsupportedImagesText(3, QStringLiteral("CMYK")),
        QStringLiteral("3 images could not be added to the list and were skipped. CMYK format is not supported."));
    EXPECT_EQ(proof::unsupportedImagesText(0, QStringLiteral("Lab")),
              QStringLiteral("0 images could not be added to the list and were skipped. Lab format is not supported."));
    // A negative count gives no text at all, whereas zero gets the plural sentence.
    EXPECT_TRUE(proof::unsupportedImagesText(-1, QStringLiteral("Lab")).isEmpty());
}

TEST_F(SoftProofListTexts, TitleNamesTheDisplayProfileOnlyWhenAsked)
{
    EXPECT_EQ(proof::softProofTitle(false, QStringLiteral("Studio")), QStringLiteral("SoftProof"));
    EXPECT_EQ(proof::softProofTitle(true, QStringLiteral("Studio")), QStringLiteral("SoftProof (Studio)"));
    EXPECT_EQ(proof::softProofTitle(true, std::nullopt), QStringLiteral("SoftProof (? No display profile found ?)"));
}

}  // namespace
