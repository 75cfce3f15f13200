// Which display uses a profile file, over doubles with profiles in a temporary folder, and the
// profile folders by domain.
#include "zentyrtray/core/ProfileLookup.h"
#include "tests/zentyrtray/tasks/DisplayChecksFixture.h"
#include "zentyrtray/core/ProfileTexts.h"
#include "zentyrtray/core/WindowProfile.h"

#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <lcms2.h>

using namespace zentyr;
using namespace zentyr::test;

namespace {

// The lookup reports through name, user and id, so they start with values no display here gives.
// An output left alone can then be told from one that was written. The temporary folder belongs to
// the fixture object, so each test sees only the files it made itself.
class ProfileLookupTest : public DisplayChecksFixture {
protected:
    QString iccProfile(const QString& fileName)
    {
        const QString path = folder.path() + "/" + fileName;
        // Each file gets the same sRGB content. A match between a display and a file can therefore
        // come only from the path, never from what the profile holds.
        cmsHPROFILE profile = cmsCreate_sRGBProfile();
        cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
        cmsCloseProfile(profile);
        return path;
    }
    QTemporaryDir folder;
    QString name = "caller", user = "caller user";
    uint32_t id = 77;
};

TEST_F(ProfileLookupTest, WithoutATrackerTheMinusOneTextsAndTheIdentifierUntouched)
{
    // The test puts no tracker into the globals. Both texts must then be replaced by the minus one
    // form, while id keeps the 77 it came in with, so a caller can't take the identifier as a sign
    // of success.
    tray::DoGetThisDisplayInfo(*app, "/nowhere.icc", name, user, id);
    EXPECT_EQ(name, "Unknown displayName (-1)");
    EXPECT_EQ(user, "Unknown displayNameUser (-1)");
    EXPECT_EQ(id, 77u);
}

TEST_F(ProfileLookupTest, TheDisplayUsingTheFileIsFoundWhateverTheLetterCase)
{
    const auto ids = namedDisplays({{"Left", 1}, {"Right", 1}});
    plugins.profiles[ids[0]] = iccProfile("left.icc");
    plugins.profiles[ids[1]] = iccProfile("Right.icc");
    app->globals().gGammaTracker = plugins.newTracker();
    tray::DoGetThisDisplayInfo(*app, folder.path() + "/unused.icc", name, user, id);
    // No display has unused.icc and no such file was written. A search that runs through the
    // displays without a match leaves all three values as the caller set them.
    EXPECT_EQ(std::tie(name, user, id), std::make_tuple(QString("caller"), QString("caller user"), 77u));
    // This path differs from the assigned Right.icc in its letter case and in the extra "/./".
    // Where file names are case-sensitive no file of this spelling exists, so the match can't
    // depend on opening the path that was asked for.
    tray::DoGetThisDisplayInfo(*app, folder.path() + "/./RIGHT.icc", name, user, id);
    EXPECT_EQ(name, "Panel Right");
    EXPECT_EQ(user, "Right");
    EXPECT_EQ(id, ids[1]);
}

TEST_F(ProfileLookupTest, AnUnnamedUnopenableProfileLeavesTheMinusTwoTextsUntilALaterMatch)
{
    const auto ids = namedDisplays({{"Left", 1}, {"Right", 1}});
    // Only the second display is given a profile. The check below shows that a display without one
    // doesn't by itself bring out the minus two texts.
    plugins.profiles[ids[1]] = iccProfile("right.icc");
    app->globals().gGammaTracker = plugins.newTracker();
    tray::DoGetThisDisplayInfo(*app, folder.path() + "/other.icc", name, user, id);
    EXPECT_EQ(name, "caller") << "a display named \"unknown\" has a name";

    // A folder: neither a profile nor a name.
    plugins.profiles[ids[0]] = folder.path() + "/";
    // A new tracker is taken after the assignment, so the lookup doesn't work with display objects
    // made while the first display had no profile.
    app->globals().gGammaTracker = plugins.newTracker();
    tray::DoGetThisDisplayInfo(*app, folder.path() + "/other.icc", name, user, id);
    EXPECT_EQ(name, "Unknown displayName (-2)");
    EXPECT_EQ(user, "Unknown displayNameUser (-2)");
    // The first display still has the folder as its profile, and name and user still hold the
    // minus two texts. The search must go on past that display and overwrite them, so those texts
    // are provisional and not an early return.
    tray::DoGetThisDisplayInfo(*app, folder.path() + "/right.icc", name, user, id);
    EXPECT_EQ(user, "Right");
    EXPECT_EQ(id, ids[1]);
}

TEST(ProfileFolders, DomainsMapToTheProfileFolders)
{
    // The test's own home: its data folder's icc folder.
    const QString user = QDir::homePath() + "/.local/share/icc";
    EXPECT_EQ(tray::DoGetSystemProfilesFolder(0), user);
    EXPECT_EQ(tray::DoGetSystemProfilesFolder(-32763), user);
    // The machine's folders below the test world's root, never the machine's own.
    const QString root = qEnvironmentVariable("ZENTYR_SYSTEM_ROOT");
    // With an empty root the expected paths below would be the machine's real /usr folders, so the
    // test stops here instead.
    ASSERT_FALSE(root.isEmpty());
    EXPECT_EQ(tray::DoGetSystemProfilesFolder(-32765), root + "/usr/local/share/color/icc");
    EXPECT_EQ(tray::DoGetSystemProfilesFolder(-32766), root + "/usr/share/color/icc");
    // 0x18005 cut to its low 16 bits is 0x8005, or 32773, which read as a signed 16-bit number is
    // 32773 - 65536 = -32763. That is the user's domain tested above.
    EXPECT_EQ(tray::DoGetSystemProfilesFolder(0x18005), user) << "the low 16 bits count";
    // A domain without a folder gives no value rather than an empty path, and so does a missing
    // parent in the next line.
    EXPECT_FALSE(tray::DoGetSystemProfilesFolder(-32764));
    EXPECT_FALSE(tray::DoGetCSProfileFolderFromParent(std::nullopt));
}

// A profile lcms2 makes with its description and copyright in the default language.
QString describedProfile(const QString& path, const char* description)
{
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    for (const auto& [tag, text] :
         {std::pair{cmsSigProfileDescriptionTag, description}, std::pair{cmsSigCopyrightTag, "Copyright Zentyr"}}) {
        // Room for one translation is enough, since the text is stored once without language or
        // country and lcms2 falls back to it for whatever language is asked. cmsWriteTag keeps its
        // own copy, so the object is freed here in each round.
        cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
        cmsMLUsetASCII(mlu, cmsNoLanguage, cmsNoCountry, text);
        cmsWriteTag(profile, tag, mlu);
        cmsMLUfree(mlu);
    }
    cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
    cmsCloseProfile(profile);
    return path;
}

TEST(ProfileTexts, TheShortNameIsTheFirstOfSixPartsElseTheDescription)
{
    QTemporaryDir folder;
    struct Row {
        const char* file;
        bool descriptionOnly;
        const char* name;
    };
    // Only a file name of exactly six parts split by hyphens gives its first part: five or seven
    // parts fall back to the description. The last row has six parts again, but its flag asks for
    // the description alone and overrides the file name.
    const Row rows[] = {{"A-B-C-D-E-F.icc", false, "A"},
                        {"A-B-C-D-E.icc", false, "Described"},
                        {"A-B-C-D-E-F-G.icc", false, "Described"},
                        {"A-B-C-D-E-F.icc", true, "Described"}};
    for (const Row& row : rows) {
        const auto profile = tray::OpenedProfile::open(describedProfile(folder.path() + "/" + row.file, "Described"));
        ASSERT_TRUE(profile) << row.file;
        EXPECT_EQ(tray::GetNameFromDesc(profile.get(), row.descriptionOnly), row.name) << row.file;
        EXPECT_EQ(tray::GetCopyrightFromProfile(profile.get()), "Copyright Zentyr");
    }
    // The profile is opened while the file exists and the file is removed afterwards. The name
    // would be "V" by its six parts, yet "Gone" is expected: without the file the name comes from
    // the description, which the open profile can still give.
    const auto vanished = tray::OpenedProfile::open(describedProfile(folder.path() + "/V-B-C-D-E-F.icc", "Gone"));
    ASSERT_TRUE(QFile::remove(folder.path() + "/V-B-C-D-E-F.icc"));
    EXPECT_EQ(tray::GetNameFromDesc(vanished.get(), false), "Gone");
    EXPECT_TRUE(tray::GetNameFromDesc(nullptr, false).isEmpty());
    EXPECT_TRUE(tray::GetCopyrightFromProfile(nullptr).isEmpty());

    QFile truncated(folder.path() + "/short.icc");
    ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
    // Four bytes are far less than the 128 of an ICC header, so opening must give nothing. The
    // file is closed first so that the bytes have reached it.
    truncated.write("acsp");
    truncated.close();
    EXPECT_FALSE(tray::OpenedProfile::open(truncated.fileName()));
}

// Two displays stand side by side: First covers x from 0 to 1919, Second x from 1920 to 3199 and y
// from 0 to 1023. Their profiles differ in the description, so the returned text tells which
// display was chosen.
class WindowProfileTest : public ProfileLookupTest {
protected:
    WindowProfileTest()
    {
        first = displays.add("First", {0, 0, 1920, 1080});
        second = displays.add("Second", {1920, 0, 1280, 1024});
        paths[first] = describedProfile(folder.path() + "/first.icc", "First profile");
        paths[second] = describedProfile(folder.path() + "/second.icc", "Second profile");
        // The path is looked up in the map at each call, so a test can change a file or an entry
        // after the set-up and the application sees it.
        app->services().displayProfilePath = [this](uint32_t id) { return paths[id]; };
    }
    QString profileAt(const QRect& window)
    {
        // Emptied before each call, so that afterwards it shows only what this call opened and not
        // a profile left from an earlier one.
        held.reset();
        return tray::GetWindowProfile(*app, 0, window.left(), window.top(), window.width(), window.height(), held);
    }
    display::DisplayId first = 0, second = 0;
    std::map<uint32_t, QString> paths;
    std::unique_ptr<tray::OpenedProfile> held;
};

TEST_F(WindowProfileTest, TheDisplayOfTheCentreElseOfTheRectangleGivesTheProfile)
{
    EXPECT_EQ(profileAt({2000, 100, 400, 300}), "Second profile");
    EXPECT_EQ(profileAt({100, 100, 400, 300}), "First profile");
    // The centre is (1800 + 200, 800 + 150) = (2000, 950), on the second display, although the
    // left edge lies on the first. In the next case the centre (3300, 1100) is past both edges of
    // the second, and only the corner from (3100, 1000) still touches it.
    EXPECT_EQ(profileAt({1800, 800, 400, 300}), "Second profile") << "the centre lies on the second";
    EXPECT_EQ(profileAt({3100, 1000, 400, 200}), "Second profile")
        << "no display at the centre; the rectangle touches one";
    EXPECT_EQ(profileAt({5000, 5000, 100, 100}), "(Cannot identify the monitor)");
    EXPECT_FALSE(held);
}

TEST_F(WindowProfileTest, ATruncatedProfileCannotBeOpened)
{
    QFile file(paths[second]);
    // 100 bytes cut the file inside the 128-byte header. The first display's file stays whole, so
    // the lookup there must still succeed.
    ASSERT_TRUE(file.resize(100));
    EXPECT_EQ(profileAt({2000, 100, 400, 300}), "(profile cannot be opened)");
    EXPECT_FALSE(held);
    const QRect onFirst(100, 100, 400, 300);
    EXPECT_TRUE(tray::DoGetDisplayProfile(*app, &onFirst));
    EXPECT_FALSE(tray::DoGetDisplayProfile(*app, nullptr));
}

TEST_F(WindowProfileTest, TheColourSpaceIsTheDisplayHoldingTheWholeWindowElseTheMains)
{
    // The window is never shown and is gone when the result is checked, so its geometry alone
    // decides and the result must not refer to it.
    const auto spaceFor = [this](const QRect& frame) {
        QWidget window;
        window.setGeometry(frame);
        return tray::DoGetNSColorSpaceForWindow(*app, &window);
    };
    QFile secondFile(paths[second]);
    ASSERT_TRUE(secondFile.open(QIODevice::ReadOnly));
    QFile firstFile(paths[first]);
    ASSERT_TRUE(firstFile.open(QIODevice::ReadOnly));
    const QByteArray secondBytes = secondFile.readAll(), firstBytes = firstFile.readAll();
    struct Row {
        const char* name;
        QRect frame;
        // A reference to one of the byte arrays above, which must outlive the rows.
        const QByteArray& profile;
    };
    // Here the whole frame counts, not the centre. The frame across both has its centre at x 2000
    // on the second display, yet gets the first's profile. The one hanging off ends at x 3400,
    // past 3200, and falls back to the main display as well.
    const Row rows[] = {{"wholly on the second", {2000, 100, 400, 300}, secondBytes},
                        {"edges on the second's edges", {1920, 0, 1280, 1024}, secondBytes},
                        {"across both", {1800, 100, 400, 300}, firstBytes},
                        {"hanging off the desktop", {3000, 900, 400, 300}, firstBytes},
                        {"on no display", {5000, 5000, 100, 100}, firstBytes}};
    for (const Row& row : rows) {
        const auto space = spaceFor(row.frame);
        ASSERT_TRUE(space) << row.name;
        EXPECT_EQ(space.value().profile, row.profile) << row.name;
        EXPECT_TRUE(space.value().space.isValid()) << row.name;
    }
    EXPECT_FALSE(tray::DoGetNSColorSpaceForWindow(*app, nullptr));
    QWidget parent;
    parent.setGeometry(2000, 100, 400, 300);
    QWidget child(&parent);
    // By its own position the child would be at x 2000 - 1000 = 1000, on the first display.
    // Expecting the second's profile shows that the parent's frame is used.
    child.setGeometry(-1000, 0, 10, 10);
    const auto throughParent = tray::DoGetNSColorSpaceForWindow(*app, &child);
    ASSERT_TRUE(throughParent);
    EXPECT_EQ(throughParent.value().profile, secondBytes) << "a child is placed by its top-level window";
}

TEST_F(WindowProfileTest, TheFirstVisibleWindowIsAnOrdinaryOne)
{
    QWidget tool(nullptr, Qt::Tool), popup(nullptr, Qt::Popup), frameless(nullptr, Qt::FramelessWindowHint);
    QWidget hidden;
    for (QWidget* shown : {&tool, &popup, &frameless})
        shown->show();
    EXPECT_EQ(tray::FirstVisibleWindow(*app), nullptr) << "only tool, popup, frameless and hidden windows";
    QDialog dialog;
    dialog.show();
    // The tool, popup and frameless windows stay shown to the end, so they have to be passed over
    // in this check and in the last one too.
    EXPECT_EQ(tray::FirstVisibleWindow(*app), &dialog);
    dialog.hide();
    hidden.show();
    EXPECT_EQ(tray::FirstVisibleWindow(*app), &hidden);
}

}  // namespace
