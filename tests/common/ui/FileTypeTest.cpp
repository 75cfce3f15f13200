// File type records and their registry: joining names, the type reported for a file (by
// extension in registration order, by content without one, none for what is not a regular
// file), dialog filters and what a drop target takes.
#include "common/ui/FileType.h"
#include "tests/support/RigTools.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zentyr::ui {
namespace {

// Only fills the record: Extensions is a semicolon list with the dots kept, and the type is not
// registered until it is converted to text.
FileType typeOf(const char* name, const char* extensions)
{
    FileType type;
    type.Name = QString::fromLatin1(name);
    type.Extensions = QString::fromLatin1(extensions);
    return type;
}

// The registry is one instance shared by the whole process, so the fixture empties it on both
// sides of each test; otherwise types left by one test would change the answers in the next.
class FileTypes : public testing::Test {
protected:
    void SetUp() override
    {
        FileTypeRegistry::instance().clear();
        ASSERT_TRUE(folder.isValid());
        // Converting to text is what registers a type, so the returned string is dropped. The
        // order matters: jpeg and tiff go in before all, which lists the same extensions, so x.tif
        // is reported as image/tiff and not image/All.
        for (const FileType& type : {jpeg, tiff, all, icc, any, folderType})
            (void)type.toText();
    }
    void TearDown() override { FileTypeRegistry::instance().clear(); }
    // Returns the full path. The file object closes as the function returns, so the bytes are
    // written out before the caller looks at the file.
    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    const FileType jpeg = typeOf("image/jpeg", ".jpe;.jpeg;.jpg");
    const FileType tiff = typeOf("image/tiff", ".tif;.tiff");
    const FileType all = typeOf("image/All", ".tif;.tiff;.jpe;.jpeg;.jpg");
    const FileType icc = typeOf("ICC Profile", ".icc");
    const FileType any = typeOf("All Files", "");
    const FileType folderType = typeOf("special/folder", "");
    QTemporaryDir folder;
};

TEST_F(FileTypes, JoiningKeepsOneSeparatorAndRegisters)
{
    // Drops the types SetUp registered, so the count below comes from the joins alone.
    FileTypeRegistry::instance().clear();
    EXPECT_EQ(jpeg + tiff, "image/jpeg;image/tiff");
    // The text already ends in a separator, so none is added; the next line is the same case with
    // the separator in front.
    EXPECT_EQ(QString("a;") + icc, "a;ICC Profile");
    EXPECT_EQ(icc + QString(";b"), "ICC Profile;b");
    EXPECT_EQ((jpeg + tiff) + folderType, "image/jpeg;image/tiff;special/folder");
    // The joins above name jpeg and tiff twice, icc twice and folderType once, which leaves four
    // distinct types.
    ASSERT_EQ(FileTypeRegistry::instance().types().size(), 4u);
    EXPECT_EQ(FileTypeRegistry::instance().types()[0].Name, "image/jpeg") << "in the order of conversion";
    (void)jpeg.toText();
    EXPECT_EQ(FileTypeRegistry::instance().types().size(), 4u) << "a type registers once";
}

TEST_F(FileTypes, TheFirstRegisteredTypeOfTheExtensionInAnyCaseIsReported)
{
    // Only the part after the last dot counts, so x.tif.txt is looked up as .txt and finds
    // nothing. A name that starts with its only dot is treated as all extension: .JPG is a JPEG,
    // while .bashrc matches no registered type.
    const struct {
        const char* file;
        const char* type;
    } rows[] = {{"x.TIF", "image/tiff"},
                {"x.jpe", "image/jpeg"},
                {"a.Icc", "ICC Profile"},
                {"x.tif.txt", ""},
                {"x.", ""},
                {"x.png", ""},
                {".hidden.tif", "image/tiff"},
                {".JPG", "image/jpeg"},
                {".icc", "ICC Profile"},
                {".bashrc", ""}};
    for (const auto& row : rows)
        EXPECT_EQ(FileTypeRegistry::instance().typeOf(write(row.file, "x")), row.type) << row.file;
}

TEST_F(FileTypes, WithoutAnExtensionTheContentDecidesAndNothingElseIsOpened)
{
    qputenv("XDG_DATA_DIRS", "/usr/share");  // the system's MIME database; the test home restores it
    // The content checks below need a database that knows ICC profiles, so its absence is dealt
    // with here instead of showing up as wrong answers.
    if (!QMimeDatabase().mimeTypeForName("application/vnd.iccprofile").isValid())
        ZENTYR_MISSING_TOOL(zentyr::test::rig::mimeDatabase, "no MIME database in this environment");
    // An ICC header is 128 bytes long with the signature acsp at offset 36; the rest can stay zero
    // for the content to be recognised.
    QByteArray profile(128, '\0');
    profile.replace(36, 4, "acsp");
    EXPECT_EQ(FileTypeRegistry::instance().typeOf(write("Gamma22", profile)), "ICC Profile");
    EXPECT_EQ(
        FileTypeRegistry::instance().typeOf(write("photo", QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(64, 'j'))),
        "image/jpeg");
    // Readable content is not enough: no registered type stands for plain text, so the answer is
    // empty, as it is for an empty file.
    EXPECT_EQ(FileTypeRegistry::instance().typeOf(write("notes", "plain words\n")), "");
    EXPECT_EQ(FileTypeRegistry::instance().typeOf(write("empty", "")), "");
    QDir(folder.path()).mkdir("sub");
    // The folder type is registered, yet a directory still gets no type here; only the drop check
    // below matches folders.
    EXPECT_EQ(FileTypeRegistry::instance().typeOf(folder.filePath("sub")), "");
    EXPECT_EQ(FileTypeRegistry::instance().typeOf(folder.filePath("missing")), "");
    // Opening a pipe for reading blocks until a writer appears, so a lookup that opened it before
    // checking the kind of file would hang this test.
    const QString pipe = folder.filePath("pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(FileTypeRegistry::instance().typeOf(pipe), "") << "and the test ends: nothing opened it";
}

TEST_F(FileTypes, FiltersComeFromTheNamesAndDropsNeedOneItemOfAListedType)
{
    // Filters follow the order of the names asked for. Unknown is not registered and is left out,
    // and a type with no extensions becomes the (*) filter.
    EXPECT_EQ(FileTypeRegistry::instance().dialogFilters("image/jpeg;ICC Profile;Unknown;All Files"),
              QStringList({"image/jpeg (*.jpe *.jpeg *.jpg)", "ICC Profile (*.icc)", "All Files (*)"}));
    QDir(folder.path()).mkdir("pictures");
    // Builds the drag data: names starting with http stay remote addresses, the others become
    // files in the temporary folder. The result is a temporary that lives until the end of the
    // statement, long enough for the acceptsDrop call it is passed to.
    const auto drag = [this](QStringList names) {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString& name : names)
            urls << (name.startsWith("http") ? QUrl(name) : QUrl::fromLocalFile(folder.filePath(name)));
        data->setUrls(urls);
        return data;
    };
    write("a.txt", "x");
    write("b.JPG", "x");
    const FileTypeRegistry& registry = FileTypeRegistry::instance();
    EXPECT_TRUE(registry.acceptsDrop("image/jpeg;special/folder", *drag({"pictures"})));
    EXPECT_FALSE(registry.acceptsDrop("image/jpeg", *drag({"pictures"})));
    // One match is enough: a.txt alone is refused, but b.JPG beside it makes the drop acceptable.
    EXPECT_TRUE(registry.acceptsDrop("image/jpeg", *drag({"a.txt", "b.JPG"})));
    EXPECT_FALSE(registry.acceptsDrop("image/jpeg", *drag({"a.txt"})));
    // The extension would match, but the item is not a local file.
    EXPECT_FALSE(registry.acceptsDrop("image/jpeg", *drag({"https://example.org/b.jpg"})));
}

}  // namespace
}  // namespace zentyr::ui
