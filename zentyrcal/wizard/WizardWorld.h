#pragma once
// What the page order, the step-list header and the shortcuts popup read and change beyond
// WizardApp: the tracker's display objects in their order and the few application steps the
// rules call on the way; the records of the run are WizardApp's. HostWizardWorld answers it
// from the globals and the calibration library; tests use a double.
#include "common/store/records/DisplayInfo.h"
#include "common/store/records/RecordGamma.h"
#include "zentyrcal/wizard/WizardAppAnswers.h"

#include <array>
#include <cstdint>

namespace zentyr::app {

class WizardWorld {
public:
    virtual ~WizardWorld() = default;

    // Display objects of the tracker (LutorixTracker.GetCount, its objects by index).
    virtual int displayCount() const = 0;
    // nullptr past the end.
    virtual store::RecordGamma* display(int index) = 0;
    virtual int currentDisplayIndex() const = 0;
    // Globals.gGamma; nullptr when there is none.
    virtual store::RecordGamma* currentDisplay() = 0;
    // SetCurrentGammaObject, gGamma refreshed and the main window centred on that display.
    virtual void makeDisplayCurrent(int index) = 0;
    // Lutorix.mAmbientLight of the current display object.
    virtual int64_t ambientLightMode() const = 0;
    // Utils.isBrightnessMeasurementNecessary over the displays to be matched.
    virtual bool brightnessMeasurementNecessary(const std::array<bool, 6>& matchMonitor) = 0;

    virtual void DoRoomLightSwitch() = 0;
    // The preference "SoftproofAtStartup".
    virtual bool softproofAtStartup() const = 0;
    // The last index of the before/after page's built-in proof images (WizardProofer.fMatrixFiles).
    virtual int lastProofImage() const = 0;
    // TGT_RecalibrationSettings.SetRadio.
    virtual void selectRecalibrationAction(int index) = 0;
    virtual void AllowEventsFor(int ticks) = 0;
};

// A value of the world's current display in the application's records; the default when there
// is no current display, the nil-object error when there are no records.
inline QString currentRecordValue(WizardWorld& world, WizardApp& wizard, const QString& key,
                                  const QString& defaultValue = {})
{
    const store::RecordGamma* gamma = world.currentDisplay();
    return gamma ? requireDisplayRecords(wizard).GetValue(*gamma, key, defaultValue) : defaultValue;
}

}  // namespace zentyr::app
