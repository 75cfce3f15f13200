// Setting the display profile, renaming, duplicating, deleting and showing profiles, with the
// scripted dialogs over simulated displays; files read back with lcms2.
#include "tests/support/ArrivalWatch.h"
#include "tests/support/BusDoubles.h"
#include "tests/support/RigTools.h"
#include "tests/support/SessionBus.h"
#include "tests/support/SimulatedRig.h"
#include "tests/zentyrtray/profiles/ProfileActionsFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <cmath>
#include <functional>

using namespace zentyr;
using namespace zentyr::test;
using namespace zentyr::tray::row_flags;
using ui::ScriptedAnswer;

namespace {

// The tag is read in two calls, one for its size and one for its bytes. A file that can't be
// opened and a tag that isn't there both give an empty array, so two missing tags compare as
// equal. A test that compares tags needs one side known to be non-empty.
QByteArray rawTag(const QString& path, const char* tag)
{
    cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
    if (!profile)
        return {};
    QByteArray bytes;
    // With a null buffer lcms2 copies nothing and returns the tag's size, or 0 when the profile
    // has no such tag; the array is sized from that before the second call fills it.
    const cmsInt32Number size = cmsReadRawTag(profile, tagOf(tag), nullptr, 0);
    if (size > 0) {
        bytes.resize(size);
        cmsReadRawTag(profile, tagOf(tag), bytes.data(), cmsUInt32Number(size));
    }
    cmsCloseProfile(profile);
    return bytes;
}

// A file that can't be opened gives a text no fixture uses as a description, so a failed
// comparison tells a missing profile from one with an empty description.
QString descriptionOf(const QString& path)
{
    const auto opened = tray::OpenedProfile::open(path);
    return opened ? opened->description() : QString("(no profile)");
}


// messages() covers the whole test, so the indexes run on from case to case: none for the click
// without a row, [0] for the cancelled question, [1] for the accepted one, then [2] and [3] for
// the last switch.
TEST_F(ProfileActionsTest, SettingTheDisplayProfileByCase)
{
    const auto window = openWindow();
    // No row selected: nothing.
    window->SetButton()->click();
    EXPECT_TRUE(dialogs.shown().empty());
    // Out of the set: the question, Cancel leaves everything.
    select(*window, "Office");
    // The answer has to wait in the queue before the click, because click() runs the button's
    // handler, and with it the dialog, before it returns.
    dialogs.enqueue(ScriptedAnswer::press("Cancel"));
    window->SetButton()->click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("This profile is not part of the current Room Light Switching"));
    // Cancel has to stop the switch before the plug-in is reached, so no call is recorded and the
    // bold row stays where it was.
    EXPECT_TRUE(panovex.setCalls.empty());
    EXPECT_TRUE(isBold(*window, rowOf(*window, "Studio_low")));
    // OK: the switch, the marks move, the title and the panel follow.
    dialogs.enqueue(ScriptedAnswer::pressDefault());
    window->SetButton()->click();
    ASSERT_EQ(panovex.setCalls.size(), 1u);
    EXPECT_EQ(panovex.setCalls[0], std::make_pair(uint32_t(screenDisplays[0]), office));
    const int officeRow = rowOf(*window, "Office");
    EXPECT_TRUE(isBold(*window, officeRow));
    EXPECT_TRUE(window->rowFlags(officeRow) & kCurrentDisplayProfile);
    EXPECT_FALSE(isBold(*window, rowOf(*window, "Studio_low")));
    EXPECT_FALSE(window->rowFlags(rowOf(*window, "Studio_low")) & kCurrentDisplayProfile);
    // The window keeps the current profile as a row index and as a file path. Both have to move
    // with the marks, or the next switch would start from the old profile.
    EXPECT_EQ(window->fDisplayProfileIndex, officeRow);
    EXPECT_EQ(window->fDisplayProfileFolderItem, office);
    EXPECT_TRUE(window->InfoText()->text().startsWith("Office (current display profile)\n"));
    // Office is still the selected row, but it is now the display's own profile, so there is
    // nothing left to set.
    EXPECT_FALSE(window->SetButton()->isEnabled());
    // Into the set with a member without vcgt: both questions, the set's first.
    plugins.profiles[screenDisplays[0]] = office;
    // The display object is given Office before the new tracker is made, so the tracker starts
    // from the switched state and not from Studio_low.
    app->globals().gGammaTracker = plugins.newTracker();
    select(*window, "Studio_med");
    dialogs.enqueue(ScriptedAnswer::pressDefault());
    dialogs.enqueue(ScriptedAnswer::press("Cancel"));
    window->SetButton()->click();
    // One question was cancelled, one accepted and this click asks two, which makes four. The
    // set's question has to be accepted for the calibration question to come at all.
    ASSERT_EQ(messages().size(), 4);
    EXPECT_TRUE(messages()[2].startsWith("This profile is part of a Room Light Switching set."));
    EXPECT_TRUE(messages()[3].startsWith("That profile doesn't contain a calibration look-up table"));
    // Accepting the first question is not enough: Cancel on the second leaves the count at the one
    // call made for Office.
    EXPECT_EQ(panovex.setCalls.size(), 1u);
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join('\n').toStdString();
    window->Event_Close();
}

// The fake plug-in records refused calls too, and the counts near the end rely on that. Clicks
// that fail on the file itself never reach it and add nothing.
TEST_F(ProfileActionsTest, FailuresAndTheWindowsDisplay)
{
    const auto window = openWindow();
    // Between two sets: no set question. A refusal says its cause when it has one.
    select(*window, "Lab_high");
    panovex.refuseSet = true;
    window->SetButton()->click();
    panovex.refusalText = "the profile's vcgt failed its checks: it blacks the display out";
    window->SetButton()->click();
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[0], "Unexpected error: failed to switch to profile Lab_high");
    // The cause follows the fixed sentence after a line break. The first refusal had no text, and
    // its message ends without a trailing break.
    EXPECT_EQ(messages()[1], "Unexpected error: failed to switch to profile Lab_high\n"
                             "the profile's vcgt failed its checks: it blacks the display out");
    // Neither refusal may move the marks: the bold row has to go on showing what the display
    // really uses.
    EXPECT_TRUE(isBold(*window, rowOf(*window, "Studio_low")));
    panovex.refuseSet = false;
    panovex.refusalText.clear();
    // A set the desktop's colour service was not told of holds, and the window says so.
    panovex.untoldNotice = "colord could not be told\nMakeProfileDefault NoReply";
    window->SetButton()->click();
    // The notice is shown as it came, without the failure sentence, and the bold row moves all the
    // same, because the switch itself held.
    EXPECT_EQ(messages().back(), panovex.untoldNotice);
    EXPECT_TRUE(isBold(*window, rowOf(*window, "Lab_high")));
    panovex.untoldNotice.clear();
    select(*window, "Studio_low");
    // This puts the display back on Studio_low, so that the file cases below start from a member
    // of the set.
    window->SetButton()->click();
    ASSERT_TRUE(isBold(*window, rowOf(*window, "Studio_low")));
    // The removed file, then the file that is no profile any more.
    select(*window, "Office");
    ASSERT_TRUE(QFile::remove(office));
    // Going from Studio_low to Office would bring the set question, as in the test before, yet no
    // answer is queued. The file is checked first, so the error is the last message.
    window->SetButton()->click();
    EXPECT_EQ(messages().back(), "Unexpected error: can't get find the selected profile's file.");
    // The path exists again but holds no profile, so the click gets past the check for the file
    // and fails at opening it, with a message of its own.
    QFile broken(office);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no profile");
    broken.close();
    window->SetButton()->click();
    EXPECT_EQ(messages().back(), "Unexpected error: can't open the selected profile's file.");
    // Two displays with the window's profile file, the window on the second: the second gets
    // the new one, the first keeps its profile.
    setDisplayProfile(1, studioLow, "Studio Display");
    // The new place lies over the second display. The window only takes over that display's id
    // once the drag is finished, and the assertion on fDisplayID makes sure of it before the
    // switch is tried.
    moveTo(*window, 2380, 300);
    ASSERT_TRUE(finishDrag(*window));
    ASSERT_EQ(window->fDisplayID, screenDisplays[1]);
    select(*window, "Lab_high");
    // The count is taken here because the switches that follow must bring no message at all:
    // Lab_high belongs to another set than Studio_low, and Studio_high to the same one.
    const size_t shown = messages().size();
    window->SetButton()->click();
    EXPECT_EQ(messages().size(), shown);
    // The five calls are the two refused ones, the one with the notice, the return to Studio_low
    // and this one. The two clicks on the broken Office file are not among them.
    ASSERT_EQ(panovex.setCalls.size(), 5u);
    EXPECT_EQ(panovex.setCalls.back().first, screenDisplays[1]);
    // Both displays hold the same file, so a lookup by file alone would have found the first
    // display and changed the wrong one. The window's display id has to decide.
    EXPECT_EQ(panovex.current[screenDisplays[0]], studioLow);
    EXPECT_TRUE(isBold(*window, rowOf(*window, "Lab_high")));
    // A window without a display id goes by its profile file: the first display holding it.
    window->fDisplayProfileFolderItem = studioLow;
    window->fDisplayID = 0;
    select(*window, "Studio_high");
    window->SetButton()->click();
    ASSERT_EQ(panovex.setCalls.size(), 6u);
    // Both the id and the file matter here: with id 0 the file studioLow leads to the first
    // display, which still holds it, while the second has Lab_high by now.
    EXPECT_EQ(panovex.setCalls.back().first, screenDisplays[0]);
    // No display profile file: nothing.
    window->fDisplayProfileFolderItem.clear();
    select(*window, "Lab_high");
    window->SetButton()->click();
    EXPECT_EQ(panovex.setCalls.size(), 6u);
    // Compared with the count from before the second display's switch, this covers three clicks:
    // that one, the one without a display id and the one without a profile file.
    EXPECT_EQ(messages().size(), shown);
    window->Event_Close();
}

// One row is followed through a chain of renames and a duplicate. It keeps its place in the list
// throughout, so officeRow stays valid although its text and file change each time.
TEST_F(ProfileActionsTest, RenameAndDuplicateByCase)
{
    const auto window = openWindow();
    const int officeRow = rowOf(*window, "Office");
    // The tags are read before the rename, since the old file is gone afterwards and nothing would
    // be left to compare with.
    const QByteArray vcgt = rawTag(office, "vcgt"), qv02 = rawTag(office, "QV02");
    // Without this check the comparison below would also pass if both reads came back empty.
    ASSERT_FALSE(vcgt.isEmpty());
    select(*window, "Office");
    // Nothing is typed, so the offered name is taken as it stands: the old name with "-1" added,
    // here "Office-1".
    dialogs.enqueue(ScriptedAnswer::pressDefault());
    window->RenameButton()->click();
    const QString renamed = panovex.user + "/Office-1.icc";
    EXPECT_FALSE(QFileInfo::exists(office));
    EXPECT_EQ(descriptionOf(renamed), "Office-1");
    EXPECT_EQ(rawTag(renamed, "vcgt"), vcgt);
    EXPECT_EQ(rawTag(renamed, "QV02"), qv02);
    // This tag only has to be there; unlike vcgt and QV02 it is not held to its old bytes.
    EXPECT_FALSE(rawTag(renamed, "QV00").isEmpty());
    EXPECT_EQ(window->ProfilesListBox()->item(officeRow)->text(), "Office-1");
    // fProfileFolderItems runs parallel to the rows. If a rename changed only the row's text,
    // later actions on this row would go to a file that no longer exists.
    EXPECT_EQ(window->fProfileFolderItems[officeRow], renamed);
    EXPECT_EQ(window->fProfileFolderItems.size(), window->ProfilesListBox()->count());
    EXPECT_EQ(window->fLastProfileIndex, window->ProfilesListBox()->count() - 1);
    EXPECT_EQ(dialogs.shown().back().message, "Rename profile to:");
    // The current name or nothing: no message.
    select(*window, "Office-1");
    dialogs.enqueue(ScriptedAnswer::pressDefault().typing("Office-1"));
    window->RenameButton()->click();
    // An emptied field counts as no rename, just like the unchanged name before it. The row has to
    // keep both its file and its text, since the loop below goes on from it.
    dialogs.enqueue(ScriptedAnswer::pressDefault().typing(""));
    window->RenameButton()->click();
    EXPECT_EQ(messages().count("That profile already exists; please choose another name."), 0);
    // The mend: no folder of the reply, the description as typed.
    // No hidden file either, which the list would never show again.
    for (const auto& [reply, file] : {std::pair{"../evil", "-evil.icc"}, {"a/b", "a-b.icc"}, {".Hidden", "Hidden.icc"},
                                      {"Café", "Café.icc"}}) {
        // A rename leaves no row selected, so each turn selects again, by the text the previous
        // turn gave the row: first Office-1, then ../evil, a/b and .Hidden.
        select(*window, window->ProfilesListBox()->item(officeRow)->text());
        dialogs.enqueue(ScriptedAnswer::pressDefault().typing(reply));
        window->RenameButton()->click();
        // The file name is mended while the description keeps the reply. For "../evil" the leading
        // dots go and the slash becomes a hyphen, which gives "-evil.icc"; ".Hidden" loses its dot
        // and becomes "Hidden.icc".
        EXPECT_EQ(descriptionOf(panovex.user + "/" + file), reply) << file;
    }
    // Had the "../" been followed, the file would have landed one folder above the profile folder.
    EXPECT_FALSE(QFileInfo::exists(root.path() + "/evil.icc"));
    const int rows = window->ProfilesListBox()->count();
    // Duplicating to the current name is refused and asked again.
    select(*window, "Café");
    const int lastBefore = int(window->fLastProfileIndex);
    // Three dialogs come in a row, so three answers are queued in that order: the taken name, the
    // button that closes the refusal, and a free name when the question comes back.
    dialogs.enqueue(ScriptedAnswer::pressDefault().typing("Café"));
    dialogs.enqueue(ScriptedAnswer::pressDefault());
    dialogs.enqueue(ScriptedAnswer::pressDefault().typing("Copy"));
    window->DuplicateButton()->click();
    // Exactly one refusal in the whole test: the renames to the same or an empty name earlier
    // brought none, while a duplicate can't share its original's name.
    EXPECT_EQ(messages().count("That profile already exists; please choose another name."), 1);
    EXPECT_EQ(window->ProfilesListBox()->count(), rows + 1);
    // The copy goes directly below its original and not to the end of the list, and its path goes
    // to the same index in fProfileFolderItems. The original stays the current row.
    EXPECT_EQ(window->ProfilesListBox()->item(officeRow + 1)->text(), "Copy");
    EXPECT_EQ(window->fProfileFolderItems[officeRow + 1], panovex.user + "/Copy.icc");
    EXPECT_EQ(window->fLastProfileIndex, lastBefore + 1);
    EXPECT_EQ(window->ProfilesListBox()->currentRow(), officeRow);
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join('\n').toStdString();
    window->Event_Close();
}

// A desktop's profile store registers whatever appears in the profile folder and keeps it once
// gone: a rename and a duplicate bring only their finished file, under its own name.
TEST_F(ProfileActionsTest, RenameAndDuplicateBringOnlyTheFinishedFileIntoTheFolder)
{
    const auto window = openWindow();
    // The watch starts once the fixture's files are written and the window is open, so only what
    // the two edits bring in is counted.
    zentyr::test::ArrivalWatch watch(panovex.user);
    ASSERT_TRUE(watch.ok());
    select(*window, "Office");
    dialogs.enqueue(ScriptedAnswer::pressDefault().typing("Renamed"));
    window->RenameButton()->click();
    select(*window, "Renamed");
    dialogs.enqueue(ScriptedAnswer::pressDefault().typing("Copied"));
    window->DuplicateButton()->click();
    EXPECT_TRUE(QFileInfo::exists(panovex.user + "/Renamed.icc"));
    EXPECT_TRUE(QFileInfo::exists(panovex.user + "/Copied.icc"));
    // Both files arrive by a move, so they were completed elsewhere first. Writing in place, or a
    // temporary name inside the folder, would show up as a different or an additional entry. The
    // order is that of the two edits.
    EXPECT_EQ(watch.arrivals(), QStringList({"moved in Renamed.icc", "moved in Copied.icc"}));
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join('\n').toStdString();
    window->Event_Close();
}

TEST_F(ProfileActionsTest, RenameAndDuplicateEdgeCases)
{
    // The extension is not kept: X.icm renamed to Y has to come out as Y.icc, with the old file
    // gone.
    const QString x = profile(panovex.user, "X.icm", displayProfile("X"));
    // The description and the file name differ on purpose. The row reads Bar, while the name Foo
    // is already taken on disk.
    const QString foo = profile(panovex.user, "Foo.icc", displayProfile("Bar"));
    profile(panovex.user, "A-B-C-D-E-F.icc", displayProfile("Hyphens"));
    const auto window = openWindow();
    select(*window, "X");
    dialogs.enqueue(ScriptedAnswer::pressDefault().typing("Y"));
    window->RenameButton()->click();
    EXPECT_TRUE(QFileInfo::exists(panovex.user + "/Y.icc"));
    EXPECT_FALSE(QFileInfo::exists(x));
    select(*window, "Bar");
    dialogs.enqueue(ScriptedAnswer::pressDefault().typing("Foo"));
    window->RenameButton()->click();
    // No row is called Foo, but Foo.icc exists, even if it is the selected profile's own file. The
    // check therefore goes by the files and not by the listed names.
    EXPECT_EQ(messages().back(), "That profile already exists; please choose another name.");
    EXPECT_TRUE(QFileInfo::exists(foo));
    // Protected, so its buttons are off; the operation itself offers the name's first part.
    select(*window, "A");
    dialogs.enqueue(ScriptedAnswer::press("Cancel"));
    // The call goes past the button, which would ignore a click while it is disabled.
    window->DoRenameSelection();
    EXPECT_EQ(dialogs.shown().back().defaultText, "A-1");
    window->Event_Close();
    // The display's current profile duplicated: the copy below without bit 4.
    setDisplayProfile(0, office, "Studio Display");
    // The display's profile is changed while no window is open, so this one reads Office as the
    // current profile when it opens.
    const auto second = openWindow();
    select(*second, "Office");
    const int row = rowOf(*second, "Office");
    ASSERT_TRUE(second->rowFlags(row) & kCurrentDisplayProfile);
    dialogs.enqueue(ScriptedAnswer::pressDefault());
    second->DuplicateButton()->click();
    EXPECT_EQ(second->ProfilesListBox()->item(row + 1)->text(), "Office-1");
    // The mark belongs to the file the display uses. The copy has the same content but another
    // path, so it must not be taken for the current profile.
    EXPECT_FALSE(second->rowFlags(row + 1) & kCurrentDisplayProfile);
    EXPECT_TRUE(second->rowFlags(row) & kCurrentDisplayProfile);
    EXPECT_EQ(second->ProfilesListBox()->currentRow(), row);
    EXPECT_EQ(rawTag(panovex.user + "/Office-1.icc", "QV01"), rawTag(office, "QV01"));
    EXPECT_TRUE(QFileInfo::exists(office));
    second->Event_Close();
}

TEST_F(ProfileActionsTest, DeletingToTheTrash)
{
    // The # and @ are there to show that the name reaches the question unchanged.
    profile(panovex.user, "Odd #@.icc", displayProfile("Odd #@"));
    const auto window = openWindow();
    select(*window, "Office");
    const int row = rowOf(*window, "Office");
    const int rows = window->ProfilesListBox()->count();
    const int last = int(window->fLastProfileIndex);
    dialogs.enqueue(ScriptedAnswer::pressDefault());
    window->DeleteButton()->click();
    EXPECT_EQ(messages().back(),
              "Are you sure that you want to delete profile \"Office\"? (it will be moved to the Trash)");
    EXPECT_FALSE(QFileInfo::exists(office));
    // This is the desktop's trash folder for the user's files. Its files folder holds the deleted
    // profile and its info folder the record needed to restore it, so both have to exist.
    const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash";
    EXPECT_TRUE(QFileInfo::exists(trash + "/files/Office.icc"));
    EXPECT_TRUE(QFileInfo::exists(trash + "/info/Office.icc.trashinfo"));
    EXPECT_EQ(window->ProfilesListBox()->count(), rows - 1);
    EXPECT_EQ(window->fLastProfileIndex, last - 1);
    // The row number stays while its content changes: Lab_high, which followed Office, has moved
    // up into it.
    EXPECT_EQ(window->ProfilesListBox()->currentRow(), row);
    select(*window, "Odd #@");
    dialogs.enqueue(ScriptedAnswer::press("Cancel"));
    window->DeleteButton()->click();
    EXPECT_EQ(messages().back(),
              "Are you sure that you want to delete profile \"Odd #@\"? (it will be moved to the Trash)");
    window->Event_Close();
}

TEST_F(ProfileActionsTest, DeletingASet)
{
    // The display leaves the set first, so that none of the three members is its current profile
    // when they are deleted.
    setDisplayProfile(0, office, "Studio Display");
    const auto window = openWindow();
    select(*window, "Studio_med");
    const int last = int(window->fLastProfileIndex);
    dialogs.enqueue(ScriptedAnswer::pressDefault());
    window->DeleteButton()->click();
    EXPECT_TRUE(messages().back().startsWith("The profile \"Studio_med\" is part of a Room Light Switching set."));
    EXPECT_TRUE(messages().back().contains("will move it to the Trash, along with the others"));
    EXPECT_EQ(rowTexts(*window), (QStringList{"Office", "Lab_high"}));
    // Only Studio_med was selected, but all three members go: the last index falls from 4 to 1,
    // and Office, which followed the set, is now row 0.
    EXPECT_EQ(window->fLastProfileIndex, last - 3);
    EXPECT_EQ(window->ProfilesListBox()->currentRow(), 0);
    window->Event_Close();
}

// After an edit the highlight, the panel and the buttons agree: a rename leaves no row selected
// (as a refill does), a duplicate keeps the original, a delete takes the row that followed, or
// none past the end. The row after the edited one is the display's current profile, whose
// buttons differ from the edited profile's.
TEST_F(ProfileActionsTest, AfterAnEditTheSelectionThePanelAndTheButtonsAgree)
{
    // Each case starts from Alpha, Beta and Gamma with Beta as the display's profile, makes one
    // edit and lists what the window has to show afterwards.
    struct Case {
        const char* name;
        const char* selected;
        std::function<void(tray::ProfileManagement&)> edit;
        const char* selectedAfter;  ///< nullptr: no row
        const char* panelStart;
        std::vector<bool> enabled;  ///< Set, Rename, Delete, Duplicate, Show On Disk
        const char* countLine;      ///< with the pointer away from the list
    };
    // This builds an edit from the getter of a button and the answer its dialog needs. Both are
    // captured by value, because the returned function runs later, in the loop, when the arguments
    // are gone.
    auto press = [this](QPushButton* (tray::ProfileManagement::*button)() const, ScriptedAnswer answer) {
        return [this, button, answer](tray::ProfileManagement& window) {
            dialogs.enqueue(answer);
            (window.*button)()->click();
        };
    };
    // From three profiles a rename leaves three, a duplicate four and a delete two. With Beta
    // selected only Duplicate and Show On Disk stay on, since a display's current profile can't be
    // set again, renamed or deleted.
    const Case cases[] = {
        {"rename",
         "Alpha",
         press(&tray::ProfileManagement::RenameButton, ScriptedAnswer::pressDefault().typing("Spare")),
         nullptr,
         "Select a profile in the list to see more options.",
         {false, false, false, false, false},
         "3 profiles"},
        {"duplicate",
         "Alpha",
         press(&tray::ProfileManagement::DuplicateButton, ScriptedAnswer::pressDefault().typing("Spare")),
         "Alpha",
         "Alpha\n",
         {true, true, true, true, true},
         "4 profiles"},
        {"delete",
         "Alpha",
         press(&tray::ProfileManagement::DeleteButton, ScriptedAnswer::pressDefault()),
         "Beta",
         "Beta (current display profile)\n",
         {false, false, false, true, true},
         "2 profiles"},
        {"delete the last row",
         "Gamma",
         press(&tray::ProfileManagement::DeleteButton, ScriptedAnswer::pressDefault()),
         nullptr,
         "Select a profile in the list to see more options.",
         {false, false, false, false, false},
         "2 profiles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a folder of its own, declared before the window so that the window is
        // destroyed first. Clearing the installed list drops the fixture's five profiles and those
        // of the case before.
        QTemporaryDir folder;
        panovex.user = folder.path();
        panovex.installed.clear();
        for (const char* name : {"Alpha", "Beta", "Gamma"})
            profile(panovex.user, QString(name) + ".icc", displayProfile(name));
        setDisplayProfile(0, panovex.user + "/Beta.icc", "Studio Display");
        // The dialogs are shared by all cases, so only the problems added by this one may count.
        const qsizetype problems = dialogs.problems().size();
        const auto window = openWindow();
        ASSERT_EQ(window->FullPathName()->text(), "3 profiles");
        select(*window, c.selected);
        c.edit(*window);
        EXPECT_EQ(window->FullPathName()->text(), c.countLine);
        const QList<QListWidgetItem*> highlighted = window->ProfilesListBox()->selectedItems();
        if (c.selectedAfter) {
            ASSERT_EQ(highlighted.size(), 1);
            EXPECT_EQ(highlighted[0]->text(), c.selectedAfter);
        } else {
            // The streamed text is evaluated only when the check fails, which means that the list
            // has a first item; on an empty list the pointer would be null.
            EXPECT_TRUE(highlighted.isEmpty()) << highlighted.value(0)->text().toStdString();
        }
        EXPECT_TRUE(window->InfoText()->text().startsWith(c.panelStart)) << window->InfoText()->text().toStdString();
        // The order has to be that of the enabled field in Case. Comparing all five at once shows
        // the whole pattern when one of them is wrong.
        const std::vector<bool> enabled{window->SetButton()->isEnabled(), window->RenameButton()->isEnabled(),
                                        window->DeleteButton()->isEnabled(), window->DuplicateButton()->isEnabled(),
                                        window->ShowOnDiskButton()->isEnabled()};
        EXPECT_EQ(enabled, c.enabled);
        // Delete asks about the row it shows, or about nothing.
        const size_t asked = dialogs.shown().size();
        // Cancel is queued only where a question is due. Queued without need, it would be left
        // over and fail the check on pendingAnswers() below.
        if (c.selectedAfter)
            dialogs.enqueue(ScriptedAnswer::press("Cancel"));
        // Called directly, because the Delete button is off both for Beta and when no row is
        // selected. The operation has to find the right row, or none, by itself.
        window->DoDeleteSelection();
        if (c.selectedAfter)
            EXPECT_TRUE(messages().back().contains(QString("\"%1\"").arg(c.selectedAfter)))
                << messages().back().toStdString();
        else
            EXPECT_EQ(dialogs.shown().size(), asked) << messages().back().toStdString();
        EXPECT_EQ(dialogs.pendingAnswers(), 0);
        EXPECT_EQ(dialogs.problems().size(), problems) << dialogs.problems().join('\n').toStdString();
        window->Event_Close();
    }
}

// Ten rows, the set at rows 2, 5 and 7; a single row at 3.
class TenRowsTest : public ProfileActionsTest {
protected:
    // This replaces the base fixture's SetUp without calling it, so the list holds these ten
    // profiles and nothing else, and studioLow and office stay empty.
    void SetUp() override
    {
        panovex.installed.clear();
        const char* names[] = {"P0", "P1", "Set_low", "P3", "P4", "Set_med", "P6", "Set_high", "P8", "P9"};
        for (const char* name : names)
            files << profile(panovex.user, QString(name) + ".icc", displayProfile(name));
        setDisplayProfile(0, files[0], "Studio Display");
    }
    // Paths by their first row: files[4] is P4 even after a deletion has moved it to row 3.
    QStringList files;
};

TEST_F(TenRowsTest, DeletingRowThreeSelectsTheRowThatFollowed)
{
    const auto window = openWindow();
    window->ProfilesListBox()->setCurrentRow(3);
    ASSERT_EQ(window->fLastProfileIndex, 9);
    dialogs.enqueue(ScriptedAnswer::pressDefault());
    window->DeleteButton()->click();
    EXPECT_EQ(window->ProfilesListBox()->count(), 9);
    EXPECT_EQ(window->ProfilesListBox()->currentRow(), 3);
    EXPECT_EQ(window->ProfilesListBox()->currentItem()->text(), "P4");
    // The list of files has to close up together with the rows. If it didn't, row 3 would read P4
    // but lead to the deleted P3.
    EXPECT_EQ(window->fProfileFolderItems[3], files[4]);
    EXPECT_EQ(window->fLastProfileIndex, 8);
    window->Event_Close();
}

TEST_F(TenRowsTest, TheSetAtRowsTwoFiveAndSeven)
{
    QStringList moved;
    // The hook notes each file and still moves it, so the test sees the order of the moves as well
    // as their effect on the list.
    trash = [&moved](const QString& file) {
        moved << QFileInfo(file).fileName();
        return QFile::moveToTrash(file);
    };
    const auto window = openWindow();
    window->ProfilesListBox()->setCurrentRow(5);
    dialogs.enqueue(ScriptedAnswer::pressDefault());
    window->DeleteButton()->click();
    // The members go in the order low, med, high, although the deletion was started from Set_med.
    EXPECT_EQ(moved, (QStringList{"Set_low.icc", "Set_med.icc", "Set_high.icc"}));
    EXPECT_EQ(rowTexts(*window), (QStringList{"P0", "P1", "P3", "P4", "P6", "P8", "P9"}));
    // The selection goes to the place of the first row removed. With rows 2, 5 and 7 gone, row 2
    // holds P3; it is not P6, which followed the selected Set_med and is now at row 4.
    EXPECT_EQ(window->ProfilesListBox()->currentRow(), 2);
    EXPECT_EQ(window->fLastProfileIndex, 6);
    EXPECT_EQ(window->FullPathName()->text(), "7 profiles");
    window->Event_Close();
}

TEST_F(TenRowsTest, ASetMemberThatCannotBeMovedAndASetOfTwo)
{
    // The hook fails for Set_med without touching the file and moves the other two, which gives a
    // deletion that succeeds only in part.
    trash = [](const QString& file) { return !file.endsWith("Set_med.icc") && QFile::moveToTrash(file); };
    const auto window = openWindow();
    window->ProfilesListBox()->setCurrentRow(2);
    const int asked = panovex.listsAsked;
    // Two answers are needed, one for the question and one for the error message after it.
    dialogs.enqueue(ScriptedAnswer::pressDefault());
    dialogs.enqueue(ScriptedAnswer::pressDefault());
    window->DeleteButton()->click();
    EXPECT_EQ(messages().back(), "Error: couldn't delete.");
    EXPECT_FALSE(QFileInfo::exists(files[2]));
    EXPECT_TRUE(QFileInfo::exists(files[5]));
    // The failure in the middle doesn't end the deletion: Set_high comes after Set_med and is
    // moved all the same.
    EXPECT_FALSE(QFileInfo::exists(files[7]));
    // The list was gathered again.
    EXPECT_EQ(panovex.listsAsked, asked + 1);
    // Filling the list again keeps it true to the disk: Set_med is still there and gets its row
    // back, at index 4.
    EXPECT_EQ(rowTexts(*window), (QStringList{"P0", "P1", "P3", "P4", "Set_med", "P6", "P8", "P9"}));
    // Now a set of one highlighted row: nothing moved, the error, gathered again.
    window->ProfilesListBox()->setCurrentRow(rowOf(*window, "Set_med"));
    dialogs.enqueue(ScriptedAnswer::pressDefault());
    dialogs.enqueue(ScriptedAnswer::pressDefault());
    window->DeleteButton()->click();
    EXPECT_EQ(messages().back(), "Error: couldn't delete.");
    EXPECT_TRUE(QFileInfo::exists(files[5]));
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join('\n').toStdString();
    window->Event_Close();
}

TEST_F(ProfileActionsTest, ShowOnDiskThroughTheFileManagerOrTheFolder)
{
    SessionBus bus;
    if (!bus.available())
        ZENTYR_MISSING_TOOL(zentyr::test::rig::dbusDaemon, "it did not start");
    // The profile lies in the system folder, so opening the user's folder by habit would be
    // noticed. The local variable hides the fixture's member of the same name, which is why that
    // one is reached through this->.
    const QString system = profile(panovex.system, "SystemOne.icc", displayProfile("SystemOne"));
    fileManagerBus = bus.address();
    const auto window = openWindow();
    // No row selected: nothing.
    window->ShowOnDiskButton()->click();
    EXPECT_TRUE(this->system.folders.isEmpty());
    select(*window, "SystemOne");
    {
        // The file manager is on the bus only inside this block. The click within it finds the
        // service, and the same click after the block does not.
        FakeFileManager manager(bus.address());
        ASSERT_TRUE(manager.registered());
        window->ShowOnDiskButton()->click();
        ASSERT_EQ(manager.shown.size(), 1u);
        // The service is given the profile itself, as a file URL and not as a plain path.
        EXPECT_EQ(manager.shown[0], QStringList{QUrl::fromLocalFile(system).toString()});
    }
    EXPECT_TRUE(this->system.folders.isEmpty());
    window->ShowOnDiskButton()->click();
    // With no file manager answering, the folder that holds the file is opened instead.
    EXPECT_EQ(this->system.folders, QStringList{panovex.system});
    // Export is tried through its hidden button and directly; the test asks only that the button
    // stays hidden.
    window->ExportButton()->click();
    window->DoExport();
    EXPECT_TRUE(window->ExportButton()->isHidden());
    window->Event_Close();
}

// On a simulated display through colordevice: the file becomes the display's profile and its
// vcgt the display's LUT, in place of the old profile's different one.
// Through colordevice on a simulated display: a switch loads the new profile's curves; one to a
// profile whose curves are refused says so and changes nothing, neither the display's profile
// (which the next login would load again) nor its LUT nor the window's marks.
TEST_F(ProfileActionsTest, ASwitchLoadsTheNewProfilesCurvesAndARefusedOneChangesNothing)
{
    // The 48 bytes are a signature, four reserved bytes and a type, four bytes each, followed by
    // nine numbers of four bytes: gamma, minimum and maximum for each channel. Everything not set
    // below stays zero.
    QByteArray zeroGammas(48, '\0');
    qToBigEndian<uint32_t>(0x76636774u, zeroGammas.data());  // "vcgt", formula, every gamma 0
    qToBigEndian<uint32_t>(1, zeroGammas.data() + 8);
    const struct {
        const char* name;
        double vcgtGamma;  ///< 0: the black-out formula
        bool switched;
    } cases[] = {{"sound curves", 0.8, true}, {"curves that black the display out", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        panovex.user = folder.path();
        panovex.installed.clear();
        SimulatedRig rig({{testDataPath("panel-reference.icc"), 256}});
        // The plug-in works on the rig's own objects, so the rig has to be declared first and
        // outlive it.
        tray::ColorDeviceProfilePlugin device(rig.colorDevice(), rig.displays());
        const display::DisplayInfo sim = rig.display(0);
        ProfileSpec old = displayProfile("Older", {});
        // The old profile's 1.4 is far from the new one's 0.8, so the display's table shows
        // clearly which of the two is loaded.
        old.vcgtGamma = 1.4;
        ProfileSpec fresh = displayProfile("Fresh", {});
        // The black-out case is written with an ordinary gamma at first; its vcgt is then replaced
        // by the raw bytes.
        fresh.vcgtGamma = c.vcgtGamma > 0 ? c.vcgtGamma : 1.0;
        const QString oldPath = profile(panovex.user, "Older.icc", old);
        const QString freshPath = profile(panovex.user, "Fresh.icc", fresh);
        if (c.vcgtGamma == 0) {
            cmsHPROFILE written = cmsOpenProfileFromFile(QFile::encodeName(freshPath).constData(), "r");
            ASSERT_TRUE(written);
            cmsWriteRawTag(written, cmsSigVcgtTag, zeroGammas.constData(), cmsUInt32Number(zeroGammas.size()));
            cmsSaveProfileToFile(written, QFile::encodeName(freshPath).constData());
            cmsCloseProfile(written);
        }
        // The old profile is assigned through colordevice before the table is read, so "before" is
        // the state with the old profile in force, and the refused switch has to leave exactly
        // that.
        const base::Status assigned = rig.colorDevice().setCustomProfile(sim.uuid, oldPath);
        ASSERT_TRUE(assigned.ok()) << assigned.error().message;
        const display::TransferTables before = rig.displays().transferTables(sim.id).value();
        // The utility's display object of that display reports the old file.
        displays.add("Simulated", sim.bounds, sim.id);
        plugins.profiles[sim.id] = oldPath;
        app->globals().gGammaTracker = plugins.newTracker();
        FakePanovex& listing = panovex;
        // The lists of installed profiles and folders come from the fake, which knows the
        // temporary folder. Every question about a display, and the switch itself, goes to the
        // real plug-in. Both are held by reference.
        struct Both : tray::DisplayProfilePlugin {
            FakePanovex& list;
            tray::ColorDeviceProfilePlugin& real;
            Both(FakePanovex& l, tray::ColorDeviceProfilePlugin& r) : list(l), real(r) {}
            QStringList GetInstalledProfilePathsArray() override { return list.GetInstalledProfilePathsArray(); }
            QStringList GetAssociatedProfilePathsArray(uint32_t id) override
            {
                return real.GetAssociatedProfilePathsArray(id);
            }
            uint32_t DisplayIDForWindow(int64_t l, int64_t t, int64_t w, int64_t h) override
            {
                return real.DisplayIDForWindow(l, t, w, h);
            }
            QString GetProfilePath(uint32_t id) override { return real.GetProfilePath(id); }
            bool SetProfile(uint32_t id, const QString& path, QString& refusal) override
            {
                return real.SetProfile(id, path, refusal);
            }
            std::optional<QString> profilesFolder(int64_t domain) override { return list.profilesFolder(domain); }
        } both(listing, device);
        const auto opened = makeWindow(&both);
        tray::ProfileManagement& window = *opened;
        // The window is made here with its own plug-in and not through openWindow(), so the test
        // has to open it itself before the list and the display's profile are there.
        window.Event_Open();
        ASSERT_EQ(window.fDisplayProfileFolderItem, oldPath);
        const size_t shown = messages().size();
        select(window, "Fresh");
        // Only the refused switch shows a message and needs an answer for it.
        if (!c.switched)
            dialogs.enqueue(ScriptedAnswer::pressDefault());
        window.SetButton()->click();
        const display::TransferTables lut = rig.displays().transferTables(sim.id).value();
        if (c.switched) {
            EXPECT_EQ(messages().size(), shown);
            EXPECT_EQ(rig.colorDevice().currentProfile(sim.uuid).value(), freshPath);
            // Points between the ends are compared, since 0 and 1 are the same for every gamma. In
            // a table of 256 entries the first is (16 / 255) to the power 0.8, about 0.109; the
            // old curve would give about 0.021.
            for (int i = 16; i < lut.size(); i += 32)
                EXPECT_NEAR(lut.red[i], std::pow(i / double(lut.size() - 1), 0.8), 1e-3) << i;
        } else {
            ASSERT_EQ(messages().size(), shown + 1);
            // The refusal's cause on a line of its own.
            EXPECT_EQ(messages().back(), "Unexpected error: failed to switch to profile Fresh\n"
                                         "the profile's calibration was refused: " +
                                             freshPath + ": the vcgt formula has a gamma that is not positive");
            EXPECT_EQ(rig.colorDevice().currentProfile(sim.uuid).value(), oldPath) << "kept for the next login";
            // A refused profile must not even be left among the display's associated ones.
            EXPECT_FALSE(rig.colorDevice().associatedProfiles(sim.uuid).contains(freshPath));
            EXPECT_EQ(lut, before);
        }
        EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join('\n').toStdString();
        EXPECT_EQ(isBold(window, rowOf(window, "Fresh")), c.switched);
        EXPECT_EQ(isBold(window, rowOf(window, "Older")), !c.switched);
        window.Event_Close();
    }
}

TEST_F(ProfileActionsTest, ACallerThatAllowsItReplacesAnExistingFileAfterTheQuestion)
{
    const QString lab = panovex.user + "/Lab_high.icc";
    const auto window = openWindow();
    QString file = office;
    auto opened = tray::OpenedProfile::open(office);
    bool replaced = false;
    dialogs.enqueue(ScriptedAnswer::press("Cancel"));
    // The fourth argument allows an existing file to be replaced, but only once the question is
    // accepted. Cancel returns false and leaves both the caller's path and the file in place.
    EXPECT_FALSE(window->SaveRenamedProfile(file, *opened, "Lab_high", true, replaced));
    EXPECT_EQ(messages().back(), "Profile Lab_high.icc already exists; are you sure that you want to delete it?");
    EXPECT_EQ(file, office);
    EXPECT_EQ(descriptionOf(lab), "Lab_high");
    dialogs.enqueue(ScriptedAnswer::pressDefault());
    EXPECT_TRUE(window->SaveRenamedProfile(file, *opened, "Lab_high", true, replaced));
    EXPECT_TRUE(replaced);
    // On success the caller's path is changed to the new file. The tag below confirms that
    // Lab_high.icc now holds Office's data and not its old content.
    EXPECT_EQ(file, lab);
    EXPECT_EQ(rawTag(lab, "QV00"), rawTag(office, "QV00"));
    window->Event_Close();
}

}  // namespace
