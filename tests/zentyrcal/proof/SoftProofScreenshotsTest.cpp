// The device preview and its settings window drawn by a real X server (Xvfb): the test runs
// itself there, saves both windows and checks what the pictures show of the tables' layout.
#include "tests/support/RigTools.h"
#include "tests/support/XvfbSession.h"
#include "tests/zentyrcal/proof/SoftProofFixture.h"
#include "zentyrcal/proof/AdvancedSoftProofSettings.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace zentyr::prooftest {

using namespace zentyr::proof;
using namespace zentyr::test;
namespace {

// Draws both windows in a child process on a private X server and checks single pixels of the
// saved pictures. ShowsTheTablesLayout starts this same program under Xvfb with a filter for
// SavesBothWindows and hands it the target folder in ZENTYR_SOFT_PROOF_SHOTS. The child saves the
// two windows there as PNG files; the parent then loads them and compares sizes and pixels. In an
// ordinary run the variable is unset, so the saving test skips itself.
TEST(SoftProofOnAnXServer, SavesBothWindows)
{
    const QString folder = QString::fromLocal8Bit(qgetenv("ZENTYR_SOFT_PROOF_SHOTS"));
    if (folder.isEmpty())
        GTEST_SKIP() << "run on Xvfb by ShowsTheTablesLayout";
    PreviewWorld w;
    SoftProofDialog preview({}, w.services());
    QTest::qWait(300);
    ASSERT_TRUE(preview.grab().save(QDir(folder).filePath("preview.png")));
    AdvancedSoftProofSettings settings(w.services(), &preview);
    settings.FinishInit(preview);
    QTest::qWait(300);
    ASSERT_TRUE(settings.grab().save(QDir(folder).filePath("settings.png")));
}

// An exact match without tolerance: a pixel of 0x2F, 0x2F, 0x30 already counts as something drawn.
bool looksLikeBackground(QRgb pixel) { return qRed(pixel) == 0x2F && qGreen(pixel) == 0x2F && qBlue(pixel) == 0x2F; }

TEST(SoftProofScreenshots, ShowsTheTablesLayout)
{
    XvfbSession xvfb("1600x1000x24");
    if (!xvfb.available())
        ZENTYR_MISSING_TOOL(zentyr::test::rig::xvfb, "it did not start");
    QTemporaryDir shots;
    // Set before the run, because the variable is how the child learns the folder; without it the
    // child would skip and still exit with 0.
    qputenv("ZENTYR_SOFT_PROOF_SHOTS", QFile::encodeName(shots.path()));
    QByteArray output;
    const int code = xvfb.run(QCoreApplication::applicationFilePath(),
                              {"--gtest_filter=SoftProofOnAnXServer.SavesBothWindows"}, 120000, &output);
    qunsetenv("ZENTYR_SOFT_PROOF_SHOTS");
    ASSERT_EQ(code, 0) << output.constData();
    const QImage preview(shots.filePath("preview.png"));
    const QImage settings(shots.filePath("settings.png"));
    // The exact sizes come first: a point such as (1230, 745) lies inside the picture only if it
    // really is 1238 by 750. A file that did not load gives a null image and stops here too.
    ASSERT_EQ(preview.size(), QSize(1238, 750));
    ASSERT_EQ(settings.size(), QSize(883, 419));
    // The dark window around the controls; the list, the buttons and the icon drawn on it.
    EXPECT_TRUE(looksLikeBackground(preview.pixel(1230, 745)));
    EXPECT_FALSE(looksLikeBackground(preview.pixel(200, 300))) << "the image list";
    EXPECT_FALSE(looksLikeBackground(preview.pixel(1150, 718))) << "the Close button";
    EXPECT_FALSE(looksLikeBackground(preview.pixel(55, 49))) << "the product picture";
    EXPECT_TRUE(looksLikeBackground(preview.pixel(800, 400))) << "the hidden canvas";
    EXPECT_TRUE(looksLikeBackground(settings.pixel(875, 400)));
    EXPECT_FALSE(looksLikeBackground(settings.pixel(800, 376))) << "OK";
    EXPECT_EQ(QColor(settings.pixel(798, 295)), QColor(0, 0, 0)) << "the swatch, the preview's black";
    EXPECT_FALSE(looksLikeBackground(settings.pixel(400, 134))) << "Reset, where the second chooser was";
    EXPECT_TRUE(looksLikeBackground(settings.pixel(760, 134))) << "where Reset was designed";
    if (const QByteArray keep = qgetenv("ZENTYR_KEEP_SCREENSHOTS"); !keep.isEmpty())
        for (const char* name : {"preview.png", "settings.png"})
            QFile::copy(shots.filePath(name), QDir(QString::fromLocal8Bit(keep)).filePath(name));
}

}  // namespace
}  // namespace zentyr::prooftest
