// The tables of pages 29, 52 and 53 under the builder's check, the two marks of page 29 and
// the help pages their hover controls find.
#include "tests/zentyrcal/pages/DisplaySetupFixture.h"

#include "zentyrcal/pagekit/PagePictures.h"
#include "zentyrcal/pages/TGT_CheckCalSummary.h"

namespace zentyr::pages::test {
namespace {

class CheckCalibrationPages : public DisplaySetup {};

TEST_F(CheckCalibrationPages, TablesPicturesAndHelpPages)
{
    EXPECT_EQ(tableFaults({"TGT_CheckCalSummary", "TGT_Monitor", "TGT_DisplayTechnology"}), QStringList());
    for (const char* name : {TGT_CheckCalSummary::kPassPicture, TGT_CheckCalSummary::kFailPicture})
        EXPECT_EQ(pagePicture(name).size(), QSize(44, 44)) << name;

    EXPECT_EQ(missingHelpPages(
                  "TGT_CheckCalSummary.htm",
                  {"Rectangle1", "RectangleGamma", "RectangleWhitepoint", "RectangleBrightness", "RecalibrateButton"}),
              QStringList());
    EXPECT_EQ(missingHelpPages("TGT_DisplayTechnology.htm", {}), QStringList());
    EXPECT_EQ(missingHelpPages("kTGT_Monitor.htm", {"m_SelectDisplayRect"}), QStringList());
    // The page help the interactive help shows on entry and on hover.
    const QString support = zentyr::test::binPath("Support");
    const base::HelpLocation location{support, support + "/Help Files", "ENU"};
    for (const char* page : {"TGT_CheckCalSummary.htm", "TGT_DisplayTechnology.htm", "kTGT_Monitor.htm"}) {
        const base::Folder file = base::Utils::GetWizardPageHelpFile(location, page);
        EXPECT_TRUE(file && QFile::exists(*file)) << page;
    }
}

}  // namespace
}  // namespace zentyr::pages::test
