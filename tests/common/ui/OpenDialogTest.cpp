// The open dialog filtered by kind: which items each kind offers, a typed path of the wrong
// kind refused on accept, and the chooser's answer through the scripted dialog service.
#include "common/ui/FileType.h"
#include "common/ui/MyOpenDialogMBS.h"
#include "common/ui/QtDialogService.h"
#include "common/ui/ScriptedDialogService.h"
#include "tests/common/ui/DialogFixture.h"
#include "tests/common/ui/FileChooserDriver.h"
#include "tests/support/QtPrinters.h"

#include <QAbstractItemView>
#include <QDir>
#include <QItemSelectionModel>
#include <QFile>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>

namespace zentyr::ui {
namespace {

// The tests' sandboxed home may hide the system's MIME database.
bool knowsProfileType()
{
    // Asking for a name the database does not have gives an invalid type and no error, so this
    // also works with no database at all.
    return QMimeDatabase().mimeTypeForName(QStringLiteral("application/vnd.iccprofile")).isValid();
}

// Each test gets its own temporary folder, removed with the fixture. The files hold a single "x"
// except for display-profile, so all the others can be judged by their names alone.
class OpenDialog : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        for (const char* name : {"a.icc", ".icc", "cc", "B.ICM", "photo.JPG", "shot.jpeg.txt", "scan.tiff", "raw.NEF",
                                 "notes.txt", "image.jpg"})
            write(name, "x");
        // An ICC header without the extension: known by its type.
        QByteArray header(128, '\0');
        // An ICC profile carries the signature "acsp" at byte 36 of its 128-byte header. Four
        // bytes replace four, so the length stays 128 and the signature lands where type detection
        // looks for it.
        header.replace(36, 4, "acsp");
        write("display-profile", header);
        // The name has ".icc" in it but ends otherwise, so it is offered for being a folder and
        // not for its extension.
        QDir(folder.path()).mkdir("Folder.icc.d");
        // The profile mode goes by the registered profile types.
        for (const char* type : {kIccProfileTypeName, kIcmProfileTypeName}) {
            FileType profile;
            profile.Name = QString::fromLatin1(type);
            // Goes by the start of the type's name: the one beginning with "ICC" gets .icc, the
            // other .icm.
            profile.Extensions = profile.Name.startsWith("ICC") ? ".icc" : ".icm";
            (void)profile.toText();
        }
    }
    void write(const QString& name, const QByteArray& bytes)
    {
        // The file is closed, and its bytes written out, when it goes out of scope at the end.
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QString path(const QString& name) const { return folder.filePath(name); }
    QTemporaryDir folder;
};

// The end of the name decides, in capitals or not: ".icc" alone is enough, "cc" is too short, and
// "shot.jpeg.txt" is a text file. Profiles are also known by their content. Folders are offered
// under both kinds, so the user can go into them.
TEST_F(OpenDialog, OfferItemByKind)
{
    struct Row {
        const char* name;
        const char* file;
        int64_t kind;
        bool offered;
    } rows[] = {
        {"profile", "a.icc", kOpenProfiles, true},
        {"name exactly the extension", ".icc", kOpenProfiles, true},
        {"name shorter than the extension", "cc", kOpenProfiles, false},
        {"capitals", "B.ICM", kOpenProfiles, true},
        {"profile by its type", "display-profile", kOpenProfiles, true},
        {"an image under profiles", "image.jpg", kOpenProfiles, false},
        {"folder under profiles", "Folder.icc.d", kOpenProfiles, true},
        {"image in capitals", "photo.JPG", kOpenImages, true},
        {"five-letter extension", "scan.tiff", kOpenImages, true},
        {"camera raw", "raw.NEF", kOpenImages, true},
        {".jpeg followed by another extension", "shot.jpeg.txt", kOpenImages, false},
        {"a profile under images", "a.icc", kOpenImages, false},
        {"a profile by its type under images", "display-profile", kOpenImages, false},
        {"folder under images", "Folder.icc.d", kOpenImages, true},
        {"kind 2 offers text", "notes.txt", 2, true},
        {"kind -1 offers anything", "cc", -1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Skips both rows for this file, the one under profiles and the one under images, since
        // neither says anything when the type cannot be recognised.
        if (QLatin1StringView(row.file) == "display-profile" && !knowsProfileType()) {
            std::printf("no MIME database in the test home: profile type unchecked\n");
            continue;
        }
        EXPECT_EQ(offerItem(QFileInfo(path(row.file)), row.kind), row.offered);
    }
}

TEST_F(OpenDialog, KindNeverSetOffersProfilesAndFolders)
{
    // An empty request leaves the kind at its default, which has to be profiles.
    MyOpenDialogMBS dialog({}, "Continue", "Cancel");
    EXPECT_EQ(dialog.kind(), kOpenProfiles);
    // The filter is a proxy model, and Qt applies one only in its own dialog, not in the
    // platform's.
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_NE(dialog.proxyModel(), nullptr);
}

// The panel's filter hides items of the wrong kind, but a path can still be given by name, so
// accept checks the kind again. Allowing folders adds folders only: a.icc is still refused in the
// folder-or-image chooser.
TEST_F(OpenDialog, TypedPathOfTheWrongKindIsRefusedOnAccept)
{
    struct Row {
        const char* name;
        OpenFileRequest request;
        QString typed;
        bool accepted;
    } rows[] = {
        {"profile typed into the image chooser", {.kind = kOpenImages}, "a.icc", false},
        {"image typed into the profile chooser", {.kind = kOpenProfiles}, "image.jpg", false},
        {"image into the image chooser", {.kind = kOpenImages}, "image.jpg", true},
        {"profile into the folder-or-image chooser",
         {.kind = kOpenImages, .allowFolderSelection = true},
         "a.icc",
         false},
        {"folder into the folder-or-image chooser",
         {.kind = kOpenImages, .allowFolderSelection = true},
         "Folder.icc.d",
         true},
        {"image into the folder-or-image chooser",
         {.kind = kOpenImages, .allowFolderSelection = true},
         "image.jpg",
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The row is constant and the folder is known only at run time, so a copy is filled in.
        OpenFileRequest request = row.request;
        request.directory = folder.path();
        MyOpenDialogMBS dialog(request, "Continue", "Cancel");
        dialog.selectFile(path(row.typed));
        dialog.accept();
        // The dialog is not run, only accepted. Its result starts out as not accepted and stays so
        // after a refusal.
        EXPECT_EQ(dialog.result() == QDialog::Accepted, row.accepted);
        EXPECT_EQ(dialog.chosen(), row.accepted ? QStringList{path(row.typed)} : QStringList{});
    }
}

TEST_F(OpenDialog, ScriptedChooserAnswerReachesTheCaller)
{
    ScriptedDialogService service(&test::catalogueText);
    // Several paths go into one text, one on each line. The same text is queued twice, for a
    // request that takes several items and for one that takes a single item.
    service.enqueue(ScriptedAnswer::press("Continue").typing(path("image.jpg") + "\n" + path("photo.JPG")));
    service.enqueue(ScriptedAnswer::press("Continue").typing(path("image.jpg") + "\n" + path("photo.JPG")));
    service.enqueue(ScriptedAnswer::pressCancel().typing(path("image.jpg")));

    const OpenFileRequest several{
        .kind = kOpenImages, .multipleSelection = true, .title = "Select image file(s) to add:"};
    EXPECT_EQ(service.openFile(several).files, QStringList({path("image.jpg"), path("photo.JPG")}));
    // Of the two paths only the first comes back, since the request did not ask for several.
    EXPECT_EQ(service.openFile({.kind = kOpenImages}).files, QStringList{path("image.jpg")})
        << "one item without multiple selection";
    // The answer carries a path, but with Cancel it must not reach the caller.
    EXPECT_TRUE(service.openFile({.kind = kOpenImages}).files.isEmpty()) << "nothing after Cancel";

    ASSERT_EQ(service.shown().size(), 3u);
    EXPECT_EQ(service.shown()[0].kind, DialogKind::OpenFile);
    EXPECT_EQ(service.shown()[0].title, "Select image file(s) to add:");
    EXPECT_EQ(service.shown()[0].buttons, QStringList({"Cancel", "Continue"}));
    EXPECT_TRUE(service.problems().isEmpty());

    // The scripted service checks the kind as the real chooser does: the profile is dropped and
    // noted as the one problem. The list of problems was empty just before, so the count belongs
    // to this call.
    service.enqueue(ScriptedAnswer::pressDefault().typing(path("a.icc")));
    EXPECT_TRUE(service.openFile({.kind = kOpenImages}).files.isEmpty())
        << "a profile never reaches the image chooser's caller";
    EXPECT_EQ(service.problems().size(), 1);
}

TEST_F(OpenDialog, RealChooserAnswerReachesTheCaller)
{
    test::DialogWorld world;
    QtDialogService service(world.context);
    test::User user([this](QDialog& d) {
        // Throws if the service opened any other kind of dialog, instead of going on with a wrong
        // one.
        auto& chooser = dynamic_cast<MyOpenDialogMBS&>(d);
        EXPECT_EQ(chooser.windowTitle(), "Select an image file:");
        // Typed into the name field, past the panel's filter.
        auto* name = chooser.findChild<QLineEdit*>("fileNameEdit");
        // Ends only the callback, not the test around it.
        ASSERT_NE(name, nullptr);
        name->setText(path("a.icc"));
        // The first accept is refused and the dialog stays up, so the same run can go on to a good
        // name. The second one ends it and lets openFile return.
        chooser.accept();
        EXPECT_TRUE(chooser.isVisible()) << "the profile is refused";
        name->setText(path("image.jpg"));
        chooser.accept();
    });
    const OpenFileAnswer answer =
        service.openFile({.kind = kOpenImages, .title = "Select an image file:", .directory = folder.path()});
    EXPECT_EQ(answer.files, QStringList{path("image.jpg")});
}

// The chooser of files and folders worked in the framework's own panel: Continue takes what is
// chosen, files among it, several items at once where several are asked for.
TEST_F(OpenDialog, TheRealChooserOfFilesAndFoldersTakesWhatIsChosen)
{
    // A case says how the items are chosen, through the driver, and which names must come back.
    // The names are listed in sorted order, as the answer is sorted before it is compared.
    struct Case {
        const char* name;
        bool several;
        std::function<void(test::FileChooserDriver&)> choose;
        QStringList chosen;
    };
    const Case cases[] = {
        {"two files and a folder clicked",
         true,
         [](test::FileChooserDriver& panel) {
             // The first click selects one file; the next two pass true to add to the selection
             // instead of replacing it, so three items are chosen in the end.
             panel.click("image.jpg");
             EXPECT_TRUE(panel.action()->isEnabled()) << "Continue with one file selected";
             panel.click("photo.JPG", true);
             panel.click("Folder.icc.d", true);
         },
         {"Folder.icc.d", "image.jpg", "photo.JPG"}},
        {"two names typed", true, [](test::FileChooserDriver& panel) { panel.type(R"("image.jpg" "scan.tiff")"); },
         {"image.jpg", "scan.tiff"}},
        {"one file where one item is asked for", false,
         [](test::FileChooserDriver& panel) { panel.click("scan.tiff"); }, {"scan.tiff"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::DialogWorld world;
        QtDialogService service(world.context);
        // The case is held by reference, which is fine because the dialog runs and ends inside
        // this pass of the loop.
        test::User user([&c](QDialog& d) {
            test::FileChooserDriver panel(dynamic_cast<QFileDialog&>(d));
            ASSERT_NE(panel.action(), nullptr);
            c.choose(panel);
            // Checked before pressing, because a disabled Continue would do nothing and leave the
            // dialog running.
            EXPECT_TRUE(panel.action()->isEnabled()) << "Continue with the items chosen";
            panel.pressAction();
        });
        const OpenFileAnswer answer = service.openFile({.kind = kOpenImages,
                                                        .multipleSelection = c.several,
                                                        .allowFolderSelection = true,
                                                        .directory = folder.path()});
        QStringList names;
        for (const QString& file : answer.files)
            names << QFileInfo(file).fileName();
        // The order in which the chooser hands back the files is not part of the test. Sorting
        // goes by character code, so "Folder.icc.d" comes before the lower-case names.
        names.sort();
        EXPECT_EQ(names, c.chosen);
    }
}

// A name typed that is not there keeps Continue off beside one that is, and every name typed
// that is there is taken, in each chooser of several items (Add Images... chooses folders too,
// Add Files... files only): the panel went by the row its completion selected, took the one it
// found and dropped the other unsaid.
TEST_F(OpenDialog, EveryNameTypedIsTakenAndAMissingOneKeepsContinueOff)
{
    // Choosers with and without folders are both tried, with the same names and the same expected
    // answer.
    const struct {
        const char* name;
        bool folders;
    } cases[] = {{"folders and images", true}, {"images", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::DialogWorld world;
        QtDialogService service(world.context);
        test::User user([](QDialog& d) {
            test::FileChooserDriver panel(dynamic_cast<QFileDialog&>(d));
            ASSERT_NE(panel.action(), nullptr);
            // Several names are typed in quotes with a space between, the way Qt's file dialog
            // writes a multiple selection.
            panel.type(R"("image.jpg" "missing.jpg")");
            // As the panel's completion leaves it on the desktop: the name it found selected in
            // the list, the field as typed.
            panel.view()->selectionModel()->select(panel.row("image.jpg"),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
            EXPECT_FALSE(panel.action()->isEnabled()) << "Continue with a name that is not there";
            // Pressed although it is off: nothing may be taken, not even the one name that exists.
            // The run then goes on in the same dialog.
            panel.pressAction();
            ASSERT_TRUE(d.isVisible()) << "the chooser took the names";
            // Every name typed is taken, whatever row the completion left selected: by hand it
            // toggles the rows it finds at each key and at times leaves the first name's alone.
            panel.type(R"("image.jpg" "scan.tiff")");
            // Leaves only image.jpg selected while the field names two files. The answer must hold
            // both, so it has to come from the typed text and not from the selected rows.
            panel.view()->selectionModel()->select(panel.row("image.jpg"),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            EXPECT_TRUE(panel.action()->isEnabled());
            panel.pressAction();
        });
        const OpenFileAnswer answer = service.openFile({.kind = kOpenImages,
                                                        .multipleSelection = true,
                                                        .allowFolderSelection = c.folders,
                                                        .directory = folder.path()});
        QStringList names;
        for (const QString& file : answer.files)
            names << QFileInfo(file).fileName();
        names.sort();
        // One name here would mean the selected row was taken; both names show that the typed text
        // won.
        EXPECT_EQ(names, (QStringList{"image.jpg", "scan.tiff"}));
    }
}

}  // namespace
}  // namespace zentyr::ui
