// The list's colours by flags and key switches, the hover line, the selection, the buttons'
// rules and the information panel, over lcms2-made fixtures.
#include "tests/zentyrtray/profiles/ProfilesFixture.h"

#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QTest>

using namespace zentyr;
using namespace zentyr::test;
using namespace zentyr::tray::row_flags;

namespace {

// Seven profiles in the user's folder, each there for a rule the tests below check: one in use by
// the display, one without extra tags, one with three, one from another platform, and the members
// of two light sets. Tests find rows by text through rowOf, so none depends on where the list puts
// a profile. Adding a profile here changes the "7 profiles" that the hover test expects.
class ProfileViewTest : public ProfilesFixture {
protected:
    void SetUp() override
    {
        ProfileSpec maker = displayProfile("Current");
        maker.copyright = "Copyright Orvanta";
        current = profile(panovex.user, "Current.icc", maker);
        setDisplayProfile(0, current, "Studio Display");
        // The empty tag list is what makes this row take the colour of the "l" switch; Tuned, with
        // all three tags, takes that of "3".
        profile(panovex.user, "Plain.icc", displayProfile("Plain", {}));
        profile(panovex.user, "Tuned.icc", displayProfile("Tuned", {"vcgt", "QV01", "A2B0"}));
        ProfileSpec both = displayProfile("sRGB both", {"vcgt"});
        both.platform = "MSFT";
        profile(panovex.user, "sRGB both.icc", both);
        // Neither set is whole: Office lacks a med member and Studio has med alone, so the set
        // tests also cover sets with gaps.
        for (const char* member : {"Office_low", "Office_high", "Studio_med"})
            profile(panovex.user, QString(member) + ".icc", displayProfile(member));
    }
    // Calls the list's paint handler on an image of its own, so the colour read is the row's own,
    // without the selection the list draws on top. The black fill shows up a handler that painted
    // nothing, as no test expects black. The painter has to end before the pixels are read, and
    // the two opposite corners must agree, which catches a cell filled only in part. A row past
    // the last one is allowed.
    QColor colourOf(tray::ProfileManagement& window, int row)
    {
        QImage cell(40, 24, QImage::Format_RGB32);
        cell.fill(Qt::black);
        QPainter painter(&cell);
        EXPECT_FALSE(window.ProfilesListBox_CellBackgroundPaint(painter, row, 0, cell.size()));
        painter.end();
        EXPECT_EQ(cell.pixelColor(39, 23), cell.pixelColor(0, 0));
        return cell.pixelColor(0, 0);
    }
    void select(tray::ProfileManagement& window, const QString& text)
    {
        window.ProfilesListBox()->setCurrentRow(rowOf(window, text));
    }
    // Path of the profile set for display 0; the panel test reads its expected date and size from
    // this file.
    QString current;
};

TEST_F(ProfileViewTest, RowColoursFollowFlagsAndKeys)
{
    const auto window = openWindow();
    const int both = rowOf(*window, "sRGB both");
    const int tuned = rowOf(*window, "Tuned");
    const int plain = rowOf(*window, "Plain");
    // The row must carry both flags, or the steps below could not show which colour wins when both
    // switches are on.
    ASSERT_TRUE(window->rowFlags(both) & kProtected && window->rowFlags(both) & kCrossPlatform);
    const QColor white(255, 255, 255), grey(243, 246, 250);
    // Stripes go by row number: row 4 is white, row 5 grey. The expected colour is worked out from
    // the row found, since its parity depends on how the list is ordered.
    const QColor stripe = both % 2 == 0 ? white : grey;
    EXPECT_EQ(colourOf(*window, both), stripe);
    EXPECT_TRUE(window->Event_KeyDown("x"));
    EXPECT_EQ(colourOf(*window, both), QColor(255, 96, 96));
    // With both switches on, the protected colour wins over the cross-platform one. Turning "p"
    // off again brings the red back, so the switches are held apart; a capital toggles the same
    // switch as its small letter.
    EXPECT_TRUE(window->Event_KeyDown("P"));
    EXPECT_EQ(colourOf(*window, both), QColor(255, 198, 138));
    EXPECT_TRUE(window->Event_KeyDown("p"));
    EXPECT_EQ(colourOf(*window, both), QColor(255, 96, 96));
    EXPECT_TRUE(window->Event_KeyDown("x"));
    EXPECT_EQ(colourOf(*window, both), stripe);
    EXPECT_TRUE(window->Event_KeyDown("3"));
    EXPECT_EQ(colourOf(*window, tuned), QColor(0, 192, 255));
    EXPECT_TRUE(window->Event_KeyDown("3"));
    EXPECT_TRUE(window->Event_KeyDown("l"));
    EXPECT_EQ(colourOf(*window, plain), QColor(198, 138, 255));
    // Each switch is turned off before the next check, because a switch left on could colour the
    // rows read later.
    EXPECT_TRUE(window->Event_KeyDown("L"));
    // The area below the last row is striped whatever the switches hold.
    const int below = window->ProfilesListBox()->count();
    EXPECT_TRUE(window->Event_KeyDown("l"));
    EXPECT_EQ(colourOf(*window, below), below % 2 == 0 ? white : grey);
    EXPECT_EQ(colourOf(*window, below + 1), below % 2 == 0 ? grey : white);
    EXPECT_TRUE(window->Event_KeyDown("l"));
    EXPECT_EQ(colourOf(*window, 0), white);
    EXPECT_EQ(colourOf(*window, 1), grey);
    // A key the window has no use for returns false, the empty string included.
    for (const char* other : {"?", "q", "", "\x1b"})
        EXPECT_FALSE(window->Event_KeyDown(other)) << other;
    // Typed into the list, which would otherwise search with the letter; arrows are the list's.
    QTest::keyClick(window->ProfilesListBox(), Qt::Key_P);
    EXPECT_TRUE(window->fShowProtectedProfiles);
    QTest::keyClick(window->ProfilesListBox(), Qt::Key_P, Qt::ShiftModifier);
    EXPECT_FALSE(window->fShowProtectedProfiles);
    // Down is checked against two switches, so that an arrow key taken for a letter would show.
    QTest::keyClick(window->ProfilesListBox(), Qt::Key_Down);
    EXPECT_FALSE(window->fShowProtectedProfiles || window->fShowFullPathNames);
    // A member of the highlighted set is yellow whatever the switches hold.
    select(*window, "Office_low");
    // Office_high is read while Office_low is the selected row: the yellow comes from belonging to
    // the set, not from being selected.
    EXPECT_TRUE(window->Event_KeyDown("l"));
    EXPECT_EQ(colourOf(*window, rowOf(*window, "Office_high")), QColor(255, 255, 176));
    window->Event_Close();
}

TEST_F(ProfileViewTest, ThePlaceholderRowAndItsPress)
{
    // Emptied before the window opens, so that the list is filled with no profile to show and
    // falls back to its placeholder.
    panovex.installed.clear();
    const auto window = openWindow();
    ASSERT_EQ(rowTexts(*window), QStringList{"No Profiles"});
    EXPECT_EQ(colourOf(*window, 0), QColor(255, 255, 255));
    EXPECT_TRUE(window->Event_KeyDown("l"));
    // The placeholder is coloured by the switches as a profile's row is, but pressing it selects
    // nothing: no path is shown and Set is hidden, not just disabled.
    EXPECT_EQ(colourOf(*window, 0), QColor(198, 138, 255));
    window->ProfilesListBox()->setCurrentRow(0);
    EXPECT_TRUE(window->ProfilesListBox()->selectedItems().isEmpty());
    EXPECT_TRUE(window->FullPathName()->text().isEmpty());
    EXPECT_TRUE(window->SetButton()->isHidden());
    window->Event_Close();
}

TEST_F(ProfileViewTest, TheTitleKeysAndTheSelectionHighlight)
{
    const auto window = openWindow();
    EXPECT_TRUE(window->Event_KeyDown("d"));
    EXPECT_TRUE(window->Event_KeyDown("S"));
    // The display's name and its profile come from the setDisplayProfile call in SetUp. The two
    // keys are given in different case, and both count.
    EXPECT_EQ(window->windowTitle(), "Orvanta Profile Management [Studio Display] (Current) <0>");
    // The list draws its selection over the row's own colour.
    const int plain = rowOf(*window, "Plain");
    select(*window, "Plain");
    QApplication::processEvents();
    const QRect rect = window->ProfilesListBox()->visualItemRect(window->ProfilesListBox()->item(plain));
    const QImage drawn = window->ProfilesListBox()->viewport()->grab().toImage();
    // Read two pixels inside the right edge at mid-height, clear of a short name drawn from the
    // left. It must differ from what the paint handler alone gives for the row.
    const QColor at = drawn.pixelColor(rect.right() - 2, rect.center().y());
    EXPECT_NE(at, colourOf(*window, plain));
    window->Event_Close();
}

TEST_F(ProfileViewTest, TheHoverLineShowsTheFileOrTheCount)
{
    const auto window = openWindow();
    QLabel& line = *window->FullPathName();
    EXPECT_EQ(line.text(), "7 profiles");
    const int row = rowOf(*window, "Plain");
    const QPoint over = window->ProfilesListBox()->visualItemRect(window->ProfilesListBox()->item(row)).center();
    EXPECT_TRUE(window->Event_KeyDown("f"));
    // The key changes only the mode; the line keeps its text until the next mouse move, which is
    // why a move follows each "f".
    EXPECT_EQ(line.text(), "7 profiles");
    window->ProfilesListBox_MouseMove(over.x(), over.y());
    EXPECT_EQ(line.text(), panovex.user + "/Plain.icc");
    EXPECT_EQ(line.font().pixelSize(), 11);
    EXPECT_TRUE(window->Event_KeyDown("f"));
    window->ProfilesListBox_MouseMove(over.x(), over.y());
    EXPECT_EQ(line.text(), "File Name: Plain.icc");
    EXPECT_EQ(line.font().pixelSize(), 12);
    // The line is 38 high while it names a file and returns to 20 when it shows the count.
    EXPECT_EQ(line.height(), 38);
    // A row whose file went keeps the line's text.
    ASSERT_TRUE(QFile::remove(panovex.user + "/Plain.icc"));
    window->ProfilesListBox_MouseMove(over.x(), over.y());
    EXPECT_EQ(line.text(), "File Name: Plain.icc");
    // Two pixels above the bottom of the viewport lies below the seven rows, so no row is under
    // the mouse and the count comes back.
    window->ProfilesListBox_MouseMove(5, window->ProfilesListBox()->viewport()->height() - 2);
    EXPECT_EQ(line.text(), "7 profiles");
    EXPECT_EQ(line.height(), 20);
    window->ProfilesListBox_MouseEnter();
    EXPECT_TRUE(window->fMouseTrackingList);
    window->ProfilesListBox_MouseExit();
    EXPECT_FALSE(window->fMouseTrackingList);
    EXPECT_EQ(window->fLastMouseListIndex, -1);
    // The count is the length of fProfileFolderItems, so copies of one path will do. One is
    // singular, 1234 has no thousands separator, and none gives an empty line rather than "0
    // profiles".
    for (const auto& [count, text] : {std::pair{1, "1 profile"}, {2, "2 profiles"}, {1234, "1234 profiles"}, {0, ""}}) {
        window->fProfileFolderItems = QStringList(count, current);
        window->ShowNumProfiles();
        EXPECT_EQ(line.text(), text);
    }
    window->Event_Close();
}

TEST_F(ProfileViewTest, ButtonsByTheRuleTable)
{
    const auto window = openWindow();
    // With nothing selected Set is visible but disabled, unlike on the placeholder row, where it
    // is hidden.
    EXPECT_FALSE(window->SetButton()->isHidden());
    EXPECT_FALSE(window->SetButton()->isEnabled());
    EXPECT_TRUE(window->ExportButton()->isHidden());
    select(*window, "Current");
    EXPECT_FALSE(window->SetButton()->isEnabled());
    EXPECT_FALSE(window->RenameButton()->isEnabled());
    EXPECT_FALSE(window->DeleteButton()->isEnabled());
    EXPECT_TRUE(window->DuplicateButton()->isEnabled());
    EXPECT_TRUE(window->ShowOnDiskButton()->isEnabled());
    // A set member can be set or deleted but not renamed or duplicated; the display's current
    // profile above is the reverse for Set, Delete and Duplicate.
    select(*window, "Office_low");
    EXPECT_TRUE(window->SetButton()->isEnabled());
    EXPECT_FALSE(window->RenameButton()->isEnabled());
    EXPECT_FALSE(window->DuplicateButton()->isEnabled());
    EXPECT_TRUE(window->DeleteButton()->isEnabled());
    select(*window, "sRGB both");
    EXPECT_TRUE(window->SetButton()->isEnabled());
    EXPECT_FALSE(window->RenameButton()->isEnabled());
    EXPECT_FALSE(window->DeleteButton()->isEnabled());
    EXPECT_FALSE(window->DuplicateButton()->isEnabled());
    select(*window, "Plain");
    EXPECT_TRUE(window->SetButton()->isEnabled());
    {
        Holder calibration("ZentyrA");
        // The holder must have answered before the buttons are read, or the checks could run with
        // nothing held. It lasts to the end of this block.
        ASSERT_EQ(calibration.answer(), "held");
        // A selection made before keeps its state; one made meanwhile has Set disabled.
        EXPECT_TRUE(window->SetButton()->isEnabled());
        select(*window, "Tuned");
        EXPECT_FALSE(window->SetButton()->isEnabled());
        EXPECT_TRUE(window->RenameButton()->isEnabled());
    }
    EXPECT_FALSE(window->ExportButton()->isEnabled());
    EXPECT_TRUE(window->ExportButton()->isHidden());
    window->Event_Close();
}

TEST_F(ProfileViewTest, ThePanelOfTheDisplaysCurrentProfile)
{
    const auto window = openWindow();
    select(*window, "Current");
    const auto opened = tray::OpenedProfile::open(current);
    std::tm created{};
    ASSERT_TRUE(cmsGetHeaderCreationDateTime(static_cast<cmsHPROFILE>(opened->handle()), &created));
    const QLocale locale;
    // A std::tm counts years from 1900 and months from 0, so 125 and 0 mean January 2025. Date,
    // time and size are read from the file, as they are not fixed by the test.
    const QString date =
        locale.toString(QDate(created.tm_year + 1900, created.tm_mon + 1, created.tm_mday), QLocale::ShortFormat);
    const QString time = locale.toString(QTime(created.tm_hour, created.tm_min, created.tm_sec), QLocale::ShortFormat);
    const QString expected = "Current (current display profile)\n"
                             "  \u2022 Orvanta Zentyr profile\n"
                             "  \u2022 ICCv 4.3, created " +
        date + ", " + time + ", " + QString::number(QFileInfo(current).size()) +
        " bytes\n"
        "  \u2022 Has matrix\n"
        "  \u2022 Has calibration look-up tables\n";
    EXPECT_EQ(window->InfoText()->text(), expected);
    EXPECT_TRUE(window->InfoText()->alignment() & Qt::AlignLeft);
    EXPECT_TRUE(window->fIsCurrentDisplayProfile && window->fHasLUT && window->fIsOrvantaProfile);
    select(*window, "Tuned");
    EXPECT_TRUE(window->InfoText()->text().contains("  \u2022 ZentyrTune Adjustments\n"));
    // Current, without A2B0, says "Has matrix" alone; Tuned has that tag and gains the 3D CLUT on
    // the same line.
    EXPECT_TRUE(window->InfoText()->text().contains("  \u2022 Has matrix and 3D CLUT\n"));
    select(*window, "Office_low");
    EXPECT_TRUE(window->InfoText()->text().endsWith("  \u2022 Room Light Switching profile\n"));
    window->Event_Close();
}

TEST_F(ProfileViewTest, AClickOnARowShowsItsPanelAndEnablesItsActions)
{
    const auto window = openWindow();
    window->show();
    QListWidget* list = window->ProfilesListBox();
    const int row = rowOf(*window, "Plain");
    // Scrolled first, because visualItemRect is in viewport coordinates and a later scroll would
    // move the row from under the click. The click goes to the viewport, where an item view takes
    // its mouse events.
    list->scrollToItem(list->item(row));
    const QRect cell = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(list->currentRow(), row);
    EXPECT_TRUE(window->InfoText()->text().startsWith("Plain\n")) << window->InfoText()->text().toStdString();
    for (QPushButton* button : {window->RenameButton(), window->DeleteButton(), window->DuplicateButton(),
                                window->ShowOnDiskButton()})
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    window->Event_Close();
}

TEST_F(ProfileViewTest, PanelEdgeCases)
{
    // No matrix, no A2B0, no header date.
    ProfileSpec bare = displayProfile("Bare", {});
    bare.space = ProfileSpec::Space::RGB;
    const QString path = profile(panovex.user, "Bare.icc", bare);
    {
        const auto opened = tray::OpenedProfile::open(path);
        auto* handle = static_cast<cmsHPROFILE>(opened->handle());
        // In lcms2, writing a null pointer removes the tag. Without colorants and curves the
        // profile has no matrix left to report.
        for (cmsTagSignature tag : {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag,
                                    cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag})
            cmsWriteTag(handle, tag, nullptr);
        cmsSaveProfileToFile(handle, QFile::encodeName(path).constData());
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The creation date in an ICC header is six 16-bit numbers, 12 bytes from offset 24. It is
    // blanked in the file after the save above, which would write the header anew.
    file.seek(24);
    file.write(QByteArray(12, '\0'));
    file.close();
    // German writes the version as "4,3", which shows that the panel follows the default locale.
    // The text is copied before the locale goes back to C, so that later tests do not inherit it.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto window = openWindow();
    select(*window, "Bare");
    const QString text = window->InfoText()->text();
    QLocale::setDefault(QLocale::c());
    // With neither matrix nor CLUT the bullet stays, with nothing after it.
    EXPECT_TRUE(text.contains("\n  \u2022 \n")) << text.toStdString();
    EXPECT_TRUE(text.contains("ICCv 4,3, created(\?\?\?), " + QString::number(QFileInfo(path).size()) + " bytes"))
        << text.toStdString();
    // A selected file deleted by another program: the panel empty, the buttons as they were.
    select(*window, "Plain");
    const bool renameBefore = window->RenameButton()->isEnabled();
    ASSERT_TRUE(QFile::remove(path));
    select(*window, "Bare");
    EXPECT_TRUE(window->InfoText()->text().isEmpty());
    EXPECT_EQ(window->RenameButton()->isEnabled(), renameBefore);
    window->Event_Close();
}

TEST_F(ProfileViewTest, TheSetHighlightFollowsTheSelection)
{
    // Members of one set may differ in extension: Studio_low.icm joins Studio_med.icc. Office_med,
    // with no extension, is not highlighted with its set.
    profile(panovex.user, "Studio_low.icm", displayProfile("Studio_low"));
    profile(panovex.user, "Office_med", displayProfile("Office_med"));
    const auto window = openWindow();
    const auto highlighted = [&] {
        QStringList rows;
        for (int i = 0; i < window->ProfilesListBox()->count(); ++i)
            if (window->rowFlags(i) & kHighlightedSet)
                rows << window->ProfilesListBox()->item(i)->text();
        return rows;
    };
    select(*window, "Office_low");
    EXPECT_EQ(highlighted(), (QStringList{"Office_low", "Office_high"}));
    EXPECT_TRUE(window->fRLSSelected);
    EXPECT_EQ(window->fRLSSelectedBaseName, "Office");
    select(*window, "Office_high");
    EXPECT_EQ(highlighted(), (QStringList{"Office_low", "Office_high"}));
    select(*window, "Studio_med");
    EXPECT_EQ(highlighted(), (QStringList{"Studio_med", "Studio_low"}));
    EXPECT_FALSE(window->fRLSSelectedContainsDisplayProfile);
    // Leaving a set clears the flag and the base name, but the base extension goes back to "xxx",
    // not to an empty string.
    select(*window, "Plain");
    EXPECT_TRUE(highlighted().isEmpty());
    EXPECT_FALSE(window->fRLSSelected);
    EXPECT_TRUE(window->fRLSSelectedBaseName.isEmpty());
    EXPECT_EQ(window->fRLSSelectedBaseExtension, "xxx");
    window->Event_Close();
}

}  // namespace
