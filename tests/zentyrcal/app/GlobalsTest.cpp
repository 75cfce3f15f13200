/*
 * Drives the application's globals through start-up, sensor choice, library callbacks, menu
 * binding, key handling and shutdown. The start-up cases follow one order: stored values are
 * written first, LoadPreferences reads them, and Constructor then builds the display, tracker and
 * sensor objects. Results are mostly checked from outside the globals, by the plug-in host's count
 * of live objects, the class names of what was built, the files on disk and the scripted dialogs.
 * The key cases at the end need neither fixture nor host, because they call static functions on a
 * small window of push buttons.
 */
#include "common/plugins/GammaObject.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "platform/plugin/CallbackDeclarations.h"
#include "tests/zentyrcal/app/GlobalsFixture.h"

#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <lcms2.h>

using namespace zentyr;
using namespace zentyr::test;
using app::Globals;

namespace {

class GlobalsTest : public GlobalsFixture {
protected:
    // Calls a text getter of a display object by its declaration. The looked-up function is called
    // without a check, so the declaration has to be one the object's class really has.
    QString gammaText(const plugin::ObjectRef& gamma, const char* declaration)
    {
        plugin::StringRef text(std::string_view{});
        method<void (*)(ZPObject*, ZPString**)>(gamma, declaration)(gamma.get(), text.out());
        return QString::fromStdString(text.text());
    }
    // The application's name is the folder, so the main program's store and the tray's store
    // differ by that part of the path alone.
    QString prefsFile(const char* application) const
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Orvanta/" + application +
            "/Preferences.xml";
    }
};

// The key's value in a preferences file (one element per key), read by a parser of its own.
QString storedValue(const QString& path, const QString& key)
{
    QFile file(path);
    // Failures come back as plain texts, so a failed comparison prints the reason. A caller that
    // only wants to know whether the file exists compares with this one text.
    if (!file.open(QIODevice::ReadOnly))
        return "no file";
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        // The first element with the key's name wins, at whatever depth it stands.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == key)
            return xml.readElementText();
    }
    // atEnd() also turns true after a parse error, so the loop ends on a broken file too.
    // hasError() then tells that case from a key that is merely absent.
    return xml.hasError() ? "bad XML: " + xml.errorString() : "no key";
}

}  // namespace

TEST_F(GlobalsTest, StartUpBindsTheCallbackBeforeAnyPlugInObjectExists)
{
    // The watches must be in place before start-up, because the libraries are handed the callback
    // object inside Constructor.
    watchSetObject();

    Globals globals(services());
    globals.LoadPreferences();
    // Both stores wrote their files at once, under the fixed names.
    EXPECT_EQ(storedValue(prefsFile("ZentyrCal"), "sensorType"), "1");
    // Any answer but "no file" passes, so this checks that the tray's file was written and not
    // what it holds.
    EXPECT_NE(storedValue(prefsFile("ZentyrTray"), "sensorType"), "no file");
    // Nothing is alive in the host yet, which gives the count of 1 seen by both watches below its
    // meaning.
    EXPECT_EQ(host.liveObjects(), 0);
    // Start values that Constructor has to overwrite. The checks for 0 and for platform 1 below
    // would prove nothing if the fields already held those values.
    globals.gReplay = globals.gRealCRT = globals.gAlwaysRestore = 1;
    globals.gPlatform = 7;

    const base::Status started = globals.Constructor();
    ASSERT_TRUE(started.ok()) << started.error().message;
    EXPECT_TRUE(globals.gRBA);
    // Each library got the callback object while it was the only host object.
    EXPECT_EQ(lutorixWatch.liveObjectsAtCall, 1);
    EXPECT_EQ(photrixWatch.liveObjectsAtCall, 1);
    EXPECT_EQ(className(globals.gGamma), "CCalGB");  // no profile names a kind: gray balanced
    EXPECT_EQ(globals.currentDisplayId(), displays[0].id);
    // Each display object asked the callback object for its default names while it was made.
    EXPECT_EQ(gammaText(globals.gGamma, plugins::declarations::kGetTargetName), "2.2-6500");
    EXPECT_EQ(gammaText(globals.gGamma, "GetCurveName( ByRef name As String )"), "Gamma 2.2");
    EXPECT_EQ(className(globals.gSensor), "CZentyrC");  // the store's default "sensorType" is 1
    EXPECT_EQ(globals.gPlatform, 1);
    EXPECT_EQ(globals.gReplay + globals.gRealCRT + globals.gAlwaysRestore, 0);
    // No dialog: every display has a current profile (its generated default while none is
    // assigned), so the records' profile-name lookup has nothing to report.
    EXPECT_EQ(shownMessages(), QStringList());

    // The records: every display object linked to its record, one record file per display.
    for (const plugins::GammaObject& gamma : plugins::GammaObject::trackerObjects(host, globals.gGammaTracker.get()))
        EXPECT_GE(gamma.mDI_Index(), 0);
    // Looks at the folder itself and not at the tracker, so the files are proved to be on disk:
    // one for each of the two displays.
    const QDir records(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                       "/Orvanta/ZentyrCal/DisplayInformation");
    EXPECT_EQ(records.entryList({"*_Information.xml"}, QDir::Files).size(), 2);

    // A tracker that exists is not rebuilt.
    const ZPObject* tracker = globals.gGammaTracker.get();
    // A second run must succeed and keep the tracker, as display objects are already linked to its
    // records.
    ASSERT_TRUE(globals.Constructor().ok());
    EXPECT_EQ(globals.gGammaTracker.get(), tracker);
}

// Without a display, start-up shows one message, asks once for the application to quit and reports
// the reason as an error code. The missing sensor and records folder show how early it stops.
TEST_F(GlobalsTest, NoDisplayEndsTheApplicationWithTheMessage)
{
    setDisplays(0);
    // The answer is queued before Constructor runs, because the message is shown and answered
    // inside that call.
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    Globals globals(services());
    globals.LoadPreferences();
    const base::Status started = globals.Constructor();
    ASSERT_FALSE(started.ok());
    EXPECT_EQ(started.code(), app::kNoMonitors);
    EXPECT_EQ(shownMessages(), QStringList{"No monitors found -- exiting application"});
    EXPECT_EQ(dialogs.shown().at(0).kind, ui::DialogKind::Message);
    EXPECT_TRUE(dialogs.problems().isEmpty());
    EXPECT_EQ(quitRequests, 1);
    EXPECT_FALSE(globals.gSensor);  // no later step ran
    EXPECT_FALSE(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                      "/Orvanta/ZentyrCal/DisplayInformation")
                     .exists());
}

// Two ways to stop early, each with its own code. What is assigned and what is still empty
// afterwards shows how far the steps got.
TEST_F(GlobalsTest, StartUpStopsAtAStepThatCannotRun)
{
    // LoadPreferences is left out on purpose. The display object is made before the preferences
    // are needed and the sensor after, so one is set and the other is not.
    Globals withoutPreferences(services());
    const base::Status started = withoutPreferences.Constructor();
    EXPECT_EQ(started.code(), app::kNoPreferences);
    EXPECT_TRUE(withoutPreferences.gGamma);  // the steps before it keep what they assigned
    EXPECT_FALSE(withoutPreferences.gSensor);

    plugin::PluginHost bare;  // neither library loaded
    // A copy of the fixture's services with just the host exchanged. The bare host is declared
    // before the globals that use it, so it is destroyed after them.
    app::GlobalsServices s = services();
    s.host = &bare;
    Globals unbound(s);
    unbound.LoadPreferences();
    EXPECT_EQ(unbound.Constructor().code(), app::kMissingMember);
    EXPECT_FALSE(unbound.gGammaTracker);
    // With no tracker the refresh answers with an error code of its own, so callers can tell it
    // from a failed binding.
    EXPECT_EQ(unbound.RefreshGammaObject().code(), app::kNoTracker);
}

TEST_F(GlobalsTest, TheStoredSensorTypeChoosesTheSensorClass)
{
    // Type 1 alone gives CZentyrC. The last row is 2^32 + 1, whose low 32 bits are 1: it must give
    // Photrix, so a stored value cut to 32 bits before the comparison would fail here.
    const struct {
        int64_t type;
        const char* expected;
    } rows[] = {{0, "Photrix"}, {1, "CZentyrC"}, {2, "Photrix"}, {3, "Photrix"}, {4294967297, "Photrix"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        // Each row stores its value before new globals load it, since the type is taken from the
        // store at start-up.
        storeBeforeStart("sensorType", row.type);
        Globals globals(services());
        globals.LoadPreferences();
        ASSERT_TRUE(globals.Constructor().ok());
        EXPECT_EQ(className(globals.gSensor), row.expected);
    }
}

// Opens sensors straight from the globals, without preferences or Constructor, first by type
// number and then by name.
TEST_F(GlobalsTest, SensorObjectsByTypeAndByName)
{
    Globals globals(services());
    ASSERT_TRUE(globals.OpenSensor(1).ok());
    // Counted with one sensor open. Each later OpenSensor replaces that object, so the count has
    // to stay the same; a higher one means that the old object is still held.
    const int live = host.liveObjects();
    const struct {
        int type;
        const char* expected;
    } types[] = {{0, "Photrix"}, {1, "CZentyrC"}, {2, "Photrix"}, {3, "Photrix"}, {-1, "Photrix"}};
    for (const auto& row : types) {
        SCOPED_TRACE(row.type);
        ASSERT_TRUE(globals.OpenSensor(row.type).ok());
        EXPECT_EQ(className(globals.gSensor), row.expected);
        EXPECT_EQ(host.liveObjects(), live);  // the object replaced is released
    }
    // The name is matched without regard to case, so "zentyrc" and "ZentyrC" give the same class,
    // while "ZentyrD" falls back to Photrix as an unlisted type number does.
    const struct {
        const char* name;
        const char* expected;
    } names[] = {{"zentyrc", "CZentyrC"}, {"ZentyrC", "CZentyrC"}, {"ZentyrD", "Photrix"}, {"", "Photrix"}};
    for (const auto& row : names) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(globals.OpenSensor(QString(row.name)).ok());
        EXPECT_EQ(className(globals.gSensor), row.expected);
    }
    globals.CloseSensor();
    EXPECT_FALSE(globals.gSensor);
    // The baseline included the one open sensor, so closing it leaves one object fewer.
    EXPECT_EQ(host.liveObjects(), live - 1);
}

// Destructor is a partial release: the fields it empties and those it must leave alone are both
// checked, then the host's count confirms that the objects really went.
TEST_F(GlobalsTest, DestructorReleasesSensorTrayPreferencesAndTracker)
{
    Globals globals(services());
    globals.LoadPreferences();
    ASSERT_TRUE(globals.Constructor().ok());
    const int liveBefore = host.liveObjects();
    globals.Destructor();
    EXPECT_FALSE(globals.gSensor);
    EXPECT_FALSE(globals.gKwx_Prefs);
    EXPECT_FALSE(globals.gGammaTracker);
    // The current display object, the application's store and the callback object remain.
    EXPECT_EQ(className(globals.gGamma), "CCalGB");
    EXPECT_EQ(globals.currentDisplayId(), displays[0].id);
    EXPECT_TRUE(globals.gNewPrefs);
    // The current display object outlives the tracker because gGamma still holds it. Of the two
    // display objects only the other one goes, which with sensor and tracker makes three.
    EXPECT_TRUE(globals.gRBA);
    // Sensor, tracker and the second display object are gone.
    EXPECT_EQ(host.liveObjects(), liveBefore - 3);
}

TEST_F(GlobalsTest, CallbackObjectAnswersTheLibraries)
{
    // Three different values are stored so that each answer shows its key: id 0 must return 2 from
    // CAM_Mode, id 1 the 1 from ICC_FileVersion and id 3 the 3 from sensorType.
    storeBeforeStart("ICC_FileVersion", 1);
    storeBeforeStart("CAM_Mode", 2);
    storeBeforeStart("sensorType", 3);
    Globals globals(services());
    globals.LoadPreferences();
    ASSERT_TRUE(globals.Constructor().ok());

    // Asked as the libraries ask: preset values, then the answer from the real store.
    ZPObject* rba = globals.gRBA.get();
    auto prefs = method<void (*)(ZPObject*, int32_t, int32_t*)>(globals.gRBA, plugin::callbacks::kGetPrefsVal);
    const struct {
        int32_t id;
        int32_t expected;
    } preferenceRows[] = {{0, 2}, {1, 1}, {3, 3}, {4, 0}, {2, -888}, {5, -888}};
    for (const auto& row : preferenceRows) {
        SCOPED_TRACE(row.id);
        // The preset differs from -888, the answer for an id without a preference, so -888 is
        // proved to be written by the callback and not left over.
        int32_t value = -999;
        prefs(rba, row.id, &value);
        EXPECT_EQ(value, row.expected);
    }
    auto integer = method<void (*)(ZPObject*, int32_t, int32_t*)>(globals.gRBA, plugin::callbacks::kGetIntegerVal);
    // Id 1 has no integer and must come back as -777, which the preset of -666 cannot be mistaken
    // for.
    int32_t version = -666, other = -666;
    integer(rba, 0, &version);
    integer(rba, 1, &other);
    EXPECT_EQ(version, app::applicationVersion().number());
    EXPECT_EQ(other, -777);
    auto string = method<void (*)(ZPObject*, int32_t, ZPString**)>(globals.gRBA, plugin::callbacks::kGetStringVal);
    // Ids 4 and 5 are the sensor's version and serial texts, and no device is present here. An id
    // without a text is named in the answer, as in "unknown string 99".
    const struct {
        int32_t id;
        QString expected;
    } stringRows[] = {{1, "ZentyrCal"},   {3, "unknown string 3"}, {4, "not present"},
                      {5, "not present"}, {16, "Targets"},         {17, "Curves"},
                      {18, "2.2-6500"},   {19, "Gamma #1"},        {99, "unknown string 99"}};
    for (const auto& row : stringRows) {
        SCOPED_TRACE(row.id);
        // A new string for each row, so that an answer left from the row before cannot pass.
        plugin::StringRef value(std::string_view{});
        string(rba, row.id, value.out());
        EXPECT_EQ(QString::fromStdString(value.text()), row.expected);
    }
}

// Follows one preference all the way: from the store, through the callback object, into the header
// of a profile that the library writes and lcms2 reads back.
TEST_F(GlobalsTest, TheCalibrationLibraryWritesTheProfileVersionTheStoreNames)
{
    const struct {
        int fileVersion;
        cmsUInt32Number major;
    } rows[] = {{0, 2}, {1, 4}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.fileVersion);
        storeBeforeStart("ICC_FileVersion", row.fileVersion);
        Globals globals(services());
        globals.LoadPreferences();
        ASSERT_TRUE(globals.Constructor().ok());
        using Save = int32_t (*)(ZPObject*, ZPString*, int32_t, bool);
        auto save = global<Save>(
            "SaveProfileToDisk( gammaObj As Lutorix, name As String, singlePointGamma As Integer, setSysProfile As Boolean ) As Integer");
        // Each row has a file name of its own, so the second check cannot read the first row's
        // profile.
        const QString name = QString("Binding %1.icc").arg(row.fileVersion);
        plugin::StringRef nameText(name.toStdString());
        ASSERT_EQ(save(globals.gGamma.get(), nameText.get(), 1, false), 0);
        const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/icc/" + name;
        cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
        ASSERT_NE(profile, nullptr) << path.toStdString();
        // The encoded version keeps the major number in its top byte: 0x04000000 >> 24 is 4. The
        // minor version is left out of the comparison.
        EXPECT_EQ(cmsGetEncodedICCversion(profile) >> 24, row.major);
        cmsCloseProfile(profile);
    }
}

// Binding goes by object name and not by title: the menu titled "Go" is found as "MenuGo". An
// action inside a menu is found too, and a name that the bar lacks leaves its pointer null.
TEST_F(GlobalsTest, MenusAreBoundByName)
{
    QMenuBar bar;
    QMenu* go = bar.addMenu("Go");
    go->setObjectName("MenuGo");
    go->addAction("Select display")->setObjectName("MenuItemGoSelectDisplay");
    QMenu* help = bar.addMenu("Help");
    help->setObjectName("MenuHelp");
    Globals globals(services());
    globals.bindMenus(&bar);
    EXPECT_EQ(globals.MenuGo, go);
    EXPECT_EQ(globals.MenuHelp, help);
    EXPECT_EQ(globals.MenuAction, nullptr);
    ASSERT_NE(globals.MenuItemGoSelectDisplay, nullptr);
    EXPECT_EQ(globals.MenuItemGoSelectDisplay->text(), "Select display");
    EXPECT_EQ(globals.MenuItemHelp, nullptr);
    EXPECT_EQ(globals.MenuItemAssistant, nullptr);
}

namespace {

// A window of push buttons that notes each click by the button's name, in order. The click
// handlers keep a pointer to this struct, so it must stay where it was made.
struct Dialog {
    QWidget window;
    QStringList pushed;
    QPushButton* add(const QString& name, bool isDefault, bool cancel, bool enabled)
    {
        auto* button = new QPushButton(name, &window);
        button->setDefault(isDefault);
        // QPushButton has a default flag but no cancel flag, so the cancel role travels as a
        // dynamic property.
        button->setProperty("cancel", cancel);
        button->setEnabled(enabled);
        QObject::connect(button, &QPushButton::clicked, [this, name] { pushed << name; });
        return button;
    }
};

}  // namespace

// The key arrives as its text, so Return, Enter and Escape are the characters 13, 3 and 27. The
// result says whether a button took the key.
TEST(GlobalsKeys, ReturnEnterAndEscapePushTheirButtons)
{
    const struct {
        const char* name;
        QString key;
        bool result;
        const char* pushed;
    } rows[] = {
        {"Return", QString(QChar(13)), true, "OK"},
        {"Enter", QString(QChar(3)), true, "OK"},
        {"Escape", QString(QChar(27)), true, "Cancel"},
        {"Tab", QString(QChar(9)), false, ""},
        {"a letter", "x", false, ""},
        {"empty key text", QString(), false, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Dialog dialog;
        // A button without a role stands first, so code that simply pushed the first button would
        // fail.
        dialog.add("Other", false, false, true);
        dialog.add("OK", true, false, true);
        dialog.add("Cancel", false, true, true);
        EXPECT_EQ(Globals::ProcessKeyDown(&dialog.window, row.key), row.result);
        // The joined names also catch a double push, which would read "OK,OK".
        EXPECT_EQ(dialog.pushed.join(","), row.pushed);
    }
}

// Role 0 asks for the default button and role 1 for the cancel button. The window is not shown
// here, so a button counts as visible unless it was hidden itself.
TEST(GlobalsKeys, OnlyVisibleEnabledButtonsOfTheRoleAndTheFirstOfThem)
{
    Dialog disabled;
    // The default button is disabled and the push has to fail; it must not pass to the enabled
    // button without the role.
    disabled.add("OK", true, false, false);
    disabled.add("Other", false, false, true);
    EXPECT_FALSE(Globals::PushNormalButton(&disabled.window, 0));

    Dialog twoDefaults;
    // The hidden default button comes first, so "First" wins only if hidden buttons are skipped
    // before the order counts.
    twoDefaults.add("Hidden", true, false, true)->setVisible(false);
    twoDefaults.add("First", true, false, true);
    twoDefaults.add("Second", true, false, true);
    EXPECT_TRUE(Globals::PushNormalButton(&twoDefaults.window, 0));
    EXPECT_EQ(twoDefaults.pushed, QStringList{"First"});

    Dialog hidden;
    hidden.add("Hidden cancel", false, true, true)->setVisible(false);
    EXPECT_FALSE(Globals::PushNormalButton(&hidden.window, 1)) << "a hidden button takes no key";
    // A role that matches no button, and a null window, answer false and push nothing.
    EXPECT_FALSE(Globals::PushNormalButton(&hidden.window, 2));
    EXPECT_FALSE(Globals::PushNormalButton(nullptr, 0));
}
