// The device preview's opening, first load, title and closing, over the real application
// object and its preferences file.
#include "common/texts/Catalogue.h"
#include "common/ui/BetterLookingButton.h"
#include "common/ui/builder/BevelButton.h"
#include "common/ui/builder/PopupMenu.h"
#include "common/ui/builder/ScrolledOnSmallScreens.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TabWalk.h"
#include "tests/support/TempHome.h"
#include "tests/zentyrcal/proof/DevicePreviewFixture.h"
#include "zentyrcal/proof/import/ImportFrame.h"
#include "zentyrcal/proof/import/LargeImage.h"

#include <QApplication>
#include <QDomDocument>
#include <QFile>
#include <QPushButton>

using namespace zentyr;
using namespace zentyr::test;

namespace {

// Opens the preview dialog on a preferences file that each test fills first, then checks what the
// opening, the first load and the two ways of closing leave behind. Preferences are read when the
// dialog opens, so a value has to be set before open(); the default content is listed only by
// DoInitialLoad(), a separate step after it. Alerts gather in one list over a whole test, and an
// expected one has its answer arranged by answerAlerts() before the call that raises it. Results
// are read from the dialog's own fields and controls, and in places from the files on disk.
class SoftProofOpening : public DevicePreviewFixture {
protected:
    // Shown with the built-in images listed and a picture held.
    proof::SoftProofDialog& openWithAnImageShown()
    {
        // The content path must be stored before the load that reads it. The 4 x 4 picture
        // allocated at the end makes sure that one is held, so that the closing tests can see it
        // freed.
        prefs().SetValue(QStringLiteral("defaultSPContentPath"), binPath("Data/Proof"), true);
        proof::SoftProofDialog& w = open();
        w.DoInitialLoad();
        w.show();
        EXPECT_TRUE(proof::import::allocatePicture(4, 4, 1, w.fOriginalImageMBS, {}).ok());
        return w;
    }
};

// Reads the preferences file itself, not the store's values in memory, so a test can tell what has
// reached the disk. Each element directly under the root gives one entry, its tag name as the key;
// should a tag occur twice, the later text replaces the earlier.
QMap<QString, QString> storedValues(const QString& path)
{
    QFile file(path);
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value. A file that
    // fails to open is reported and leaves the map empty, so the caller's comparisons fail as
    // well.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QDomDocument document;
    EXPECT_TRUE(document.setContent(&file));
    QMap<QString, QString> values;
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        values.insert(e.tagName(), e.text());
    return values;
}

// From the keyboard with an image shown: Tab stops only at controls the window shows, each
// showing that it has the focus (the filters and settings the layout keeps below the window's
// edge took stops that showed nothing).
TEST_F(SoftProofOpening, TabStopsOnlyWhereItShowsTheFocus)
{
    prefs().SetValue(QStringLiteral("defaultSPContentPath"), binPath("Data/Proof"), true);
    proof::SoftProofDialog& w = open();
    w.DoInitialLoad();
    w.show();
    // Qt gives a widget the keyboard focus only in the active window, so this comes before the
    // walk through the tab stops.
    QApplication::setActiveWindow(&w);
    answerAlerts(1);  // the test's display has no profile to preview through
    const QList<QWidget*> stops = tabStops(w);
    // With no stops the loop below would check nothing and the test would pass.
    ASSERT_FALSE(stops.isEmpty());
    // On a screen smaller than the window its controls scroll in a page: the window's is the page's.
    const QWidget* page = ui::builder::scrolledPage(w);
    // Where there is a page, positions and size are taken from it, so a control that can be
    // scrolled into view counts as inside even when it is beyond the window's edge.
    const QWidget& whole = page ? *page : w;
    for (QWidget* stop : stops) {
        const QString name = stopNames({stop}).join(QString());
        // Touching the area is enough: a control that is partly cut off still passes, one wholly
        // outside does not.
        EXPECT_TRUE(QRect(QPoint(), whole.size()).intersects(QRect(stop->mapTo(&whole, QPoint()), stop->size())))
            << name.toStdString() << " lies outside the window";
        EXPECT_TRUE(drawsItsFocus(*stop)) << name.toStdString() << " shows no focus";
    }
}

TEST_F(SoftProofOpening, StartsFromThePreferencesWithTheMagnifierAndNothingShown)
{
    // Both values lie outside 0 to 255: 300 is held to 255 and -4 to 0. Blue is not set and comes
    // out as its default, 127.
    prefs().SetValue(QStringLiteral("GamutWarningColorRed"), QStringLiteral("300"), true);
    prefs().SetValue(QStringLiteral("GamutWarningColorGreen"), QStringLiteral("-4"), true);
    proof::SoftProofDialog& w = open();

    EXPECT_TRUE(w.fIsMagnifierTool);
    EXPECT_FALSE(w.fIsHandTool);
    EXPECT_EQ(w.fMagnifyMode, 0);
    EXPECT_EQ(w.fSampleSizeIndex, 2);
    EXPECT_EQ(w.SampleSizePopup()->List(w.SampleSizePopup()->ListIndex()), "5x5");
    EXPECT_TRUE(w.fApplyDisplayProfileToPreviews24);
    EXPECT_FALSE(w.fIgnoreConversionTransform);
    EXPECT_EQ(w.fLastIndex, -1);
    EXPECT_FALSE(w.fShowDisplayProfileName);
    EXPECT_TRUE(w.fAllowShiftTimers);
    EXPECT_EQ(w.fGamutWarningColor, QColor(255, 0, 127)) << "held to a byte";
    EXPECT_EQ(w.fDefaultContentPath, "");
    EXPECT_TRUE(w.fIncludeSubfolders);
    EXPECT_EQ(w.fDefaultWorkingSpaceName, "Adobe RGB");
    EXPECT_EQ(w.windowTitle(), "SoftProof");
    EXPECT_TRUE(w.HelpButton()->isHidden());
    EXPECT_EQ(w.SourceButton()->text(), "Add Images...");
    EXPECT_TRUE(w.AdvancedSettingsButton()->text().endsWith("...")) << w.AdvancedSettingsButton()->text().toStdString();
    // Together with the check before it, this makes sure the dots are there once: a second "..."
    // added to a text that already ends in one would fail here.
    EXPECT_FALSE(w.AdvancedSettingsButton()->text().endsWith("......"));
    EXPECT_FALSE(w.ShiftTimer()->isActive()) << "polling starts with the first load";
    EXPECT_TRUE(w.fAllRecordArray.isEmpty());
    EXPECT_TRUE(alerts().isEmpty());

    EXPECT_TRUE(proof::SoftProofDialog::IsEventImplemented("Open"));
    EXPECT_TRUE(proof::SoftProofDialog::IsEventImplemented("ScaleFactorChanged"));
    EXPECT_FALSE(proof::SoftProofDialog::IsEventImplemented("DropObject"));
    // The action works although the button is hidden: it makes one system call, which opens a web
    // link.
    w.HelpButton_Action();
    EXPECT_EQ(system.calls, QStringList{"openWebLink"});
}

TEST_F(SoftProofOpening, EachOpeningStartsFromThePreferencesAgain)
{
    proof::SoftProofDialog& first = open();
    // Each value differs from what an opening gives, so one carried over to the second dialog
    // would show. They are set on the dialog's fields only and not in the preferences, which is
    // where the second opening takes its values from.
    first.fIncludeSubfolders = false;
    first.fGamutWarningColor = QColor(1, 2, 3);
    first.fShowDisplayProfileName = true;
    first.fSampleSizeIndex = 5;
    proof::SoftProofDialog& second = open();
    EXPECT_TRUE(second.fIncludeSubfolders);
    EXPECT_EQ(second.fGamutWarningColor, QColor(127, 127, 127));
    EXPECT_FALSE(second.fShowDisplayProfileName);
    EXPECT_EQ(second.fSampleSizeIndex, 2);
}

TEST_F(SoftProofOpening, AnEmptyWorkingSpaceMakesTheStoreWriteItsDefaultsFirst)
{
    // All five values are stored as empty text. Opening has to replace them in the file too, not
    // just fall back in memory, hence the look into the file below.
    for (const char* key : {"SoftProofWorkingSpaceName", "SoftProofIncludeSubfolders", "GamutWarningColorRed",
                            "GamutWarningColorGreen", "GamutWarningColorBlue"})
        prefs().SetValue(QString::fromLatin1(key), QString(), true);
    proof::SoftProofDialog& w = open();
    EXPECT_EQ(w.fDefaultWorkingSpaceName, "Adobe RGB");
    const QMap<QString, QString> stored = storedValues(prefs().filePath());
    EXPECT_EQ(stored.value("SoftProofWorkingSpaceName"), "Adobe RGB");
    EXPECT_EQ(stored.value("SoftProofIncludeSubfolders"), "True");
    for (const char* key : {"GamutWarningColorRed", "GamutWarningColorGreen", "GamutWarningColorBlue"})
        EXPECT_EQ(stored.value(key), "127") << key;
    EXPECT_EQ(w.fGamutWarningColor, QColor(127, 127, 127));
}

TEST_F(SoftProofOpening, AStaleBackingFileGoesAFolderOfThatNameStays)
{
    const QString vmFile = QDir(vm.path()).filePath("SoftProof VM");
    write(vmFile, Image::Text);
    open();
    EXPECT_FALSE(QFileInfo::exists(vmFile));
    EXPECT_EQ(window->fOriginalImageVMFile, vmFile);

    // A folder can be made at this path only because the first opening deleted the file there;
    // mkpath fails where a file has the name.
    ASSERT_TRUE(QDir().mkpath(vmFile));
    open();
    EXPECT_TRUE(QFileInfo(vmFile).isDir());
}

TEST_F(SoftProofOpening, CentredOnTheDisplayOfTheCurrentGammaObject)
{
    // Display 7 lies to the right of the main one, so the second round has to bring the window
    // back. For display 7 the centre is x = 2559, and the frame's centre may be 2 pixels off.
    // Vertically the window need only start on the display.
    for (const display::DisplayId id : {display::DisplayId(7), display::DisplayId(1)}) {
        gamma.displayId = id;
        proof::SoftProofDialog& w = open();
        const QRect display = id == 7 ? QRect(1920, 0, 1280, 1024) : layout.main;
        const QPoint centre = w.frameGeometry().center();
        EXPECT_LE(std::abs(centre.x() - display.center().x()), 2) << id;
        EXPECT_TRUE(display.contains(w.geometry().topLeft())) << id;
    }
}

TEST_F(SoftProofOpening, FirstLoadFromTheDefaultContent)
{
    const QString empty = inFiles("empty");
    QDir().mkpath(empty);
    write(inFiles("single/MatrixLarge.jpg"), Image::Jpeg);
    // An alert comes when the path leads to nothing: no usable location, a missing folder or a
    // relative path. A folder that exists but holds no image gives an empty list in silence, and a
    // path to a single file lists that file.
    const struct {
        const char* name;
        QString path;
        int rows;
        bool alert;
    } cases[] = {
        {"none", QStringLiteral("e-mpty"), 0, true},
        {"built-in images", binPath("Data/Proof"), 25, false},
        {"folder without images", empty, 0, false},
        {"missing folder", inFiles("gone"), 0, true},
        {"relative path", QStringLiteral("Data/Proof"), 0, true},
        {"single file", inFiles("single/MatrixLarge.jpg"), 1, false},
    };
    const QString noContent = texts::textForKey(u"DallowStrings.kErrNoDefaultSoftProofContent").value_or(QString());
    // Checked before the loop because a missing text would become an empty string, and the cases
    // would then compare alerts with that.
    ASSERT_EQ(noContent,
              "Couldn't find any default image content to load for SoftProof. You can configure this using Advanced "
              "Settings.");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prefs().SetValue(QStringLiteral("defaultSPContentPath"), c.path, true);
        // Alerts of earlier cases stay in the list, so only those after this position belong to
        // the current one.
        const qsizetype alertsBefore = alerts().size();
        if (c.alert)
            answerAlerts(1);
        proof::SoftProofDialog& w = open();
        w.DoInitialLoad();
        EXPECT_EQ(rowTexts().size(), c.rows);
        EXPECT_EQ(w.fAllRecordArray.size(), c.rows);
        EXPECT_EQ(selectedRow(), c.rows > 0 ? 0 : -1);
        EXPECT_EQ(w.fLastIndex, c.rows > 0 ? 0 : -1);
        EXPECT_EQ(alerts().mid(alertsBefore), c.alert ? QStringList{noContent} : QStringList{});
        // The timer runs after every first load, including one that found nothing and raised the
        // alert.
        EXPECT_TRUE(w.ShiftTimer()->isActive());
    }
}

// A stored default content that has gone, as an uninstalled copy's sample folder goes, is told
// with both places named, and the program's own sample images are shown instead, the first of
// them selected with the controls of an image; the stored location stays as it was. One that is
// there and holds no image opens empty without a word, the samples there or not.
TEST_F(SoftProofOpening, AStoredContentThatHasGoneIsToldAndTheSampleImagesAreShown)
{
    samples = binPath("Data/Proof");
    // Only the folder of the first case is created, without any image in it. The second case's
    // path is never made, which is the whole difference between the two.
    QDir().mkpath(inFiles("uninstalled/lib/zentyr/Data/Proof"));
    const struct {
        const char* name;
        QString stored;
        bool gone;
    } cases[] = {
        {"left empty", inFiles("uninstalled/lib/zentyr/Data/Proof"), false},
        {"gone", inFiles("removed/lib/zentyr/Data/Proof"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prefs().SetValue(QStringLiteral("defaultSPContentPath"), c.stored, true);
        const qsizetype alertsBefore = alerts().size();
        if (c.gone)
            answerAlerts(1);
        proof::SoftProofDialog& w = open();
        w.DoInitialLoad();
        EXPECT_EQ(alerts().mid(alertsBefore),
                  c.gone ? QStringList{"\"" + c.stored + "\", the default content of SoftProof, cannot be found. "
                                       "The sample images in \"" + *samples +
                                       "\" are shown instead. You can choose the default content in Advanced "
                                       "Settings."}
                         : QStringList{});
        EXPECT_EQ(rowTexts().size(), c.gone ? 25 : 0);
        EXPECT_EQ(selectedRow(), c.gone ? 0 : -1);
        // isHidden() tells whether a control was itself hidden, so it can be asked although this
        // window is never shown; isVisible() would be false for all of them.
        EXPECT_EQ(w.ImageName()->isHidden(), !c.gone) << "the controls of an image";
        EXPECT_EQ(w.ProfilesPopup()->isHidden(), !c.gone);
        if (c.gone) {
            EXPECT_EQ(w.FullName()->text(), "25 Images");
        }
        EXPECT_EQ(prefs().GetValue(QStringLiteral("defaultSPContentPath")), c.stored);
    }
}

// What the default content holds and the list cannot take is reported as a chooser reports it.
TEST_F(SoftProofOpening, TheDefaultContentReportsTheImagesItLeftOut)
{
    // One image the list takes and three it refuses. The refusals are counted by colour format and
    // not by file type, so the CMYK JPEG and the CMYK TIFF share one alert, and the single Lab
    // image gets the singular sentence.
    write(inFiles("content/a.jpg"), Image::Jpeg);
    write(inFiles("content/b.jpg"), Image::CmykJpeg);
    write(inFiles("content/c.tif"), Image::CmykTiff);
    write(inFiles("content/d.tif"), Image::LabTiff);
    prefs().SetValue(QStringLiteral("defaultSPContentPath"), inFiles("content"), true);
    answerAlerts(2);
    proof::SoftProofDialog& w = open();
    w.DoInitialLoad();
    EXPECT_EQ(entryNames(), QStringList{"a.jpg"});
    EXPECT_EQ(alerts(),
              (QStringList{"2 images could not be added to the list and were skipped. CMYK format is not "
                           "supported.",
                           "One image could not be added to the list and was skipped. Lab format is not "
                           "supported."}));
    EXPECT_EQ(w.FullName()->text(), "1 Image");

    // Opened again, or loaded again as after the settings' OK, the same content is not told
    // again; what it leaves out changed, it is.
    open().DoInitialLoad();
    proof::SoftProofDialog& again = open();
    again.DoInitialLoad();
    // The list is emptied first, so the "1 Image" below counts the row of this reload and not the
    // one from the load before.
    again.DoClearFileListDisplay();
    EXPECT_TRUE(again.DoLoadFromDefaultPath());
    EXPECT_EQ(alerts().size(), 2);
    EXPECT_EQ(again.FullName()->text(), "1 Image");
    // One more CMYK file raises that count from 2 to 3. Both alerts then come again, the unchanged
    // Lab one too, which makes 4 in all; the new CMYK alert is at index 2. Another opening with
    // the same content is silent again.
    write(inFiles("content/e.tif"), Image::CmykTiff);
    answerAlerts(2);
    open().DoInitialLoad();
    ASSERT_EQ(alerts().size(), 4);
    EXPECT_EQ(alerts()[2], "3 images could not be added to the list and were skipped. CMYK format is not supported.");
    open().DoInitialLoad();
    EXPECT_EQ(alerts().size(), 4);
}

TEST_F(SoftProofOpening, TheCloseButtonEmptiesFreesAndHides)
{
    // The button does more than a plain close: besides freeing the picture it empties the records
    // and the list, and it stops the timer that the first load started.
    proof::SoftProofDialog& w = openWithAnImageShown();
    ASSERT_TRUE(w.fOriginalImageMBS);
    w.CloseButton_Action();
    EXPECT_TRUE(w.fAllRecordArray.isEmpty());
    EXPECT_EQ(w.FileListBox()->ListCount(), 0);
    EXPECT_FALSE(w.fOriginalImageMBS);
    EXPECT_FALSE(w.ShiftTimer()->isActive());
    EXPECT_FALSE(w.isVisible());
}

TEST_F(SoftProofOpening, AProgramCloseFreesTheImageAndDeletesTheCropMemoryOnly)
{
    const QString crop = QFileInfo(prefs().filePath()).dir().filePath("imagecrop.dat");
    write(crop, Image::Text);
    proof::SoftProofDialog& w = openWithAnImageShown();
    ASSERT_TRUE(w.fOriginalImageMBS);
    // Closing the window directly frees the picture and removes the crop file next to the
    // preferences, but the 25 records stay in the list.
    w.close();
    EXPECT_FALSE(w.fOriginalImageMBS);
    EXPECT_FALSE(QFileInfo::exists(crop));
    EXPECT_EQ(w.fAllRecordArray.size(), 25) << "no DoFinished";
}

}  // namespace
