// The list of installed profiles with lcms2-made fixtures in temporary folders: which are
// listed, each row's flag word and style, the filters and the placeholder; and the
// classification of one profile and the header's platform.
#include "platform/colordevice/ColorDevice.h"
#include "tests/zentyrtray/profiles/ProfilesFixture.h"
#include "zentyrtray/profiles/FileTypeProfiles.h"
#include "zentyrtray/profiles/ProfileClassification.h"

#include "common/ui/builder/PopupMenu.h"
#include "tests/support/TabWalk.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>

using namespace zentyr;
using namespace zentyr::test;
using namespace zentyr::tray::row_flags;

namespace {

// The folders hold one profile for each reason to list, mark, protect or leave out a file. What
// the list sees is panovex.installed, so files that don't go through profile() are added to it by
// hand.
class ProfileListTest : public ProfilesFixture {
protected:
    // The order of creation is the order of the rows, which the expected table relies on. A
    // profile added in the middle shifts the indexes after it.
    void SetUp() override
    {
        ProfileSpec maker = displayProfile("Current");
        maker.copyright = "Copyright ORVANTA Inc.";
        current = profile(panovex.user, "Current.icc", maker);
        setDisplayProfile(0, current, "Studio Display");
        profile(panovex.user, "Plain.icc", displayProfile("Plain"));
        // Without a vcgt tag this profile must not get kHasLUT, although it has a 3D table.
        profile(panovex.user, "Tuned.icc", displayProfile("Tuned", {"QV01", "A2B0"}));
        ProfileSpec windows = displayProfile("Windows", {});
        windows.platform = "MSFT";
        profile(panovex.user, "Windows.icc", windows);
        profile(panovex.user, "A-B-C-D-E-F.icc", displayProfile("Hyphens", {}));
        profile(panovex.user, "sRGB foo.icc", displayProfile("sRGB foo", {}));
        // The name contains srgb but doesn't start with it, so it is the counterpart to the
        // protected "sRGB foo" above.
        profile(panovex.user, "my srgb.icc", displayProfile("my srgb", {}));
        for (const char* member : {"Studio_low", "Studio_med", "Studio_high"})
            profile(panovex.user, QString(member) + ".icc", displayProfile(member, {}));
        profile(panovex.system, "SystemOne.icc", displayProfile("SystemOne", {}));
        profile(panovex.local, "LocalOne.icc", displayProfile("LocalOne", {}));
        // One level below the local folder, where the protection of that folder's own files no
        // longer applies.
        profile(panovex.local + "/vendor", "Nested.icc", displayProfile("Nested", {}));
        ProfileSpec printer = displayProfile("Printer", {});
        printer.deviceClass = cmsSigOutputClass;
        profile(panovex.user, "Printer.icc", printer);
        profile(panovex.user, "Tablet.icc", displayProfile("Tablet", {"QV04"}));
        for (auto [name, space] : {std::pair{"Cmyk", ProfileSpec::Space::CMYK},
                                   {"Gray", ProfileSpec::Space::Gray},
                                   {"Lab", ProfileSpec::Space::Lab}}) {
            ProfileSpec other = displayProfile(name, {});
            other.space = space;
            profile(panovex.user, QString(name) + ".icc", other);
        }
        // Files named as profiles that are none: cut short, a pipe and a folder.
        const QString whole = writeProfile(root.path() + "/whole.icc", displayProfile("Truncated"));
        QFile source(whole);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QFile truncated(panovex.user + "/Truncated.icc");
        ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
        // An ICC header is 128 bytes long, so 200 bytes keep it complete and cut the file off
        // after it. The header alone must not be enough to be listed.
        truncated.write(source.read(200));
        truncated.close();
        panovex.installed << truncated.fileName();
        // Opening a pipe for reading waits until something opens it for writing, and nothing does
        // here. A fill that simply opened every path would hang.
        ASSERT_EQ(::mkfifo(QFile::encodeName(panovex.user + "/x.icc").constData(), 0600), 0);
        panovex.installed << panovex.user + "/x.icc";
        QDir().mkpath(panovex.user + "/y.icc");
        panovex.installed << panovex.user + "/y.icc";
        profile(panovex.user, "NoDescription.icc", displayProfile("", {"vcgt"}));
    }

    // The file of the first display's profile, kept for the checks that compare paths and not
    // names.
    QString current;
};

TEST_F(ProfileListTest, TheInitialFiltersListTheRgbDisplayProfilesWithTheirFlagsAndStyles)
{
    const auto window = openWindow();
    struct Row {
        const char* text;
        uint32_t flags;
        bool bold, italic;
    };
    // Printer and Tablet are missing because of the type filter the window starts with; the
    // profiles of other colour spaces and the files that are no profiles are missing under any
    // filter.
    const Row expected[] = {
        {"Current", kHasLUT | kOrvanta | kCurrentDisplayProfile, true, false},
        {"Plain", kHasLUT, false, false},
        {"Tuned", kZentyrTuned | k3DLut, false, false},
        {"Windows", kCrossPlatform, false, false},
        {"A", kProtected, false, false},
        {"sRGB foo", kProtected, false, false},
        {"my srgb", 0, false, false},
        {"Studio_low", kRLS, false, true},
        {"Studio_med", kRLS, false, true},
        {"Studio_high", kRLS, false, true},
        {"SystemOne", kProtected, false, false},
        {"LocalOne", kProtected, false, false},
        {"Nested", 0, false, false},
        {"NoDescription.icc", kHasLUT, false, false},
    };
    // This has to stop the test when the counts differ, since the loop below reads one row for
    // each expected entry.
    ASSERT_EQ(rowTexts(*window).size(), qsizetype(std::size(expected))) << rowTexts(*window).join('|').toStdString();
    for (int i = 0; i < int(std::size(expected)); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(window->ProfilesListBox()->item(i)->text(), expected[i].text);
        // The whole flag word is compared, so a flag too many fails as well as a missing one.
        EXPECT_EQ(window->rowFlags(i), expected[i].flags);
        EXPECT_EQ(isBold(*window, i), expected[i].bold);
        EXPECT_EQ(isItalic(*window, i), expected[i].italic);
    }
    EXPECT_EQ(window->fDisplayProfileIndex, 0);
    // Fourteen rows, so the last index is 13. The files run parallel to the rows, with one path
    // for each.
    EXPECT_EQ(window->fLastProfileIndex, qsizetype(std::size(expected)) - 1);
    EXPECT_EQ(window->DoGetProfileFolderItemFromList(0), current);
    EXPECT_EQ(window->fProfileFolderItems.size(), window->ProfilesListBox()->count());
    EXPECT_TRUE(window->ProfilesListBox()->selectedItems().isEmpty());
    EXPECT_EQ(window->InfoText()->text(), "Select a profile in the list to see more options.");
    EXPECT_TRUE(window->InfoText()->alignment() & Qt::AlignHCenter);
    window->Event_Close();
}

TEST_F(ProfileListTest, TheTabletProfileIsListedOnlyUnderTabletOnlyAndOtherSpacesNever)
{
    const auto window = openWindow();
    // In this popup 3 lists tablet profiles only, 2 printers and 0 every type.
    window->TypeFilterPopup()->setListIndex(3);
    EXPECT_EQ(rowTexts(*window), QStringList{"Tablet"});
    window->TypeFilterPopup()->setListIndex(2);
    EXPECT_EQ(rowTexts(*window), QStringList{"Printer"});
    window->TypeFilterPopup()->setListIndex(0);
    const QStringList all = rowTexts(*window);
    EXPECT_TRUE(all.contains("Printer") && all.contains("Tablet"));
    // Even with every type allowed, the CMYK, gray and Lab profiles and the cut-off file stay out.
    for (const char* never : {"Cmyk", "Gray", "Lab", "Truncated"})
        EXPECT_FALSE(all.contains(never)) << never;
    window->Event_Close();
}

// The filters the layout keeps below the window's edge take no keys: Tab walks only the controls
// the window shows, and typing after two Tabs from the list filters nothing (it emptied the
// list into "No Profiles" with nothing on the screen saying why).
TEST_F(ProfileListTest, TheKeysNeverReachTheFiltersBelowTheWindowsEdge)
{
    const auto window = openWindow();
    window->show();
    // Key events go to the focused widget, and a widget only has the focus in an active window, so
    // the window is shown and activated first.
    QApplication::setActiveWindow(window.get());
    const QStringList listed = rowTexts(*window);
    // With a single row or none, the check that typing filtered nothing would prove little.
    ASSERT_GT(listed.size(), 1);
    const QList<QWidget*> stops = tabStops(*window);
    for (QWidget* unseen : std::initializer_list<QWidget*>{window->TypeFilterPopup(), window->NameFilterField(),
                                                           window->DomainFilterPopup(), window->CreatorFilterPopup()})
        EXPECT_FALSE(stops.contains(unseen)) << unseen->objectName().toStdString() << " takes a Tab stop";
    window->ProfilesListBox()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The focus is looked up again for every key, so the text goes wherever two Tabs from the list
    // really lead.
    QTest::keyClicks(QApplication::focusWidget(), "zzz");
    EXPECT_EQ(rowTexts(*window), listed);
    EXPECT_TRUE(window->NameFilterField()->text().isEmpty());
    window->Event_Close();
}

TEST_F(ProfileListTest, FiltersSetByCodeFillAtOnce)
{
    const auto window = openWindow();
    // Taken after the window has opened, so that only questions asked by the filters would raise
    // it.
    const int profilesAsked = panovex.profilesAsked;
    window->DomainFilterPopup()->setListIndex(1);
    EXPECT_EQ(rowTexts(*window), QStringList{"SystemOne"});
    window->DomainFilterPopup()->setListIndex(2);
    // Nested lies under the local folder but in a subfolder, and this filter leaves it out.
    EXPECT_EQ(rowTexts(*window), QStringList{"LocalOne"});
    // Each filter is set back to 0 before the next is tried, so each result comes from one filter
    // alone.
    window->DomainFilterPopup()->setListIndex(0);
    window->CreatorFilterPopup()->setListIndex(1);
    EXPECT_EQ(rowTexts(*window), QStringList{"Current"});
    window->CreatorFilterPopup()->setListIndex(2);
    EXPECT_FALSE(rowTexts(*window).contains("Current"));
    window->CreatorFilterPopup()->setListIndex(0);
    // The match ignores case: "stud" finds the three Studio profiles.
    window->NameFilterField()->setText("stud");
    EXPECT_EQ(rowTexts(*window), (QStringList{"Studio_low", "Studio_med", "Studio_high"}));
    // These fill with the display state as it was: the display's profile was not asked again.
    EXPECT_EQ(panovex.profilesAsked, profilesAsked);
    window->NameFilterField()->setText("nothing like it");
    EXPECT_EQ(rowTexts(*window), QStringList{"No Profiles"});
    // "No Profiles" is a row without a file behind it. Code that goes from a row to its file has
    // to ask this first, because the lookup for row 0 throws, while rowFlags() answers 0.
    EXPECT_FALSE(window->HasProfileFolderItems());
    EXPECT_THROW((void)window->DoGetProfileFolderItemFromList(0), std::out_of_range);
    EXPECT_EQ(window->rowFlags(0), 0u);
    EXPECT_EQ(window->fDisplayProfileIndex, -1);
    window->Event_Close();
}

// A profile whose description cannot be read goes by its file name: in its row, in the name
// filter, in the panel and in the name a rename offers.
TEST_F(ProfileListTest, AProfileWithoutADescriptionGoesByItsFileName)
{
    const auto window = openWindow();
    window->NameFilterField()->setText("nodesc");
    ASSERT_EQ(rowTexts(*window), QStringList{"NoDescription.icc"});
    window->ProfilesListBox()->setCurrentRow(0);
    EXPECT_TRUE(window->InfoText()->text().startsWith("NoDescription.icc\n"))
        << window->InfoText()->text().toStdString();
    dialogs.enqueue(ui::ScriptedAnswer::press("Cancel"));
    window->RenameButton()->click();
    ASSERT_FALSE(dialogs.shown().empty());
    // The extension is dropped before the "-1" is added, so the offer is not
    // "NoDescription.icc-1".
    EXPECT_EQ(dialogs.shown().back().defaultText, "NoDescription-1");
    window->Event_Close();
}

TEST_F(ProfileListTest, TheTypeFilterAndRefreshLookTheDisplayUpAgain)
{
    const auto window = openWindow();
    const QString other = profile(panovex.user, "Other.icc", displayProfile("Other"));
    // The plug-in and the display object each report a profile for the display. Both are changed,
    // and the tracker is made anew, before the window is told to look again.
    panovex.current[screenDisplays[0]] = other;
    plugins.profiles[screenDisplays[0]] = other;
    app->globals().gGammaTracker = plugins.newTracker();
    window->RefreshButton()->click();
    EXPECT_TRUE(isBold(*window, rowOf(*window, "Other")));
    EXPECT_FALSE(isBold(*window, rowOf(*window, "Current")));
    const int asked = panovex.profilesAsked;
    window->TypeFilterPopup()->setListIndex(0);
    // Choosing a type asks for the display's profile exactly once more, unlike the name, domain
    // and creator filters, which fill from what the window already knows.
    EXPECT_EQ(panovex.profilesAsked, asked + 1);
    window->Event_Close();
}

TEST_F(ProfileListTest, TheAssociatedListComesFromTheDisplayInItsOrderWithDuplicates)
{
    const auto window = openWindow();
    const QString plain = panovex.user + "/Plain.icc";
    // The same file stands in the list twice, with the display's current one between, to show that
    // nothing is sorted or merged.
    panovex.associated[screenDisplays[0]] = {plain, current, plain};
    window->AssociatedWithDisplayFilterPopup()->setListIndex(1);
    EXPECT_EQ(rowTexts(*window), (QStringList{"Plain", "Current", "Plain"}));
    EXPECT_EQ(window->fProfileFolderItems, (QStringList{plain, current, plain}));
    EXPECT_EQ(window->fDisplayProfileIndex, 1);
    window->Event_Close();
}

TEST_F(ProfileListTest, WithoutTheDisplayFileEveryRowOfItsNameIsBoldAndTheLastWins)
{
    const auto window = openWindow();
    // Another file with the description of the display's profile, so the two rows can only be told
    // apart by their paths.
    const QString twin = profile(panovex.user, "Twin.icc", displayProfile("Current"));
    window->fDisplayProfileFolderItem.clear();
    // The fill is called directly, because Refresh would look the display up again and bring back
    // the file that was just cleared.
    window->DoFillProfilesList();
    const int first = rowOf(*window, "Current");
    const int last = int(window->fProfileFolderItems.indexOf(twin));
    EXPECT_TRUE(isBold(*window, first));
    EXPECT_TRUE(isBold(*window, last));
    EXPECT_TRUE(window->rowFlags(last) & kCurrentDisplayProfile);
    // Both rows match by name, and each match overwrites the index, so the later row remains.
    EXPECT_EQ(window->fDisplayProfileIndex, last);
    // With no display profile at all no row is bold.
    window->fDisplayProfile.reset();
    window->DoFillProfilesList();
    for (int i = 0; i < window->ProfilesListBox()->count(); ++i)
        EXPECT_FALSE(isBold(*window, i) || (window->rowFlags(i) & kCurrentDisplayProfile)) << i;
    EXPECT_EQ(window->fDisplayProfileIndex, -1);
    window->Event_Close();
}

TEST_F(ProfileListTest, ProtectionByFolderHyphensAndPrefixes)
{
    const auto window = openWindow();
    struct Case {
        QString file;
        bool protectedProfile;
    };
    // The missing file has five hyphens in its name, like the protected one above it, yet is not
    // protected: the name alone doesn't count without a profile behind it. An empty path gives
    // false too.
    const Case cases[] = {
        {panovex.system + "/SystemOne.icc", true},
        {panovex.local + "/LocalOne.icc", true},
        {panovex.local + "/vendor/Nested.icc", false},
        {panovex.user + "/A-B-C-D-E-F.icc", true},
        {panovex.user + "/sRGB foo.icc", true},
        {panovex.user + "/my srgb.icc", false},
        {panovex.user + "/Plain.icc", false},
        {panovex.user + "/missing-a-b-c-d-e.icc", false},
        {QString(), false},
    };
    for (const auto& [file, expected] : cases)
        EXPECT_EQ(window->IsProtectedProfile(file), expected) << file.toStdString();
    // The prefix may be followed by more text, as in "ColorMatch x", and its case doesn't matter,
    // as SRGB shows.
    for (const char* prefix : {"AdobeRGB", "ColorMatch x", "ProPhoto", "AppleRGB", "WideGamutRGB", "SRGB"}) {
        const QString file = writeProfile(panovex.user + "/" + prefix + ".icc", displayProfile(prefix));
        EXPECT_TRUE(window->IsProtectedProfile(file)) << prefix;
    }
    window->Event_Close();
}

// Classification of single profiles.
class ClassificationTest : public ProfilesFixture {
protected:
    // Each call overwrites probe.icc unless it is given a name; the result is returned by value
    // and doesn't depend on the file afterwards. A file that fails to open is reported and gives
    // an empty class, so the test goes on without a null pointer.
    tray::ProfileClass classify(const ProfileSpec& spec, const QString& name = "probe.icc")
    {
        const QString path = writeProfile(root.path() + "/" + name, spec);
        const auto opened = tray::OpenedProfile::open(path);
        EXPECT_NE(opened, nullptr);
        return opened ? tray::DoTestProfile(*opened) : tray::ProfileClass{};
    }
};

TEST_F(ClassificationTest, ResultsByTable)
{
    ProfileSpec makerCapitals = displayProfile("M");
    makerCapitals.copyright = "(c) ORVANTA";
    ProfileSpec makerSmall = displayProfile("M");
    makerSmall.copyright = "made by orvanta";
    ProfileSpec otherType = displayProfile("M");
    otherType.copyrightAsXYZ = true;
    ProfileSpec tablet = displayProfile("T", {"QV04"});
    ProfileSpec tabletPrinter = displayProfile("TP", {"QV04"});
    tabletPrinter.deviceClass = cmsSigOutputClass;
    ProfileSpec makerWithQv03 = makerCapitals;
    makerWithQv03.raw = {"vcgt", "QV03"};
    // QV03 counts only together with a vcgt tag: this one has both, and the next lacks the vcgt.
    ProfileSpec qv03WithoutLut = makerCapitals;
    qv03WithoutLut.raw = {"QV03"};
    ProfileSpec abstract = displayProfile("A", {});
    abstract.deviceClass = cmsSigAbstractClass;

    EXPECT_TRUE(classify(makerCapitals).isOrvanta);
    EXPECT_TRUE(classify(makerSmall).isOrvanta);
    EXPECT_FALSE(classify(displayProfile("M")).isOrvanta);
    EXPECT_FALSE(classify(otherType).isOrvanta);
    const auto t = classify(tablet);
    EXPECT_TRUE(t.isTablet);
    // The tablet tag takes the display class away, although the device class in the header is
    // still display. A printer with the same tag remains a printer.
    EXPECT_FALSE(t.isDisplay);
    const auto tp = classify(tabletPrinter);
    EXPECT_TRUE(tp.isTablet && tp.isPrinter);
    EXPECT_FALSE(classify(makerCapitals).isOrvantaQV03);
    EXPECT_TRUE(classify(makerWithQv03).isOrvantaQV03);
    EXPECT_FALSE(classify(qv03WithoutLut).isOrvantaQV03);
    const auto a = classify(abstract);
    EXPECT_TRUE(a.isAbstract);
    EXPECT_FALSE(a.isScanner || a.isDisplay || a.isPrinter || a.isDeviceLink || a.isColorSpace || a.isNamedColor);
    // The description ends in _med and the file name doesn't, so the room-light class comes from
    // the description.
    const auto room = classify(displayProfile("Office_med"), "Office.icc");
    EXPECT_TRUE(room.isRLS);
    EXPECT_TRUE(classify(displayProfile("x", {"QV01", "A2B0", "vcgt"})).isZentyrTuned);
}

TEST(ProfileHeader, SignatureTextsAndThePlatformField)
{
    EXPECT_EQ(tray::GetStringFrom4ByteInteger(0x4D534654), "MSFT");
    // Only the low 32 bits count; the bit above them changes nothing.
    EXPECT_EQ(tray::GetStringFrom4ByteInteger(0x4D534654 | (int64_t(1) << 32)), "MSFT");
    // Zero gives four null characters and not an empty string, so the length stays four.
    EXPECT_EQ(tray::GetStringFrom4ByteInteger(0), QString(4, QChar(0)));
    EXPECT_NE(tray::GetStringFrom4ByteInteger(0), "MSFT");
    EXPECT_EQ(tray::GetPlatformFromProfileHeader("/nowhere/missing.icc"), 0);
    EXPECT_EQ(tray::GetPlatformFromProfileHeader({}), 0);
    QTemporaryDir folder;
    ProfileSpec apple = displayProfile("Apple");
    apple.platform = "APPL";
    EXPECT_EQ(tray::GetPlatformFromProfileHeader(writeProfile(folder.path() + "/a.icc", apple)), 0x4150504C);
    // The two swaps reverse the bytes, as reading a big-endian number on a little-endian machine
    // requires.
    EXPECT_EQ(tray::SwapInt32BigToHost(0x01020304), 0x04030201u);
    EXPECT_EQ(tray::SwapOSTypeBigToHost(0x41424344), 0x44434241u);
    // A value other than 0, so that the check below shows the call resets it when the profile has
    // no date text.
    double seconds = 5;
    const auto opened = tray::OpenedProfile::open(writeProfile(folder.path() + "/b.icc", apple));
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(tray::ProfileCreationDateTime(*opened, seconds).isEmpty());
    EXPECT_EQ(seconds, 0.0);
    using tray::FileTypeProfiles::All;
    EXPECT_STREQ(All[0].extension, ".icc");
    EXPECT_STREQ(All[0].typeCode, "prof");
    EXPECT_STREQ(All[0].creatorCode, "sync");
    EXPECT_STREQ(All[1].extension, ".icm");
    EXPECT_EQ(All[1].typeCode, nullptr);
}

TEST(ProfileHeader, MixedDateTextsDecodeTheirFirstTwoPairs)
{
    // "令和" in Shift-JIS, then the rest as UTF-8.
    const QByteArray japanese = QByteArray("\x97\xDF\x98\x61", 4) + " 6/1/2 10:00";
    EXPECT_EQ(tray::GetFixedDateTimeFromMixedString(japanese, "JPN"), QString::fromUtf8("令和 6/1/2 10:00"));
    // The length is needed because the text starts with a zero byte, which would otherwise end it.
    // 00 32 and 00 30 are the characters 2 and 0, which together with the rest make "2024-01-02".
    const QByteArray utf16 = QByteArray("\x00\x32\x00\x30", 4) + "24-01-02";
    EXPECT_EQ(tray::GetFixedDateTimeFromMixedString(utf16, "ENU"), "2024-01-02");
}

}  // namespace

namespace {

// The program's plug-in over colordevice and the display services: the machine's folders,
// read only, and the display under a rectangle.
TEST_F(ProfileListTest, TheProgramsPluginAnswersFromColordevice)
{
    // The store lies in the test's temporary folder, so the user's own assignments are neither
    // read nor changed.
    colordevice::ColorDevice device(displays, root.path() + "/store.json");
    tray::ColorDeviceProfilePlugin plugin(device, displays);
    const colordevice::ProfileFolders folders = colordevice::profileFolders();
    EXPECT_EQ(plugin.profilesFolder(tray::kSystemDomain), folders.system);
    EXPECT_EQ(plugin.profilesFolder(tray::kLocalDomain), folders.local);
    EXPECT_EQ(plugin.profilesFolder(tray::kUserDomain), folders.user);
    EXPECT_EQ(plugin.profilesFolder(-1), std::nullopt);
    // On a machine without installed profiles the loop has nothing to check and the test still
    // holds.
    for (const QString& path : plugin.GetInstalledProfilePathsArray())
        EXPECT_TRUE(path.startsWith(folders.user + "/") || path.startsWith(folders.local + "/") ||
                    path.startsWith(folders.system + "/"))
            << path.toStdString();
    // The rectangle starts at x 2000, which lies on the second display.
    EXPECT_EQ(plugin.DisplayIDForWindow(2000, 100, 800, 600), screenDisplays[1]);
    EXPECT_TRUE(plugin.GetProfilePath(999).isEmpty());
    EXPECT_TRUE(plugin.GetAssociatedProfilePathsArray(999).isEmpty());
    QString refusal;
    // No display has the id 999. Questions about it are answered with empty values, while the
    // attempt to set a profile fails and names the id in its refusal.
    EXPECT_FALSE(plugin.SetProfile(999, current, refusal));
    EXPECT_TRUE(refusal.contains("999")) << refusal.toStdString();
}

}  // namespace

namespace {

// A display profile as the calibration library writes it (a profile its tests saved): the
// maker's own, with calibration curves; as the display's current profile, bold with 1 + 2 + 4.
TEST_F(ProfileListTest, TheMakersProfileAsTheCalibrationLibraryWritesIt)
{
    const QString made = panovex.user + "/Made.icc";
    ASSERT_TRUE(QFile::copy(testDataPath("zentyrtray/profiles/lutorix-display.icc"), made));
    // The file is copied and not made by profile(), so it has to be added to the installed list
    // here.
    panovex.installed << made;
    setDisplayProfile(0, made, "Studio Display");
    const auto window = openWindow();
    // The row is found by its path, since the description comes from the copied file and the test
    // doesn't depend on it.
    const int row = int(window->fProfileFolderItems.indexOf(made));
    ASSERT_GE(row, 0);
    EXPECT_EQ(window->rowFlags(row), kHasLUT | kOrvanta | kCurrentDisplayProfile);
    EXPECT_TRUE(isBold(*window, row));
    EXPECT_EQ(window->fDisplayProfileIndex, row);
    // The mark has moved with the display: the profile that SetUp made current must no longer
    // carry it.
    EXPECT_FALSE(window->rowFlags(rowOf(*window, "Current")) & kCurrentDisplayProfile);
    window->Event_Close();
}

}  // namespace
