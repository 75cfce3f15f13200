// Page 2 over the program's side on the simulated rig: the built liblutorix.so writes the
// profile into the test home's ~/.local/share/icc and makes it the display's, read back with
// lcms2 and from the colour device; the record file is read with an XML parser; the report
// goes to a local HTTPS server; tuning in force is carried over on the simulated display; a
// profile folder that cannot be made gives the library's 8989, a file place it cannot write
// another code.
#include "tests/zentyrcal/pages/OpeningPagesFixture.h"

#include "common/base/AppFolders.h"
#include "common/net/ShareInfoReports.h"
#include "common/net/windows/FirstRunPrompt.h"
#include "common/store/prefs/Kwx_Prefs.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/store/records/DisplayInfo.h"
#include "platform/colordevice/ColorDevice.h"
#include "tests/support/CalibrationRig.h"
#include "tests/support/ProfileReadBack.h"
#include "tests/support/RigTools.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TlsTestServer.h"
#include "tests/zentyrcal/pages/CorrectedRamp.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/pagekit/ZentyrTune.h"
#include "zentyrcal/pages/CAL_ProfileName.h"
#include "zentyrcal/app/HostProfileSaveWorld.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

#include <lcms2.h>

#include <cmath>
#include <optional>

#include <sys/stat.h>
#include <vector>

namespace zentyr::pages::test {
namespace {

class ProfileSaveRig : public OpeningPages {
protected:
    void SetUp() override
    {
        OpeningPages::SetUp();
        const base::Status started = calibration.start({});
        ASSERT_TRUE(started.ok()) << started.error().message;

        server.route(QString::fromLatin1(net::kShareInfoPath), zentyr::test::respond(200, "", "text/plain"));
        net::ReportSettings settings;
        settings.preferencesFolder = QDir::homePath() + "/reports";
        settings.reportHost = server.url();
        settings.extraCaCertificates = zentyr::test::TlsTestServer::testCa();
        settings.consent = [this] {
            return calibration.globals->gNewPrefs->GetValueBoolean(QStringLiteral("shareInformation"));
        };
        reports = std::make_unique<net::ShareInfoReports>(network, settings);

        app::AppEnvironment environment{*calibration.globals,        calibration.rig.dialogs(),
                                        calibration.rig.clock(),     nullptr,
                                        &calibration.rig.displays(), calibration.facts.get()};
        environment.reports = reports.get();
        environment.colorDevice = &calibration.rig.colorDevice();
        application = std::make_unique<app::App>(environment);
        world = std::make_unique<HostProfileSaveWorld>(*application);
        gamma().SetTargetGamma(2.2);
        openAt(2, "True", {.profileSave = world.get()});
        app.ownRecords = calibration.globals->displayInfo();
        app.g.gKwx_Prefs =
            std::make_shared<store::Kwx_Prefs>(store::kCompanyFolder, store::kTrayFolder, store::kPreferencesFileName);
        app::WizardState::shared().setTrack(0);
        sheet().setCurrentNumber(1);
        wizardPage(1).WP_Next();
        ASSERT_EQ(shown(), 2);
    }
    CAL_ProfileName& page() { return *static_cast<CAL_ProfileName*>(sheet().page(2)); }
    ProfileSaveControl& pane() { return *page().ProfileSaveControl1(); }
    plugins::GammaObject gamma() { return calibration.globals->gammaObject(); }
    void saveAs(const QString& name)
    {
        pane().m_ProfileName()->setText(name);
        pane().SaveButton()->click();
    }
    static QString folder() { return QDir::homePath() + "/.local/share/icc"; }
    // The profile the colour device assigns to the display, asked of a device of its own.
    QString assigned()
    {
        colordevice::ColorDevice device(calibration.rig.displays());
        const base::Result<QString> path = device.store().assignedProfile(gamma().GetDeviceUUIDString());
        return path.ok() ? path.value() : QString("<none>");
    }
    // The value under key in the display's record file, read with an XML parser.
    QString stored(const QString& key)
    {
        const QDir records(calibration.globals->displayInfo()->recordFolder());
        const QStringList files = records.entryList({"*_Information.xml"}, QDir::Files);
        if (files.size() != 1)
            return QString("<%1 record files>").arg(files.size());
        QFile file(records.filePath(files[0]));
        QDomDocument document;
        if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
            return "<not XML>";
        const QDomElement entry = document.documentElement().firstChildElement("Record").firstChildElement(key);
        return entry.isNull() ? "<missing>" : entry.text();
    }
    bool stamped() { return QDateTime::fromString(stored("LastCalibrated"), "yyyy-MM-dd HH:mm:ss").isValid(); }
    int reportsReceived() const { return server.requestsTo(QString::fromLatin1(net::kShareInfoPath)); }

    zentyr::test::CalibrationRig calibration;
    zentyr::test::TlsTestServer server;
    QNetworkAccessManager network;
    std::unique_ptr<net::ShareInfoReports> reports;
    std::unique_ptr<app::App> application;
    std::unique_ptr<HostProfileSaveWorld> world;
};

// "1.2345;0.5000;-0.0100": three numbers of four decimals.
const QRegularExpression kFourDecimals(R"(^-?\d+\.\d{4};-?\d+\.\d{4};-?\d+\.\d{4}$)");

TEST_F(ProfileSaveRig, TheLibraryWritesTheProfileTheDisplayUsesItAndTheRecordFileIsStamped)
{
    app.g.gFullCalibration = true;
    saveAs("Office");
    const QString path = folder() + "/Office.icc";
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_TRUE(zentyr::test::lcmsHasTag(path, "vcgt"));
    EXPECT_EQ(QFileInfo(assigned()).canonicalFilePath(), QFileInfo(path).canonicalFilePath())
        << assigned().toStdString();

    // QV02: the text tag of the uncorrected red, green, blue and white, four decimals each.
    const QByteArray qv02 = zentyr::test::lcmsRawTag(path, "QV02");
    ASSERT_GT(qv02.size(), 8);
    EXPECT_EQ(qv02.left(4), "text");
    QDomDocument document;
    ASSERT_TRUE(document.setContent(qv02.mid(8, qv02.indexOf('\0', 8) - 8))) << qv02.toStdString();
    const plugins::GammaObject display = gamma();
    const std::pair<const char*, plugins::IGamma::XYZ> colours[] = {{"R", display.GetUncorrectedRed()},
                                                                    {"G", display.GetUncorrectedGreen()},
                                                                    {"B", display.GetUncorrectedBlue()},
                                                                    {"W", display.GetUncorrectedWhite()}};
    for (const auto& [name, colour] : colours) {
        const QString text = document.documentElement().firstChildElement(name).text();
        EXPECT_TRUE(kFourDecimals.match(text).hasMatch()) << name << ": " << text.toStdString();
        const QStringList numbers = text.split(';');
        ASSERT_EQ(numbers.size(), 3) << name;
        EXPECT_NEAR(numbers[0].toDouble(), colour.X, 0.00005) << name;
        EXPECT_NEAR(numbers[1].toDouble(), colour.Y, 0.00005) << name;
        EXPECT_NEAR(numbers[2].toDouble(), colour.Z, 0.00005) << name;
    }

    const QString date = stored("LastCalibrated");
    EXPECT_TRUE(QDateTime::fromString(date, "yyyy-MM-dd HH:mm:ss").isValid()) << date.toStdString();
    EXPECT_EQ(stored("LastCheckCAL"), date);
    EXPECT_EQ(stored("CalibrationMode"), "FullCAL");
    EXPECT_EQ(stored("LastFullCAL"), date);
    EXPECT_FALSE(app.g.gFullCalibration);

    EXPECT_TRUE(window->NextButton()->isEnabled());
    EXPECT_TRUE(pane().m_ProfileName()->text() == "Office");
    EXPECT_TRUE(page().ProfileCreatedControl1()->m_Path()->text().contains(
        "Your profile (Office.icc) has been saved to " + QFileInfo(world->profilePath()).path()));
}

struct CurveCase {
    const char* name;
    double targetGamma;
    bool singleGamma;
};

// The value at half input of a profile's red tone curve; -1 when it cannot be read.
double redAtHalf(const QString& path)
{
    cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
    if (!profile)
        return -1;
    const auto* curve = static_cast<const cmsToneCurve*>(cmsReadTag(profile, cmsSigRedTRCTag));
    const double value = curve ? cmsEvalToneCurveFloat(curve, 0.5f) : -1;
    cmsCloseProfile(profile);
    return value;
}

TEST_F(ProfileSaveRig, TargetGammaGivesSingleGammaCurvesElseTheCorrectedOnes)
{
    // Corrected curves as a measured gray ramp of gamma 2.6 gives them, far from the target's 2.2.
    plugins::GammaObject display = gamma();
    ASSERT_EQ(giveCorrectedRamp(display, {0.0, 0.0, 0.0}, {95.047, 100.0, 108.883}, 2.6), 0);

    const CurveCase cases[] = {{"gamma 2.2", 2.2, true}, {"curve target", -1, false}, {"native tone", 0, false}};
    std::vector<double> corrected;
    for (const CurveCase& c : cases) {
        gamma().SetTargetGamma(c.targetGamma);
        saveAs("Curves");
        const QString path = folder() + "/Curves.icc";
        cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
        ASSERT_NE(profile, nullptr) << c.name;
        for (const cmsTagSignature tag : {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag}) {
            const auto* curve = static_cast<const cmsToneCurve*>(cmsReadTag(profile, tag));
            ASSERT_NE(curve, nullptr) << c.name;
            if (c.singleGamma) {
                // One gamma value: lcms2 reads it as its parametric curve of type 1.
                EXPECT_EQ(cmsGetToneCurveParametricType(curve), 1) << c.name;
                EXPECT_NEAR(cmsEvalToneCurveFloat(curve, 0.5f), std::pow(0.5, 2.2), 0.002) << c.name;
            } else {
                EXPECT_EQ(cmsGetToneCurveParametricType(curve), 0) << c.name;
                EXPECT_EQ(cmsGetToneCurveEstimatedTableEntries(curve), 256u) << c.name;
            }
        }
        cmsCloseProfile(profile);
        if (!c.singleGamma)
            corrected.push_back(redAtHalf(path));
    }
    ASSERT_EQ(corrected.size(), 2u);
    EXPECT_GT(std::abs(corrected[0] - std::pow(0.5, 2.2)), 0.01) << corrected[0];
    EXPECT_DOUBLE_EQ(corrected[0], corrected[1]) << "both from the display's corrected curves";
}

// The consent as the first start's share prompt stores it, answered on its own window.
TEST_F(ProfileSaveRig, OneReportReachesTheServerOnlyWithSharingOn)
{
    const auto answer = [this](bool yes) {
        net::ShareInformationPrompt prompt(OpeningPages::world.context, *prefs);
        prompt.show();
        (yes ? prompt.PB_OK() : prompt.PB_Cancel2())->click();
    };
    const QString report = QDir::homePath() + "/reports/ShareInfo/Report.xml";
    saveAs("Missing");
    answer(false);
    saveAs("Off");
    QTest::qWait(300);
    EXPECT_EQ(reportsReceived(), 0);
    EXPECT_FALSE(QFileInfo::exists(report)) << "no report written without consent";
    answer(true);
    saveAs("On");
    ASSERT_TRUE(QTest::qWaitFor([&] { return reportsReceived() >= 1; }, 10000));
    QTest::qWait(300);
    EXPECT_EQ(reportsReceived(), 1);
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "POST");
}

TEST_F(ProfileSaveRig, TuningInForceIsCarriedOverToTheNewProfileAndTheDisplay)
{
    saveAs("Plain");
    ASSERT_TRUE(assigned().endsWith("/Plain.icc")) << assigned().toStdString();
    const display::TransferTables calibrated = calibration.rig.tables();

    // The user tunes the display as the tuning window does: from the profile's LUT, the
    // adjusted LUT in the display and in the profile's vcgt, the values in its QV01.
    const plugins::GammaObject display = gamma();
    const SliderPositions sliders{90, 60, 45, 55};
    const Adjustments adjustments{0.9, 0.1, 1.0, 0.95, 0.98};
    ZentyrTune tuner(calibration.rig.displays(), calibration.rig.colorDevice());
    tuner.InitFromProfile(display);
    tuner.AdjustLUT(display, adjustments);
    ASSERT_EQ(tuner.UpdateMonitorProfileVCGT(display), 0);
    ASSERT_EQ(tuner.TuneValuesSave(display, sliders, adjustments), 0);
    ASSERT_TRUE(ZentyrTune::Active(calibration.rig.colorDevice(), display));
    const display::TransferTables tuned = calibration.rig.tables();
    ASSERT_GT(std::abs(tuned.green[128] - calibrated.green[128]), 0.01f) << "the tuning changes the LUT";

    // A new calibration ends with its own LUT in the display, the tuned profile still current.
    ASSERT_TRUE(calibration.rig.displays().setTransferTables(display.GetMonitorHandle(), calibrated).ok());
    saveAs("Tuned");
    const QString path = folder() + "/Tuned.icc";
    ASSERT_TRUE(assigned().endsWith("/Tuned.icc")) << assigned().toStdString();
    SliderPositions keptSliders{};
    Adjustments keptAdjustments{};
    ASSERT_TRUE(readTuneValues(zentyr::test::lcmsRawTag(path, "QV01"), keptSliders, keptAdjustments));
    EXPECT_EQ(keptSliders, sliders);
    for (size_t i = 0; i < adjustments.size(); ++i)
        EXPECT_DOUBLE_EQ(keptAdjustments[i], adjustments[i]) << i;

    // The display holds the adjusted LUT, and the new profile's vcgt is that LUT.
    const display::TransferTables held = calibration.rig.tables();
    cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
    ASSERT_NE(profile, nullptr);
    auto* vcgt = static_cast<cmsToneCurve**>(cmsReadTag(profile, cmsSigVcgtTag));
    ASSERT_NE(vcgt, nullptr);
    const QVector<float>* channels[] = {&held.red, &held.green, &held.blue};
    const QByteArray calibrationCopy = zentyr::test::lcmsRawTag(folder() + "/Plain.icc", "QV00");
    ASSERT_FALSE(calibrationCopy.isEmpty());
    EXPECT_EQ(zentyr::test::lcmsRawTag(path, "QV00"), calibrationCopy) << "the calibration is kept untuned";
    const QVector<float>* tunedChannels[] = {&tuned.red, &tuned.green, &tuned.blue};
    for (int c = 0; c < 3; ++c) {
        for (double input : {0.25, 0.5, 0.75, 1.0}) {
            const double lut = display::TransferTables::lookUp(*channels[c], input);
            EXPECT_NEAR(lut, display::TransferTables::lookUp(*tunedChannels[c], input), 0.003) << c << " at " << input;
            EXPECT_NEAR(cmsEvalToneCurveFloat(vcgt[c], static_cast<cmsFloat32Number>(input)), lut, 0.003)
                << c << " at " << input;
        }
    }
    cmsCloseProfile(profile);

    // A second press saves again while the display shows the tuning: it is carried over once
    // more, not on top of itself, and the calibration stays untuned beside it.
    saveAs("Again");
    const display::TransferTables again = calibration.rig.tables();
    for (int i : {64, 128, 255})
        EXPECT_NEAR(again.green[i], tuned.green[i], 0.003) << i;
    EXPECT_EQ(zentyr::test::lcmsRawTag(folder() + "/Again.icc", "QV00"), calibrationCopy);
    ASSERT_TRUE(
        readTuneValues(zentyr::test::lcmsRawTag(folder() + "/Again.icc", "QV01"), keptSliders, keptAdjustments));
    EXPECT_EQ(keptSliders, sliders);
}

TEST_F(ProfileSaveRig, AProfileFolderThatCannotBeMadeGives8989AndASecondTryWorks)
{
    // A file where the folder should be stops its creation also for a user whom permissions
    // do not stop.
    QDir(folder()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder()).path()));
    {
        QFile blocking(folder());
        ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
        blocking.write("not a folder");
    }
    prefs->SetValue("shareInformation", QString("true"), true);
    int raised = 0;
    QObject::connect(&pane(), &ProfileSaveControl::OnSave, [&] { ++raised; });
    dialogs.enqueue(ui::ScriptedAnswer::pressIndex(0));
    saveAs("Office");
    QFile::remove(folder());
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.records()[0].request.message, "Sorry, there was a problem creating the profile.");
    EXPECT_TRUE(dialogs.records()[0].request.details.join('\n').contains("8989 (0x231D)"));
    EXPECT_FALSE(window->NextButton()->isEnabled());
    EXPECT_TRUE(page().CongratulationsRectangle()->isHidden());
    EXPECT_FALSE(stamped()) << stored("LastCalibrated").toStdString();
    EXPECT_EQ(raised, 0);
    QTest::qWait(300);
    EXPECT_EQ(reportsReceived(), 0);

    saveAs("Office");
    EXPECT_TRUE(QFile::exists(folder() + "/Office.icc"));
    EXPECT_TRUE(window->NextButton()->isEnabled());
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return reportsReceived() == 1; }, 10000));
}

TEST_F(ProfileSaveRig, AFolderThatRefusesTheWriteGivesTheLibrarysCode)
{
    // A folder standing under the profile's file name: the library cannot put the file there. One
    // box says it, in the library's words, the file shown as its path (not as the address
    // ">>>file:///...%20...<<<" the library writes).
    ASSERT_TRUE(QDir().mkpath(folder() + "/Home Office.icc/kept"));
    dialogs.enqueue(ui::ScriptedAnswer::pressIndex(0));
    saveAs("Home Office");
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_TRUE(dialogs.records()[0].request.message.contains(
        "Sorry, there was a problem creating the profile. (10) " + folder() + "/Home Office.icc" +
        "\nThe finished profile could not be put in \"" + folder() + "\": Is a directory"))
        << dialogs.records()[0].request.message.toStdString();
    EXPECT_TRUE(calibration.rig.dialogs().records().empty()) << "one failure, one box";
    const QString details = dialogs.records()[0].request.details.join('\n');
    EXPECT_TRUE(details.contains("ProfileSaveControl SaveProfile")) << details.toStdString();
    EXPECT_FALSE(details.contains("8989")) << details.toStdString();
    EXPECT_TRUE(QFileInfo(folder() + "/Home Office.icc/kept").isDir());
    EXPECT_FALSE(window->NextButton()->isEnabled());
    EXPECT_FALSE(stamped()) << stored("LastCalibrated").toStdString();
}

// A save the library refuses says why in one box: a name that makes no file name is the name's
// fault, said in the program's words; a draft no folder takes names the folders and the system's
// words, in the library's, which the program's box takes instead of a box of the library's own.
// The box's OK takes Return and Escape.
TEST_F(ProfileSaveRig, ARefusedNameOrADraftNobodyTakesSaysWhy)
{
    const QString drafts = QDir::cleanPath(base::dataFolder("ProfileDrafts"));
    const QString notAFolder = QDir(QDir::tempPath()).filePath("not-a-folder");
    const QString created = "Sorry, there was a problem creating the profile.";
    const struct {
        const char* name;
        const char* profileName;
        bool noDraftFolder;
        QString said;          // the box, whole; empty: the library's words, ending in the cause
        QString libraryCause;  // the last line of the library's words; empty: it said nothing
    } cases[] = {
        {"dots alone", "..", false,
         created + "\n\nA profile cannot be named \"..\": dots alone, or a profile extension alone, make no file name.",
         {}},
        {"a profile extension alone", ".icc", false,
         created + "\n\nA profile cannot be named \".icc\": dots alone, or a profile extension alone, make no file name.",
         {}},
        {"no folder takes the draft", "Office", true, {},
         "No folder takes the profile's draft: \"" + drafts + "\": its mode is 0000, not 0700; \"" + notAFolder +
             "\": Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t shown = dialogs.records().size(), reported = calibration.rig.dialogs().records().size();
        std::optional<zentyr::test::NoTemporaryFolder> noTemporary;
        if (c.noDraftFolder) {
            ASSERT_TRUE(QDir().mkpath(drafts));
            ASSERT_EQ(::chmod(QFile::encodeName(drafts).constData(), 0), 0);
            noTemporary.emplace();
        }
        dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
        saveAs(c.profileName);
        noTemporary.reset();
        ::chmod(QFile::encodeName(drafts).constData(), 0700);
        ASSERT_EQ(dialogs.records().size(), shown + 1);
        const ui::DialogRequest& box = dialogs.records().back().request;
        if (c.libraryCause.isEmpty()) {
            EXPECT_EQ(box.message, c.said);
        } else {
            EXPECT_TRUE(box.message.startsWith(created)) << box.message.toStdString();
            EXPECT_EQ(box.message.section('\n', -1), c.libraryCause);
        }
        EXPECT_EQ(box.defaultButton, int(box.buttons.size()) - 1) << "Return presses OK";
        EXPECT_EQ(box.cancelButton, box.defaultButton) << "Escape presses OK";
        EXPECT_TRUE(box.details.join('\n').contains("ProfileSaveControl SaveProfile")) << box.details.join('\n').toStdString();
        EXPECT_EQ(calibration.rig.dialogs().records().size(), reported) << "one failure, one box";
        EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList());
        EXPECT_FALSE(window->NextButton()->isEnabled());
        EXPECT_FALSE(stamped()) << stored("LastCalibrated").toStdString();
    }
}

// A full disk under the drafts folder: the one box names the drafts folder, not the
// profile folder, with the system's own words.
TEST_F(ProfileSaveRig, AFullDiskUnderTheDraftsSaysSo)
{
    const QString drafts = QDir::cleanPath(base::dataFolder("ProfileDrafts"));
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    const zentyr::test::FullFolderRun run = zentyr::test::inChildOnFullFolder(drafts, [&] {
        saveAs("Office");
        const auto& boxes = dialogs.records();
        const QString said = boxes.size() == 1 && calibration.rig.dialogs().records().empty()
            ? boxes.back().request.message
            : QString("<%1 boxes, %2 of the library's own>").arg(boxes.size()).arg(calibration.rig.dialogs().records().size());
        const QString expected = "The profile's draft could not be written in \"" + drafts + "\": No space left on device";
        if (said.section('\n', -1) != expected)
            std::fprintf(stderr, "said: %s\n", qPrintable(said));
        return said.section('\n', -1) == expected && !QFileInfo::exists(folder() + "/Office.icc");
    });
    if (run == zentyr::test::FullFolderRun::Unavailable) {
        if (zentyr::test::rigRequired())
            FAIL() << "no full filesystem of the test's own could be mounted [ZENTYR_REQUIRE_RIG]";
        GTEST_SKIP() << "no full filesystem of the test's own could be mounted";
    }
    EXPECT_EQ(run, zentyr::test::FullFolderRun::Passed);
}

}  // namespace
}  // namespace zentyr::pages::test
