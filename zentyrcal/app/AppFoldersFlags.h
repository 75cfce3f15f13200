#pragma once
// The fixed folders beside the program (help pages, resources, proofing data, sample profiles),
// the developer's flag file "xyzzy.txt" and the log hooks. Nothing here makes a folder or
// writes a file: the program's folder is read-only once installed, so what would be written
// beside it goes to the program's data folder instead (writableAppFolder).
#include "zentyrcal/app/AppEnvironment.h"
#include "zentyrcal/app/AppState.h"

namespace zentyr::app {

class AppFoldersFlags {
public:
    AppFoldersFlags(const AppEnvironment& environment, AppState& state) : m_env(environment), m_state(state) {}

    void FoldersInit();
    // Sets the globals' debug flags from the flag file and shows which are on.
    void FlagsInit();
    static void LogInit() {}
    static void LogWrite(const QString&, bool, int64_t, int64_t) {}
    // The folder of the program's own resources, looked up again once it has gone.
    base::Folder resourcesFolder();
    // Where the files the program would write into fAppFolder go.
    static QString writableAppFolder();

private:
    QString applicationDir() const;

    const AppEnvironment& m_env;
    AppState& m_state;
    base::Folder m_resources;
};

}  // namespace zentyr::app
