/*
 * Fills a services struct for the proof viewer from the application: folder paths are copied once,
 * while the image prompt and the profile lookup are callbacks that go back to the application when
 * called.
 */
#include "zentyrcal/pages/HostBeforeAfterWorld.h"

#include "platform/colordevice/ColorDevice.h"
#include "zentyrcal/app/App.h"

namespace zentyr::pages {

proof::ProofViewerServices HostBeforeAfterWorld::viewerServices()
{
    proof::ProofViewerServices services;
    services.proofFolder = m_app.fProofFolder.value_or(QString());
    services.workingSpacesFolder = m_app.fWorkingSpacesFolder.value_or(QString());
    // Both callbacks hold a plain pointer to the application, so it must outlive the returned
    // struct.
    services.promptImageFile = [app = &m_app] { return app->DoPromptGetImageFile(); };
    services.displayProfile = [app = &m_app](const store::RecordGamma& gamma) {
        colordevice::ColorDevice* device = app->environment().colorDevice;
        if (!device)
            return QString();
        // A failed lookup gives an empty path, the same answer as having no colour device.
        const base::Result<QString> path = device->currentProfile(gamma.GetDeviceUUIDString());
        return path.valueOr(QString());
    };
    return services;
}

}  // namespace zentyr::pages
