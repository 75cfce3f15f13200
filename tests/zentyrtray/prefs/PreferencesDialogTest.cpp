// The preferences dialog: each stored text's row and what OK stores back (read with a real
// XML parser), what OK, Cancel and the close box do to the application, the tab row, the
// clickable labels and a translated choice list.
#include "tests/zentyrtray/prefs/PreferencesFixture.h"

#include "zentyrtray/prefs/PreferenceSettings.h"

#include "common/texts/TextLookup.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/TableCheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

namespace zentyr::tray {
namespace {

using test::storedKeys;

// Runs the table check over the declared windows whose names start with "tray." and compares the
// names it met with a fixed list. A new tray window therefore fails here until its name is added,
// and a lost one cannot go unnoticed because the loop simply had less to do.
TEST(UtilityTables, EveryWindowOfTheUtilityPassesTheCheck)
{
    test::UtilityWorld world;
    // The world starts with the plain kinds, so the preferences window's own kinds have to be
    // registered before the check looks them up.
    registerPreferencesKinds(world.kinds);
    QStringList checked;
    for (const ui::builder::WindowDeclaration& window : ui::builder::declaredWindows()) {
        if (!window.name.startsWith(QLatin1String("tray.")))
            continue;  // the shared dialogs are checked against the calibration program's catalogue
        checked << window.name;
        EXPECT_EQ(ui::builder::checkWindow(window, world.kinds, &test::trayText), QStringList())
            << window.name.toStdString();
    }
    // Sorting makes the comparison independent of the order in which the windows are declared.
    checked.sort();
    EXPECT_EQ(
        checked,
        QStringList({"tray.AlertDialog", "tray.DisplayErrorDial", "tray.PreferencesDialog", "tray.SplashScreen"}));
}

class Preferences : public testing::Test {
protected:
    // Writes through to the file, which also raises the store's fileWrites by one. A test that
    // counts writes has to reset the counter after calling this.
    void store(const QString& key, const QString& text) { world.application.prefs.SetValue(key, text, true); }
    // Goes from a stored key to its combo box through the popupSettings table, so a row can name
    // the key alone. An unknown key gives nullptr, and the callers dereference the result
    // unchecked.
    QComboBox* popupFor(PreferencesDialog& dialog, const char* key)
    {
        for (const PopupSetting& setting : popupSettings())
            if (QLatin1StringView(setting.key) == QLatin1StringView(key))
                return dialog.popup(setting.control);
        return nullptr;
    }

    test::PreferencesWorld world;
};

// A number between two choices is shown as the next longer one, and OK writes that choice's value
// back: 45 becomes "1 Minute" and 60, and 8 becomes "2 Weeks" and 14. A number above the last
// choice takes the last, so 100000 becomes 28800. Empty, non-numeric and negative texts become
// "Never" and 0.
TEST_F(Preferences, EachStoredTextShowsItsRowAndOkStoresTheRowsValue)
{
    struct Row {
        const char* key;
        const char* stored;
        const char* shown;
        const char* afterOk;
    } rows[] = {
        {"DismissDialogs", "7200", "2 Hours", "7200"},
        {"DismissDialogs", "45", "1 Minute", "60"},
        {"DismissDialogs", "100000", "8 Hours", "28800"},
        {"DismissDialogs", "", "Never", "0"},
        {"DismissDialogs", "abc", "Never", "0"},
        {"CheckCertification", "12.9", "1 Day", "24"},
        {"RecalDays", "7", "1 Week", "7"},
        {"RecalDays", "8", "2 Weeks", "14"},
        {"RecalDays", "-3", "Never", "0"},
        {"LoadLookUpTables", "3", "5 Minutes", "5"},
        {"CertifyFullCAL", "400", "1 Year", "360"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " \"" + row.stored + "\"");
        // The text has to be stored before open(), which builds and shows a fresh dialog whose
        // first display is what the row checks.
        store(row.key, row.stored);
        auto dialog = world.open();
        EXPECT_EQ(popupFor(*dialog, row.key)->currentText(), row.shown);
        dialog->OKButton()->click();
        EXPECT_FALSE(dialog->isVisible());
        // Reading the file, not the store object, shows that OK reached the disk and did not just
        // change values in memory.
        EXPECT_EQ(storedKeys(world.file())[row.key], row.afterOk);
    }
}

// An unknown startup mode falls back to the third button, so "sometimes" is stored back as
// "OnlyOnError". The notification flag is read without regard to case, so "TRUE" comes back as
// "True", while another word such as "yes" counts as off and is stored as "False".
TEST_F(Preferences, StartupModeAndNotificationsAreNormalised)
{
    struct Row {
        const char* key;
        const char* stored;
        std::function<bool(PreferencesDialog&)> shown;
        const char* afterOk;
    } rows[] = {
        {"StartupDialogs", "Never", [](PreferencesDialog& d) { return d.StartupDialogs(0)->isChecked(); }, "Never"},
        {"StartupDialogs", "Always", [](PreferencesDialog& d) { return d.StartupDialogs(1)->isChecked(); }, "Always"},
        {"StartupDialogs", "OnlyOnError", [](PreferencesDialog& d) { return d.StartupDialogs(2)->isChecked(); },
         "OnlyOnError"},
        {"StartupDialogs", "sometimes", [](PreferencesDialog& d) { return d.StartupDialogs(2)->isChecked(); },
         "OnlyOnError"},
        {"NotificationsOnStartup", "TRUE", [](PreferencesDialog& d) { return d.ShowNotificationsBox()->isChecked(); },
         "True"},
        {"NotificationsOnStartup", "yes", [](PreferencesDialog& d) { return !d.ShowNotificationsBox()->isChecked(); },
         "False"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " \"" + row.stored + "\"");
        store(row.key, row.stored);
        auto dialog = world.open();
        EXPECT_TRUE(row.shown(*dialog));
        dialog->OKButton()->click();
        EXPECT_EQ(storedKeys(world.file())[row.key], row.afterOk);
    }
}

TEST_F(Preferences, OkRestartsTheThreeTasksAndClearsTheirStatus)
{
    auto dialog = world.open();
    dialog->OKButton()->click();
    using Calls = std::vector<RecordingTaskTimer::Call>;
    // Comparing whole call lists also rules out a second restart of the same timer. The three
    // tasks have different delays, so a mix-up between handles would show.
    EXPECT_EQ(world.application.timer(TrayTask::RoomLight).calls(), (Calls{{true, 16000}}));
    EXPECT_EQ(world.application.timer(TrayTask::Certification).calls(), (Calls{{true, 14000}}));
    EXPECT_EQ(world.application.timer(TrayTask::Recalibration).calls(), (Calls{{true, 12000}}));
    for (const QString& status : world.application.status)
        EXPECT_TRUE(status.isEmpty());
    // The columns are room light, LUT, recalibration and certification, as in DoSetMenuIcon. Each
    // call sets one state to 0 and passes -1 for the others, and the LUT column stays at -1
    // throughout. The order of the calls is checked too: room light, certification, recalibration.
    const std::vector<std::array<int, 4>> icons{{0, -1, -1, -1}, {-1, -1, -1, 0}, {-1, -1, 0, -1}};
    EXPECT_EQ(world.application.iconCalls, icons);
}

// Index 0 is the "Never" row. OK must then make a single stop call, {false, 0}, in place of the
// usual start, and store 0 as the period.
TEST_F(Preferences, NeverForTheRoomLightStopsItsTimer)
{
    auto dialog = world.open();
    dialog->popup("mAmbientPeriod")->setCurrentIndex(0);
    dialog->OKButton()->click();
    EXPECT_EQ(world.application.timer(TrayTask::RoomLight).calls(),
              (std::vector<RecordingTaskTimer::Call>{{false, 0}}));
    EXPECT_EQ(storedKeys(world.file())["MeasureAmbient"], "0");
}

TEST_F(Preferences, CancelAfterChangingEveryControlChangesNothing)
{
    store("DismissDialogs", "45");  // a value OK would normalise
    // Raw bytes are a stricter test than parsed keys, since they would also reveal a rewrite that
    // kept the values but changed the layout.
    const QByteArray before = test::fileBytes(world.file());
    const auto statusBefore = world.application.status;
    auto dialog = world.open();
    for (const PopupSetting& setting : popupSettings())
        dialog->popup(setting.control)->setCurrentIndex(1);
    dialog->StartupDialogs(0)->setChecked(true);
    dialog->ShowNotificationsBox()->setChecked(!dialog->ShowNotificationsBox()->isChecked());
    dialog->CancelButton()->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(test::fileBytes(world.file()), before);
    for (TrayTask task : {TrayTask::RoomLight, TrayTask::Certification, TrayTask::Recalibration})
        EXPECT_TRUE(world.application.timer(task).calls().empty());
    // The recorded status texts start out non-empty, so a Cancel that cleared them would be caught
    // here.
    EXPECT_EQ(world.application.status, statusBefore);
    EXPECT_TRUE(world.application.iconCalls.empty());
}

// Opens three dialogs in turn over one store. The write counts are compared with each other, not
// with fixed numbers, so adding a setting does not break the test as long as the close box still
// does one write fewer than OK and leaves the same keys.
TEST_F(Preferences, EscapeIsCancelAndTheCloseBoxStoresAsOkWithOneWriteFewer)
{
    auto escaped = world.open();
    QTest::keyClick(escaped.get(), Qt::Key_Escape);
    EXPECT_TRUE(escaped->fCancelled());
    EXPECT_FALSE(escaped->isVisible());

    store("DismissDialogs", "45");
    // Reset after store(), whose own write would otherwise be counted as one of OK's.
    world.application.prefs.fileWrites = 0;
    auto byOk = world.open();
    byOk->OKButton()->click();
    const int okWrites = world.application.prefs.fileWrites;
    // This copy has to be taken before the next store() puts 45 back in the file.
    const auto okStored = storedKeys(world.file());

    // OK has turned 45 into 60, so the value is put back to give the close box the same starting
    // point.
    store("DismissDialogs", "45");
    world.application.prefs.fileWrites = 0;
    auto byCloseBox = world.open();
    byCloseBox->close();
    EXPECT_FALSE(byCloseBox->fCancelled());
    EXPECT_EQ(world.application.prefs.fileWrites, okWrites - 1);
    EXPECT_EQ(storedKeys(world.file()), okStored);
    EXPECT_EQ(okStored.at("DismissDialogs"), "60");
}

// Visible tabs close up to the left. Each is 140 wide and starts 139 after the one before, so
// neighbours share a pixel: 14, 153, 292, 431. With zentyrC set, tab 4 drops out and tab 5 moves
// from 431 to 292.
TEST_F(Preferences, TheTabRowPagesAndPlace)
{
    struct Row {
        const char* name;
        bool zentyrC;
        std::vector<std::pair<int, int>> shown;  // tab button and its left edge
        std::vector<int> hidden;
    } rows[] = {
        {"other generation", false, {{1, 14}, {2, 153}, {4, 292}, {5, 431}}, {3, 6}},
        {"ZentyrC generation", true, {{1, 14}, {2, 153}, {5, 292}}, {3, 4, 6}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        world.utility.app.zentyrC = row.zentyrC;
        auto dialog = world.open();
        for (const auto& [number, left] : row.shown) {
            EXPECT_TRUE(dialog->TabButton(number)->isVisible()) << number;
            EXPECT_EQ(dialog->TabButton(number)->geometry(), QRect(left, 14, 140, 22)) << number;
        }
        for (int number : row.hidden)
            EXPECT_FALSE(dialog->TabButton(number)->isVisible()) << number;
        // All six pages exist whichever tabs are hidden, so page numbers do not shift between the
        // two cases.
        EXPECT_EQ(dialog->PagePanel1()->count(), 6);
        EXPECT_EQ(dialog->PagePanel1()->currentIndex(), 0);
        // 525 centres the 870 wide window on the 1920 wide main screen, (1920 - 870) / 2. The top,
        // 195, is above the vertical centre, which would be 390.
        EXPECT_EQ(dialog->pos(), QPoint(525, 195));
        EXPECT_EQ(dialog->size(), QSize(870, 300));
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
        EXPECT_EQ(dialog->windowTitle(), "ZentyrTray 5.4");
        for (const auto& [number, left] : row.shown) {
            dialog->TabButton(number)->click();
            // One logo widget moves to whichever page is current. Qt hides a widget when its
            // parent changes, so visibility is checked after each move, and the position is taken
            // in dialog coordinates to show that the logo does not jump.
            EXPECT_EQ(dialog->Logo()->parentWidget(), dialog->PagePanel1()->currentWidget()) << number;
            EXPECT_TRUE(dialog->Logo()->isVisible()) << number;
            EXPECT_EQ(dialog->Logo()->mapTo(dialog.get(), QPoint()), QPoint(764, 55)) << number;
        }
        dialog->CancelButton()->click();
    }
}

TEST_F(Preferences, TheControlsAsBuilt)
{
    auto dialog = world.open();
    EXPECT_EQ(dialog->popup("mDismissDialogs")->count(), 13);
    // mapTo gives positions relative to the dialog, so the expected numbers do not depend on how
    // the pages are nested.
    EXPECT_EQ(dialog->popup("mDismissDialogs")->mapTo(dialog.get(), QPoint()), QPoint(72, 90));
    EXPECT_EQ(dialog->popup("mDismissDialogs")->size(), QSize(154, 20));
    EXPECT_EQ(dialog->popup("mCertifiedFullCAL")->mapTo(dialog.get(), QPoint()), QPoint(72, 197));
    EXPECT_EQ(dialog->StartupDialogs(2)->mapTo(dialog.get(), QPoint()), QPoint(68, 149));
    // The buttons and the check box carry no text of their own; separate labels beside them do,
    // which is why those labels have to react to clicks.
    EXPECT_TRUE(dialog->StartupDialogs(0)->text().isEmpty());
    EXPECT_TRUE(dialog->ShowNotificationsBox()->text().isEmpty());
    EXPECT_EQ(dialog->label("StaticText1")->text(), "Check Recalibration Every: ");
    EXPECT_EQ(dialog->label("StaticText16")->text(), "Only on error");
    EXPECT_EQ(dialog->label("ShowNotificationsText")->palette().color(QPalette::WindowText), QColor(0x9A, 0x9A, 0x9A));
    EXPECT_TRUE(dialog->OKButton()->isDefault());
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    // Later controls lie above earlier ones: the page panel above its frame.
    const QWidgetList children = [&] {
        QWidgetList list;
        for (QObject* child : dialog->children())
            if (auto* widget = qobject_cast<QWidget*>(child))
                list << widget;
        return list;
    }();
    // Qt keeps child widgets in stacking order from the bottom up, so the smaller index lies
    // underneath.
    EXPECT_LT(children.indexOf(dialog->controls().widget(u"RoundRectangle1")), children.indexOf(dialog->PagePanel1()));
    dialog->CancelButton()->click();
}

TEST_F(Preferences, ClickableLabels)
{
    store("StartupDialogs", "Always");
    auto dialog = world.open();
    // click() works on a hidden button, and it brings up the page whose labels must be visible for
    // the mouse clicks below.
    dialog->TabButton(6)->click();  // the start-up page, hidden from the row but there
    QTest::mouseClick(dialog->label("StaticText17"), Qt::LeftButton);
    EXPECT_TRUE(dialog->StartupDialogs(0)->isChecked());
    EXPECT_FALSE(dialog->StartupDialogs(1)->isChecked());
    EXPECT_FALSE(dialog->StaticText17_MouseDown(-1, 1, 1)) << "the press is passed on";

    const bool before = dialog->ShowNotificationsBox()->isChecked();
    QTest::mouseClick(dialog->label("ShowNotificationsText"), Qt::LeftButton);
    EXPECT_NE(dialog->ShowNotificationsBox()->isChecked(), before);
    EXPECT_TRUE(dialog->ShowNotificationsText_MouseDown(-1, 1, 1)) << "the press is taken";
    // The direct call above toggled the box a second time, which brings it back to its first
    // state.
    EXPECT_EQ(dialog->ShowNotificationsBox()->isChecked(), before);
    dialog->OKButton()->click();
    EXPECT_EQ(storedKeys(world.file())["StartupDialogs"], "Never");
}

// Choices are matched by row, not by wording: row 2 stores 60 in Italian just as "1 Minute" does
// in English.
TEST_F(Preferences, ATranslatedChoiceListStoresByPosition)
{
    texts::setTranslations(qEnvironmentVariable("ZENTYR_TEST_QM_DIR"), QStringLiteral("zentyrtray"));
    ASSERT_TRUE(texts::setInterfaceLanguage(QStringLiteral("it")));
    store("DismissDialogs", "7200");
    auto dialog = world.open();
    QComboBox* rows = dialog->popup("mDismissDialogs");
    EXPECT_EQ(rows->count(), 13);
    EXPECT_EQ(rows->itemText(0), "Mai");
    EXPECT_EQ(rows->currentText(), "2 ore");
    rows->setCurrentIndex(2);
    dialog->OKButton()->click();
    EXPECT_EQ(storedKeys(world.file())["DismissDialogs"], "60");
    // The language is set outside the fixture and outlives it, so English is restored for the
    // tests that follow.
    texts::setTranslations(QString(), QString());
    ASSERT_TRUE(texts::setInterfaceLanguage(QStringLiteral("en")));
}

}  // namespace
}  // namespace zentyr::tray
