/*
 * Holds the lookups shared by the page worlds, each with its own answer to a missing object: null
 * for the current display, an exception for the display records and a do-nothing object for the
 * reports.
 */
#include "zentyrcal/app/HostWorldParts.h"

#include "common/net/ShareInfo.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/app/RuntimeExceptions.h"

namespace zentyr::pages::host {
namespace {

class NoReports : public net::ShareInfo {
public:
    void SetError(int64_t, const QString&, const QString&, const QString&, const QStringList&,
                  const QStringList&) override
    {
    }
    void WriteFile(const QString&) override {}
    std::optional<QString> FindXML() override { return std::nullopt; }
    QString SendXML(const std::optional<QString>&, bool) override { return {}; }
};

}  // namespace

plugins::IGamma* currentGamma(app::App& application, std::optional<plugins::GammaObject>& proxy)
{
    app::Globals& globals = application.environment().globals;
    // Cleared first so that the caller's proxy does not keep the former object when there is no
    // current one. The returned pointer leads into the caller's optional and ends with the next
    // call on it.
    proxy.reset();
    if (!globals.gGamma)
        return nullptr;
    return &proxy.emplace(globals.gammaObject());
}

store::DisplayInfo& records(app::App& application)
{
    store::DisplayInfo* records = application.environment().globals.displayInfo();
    if (!records)
        throw app::RuntimeException(app::ExceptionKind::NilObject, "there are no display records");
    return *records;
}

net::ShareInfo& reports(app::App& application)
{
    // Static, so the returned reference outlives the call; sharing it is harmless because the
    // class has no state.
    static NoReports none;
    net::ShareInfo* reports = application.environment().reports;
    return reports ? *reports : none;
}

}  // namespace zentyr::pages::host
