// The target and curve file popups on the rig's display object: the rows of the "Targets" and
// "Curves" folders beside a test program folder and in a preferences folder (files written by
// the library, plain profiles by lcms2), the extra section, the choices loaded through the
// application's own file operations, and the preferences read back from the file.
#include "tests/zentyrcal/pagekit/PopupsFixture.h"
#include "tests/zentyrcal/pagekit/StoredPreference.h"
#include "tests/zentyrcal/pagekit/TargetFileWriter.h"

#include "platform/system/ManualClock.h"
#include "zentyrcal/app/AppEnvironment.h"
#include "zentyrcal/app/AppTargetFiles.h"

#include <QFile>

#include <cmath>

#include <lcms2.h>
#include <sys/stat.h>

namespace zentyr::pages::test {
namespace {

// Fills a combo box from target and curve files on disk, makes choices in it, and checks the rows,
// the display target and the stored preference. SetUp connects the popups' context to real file
// operations, so a choice travels from the popup through appFiles into the target. Tests write
// files first, then set the target's state, then fill the popup. The target is shared with the
// helpers that save files, and saving changes its gamma, so a test has to set the state it wants
// after the last save.
class FilePopupsTest : public PopupsTest {
protected:
    void SetUp() override
    {
        PopupsTest::SetUp();
        // An ASSERT that fails in the base SetUp leaves only that function. Without this line the
        // code below would go on and dereference globals that may not exist.
        ASSERT_FALSE(HasFatalFailure());
        // The globals exist once the rig has started.
        library.emplace(*calibration.globals, calibration.host);
        environment.emplace(app::AppEnvironment{*calibration.globals, calibration.rig.dialogs(), clock});
        // The environment keeps a plain pointer into library, so library has to be filled first
        // and outlive it.
        environment->targetFiles = &*library;
        appFiles.emplace(*environment);
        // The order counts: the program folder comes first, and that decides which of two equal
        // names is listed first.
        context.files.folders = [] { return QStringList{programFolder(), preferencesFolder()}; };
        context.files.openTargetFile = [this](const QString& path) { appFiles->OpenTargetFile(path); };
        context.files.openCurveFile = [this](const QString& path) { appFiles->OpenCurveFile(path); };
        // Fetches the preferences at each call and does not keep a pointer from set-up time.
        context.files.preferences = [this]() -> store::Preferences* { return calibration.globals->gNewPrefs.get(); };
    }

    // Tests remove this folder and the preferences folder recursively, so the home directory must
    // be a scratch one while they run.
    static QString programFolder() { return QDir::home().filePath("program"); }
    static QString preferencesFolder() { return QDir::home().filePath("prefs"); }
    // Asking for a path also creates its folder. A test that needs a missing "Targets" or "Curves"
    // folder has to do that part before calling this.
    static QString in(const QString& folder, const QString& child, const QString& name)
    {
        const QString where = QDir(folder).filePath(child);
        EXPECT_TRUE(QDir().mkpath(where));
        return QDir(where).filePath(name);
    }
    // The default text gives a file whose name fits but whose content cannot be loaded, which is
    // enough for tests of the listing. The file is closed when the helper returns, so a fill that
    // follows sees it complete.
    static void writeText(const QString& path, const QByteArray& text = "not a profile")
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(text);
    }
    static void writePlainProfile(const QString& path)
    {
        cmsHPROFILE profile = cmsCreate_sRGBProfile();
        ASSERT_TRUE(cmsSaveProfileToFile(profile, QFile::encodeName(path).constData()));
        cmsCloseProfile(profile);
    }
    // Sets the gamma on the live target because the library writes the target's current state; the
    // target keeps that gamma afterwards.
    void saveTarget(const QString& path, double gamma)
    {
        target->SetTargetGammaExt(gamma);
        writeWithLibrary(calibration.host, calibration.globals->gGamma, kSaveTargetFile, path);
    }
    // Has the same side effect as saveTarget: the live target is left at the saved gamma.
    void saveCurve(const QString& path, double gamma)
    {
        target->SetTargetGammaExt(gamma);
        writeWithLibrary(calibration.host, calibration.globals->gGamma, kSaveCurveFile, path);
    }
    // Reads the preferences file and not the object in memory, so a match proves that the value
    // was written out.
    QString stored(const QString& key) { return storedPreference(calibration.globals->gNewPrefs->filePath(), key); }
    // Returns a copy of the records so far, so call it again after each step that may add one.
    std::vector<ui::ScriptedDialogService::Record> errors() { return calibration.rig.dialogs().records(); }

    QComboBox& popup() { return gammaPopup(); }  // any popup of the window serves
    // Row tags hold the path of the file behind a row, which tells apart rows with equal names.
    QStringList tags()
    {
        QStringList all;
        for (int row = 0; row < popup().count(); ++row)
            all << popup().itemData(row).toString();
        return all;
    }
    // The order matters: Setup lists the files and leaves nothing selected, then the second call
    // selects the current target, adding an extra row if no file row matches it.
    void fillTargets()
    {
        Popups::TargetPopup_Setup(context, popup());
        Popups::TargetPopup_SetToCurrentTarget(context, popup());
    }
    void fillCurves()
    {
        Popups::CurvePopup_Setup(context, popup());
        Popups::CurvePopup_SetToCurrentCurve(context, popup());
    }

    // Members are destroyed in reverse order, so appFiles and environment go before the library
    // that environment points to.
    system::ManualClock clock;
    std::optional<app::HostTargetFileLibrary> library;
    std::optional<app::AppEnvironment> environment;
    std::optional<app::AppTargetFiles> appFiles;
};

TEST(FilePopupsHelpers, PathFormsAndUntitledNames)
{
    const struct {
        // Colons and slashes trade places and a leading slash is added: "tmp:a/b.crv" becomes
        // "/tmp/a:b.crv". An empty path stays empty and does not become "/".
        const char* library;
        const char* posix;
    } paths[] = {{"home:me:Targets:a.tgt", "/home/me/Targets/a.tgt"},
                 {"tmp:a/b.crv", "/tmp/a:b.crv"},  // a ":" of a name travels as "/"
                 {"", ""}};
    for (const auto& c : paths)
        EXPECT_EQ(Popups::PosixPath(c.library), c.posix) << c.library;

    // The comparison ignores case but takes the whole name, so a suffix makes it fail.
    EXPECT_TRUE(Popups::IsUntitledTargetName("Untitled"));
    EXPECT_TRUE(Popups::IsUntitledTargetName("UNTITLED"));
    EXPECT_FALSE(Popups::IsUntitledTargetName("Untitled.tgt"));
    EXPECT_FALSE(Popups::IsUntitledTargetName(""));
    EXPECT_EQ(Popups::UntitledCurveText(), "Untitled");
}

TEST_F(FilePopupsTest, TargetRowsFromBothFolders)
{
    struct File {
        const char* folder;  // "program" or "prefs"
        const char* name;
        // Text is a file that is no profile, Profile a real one written by lcms2; a Folder or Pipe
        // entry bears the given name itself.
        enum { Text, Profile, Folder, Pipe } kind;
    };
    const struct {
        const char* name;
        std::vector<File> files;
        // Expected names in order, both folders merged into one sorted list. In the first case "B"
        // and "b" are equal without case, so the one from the program folder leads.
        QStringList rows;
    } cases[] = {
        {"sorted without case, the program's first",
         {{"program", "B.tgt", File::Text},
          {"program", "a.icc", File::Text},
          {"program", "C.ICM", File::Text},
          {"prefs", "b.tgt", File::Text}},
         {"a", "B", "b", "C"}},
        {"two files of one name",
         {{"program", "Foo.icc", File::Text}, {"program", "Foo.tgt", File::Text}},
         {"Foo", "Foo"}},
        {"a profile without suffix whole, no text file, a folder and a hidden entry by suffix",
         {{"program", "Proofing", File::Profile},
          {"program", "notes.txt", File::Text},
          {"program", "readme", File::Text},
          {"prefs", "Set.tgt", File::Folder},
          {"prefs", ".Hidden.icc", File::Text}},
         {".Hidden", "Proofing", "Set"}},
        {"a pipe is passed over without blocking", {{"program", "fifo", File::Pipe}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without either folder, so files of the case before cannot appear in its
        // rows.
        QDir(programFolder()).removeRecursively();
        QDir(preferencesFolder()).removeRecursively();
        QStringList paths;
        for (const File& file : c.files) {
            // Names other than "program" go to the preferences folder.
            const QString path = in(file.folder == QStringLiteral("program") ? programFolder() : preferencesFolder(),
                                    "Targets", file.name);
            switch (file.kind) {
            case File::Text: writeText(path); break;
            case File::Profile: writePlainProfile(path); break;
            case File::Folder: ASSERT_TRUE(QDir().mkpath(path)); break;
            // Opening a pipe for reading normally waits for a writer, and there is none here, so a
            // listing that opened it to look for a profile would hang the test.
            case File::Pipe: ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); break;
            }
        }
        Popups::TargetPopup_Setup(context, popup());
        EXPECT_EQ(rows(popup()), c.rows);
        // The count covers the file rows alone; Setup has not added an extra section yet.
        EXPECT_EQ(state.mOriginalTargetCount, c.rows.size());
        EXPECT_EQ(popup().currentIndex(), -1);
        for (const QString& tag : tags())
            EXPECT_TRUE(tag.startsWith(QDir::home().absolutePath() + "/")) << tag.toStdString();
    }
    // Neither "Targets" folder was made by a fill.
    QDir(programFolder()).removeRecursively();
    // The removal above is needed because in() itself made this "Targets" folder for the earlier
    // cases.
    Popups::TargetPopup_Setup(context, popup());
    EXPECT_FALSE(QDir(QDir(programFolder()).filePath("Targets")).exists());
}

TEST_F(FilePopupsTest, UnlistedTargetsOpenTheExtraSectionOnce)
{
    // The target's name has a suffix here, but the row appears as "Untitled".
    target->SetTargetName("Untitled.tgt");
    fillTargets();
    EXPECT_EQ(rows(popup()), QStringList({"-", "Untitled"}));
    EXPECT_EQ(popup().currentIndex(), 1);
    // With no files listed the separator is row 0, so the extra section starts at row 1.
    EXPECT_EQ(state.mFirstOtherTarget, 1);
    EXPECT_TRUE(popup().isVisible());

    // Selecting again what is selected changes nothing, not even the visibility.
    popup().hide();
    Popups::TargetPopup_SetToCurrentTarget(context, popup());
    EXPECT_TRUE(popup().isHidden());
    popup().show();

    target->SetTargetName("Mine");
    Popups::TargetPopup_SetToCurrentTarget(context, popup());
    // A second unlisted name joins the existing section: no new separator appears and the first
    // index stays 1. The untitled row remains here, while a choice made through TargetPopup_Hit
    // removes it.
    EXPECT_EQ(rows(popup()), QStringList({"-", "Untitled", "Mine"}));
    EXPECT_EQ(selected(popup()), "Mine");
    EXPECT_EQ(state.mFirstOtherTarget, 1);
}

TEST_F(FilePopupsTest, ChoosingTargetFiles)
{
    const QString x = in(programFolder(), "Targets", "X.icc");
    saveTarget(x, 1.8);
    const QString away = QDir::home().filePath("elsewhere/Away.tgt");
    ASSERT_TRUE(QDir().mkpath(QDir::home().filePath("elsewhere")));
    saveTarget(away, 2.4);
    // Saving Away.tgt left the target at 2.4. Moving it to 2.2 makes sure that the 1.8 and 2.4
    // checked later come from loading the files.
    target->SetTargetGammaExt(2.2);
    target->SetTargetName("Untitled.tgt");
    fillTargets();
    ASSERT_EQ(rows(popup()), QStringList({"X", "-", "Untitled"}));

    // A profile row: its name keeps ".icc", so it comes back as an extra row; the untitled row
    // goes, its separator stays. A row before the extra section is not remembered.
    Popups::TargetPopup_Hit(context, popup(), 0, "X");
    EXPECT_NEAR(target->GetTargetGamma(), 1.8, 0.01);  // the file keeps it in fixed point
    EXPECT_EQ(rows(popup()), QStringList({"X", "-", "X.icc"}));
    EXPECT_EQ(selected(popup()), "X.icc");
    // The extra row points to the same file as row 0; just the displayed name differs.
    EXPECT_EQ(tags().last(), x);
    EXPECT_TRUE(errors().empty());

    // A target opened from elsewhere is an extra row with a POSIX tag; chosen after another row
    // it loads again, and "otherTarget" holds that path.
    appFiles->OpenTargetFile(away);
    Popups::TargetPopup_SetToCurrentTarget(context, popup());
    EXPECT_EQ(rows(popup()), QStringList({"X", "-", "X.icc", "Away"}));
    EXPECT_EQ(tags().last(), away);
    // Goes back to 1.8 first, so the 2.4 after the next choice proves that the file was loaded
    // again.
    Popups::TargetPopup_Hit(context, popup(), 0, "X");
    // A marker value, so that finding the path of Away.tgt below means this very choice stored it.
    calibration.globals->gNewPrefs->SetValue(Popups::kOtherTargetKey, QStringLiteral("before"), true);
    Popups::TargetPopup_Hit(context, popup(), 3, "Away");
    EXPECT_NEAR(target->GetTargetGamma(), 2.4, 0.01);
    EXPECT_EQ(selected(popup()), "Away");
    EXPECT_EQ(stored("otherTarget"), away);
    EXPECT_TRUE(errors().empty());

    // A row of the first section, now that the extra section exists, is not remembered.
    Popups::TargetPopup_Hit(context, popup(), 0, "X");
    // The preference still names the file from elsewhere, although X was chosen last.
    EXPECT_EQ(stored("otherTarget"), away);
}

// The shipped version 4 profiles with `para` curves, chosen as targets: each curve as the
// formula it holds and the profile's own white, not the PCS's D50.
TEST_F(FilePopupsTest, ShippedProfilesGiveTheirOwnCurveAndWhite)
{
    const QString shipped =
        QDir(qEnvironmentVariable("ZENTYR_TEST_DATA")).filePath("../../resources/Support/Resources/Defs");
    // The sRGB curve: a straight line near black, then a power with an offset. At point 128 of
    // 255, x = 0.502 gives about 0.216.
    const auto srgb = [](double x) { return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4); };
    // The inverse of CIE L* with x as lightness divided by 100. The two parts meet at x = 0.08: 8
    // / 903.3 and (24 / 116) cubed are both about 0.00886.
    const auto lstar = [](double x) {
        const double t = (100 * x + 16) / 116;
        return x <= 0.08 ? 100 * x / 903.3 : t * t * t;
    };
    const struct Row {
        const char* name;
        // A plain function pointer; the unary plus in the table turns the lambdas, which capture
        // nothing, into this type.
        double (*curve)(double);
        // The first row has D65 and the second D50. Since D50 is also the white of the PCS, the
        // sRGB row is the one that shows that the profile's own white is used.
        double x, y;  // the white's chromaticity
    } profiles[] = {{"sRGB IEC61966-2.1", +srgb, 0.3127, 0.3290}, {"LStar-RGB", +lstar, 0.3457, 0.3585}};
    for (const Row& row : profiles)
        ASSERT_TRUE(QFile::copy(QDir(shipped).filePath(QString(row.name) + ".icc"),
                                in(programFolder(), "Targets", QString(row.name) + ".icc")));
    target->SetTargetGammaExt(2.2);
    target->SetTargetName("Untitled.tgt");
    fillTargets();
    // Compares the two file rows alone, as the extra section with the untitled target follows
    // them.
    ASSERT_EQ(rows(popup()).mid(0, 2), QStringList({"LStar-RGB", "sRGB IEC61966-2.1"}));
    for (const Row& row : profiles) {
        SCOPED_TRACE(row.name);
        // Finds the row by its text, which has no ".icc". The extra row that a loaded profile gets
        // keeps the suffix, so the exact match cannot pick that one.
        Popups::TargetPopup_Hit(context, popup(), popup().findText(row.name), row.name);
        EXPECT_EQ(target->GetTargetGamma(), -1) << "a curve, no power law";
        // With 256 points, index i stands for the input i / 255, and the last point is white.
        std::vector<double> points(256);
        for (int chan = 0; chan < 3; ++chan) {
            ASSERT_TRUE(target->GetTargetCurve(chan, points));
            // The tolerance adds a fixed part to 1 % of the value: the fixed part matters near
            // black, where 1 % would be tiny, and at white the sum is 0.011.
            for (const int i : {3, 13, 64, 128, 192, 255})  // 1 %, 5 %, a quarter, ... white
                EXPECT_NEAR(points[size_t(i)], row.curve(i / 255.0), 1e-3 + 0.01 * row.curve(i / 255.0))
                    << chan << " " << i;
        }
        const plugins::IGammaTarget::XYZ white = target->GetTargetWhitePoint();
        // Dividing by the sum gives x and y whatever luminance the white is scaled to.
        const double sum = white.X + white.Y + white.Z;
        EXPECT_NEAR(white.X / sum, row.x, 2e-3);
        EXPECT_NEAR(white.Y / sum, row.y, 2e-3);
        EXPECT_EQ(target->mLuminanceMode(), 0);
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(FilePopupsTest, AnUnreadableTargetShowsTheErrorOnceAndKeepsTheTarget)
{
    writeText(in(programFolder(), "Targets", "Broken.tgt"));
    // A valid file when it is listed, unlike Broken.tgt, so the two rows cover content that cannot
    // be read and a file that has vanished.
    const QString gone = in(preferencesFolder(), "Targets", "Gone.tgt");
    saveTarget(gone, 1.8);
    // Differs from the 1.8 saved in Gone.tgt, so the gamma check below would notice if that file
    // had been loaded after all.
    target->SetTargetGammaExt(2.2);
    target->SetTargetName("Untitled.tgt");
    fillTargets();
    ASSERT_EQ(rows(popup()), QStringList({"Broken", "Gone", "-", "Untitled"}));
    ASSERT_TRUE(QFile::remove(gone));  // removed after the listing

    for (int row : {0, 1}) {
        // One answer for each choice, queued before the choice because the error is shown while
        // TargetPopup_Hit is running.
        calibration.rig.dialogs().enqueue(ui::ScriptedAnswer::pressIndex(0));
        Popups::TargetPopup_Hit(context, popup(), row, popup().itemText(row));
        // The records add up over the loop, so row + 1 means that each choice has shown exactly
        // one error.
        ASSERT_EQ(errors().size(), size_t(row + 1));
        EXPECT_EQ(errors().back().request.message, "Sorry, there was a problem reading the Target file.");
        EXPECT_NEAR(target->GetTargetGamma(), 2.2, 1e-6);
        EXPECT_EQ(target->GetTargetName(), "Untitled");
        EXPECT_EQ(rows(popup()), QStringList({"Broken", "Gone", "-", "Untitled"}));
        // After the failure the popup goes back to the target that is still loaded and does not
        // stay on the row that was chosen.
        EXPECT_EQ(selected(popup()), "Untitled");
    }
}

TEST_F(FilePopupsTest, CurveRows)
{
    // Neither folder: the separator and "Other..." only; a gamma target adds "Untitled".
    target->SetTargetGammaExt(2.2);
    // This fill has to come before the first call of in(), which would create a "Curves" folder.
    fillCurves();
    EXPECT_EQ(rows(popup()), QStringList({"-", "Other...", "-", "Untitled"}));
    EXPECT_EQ(popup().currentIndex(), 3);
    // "Other..." has a separator of its own at row 0, so the extra section begins after the second
    // one, at row 3.
    EXPECT_EQ(state.mFirstOtherCurve, 3);

    const QString film = in(programFolder(), "Curves", "Film.crv");
    saveCurve(film, 1.9);
    writeText(in(preferencesFolder(), "Curves", "readme.txt"));
    // Listed as "Loud", so the suffix is matched without regard to case; readme.txt does not
    // appear.
    writeText(in(preferencesFolder(), "Curves", "Loud.CRV"));
    // Makes the saved file the current curve, so the fill finds it among its rows and needs no
    // extra section.
    ASSERT_EQ(target->OpenCurveFile(film, 0), 0);
    fillCurves();
    EXPECT_EQ(rows(popup()), QStringList({"Film", "Loud", "-", "Other..."}));
    EXPECT_EQ(selected(popup()), "Film");

    // Once this popup has an extra section, a row before it is not remembered.
    calibration.globals->gNewPrefs->SetValue(Popups::kOtherCurveKey, QStringLiteral("before"), true);
    // Setting a gamma replaces the curve from the file, so the current curve is untitled again and
    // the extra section returns.
    target->SetTargetGammaExt(2.2);
    Popups::CurvePopup_SetToCurrentCurve(context, popup());
    EXPECT_EQ(rows(popup()), QStringList({"Film", "Loud", "-", "Other...", "-", "Untitled"}));
    Popups::CurvePopup_Hit(context, popup(), 0, "Film");
    EXPECT_EQ(target->GetTargetGamma(), -1);
    // The untitled row goes with the choice, but the separator that opened the extra section stays
    // behind.
    EXPECT_EQ(rows(popup()), QStringList({"Film", "Loud", "-", "Other...", "-"}));
    EXPECT_EQ(selected(popup()), "Film");
    // The marker is still there: choosing Film, a row before the extra section, has not written
    // the preference.
    EXPECT_EQ(stored("otherCurve"), "before");

    // A curve from elsewhere: an extra row with a POSIX tag, loaded again when chosen.
    const QString away = QDir::home().filePath("elsewhere/Away.crv");
    ASSERT_TRUE(QDir().mkpath(QDir::home().filePath("elsewhere")));
    saveCurve(away, 2.4);
    ASSERT_EQ(target->OpenCurveFile(away, 0), 0);
    Popups::CurvePopup_SetToCurrentCurve(context, popup());
    EXPECT_EQ(rows(popup()).last(), "Away");
    EXPECT_EQ(tags().last(), away);
    // Moves away from the curve first, so that choosing the last row has to load Away.crv again.
    Popups::CurvePopup_Hit(context, popup(), 0, "Film");
    Popups::CurvePopup_Hit(context, popup(), popup().count() - 1, "Away");
    EXPECT_EQ(target->GetCurveName(), "Away");
    // A row of the extra section is remembered by its path, and this replaces the marker.
    EXPECT_EQ(stored("otherCurve"), away);
    EXPECT_TRUE(errors().empty());
}

}  // namespace
}  // namespace zentyr::pages::test
