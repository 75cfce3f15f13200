// The tables of pages 29, 52 and 53 under the builder's check, the two marks of page 29 and
// the help pages their hover controls find.
#include "tests/zentyrcal/pages/DisplaySetupFixture.h"

#include "common/base/HelpFiles.h"
#include "common/ui/builder/TableCheck.h"
#include "zentyrcal/pages/PagePictures.h"
#include "zentyrcal/pages/TGT_CheckCalSummary.h"

namespace zentyr::pages::test {
namespace {

TEST(CheckCalibrationPages, TablesPicturesAndHelpPages)
{
    zentyr::test::DialogWorld ui;
    ui::builder::KindRegistry kinds = ui.kinds;
    registerWizardPageKinds(kinds);
    QStringList checked;
    for (const auto& declared : ui::builder::declaredWindows()) {
        if (declared.name != "TGT_CheckCalSummary" && declared.name != "TGT_Monitor" &&
            declared.name != "TGT_DisplayTechnology")
            continue;
        checked << declared.name;
        const QStringList faults = ui::builder::checkWindow(declared, kinds, &zentyr::test::catalogueText);
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    }
    EXPECT_EQ(checked.size(), 3);
    for (const char* name : {TGT_CheckCalSummary::kPassPicture, TGT_CheckCalSummary::kFailPicture})
        EXPECT_EQ(pagePicture(name).size(), QSize(44, 44)) << name;

    const QString support = zentyr::test::binPath("Support");
    const base::HelpLocation location{support, support + "/Help Files", "ENU"};
    const struct {
        const char* page;
        QStringList controls;
    } pages[] = {
        {"TGT_CheckCalSummary.htm",
         {"Rectangle1", "RectangleGamma", "RectangleWhitepoint", "RectangleBrightness", "RecalibrateButton"}},
        {"TGT_DisplayTechnology.htm", {}},
        {"kTGT_Monitor.htm", {"m_SelectDisplayRect"}},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.page);
        for (const base::Folder& file : {base::Utils::helpPageFile(location, page.page),
                                         base::Utils::GetWizardPageHelpFile(location, page.page)})
            EXPECT_TRUE(file && QFile::exists(*file));
        for (const QString& control : page.controls) {
            const base::Folder file = base::Utils::GetControlHelpFile(location, page.page, control);
            EXPECT_TRUE(file && QFile::exists(*file)) << control.toStdString();
        }
    }
}

}  // namespace
}  // namespace zentyr::pages::test
