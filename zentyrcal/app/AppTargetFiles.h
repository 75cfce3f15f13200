#pragma once
// Target files (".tgt") and curve files (".crv") of the current display object: open and save
// through the dialog service, the files written and read by the calibration library through a
// fresh CTintaraTarget each time (TargetFileLibrary). Paths reach the library as POSIX paths in
// UTF-8 (path style 0), and "otherTarget" keeps the same form. A target's location is stored
// there after every open, and after a save only once the file was written whole.
#include "common/base/Result.h"
#include "zentyrcal/app/AppEnvironment.h"

#include <QString>

#include <cstdint>

namespace zentyr::plugin {
class PluginHost;
}

namespace zentyr::app {

enum class TargetFileOperation { OpenTarget, OpenCurve, SaveTarget, SaveCurve };

// The library's side: a new CTintaraTarget at the path, handed to the current display
// object's operation (Lutorix.OpenTargetFile and its kin).
class TargetFileLibrary {
public:
    virtual ~TargetFileLibrary() = default;
    /// 0 or the library's error code.
    virtual int32_t run(TargetFileOperation operation, const QString& path) = 0;
};

class HostTargetFileLibrary : public TargetFileLibrary {
public:
    HostTargetFileLibrary(Globals& globals, plugin::PluginHost& host) : m_globals(globals), m_host(host) {}
    int32_t run(TargetFileOperation operation, const QString& path) override;

private:
    Globals& m_globals;
    plugin::PluginHost& m_host;
};

// The preferences folder's child of that name (~/.config/Orvanta/ZentyrCal/Targets), made
// when missing; the failure carries the system's error code.
base::Result<QString> preferencesChildFolder(const QString& name);

// The dialog filters of the two file kinds (FileTypeTarget.All, FileTypeCurve.All).
QStringList targetFileTypes();
QStringList curveFileTypes();

class AppTargetFiles {
public:
    explicit AppTargetFiles(const AppEnvironment& environment) : m_env(environment) {}

    void OpenTarget();
    void OpenTargetFile(const QString& path) { load(TargetFileOperation::OpenTarget, path); }
    void OpenCurveFile(const QString& path) { load(TargetFileOperation::OpenCurve, path); }
    void SaveTarget();
    // 2 when the dialog was cancelled, 1 once written (with the file's name and path),
    // kCurveNotWritten after a failed write, once the error was shown; name and path change
    // only on 1.
    int64_t SaveCurve(QString& name, QString& path);
    static constexpr int64_t kCurveNotWritten = 0;
    static QString GetUntitledTargetNameOnly(const QString& language);

private:
    // Loads the file and, when that worked, refreshes the open tool windows that show the target.
    void load(TargetFileOperation operation, const QString& path);
    int32_t run(TargetFileOperation operation, const QString& path);
    // The operation with what the library says of its failure taken into the one box that tells
    // it (message, source), not shown in a box of its own before it.
    int32_t runTellingFailureOnce(TargetFileOperation operation, const QString& path, const QString& message,
                                  const char* source);
    // The save dialog in the preferences folder's child of that name, made before it opens;
    // empty after Cancel.
    QString askWhereToSave(const QString& title, const QString& folder, const QString& name,
                           const QStringList& fileTypes);
    // The preferences folder's child, made when missing; empty when it cannot be made.
    QString filesFolder(const QString& name) const;
    void flashTeenyWindow();
    void storeOtherTarget(const QString& path);

    const AppEnvironment& m_env;
};

// Refreshes the information, tone-curve and curve-editor windows that are open, in that order.
void refreshTargetWindows(Globals& globals);

}  // namespace zentyr::app
