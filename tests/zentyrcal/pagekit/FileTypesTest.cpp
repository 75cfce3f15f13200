// The program's file type sets: nothing before they are built (this binary builds them in its
// second test), the thirteen records, joining, the types reported for files, the folder
// listings of the settings pages, the dialogs' filters, the drop lists, and the installed MIME
// package and launcher.
#include "zentyrcal/pagekit/FileTypes.h"
#include "common/ui/MyOpenDialogMBS.h"
#include "tests/support/AnotherUser.h"
#include "tests/support/RigTools.h"
#include "zentyrcal/pagekit/Popups.h"

#include <QDir>
#include <QFile>
#include <QListView>
#include <QMimeData>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace zentyr::app {
namespace {

// The order matters: TheThirteenRecords pairs entry i here with row i of its own table and with
// entry i of the registry, so a new type has to go in at the same position in all three. The table
// holds the functions and not their results, so each test sees what the accessors return at that
// moment.
const ui::FileType* (*const kAccessors[])() = {
    &FileTypeTarget::TargetFile,   &FileTypeTarget::ICCProfile, &FileTypeTarget::ICMProfile, &FileTypeTarget::AllFiles,
    &FileTypeCurve::CurveFile,     &FileTypeCSV::CurveFile,     &FileTypeImages::ImageJpeg,  &FileTypeImages::ImageTiff,
    &FileTypeImages::ImageAll,     &FileTypeImages::ImagePNG,   &FileTypeImages::ImageHEIC,  &FileTypeImages::ImageRAW,
    &FileTypeFolder::SpecialFolder};

// Has to run before anything in this process builds the sets. Googletest runs a suite's tests in
// the order they are defined unless told to shuffle, so a building test placed above this one
// would make the accessors return records and fail it.
TEST(FileTypes, NoneBeforeTheBuildingButTheFilterTexts)
{
    for (const auto accessor : kAccessors)
        EXPECT_EQ(accessor(), nullptr);
    // The joined filter texts do not depend on the records: they are complete while the accessors
    // still return null.
    EXPECT_EQ(FileTypeTarget::All(), "Target File;ICC Profile;ICM Profile;All Files");
    EXPECT_EQ(FileTypeCurve::All(), "Curve File");
}

TEST(FileTypes, AFailureEndsThatSetAndTheLaterOnes)
{
    // The callback is handed the name of each set and can stop the building by throwing. Thrown at
    // FileTypeCSV, the exception does not reach the caller: it becomes a false result, the curve
    // set built before it stays, and the CSV and folder sets remain null. The name arrives as a
    // plain char pointer, hence the QLatin1String comparison by content.
    const bool built = buildFileTypes([](const char* set) {
        if (QLatin1String(set) == QLatin1String("FileTypeCSV"))
            throw std::runtime_error("no record");
    });
    EXPECT_FALSE(built);
    EXPECT_NE(FileTypeCurve::CurveFile(), nullptr);
    EXPECT_EQ(FileTypeCSV::CurveFile(), nullptr);
    EXPECT_EQ(FileTypeFolder::SpecialFolder(), nullptr);
    // A build after a failed one must succeed and complete the sets.
    ASSERT_TRUE(buildFileTypes());
}

// Builds the sets once for the whole suite, so these tests also work when run alone through a
// filter, and gives each test an empty temporary folder of its own.
class BuiltFileTypes : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(buildFileTypes()); }
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    // Writing a name again truncates the old file, so table rows may reuse one. The file is closed
    // when the function returns, so the bytes are on disk before the caller inspects the path.
    // EXPECT is used because ASSERT only compiles in functions returning void.
    QString write(const QString& name, const QByteArray& bytes = "x")
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    static QByteArray iccHeader()
    {
        // The smallest content recognisable as an ICC profile: a 128-byte header, zero except for
        // the signature "acsp" that the ICC format places at bytes 36 to 39. The replacement is as
        // long as what it overwrites, so the size stays 128.
        QByteArray header(128, '\0');
        header.replace(36, 4, "acsp");
        return header;
    }
    // The system's MIME database, which the test home hides (and restores after the test).
    static bool hasMimeDatabase()
    {
        // Besides answering, this changes the environment for the rest of the test, so it must be
        // called before any check that relies on recognising content.
        qputenv("XDG_DATA_DIRS", "/usr/share");
        return QMimeDatabase().mimeTypeForName(QStringLiteral("application/vnd.iccprofile")).isValid();
    }
    QTemporaryDir folder;
};

TEST_F(BuiltFileTypes, TheThirteenRecords)
{
    const struct {
        const char *name, *extensions, *macType, *macCreator;
    } rows[] = {
        {"Target File", ".tgt", "trgt", "Nkzt"},
        {"ICC Profile", ".icc", "prof", "sync"},
        {"ICM Profile", ".icm", "", ""},
        {"All Files", "", "????", ""},
        {"Curve File", ".crv", "curv", "Nkzt"},
        {"CSV File", ".csv", "TEXT", "Nkzt"},
        {"image/jpeg", ".jpe;.jpeg;.jpg", "JPEG", "????"},
        {"image/tiff", ".tif;.tiff", "TIFF", "????"},
        {"image/All", ".tif;.tiff;.jpe;.jpeg;.jpg", "????", "????"},
        {"image/png", ".png", "PNG", ""},
        {"image/heic", ".heic", "HEIC", ""},
        {"image/raw", ".CR2;.CR3;.DNG;.NEF;.ARW", "RAW", ""},
        {"special/folder", "", "fold", "MACS"},
    };
    // Fatal on purpose: with unequal lengths the loop below would read past the end of kAccessors.
    ASSERT_EQ(std::size(rows), std::size(kAccessors));
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        const ui::FileType* type = kAccessors[i]();
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->Name, rows[i].name);
        EXPECT_EQ(type->Extensions, rows[i].extensions);
        EXPECT_EQ(type->MacType, rows[i].macType);
        EXPECT_EQ(type->MacCreator, rows[i].macCreator);
        EXPECT_EQ(type->MIMEType, "");
        EXPECT_TRUE(type->Imported);
        // Compared exactly, with the leading comma and blank.
        EXPECT_EQ(type->ConformsTo, ", public.data");
        EXPECT_EQ(type->UTI, "");
        EXPECT_TRUE(type->Icon.isNull());
        // By now the sets have been built more than once, the first time only in part. Had a later
        // build merely appended to a partial one holding five types, Target File would stand at
        // index 5, where CSV File is expected.
        EXPECT_EQ(ui::FileTypeRegistry::instance().types().at(i).Name, rows[i].name) << "registered in table order";
    }
    // A set with one type joins to the bare name, without a separator.
    EXPECT_EQ(FileTypeCurve::All(), FileTypeCurve::CurveFile()->Name);
}

TEST_F(BuiltFileTypes, JoiningNamesAndTheDropLists)
{
    // Adding two types yields a text, and adding a type to a text appends its name after a
    // semicolon. Both operand forms are used here.
    const QString two = *FileTypeImages::ImageJpeg() + *FileTypeImages::ImageTiff();
    EXPECT_EQ(two, "image/jpeg;image/tiff");
    EXPECT_EQ(two + *FileTypeImages::ImagePNG() + *FileTypeImages::ImageHEIC() + *FileTypeImages::ImageRAW() +
                  *FileTypeFolder::SpecialFolder(),
              "image/jpeg;image/tiff;image/png;image/heic;image/raw;special/folder");
    // A separator already at the end is not doubled.
    EXPECT_EQ(QString("a;") + *FileTypeTarget::TargetFile(), "a;Target File");
    EXPECT_EQ(previewDropTypes(), "image/jpeg;image/tiff;image/png;image/heic;image/raw;special/folder");
    EXPECT_EQ(imageDropTypes(), "image/jpeg;image/tiff;image/png;image/heic;image/raw");

    // Must exist on disk: its name has no extension, so only the file system can tell that it is a
    // folder.
    QDir(folder.path()).mkdir("Pictures");
    const auto dropped = [this](const QString& name) {
        auto data = std::make_unique<QMimeData>();
        data->setUrls({QUrl::fromLocalFile(folder.filePath(name))});
        return data;
    };
    const ui::FileTypeRegistry& registry = ui::FileTypeRegistry::instance();
    // Case is ignored both ways: "b.TIFF" matches the listed ".tiff", and "e.nef" matches the
    // listed ".NEF".
    for (const char* file : {"a.jpg", "b.TIFF", "c.png", "d.heic", "e.nef"}) {
        write(file);
        EXPECT_TRUE(registry.acceptsDrop(previewDropTypes(), *dropped(file))) << file;
        EXPECT_TRUE(registry.acceptsDrop(imageDropTypes(), *dropped(file))) << file;
    }
    EXPECT_TRUE(registry.acceptsDrop(previewDropTypes(), *dropped("Pictures")));
    EXPECT_FALSE(registry.acceptsDrop(imageDropTypes(), *dropped("Pictures"))) << "the before/after canvas";
    // A registered type is still refused when the drop list does not name it.
    write("a.tgt");
    EXPECT_FALSE(registry.acceptsDrop(previewDropTypes(), *dropped("a.tgt")));
}

TEST_F(BuiltFileTypes, ReportedTypes)
{
    // In the first eight rows the content is a meaningless "x", so the extension alone decides, in
    // any case. "x.TIF" must give image/tiff although image/All lists the same extension. The last
    // two names have no extension, which leaves only the content to go by.
    const struct {
        const char* file;
        QByteArray content;
        const char* type;
        bool needsDatabase;
    } rows[] = {
        {"x.TIF", "x", "image/tiff", false},           {"x.jpe", "x", "image/jpeg", false},
        {"shot.dng", "x", "image/raw", false},         {"shot.CR3", "x", "image/raw", false},
        {"a.ICC", "x", "ICC Profile", false},          {"a.tgt", "x", "Target File", false},
        {"a.crv", "x", "Curve File", false},           {"a.csv", "x", "CSV File", false},
        {"Gamma22", iccHeader(), "ICC Profile", true}, {"notes", "some words\n", "", true},
    };
    const bool database = hasMimeDatabase();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        if (row.needsDatabase && !database)
            continue;
        EXPECT_EQ(reportedFileType(write(row.file, row.content)), row.type);
    }
    // Opening a pipe for reading blocks until a writer appears, so a content check that opened
    // this extensionless name would hang.
    const QString pipe = folder.filePath("pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(reportedFileType(pipe), "") << "and the test ends: nothing opened it";
    // Readable, this content would make it an ICC Profile, so the empty result comes from the
    // missing permission. ok() is asserted first because a user who can read the file regardless,
    // such as root, would make the check meaningless.
    const QString locked = write("locked", iccHeader());
    const test::UnreadableFile unreadable(locked);
    ASSERT_TRUE(unreadable.ok());
    EXPECT_EQ(reportedFileType(locked), "");
    // Placed last so that the extension rows, the pipe and the locked file are checked even
    // without the database.
    if (!database)
        ZENTYR_MISSING_TOOL(zentyr::test::rig::mimeDatabase, "the rows whose type only their content tells");
}

TEST_F(BuiltFileTypes, FolderListings)
{
    if (!hasMimeDatabase())
        ZENTYR_MISSING_TOOL(zentyr::test::rig::mimeDatabase, "no MIME database in this environment");
    const struct {
        pages::Popups::FileKind kind;
        const char* file;
        QByteArray content;
        // The name shown in the popup, without its extension, or nothing when the folder listing
        // leaves the file out. "Warm.icm" appears under both kinds: listed as a target, left out
        // as a curve.
        std::optional<QString> listed;
    } rows[] = {
        {pages::Popups::FileKind::Targets, "Office.TGT", "x", "Office"},
        {pages::Popups::FileKind::Targets, "Warm.icm", "x", "Warm"},
        {pages::Popups::FileKind::Targets, "Cool.icc", "x", "Cool"},
        {pages::Popups::FileKind::Targets, "Gamma22", iccHeader(), "Gamma22"},
        {pages::Popups::FileKind::Targets, "readme.txt", "x", std::nullopt},
        {pages::Popups::FileKind::Targets, "Soft.crv", "x", std::nullopt},
        {pages::Popups::FileKind::Curves, "Curve1.CRV", "x", "Curve1"},
        {pages::Popups::FileKind::Curves, "Warm.icm", "x", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        EXPECT_EQ(pages::Popups::listedName(row.kind, QFileInfo(write(row.file, row.content))), row.listed);
    }
}

TEST_F(BuiltFileTypes, TheDialogFilters)
{
    // Each name in the joined text becomes one filter, in the same order. A type without
    // extensions, such as All Files, gets the bare pattern "*".
    EXPECT_EQ(dialogFiltersFor(FileTypeTarget::All()),
              QStringList({"Target File (*.tgt)", "ICC Profile (*.icc)", "ICM Profile (*.icm)", "All Files (*)"}));
    EXPECT_EQ(dialogFiltersFor(FileTypeCurve::All()), QStringList{"Curve File (*.crv)"});
}

// The files the shared chooser lists under one of its filters, once its folder has loaded and
// the filter has applied (waited for as long as they differ from what is expected).
QStringList listedUnder(ui::MyOpenDialogMBS& dialog, const QString& filter, const QStringList& expected)
{
    dialog.selectNameFilter(filter);
    // Found by the object name Qt gives the list inside its own file dialog. If it is not there,
    // the text returned differs from any expected list, so the comparison fails legibly and no
    // null pointer is used.
    auto* view = dialog.findChild<QListView*>("listView");
    if (!view)
        return {"no list"};
    QStringList names;
    // The file model fills in the background, so the rows are read afresh on each poll. Only
    // children of the view's root count, since the model also covers folders outside it. Sorting
    // without regard to case puts "B.ICC" between "a.tgt" and "c.icm", as the expected lists have
    // it; a plain sort would put it first.
    const auto read = [&] {
        names.clear();
        const QAbstractItemModel* model = view->model();
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
            names << model->index(row, 0, view->rootIndex()).data().toString();
        names.sort(Qt::CaseInsensitive);
        return names == expected;
    };
    (void)QTest::qWaitFor(read, 5000);
    // After a timeout this is the last reading, so the caller's failure message shows what was
    // really listed.
    return names;
}

TEST_F(BuiltFileTypes, TheTargetAndCurveDialogsOfferTheirTypesInAnyCase)
{
    for (const char* name : {"a.tgt", "B.ICC", "c.icm", "d.txt", "e.CRV"})
        write(name);
    ui::OpenFileRequest request;
    request.kind = -1;  // as the target and curve dialogs ask: the filters choose
    request.directory = folder.path();
    request.fileTypes = dialogFiltersFor(FileTypeTarget::All());
    ui::MyOpenDialogMBS targets(request, "Open", "Cancel");
    EXPECT_EQ(targets.nameFilters(), request.fileTypes);
    // Neighbouring rows expect different lists, so a list left over from the previous filter
    // cannot satisfy the wait.
    const struct {
        const char* filter;
        QStringList listed;
    } rows[] = {
        {"All Files (*)", {"a.tgt", "B.ICC", "c.icm", "d.txt", "e.CRV"}},
        {"Target File (*.tgt)", {"a.tgt"}},
        {"ICC Profile (*.icc)", {"B.ICC"}},
        {"ICM Profile (*.icm)", {"c.icm"}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(listedUnder(targets, row.filter, row.listed), row.listed) << row.filter;
    request.fileTypes = dialogFiltersFor(FileTypeCurve::All());
    ui::MyOpenDialogMBS curves(request, "Open", "Cancel");
    EXPECT_EQ(listedUnder(curves, "Curve File (*.crv)", {"e.CRV"}), QStringList{"e.CRV"});
}

// The MIME package as installed, read by a process of its own with only that data folder.
TEST(InstalledDesktopFiles, TheMimePackageNamesTargetFilesAndTheEntriesValidate)
{
    const QString source = QStringLiteral(ZENTYR_SOURCE_DIR "/resources/Desktop");
    const QString update = QStandardPaths::findExecutable("update-mime-database");
    const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
    if (update.isEmpty())
        ZENTYR_MISSING_TOOL(zentyr::test::rig::mimeDatabase, "");
    if (validate.isEmpty())
        ZENTYR_MISSING_TOOL(zentyr::test::rig::desktopFileUtils, "");
    QTemporaryDir data;
    // update-mime-database reads the XML files in "packages" below the folder it is given and
    // writes its results beside them, so the copy has to be in place before it runs.
    ASSERT_TRUE(QDir(data.path()).mkpath("mime/packages"));
    ASSERT_TRUE(QFile::copy(source + "/zentyrcal-mime.xml", data.filePath("mime/packages/zentyrcal.xml")));
    ASSERT_EQ(QProcess::execute(update, {data.filePath("mime")}), 0);

    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The package's folder comes first; the system's follows.
    environment.insert("XDG_DATA_DIRS", data.path() + ":/usr/share");
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(ZENTYR_BIN_DIR "/mime_probe_helper"), {"a.tgt", "a.crv"});
    ASSERT_TRUE(probe.waitForFinished(20000));
    const QStringList named = QString::fromUtf8(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Fatal because both entries are indexed below. The probe prints one line for each name given,
    // and the files need not exist, since it matches by extension only.
    ASSERT_EQ(named.size(), 2);
    EXPECT_EQ(named[0], "application/x-zentyrcal-target|Target File|application/vnd.iccprofile");
    EXPECT_TRUE(named[1].startsWith("application/x-zentyrcal-curve|Curve File|")) << named[1].toStdString();

    // The menu entries of both programs and the tray's autostart entry.
    for (const char* entry : {"zentyrcal.desktop", "zentyrtray.desktop", "zentyrtray-autostart.desktop"}) {
        QProcess check;
        // With both streams merged, a warning on either one shows up in the output, which must be
        // empty even when the exit code is 0.
        check.setProcessChannelMode(QProcess::MergedChannels);
        check.start(validate, {source + "/" + entry});
        ASSERT_TRUE(check.waitForFinished(20000)) << entry;
        const QByteArray said = check.readAll();
        EXPECT_EQ(check.exitCode(), 0) << entry << ": " << said.toStdString();
        EXPECT_TRUE(said.isEmpty()) << entry << ": " << said.toStdString();
    }
    QFile launcher(source + "/zentyrcal.desktop");
    ASSERT_TRUE(launcher.open(QIODevice::ReadOnly));
    EXPECT_FALSE(launcher.readAll().contains("MimeType=")) << "the program opens no file handed to it";
}

}  // namespace
}  // namespace zentyr::app
