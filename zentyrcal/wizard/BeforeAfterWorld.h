#pragma once
// What the before/after page reaches outside the wizard: the proof viewer's folders, display
// profiles and image prompt; the tuning of a display (ZentyrTune); the display objects and
// their correction switch; the program mode, the preferences of the remembered answers, the
// help pages and the menu bar. HostBeforeAfterWorld answers it from App; tests use a double.
#include "common/store/records/RecordGamma.h"
#include "zentyrcal/pagekit/TuneValuesTag.h"
#include "zentyrcal/wizard/ProofViewerServices.h"

#include <QRect>

#include <memory>
#include <vector>

class QMenuBar;
class QWidget;

namespace zentyr::store {
class Preferences;
}

namespace zentyr::pages {

// The calls the page makes on its ZentyrTune (the page's mTuner); each status is 0 or the
// status of the step that failed.
class BeforeAfterTuner {
public:
    virtual ~BeforeAfterTuner() = default;
    virtual void InitFromProfile(const store::RecordGamma& gamma) = 0;
    virtual double GetGammaMin() const = 0;
    virtual double GetGammaMax() const = 0;
    virtual void AdjustLUT(const store::RecordGamma& gamma, const Adjustments& adjustments) = 0;
    virtual void TuneValuesLoad(const store::RecordGamma& gamma, SliderPositions& sliders,
                                Adjustments& adjustments) = 0;
    virtual int64_t TuneValuesSave(const store::RecordGamma& gamma, const SliderPositions& sliders,
                                   const Adjustments& adjustments) = 0;
    virtual int64_t UpdateMonitorProfileVCGT(const store::RecordGamma& gamma) = 0;
    // ZentyrTune.Remove: the display's profile untuned.
    virtual int64_t Remove(const store::RecordGamma& gamma) = 0;
    // The display's current profile's vcgt into its video LUT again: a tuning not kept leaves
    // the display.
    virtual void LoadProfileLUT(const store::RecordGamma& gamma) = 0;
};

class BeforeAfterWorld {
public:
    virtual ~BeforeAfterWorld() = default;
    // For each page and pane: the folders, the display profile lookup and the image prompt.
    virtual proof::ProofViewerServices viewerServices() = 0;
    virtual std::unique_ptr<BeforeAfterTuner> newTuner() = 0;

    // Globals.gGamma, and every display object in the tracker's order (the current one among them).
    virtual store::RecordGamma* currentGamma() = 0;
    virtual std::vector<store::RecordGamma*> displayObjects() = 0;
    // Lutorix.GammaOn, GammaOff and SetLinear (an identity LUT into the display).
    virtual void GammaOn(store::RecordGamma& gamma) = 0;
    virtual void GammaOff(store::RecordGamma& gamma) = 0;
    virtual void SetLinear(store::RecordGamma& gamma) = 0;
    // App.IsZentyrTuneableProfile, and the "TCPt" test of the save, for the display's current profile.
    virtual bool IsZentyrTuneableProfile(const store::RecordGamma& gamma) = 0;
    virtual bool profileHasOurTag(const store::RecordGamma& gamma) = 0;

    virtual int AppFlavor() = 0;
    virtual QRect displayBounds(display::DisplayId display) = 0;
    virtual store::Preferences* preferences() = 0;
    virtual void DisplayHelpFile(const QString& name) = 0;
    // App.fMbar: the menu bar the tuning windows get; none while there is none.
    virtual QMenuBar* menuBar() { return nullptr; }
    // What the page's canvas reaches: App.DoBeep, Utils.WindowIsOnThisDevice and the device
    // preview's report of skipped files (nothing while it is not open).
    virtual void DoBeep() {}
    virtual bool WindowIsOnThisDevice(const QWidget*, display::DisplayId) { return false; }
    virtual void WarnAllSkippedFiles() {}
};

}  // namespace zentyr::pages
