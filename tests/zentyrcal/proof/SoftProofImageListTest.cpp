// Adding images to the device preview with the scripted choosers and by dropping, over the
// real import check: what enters the list, what is refused and how it is reported.
#include "common/ui/BetterLookingButton.h"
#include "common/ui/QtDialogService.h"
#include "platform/system/Clock.h"
#include "tests/common/ui/DialogFixture.h"
#include "tests/common/ui/FileChooserDriver.h"
#include "tests/support/QtPrinters.h"
#include "tests/zentyrcal/proof/DevicePreviewFixture.h"
#include "zentyrcal/proof/ImageFolderWalk.h"
#include "zentyrcal/proof/SoftProofCanvas.h"
#include "zentyrcal/proof/SoftProofListbox.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QUrl>

#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

using namespace zentyr;
using namespace zentyr::test;

namespace {

const QString kOneSkipped = QStringLiteral("One image could not be added to the list and was skipped.");

class SoftProofImageList : public DevicePreviewFixture {
protected:
    proof::SoftProofDialog& opened()
    {
        answerAlerts(1);  // no default content
        proof::SoftProofDialog& w = open();
        w.DoInitialLoad();
        return w;
    }
    // The chooser's answer, then OK for each alert the adding shows.
    void chooseFolder(const QString& folder, int alertsShown = 0)
    {
        dialogs.enqueue(ui::ScriptedAnswer::pressDefault().typing(folder));
        answerAlerts(alertsShown);
        window->SourceButtonFolder_Action();
    }
    void chooseItems(const QStringList& items)
    {
        dialogs.enqueue(ui::ScriptedAnswer::pressDefault().typing(items.join('\n')));
        window->SourceButton_Action();
    }
    static std::unique_ptr<QMimeData> dropOf(const QStringList& paths, const QString& text = {})
    {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << (path.contains("://") ? QUrl(path) : QUrl::fromLocalFile(path));
        if (!urls.isEmpty())
            data->setUrls(urls);
        if (!text.isEmpty())
            data->setText(text);
        return data;
    }
    QString count() const { return window->FullName()->text(); }
};

// The scripted dialogs, but for the chooser: the framework's own file panel.
class RealChooser : public ui::ScriptedDialogService {
public:
    ui::OpenFileAnswer openFile(const ui::OpenFileRequest& request) override { return m_real.openFile(request); }

private:
    DialogWorld m_world;
    ui::QtDialogService m_real{m_world.context};
};

TEST_F(SoftProofImageList, ThreeImagesChosenAtOnceInTheRealChooserAreListed)
{
    write(inFiles("three/a.jpg"), Image::Jpeg);
    write(inFiles("three/b.png"), Image::Png);
    write(inFiles("three/c.tif"), Image::Tiff);
    RealChooser chooser;
    windowDialogs = &chooser;
    proof::SoftProofDialog& w = opened();
    // The chooser opens where the program was started, here in the images' folder.
    const QString started = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(inFiles("three")));
    const auto back = qScopeGuard([&] { QDir::setCurrent(started); });
    User user([](QDialog& d) {
        auto& panel = dynamic_cast<QFileDialog&>(d);
        EXPECT_EQ(panel.windowTitle(), "Select folder(s) and/or image file(s) to add:");
        FileChooserDriver driver(panel);
        driver.click("b.png");
        ASSERT_NE(driver.action(), nullptr);
        EXPECT_TRUE(driver.action()->isEnabled()) << "Continue with one image selected";
        driver.click("a.jpg", true);
        driver.click("c.tif", true);
        driver.pressAction();
    });
    w.SourceButton()->click();
    QStringList names = entryNames();
    names.sort();
    EXPECT_EQ(names, QStringList({"a.jpg", "b.png", "c.tif"}));
    EXPECT_EQ(count(), "3 Images");
}

TEST_F(SoftProofImageList, TheSameFolderTwiceListsEachImageTwice)
{
    write(inFiles("two/a.jpg"), Image::Jpeg);
    write(inFiles("two/b.png"), Image::Png);
    proof::SoftProofDialog& w = opened();
    chooseFolder(inFiles("two"));
    chooseFolder(inFiles("two"));
    EXPECT_EQ(w.fAllRecordArray.size(), 4);
    EXPECT_EQ(entryNames().count("a.jpg"), 2);
    EXPECT_EQ(count(), "4 Images");
    EXPECT_EQ(selectedRow(), 3);
    EXPECT_EQ(w.fLastIndex, 3);
    EXPECT_EQ(alerts().size(), 1) << "only the opening's";
    // The folder chooser as the list asks for it.
    const ui::DialogRequest& asked = dialogs.shown().back();
    EXPECT_EQ(asked.kind, ui::DialogKind::ChooseFolder);
    EXPECT_EQ(asked.message, "Select a folder to add its image files to the list:");
    EXPECT_TRUE(asked.title.isEmpty());
    EXPECT_EQ(asked.buttons.last(), "Choose...");
}

TEST_F(SoftProofImageList, SubfoldersOnlyWhenAskedDepthFirstInListingOrder)
{
    write(inFiles("deep/one/a.jpg"), Image::Jpeg);
    write(inFiles("deep/one/two/b.jpg"), Image::Jpeg);
    write(inFiles("deep/three/c.png"), Image::Png);
    proof::SoftProofDialog& w = opened();
    w.fIncludeSubfolders = false;
    chooseFolder(inFiles("deep"));
    EXPECT_TRUE(w.fAllRecordArray.isEmpty());
    EXPECT_EQ(count(), "");
    EXPECT_EQ(alerts().size(), 1);

    w.fIncludeSubfolders = true;
    chooseFolder(inFiles("deep"));
    // What the folder listing gives, each subfolder's images where the subfolder stands.
    const std::function<QStringList(const QString&)> walked = [&](const QString& folder) {
        QStringList names;
        for (const QString& item : proof::folderListing(folder))
            names << (QFileInfo(item).isDir() ? walked(item) : QStringList{QFileInfo(item).fileName()});
        return names;
    };
    EXPECT_EQ(entryNames(), walked(inFiles("deep")));
    EXPECT_EQ(entryNames().size(), 3);
}

TEST_F(SoftProofImageList, RefusedImagesAreCountedAndReportedOnce)
{
    const struct {
        const char* name;
        std::vector<std::pair<const char*, Image>> files;
        int added;
        QStringList alerts;
    } cases[] = {
        {"one CMYK JPEG among ten",
         {{"0.jpg", Image::Jpeg},
          {"1.jpg", Image::Jpeg},
          {"2.png", Image::Png},
          {"3.tif", Image::Tiff},
          {"4.jpg", Image::Jpeg},
          {"5.jpg", Image::CmykJpeg},
          {"6.jpg", Image::Jpeg},
          {"7.png", Image::Png},
          {"8.jpg", Image::Jpeg},
          {"9.tif", Image::Tiff}},
         9,
         {kOneSkipped + " CMYK format is not supported."}},
        {"three refused, YCCK and four samples among them",
         {{"a.jpg", Image::CmykJpeg}, {"b.jpg", Image::YcckJpeg}, {"c.tif", Image::CmykTiff}},
         0,
         {"3 images could not be added to the list and were skipped. CMYK format is not supported."}},
        {"RGB with alpha is no CMYK", {{"rgba.tif", Image::RgbaTiff}}, 1, {}},
        {"Lab in an alert of its own",
         {{"cmyk.tif", Image::CmykTiff}, {"lab.tif", Image::LabTiff}},
         0,
         {kOneSkipped + " CMYK format is not supported.", kOneSkipped + " Lab format is not supported."}},
        {"a text file passes silently", {{"notes.txt", Image::Text}, {"x.jpg", Image::Jpeg}}, 1, {}},
    };
    int folder = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = inFiles(QString("case%1").arg(folder++));
        for (const auto& [name, kind] : c.files)
            write(path + '/' + name, kind);
        proof::SoftProofDialog& w = opened();
        const qsizetype before = alerts().size();
        chooseFolder(path, static_cast<int>(c.alerts.size()));
        EXPECT_EQ(w.fAllRecordArray.size(), c.added);
        EXPECT_EQ(alerts().mid(before), c.alerts);
        EXPECT_EQ(w.fNumCMYKSkipped, 0);
        EXPECT_EQ(w.fNumLabSkipped, 0);
    }
}

// A name that is no UTF-8 text cannot be opened by its name: the user is told which file was
// left out, instead of its silently missing from the list.
TEST_F(SoftProofImageList, AFileWhoseNameIsNoUtf8TextIsNamedInAnAlert)
{
    const QString path = inFiles("names");
    write(path + "/good.jpg", Image::Jpeg);
    const QByteArray raw = QFile::encodeName(path) + "/caf\xe9.jpg";  // Latin-1, not UTF-8
    {
        QFile good(path + "/good.jpg");
        ASSERT_TRUE(good.copy(path + "/copy.jpg"));
    }
    ASSERT_EQ(::rename(QFile::encodeName(path + "/copy.jpg").constData(), raw.constData()), 0);
    proof::SoftProofDialog& w = opened();
    const qsizetype before = alerts().size();
    chooseFolder(path, 1);
    EXPECT_EQ(w.fAllRecordArray.size(), 1);
    ASSERT_EQ(alerts().size(), before + 1);
    const QString alert = alerts().last();
    EXPECT_TRUE(alert.startsWith("One file was left out")) << alert.toStdString();
    EXPECT_TRUE(alert.contains(QString("caf") + QChar::ReplacementCharacter + ".jpg")) << alert.toStdString();
    ::unlink(raw.constData());
}

TEST_F(SoftProofImageList, ACancelledChooserChangesNothingButTheCount)
{
    write(inFiles("keep/a.jpg"), Image::Jpeg);
    proof::SoftProofDialog& w = opened();
    chooseFolder(inFiles("keep"));
    w.FullName()->setText("stale");
    for (void (proof::SoftProofDialog::*action)() :
         {&proof::SoftProofDialog::SourceButton_Action, &proof::SoftProofDialog::SourceButtonFiles_Action,
          &proof::SoftProofDialog::SourceButtonFolder_Action}) {
        dialogs.enqueue(ui::ScriptedAnswer::pressCancel());
        (w.*action)();
        EXPECT_EQ(entryNames(), QStringList{"a.jpg"});
        EXPECT_EQ(selectedRow(), 0);
        EXPECT_EQ(count(), "1 Image");
        EXPECT_FALSE(QGuiApplication::overrideCursor());
    }
    EXPECT_EQ(alerts().size(), 1);
    // The two open choosers as they were asked for.
    const auto& shown = dialogs.shown();
    const ui::DialogRequest& content = shown[shown.size() - 3];
    const ui::DialogRequest& files = shown[shown.size() - 2];
    EXPECT_EQ(content.title, "Select folder(s) and/or image file(s) to add:");
    EXPECT_EQ(files.title, "Select image file(s) to add:");
    for (const ui::DialogRequest* open : {&content, &files}) {
        EXPECT_EQ(open->kind, ui::DialogKind::OpenFile);
        EXPECT_EQ(open->buttons, (QStringList{"Cancel", "Continue"}));
    }
}

TEST_F(SoftProofImageList, AChosenFolderAndTheSameFolderDroppedGiveTheSameList)
{
    write(inFiles("same/sub/a.jpg"), Image::Jpeg);
    write(inFiles("same/b.png"), Image::Png);
    write(inFiles("same/c.txt"), Image::Text);
    opened();
    chooseItems({inFiles("same")});
    const QStringList chosen = rowTexts();
    ASSERT_EQ(chosen.size(), 2);

    opened();
    window->DoDragAndDrop(*dropOf({inFiles("same")}));
    EXPECT_EQ(rowTexts(), chosen);
}

TEST_F(SoftProofImageList, TheOpenedWindowTakesDropsOnItsListAndCanvas)
{
    write(inFiles("bound/a.jpg"), Image::Jpeg);
    write(inFiles("bound/b.png"), Image::Png);
    opened();
    EXPECT_EQ(window->FileListBox()->fOwner.data(), window.get());
    EXPECT_EQ(window->OurSoftProofCanvas()->fOwner.data(), window.get());
    EXPECT_EQ(window->FileListBox()->acceptedDropKinds(), proof::previewDropKinds());

    window->FileListBox()->Event_DropObject(*dropOf({inFiles("bound")}));
    EXPECT_EQ(rowTexts().size(), 2);
}

TEST_F(SoftProofImageList, ADropReportsItsRefusalsOnTheClock400MsLater)
{
    write(inFiles("drop/a.jpg"), Image::Jpeg);
    write(inFiles("drop/cmyk.jpg"), Image::CmykJpeg);
    proof::SoftProofDialog& w = opened();
    const qsizetype before = alerts().size();

    // Text only, or a remote address: nothing, no timer.
    w.DoDragAndDrop(*dropOf({}, "just text"));
    w.DoDragAndDrop(*dropOf({"https://example.org/a.jpg"}));
    EXPECT_EQ(clock.pendingTimers(), 0);
    EXPECT_TRUE(w.fAllRecordArray.isEmpty());

    w.FullName()->setText("kept");
    answerAlerts(1);
    w.DoDragAndDrop(*dropOf({inFiles("drop")}));
    EXPECT_EQ(entryNames(), QStringList{"a.jpg"});
    EXPECT_EQ(selectedRow(), 0);
    EXPECT_EQ(count(), "kept") << "a drop leaves the count text";
    EXPECT_EQ(alerts().size(), before);
    clock.advance(std::chrono::milliseconds(399));
    EXPECT_EQ(alerts().size(), before);
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(alerts().mid(before), QStringList{kOneSkipped + " CMYK format is not supported."});
    EXPECT_EQ(w.fNumCMYKSkipped, 0);
}

TEST_F(SoftProofImageList, HostileFoldersEnd)
{
    write(inFiles("hostile/a.jpg"), Image::Jpeg);
    ASSERT_EQ(::mkfifo(QFile::encodeName(inFiles("hostile/x.jpg")).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(inFiles("hostile/sub")));
    write(inFiles("hostile/sub/b.jpg"), Image::Jpeg);
    ASSERT_TRUE(QFile::link(inFiles("hostile"), inFiles("hostile/sub/loop")));
    proof::SoftProofDialog& w = opened();
    w.fIncludeSubfolders = true;
    chooseFolder(inFiles("hostile"));  // a pipe's open would block here
    QStringList names = entryNames();
    names.sort();
    EXPECT_EQ(names, (QStringList{"a.jpg", "b.jpg"}));
}

TEST_F(SoftProofImageList, CountTextAndClear)
{
    proof::SoftProofDialog& w = opened();
    EXPECT_EQ(w.GetNumImagesText(), "");
    write(inFiles("c/a.jpg"), Image::Jpeg);
    chooseFolder(inFiles("c"));
    EXPECT_EQ(w.GetNumImagesText(), "1 Image");
    EXPECT_TRUE(w.HasImageFolderItems());
    chooseFolder(inFiles("c"));
    EXPECT_EQ(w.GetNumImagesText(), "2 Images");
    w.ClearButton_Action();
    EXPECT_FALSE(w.HasImageFolderItems());
    EXPECT_EQ(w.FileListBox()->ListCount(), 0);
    EXPECT_EQ(count(), "");
    EXPECT_EQ(w.fLastIndex, -1);
}

}  // namespace
