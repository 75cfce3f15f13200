#pragma once
// The display set-up pages' view of the wizard's current display object.
#include "common/plugins/GammaObject.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/app/WizardApp.h"
#include "zentyrcal/app/WizardSheet.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace zentyr::pages {

// None without a sheet, a plug-in host or a current display object.
inline std::optional<plugins::GammaObject> currentDisplay(app::WizardSheet* sheet)
{
    app::Globals* g = sheet ? &sheet->app().globals() : nullptr;
    if (!g || !g->host() || !g->gGamma)
        return std::nullopt;
    return plugins::GammaObject(*g->host(), g->gGamma);
}

// For a step that stores into the display: without one it fails to its caller, naming the page.
inline plugins::GammaObject currentGamma(app::WizardSheet* sheet, const char* page)
{
    std::optional<plugins::GammaObject> display = currentDisplay(sheet);
    if (!display)
        throw std::runtime_error(std::string(page) + ": there is no current display object");
    return *display;
}

}  // namespace zentyr::pages
