// The device preview's output profiles: the classifier over profiles made here, the shown
// names, the four filters over a temporary domain layout, the reselection of the remembered
// name, the "No Profiles" state, choosing a row, and bad files in the profile folders.
#include "common/texts/DallowStrings.h"
#include "common/ui/ScriptedDialogService.h"
#include "common/ui/builder/PopupMenu.h"
#include "tests/zentyrcal/proof/PreviewProfiles.h"
#include "tests/zentyrcal/proof/SoftProofFixture.h"
#include "zentyrcal/proof/SoftProofCanvas.h"
#include "zentyrcal/proof/SoftProofColour.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace zentyr::prooftest {
namespace {

enum class Copyright { None, Text, Xyz };

// An aggregate that the tables fill by position, so the order of the members is part of its use.
// {cmsSigOutputClass, {"QV04"}} sets the class and one private tag and leaves the rest at the
// defaults. Moving or inserting a member shifts the values in the tables below.
struct ProfileSpec {
    cmsProfileClassSignature deviceClass = cmsSigDisplayClass;
    // Signatures of at least four characters each, since writeProfile copies exactly four from
    // each pointer without looking for the end of the string.
    std::vector<const char*> rawTags{};
    Copyright copyright = Copyright::None;
    const char* copyrightText = "";
    const char* description = "A profile";
};

// Starts from one RGB profile and changes only the class in the header and a few tags, so an
// "output" or "link" profile made here still has the contents of an RGB one. That is enough for
// tests that read the class, the tags and the description. The result of saveTo is returned and
// must be checked, or a later test would fail for lack of a file.
bool writeProfile(const QString& path, const ProfileSpec& spec)
{
    cmsHPROFILE profile = makeRgb(kSrgbLike);
    cmsSetDeviceClass(profile, spec.deviceClass);
    for (const char* tag : spec.rawTags) {
        char code[5] = {};
        std::copy_n(tag, 4, code);
        // Packs the four characters with the first in the highest byte, as ICC signatures are
        // written: "QV04" becomes 0x51563034. The cast to uint8_t comes before the widening, so a
        // character above 0x7f cannot spread its sign bit over the other bytes.
        writeRaw(profile,
                 static_cast<cmsTagSignature>((uint32_t(uint8_t(code[0])) << 24) | (uint32_t(uint8_t(code[1])) << 16) |
                                              (uint32_t(uint8_t(code[2])) << 8) | uint32_t(uint8_t(code[3]))));
    }
    if (spec.copyright == Copyright::Text)
        setText(profile, cmsSigCopyrightTag, spec.copyrightText);
    else if (spec.copyright == Copyright::Xyz)
        writeXyzCopyright(profile);
    // Written even when it is empty, because an empty description is itself a case: the shown name
    // is then empty too.
    setText(profile, cmsSigProfileDescriptionTag, spec.description);
    return saveTo(profile, path);
}

// Base for the profile tests: three empty domain folders in a temporary directory, a scripted
// dialog service that collects the alerts, and services that point a window at both. The windows
// are locals of the test bodies, so they are gone before these members are destroyed.
class ProfilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against
        // folders that were not made.
        ASSERT_TRUE(root.isValid());
        for (const char* folder : {"system", "local", "user"})
            ASSERT_TRUE(QDir(root.path()).mkpath(folder));
    }
    QString folder(const char* name) const { return root.filePath(name); }
    SoftProofServices services()
    {
        SoftProofServices s = world.services();
        s.runOpenEvent = false;  // the methods are called directly, from the layout's state
        s.dialogs = &dialogs;
        // The folders go in as user, local, system. That is also the order in which their rows are
        // expected in the list, while the domain filter numbers them the other way round: 1
        // system, 2 local, 3 user.
        s.profileFolders = colordevice::ProfileFolders{folder("user"), folder("local"), folder("system")};
        return s;
    }
    // The alerts add up over the whole test, so a test that causes two errors compares against
    // both, in order.
    QStringList alerts() const { return alertsOf(dialogs); }

    PreviewWorld world;
    ui::ScriptedDialogService dialogs;
    QTemporaryDir root;
};

// The eleven outputs that are true, by name.
QStringList classify(SoftProofDialog& window, const QString& path)
{
    // A file that cannot be opened gives an empty reference, which still goes through
    // DoTestProfile. The expected answer is then the empty list.
    const ProfileRef profile = SoftProofColour::of(window).openFile(path);
    // Left without initial values, so DoTestProfile has to write all eleven outputs on every path,
    // the one for an empty profile included.
    bool b[11];
    window.DoTestProfile(profile, b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10]);
    // In the order of DoTestProfile's output arguments: kNames[i] names b[i]. Changing the order
    // of one without the other gives results under wrong names.
    static const char* kNames[11] = {"scanner", "display",    "tablet", "printer", "link", "abstract",
                                     "space",   "namedColor", "maker",  "tagged",  "vcgt"};
    QStringList on;
    for (int i = 0; i < 11; ++i)
        if (b[i])
            on << kNames[i];
    return on;
}

// Writes a profile per case, opens it through the window's colour code and compares the names of
// the true outputs. The list is in the order of kNames, so an expected list must follow that order
// as well, for instance "tablet" before "printer".
TEST_F(ProfilesTest, ClassifiesByDeviceClassPrivateTagsAndCopyright)
{
    struct Case {
        const char* name;
        ProfileSpec spec;
        QStringList expected;
    };
    const auto unknown = static_cast<cmsProfileClassSignature>(0x77686174);  // "what"
    const Case cases[] = {
        {"monitor", {cmsSigDisplayClass}, {"display"}},
        {"monitor with QV04", {cmsSigDisplayClass, {"QV04"}}, {"tablet"}},
        {"printer", {cmsSigOutputClass}, {"printer"}},
        {"printer with QV04", {cmsSigOutputClass, {"QV04"}}, {"tablet", "printer"}},
        {"scanner", {cmsSigInputClass}, {"scanner"}},
        {"link", {cmsSigLinkClass}, {"link"}},
        {"abstract", {cmsSigAbstractClass}, {"abstract"}},
        {"colour space", {cmsSigColorSpaceClass}, {"space"}},
        {"named colour", {cmsSigNamedColorClass}, {"namedColor"}},
        // lcms2 refuses to open a profile of a class it does not know: it is never classified.
        {"unknown class", {unknown}, {}},
        {"maker's copyright", {cmsSigInputClass, {}, Copyright::Text, "\xc2\xa9 2026 Orvanta"}, {"scanner", "maker"}},
        {"maker in lower case", {cmsSigInputClass, {}, Copyright::Text, "orvanta"}, {"scanner", "maker"}},
        {"copyright of another type", {cmsSigInputClass, {}, Copyright::Xyz}, {"scanner"}},
        {"maker's, vcgt and QV03",
         {cmsSigInputClass, {"vcgt", "QV03"}, Copyright::Text, "Orvanta"},
         {"scanner", "maker", "tagged", "vcgt"}},
        {"maker's and QV03 without vcgt",
         {cmsSigInputClass, {"QV03"}, Copyright::Text, "Orvanta"},
         {"scanner", "maker"}},
        {"vcgt and QV03, someone else's",
         {cmsSigInputClass, {"vcgt", "QV03"}, Copyright::Text, "Other"},
         {"scanner", "vcgt"}},
    };
    SoftProofDialog window({}, services());
    int n = 0;
    for (const Case& c : cases) {
        // A new file name for each case, so no case can open the profile of the one before.
        const QString path = root.filePath(QString("case%1.icc").arg(n++));
        ASSERT_TRUE(writeProfile(path, c.spec)) << c.name;
        EXPECT_EQ(classify(window, path), c.expected) << c.name;
    }
    EXPECT_EQ(classify(window, root.filePath("missing.icc")), QStringList{});
}

// A file name of exactly six pieces between hyphens gives its first piece as the name; any other
// count falls back to the description. "Office-2021-03-04-10-30" has five hyphens and so six
// pieces, giving "Office". Four or six hyphens make five or seven pieces, and the description is
// shown.
TEST_F(ProfilesTest, NamesFromSixPiecesOfTheFileNameElseTheDescription)
{
    struct Case {
        const char* file;
        const char* description;
        QString expected;
    };
    const Case cases[] = {
        {"Office-2021-03-04-10-30.icc", "Described", "Office"},
        {"Office-2021-03-04-10.icc", "Four hyphens", "Four hyphens"},
        {"Office-2021-03-04-10-30-59.icc", "Six hyphens", "Six hyphens"},
        {"plain.icc", "", ""},
    };
    SoftProofDialog window({}, services());
    for (const Case& c : cases) {
        const QString path = root.filePath(c.file);
        ASSERT_TRUE(writeProfile(path, {cmsSigDisplayClass, {}, Copyright::None, "", c.description}));
        EXPECT_EQ(window.GetNameFromDesc(SoftProofColour::of(window).openFile(path)), c.expected) << c.file;
    }
    // From bytes there is no file: the description.
    QFile file(root.filePath("Office-2021-03-04-10-30.icc"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The same bytes that gave "Office" when opened as a file now give "Described", so the name
    // depends on how the profile was opened and not only on its contents.
    EXPECT_EQ(window.GetNameFromDesc(SoftProofColour::of(window).openMemory(file.readAll())), "Described");
    // An empty reference gives an empty name and must not be dereferenced.
    EXPECT_EQ(window.GetNameFromDesc({}), "");
}

// The layout the filter cases run over, in the order the list gives them.
class FilterTest : public ProfilesTest {
protected:
    void SetUp() override
    {
        // The base has to run first: it makes the domain folders that the lines below write into.
        ProfilesTest::SetUp();
        ASSERT_TRUE(QDir(folder("user")).mkpath("sub"));
        write("system", "sys-display.icc", {cmsSigDisplayClass, {}, Copyright::None, "", "Sys Display"});
        write("local", "local-printer.icc", {cmsSigOutputClass, {}, Copyright::Text, "Orvanta", "Local Printer"});
        // An output profile with QV04 counts as a tablet and as a printer, so it is expected under
        // both type filters and not under the display one.
        write("user", "a-tablet.icc", {cmsSigOutputClass, {"QV04"}, Copyright::None, "", "User Tablet"});
        write("user", "b-same.icc", {cmsSigDisplayClass, {}, Copyright::None, "", "Twin"});
        // Has the same description as b-same.icc, which gives two rows of one name that only their
        // files tell apart. The upper-case extension must be accepted like the lower-case one.
        write("user", "c-same.ICM", {cmsSigDisplayClass, {}, Copyright::None, "", "Twin"});
        write("user/sub", "deep.icc", {cmsSigDisplayClass, {}, Copyright::None, "", "Deep"});
        // Seven pieces between hyphens, so the name comes from the description, "Shown". The file
        // name can then be used to prove that the text filter does not look at it.
        write("user", "named-by-file-2021-03-04-10.icc", {cmsSigDisplayClass, {}, Copyright::None, "", "Shown"});
        // An empty file with a foreign extension, which must not appear among the rows.
        QFile text(QDir(folder("user")).filePath("not-a-profile.txt"));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    }
    void write(const char* where, const char* name, const ProfileSpec& spec)
    {
        // A failed ASSERT leaves only this helper and SetUp goes on with its next line, but
        // GoogleTest still records the fatal failure and skips the test body.
        ASSERT_TRUE(writeProfile(QDir(folder(where)).filePath(name), spec));
    }
};

TEST_F(FilterTest, FiltersByDomainCreatorTypeAndShownName)
{
    struct Case {
        const char* name;
        // Row numbers in the filter popups, with 0 for no restriction. Type: 1 display, 2 printer,
        // 3 tablet. Domain: 1 system, 2 local, 3 user. Creator: 1 the maker's, 2 others. With -1
        // no row is chosen: type and creator then let everything through, but domain lets nothing
        // through.
        int type, domain, creator;
        const char* text;
        QStringList rows;
    };
    // User files come first by file name, then those in the user subfolder, then local, then
    // system. The later tests rely on these positions: row 1 is the first "Twin", row 3 "Shown",
    // row 5 "Local Printer".
    const QStringList all = {"User Tablet", "Twin", "Twin", "Shown", "Deep", "Local Printer", "Sys Display"};
    // In the last case the filters must all agree: type display drops "User Tablet", domain user
    // drops "Sys Display" and the subfolder's "Deep", creator others drops "Local Printer", and
    // "w" is found in "Twin" and "Shown".
    const Case cases[] = {
        {"everything", 0, 0, 0, "", all},
        {"display only", 1, 0, 0, "", {"Twin", "Twin", "Shown", "Deep", "Sys Display"}},
        {"printer only", 2, 0, 0, "", {"User Tablet", "Local Printer"}},
        {"tablet only", 3, 0, 0, "", {"User Tablet"}},
        {"no type row", -1, 0, 0, "", all},
        {"maker's only", 0, 0, 1, "", {"Local Printer"}},
        {"others only", 0, 0, 2, "", {"User Tablet", "Twin", "Twin", "Shown", "Deep", "Sys Display"}},
        {"no creator row", 0, 0, -1, "", all},
        {"system domain", 0, 1, 0, "", {"Sys Display"}},
        {"local domain", 0, 2, 0, "", {"Local Printer"}},
        {"user domain, not its subfolder", 0, 3, 0, "", {"User Tablet", "Twin", "Twin", "Shown"}},
        {"no domain row", 0, -1, 0, "", {}},
        {"name text in any case", 0, 0, 0, "tWiN", {"Twin", "Twin"}},
        {"name text never the file name", 0, 0, 0, "named-by-file", {}},
        {"filters together", 1, 3, 2, "w", {"Twin", "Twin", "Shown"}},
    };
    for (const Case& c : cases) {
        SoftProofDialog window({}, services());
        window.TypeFilterPopup()->setListIndex(c.type);
        window.DomainFilterPopup()->setListIndex(c.domain);
        window.CreatorFilterPopup()->setListIndex(c.creator);
        window.NameFilterField()->setText(c.text);
        // Called directly so that the list is filled with all four filters set, also in the cases
        // where the text is empty and setting it changes nothing.
        window.DoFillProfilesPopup();
        if (c.rows.isEmpty())
            EXPECT_EQ(rowsOf(*window.ProfilesPopup()), QStringList{"No Profiles"}) << c.name;
        else
            EXPECT_EQ(rowsOf(*window.ProfilesPopup()), c.rows) << c.name;
        // The files run parallel to the rows. The "No Profiles" row has no file, so the popup then
        // has one row while this list has none.
        EXPECT_EQ(window.fProfileFolderItems.size(), c.rows.size()) << c.name;
    }
    EXPECT_EQ(alerts(), QStringList{});
}

// Filling the list looks for the remembered name among the rows that pass the filters. If it is
// there, its row is chosen and the remembered text takes the profile's own spelling; if not, row 0
// is chosen and its name is remembered instead.
TEST_F(FilterTest, ReselectsTheRememberedNameIgnoringCaseTheLaterRowWinning)
{
    struct Case {
        const char* name;
        QString remembered;
        const char* text;
        int row;
        QString rememberedAfter;
    };
    // "twin" matches rows 1 and 2, and the later one wins. With the text "Twin" only those two
    // rows are left, so "Sys Display" cannot be found and row 0 is taken.
    const Case cases[] = {
        {"other case", "sHOWN", "", 3, "Shown"},
        {"two rows carry it", "twin", "", 2, "Twin"},
        {"filtered out", "Sys Display", "Twin", 0, "Twin"},
        {"not listed at all", "Gone", "", 0, "User Tablet"},
    };
    for (const Case& c : cases) {
        SoftProofDialog window({}, services());
        window.fLastSelectedProfileName = c.remembered;
        {
            const QSignalBlocker quiet(window.NameFilterField());  // one fill, the one below
            window.NameFilterField()->setText(c.text);
        }
        window.DoFillProfilesPopup();
        EXPECT_EQ(window.ProfilesPopup()->ListIndex(), c.row) << c.name;
        EXPECT_EQ(window.fLastSelectedProfileName, c.rememberedAfter) << c.name;
        ASSERT_TRUE(window.fSoftProofProfile) << c.name;
        // Names alone cannot tell the two "Twin" rows apart. Comparing the file of the open
        // profile shows that it belongs to the chosen row.
        EXPECT_EQ(profileFileOf(window.fSoftProofProfile), window.fProfileFolderItems.at(c.row)) << c.name;
    }
}

TEST_F(ProfilesTest, AnEmptyRememberedNameSelectsTheProfileWithAnEmptyName)
{
    ASSERT_TRUE(writeProfile(QDir(folder("user")).filePath("a.icc"), {cmsSigDisplayClass, {}, {}, "", "First"}));
    ASSERT_TRUE(writeProfile(QDir(folder("user")).filePath("b.icc"), {cmsSigDisplayClass, {}, {}, "", ""}));
    ASSERT_TRUE(writeProfile(QDir(folder("user")).filePath("c.icc"), {cmsSigDisplayClass, {}, {}, "", "Last"}));
    SoftProofDialog window({}, services());
    window.DoFillProfilesPopup();
    EXPECT_EQ(window.ProfilesPopup()->ListIndex(), 1);
    // The '#' in the text is the place of the count; three files passed the filters, so it becomes
    // "3 profiles".
    EXPECT_EQ(window.ProfilesPopup()->toolTip(), texts::DallowStrings::kToolTipProfiles().replace('#', "3 profiles"));
    EXPECT_TRUE(window.ProfilesPopup()->toolTip().startsWith("(3 profiles). This contains a list of profiles"));
}

TEST_F(FilterTest, NothingPassingLeavesOneDisabledRowAndTheFourteenControlsDisabled)
{
    SoftProofDialog window({}, services());
    // The first fill selects a real profile, so the checks after the second can show that it was
    // kept and not just never set.
    window.DoFillProfilesPopup();
    const ProfileRef before = window.fSoftProofProfile;
    ASSERT_TRUE(before);
    const QString remembered = window.fLastSelectedProfileName;
    window.NameFilterField()->setText("nothing has this name");
    window.DoFillProfilesPopup();

    EXPECT_EQ(rowsOf(*window.ProfilesPopup()), QStringList{"No Profiles"});
    EXPECT_EQ(window.ProfilesPopup()->ListIndex(), -1);
    EXPECT_FALSE(window.ProfilesPopup()->isEnabled());
    EXPECT_TRUE(window.ProfilesPopup()->toolTip().startsWith(
        "(No Profiles). This contains a list of profiles, aka devices to simulate, "));
    const QWidget* controls[] = {window.PreviewLabel(),
                                 window.PreviewBox(),
                                 window.GamutWarningLabel(),
                                 window.GamutWarningBox(),
                                 window.IntentLabel(),
                                 window.IntentPopup(),
                                 window.ProofingIntentLabel(),
                                 window.ProofingIntentPopup(),
                                 window.BlackPointLabel(),
                                 window.BlackPointBox(),
                                 window.SimulatePaperColorLabel(),
                                 window.SimulatePaperColorBox(),
                                 window.SimulateBlackInkLabel(),
                                 window.SimulateBlackInkBox()};
    for (const QWidget* control : controls)
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // The open profile and the remembered name outlive an empty list, so a later fill with a wider
    // filter still has a name to look for.
    EXPECT_EQ(window.fSoftProofProfile, before);
    EXPECT_EQ(window.fLastSelectedProfileName, remembered);
    EXPECT_TRUE(window.fProfileFolderItems.isEmpty());
    // The only row has no file: choosing it does nothing.
    window.ProfilesPopup()->setListIndex(0);
    EXPECT_EQ(window.fSoftProofProfile, before);
    EXPECT_EQ(alerts(), QStringList{});
}

// Goes from the tablet printer to a display and then to the local printer, so the last choice is a
// real change from a profile that is no printer.
TEST_F(FilterTest, ChoosingAPrinterEnablesThePrinterControlsAndMarksTheProof)
{
    SoftProofDialog window({}, services());
    window.DoFillProfilesPopup();  // row 0, the tablet printer
    EXPECT_TRUE(window.IsPrinterProfile());
    window.ProfilesPopup()->setListIndex(1);  // a display
    EXPECT_FALSE(window.IsPrinterProfile());
    EXPECT_TRUE(window.IsDisplayProfile());
    // Both marks are set to the opposite of what is expected. Choosing the profile must make the
    // proof transform dirty and drop the captured preview, or the old proof would stay in use.
    window.fTransformSoftproofDirty = false;
    window.OurSoftProofCanvas()->fPreviewPictureCaptured = true;
    window.ProfilesPopup()->setListIndex(5);  // the local printer

    EXPECT_EQ(window.fLastSelectedProfileName, "Local Printer");
    EXPECT_TRUE(window.IsPrinterProfile());
    // The casts give the elements one type. A braced list in a range-for becomes a
    // std::initializer_list, which cannot be deduced from pointers to different widget classes.
    for (const QWidget* control :
         {static_cast<QWidget*>(window.IntentLabel()), static_cast<QWidget*>(window.IntentPopup()),
          static_cast<QWidget*>(window.BlackPointLabel()), static_cast<QWidget*>(window.BlackPointBox()),
          static_cast<QWidget*>(window.SimulatePaperColorLabel()),
          static_cast<QWidget*>(window.SimulatePaperColorBox()), static_cast<QWidget*>(window.SimulateBlackInkLabel()),
          static_cast<QWidget*>(window.SimulateBlackInkBox())})
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_TRUE(window.fTransformSoftproofDirty);
    EXPECT_FALSE(window.OurSoftProofCanvas()->fPreviewPictureCaptured);
    EXPECT_EQ(alerts(), QStringList{});
}

// The two failures end differently. A missing file keeps the open profile, while a damaged one
// leaves none open; both raise an alert.
TEST_F(FilterTest, AChosenFileGoneOrDamagedAlertsAndKeepsWhatTheTextSays)
{
    SoftProofDialog window({}, services());
    window.DoFillProfilesPopup();
    const ProfileRef before = window.fSoftProofProfile;
    ASSERT_TRUE(QFile::remove(window.fProfileFolderItems.at(1)));
    window.ProfilesPopup()->setListIndex(1);
    EXPECT_EQ(alerts(), QStringList{texts::DallowStrings::kErrCantFindProfile()});
    EXPECT_EQ(window.fSoftProofProfile, before);
    // The remembered name has already moved to the chosen row although its profile was not opened.
    EXPECT_EQ(window.fLastSelectedProfileName, "Twin");

    // Truncated: it opens no more; the controls, the flag and the preview stay as they were.
    QFile damaged(window.fProfileFolderItems.at(5));
    // Sixty bytes are less than the 128-byte ICC header, so the file exists but cannot be opened
    // as a profile.
    ASSERT_TRUE(damaged.resize(60));
    window.fTransformSoftproofDirty = false;
    window.OurSoftProofCanvas()->fPreviewPictureCaptured = true;
    const bool intentEnabled = window.IntentPopup()->isEnabled();
    window.ProfilesPopup()->setListIndex(5);
    EXPECT_EQ(alerts(),
              (QStringList{"Error: can't find the selected profile.", "Error: can't open the selected profile."}));
    EXPECT_FALSE(window.fSoftProofProfile);
    EXPECT_FALSE(window.fTransformSoftproofDirty);
    EXPECT_TRUE(window.OurSoftProofCanvas()->fPreviewPictureCaptured);
    EXPECT_EQ(window.IntentPopup()->isEnabled(), intentEnabled);
}

TEST_F(ProfilesTest, BadFilesInTheFoldersAreLeftOutSilently)
{
    const QDir user(folder("user"));
    ASSERT_TRUE(writeProfile(user.filePath("good.icc"), {cmsSigDisplayClass, {}, {}, "", "Good"}));
    QFile good(user.filePath("good.icc"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    // The file is closed when the lambda returns, so its content is on disk before the window
    // scans the folder.
    const auto put = [&](const char* name, const QByteArray& content) {
        QFile file(user.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    put("empty.icc", {});
    // Keeps the 128-byte header and 72 bytes after it, so the header is complete but the data
    // behind it is cut off.
    put("truncated.icc", bytes.left(200));
    QByteArray huge = bytes;
    // A tag count of four thousand million.
    huge[128] = char(0xff), huge[129] = char(0xff), huge[130] = char(0xff), huge[131] = char(0xf0);
    // The count is stored high byte first at offset 128, so the four bytes read as 0xfffffff0, or
    // 4294967280 tags in a file of ordinary size. It must be refused without an attempt to read
    // that many.
    put("huge-tags.icc", huge);
    QByteArray gray = bytes;
    put("garbage.icm", QByteArray(4096, 'x'));
    // A pipe with a profile's extension. Opening it for reading in the usual way waits for a
    // writer, and there is none, so the scan has to pass it over or this test would hang.
    ASSERT_EQ(::mkfifo(user.filePath("x.icc").toLocal8Bit().constData(), 0600), 0);
    // A link to a folder among the files. The system folder is empty in this test, so no row comes
    // from it.
    ASSERT_TRUE(QFile::link(folder("system"), user.filePath("loop")));
    // A link to a good profile is listed as a row of its own, hence "Good" twice below.
    ASSERT_TRUE(QFile::link(user.filePath("good.icc"), user.filePath("linked.icc")));

    SoftProofDialog window({}, services());
    window.DoFillProfilesPopup();
    EXPECT_EQ(rowsOf(*window.ProfilesPopup()), (QStringList{"Good", "Good"}));
    EXPECT_EQ(alerts(), QStringList{});
}

}  // namespace
}  // namespace zentyr::prooftest
