// Target and curve files of the current display object, written and read by the real
// calibration library on the simulated displays, through the scripted dialogs.
#include "zentyrcal/app/AppTargetFiles.h"
#include "common/plugins/GammaObject.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "tests/zentyrcal/app/GlobalsFixture.h"
#include "tests/zentyrcal/tools/CurveWindowWorld.h"
#include "tests/zentyrcal/tools/InformationDoubles.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/AppGamma.h"
#include "zentyrcal/tools/ToolWindows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <iterator>

using namespace zentyr;
using namespace zentyr::test;

namespace {

class AppTargetFilesTest : public GlobalsFixture {
protected:
    void SetUp() override
    {
        GlobalsFixture::SetUp();
        globals = startGlobals();
        library = std::make_unique<app::HostTargetFileLibrary>(*globals, host);
        gamma = std::make_unique<app::HostAppGamma>(*globals, host);
        app::AppEnvironment env{*globals, dialogs, rig.clock()};
        env.gamma = gamma.get();
        env.targetFiles = library.get();
        app = std::make_unique<app::App>(env);
        preferencesFolder = store::PreferencesUtils::GetFolderItemForPreferencesFolder("Orvanta", "ZentyrCal").value();
    }
    void TearDown() override
    {
        EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("\n").toStdString();
        GlobalsFixture::TearDown();
    }
    QString otherTarget() const { return globals->gNewPrefs->GetValue("otherTarget"); }
    const ui::DialogRequest& last() const { return dialogs.shown().back(); }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The lines under the error dialogs whose message begins so (where and what).
    QStringList errorDetails(const QString& message) const
    {
        QStringList details;
        for (const ui::DialogRequest& request : dialogs.shown())
            if (request.kind == ui::DialogKind::Error && request.message.startsWith(message))
                details << request.details.value(0);
        return details;
    }

    std::unique_ptr<app::Globals> globals;
    std::unique_ptr<app::HostTargetFileLibrary> library;
    std::unique_ptr<app::HostAppGamma> gamma;
    std::unique_ptr<app::App> app;
    QString preferencesFolder;
};

TEST_F(AppTargetFilesTest, ASavedTargetOpensAgainAndEachNamesTheFileInOtherTarget)
{
    const QString targets = preferencesFolder + "/Targets";
    QDir(targets).removeRecursively();
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    app->SaveTarget();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(last().kind, ui::DialogKind::SaveFile);
    EXPECT_EQ(last().title, "Save Target File");
    EXPECT_EQ(last().directory, targets);
    EXPECT_TRUE(QFileInfo(targets).isDir()) << "made before the dialog";
    EXPECT_EQ(last().defaultText, targets + "/Untitled.tgt");
    EXPECT_EQ(last().fileTypes, app::targetFileTypes());
    const QString saved = targets + "/Untitled.tgt";
    EXPECT_TRUE(QFileInfo(saved).size() > 0);
    EXPECT_EQ(otherTarget(), saved);

    globals->gNewPrefs->SetValue(QStringLiteral("otherTarget"), QString(), true);
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault().typing(saved));
    app->OpenTarget();
    ASSERT_EQ(dialogs.shown().size(), 2u) << "no error";
    EXPECT_EQ(last().kind, ui::DialogKind::OpenFile);
    EXPECT_EQ(last().fileTypes, app::targetFileTypes());
    EXPECT_EQ(otherTarget(), saved);
}

TEST_F(AppTargetFilesTest, AFailedReadIsReportedAndStillStoredAFailedWriteIsNotStored)
{
    const QString broken = preferencesFolder + "/broken.tgt";
    write(broken, "not a target");
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault().typing(broken));
    for (int i = 0; i < 3; ++i)
        dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    app->OpenTarget();
    EXPECT_TRUE(shownMessages(1).contains("Sorry, there was a problem reading the Target file."))
        << shownMessages(1).join(" | ").toStdString();
    EXPECT_TRUE(errorDetails("Sorry, there was a problem reading the Target file.").contains("App-OpenTargetFile "));
    EXPECT_EQ(otherTarget(), broken);
}

TEST_F(AppTargetFilesTest, AFailedTargetWriteLeavesOtherTargetAsItWas)
{
    globals->gNewPrefs->SetValue(QStringLiteral("otherTarget"), QStringLiteral("/kept.tgt"), true);
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault().typing(preferencesFolder + "/no such folder/a.tgt"));
    for (int i = 0; i < 3; ++i)
        dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    app->SaveTarget();
    EXPECT_TRUE(errorDetails("Sorry, there was a problem writing the Target file.").contains("App-SaveTarget "))
        << shownMessages(1).join(" | ").toStdString();
    EXPECT_EQ(otherTarget(), "/kept.tgt");
}

TEST_F(AppTargetFilesTest, CurvesAreSavedInTheirFolderAndAFailedWriteReturnsTheFailure)
{
    const QString curves = preferencesFolder + "/Curves";
    QString name = "before", path = "before";
    dialogs.enqueue(ui::ScriptedAnswer::pressCancel());
    EXPECT_EQ(app->SaveCurve(name, path), 2);
    EXPECT_EQ(name, "before");
    EXPECT_EQ(last().title, "Save Curve File");
    EXPECT_EQ(last().directory, curves);
    EXPECT_EQ(last().defaultText, curves + "/Untitled.crv");
    EXPECT_EQ(last().fileTypes, QStringList{"Curve File (*.crv)"});

    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    EXPECT_EQ(app->SaveCurve(name, path), 1);
    EXPECT_EQ(name, "Untitled.crv");
    EXPECT_EQ(path, curves + "/Untitled.crv");
    EXPECT_GT(QFileInfo(path).size(), 0);
    EXPECT_EQ(otherTarget(), "") << "a curve save writes no preference";

    dialogs.enqueue(ui::ScriptedAnswer::pressDefault().typing(curves + "/no such folder/b.crv"));
    for (int i = 0; i < 3; ++i)
        dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    name = path = "before";
    EXPECT_EQ(app->SaveCurve(name, path), app::AppTargetFiles::kCurveNotWritten);
    EXPECT_EQ(path, "before");
    EXPECT_TRUE(errorDetails("Sorry, there was a problem writing the Target file.").contains("App-SaveCurve "));
}

// A write the library cannot make (a folder stands under the file's name) is told in one box,
// the program's, in the library's words: the file and the cause.
TEST_F(AppTargetFilesTest, AFailedWriteSaysWhyInOneBox)
{
    const struct {
        const char* name;
        QString file;
        const char* source;
        std::function<void()> save;
    } cases[] = {
        {"a target", preferencesFolder + "/Targets/Studio.tgt", "App-SaveTarget ", [this] { app->SaveTarget(); }},
        {"a curve", preferencesFolder + "/Curves/Studio.crv", "App-SaveCurve ",
         [this] {
             QString name, path;
             EXPECT_EQ(app->SaveCurve(name, path), app::AppTargetFiles::kCurveNotWritten);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir().mkpath(c.file + "/kept"));
        const size_t before = dialogs.shown().size();
        dialogs.enqueue(ui::ScriptedAnswer::pressDefault().typing(c.file));
        dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
        c.save();
        std::vector<ui::DialogRequest> errors;
        std::copy_if(dialogs.shown().begin() + std::ptrdiff_t(before), dialogs.shown().end(),
                     std::back_inserter(errors),
                     [](const ui::DialogRequest& request) { return request.kind == ui::DialogKind::Error; });
        ASSERT_EQ(errors.size(), 1u) << "one failure, one box";
        EXPECT_EQ(errors[0].message,
                  "Sorry, there was a problem writing the Target file. " + c.file + " is a folder, not a regular file");
        EXPECT_TRUE(errors[0].details.value(0).contains(c.source)) << errors[0].details.join('\n').toStdString();
        EXPECT_TRUE(QFileInfo(c.file + "/kept").isDir());
    }
}

TEST_F(AppTargetFilesTest, OpeningACurveRefreshesOnlyTheOpenToolWindows)
{
    QString name, path;
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    ASSERT_EQ(app->SaveCurve(name, path), 1);

    int infos = 0, editors = 0;
    test::InformationWorld informationWorld;
    informationWorld.displays.add("Studio");
    auto* info = new tools::Information(informationWorld.services());
    test::CurveWindowWorld curveWindows;
    auto* editor = tools::newCurvesEdit(curveWindows.kit);
    QObject::connect(info, &tools::Information::infoSet, [&] { ++infos; });
    QObject::connect(editor, &tools::CurvesEdit::graphsSet, [&] { ++editors; });
    globals->gInfo = info;
    globals->gCurvesEdit = editor;  // the tone-curve window is closed
    app->OpenCurveFile(path);
    EXPECT_EQ(infos, 1);
    EXPECT_EQ(editors, 1);
    EXPECT_TRUE(globals->gCurves.isNull()) << "a closed window is not made";
    delete info;
    delete editor;
}

TEST_F(AppTargetFilesTest, AProfileOpenedAsATargetIsForTheLibraryToDecide)
{
    const QString printer = QCoreApplication::applicationDirPath() + "/Sample Profiles/Orvanta Glossy Photo.icc";
    ASSERT_TRUE(QFileInfo::exists(printer));
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault().typing(printer));
    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    app->OpenTarget();
    // A printer profile is refused, in one box that says why.
    EXPECT_EQ(shownMessages(1),
              QStringList{"Sorry, there was a problem reading the Target file.\n"
                          "This application only opens display profiles."})
        << shownMessages(1).join(" | ").toStdString();
}

TEST(UntitledTargetName, WithoutItsExtension)
{
    EXPECT_EQ(app::AppTargetFiles::GetUntitledTargetNameOnly({}), "Untitled");
}

}  // namespace
