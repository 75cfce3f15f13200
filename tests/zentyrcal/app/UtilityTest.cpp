// The maintenance window in a temporary home, its clock stopped at 17 December 2026 12:05:03
// and its folder opener recording: the labels, the five actions with their codes, what the
// set-aside items look like afterwards, the layout and the keys.
#include "zentyrcal/app/Utility.h"

#include "common/store/prefs/StoreMessages.h"
#include "common/store/records/CMSSupport.h"
#include "common/texts/Catalogue.h"
#include "common/ui/ZentyrIcon.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/KindRegistry.h"
#include "platform/colordevice/ColorDevice.h"
#include "tests/support/AnotherUser.h"
#include "tests/support/TempHome.h"
#include "zentyrcal/app/AppIdentity.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>


namespace zentyr::test {
namespace {

// The two constants belong together: the window's clock returns kNow, and kStamp is what the
// window appends to the name of an item it sets aside. 12:05:03 becomes "120503", without colons.
// Change one and the other has to follow, or the reads of the set-aside copies find nothing.
const QDateTime kNow(QDate(2026, 12, 17), QTime(12, 5, 3));
const QString kStamp = QStringLiteral(" 2026-12-17 120503");

// Each test builds a Utility from services(), clicks its buttons and reads the outcome from the
// two labels, the disk below the temporary home and the lists the fake services fill. The window
// holds callbacks into the fixture, so it must not outlive it.
class Maintenance : public testing::Test {
protected:
    void SetUp() override
    {
        // The application's name and version belong to the whole process and installIdentity
        // replaces them, so they are saved here and put back in TearDown for the tests that
        // follow.
        savedName = QCoreApplication::applicationName();
        savedVersion = QCoreApplication::applicationVersion();
        app::installIdentity();
        prefs = home.path() + "/home/.config/Orvanta/ZentyrCal";
        QDir().mkpath(prefs);
    }
    void TearDown() override
    {
        QCoreApplication::setApplicationName(savedName);
        QCoreApplication::setApplicationVersion(savedVersion);
    }
    // The callbacks read the fixture's fields when they are called, not when the window is built.
    // A test can therefore change openerAnswer or create the profile folders between two clicks on
    // the same window.
    app::UtilityServices services()
    {
        app::UtilityServices s;
        s.build = &build;
        s.now = [] { return kNow; };
        s.applicationDir = "/opt/zentyr";
        s.showFolder = [this](const QString& folder) {
            opened << folder;
            // Taken at the moment of the call, before the outcome reaches the labels; this is how
            // a test sees the state in between. Tests that leave watched null record nothing.
            if (watched)
                marks << watched->m_Info()->text() + "|" + watched->m_Status()->text();
            return openerAnswer == 0 ? base::Status::success() : base::Status::failure(openerAnswer, "refused");
        };
        // Replaces the look-up of the profile folders. It succeeds only if the folder exists on
        // disk, so a test steers it with mkpath, and asked records which of the two was wanted,
        // false for the computer's and true for the user's.
        s.colorDirectory = [this](QString& folder, bool user) -> int64_t {
            asked << user;
            folder = user ? userProfiles : systemProfiles;
            return QDir(folder).exists() ? 0 : store::CMSSupport::kNoColorDirectory;
        };
        return s;
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // A failed assertion leaves only this helper; the test itself carries on with the file
        // missing.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        // The marker text tells a file that cannot be opened from one that is empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QStringList names() const { return QDir(prefs).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System); }

    // Has to stay ahead of the two profile paths below, which are built from it while the fixture
    // is constructed.
    TempHome home;
    QString prefs, savedName, savedVersion;
    ui::builder::KindRegistry kinds = ui::builder::KindRegistry::withPlainKinds();
    ui::builder::PictureCache pictures{&ui::sharedPicture};
    ui::builder::BuildContext build{&kinds, [](QStringView key) { return texts::textForKey(key); }, &pictures, nullptr};
    QStringList opened, marks;  // marks: both labels as the opener is called
    app::Utility* watched = nullptr;
    QList<bool> asked;
    int openerAnswer = 0;
    QString systemProfiles = home.path() + "/system/share/color/icc";
    QString userProfiles = home.path() + "/home/.local/share/icc";
};

TEST_F(Maintenance, OpensWithEmptyLabelsTheTitleAndTheIcon)
{
    app::Utility window(services());
    EXPECT_EQ(window.windowTitle(), "ZentyrCal " + QCoreApplication::applicationVersion());
    EXPECT_FALSE(QCoreApplication::applicationVersion().isEmpty());
    EXPECT_EQ(window.m_Info()->text(), "");
    EXPECT_EQ(window.m_Status()->text(), "");
    EXPECT_FALSE(window.Canvas1()->backdrop().isNull());
    EXPECT_FALSE(window.autoFillBackground()) << "Event_Paint fills it instead";
    EXPECT_EQ(window.size(), QSize(540, 294));
    // Equal limits pin the size, whatever the desktop tries.
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "not resizable";
    EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window.windowModality(), Qt::ApplicationModal);

    // The controls in creation order, with their places and texts.
    const struct {
        const char* name;
        QRect place;
        const char* text;
    } rows[] = {
        {"ScreenTitle", {112, 14, 408, 20}, "open folder containing application"},
        {"m_OpenAppFolder", {20, 13, 80, 22}, "Open"},
        {"StaticText2", {20, 253, 80, 20}, "Status:"},
        {"m_Status", {112, 253, 169, 20}, ""},
        {"m_OpenPrefFolder", {20, 46, 80, 22}, "Open"},
        {"StaticText3", {112, 47, 408, 20}, "open folder containing preferences"},
        {"m_OpenColorFolder", {20, 79, 80, 22}, "Open"},
        {"StaticText4", {112, 80, 408, 20}, "open folder containing profiles"},
        {"m_DoneButton", {440, 252, 80, 22}, "Done"},
        {"m_DeletePrefs", {20, 112, 80, 22}, "Delete"},
        {"StaticText5", {112, 113, 408, 20}, "delete the preferences file"},
        {"StaticText6", {112, 146, 408, 20}, "delete the display information"},
        {"m_DeleteDisplayInfo", {20, 145, 80, 22}, "Delete"},
        {"m_Info", {112, 212, 408, 28}, ""},
        {"StaticText7", {20, 216, 80, 20}, "Info:"},
        {"Canvas1", {456, 14, 64, 64}, nullptr},
    };
    const auto& entries = window.controls().entries();
    // Has to stop the test on a mismatch, because the loop indexes entries by the row number.
    ASSERT_EQ(entries.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(entries[i].name, rows[i].name);
        auto* widget = qobject_cast<QWidget*>(entries[i].object);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), rows[i].place);
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            EXPECT_EQ(label->text(), rows[i].text);
            EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0x9A9A9A));
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            EXPECT_EQ(button->text(), rows[i].text);
            // With no default button, Return has nothing to push; the test of the modal run relies
            // on that.
            EXPECT_FALSE(button->isDefault() || button->autoDefault());
        }
    }
    EXPECT_TRUE(window.StaticText2()->alignment() & Qt::AlignRight);
    EXPECT_TRUE(window.StaticText7()->alignment() & Qt::AlignRight);
    EXPECT_TRUE(window.m_Info()->wordWrap());
}

// The steps build on each other: every click meets the files the earlier ones left behind, all
// within the same stopped second. Deleting here means renaming with the stamp appended, so the old
// content can still be read under the new name.
TEST_F(Maintenance, ActionsByTable)
{
    write(prefs + "/Preferences.xml", "<prefs>old</prefs>");
    write(prefs + "/DisplayInformation/host_1_Information.xml", "<record>one</record>");
    // A neighbour whose name starts like the records folder; deleting the display information must
    // leave it where it is.
    write(prefs + "/DisplayInformation_ARM/host_1_Information.xml", "<record>arm</record>");
    const QString prefsFile = prefs + "/Preferences.xml";
    const QString records = prefs + "/DisplayInformation";

    app::Utility window(services());
    window.m_DeletePrefs()->click();
    EXPECT_EQ(window.m_Info()->text(), "Delete " + prefsFile);
    EXPECT_EQ(window.m_Status()->text(), "0");
    EXPECT_EQ(read(prefsFile + kStamp), "<prefs>old</prefs>");
    EXPECT_FALSE(QFileInfo::exists(prefsFile));

    window.m_DeletePrefs()->click();  // again in the same second
    EXPECT_EQ(window.m_Info()->text(), "Delete " + prefsFile);
    // The file is already gone, and the label shows 2, the system's error number for a missing
    // file. The copy set aside by the first click is unchanged.
    EXPECT_EQ(window.m_Status()->text(), "2");
    EXPECT_EQ(read(prefsFile + kStamp), "<prefs>old</prefs>");

    window.m_DeleteDisplayInfo()->click();
    EXPECT_EQ(window.m_Info()->text(), "Delete " + records);
    EXPECT_EQ(window.m_Status()->text(), "0");
    EXPECT_EQ(read(records + kStamp + "/host_1_Information.xml"), "<record>one</record>");
    EXPECT_EQ(read(prefs + "/DisplayInformation_ARM/host_1_Information.xml"), "<record>arm</record>");
    EXPECT_FALSE(QFileInfo::exists(records));

    write(prefsFile, "<prefs>new</prefs>");  // a set-aside copy of this second is already there
    window.m_DeletePrefs()->click();
    EXPECT_EQ(window.m_Info()->text(), "Delete " + prefsFile);
    // The stamped name is taken, and a plain rename on Linux would silently replace the older
    // copy. The window reports 17, the error number for an existing file, and the two reads below
    // show that neither file was touched.
    EXPECT_EQ(window.m_Status()->text(), "17");
    EXPECT_EQ(read(prefsFile), "<prefs>new</prefs>");
    EXPECT_EQ(read(prefsFile + kStamp), "<prefs>old</prefs>");
    EXPECT_EQ(names(),
              QStringList({"DisplayInformation 2026-12-17 120503", "DisplayInformation_ARM", "Preferences.xml",
                           "Preferences.xml 2026-12-17 120503"}));
}

TEST_F(Maintenance, ALinkNamedLikeThePreferencesIsRenamedItself)
{
    const QString target = home.path() + "/elsewhere.xml";
    write(target, "<prefs>target</prefs>");
    ASSERT_TRUE(QFile::link(target, prefs + "/Preferences.xml"));
    app::Utility window(services());
    window.m_DeletePrefs()->click();
    EXPECT_EQ(window.m_Status()->text(), "0");
    // The link itself was renamed and still points to its target; the file behind it keeps both
    // its name and its content.
    EXPECT_EQ(QFileInfo(prefs + "/Preferences.xml" + kStamp).symLinkTarget(), target);
    EXPECT_EQ(read(target), "<prefs>target</prefs>");
    EXPECT_TRUE(QFileInfo::exists(target));
}

TEST_F(Maintenance, AReadOnlyFolderGivesThePermissionError)
{
    write(prefs + "/Preferences.xml", "<prefs>old</prefs>");
    app::Utility window(services());
    {
        // Renaming needs write permission on the folder, not on the file, so restricting the
        // folder is enough to make the click fail. The block ends the guard's life before the
        // results are read.
        const zentyr::test::ReadOnlyFolder readOnly(prefs);
        ASSERT_TRUE(readOnly.ok());
        window.m_DeletePrefs()->click();
    }
    EXPECT_EQ(window.m_Status()->text(), "13");
    EXPECT_EQ(read(prefs + "/Preferences.xml"), "<prefs>old</prefs>");
}

TEST_F(Maintenance, OpenActionsHandTheFoldersToTheOpener)
{
    app::Utility window(services());
    watched = &window;

    window.m_OpenColorFolder()->click();  // the computer's profile folder is missing
    // The open actions leave the starting mark in the info label and replace only the status.
    EXPECT_EQ(window.m_Info()->text(), "*");
    // The code of the failed look-up appears as an unsigned 32-bit number, 2^32 - 1. The action
    // stops there, so the opener is not called for either folder.
    EXPECT_EQ(window.m_Status()->text(), "4294967295");
    EXPECT_EQ(asked, QList<bool>{false}) << "the user's folder is not tried";
    EXPECT_TRUE(opened.isEmpty());

    QDir().mkpath(systemProfiles);
    QDir().mkpath(userProfiles);
    window.m_OpenColorFolder()->click();
    EXPECT_EQ(window.m_Status()->text(), "0");
    // One click opens both folders, the computer's first.
    EXPECT_EQ(opened, QStringList({systemProfiles, userProfiles}));

    opened.clear();
    QDir(prefs).removeRecursively();
    // The parent goes too, so the next click has to create two levels before it can hand the
    // folder over.
    QDir(home.path() + "/home/.config/Orvanta").removeRecursively();
    window.m_OpenPrefFolder()->click();
    EXPECT_EQ(window.m_Info()->text(), "*");
    EXPECT_EQ(window.m_Status()->text(), "0");
    EXPECT_EQ(opened, QStringList{prefs}) << "both levels made and handed over";
    EXPECT_TRUE(QFileInfo(prefs).isDir());

    openerAnswer = 5;  // the desktop refuses
    window.m_OpenAppFolder()->click();
    EXPECT_EQ(window.m_Info()->text(), "*");
    // The opener's own code reaches the label unchanged, although the folder was handed over
    // correctly.
    EXPECT_EQ(window.m_Status()->text(), "5");
    EXPECT_EQ(opened.last(), "/opt/zentyr");
    // One mark for each call of the opener: two profile folders, the preferences and the
    // application folder make four. The first click never got that far, and opened.clear() does
    // not touch marks.
    EXPECT_EQ(marks, QStringList(4, "*|*")) << "every action starts with the mark in both labels";
}

TEST_F(Maintenance, TheStoresLookUpShowsItsErrorForAMissingComputerFolder)
{
    // The real look-up reads the computer itself, so where the folder exists the error cannot be
    // provoked.
    if (QDir(colordevice::profileFolders().system).exists())
        GTEST_SKIP() << "this computer has its profile folder";
    QStringList shown;
    // The sink is global and this one refers to the local list shown, so the saved sink must be
    // back in place before the test returns.
    const store::UserSink saved = store::setUserSink([&](const store::UserMessage& m) { shown << m.text; });
    app::UtilityServices real = services();
    real.colorDirectory = nullptr;  // CMSSupport::GetColorDirectory
    app::Utility window(real);
    window.m_OpenColorFolder()->click();
    store::setUserSink(saved);
    EXPECT_EQ(shown, QStringList{"Couldn't locate the ColorSync profiles folder"});
    EXPECT_EQ(window.m_Status()->text(), "4294967295");
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(Maintenance, DoneAndTheCloseBoxEndTheModalRunReturnAndEscapeDoNothing)
{
    for (const bool byCloseBox : {false, true}) {
        SCOPED_TRACE(byCloseBox ? "close box" : "Done");
        app::Utility window(services());
        bool stillOpenAfterKeys = false;
        // Queued before exec because exec blocks; the lambda runs once the modal loop is turning.
        QTimer::singleShot(0, &window, [&] {
            QTest::keyClick(&window, Qt::Key_Return);
            QTest::keyClick(&window, Qt::Key_Escape);
            // Noted now and checked after exec, when the window is closed in any case. A plain
            // QDialog would close on Escape.
            stillOpenAfterKeys = window.isVisible();
            if (byCloseBox)
                window.close();
            else
                window.m_DoneButton()->click();
        });
        // 99 marks a run that only the time limit ended. The timer is tied to the window, so it is
        // dropped when the window is destroyed at the end of the pass.
        QTimer::singleShot(3000, &window, [&] { window.done(99); });  // a fault ends the test, not the run
        const int result = window.exec();
        EXPECT_TRUE(stillOpenAfterKeys);
        EXPECT_NE(result, 99);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.m_Status()->text(), "") << "no key pushed a button";
    }
}

}  // namespace
}  // namespace zentyr::test
