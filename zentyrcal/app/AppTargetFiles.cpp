/*
 * Opens and saves target and curve files: a dialog yields a path, the library does the reading or
 * writing, and the outcome decides what is refreshed or remembered. AppTargetFiles sends each
 * operation through runTellingFailureOnce, so a failure is reported in one place and callers only
 * look at the code, where 0 means success. HostTargetFileLibrary is the side that talks to the
 * plugin host, looking its members up by their declaration text. A cancelled dialog shows as an
 * empty path or file list and ends the operation before the library is touched.
 */
#include "zentyrcal/app/AppTargetFiles.h"

#include "common/base/Utils.h"
#include "common/plugins/PluginDeclarations.h"
#include "common/plugins/ProxyCodes.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/texts/App.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/ui/ErrorDisplay.h"
#include "common/ui/TeenyWindow.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/app/GlobalsToolWindows.h"
#include "zentyrcal/app/HostCallback.h"
#include "zentyrcal/pagekit/FileTypes.h"
#include "zentyrcal/pagekit/Popups.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace zentyr::app {
namespace {

namespace d = plugins::declarations;

// The host finds the method by this text, so each string has to match the library's declaration.
const char* declarationOf(TargetFileOperation operation)
{
    switch (operation) {
    case TargetFileOperation::OpenTarget: return "OpenTargetFile( target As CTintaraTarget ) As Integer";
    case TargetFileOperation::OpenCurve: return "OpenCurveFile( target As CTintaraTarget ) As Integer";
    case TargetFileOperation::SaveTarget: return "SaveTargetFile( target As CTintaraTarget ) As Integer";
    case TargetFileOperation::SaveCurve: return "SaveCurveFile( target As CTintaraTarget ) As Integer";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

// Only load asks for this, with one of the two open operations; the saves pass their own source
// names.
const char* sourceOf(TargetFileOperation operation)
{
    return operation == TargetFileOperation::OpenTarget ? "App-OpenTargetFile" : "App-OpenCurveFile";
}

}  // namespace

// Looks up both members and creates the target before calling anything, so a missing piece gives
// kMemberMissing with no half-done operation. The target and the path string live in local
// references that last until the call has returned.
int32_t HostTargetFileLibrary::run(TargetFileOperation operation, const QString& path)
{
    const plugin::Member<int32_t(ZPObject*)> call(m_host, d::kLutorixClass, declarationOf(operation));
    const plugin::Member<void(ZPString*, int32_t)> setSpec(m_host, d::kTintaraTargetClass, d::kSetFSSpec);
    const plugin::ObjectRef target(m_host.newInstance(d::kTintaraTargetClass));
    if (!call || !setSpec || !target || !m_globals.gGamma)
        return plugins::kMemberMissing;
    // Kept in a named variable because the string_view below only points at its bytes.
    const QByteArray text = path.toUtf8();
    const plugin::StringRef spec(std::string_view(text.constData(), size_t(text.size())));
    setSpec(target.get(), spec.get(), 0);  // POSIX: on Linux ":" is a file-name character
    return call(m_globals.gGamma.get(), target.get());
}

// Finds the preferences folder first and passes its failure on unchanged; otherwise "Targets"
// becomes the preferences folder's path followed by "/Targets".
base::Result<QString> preferencesChildFolder(const QString& name)
{
    const base::Result<QString> preferences = store::PreferencesUtils::GetFolderItemForPreferencesFolder(
        texts::App::kCompanyName(), base::Utils::GetApplicationNameForPrefsFolder());
    if (!preferences.ok())
        return preferences;
    const QString folder = QDir(preferences.value()).filePath(name);
    std::error_code failure;
    // A folder that already exists is no error here, and the error_code overload reports a failure
    // by value instead of throwing.
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder).toStdString()), failure);
    if (failure)
        return base::Result<QString>::failure(failure.value(),
                                              "cannot make " + folder.toStdString() + ": " + failure.message());
    return folder;
}

QStringList targetFileTypes() { return dialogFiltersFor(FileTypeTarget::All()); }

QStringList curveFileTypes() { return dialogFiltersFor(FileTypeCurve::All()); }

void refreshTargetWindows(Globals& globals)
{
    for (const tools::ToolWindow window :
         {tools::ToolWindow::Information, tools::ToolWindow::Curves, tools::ToolWindow::CurvesEdit})
        GlobalsToolWindows::refreshWindow(globals, window);
}

void AppTargetFiles::OpenTarget()
{
    ui::OpenFileRequest request;
    request.kind = -1;  // everything: the filters choose
    request.fileTypes = targetFileTypes();
    const ui::OpenFileAnswer answer = m_env.dialogs.openFile(request);
    // Empty means there is nothing to open, so the stored target stays as it was. Otherwise only
    // the first file is used, even if more are returned.
    if (answer.files.isEmpty())
        return;
    const QString path = answer.files.constFirst();
    OpenTargetFile(path);
    flashTeenyWindow();
    storeOtherTarget(path);  // also after a failed read
}

void AppTargetFiles::load(TargetFileOperation operation, const QString& path)
{
    // Any code but 0 is a failure that has already been told, so the open windows are left
    // unrefreshed.
    if (runTellingFailureOnce(operation, path, texts::Vosk3_10_Strings::IDS_ErrTargetRead(), sourceOf(operation)))
        return;
    refreshTargetWindows(m_env.globals);
}

QString AppTargetFiles::askWhereToSave(const QString& title, const QString& folder, const QString& name,
                                       const QStringList& fileTypes)
{
    // The folder is made while the request is being built; if that fails the dialog gets an empty
    // folder and still opens.
    return m_env.dialogs.saveFile({title, filesFolder(folder), name, fileTypes}).file;
}

void AppTargetFiles::SaveTarget()
{
    const QString path = askWhereToSave(texts::Vosk3_10_Strings::IDS_SaveTargetPrompt(), QStringLiteral("Targets"),
                                        texts::Vosk3_10_Strings::IDS_UntitledTarget(), targetFileTypes());
    if (path.isEmpty())
        return;
    // The code is kept rather than tested at once, because the teeny window flashes after a failed
    // write too.
    const int32_t code = runTellingFailureOnce(TargetFileOperation::SaveTarget, path,
                                               texts::Vosk3_10_Strings::IDS_ErrTargetWrite(), "App-SaveTarget");
    flashTeenyWindow();
    // Only a file that was written: the target popup offers what "otherTarget" names.
    if (!code)
        storeOtherTarget(path);
}

// Both outputs are set only after the write succeeded: choosing "/tmp/a.crv" gives path
// "/tmp/a.crv", name "a.crv" and the result 1.
int64_t AppTargetFiles::SaveCurve(QString& name, QString& path)
{
    const QString chosen = askWhereToSave(texts::Vosk3_10_Strings::IDS_SaveCurvePrompt(), QStringLiteral("Curves"),
                                          texts::Vosk3_10_Strings::IDS_UntitledCurve(), curveFileTypes());
    if (chosen.isEmpty())
        return 2;
    if (runTellingFailureOnce(TargetFileOperation::SaveCurve, chosen, texts::Vosk3_10_Strings::IDS_ErrTargetWrite(),
                              "App-SaveCurve"))
        return kCurveNotWritten;  // the caller must not take an unwritten file for a curve
    path = chosen;
    name = QFileInfo(chosen).fileName();
    return 1;
}

QString AppTargetFiles::GetUntitledTargetNameOnly(const QString& language)
{
    return pages::Popups::UntitledTargetNameOnly(language);
}

int32_t AppTargetFiles::run(TargetFileOperation operation, const QString& path)
{
    // With no library set, the answer is an error code instead of a call through a null pointer.
    return m_env.targetFiles ? m_env.targetFiles->run(operation, path) : plugins::kMemberMissing;
}

int32_t AppTargetFiles::runTellingFailureOnce(TargetFileOperation operation, const QString& path,
                                              const QString& message, const char* source)
{
    // The operation is passed as a callable so that the helper can surround it with the taking of
    // library reports. The lambda refers to this method's parameters and must not be kept beyond
    // the call.
    return ui::callTellingFailureOnce(m_env.dialogs, &takingLibraryReports, [&] { return run(operation, path); },
                                      {message, QString::fromLatin1(source), {}, m_env.globals.currentDisplayId()});
}

QString AppTargetFiles::filesFolder(const QString& name) const
{
    // The reason for a failure is dropped here; callers see only an empty string.
    return preferencesChildFolder(name).valueOr(QString());
}

void AppTargetFiles::flashTeenyWindow()
{
    // Purely visual, so it is skipped when there is no dialog context to show it in.
    if (m_env.dialogContext)
        ui::flashTeenyWindow(*m_env.dialogContext);
}

void AppTargetFiles::storeOtherTarget(const QString& path)
{
    // Without preferences the path is simply not remembered; the open or save itself still counts.
    if (m_env.globals.gNewPrefs)
        m_env.globals.gNewPrefs->SetValue(QString::fromLatin1(pages::Popups::kOtherTargetKey), path, true);
}

}  // namespace zentyr::app
