// The device preview's settings window over a real preferences file in a temporary home: its
// opening layout, the location caption, OK and Cancel with what each writes, the choosers, the
// colour picker and the opener's reload.
#include "zentyrcal/proof/AdvancedSoftProofSettings.h"
#include "common/store/prefs/XmlPreferences.h"
#include "common/ui/BetterLookingButton.h"
#include "common/ui/ScriptedDialogService.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/PopupMenu.h"
#include "tests/support/TempHome.h"
#include "tests/zentyrcal/proof/SoftProofFixture.h"

#include <QCheckBox>
#include <QDomDocument>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace zentyr::prooftest {

using namespace zentyr::proof;
using namespace zentyr::test;
namespace {

using ui::ScriptedAnswer;

// The store as the program has it, noting each value it writes through to its file.
class CountingPreferences : public store::XmlPreferences {
public:
    CountingPreferences() : store::XmlPreferences("Orvanta", "ZentyrCal", "Preferences.xml") {}
    // A value is noted when it is meant for the file; one kept in memory alone passes silently.
    // Both go on to the real store, so the file can be read back afterwards. The entry has the
    // form "key=value", in the order of the calls.
    void SetValue(const QString& key, const QString& value, bool writeThrough) override
    {
        if (writeThrough)
            writes << key + "=" + value;
        store::XmlPreferences::SetValue(key, value, writeThrough);
    }
    using store::XmlPreferences::SetValue;
    QStringList writes;
};

// "Preferences.xml" read back with an XML parser: each key's text.
QMap<QString, QString> fileValues(const QString& path)
{
    QFile file(path);
    QDomDocument document;
    // A file that cannot be opened or parsed gives an empty map, so each lookup returns an empty
    // string and the comparison fails there.
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return {};
    QMap<QString, QString> values;
    // Only the direct children of the root are read, the tag name being the key. If a key occurred
    // twice, the later text would replace the earlier one.
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        values.insert(e.tagName(), e.text());
    return values;
}

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest()
    {
        // Made in the constructor's body, when the member home already exists, so the store finds
        // the temporary home and not the user's own.
        prefs = std::make_unique<CountingPreferences>();
        folder = images.filePath("folder");
        QDir().mkpath(folder);
        otherFolder = images.filePath("other");
        QDir().mkpath(otherFolder);
        file = images.filePath("one.jpg");
        // Opening for writing creates the file, and the temporary object closes it at the end of
        // the statement. It stays empty: these tests need a file that exists, not a readable
        // picture.
        QFile(file).open(QIODevice::WriteOnly);
    }

    // Starts from the preview world's services and replaces what the settings window uses. builtIn
    // is read at this moment, so a test that sets it has to make its window from a later call.
    SoftProofServices services()
    {
        SoftProofServices s = w.services();
        s.dialogs = &dialogs;
        s.prefs = prefs.get();
        s.softProofFolderItem = builtIn;
        // Notes the requested mode and then really moves the window to the right display, so that
        // both the request and the resulting position can be checked.
        s.positionOnCurrentDevice = [this](QWidget& window, int mode) {
            placements << mode;
            w.world.placement.PositionWindowOnCurrentDevice(&window, kRightDisplay, mode);
        };
        return s;
    }
    // The device preview as it stands after its opening, with two working spaces.
    RecordingPreview& preview()
    {
        // Built on first use and then kept, so the window and the test see the same preview. A
        // test that needs a fresh one resets m_preview first.
        if (!m_preview) {
            m_preview = std::make_unique<RecordingPreview>(services());
            m_preview->fIncludeSubfolders = true;
            m_preview->fDefaultContentPath = folder;
            m_preview->fGamutWarningColor = QColor(127, 127, 127);
            m_preview->WorkingSpacePopup()->DeleteAllRows();  // the opening's own list replaced
            m_preview->WorkingSpacePopup()->AddRow("Adobe RGB");
            m_preview->WorkingSpacePopup()->AddRow("sRGB");
            m_preview->WorkingSpacePopup()->setCurrentIndex(0);
            // Emptied last, so that whatever the preparation above recorded does not count as
            // something the settings window caused.
            m_preview->calls.clear();
        }
        return *m_preview;
    }
    std::unique_ptr<AdvancedSoftProofSettings> open()
    {
        // Construction and FinishInit are separate steps: the second takes over the preview's
        // values.
        auto settings = std::make_unique<AdvancedSoftProofSettings>(services(), &preview());
        settings->FinishInit(preview());
        return settings;
    }
    QString caption(AdvancedSoftProofSettings& s) { return s.DefaultSPContentPath()->text(); }

    // Declared before prefs, so it is created first and destroyed last, and the store has its
    // folder for its whole life.
    TempHome home;
    PreviewWorld w;
    ui::ScriptedDialogService dialogs{&test::catalogueText};
    std::unique_ptr<CountingPreferences> prefs;
    QTemporaryDir images;
    QString folder, otherFolder, file;
    // Empty unless a test fills it, which stands for a program without a built-in location.
    base::Folder builtIn;
    QList<int> placements;
    std::unique_ptr<RecordingPreview> m_preview;
};

// The explanation shows as written: its paragraph, an empty line and the three bullet lines,
// all within the label's height.
TEST_F(SettingsTest, TheExplanationShowsItsParagraphAndThreeBulletLines)
{
    auto settings = open();
    QLabel& label = *settings->DefaultLabel();
    const QStringList lines = label.text().split('\n');
    // An ASSERT, because the lines below index into the list and would run past its end if there
    // were fewer.
    ASSERT_EQ(lines.size(), 5) << label.text().toStdString();
    EXPECT_TRUE(lines[0].startsWith("Each time you start SoftProof"));
    EXPECT_TRUE(lines[1].isEmpty());
    for (int i = 2; i < 5; ++i)
        EXPECT_TRUE(lines[i].startsWith(QString::fromUtf8("\u2022 Use \""))) << lines[i].toStdString();
    // A carriage return left over from the source text would otherwise sit invisibly at the end of
    // a line.
    EXPECT_FALSE(label.text().contains('\r'));
    // Asks the label how tall its wrapped text would be at the present width. The window has been
    // narrowed by now, so the text may wrap more often than at its full width.
    EXPECT_LE(label.heightForWidth(label.width()), label.height());
}

TEST_F(SettingsTest, TheOpeningHidesTheSecondChooserAndNarrowsTheWindowOnTheCurrentDisplay)
{
    auto settings = open();
    EXPECT_EQ(settings->windowTitle(), "Advanced Settings");
    EXPECT_EQ(settings->width(), 883);
    EXPECT_EQ(settings->height(), 419);
    // Left edges after the narrowing. The controls are listed one by one since they do not share a
    // single offset from the window's right edge.
    const std::pair<QWidget*, int> lefts[] = {
        {settings->ResetDefaultSourceButton(), 300},
        {settings->ClearButton(), 578},
        {settings->PB_Cancel1(), 607},
        {settings->PB_OK1(), 743},
        {settings->GamutColorRect(), 780},
        {settings->GamutWarningColorLabel(), 453},
    };
    for (const auto& [control, left] : lefts)
        EXPECT_EQ(control->x(), left) << control->objectName().toStdString();
    EXPECT_EQ(settings->DefaultLabel()->width(), 843);
    EXPECT_EQ(settings->DefaultSPContentPath()->width(), 838);
    EXPECT_EQ(settings->IncludeSubfoldersLabel()->width(), 813);
    EXPECT_EQ(settings->Line1()->ends(), QLine(20, 208, 864, 208));
    EXPECT_EQ(settings->Line2()->ends(), QLine(20, 260, 864, 260));
    EXPECT_FALSE(settings->Set2Button()->isVisible());
    // One placement with mode 1: the window is positioned once during its opening.
    EXPECT_EQ(placements, QList<int>({1}));
    // Dividing by ten allows for a few pixels of rounding or window frame: centres at 1234 and
    // 1238 both give 123.
    EXPECT_EQ(settings->frameGeometry().center().x() / 10, kRightRect.center().x() / 10) << "centred on it";
    EXPECT_EQ(settings->IncludeSubfoldersLabel()->palette().color(QPalette::WindowText), QColor(0xBC, 0xBC, 0xBC));
    EXPECT_EQ(settings->GamutColorRect()->fill(), QColor(127, 127, 127)) << "the preview's colour";
    EXPECT_TRUE(settings->IncludeSubfoldersBox()->isChecked());
    EXPECT_EQ(settings->WorkingSpacePopup()->count(), 2);
    EXPECT_EQ(settings->WorkingSpacePopup()->itemText(1), "sRGB");
    // The index at the opening is kept, so that OK can tell whether the working space differs from
    // it.
    EXPECT_EQ(settings->fInitialWorkingSpaceIndex, 0);
    EXPECT_FALSE(settings->fRefreshDefaultContent);
    EXPECT_EQ(settings->fOwner, &preview());
    EXPECT_TRUE(AdvancedSoftProofSettings::IsEventImplemented(u"Open"));
    EXPECT_FALSE(AdvancedSoftProofSettings::IsEventImplemented(u"Close"));
}

TEST_F(SettingsTest, TheLocationCaptionNamesWhatTheLocationIs)
{
    auto settings = open();
    // The kind in brackets comes from what is on disk. A path that does not exist and a relative
    // path both get question marks, yet the path is still shown. The backslashes keep the compiler
    // from reading two question marks and a bracket as a trigraph.
    struct Row {
        const char* name;
        QString location;
        QString shown;
    } rows[] = {
        {"none", "", "Location (none): "},
        {"folder", folder, "Location (folder): " + folder},
        {"file", file, "Location (file): " + file},
        {"gone", images.filePath("gone"), "Location (?\?\?\?): " + images.filePath("gone")},
        {"not absolute", "images/one.jpg", "Location (?\?\?\?): images/one.jpg"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The location is set directly and the caption asked for by hand, since assigning the
        // field does not update the label by itself.
        settings->fDefaultSPContentPath = row.location;
        settings->SetLocationText();
        EXPECT_EQ(caption(*settings), row.shown);
    }
    // The field holds just the prefix, without the path, here as the last row left it.
    EXPECT_EQ(settings->fLocationText, "Location (?\?\?\?):");
}

// One change before OK, what the store wrote, what the preview heard and the refresh flag.
TEST_F(SettingsTest, OkWritesWhatChangedToTheStoreAndThePreview)
{
    // A folder that exists while the location is set and is gone by the time OK is pressed.
    const QString vanished = images.filePath("vanished");
    QDir().mkpath(vanished);
    struct Row {
        const char* name;
        std::function<void(AdvancedSoftProofSettings&)> change;
        QStringList writes;
        QStringList calls;
        bool refresh;
    } rows[] = {
        {"none", [](auto&) {}, {}, {}, false},
        {"clear", [](auto& s) { s.ClearButton()->click(); }, {"defaultSPContentPath=e-mpty"}, {}, true},
        {"same folder",
         [&](auto& s) {
             // Choosing the folder that is already the location counts as no change, so nothing is
             // written and no reload is asked for.
             dialogs.enqueue(ScriptedAnswer::press("Continue").typing(folder));
             s.Set1Button()->click();
         },
         {},
         {},
         false},
        {"vanished location",
         [&](auto& s) {
             // The location differs from the preview's, but it no longer exists when OK looks, so
             // the old one stays in force.
             s.fDefaultSPContentPath = vanished;
             QDir(vanished).removeRecursively();
         },
         {},
         {},
         false},
        {"subfolders twice",
         [](auto& s) {
             // Two clicks bring the box back to where it started. OK compares end values and does
             // not count clicks, so nothing is written.
             QTest::mouseClick(s.IncludeSubfoldersLabel(), Qt::LeftButton, {}, QPoint(3, 3));
             QTest::mouseClick(s.IncludeSubfoldersLabel(), Qt::LeftButton, {}, QPoint(3, 3));
         },
         {},
         {},
         false},
        {"subfolders once",
         [](auto& s) { QTest::mouseClick(s.IncludeSubfoldersLabel(), Qt::LeftButton, {}, QPoint(3, 3)); },
         {"SoftProofIncludeSubfolders=False"},
         {},
         false},
        {"working space and back",
         [](auto& s) {
             // Index 1 and back to 0 equals the index noted at the opening, so the preview is not
             // told anything.
             s.WorkingSpacePopup()->setCurrentIndex(1);
             s.WorkingSpacePopup()->setCurrentIndex(0);
         },
         {},
         {},
         false},
        {"working space",
         [](auto& s) { s.WorkingSpacePopup()->setCurrentIndex(1); },
         {"SoftProofWorkingSpaceName=sRGB"},
         {"WorkingSpacePopup_Change", "DoSaveImageCrop", "RefreshUIFromSelection(1)"},
         false},
        {"colour",
         [&](auto& s) {
             // #c80a1e is red 200, green 10 and blue 30, stored as three separate values. One call
             // to the preview covers all three.
             dialogs.enqueue(ScriptedAnswer::pressDefault().typing("#c80a1e"));
             QTest::mouseClick(s.GamutColorRect(), Qt::LeftButton, {}, QPoint(5, 5));
         },
         {"GamutWarningColorRed=200", "GamutWarningColorGreen=10", "GamutWarningColorBlue=30"},
         {"DoUpdateSoftProofAndPreview"},
         false},
        {"the same colour",
         [&](auto& s) {
             // #7f7f7f is 127 in each channel, the colour the preview already has. The click goes
             // to the label this time, which opens the picker as the rectangle does.
             dialogs.enqueue(ScriptedAnswer::pressDefault().typing("#7f7f7f"));
             QTest::mouseClick(s.GamutWarningColorLabel(), Qt::LeftButton, {}, QPoint(5, 5));
         },
         {},
         {},
         false},
        {"everything",
         [&](auto& s) {
             // All four settings change at once. The expected lists fix the order in which OK
             // writes them: subfolders, location, working space, colour.
             QTest::mouseClick(s.IncludeSubfoldersLabel(), Qt::LeftButton, {}, QPoint(3, 3));
             dialogs.enqueue(ScriptedAnswer::press("Continue").typing(otherFolder));
             s.Set1Button()->click();
             s.WorkingSpacePopup()->setCurrentIndex(1);
             dialogs.enqueue(ScriptedAnswer::pressDefault().typing("#c80a1e"));
             s.DoColorPicker();
         },
         {"SoftProofIncludeSubfolders=False", "defaultSPContentPath=" + otherFolder, "SoftProofWorkingSpaceName=sRGB",
          "GamutWarningColorRed=200", "GamutWarningColorGreen=10", "GamutWarningColorBlue=30"},
         {"WorkingSpacePopup_Change", "DoSaveImageCrop", "RefreshUIFromSelection(1)", "DoUpdateSoftProofAndPreview"},
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a new preview with its starting values, but the store is shared by all
        // rows. "everything" writes the subfolder value again although "subfolders once" has
        // stored it already, so OK compares with the values at the opening and not with the store.
        m_preview.reset();
        // Made again on every pass, because the row about the vanished location removes it.
        QDir().mkpath(vanished);
        const QString before = preview().fDefaultContentPath;
        auto settings = open();
        row.change(*settings);
        // Cleared between the change and OK, so what is counted comes from OK alone.
        prefs->writes.clear();
        settings->PB_OK1()->click();
        EXPECT_FALSE(settings->isVisible());
        EXPECT_EQ(prefs->writes, row.writes);
        EXPECT_EQ(preview().calls, row.calls);
        EXPECT_EQ(settings->fRefreshDefaultContent, row.refresh);
        const QMap<QString, QString> stored = fileValues(prefs->filePath());
        // The noted writes are checked against the file itself. The text is split at the first
        // equals sign: the key before it, everything after it as the value.
        for (const QString& write : row.writes)
            EXPECT_EQ(stored.value(write.section('=', 0, 0)), write.section('=', 1)) << write.toStdString();
        const QString name = QString::fromLatin1(row.name);
        const QString location = preview().fDefaultContentPath;
        // The store gets the word "e-mpty" for a cleared location, while the preview gets a truly
        // empty path.
        if (name == "clear") {
            EXPECT_TRUE(location.isEmpty());
        } else if (name == "everything") {
            EXPECT_EQ(location, otherFolder);
        } else {
            EXPECT_EQ(location, before);
        }
        // The box starts on, so it ends off in the two rows that toggle it once and stays on in
        // the others, "subfolders twice" included.
        EXPECT_EQ(preview().fIncludeSubfolders, !name.startsWith("subfolders once") && name != "everything");
        const bool recoloured = name == "colour" || name == "everything";
        EXPECT_EQ(preview().fGamutWarningColor, recoloured ? QColor(200, 10, 30) : QColor(127, 127, 127));
        // The preview's own popup is moved as well, in the rows that end on the second working
        // space.
        EXPECT_EQ(preview().WorkingSpacePopup()->currentIndex(),
                  name == "working space" || name == "everything" ? 1 : 0);
        EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("; ").toStdString();
    }
}

TEST_F(SettingsTest, CancelWritesNothingAndThePickerStartsFromThePreviewsColour)
{
    auto settings = open();
    dialogs.enqueue(ScriptedAnswer::pressDefault().typing("#c80a1e"));
    settings->DoColorPicker();
    // The picked colour shows in the window at once, but it reaches the preview with OK and not
    // before.
    EXPECT_EQ(settings->GamutColorRect()->fill(), QColor(200, 10, 30));
    dialogs.enqueue(ScriptedAnswer::pressCancel());
    settings->DoColorPicker();
    EXPECT_EQ(settings->GamutColorRect()->fill(), QColor(200, 10, 30)) << "a cancelled picker changes nothing";
    const auto& asked = dialogs.shown();
    ASSERT_EQ(asked.size(), 2u);
    // This is why the second picker opens with #7f7f7f although the rectangle already shows 200,
    // 10, 30: its starting colour is read from the preview.
    EXPECT_EQ(asked[1].defaultText, "#7f7f7f") << "the preview's colour, not the first pick";
    EXPECT_EQ(asked[1].title, "Select a Color:");
    settings->ClearButton()->click();
    QTest::mouseClick(settings->IncludeSubfoldersLabel(), Qt::LeftButton, {}, QPoint(3, 3));
    // Whatever the window did up to here is dropped, so the empty list below speaks for Cancel.
    prefs->writes.clear();
    settings->PB_Cancel1()->click();
    EXPECT_FALSE(settings->isVisible());
    EXPECT_TRUE(prefs->writes.isEmpty());
    EXPECT_TRUE(preview().calls.isEmpty());
    // Colour, location and subfolders had all been changed in the window, and the preview still
    // has its old values.
    EXPECT_EQ(preview().fGamutWarningColor, QColor(127, 127, 127));
    EXPECT_EQ(preview().fDefaultContentPath, folder);
    EXPECT_TRUE(preview().fIncludeSubfolders);

    // Built without a preview and without FinishInit. The picker takes its starting colour from
    // the owner, so without one it returns before asking, and the number of dialogs stays at 2.
    AdvancedSoftProofSettings orphan(services());
    orphan.DoColorPicker();
    EXPECT_EQ(dialogs.shown().size(), 2u) << "without an owner the picker does not open";
}

TEST_F(SettingsTest, ChoosersAndResetChangeTheLocationOnlyToAnItemThatExists)
{
    auto settings = open();
    // The rows run in order on one window, and each starts from the location the row before it
    // left. That is why the reset row expects the file and not the folder.
    struct Row {
        const char* name;
        std::function<void()> act;
        QString location;
    } rows[] = {
        {"cancelled",
         [&] {
             dialogs.enqueue(ScriptedAnswer::pressCancel());
             settings->Set1Button()->click();
         },
         folder},
        {"nothing chosen",
         [&] {
             // Continue without any path is treated like a cancelled chooser.
             dialogs.enqueue(ScriptedAnswer::press("Continue"));
             settings->Set1Button()->click();
         },
         folder},
        {"vanished",
         [&] {
             // A path that was confirmed but does not exist is turned down, and the location stays
             // as it was.
             dialogs.enqueue(ScriptedAnswer::press("Continue").typing(images.filePath("gone.jpg")));
             settings->Set1Button()->click();
         },
         folder},
        {"a file",
         [&] {
             dialogs.enqueue(ScriptedAnswer::press("Continue").typing(file));
             settings->Set1Button()->click();
         },
         file},
        {"reset without a built-in location", [&] { settings->ResetDefaultSourceButton()->click(); }, file},
        {"the file chooser",
         [&] {
             // The typed path goes through the folder and back out, so it names the same file as
             // the plain path expected here.
             dialogs.enqueue(ScriptedAnswer::press("Continue").typing(folder + "/../one.jpg"));
             // Called directly, because the opening hides this button.
             settings->Set2Button_Action();
         },
         file},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.act();
        EXPECT_EQ(settings->fDefaultSPContentPath, row.location);
    }
    // The first request came from the chooser for folders and files, the last from the one for
    // files alone, and their titles tell them apart.
    const auto& asked = dialogs.records();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front().request.title, "Select a folder or image file for default softproof content in the list:");
    EXPECT_EQ(asked.front().request.buttons, QStringList({"Cancel", "Continue"}));
    EXPECT_EQ(asked.back().request.title, "Select an image file for default softproof content in the list:");
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("; ").toStdString();

    // Set before services() is called again, so the new window gets a built-in location that the
    // one above does not have.
    builtIn = images.filePath("builtin");
    QDir().mkpath(*builtIn);
    AdvancedSoftProofSettings withBuiltIn(services(), &preview());
    withBuiltIn.FinishInit(preview());
    withBuiltIn.ResetDefaultSourceButton()->click();
    // Reset now has an existing folder to go to, and it updates the caption along with the
    // location.
    EXPECT_EQ(withBuiltIn.fDefaultSPContentPath, *builtIn);
    EXPECT_EQ(caption(withBuiltIn), "Location (folder): " + *builtIn);
}

TEST_F(SettingsTest, TheOpenerReloadsTheListOnlyWhenOkChangedTheLocation)
{
    struct Row {
        const char* name;
        std::function<void(AdvancedSoftProofSettings&)> answer;
        QStringList calls;
    } rows[] = {
        {"changed and OK",
         [](auto& s) {
             s.ClearButton()->click();
             s.PB_OK1()->click();
         },
         {"DoClearFileListDisplay", "DoLoadFromDefaultPath:"}},
        {"changed and Cancel",
         [](auto& s) {
             s.ClearButton()->click();
             s.PB_Cancel1()->click();
         },
         {}},
        {"unchanged and OK", [](auto& s) { s.PB_OK1()->click(); }, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_preview.reset();
        SoftProofServices s = services();
        // Stands in for the modal loop: the row's clicks run while the opener waits for the window
        // to close. The cast to a reference throws if some other window were opened.
        s.runModal = [&](QWidget& window) { row.answer(dynamic_cast<AdvancedSoftProofSettings&>(window)); };
        // A preview of its own, made after runModal is set, so the opener uses the scripted
        // answer.
        RecordingPreview opener(s);
        opener.fDefaultContentPath = folder;
        // The construction may have recorded calls, and these would otherwise mix with what the
        // opener does after the window closes.
        opener.calls.clear();
        // Returns after the scripted answer. After clear and OK the list is emptied and then
        // loaded from the new path, which is empty, hence nothing after the colon. After Cancel,
        // or OK without a change, the list is left alone.
        openAdvancedSettings(opener);
        EXPECT_EQ(opener.calls, row.calls);
    }
}

}  // namespace
}  // namespace zentyr::prooftest
