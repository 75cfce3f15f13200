/*
 * Answers the before/after page from the running application, forwarding each request to the
 * application, its environment or the plug-in library when it is made. Display objects go out as
 * proxies from one list, so currentGamma and displayObjects give the same address for the same
 * library object. Displays come back in as store::RecordGamma references and are cast to a plug-in
 * type before their correction is switched. Questions about a profile first turn the display into
 * a file path through profilePathOf.
 */
#include "zentyrcal/app/HostBeforeAfterWorld.h"

#include "common/plugins/PluginDeclarations.h"
#include "platform/colordevice/ColorDevice.h"
#include "platform/display/ScreenPixels.h"
#include "platform/plugin/PluginHost.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/AppUtils.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/app/ShellHost.h"
#include "zentyrcal/app/ZentyrProfileTests.h"
#include "zentyrcal/pages/BeforeAfterTuner.h"

#include "common/ui/WindowPlacement.h"
#include "zentyrcal/proof/SoftProofDialog.h"

namespace zentyr::pages {

// The callbacks hold the application or this object by pointer, so both must outlive the services
// handed out. The two folders are copied here, so a folder set afterwards shows up only in
// services built later.
proof::ProofViewerServices HostBeforeAfterWorld::viewerServices()
{
    proof::ProofViewerServices services;
    services.proofFolder = m_app.fProofFolder.value_or(QString());
    services.workingSpacesFolder = m_app.fWorkingSpacesFolder.value_or(QString());
    services.promptImageFile = [app = &m_app] { return app->DoPromptGetImageFile(); };
    services.displayProfile = [this](const store::RecordGamma& gamma) { return profilePathOf(gamma); };
    services.alert = [app = &m_app](const QString& text) { app->DoAlert(text, false, false, true); };
    services.images = &m_app;
    services.beep = [app = &m_app] { app->DoBeep(); };
    // The alert's own result is dropped; the answer is fDSA as it stands once the alert call has
    // returned.
    services.fullScreenInstructions = [app = &m_app](const QString& text, display::DisplayId display) {
        (void)app->DoScreenCenteredAlert(text, display, true, false, false);
        return app->fDSA;
    };
    services.preferences = preferences();
    return services;
}

// An empty path means either that there is no colour-device service or that the lookup failed; the
// profile checks below pass it on as it is.
QString HostBeforeAfterWorld::profilePathOf(const store::RecordGamma& gamma)
{
    colordevice::ColorDevice* device = m_app.environment().colorDevice;
    return device ? device->profilePath(gamma.GetMonitorHandle()).valueOr(QString()) : QString();
}

std::unique_ptr<BeforeAfterTuner> HostBeforeAfterWorld::newTuner()
{
    return zentyrTuner(*m_app.environment().displays, *m_app.environment().colorDevice);
}

plugins::GammaObject* HostBeforeAfterWorld::proxyOf(ZPObject* object)
{
    if (!object)
        return nullptr;
    // Comparing addresses is enough to identify an object: each proxy keeps a reference, so a
    // listed object is not freed and its address cannot pass to another one. The list holds
    // pointers to the proxies, so addresses already given out stay valid when it grows.
    for (const auto& proxy : m_proxies)
        if (proxy->object() == object)
            return proxy.get();
    plugin::PluginHost* host = m_app.environment().globals.host();
    if (!host)
        return nullptr;
    // ObjectRef takes over a reference, but the pointer passed in is only borrowed, so one has to
    // be added first.
    plugin::PluginHost::retain(object);  // the proxy keeps its own reference
    m_proxies.push_back(std::make_unique<plugins::GammaObject>(*host, plugin::ObjectRef(object)));
    return m_proxies.back().get();
}

store::RecordGamma* HostBeforeAfterWorld::currentGamma() { return proxyOf(m_app.environment().globals.gGamma.get()); }

std::vector<store::RecordGamma*> HostBeforeAfterWorld::displayObjects()
{
    app::Globals& g = m_app.environment().globals;
    plugin::PluginHost* host = g.host();
    std::vector<store::RecordGamma*> objects;
    if (!host || !g.gGammaTracker)
        return objects;
    namespace d = plugins::declarations;
    ZPObject* tracker = g.gGammaTracker.get();
    auto count = reinterpret_cast<int32_t (*)(ZPObject*)>(host->findMethod(tracker, d::kGetCount));
    auto first = reinterpret_cast<ZPObject* (*)(ZPObject*)>(host->findMethod(tracker, d::kGetFirstGammaObject));
    auto next =
        reinterpret_cast<ZPObject* (*)(ZPObject*, ZPObject*)>(host->findMethod(tracker, d::kGetNextGammaObject));
    if (!count || !first || !next)
        return objects;
    const int32_t displays = count(tracker);
    plugin::ObjectRef walk(first(tracker));  // the library added a reference
    // Both the count and a null object end the walk. With a count of 2, the first pass stores the
    // first object and steps to the second, the next pass stores that one and steps once more, and
    // the bound then stops the loop before that last result is used.
    for (int32_t i = 0; i < displays && walk; ++i) {
        if (store::RecordGamma* proxy = proxyOf(walk.get()))
            objects.push_back(proxy);
        // The next object is fetched before the assignment lets go of the current one, so the
        // library steps from an object that is still referenced.
        walk = plugin::ObjectRef(next(tracker, walk.get()));
    }
    return objects;
}

void HostBeforeAfterWorld::GammaOn(store::RecordGamma& gamma)
{
    // A record that is not a library proxy is left alone without any report; GammaOff does the
    // same.
    if (auto* object = dynamic_cast<plugins::GammaObject*>(&gamma))
        object->GammaOn();
}

void HostBeforeAfterWorld::GammaOff(store::RecordGamma& gamma)
{
    if (auto* object = dynamic_cast<plugins::GammaObject*>(&gamma))
        object->GammaOff();
}

void HostBeforeAfterWorld::SetLinear(store::RecordGamma& gamma)
{
    // The cast is to the interface, so any IGamma is accepted here, while GammaOn and GammaOff
    // need a GammaObject.
    if (auto* object = dynamic_cast<plugins::IGamma*>(&gamma))
        (void)object->SetLinear();
}

bool HostBeforeAfterWorld::IsZentyrTuneableProfile(const store::RecordGamma& gamma)
{
    return app::profileMarksOfFile(profilePathOf(gamma)).tuneable();
}

bool HostBeforeAfterWorld::profileHasOurTag(const store::RecordGamma& gamma)
{
    return app::profileMarksOfFile(profilePathOf(gamma)).privateTag;
}

int HostBeforeAfterWorld::AppFlavor() { return app::Utils::AppFlavor(m_app.environment().globals); }

QRect HostBeforeAfterWorld::displayBounds(display::DisplayId display)
{
    display::DisplayServices* displays = m_app.environment().displays;
    if (!displays)
        return {};
    const base::Result<display::DisplayInfo> info = displays->display(display);
    // The service gives bounds in device pixels and the page gets logical ones; an unknown display
    // gives an empty rectangle.
    return info ? display::logicalFromDevice(info.value().bounds) : QRect();
}

store::Preferences* HostBeforeAfterWorld::preferences() { return m_app.environment().globals.gNewPrefs.get(); }

void HostBeforeAfterWorld::DisplayHelpFile(const QString& name)
{
    if (app::ShellHost* shell = m_app.environment().shell)
        shell->displayHelpFile(name);
}

void HostBeforeAfterWorld::DoBeep() { m_app.DoBeep(); }

bool HostBeforeAfterWorld::WindowIsOnThisDevice(const QWidget* window, display::DisplayId display)
{
    ui::WindowPlacement* placement = m_app.environment().placement;
    return placement && window && placement->WindowIsOnThisDevice(window, display);
}

void HostBeforeAfterWorld::WarnAllSkippedFiles()
{
    // The cast gives null when no dialog is open or when it is of another type, and the call then
    // does nothing.
    if (auto* preview = dynamic_cast<proof::SoftProofDialog*>(m_app.fSoftProofDialog.data()))
        preview->WarnAllSkippedFiles();
}

}  // namespace zentyr::pages
