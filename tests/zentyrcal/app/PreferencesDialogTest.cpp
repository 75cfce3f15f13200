// The preferences window over the real libraries: its table as built, the opening by the
// colorimeter's presence, the reminder in the tray utility's file (also while another process
// writes it), what OK, Cancel and Reset store, the colorimeter sequences with their messages,
// keys, the first paint's fitting, and the palette after the modal run.
#include "zentyrcal/app/PreferencesDialog.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/ui/NetbookControls.h"
#include "common/ui/OKCancelDialog.h"
#include "common/ui/StaticTextEX.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/DialogKeys.h"
#include "common/ui/builder/PopupMenu.h"
#include "common/ui/builder/TableCheck.h"
#include "tests/zentyrcal/app/SettingsFixture.h"
#include "tests/zentyrcal/app/ShellFixture.h"
#include "zentyrcal/app/App.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace zentyr;
using namespace zentyr::test;
using ui::builder::PopupMenu;

namespace {

// Both popups carry this same text, so the tests compare the sensor and the port row against one
// constant.
const QString kNone = QStringLiteral("<None>");
// Compared as a whole with the message the dialog shows, so a change of wording in the string
// table has to be repeated here.
const QString kDeviceNotFound = QStringLiteral(
    "Sorry, but no sensor was detected. Please check that your device is selected in the Preferences dialog.");

// Reads the row through the popup's own ListIndex and List, the same calls the dialog's code works
// with.
QString shownRow(const PopupMenu* popup) { return popup->List(popup->ListIndex()); }

// Shared helpers for the tests below. The dialog's constructor already does the opening work, so a
// test may check rows, labels and writes as soon as the object exists, before any modal run.
class PreferencesTest : public SettingsFixture {
protected:
    // The window is built but not shown. Tests that have to destroy it at a chosen moment, before
    // the globals, use this pointer; the others keep the dialog on the stack.
    std::unique_ptr<app::PreferencesDialog> open() { return std::make_unique<app::PreferencesDialog>(services()); }

    // Counts the popups' change handlers that ran (a change while the popup is shown).
    void countHandlers(app::PreferencesDialog& dialog)
    {
        // Call this after the dialog is built, or the rows set while opening are counted too. Each
        // popup is also the context object of its connection, so the connection ends with the
        // popup.
        for (PopupMenu* popup : {dialog.mSensorMenu(), dialog.mPortMenu()})
            QObject::connect(popup, &QComboBox::currentIndexChanged, popup, [this, popup] {
                // isHidden is true only after an explicit hide, even when the window itself was
                // never shown. isVisible would be false throughout in such a test and nothing
                // would be counted.
                if (!popup->isHidden())
                    ++handlerCalls;
            });
    }

    // Both paths come from the stores themselves, so the tests read back the very files the dialog
    // writes: the application's own and the tray utility's.
    QString appFile() const { return appPrefs->filePath(); }
    QString trayFile() const { return trayPrefs->filePath(); }

    // Kept in the fixture because the connected lambdas capture this. Reset it before each
    // sequence that is measured.
    int handlerCalls = 0;
};

// Builds the declared table into a plain QDialog, so none of the preferences window's own code
// runs. That is why the port row reads USB and the serial 88888888 here, while an opened window
// without a colorimeter shows <None> and na.
TEST_F(PreferencesTest, TheWindowAsBuiltFollowsItsTable)
{
    start(1, Colorimeter::Absent);
    QDialog built;
    const ui::builder::ControlTable controls = buildDeclared("PreferencesDialog", built);
    // The 30 rows below and the divider Line1, which is checked on its own further down.
    EXPECT_EQ(controls.entries().size(), 31u);
    EXPECT_EQ(built.windowTitle(), "Preferences");
    EXPECT_EQ(built.size(), QSize(618, 327));
    EXPECT_TRUE(built.isModal());
    EXPECT_FALSE(built.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(built.isVisible());

    // Places are in window coordinates, also for controls inside a group box, and an empty parent
    // means the window itself. mSensorMenu at (31, 47) in GroupBox1 at (20, 32) therefore sits at
    // (11, 15) within its box.
    const struct {
        const char* name;
        QRect place;
        const char* parent;
        const char* text;
        // qRgb sets the alpha byte to 255, so the black of TargetLumValuesGroupText11 is
        // 0xff000000 and not 0. Its colour is checked like the others.
        QRgb colour;  // 0: not checked
        bool hidden;
    } rows[] = {
        {"PB_OK1", {510, 280, 88, 22}, "", "OK", 0, false},
        {"PB_Cancel1", {410, 280, 88, 22}, "", "Cancel", 0, false},
        {"PB_AdvSettings", {410, 248, 188, 22}, "", "Advanced Settings", 0, false},
        {"GroupBox1", {20, 32, 242, 46}, "", "", 0, false},
        {"mSensorMenu", {31, 47, 220, 20}, "GroupBox1", "<None>", 0, false},
        {"GroupBox2", {37, 422, 242, 46}, "", "", 0, false},
        {"mPortMenu", {48, 436, 220, 20}, "GroupBox2", "USB", 0, false},
        {"SensorInfo", {20, 109, 242, 62}, "", "", 0, false},
        {"ScreenTitle", {31, 119, 100, 20}, "SensorInfo", "SN:", qRgb(169, 171, 169), false},
        {"StaticText2", {31, 142, 100, 20}, "SensorInfo", "Version:", qRgb(169, 171, 169), false},
        {"mSerial", {143, 119, 108, 20}, "SensorInfo", "88888888", qRgb(169, 171, 169), false},
        {"mVersion", {143, 142, 108, 20}, "SensorInfo", "na", qRgb(169, 171, 169), false},
        {"GroupBox4", {296, 32, 302, 46}, "", "", 0, false},
        {"mRecalMenu", {307, 46, 279, 20}, "GroupBox4", "Never", 0, false},
        {"m_CheckForUpdates", {20, 185, 18, 20}, "", "", 0, false},
        {"PB_Help", {20, 280, 105, 22}, "", "Help", 0, true},
        {"TargetLumValuesGroupText", {302, 12, 296, 20}, "", "Recalibration Warning", qRgb(188, 188, 188), false},
        {"TargetLumValuesGroupText1", {26, 12, 236, 20}, "", "Sensor", qRgb(188, 188, 188), false},
        {"TargetLumValuesGroupText11", {43, 405, 236, 20}, "", "Port", qRgb(0, 0, 0), false},
        {"TargetLumValuesGroupText111", {26, 89, 236, 20}, "", "Sensor Information", qRgb(188, 188, 188), false},
        {"GroupBox5", {296, 109, 302, 46}, "", "", 0, false},
        {"PB_Reset", {307, 120, 153, 22}, "GroupBox5", "Reset", 0, false},
        {"TargetLumValuesGroupText12",
         {302, 89, 296, 20},
         "",
         "Reset Never Show Again Dialogs",
         qRgb(188, 188, 188),
         false},
        {"mLCDNative", {333, 214, 18, 20}, "", "", 0, true},
        {"mNetbookCtlsText", {357, 185, 241, 20}, "", "Show Netbook Controls", qRgb(154, 154, 154), false},
        {"StaticTextEX2", {357, 214, 241, 20}, "", "LCD Native", qRgb(154, 154, 154), true},
        {"StaticTextEX3", {44, 185, 270, 20}, "", "Check for software updates", qRgb(154, 154, 154), false},
        {"mNetbookCtls", {333, 185, 18, 20}, "", "", 0, false},
        {"m_Sharing", {20, 214, 18, 20}, "", "", 0, false},
        {"StaticTextEX4", {44, 216, 270, 40}, "", "Share calibration data with Orvanta", qRgb(154, 154, 154), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget* widget = controls.widget(QString::fromLatin1(row.name));
        // ASSERT rather than EXPECT, because the following lines dereference the widget.
        ASSERT_NE(widget, nullptr);
        const QWidget* parent = widget->parentWidget();
        EXPECT_EQ(parent == &built ? QString() : parent->objectName(), QString::fromLatin1(row.parent));
        // mapTo adds up the offsets of the parents in between, which makes nested controls
        // comparable with the window coordinates of the table.
        EXPECT_EQ(QRect(widget->mapTo(&built, QPoint(0, 0)), widget->size()), row.place);
        // The window is never shown, so isVisible would be false for every control. isHidden tells
        // apart the ones that were hidden explicitly.
        EXPECT_EQ(widget->isHidden(), row.hidden);
        EXPECT_TRUE(widget->isEnabled());
        // Stays empty for a group box, which matches none of the three casts. A check box is a
        // QAbstractButton and gives its own text, which is empty here because its words stand in a
        // separate label.
        QString shown;
        if (auto* label = qobject_cast<QLabel*>(widget))
            shown = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            shown = button->text();
        else if (auto* popup = qobject_cast<PopupMenu*>(widget))
            shown = shownRow(popup);
        EXPECT_EQ(shown, QString::fromUtf8(row.text));
        if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            EXPECT_FALSE(box->isChecked());
        }
        // Not even OK and Cancel have a default or cancel role. The key test further down checks
        // the same rule on the real dialog.
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            EXPECT_FALSE(ui::builder::hasButtonRole(*button, ui::builder::ButtonRole::Default));
            EXPECT_FALSE(ui::builder::hasButtonRole(*button, ui::builder::ButtonRole::Cancel));
        }
        if (row.colour) {
            EXPECT_EQ(widget->palette().color(QPalette::WindowText).rgb(), row.colour);
        }
    }
    for (const char* heading : {"TargetLumValuesGroupText", "TargetLumValuesGroupText1", "TargetLumValuesGroupText11",
                                "TargetLumValuesGroupText111", "TargetLumValuesGroupText12"})
        EXPECT_EQ(controls.widget(QString::fromLatin1(heading))->font().pixelSize(), 13) << heading;
    for (const char* popup : {"mSensorMenu", "mPortMenu", "mRecalMenu"})
        EXPECT_EQ(controls.get<PopupMenu>(QString::fromLatin1(popup))->ListIndex(), 0) << popup;
    const auto* port = controls.get<PopupMenu>(u"mPortMenu");
    // The port popup lists USB first and <None> second, the reverse of the sensor popup, where
    // <None> is row 0.
    EXPECT_EQ(port->ListCount(), 2);
    EXPECT_EQ(port->List(1), kNone);
    const auto* reminder = controls.get<PopupMenu>(u"mRecalMenu");
    // ASSERT guards the read of row 9. These ten rows correspond one to one to the ten day counts
    // in the test that chooses each row.
    ASSERT_EQ(reminder->ListCount(), 10);
    EXPECT_EQ(reminder->List(9), "6 Months");
    // The window is 327 high, so controls starting at 405, 422 and 436 lie below its lower edge.
    // They are out of sight although isHidden is false for them, and the dialog still sets and
    // reads the port popup.
    for (const char* below : {"TargetLumValuesGroupText11", "GroupBox2", "mPortMenu"})
        EXPECT_GE(controls.widget(QString::fromLatin1(below))->mapTo(&built, QPoint(0, 0)).y(), 327) << below;
    const auto* divider = controls.get<ui::builder::LineShape>(u"Line1");
    ASSERT_NE(divider, nullptr);
    // The vertical line at x = 279 runs between the left column, whose group boxes end at 262, and
    // the right one, which starts at 296.
    EXPECT_EQ(divider->ends(), QLine(279, 14, 279, 170));
    // linkCtl names the box that a click on the label toggles. A renamed check box needs its
    // label's link renamed too; the next test clicks through all three pairs.
    EXPECT_EQ(controls.get<ui::StaticTextEX>(u"StaticTextEX3")->linkCtl(), "m_CheckForUpdates");
    EXPECT_EQ(controls.get<ui::StaticTextEX>(u"StaticTextEX4")->linkCtl(), "m_Sharing");
    EXPECT_EQ(controls.get<ui::StaticTextEX>(u"mNetbookCtlsText")->linkCtl(), "mNetbookCtls");
}

// Each row is clicked twice: once on the words, which must flip the box, and once near the right
// edge, which must leave the flipped state alone.
TEST_F(PreferencesTest, AClickOnALabelsWordsTogglesItsBoxAndBesideThemNothing)
{
    start(1, Colorimeter::Absent);
    auto dialog = open();
    dialog->show();
    const struct {
        ui::StaticTextEX* label;
        QCheckBox* box;
    } rows[] = {{dialog->StaticTextEX3(), dialog->m_CheckForUpdates()},
                {dialog->StaticTextEX4(), dialog->m_Sharing()},
                {dialog->mNetbookCtlsText(), dialog->mNetbookCtls()}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label->objectName().toStdString());
        // The starting state comes from the stored preferences, so the expectation is relative to
        // it and not a fixed value.
        const bool before = row.box->isChecked();
        QTest::mouseClick(row.label, Qt::LeftButton, {}, QPoint(4, 8));
        EXPECT_EQ(row.box->isChecked(), !before);
        // Measured with the label's own font, since text width differs between systems. The second
        // click lands 2 pixels from the right edge: in a label 270 wide that is x = 268, so words
        // of 268 or more would be hit and the check is skipped.
        const int words = QFontMetrics(row.label->font()).horizontalAdvance(row.label->text());
        if (words >= row.label->width() - 2)
            continue;  // the words fill the label
        QTest::mouseClick(row.label, Qt::LeftButton, {}, QPoint(row.label->width() - 2, 8));
        EXPECT_EQ(row.box->isChecked(), !before) << "right of the words";
    }
}

TEST_F(PreferencesTest, OpeningShowsTheColorimeterThatAnswersWithoutReplacingIt)
{
    // The stored type is 1 in all three cases, so only the presence of the device decides between
    // the colorimeter's row and <None>.
    const struct {
        const char* name;
        Colorimeter colorimeter;
        const char* sensorRow;
        const char* portRow;
        bool portEnabled;
        bool known;
    } rows[] = {
        {"present", Colorimeter::Present, "ZentyrC", "USB", false, true},
        {"absent", Colorimeter::Absent, "<None>", "<None>", true, false},
        {"unplugged", Colorimeter::Unplugged, "<None>", "<None>", true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        start(1, row.colorimeter);
        // A change handler that ran while the rows were being set would put a new sensor object in
        // place. Comparing the address shows that opening only reads from the existing one.
        const ZPObject* before = globals->gSensor.get();
        auto dialog = open();
        EXPECT_EQ(globals->gSensor.get(), before) << "no change handler ran";
        EXPECT_EQ(shownRow(dialog->mSensorMenu()), row.sensorRow);
        EXPECT_EQ(shownRow(dialog->mPortMenu()), row.portRow);
        // With a colorimeter found the port is fixed to USB and locked; without one the popup is
        // enabled for a choice.
        EXPECT_EQ(dialog->mPortMenu()->isEnabled(), row.portEnabled);
        // Change handlers act only while their popup is shown. A popup left hidden after opening
        // would ignore the user's later choices.
        EXPECT_FALSE(dialog->mSensorMenu()->isHidden());
        EXPECT_FALSE(dialog->mPortMenu()->isHidden());
        if (row.known) {
            QString version, serial;
            globals->sensorObject().GetDeviceInformation(version, serial);
            EXPECT_EQ(serial, "ZC100001");
            // The software version is two decimal numbers and the hardware version exactly four
            // upper-case hex digits; "sw 1.20/hw 01AF" would match.
            EXPECT_TRUE(QRegularExpression("^sw \\d+\\.\\d+/hw [0-9A-F]{4}$").match(version).hasMatch())
                << version.toStdString();
            EXPECT_EQ(dialog->mSerial()->text(), serial);
            EXPECT_EQ(dialog->mVersion()->text(), version);
        } else {
            EXPECT_EQ(dialog->mSerial()->text(), "na");
            EXPECT_EQ(dialog->mVersion()->text(), "na");
        }
        EXPECT_TRUE(dialogs.shown().empty()) << "opening asks the sensor without messages";
        EXPECT_FALSE(dialog->PB_Help()->isVisibleTo(dialog.get()));
        EXPECT_TRUE(dialog->mLCDNative()->isHidden());
        EXPECT_TRUE(dialog->StaticTextEX2()->isHidden());
        // The window goes before the globals whose sensor it displays. The next start then sets up
        // new globals for its own colorimeter case.
        dialog.reset();
        globals.reset();
    }
}

TEST_F(PreferencesTest, TheReminderOpensOnItsStepAndCancelWritesBackWhatWasRead)
{
    // A value between two steps shows the next larger one: 45 lies above 30 and opens on 2 Months,
    // 121 lies above 120 and opens on 6 Months. Values past the last step stay on the last row,
    // and zero, negative or unreadable ones show Never.
    const struct {
        const char* stored;
        const char* row;
        const char* written;
    } rows[] = {
        {"0", "Never", "0"},        {"-5", "Never", "-5"},      {"abc", "Never", "0"},  {"", "Never", "0"},
        {"1", "1 Day", "1"},        {"2", "2 Days", "2"},       {"7.9", "1 Week", "7"}, {"45", "2 Months", "45"},
        {"121", "6 Months", "121"}, {"500", "6 Months", "500"},
    };
    start(1, Colorimeter::Absent);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        trayPrefs->SetValue("RecalDays", QString::fromLatin1(row.stored), true);
        // The line before was recorded as a write itself. Clearing the list leaves just what the
        // dialog does.
        trayPrefs->writes.clear();
        app::PreferencesDialog dialog(services());
        EXPECT_EQ(shownRow(dialog.mRecalMenu()), row.row);
        EXPECT_TRUE(trayPrefs->writes.empty()) << "opening writes nothing";
        runModally(dialog, [](app::PreferencesDialog& d) { d.PB_Cancel1()->click(); });
        // Cancel writes the key exactly once even though nothing was changed. It writes the number
        // as it was read, so 45 stays 45 and does not become the 60 of its row, while 7.9 has
        // become 7 by being read as an integer.
        EXPECT_EQ(trayPrefs->keysWritten(), QStringList{"RecalDays"});
        EXPECT_EQ(preferenceFileValues(trayFile()).value("RecalDays"), row.written);
    }
    EXPECT_TRUE(trayFile().endsWith("/.config/Orvanta/ZentyrTray/Preferences.xml")) << trayFile().toStdString();
}

TEST_F(PreferencesTest, ChoosingAReminderRowWritesItsDaysAtOnce)
{
    start(1, Colorimeter::Absent);
    trayPrefs->SetValue("RecalDays", QStringLiteral("45"), true);
    app::PreferencesDialog dialog(services());
    // Indexed by popup row: row 3 is one week and stores 7, row 9 is six months and stores 180.
    const int64_t days[] = {0, 1, 2, 7, 14, 30, 60, 90, 120, 180};
    // The stored 45 opens on row 6, so starting at 9 and counting down changes the row at every
    // step, and a handler runs only on a change. The loop ends on row 0, which the check after it
    // relies on.
    for (int row = 9; row >= 0; --row) {
        SCOPED_TRACE(row);
        dialog.mRecalMenu()->setListIndex(row);
        EXPECT_EQ(preferenceFileValues(trayFile()).value("RecalDays"), QString::number(days[row]))
            << "before OK or Cancel";
    }
    trayPrefs->writes.clear();
    dialog.mRecalMenu()->setListIndex(0);
    EXPECT_TRUE(trayPrefs->writes.empty()) << "the row already shown writes nothing";

    trayPrefs->SetValue("RecalDays", QStringLiteral("45"), true);
    // OK differs from Cancel here: with the reminder untouched it writes nothing to the tray
    // utility's file, so the stored 45 is not rounded to its row's 60 days.
    app::PreferencesDialog untouched(services());
    trayPrefs->writes.clear();
    runModally(untouched, [](app::PreferencesDialog& d) { d.PB_OK1()->click(); });
    EXPECT_TRUE(trayPrefs->writes.empty());
    EXPECT_EQ(preferenceFileValues(trayFile()).value("RecalDays"), "45");
}

// Two processes change different keys of one file at the same time. If either saved an older copy
// of the whole file over the other's change, a WriterN key or the reminder would be missing at the
// end.
TEST_F(PreferencesTest, TheReminderAndAnotherProgramsWritesToTheUtilitysFileAreAllKept)
{
    start(1, Colorimeter::Absent);
    constexpr int kWrites = 40;
    app::PreferencesDialog dialog(services());
    QProcess writer;
    writer.start(binPath("tray_preferences_writer"), {QString::number(kWrites)});
    // Waiting for the start lets the loop below run alongside the writer instead of finishing
    // before it exists.
    ASSERT_TRUE(writer.waitForStarted());
    for (int i = 0; i < kWrites; ++i)
        dialog.mRecalMenu()->setListIndex(i % 10);
    // The loop ends with i = 39 on row 9, so this is a real change and writes. Row 5 stands for 30
    // days, the value expected at the end.
    dialog.mRecalMenu()->setListIndex(5);
    // The limit is in milliseconds, two minutes. The file is read only after the writer has ended,
    // when no further write can come from it.
    ASSERT_TRUE(writer.waitForFinished(120000));
    ASSERT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
    const QMap<QString, QString> values = preferenceFileValues(trayFile());
    EXPECT_EQ(values.value("RecalDays"), "30");
    for (int i = 0; i < kWrites; ++i)
        EXPECT_EQ(values.value(QString("Writer%1").arg(i)), QString::number(i)) << i;
}

TEST_F(PreferencesTest, OkStoresTheSensorAndTheBoxesInOrderAndCancelNone)
{
    // The order in which OK writes the keys. It is compared as a list, so an additional, missing
    // or moved write fails the test as well.
    const QStringList okOrder = {"sensorPort",       "sensorType", "LCD_Native",
                                 "shareInformation", "SU_Check",   "netbook_controls"};
    const struct {
        const char* name;
        Colorimeter colorimeter;
        const char* type;
    } rows[] = {{"ZentyrC object", Colorimeter::Present, "1"}, {"base object", Colorimeter::Absent, "0"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        start(row.colorimeter == Colorimeter::Present ? 1 : 0, row.colorimeter);
        appPrefs->SetValue("LCD_Native", true);
        appPrefs->SetValue("shareInformation", false);
        appPrefs->SetValue("SU_Check", true);
        appPrefs->SetValue(QString(ui::kNetbookControlsKey), false);
        // The four writes above were recorded too. Without this the check after Cancel would find
        // them.
        appPrefs->writes.clear();

        app::PreferencesDialog cancelled(services());
        // Both boxes are really changed before Cancel, so an empty write list shows that the
        // changes were dropped, not that there were none.
        runModally(cancelled, [](app::PreferencesDialog& d) {
            d.m_Sharing()->setChecked(true);
            d.mNetbookCtls()->setChecked(true);
            d.PB_Cancel1()->click();
        });
        EXPECT_TRUE(appPrefs->writes.empty()) << "Cancel stores none of them";

        app::PreferencesDialog dialog(services());
        // This box is hidden in the window but still loaded from the store. OK writes its state
        // back, so without the loading a stored True would turn into False.
        EXPECT_TRUE(dialog.mLCDNative()->isChecked());
        EXPECT_FALSE(dialog.m_Sharing()->isChecked());
        runModally(dialog, [](app::PreferencesDialog& d) {
            d.m_Sharing()->setChecked(true);
            d.m_CheckForUpdates()->setChecked(false);
            d.mNetbookCtls()->setChecked(true);
            d.PB_OK1()->click();
        });
        EXPECT_EQ(appPrefs->keysWritten(), okOrder);
        const QMap<QString, QString> file = preferenceFileValues(appFile());
        // Parallel to okOrder by index. sensorPort is 0 for both objects and only sensorType
        // follows the row; LCD_Native keeps its stored value and the last three are the states
        // clicked in this run.
        const QStringList expected = {"0", row.type, "True", "True", "False", "True"};
        for (int i = 0; i < okOrder.size(); ++i)
            EXPECT_EQ(file.value(okOrder[i]), expected[i]) << okOrder[i].toStdString();
        EXPECT_TRUE(appFile().endsWith("/.config/Orvanta/ZentyrCal/Preferences.xml")) << appFile().toStdString();
        globals.reset();
    }
}

TEST_F(PreferencesTest, ResetClearsTheTwelveAnswersAtOnceAndCancelKeepsThemCleared)
{
    // Listed in the order Reset writes them, since the recorded keys are compared as a list. Index
    // 8, the CalloutSeen key, is the one stored as a Boolean.
    const QStringList keys = {
        "dontShowAgain_IterativeGray",           "dontShowAgain_CoreSampleTechCheck",
        "dontShowAgain_WaitToAdjustBrightness",  "dontShowAgain_AdjustBrightness",
        "dontShowAgain_FirstTimeVideo",          "dontShowAgain_ZentyrProof_Fullscreen_Instructions",
        "dontShowAgain_RLS_CalibrationSettings", "dontShowAgain_Softproof_InstallSampleProfiles",
        "dontShowAgain_Silent_RLS_CalloutSeen",  "dontShowAgain_UnisyncZentyrTune",
        "dontShowAgain_UnisyncCalibrateAll",     "dontShowAgain_UnisyncMeasureLuminance"};
    start(1, Colorimeter::Absent);
    // Tells whether a confirmation with this suppression key still appears, by comparing the
    // number of dialogs shown before and after. The answer is queued first so that a dialog that
    // does appear can end.
    auto confirm = [this](const QString& key) {
        ui::ConfirmRequest request;
        request.message = "A hint";
        request.useDontShowAgain = true;
        request.suppressionKey = key;
        const size_t before = dialogs.shown().size();
        dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
        ui::OKCancelDialog::DoModal(dialogs, *appPrefs, request);
        return dialogs.shown().size() > before;
    };
    for (const QString& key : keys)
        appPrefs->SetValue(key, true);
    // Proves that the stored answers really suppress the dialog. Otherwise the later check that
    // each one shows again would prove nothing.
    ASSERT_FALSE(confirm(keys.first())) << "a remembered answer shows nothing";
    appPrefs->writes.clear();

    app::PreferencesDialog dialog(services());
    runModally(dialog, [](app::PreferencesDialog& d) {
        // Reset is followed by Cancel within one run, so the result shows that Cancel does not
        // bring the answers back.
        d.PB_Reset()->click();
        d.PB_Cancel1()->click();
    });
    // Exactly these twelve writes. The reminder that Cancel writes back goes to the tray utility's
    // store and does not appear here.
    EXPECT_EQ(appPrefs->keysWritten(), keys);
    for (size_t i = 0; i < appPrefs->writes.size(); ++i) {
        const auto& write = appPrefs->writes[i];
        EXPECT_EQ(write.value, i == 8 ? "False" : "0") << write.key.toStdString();
        // fileAfter is the file as it stood right after this write, so each key is shown to reach
        // the disk by itself and not with a final save.
        EXPECT_EQ(write.fileAfter.value(write.key), write.value) << "written at once";
    }
    const QMap<QString, QString> file = preferenceFileValues(appFile());
    for (const QString& key : keys) {
        EXPECT_EQ(file.value(key), key.endsWith("CalloutSeen") ? "False" : "0") << "kept after Cancel";
        // Uses the real confirmation, which shows that both stored forms, 0 and False, count as no
        // remembered answer.
        EXPECT_TRUE(confirm(key)) << key.toStdString() << " shows again";
    }
}

TEST_F(PreferencesTest, TheColorimeterSequencesEndWithTheirMenusLabelsAndSensor)
{
    // Choosing row 1 asks for a colorimeter and row 0 for none. In the second case one opening is
    // tried and fails, a message appears, and both popups fall back to <None> with a base object
    // of type 0.
    const struct {
        const char* name;
        int storedType;
        Colorimeter colorimeter;
        int chosenRow;
        int messages;
        int opens;  // the openings the drivers tried: one per Initialize of a ZentyrC object
        const char* sensorRow;
        const char* portRow;
        bool portEnabled;
        // Concerns the two labels only. With an empty serial the colorimeter is accepted, so its
        // row, USB and type 1 stay, yet serial and version both read na.
        bool known;
        int type;
    } rows[] = {
        {"ZentyrC, device answers", 0, Colorimeter::Present, 1, 0, 1, "ZentyrC", "USB", false, true, 1},
        {"ZentyrC, no device", 0, Colorimeter::Absent, 1, 1, 1, "<None>", "<None>", true, false, 0},
        {"<None> after a working ZentyrC", 1, Colorimeter::Present, 0, 0, 0, "<None>", "<None>", true, false, 0},
        {"ZentyrC, device with an empty serial", 0, Colorimeter::EmptySerial, 1, 0, 1, "ZentyrC", "USB", false, false,
         1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        start(row.storedType, row.colorimeter);
        auto dialog = open();
        const size_t shownBefore = dialogs.shown().size();
        // Taken after the window is open, because opening may ask the device too. The difference
        // then belongs to the choice alone.
        const int opensBefore = counting->opens;
        handlerCalls = 0;
        countHandlers(*dialog);
        if (row.messages > 0)
            dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
        // The popup is not hidden, so this runs the handler at once, and the whole sequence
        // including its message is over when the call returns.
        dialog->mSensorMenu()->setListIndex(row.chosenRow);

        EXPECT_EQ(int(dialogs.shown().size() - shownBefore), row.messages);
        if (row.messages == 1) {
            const ui::DialogRequest& message = dialogs.shown().back();
            EXPECT_EQ(message.message, kDeviceNotFound);
            EXPECT_FALSE(message.details.join(" ").isEmpty()) << "shown with its code";
        }
        EXPECT_EQ(counting->opens - opensBefore, row.opens);
        EXPECT_EQ(shownRow(dialog->mSensorMenu()), row.sensorRow);
        EXPECT_EQ(shownRow(dialog->mPortMenu()), row.portRow);
        EXPECT_EQ(dialog->mPortMenu()->isEnabled(), row.portEnabled);
        EXPECT_FALSE(dialog->mSensorMenu()->isHidden());
        EXPECT_FALSE(dialog->mPortMenu()->isHidden());
        if (row.known) {
            EXPECT_EQ(dialog->mSerial()->text(), "ZC100001");
            EXPECT_TRUE(dialog->mVersion()->text().startsWith("sw "));
        } else {
            EXPECT_EQ(dialog->mSerial()->text(), "na");
            EXPECT_EQ(dialog->mVersion()->text(), "na");
        }
        EXPECT_EQ(sensorType(), row.type);
        EXPECT_GT(handlerCalls, 0);
        // A handler may set the row of the other popup or reset its own, which calls further
        // handlers. The bound shows that this settles after a few steps.
        EXPECT_LE(handlerCalls, 6) << "the nesting ends";
        // Applies to the case that goes from a working colorimeter to <None>. The test can claim
        // interface 0 only if the dropped sensor object gave it back, and it then releases its own
        // claim.
        if (device && row.colorimeter == Colorimeter::Present && row.type == 0) {
            const auto claimed = device->claim(usb::InterfaceChoice::byNumber(0));
            EXPECT_TRUE(claimed.ok()) << "the device saw its client close: " << claimed.error().message;
            if (claimed)
                device->release(claimed.value());
        }
        dialog.reset();
        globals.reset();
        // The device goes last, after the globals whose sensor may still have it open.
        device.reset();
    }
}

TEST_F(PreferencesTest, TheBaseObjectsPortNameLeavesThePortRowAndSetsOnlyTheEnabling)
{
    start(0, Colorimeter::Absent);
    auto dialog = open();
    PopupMenu* port = dialog->mPortMenu();
    // Hidden while the row is set, so the change handler does not act and replace the sensor.
    // Disabling it as well makes the enabling by SetCurrentPortItem visible.
    port->hide();
    port->setListIndex(app::PreferencesDialog::kPortUSB);
    port->setEnabled(false);
    port->show();
    dialog->SetCurrentPortItem();
    EXPECT_EQ(port->ListIndex(), app::PreferencesDialog::kPortUSB) << "no row reads \"???\"";
    EXPECT_TRUE(port->isEnabled());
    EXPECT_EQ(sensorClass(), "Photrix");
}

TEST_F(PreferencesTest, KeysPushNothingAndHelpWouldAskItsPage)
{
    start(1, Colorimeter::Absent);
    app::PreferencesDialog dialog(services());
    expectKeysPushNothing(dialog, dialog.PB_Cancel1());
    EXPECT_TRUE(appPrefs->writes.empty());
    EXPECT_TRUE(helpPages.isEmpty()) << "Help is never shown";
    // The button is hidden and cannot be clicked, so its action is called directly to check which
    // page it asks for.
    dialog.PB_Help_Action();
    EXPECT_EQ(helpPages, QStringList{"HLP_Preferences.htm"});
}

TEST_F(PreferencesTest, TheFirstPaintFitsThreeLongLabelsOnce)
{
    // The texts have to be in place before the window is built, as the labels take them then.
    // Repeating each three times makes it too long for one line of its label.
    translation["Vosk3_10_Strings.IDS_Preferences_2"] = QString("Erinnerung an die Neukalibrierung ").repeated(3);
    translation["Vosk3_10_Strings.IDS_Preferences_6"] = QString("Nie wieder anzeigen zurücksetzen ").repeated(3);
    translation["SoftwareUpdateSTRs.IDS_SU_AutomaticallyCheck"] = QString("Nach Aktualisierungen suchen ").repeated(3);
    start(1, Colorimeter::Absent);
    app::PreferencesDialog dialog(services());
    QLabel* labels[] = {dialog.TargetLumValuesGroupText(), dialog.TargetLumValuesGroupText12(), dialog.StaticTextEX3()};
    QRect before[3];
    for (int i = 0; i < 3; ++i)
        before[i] = labels[i]->geometry();
    const QRect boxBefore = dialog.m_CheckForUpdates()->geometry();
    // The fitting waits for the first paint, so the geometry recorded above is still the one from
    // the table. grab renders the window and thereby causes that paint without showing it.
    EXPECT_FALSE(dialog.fExpansionDone);
    (void)dialog.grab();
    EXPECT_TRUE(dialog.fExpansionDone);
    QRect after[3];
    for (int i = 0; i < 3; ++i) {
        after[i] = labels[i]->geometry();
        SCOPED_TRACE(i);
        EXPECT_GT(after[i].height(), before[i].height());
        // The bottom edge stays and the top moves up, so a longer heading does not run into the
        // controls beneath it.
        EXPECT_EQ(after[i].bottom(), before[i].bottom()) << "grown upwards";
    }
    const int grown = after[2].height() - before[2].height();
    // The box belongs to the third label and moves up by as much as that label grew: with 20
    // pixels of growth it would go from y = 185 to 165.
    EXPECT_EQ(dialog.m_CheckForUpdates()->geometry(), boxBefore.translated(0, -grown)) << "its box moves with it";
    (void)dialog.grab();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(labels[i]->geometry(), after[i]) << "a later paint grows nothing";
}

TEST_F(PreferencesTest, TheWindowIsCentredOnItsParentsScreenThenOverTheMainWindow)
{
    start(1, Colorimeter::Absent);
    QWidget parent;
    // Placed on the right-hand screen, so that centring on any other screen gives a different
    // position.
    parent.setGeometry(kRightRect.x() + 100, 100, 400, 300);
    {
        app::PreferencesDialog dialog(services(), &parent);
        const QRect screen = parent.screen()->availableGeometry();
        // Without a main window the parent's screen decides, not the parent's own place. On a free
        // area of 1920 by 1080 at the origin the window would stand at (651, 376), the halves
        // being rounded down.
        EXPECT_EQ(dialog.pos(),
                  QPoint(screen.x() + (screen.width() - 618) / 2, screen.y() + (screen.height() - 327) / 2));
    }
    QWidget main;
    main.setGeometry(200, 150, 1000, 700);
    // Once a main window is known it takes precedence, although the same parent is passed again.
    // Its centre here is (699, 499).
    windows.mainWindow = &main;
    app::PreferencesDialog dialog(services(), &parent);
    EXPECT_EQ(dialog.geometry().center(), main.geometry().center());
}

// The program's preferences command around the real dialog: the palette follows the box after
// OK and after Cancel alike.
class PreferencesCommandTest : public PreferencesTest {
protected:
    RecordingShell shell;
    FakeMainWindow mainWindow;
};

TEST_F(PreferencesCommandTest, ThePaletteFollowsTheStoredBoxAfterOkAndAfterCancel)
{
    start(1, Colorimeter::Absent);
    app::AppEnvironment env{*globals, dialogs, rig.clock()};
    env.shell = &shell;
    env.dialogContext = &windows.context;
    env.mainWindow = &mainWindow;
    app::App application(env);
    application.AppDialogExists = true;
    // Captured by reference in the shell's handler, so assigning a new function before each
    // command decides what the next window does.
    std::function<void(app::PreferencesDialog&)> act;
    shell.onPreferences = [&] {
        app::PreferencesDialog dialog(services());
        runModally(dialog, act);
    };

    act = [](app::PreferencesDialog& d) {
        d.mNetbookCtls()->setChecked(true);
        d.PB_OK1()->click();
    };
    application.ShowPreferencesDialog();
    // ASSERT because the next line dereferences the palette, which must exist once OK has stored
    // the box as checked.
    ASSERT_TRUE(application.mNetbookWind);
    EXPECT_TRUE(application.mNetbookWind->isVisible());

    // The box is unchecked and then cancelled. A palette that followed the control instead of the
    // stored value would vanish here.
    act = [](app::PreferencesDialog& d) {
        d.mNetbookCtls()->setChecked(false);
        d.PB_Cancel1()->click();
    };
    application.ShowPreferencesDialog();
    ASSERT_TRUE(application.mNetbookWind) << "Cancel stored nothing: the palette stays";
    EXPECT_TRUE(application.mNetbookWind->isVisible());

    act = [](app::PreferencesDialog& d) {
        d.mNetbookCtls()->setChecked(false);
        d.PB_OK1()->click();
    };
    application.ShowPreferencesDialog();
    // After OK has stored the cleared box the palette object itself is gone, not merely hidden.
    EXPECT_FALSE(application.mNetbookWind);
}

}  // namespace
