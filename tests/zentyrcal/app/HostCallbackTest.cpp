// The callback object as a library reaches it: through the plug-in host, by a test module that
// looks the six declarations up (padded with tabs) on every call; the cuts of its answers into
// the fixed fields of the real calibration library; and its release at quit.
#include "common/plugins/SensorObject.h"
#include "common/texts/TextLookup.h"
#include "lutorix/PrivateTags.h"
#include "platform/plugin/CallbackDeclarations.h"
#include "tests/support/ProfileReadBack.h"
#include "tests/zentyrcal/app/GlobalsFixture.h"

#include <QStandardPaths>

#include <lcms2.h>

using namespace zentyr;
using namespace zentyr::test;
using app::Globals;

namespace {

// A sensor object of the test's own: present, answering fixed version and serial texts.
struct TestSensorTexts {
    // Static because the plug-in functions below are plain functions that get no pointer to the
    // test. A case sets both texts before anything asks the sensor.
    static inline std::string version, serial;
};
bool testSensorPresent(ZPObject*) { return true; }
int32_t testSensorInformation(ZPObject*, ZPString** version, ZPString** serial)
{
    // Both slots are in-out strings: the one the caller passed in is released before its pointer
    // is overwritten, or it would leak. The caller then owns the new string.
    for (auto [slot, text] :
         {std::pair{version, &TestSensorTexts::version}, std::pair{serial, &TestSensorTexts::serial}}) {
        plugin::PluginHost::release(*slot);
        *slot = plugin::PluginHost::makeString(*text);
    }
    return 0;
}
// The casts drop the function types, so each function has to match the signature that its
// declaration text promises. A mismatch would not be noticed until the call.
const ZPMethodDefinition kTestSensorMethods[] = {
    {reinterpret_cast<void*>(&testSensorPresent), plugins::declarations::kDeviceIsPresent, 0},
    {reinterpret_cast<void*>(&testSensorInformation), plugins::declarations::kGetDeviceInformation, 0},
};
// The 2 is the number of entries in the method table and has to change with it.
const ZPClassDefinition kTestSensorClass = {
    ZP_INTERFACE_VERSION, "TestSensor", nullptr, 0, nullptr, nullptr, nullptr, 0, kTestSensorMethods, 2, nullptr, 0};

class HostCallbackTest : public GlobalsFixture {
protected:
    void SetUp() override
    {
        GlobalsFixture::SetUp();
        // Loaded after the base SetUp, whose host the module goes into.
        const auto loaded = host.loadModule(binPath("libzentyr_callback_probe.so").toStdString());
        ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    }
    void TearDown() override
    {
        (void)texts::setInterfaceLanguage("en");
        // The language and the translations are not part of the fixture, so they are put back here
        // or the next case would start in German.
        texts::setTranslations(QString(), QString());
        GlobalsFixture::TearDown();
    }
    // A started application: both libraries and the probe hold its callback object.
    std::unique_ptr<Globals> started()
    {
        auto globals = startGlobals();
        probeObject(globals->gRBA.get());
        return globals;
    }
    // The probe keeps the object it is given for its later calls. Passing null makes it let go,
    // which the cases do before the object's owner goes away.
    void probeObject(ZPObject* object) { global<void (*)(ZPObject*)>("ProbeSetObject( obj As Object )")(object); }
    int32_t integer(int32_t id)
    {
        return global<int32_t (*)(int32_t)>("ProbeIntegerVal( id As Integer ) As Integer")(id);
    }
    int32_t prefs(int32_t id) { return global<int32_t (*)(int32_t)>("ProbePrefsVal( id As Integer ) As Integer")(id); }
    QString string(int32_t id)
    {
        plugin::StringRef value(std::string_view{});
        global<void (*)(int32_t, ZPString**)>("ProbeStringVal( id As Integer, ByRef val As String )")(id, value.out());
        return QString::fromStdString(value.text());
    }
    // Passes a name in and out through one slot and returns the library's result with the text
    // that the slot holds afterwards.
    std::pair<int32_t, QString> profileName(const char* declaration, const QString& start)
    {
        plugin::StringRef name(start.toStdString());
        ZPString* held = name.get();
        // The slot needs a reference of its own, since the callee may release the string in it and
        // put another there. Without the retain, that release would use up the reference that name
        // gives back at the end of this function.
        plugin::PluginHost::retain(held);
        ZPString* slot = held;
        const int32_t result = global<int32_t (*)(ZPString**)>(declaration)(&slot);
        const QString text = QString::fromStdString(plugin::PluginHost::text(slot));
        plugin::PluginHost::release(slot);
        return {result, text};
    }
    void displayError(const char* declaration, const QString& message, int32_t fatal)
    {
        plugin::StringRef text(message.toStdString());
        global<void (*)(ZPString*, int32_t)>(declaration)(text.get(), fatal);
    }
    // Writes a profile of the current display with the real calibration library.
    QString saveProfile(Globals& globals, const QString& name)
    {
        using Save = int32_t (*)(ZPObject*, ZPString*, int32_t, bool);
        auto save = global<Save>(
            "SaveProfileToDisk( gammaObj As Lutorix, name As String, singlePointGamma As Integer, setSysProfile As Boolean ) As Integer");
        plugin::StringRef nameText(name.toStdString());
        EXPECT_EQ(save(globals.gGamma.get(), nameText.get(), 1, false), 0);
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/icc/" + name;
    }
    // The profile's copyright as lcms2 reads it.
    static QString copyright(const QString& path)
    {
        cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
        if (!profile)
            return "no profile";
        wchar_t text[1024] = {};
        cmsGetProfileInfo(profile, cmsInfoCopyright, "en", "US", text, sizeof text);
        cmsCloseProfile(profile);
        return QString::fromWCharArray(text);
    }
};

TEST_F(HostCallbackTest, TheVersionNumberFromTheVersionFields)
{
    app::HostCallbackContext context;
    // The fields are packed in decimal: 5 * 1000000 + 2 * 10000 + 1 * 100 + 3 = 5020103. The
    // context is declared before the callback object, which is given a pointer to it, and so
    // outlives it.
    context.version = {5, 2, 1, 3};
    plugin::ObjectRef rba = app::newHostCallback(host, &context);
    probeObject(rba.get());
    EXPECT_EQ(integer(0), 5020103);
    EXPECT_EQ(integer(1), -777);
    EXPECT_EQ(prefs(2), -888);
    // The probe lets go before the local object and its context end.
    probeObject(nullptr);
}

TEST_F(HostCallbackTest, SensorTextsAndFixedNamesInEveryLanguage)
{
    // The simulated units are attached before start-up and stay attached for the whole case, so
    // that Initialize finds one.
    auto bus = rig.attachColorimeters();
    auto globals = started();
    plugin::Member<int32_t(int32_t, int32_t)> initialize(
        host, "CZentyrC", "Initialize( zentyrVersion As Integer, reportErrors As Integer ) As Integer");
    ASSERT_TRUE(initialize);
    ASSERT_EQ(initialize(globals->gSensor.get(), 0, 1), 0);
    // The simulated unit answers its own texts; the host passes them on as they are.
    plugins::SensorObject sensor = globals->sensorObject();
    ASSERT_TRUE(sensor.DeviceIsPresent());
    QString version, serial;
    sensor.GetDeviceInformation(version, serial);
    ASSERT_FALSE(version.isEmpty());
    ASSERT_FALSE(serial.isEmpty());
    EXPECT_EQ(string(4), version);
    EXPECT_EQ(string(5), serial);

    texts::setTranslations(qEnvironmentVariable("ZENTYR_TEST_QM_DIR"), QStringLiteral("zentyrcal"));
    ASSERT_TRUE(texts::setInterfaceLanguage("de").ok());
    // Without this check the fixed names below would pass even if the language had not changed.
    EXPECT_EQ(string(0).toUtf8().size(), 296) << "the translation is in use";
    EXPECT_EQ(string(16), "Targets");
    EXPECT_EQ(string(17), "Curves");
    EXPECT_EQ(string(18), "2.2-6500");
    probeObject(nullptr);
}

TEST_F(HostCallbackTest, ErrorsAndTheProfileNameThroughTheDialogs)
{
    auto globals = started();
    // A dialog is answered while the library's call is still running, so each answer is queued
    // before the call that needs it.
    dialogs.enqueue(ui::ScriptedAnswer::pressIndex(0));
    global<void (*)(int32_t, int32_t)>("ProbeDisplayStrError( id As Integer, fatal As Integer )")(777, 0);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, ui::DialogKind::Error);
    EXPECT_EQ(dialogs.shown()[0].message, "unknown string 777");
    EXPECT_EQ(dialogs.shown()[0].display, globals->currentDisplayId());

    // Fatal or not, the dialog is the same and the application goes on.
    for (int32_t fatal : {0, 1}) {
        SCOPED_TRACE(fatal);
        const size_t before = dialogs.shown().size();
        dialogs.enqueue(ui::ScriptedAnswer::pressIndex(0));
        displayError("ProbeDisplayError( message As String, fatal As Integer )", "Gamma lost", fatal);
        ASSERT_EQ(dialogs.shown().size(), before + 1);
        const ui::DialogRequest& shown = dialogs.shown().back();
        EXPECT_EQ(shown.kind, ui::DialogKind::Error);
        EXPECT_EQ(shown.message, "Gamma lost");
        EXPECT_TRUE(shown.details.join(" ").contains("Gamma.cpp 812")) << shown.details.join("|").toStdString();
        // Index 1 is the dialog of the first pass, with fatal 0. The second pass thus compares a
        // fatal error's details with those of a harmless one.
        EXPECT_EQ(shown.details, dialogs.shown()[1].details);
    }
    EXPECT_EQ(quitRequests, 0);

    const char* ask = "ProbeProfileName( ByRef name As String ) As Integer";
    // Cancel gives 2 and OK gives 1, and in both cases the typed text comes back, so a library has
    // to look at the result before it uses the name.
    dialogs.enqueue(ui::ScriptedAnswer::pressIndex(0).typing("Studio left"));  // Cancel
    EXPECT_EQ(profileName(ask, "Display 1"), std::pair(int32_t{2}, QString("Studio left")));
    EXPECT_EQ(dialogs.shown().back().kind, ui::DialogKind::NameEdit);
    EXPECT_EQ(dialogs.shown().back().defaultText, "Display 1");
    dialogs.enqueue(ui::ScriptedAnswer::pressIndex(1).typing("Studio ü"));  // OK
    EXPECT_EQ(profileName(ask, "Display 1"), std::pair(int32_t{1}, QString("Studio ü")));
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("\n").toStdString();
    probeObject(nullptr);
}

// Each call is made from a thread of the probe's own. A refused call must leave the caller's
// values untouched and show no dialog.
TEST_F(HostCallbackTest, ACallFromAnotherThreadIsRefused)
{
    auto globals = started();
    // 424242 is what the probe puts into the value before it asks, so seeing it again means that
    // nothing was written.
    EXPECT_EQ(global<int32_t (*)(int32_t)>("ProbeIntegerValFromThread( id As Integer ) As Integer")(0), 424242)
        << "the value is left as the library set it";
    EXPECT_EQ(profileName("ProbeProfileNameFromThread( ByRef name As String ) As Integer", "Display 1"),
              std::pair(plugin::callbacks::kNoProfileNameAnswer, QString("Display 1")));
    displayError("ProbeDisplayErrorFromThread( message As String, fatal As Integer )", "Gamma lost", 0);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_NE(integer(0), 424242) << "the same call on the main thread is answered";
    probeObject(nullptr);
}

TEST_F(HostCallbackTest, LongAnswersAreCutOnACharacterBoundaryInTheLibrarysFields)
{
    host.registerClass(&kTestSensorClass);
    // The class is registered before newInstance asks for it by name, and the test's sensor then
    // replaces the one that start-up opened.
    auto globals = started();
    globals->gSensor = plugin::ObjectRef(host.newInstance("TestSensor"));
    // 40 bytes: 29 of ASCII, then a two-byte character across byte 31, then more.
    TestSensorTexts::version = std::string(30, 'v') + "é" + std::string(8, 'w');
    // The serial does the same with a three-byte character: 29 + 3 + 8 = 40 bytes.
    TestSensorTexts::serial = std::string(29, 's') + "€" + std::string(8, 't');
    ASSERT_EQ(TestSensorTexts::version.size(), 40u);
    ASSERT_EQ(TestSensorTexts::serial.size(), 40u);
    EXPECT_EQ(string(4).toStdString(), TestSensorTexts::version) << "the host adds no cut of its own";

    const QString path = saveProfile(*globals, "Cut fields.icc");
    const QByteArray tag = lcmsRawTag(path, "TCPt");
    ASSERT_FALSE(tag.isEmpty());
    // A field takes 32 bytes and ends at its zero byte, which leaves 31 for text. The version's 30
    // + 2 and the serial's 29 + 3 bytes both come to 32, so the whole character is dropped and 30
    // and 29 bytes remain.
    const auto field = [&](uint32_t offset) {
        const QByteArray bytes = tag.mid(offset, 32);
        return bytes.left(bytes.indexOf('\0'));
    };
    EXPECT_EQ(field(lutorix::tcpt::kSensorVersion), QByteArray(30, 'v')) << "é would end at byte 32";
    EXPECT_EQ(field(lutorix::tcpt::kSensorSerial), QByteArray(29, 's')) << "€ would end at byte 32";
    // The test's sensor object is released here, ahead of the globals.
    globals->gSensor = plugin::ObjectRef();
    probeObject(nullptr);
}

TEST_F(HostCallbackTest, TheCopyrightNamesOrvantaAndIsCutInItsBuffer)
{
    storeBeforeStart("ICC_FileVersion", 1);  // version 4 keeps the copyright in UTF-8 (mluc)
    auto globals = started();
    const QString written = copyright(saveProfile(*globals, "Copyright.icc"));
    EXPECT_TRUE(written.startsWith("Copyright © 2026 Orvanta.")) << written.toStdString();
    // The ending is built from the running version, so the check holds when the version changes.
    EXPECT_TRUE(written.endsWith(QString(" (ZentyrCal %1-%2)")
                                     .arg(app::applicationVersion().shortText())
                                     .arg(app::applicationVersion().nonRelease)))
        << written.toStdString();

    // The test translation's line is 254 ASCII bytes, "é" across byte 256 and 40 more: the
    // library keeps the whole bytes before "é" and, joined, cuts again at 255 bytes.
    texts::setTranslations(qEnvironmentVariable("ZENTYR_TEST_QM_DIR"), QStringLiteral("zentyrcal"));
    ASSERT_TRUE(texts::setInterfaceLanguage("de").ok());
    // 254 + 2 + 40 = 296 bytes, which confirms that the long line is the one in use.
    ASSERT_EQ(string(0).toUtf8().size(), 296);
    const QString cut = copyright(saveProfile(*globals, "Long copyright.icc"));
    // The 254 bytes kept from the line are joined with " (ZentyrCal ...)". The cut at 255 bytes
    // leaves room for one more, the space before the bracket.
    EXPECT_EQ(cut, QString(254, 'x') + " ") << cut.toStdString();
    probeObject(nullptr);
}

TEST_F(HostCallbackTest, AfterQuitNeitherLibraryHoldsTheObject)
{
    // Set before start-up so that the watches see the object being handed over as well as taken
    // back.
    watchSetObject();
    auto globals = started();
    // The probe lets go first, so that this case is about the two real libraries.
    probeObject(nullptr);
    EXPECT_EQ(lutorixWatch.last, globals->gRBA.get());
    EXPECT_EQ(photrixWatch.last, globals->gRBA.get());
    globals->Destructor();
    // Destructor has to pass null to both libraries, or they would keep a pointer to an object
    // that ends with the globals.
    EXPECT_EQ(lutorixWatch.last, nullptr);
    EXPECT_EQ(photrixWatch.last, nullptr);
    EXPECT_TRUE(globals->gRBA) << "the object itself goes with the globals";
    // A new display object asks the calibration library's callback for its default names: with
    // none held it takes the library's own empty answer.
    plugin::ObjectRef gamma(host.newInstance("CCalGB"));
    ASSERT_TRUE(gamma);
    plugin::StringRef name(std::string_view{});
    method<void (*)(ZPObject*, ZPString**)>(gamma, plugins::declarations::kGetTargetName)(gamma.get(), name.out());
    // This is the name a display object gets while the callback object is bound, so any other
    // answer shows that the library no longer asks it.
    EXPECT_NE(name.text(), "2.2-6500");
}

}  // namespace
