#pragma once
// The program's side of the target save pane: the application's target-file library and its
// dialog context.
#include "zentyrcal/wizard/TargetSaveWorld.h"

namespace zentyr::app {
class App;
}

namespace zentyr::pages {

class HostTargetSaveWorld : public TargetSaveWorld {
public:
    explicit HostTargetSaveWorld(app::App& application) : m_app(application) {}

    // Without the library's operations the write fails with the proxies' missing-member code.
    int32_t SaveTargetFile(const QString& path) override;
    void flashTeenyWindow() override;
    int32_t saveTakingLibraryReports(const std::function<int32_t()>& save, QStringList& reports) override;

private:
    app::App& m_app;
};

}  // namespace zentyr::pages
