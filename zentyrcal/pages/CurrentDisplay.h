#pragma once
// The pages' view of the wizard's current display object, as a display and as a target, and
// of the tracker's displays.
#include "common/plugins/GammaObject.h"
#include "common/plugins/GammaTarget.h"
#include "platform/plugin/PluginHost.h"
#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardSheet.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zentyr::pages {

// None without a sheet, a plug-in host or a current display object.
inline std::optional<plugins::GammaObject> currentDisplay(app::WizardApp& wizard)
{
    const app::LibraryObjects library = wizard.library();
    if (!library.host || !library.display)
        return std::nullopt;
    return plugins::GammaObject(*library.host, library.display);
}

inline std::optional<plugins::GammaObject> currentDisplay(app::WizardSheet* sheet)
{
    return sheet ? currentDisplay(sheet->app()) : std::nullopt;
}

inline std::optional<plugins::GammaTargetObject> currentTarget(app::WizardSheet* sheet)
{
    if (!sheet)
        return std::nullopt;
    const app::LibraryObjects library = sheet->app().library();
    if (!library.host || !library.display)
        return std::nullopt;
    return std::optional<plugins::GammaTargetObject>(std::in_place, *library.host, library.display);
}

// The tracker's display objects in position order; none without a plug-in host or tracker.
inline std::vector<plugins::GammaObject> trackerDisplays(app::WizardApp& wizard)
{
    const app::LibraryObjects library = wizard.library();
    return library.host ? plugins::GammaObject::trackerObjects(*library.host, library.tracker.get())
                        : std::vector<plugins::GammaObject>{};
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
