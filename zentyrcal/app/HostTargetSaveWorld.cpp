/*
 * Writes the target file through the application's target-file library and offers a wrapper that
 * runs a given save while the library's reports go into the caller's list.
 */
#include "zentyrcal/app/HostTargetSaveWorld.h"

#include "common/plugins/ProxyCodes.h"
#include "common/ui/TeenyWindow.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/AppTargetFiles.h"
#include "zentyrcal/app/HostCallback.h"

namespace zentyr::pages {

int32_t HostTargetSaveWorld::SaveTargetFile(const QString& path)
{
    app::TargetFileLibrary* library = m_app.environment().targetFiles;
    return library ? library->run(app::TargetFileOperation::SaveTarget, path) : plugins::kMemberMissing;
}

void HostTargetSaveWorld::flashTeenyWindow()
{
    // Without a dialog context nothing is flashed, and the caller is not told.
    if (const ui::DialogContext* context = m_app.environment().dialogContext)
        ui::flashTeenyWindow(*context);
}

int32_t HostTargetSaveWorld::saveTakingLibraryReports(const std::function<int32_t()>& save, QStringList& reports)
{
    return app::takingLibraryReports(save, reports);
}

}  // namespace zentyr::pages
