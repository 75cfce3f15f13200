/*
 * A page number is turned into a new page object here. wizardPageFactory() first prepares a
 * registry of control kinds, extended by the panes the pages embed, and then returns a function
 * that keeps this registry, the build context, the dialogs and the worlds. When that function is
 * called, a switch on the number builds the page. A number without a case, or a page whose
 * required world is missing, goes to the stub factory instead, so the wizard can run with some of
 * the worlds absent.
 */
#include "zentyrcal/pages/WizardPageFactory.h"

#include "common/ui/builder/KindRegistry.h"
#include "common/ui/builder/Pane.h"
#include "zentyrcal/wizard/StubPages.h"
#include "zentyrcal/pages/CAL_BeforeAfter.h"
#include "zentyrcal/pages/CAL_MeasureBrightness.h"
#include "zentyrcal/pages/CAL_PlaceSensor.h"
#include "zentyrcal/pages/CAL_ProfileCreated.h"
#include "zentyrcal/pages/CAL_ProfileName.h"
#include "zentyrcal/pages/CAL_ProfileOverview.h"
#include "zentyrcal/pages/CAL_SaveTarget.h"
#include "zentyrcal/pages/CLR_KelvinPages.h"
#include "zentyrcal/pages/INF_Introduction.h"
#include "zentyrcal/pages/INF_SelectInterface.h"
#include "zentyrcal/pages/INF_SoftProofStart.h"
#include "zentyrcal/pages/INF_SoftProofWorkflow.h"
#include "zentyrcal/wizard/PlaceSensorWorld.h"
#include "zentyrcal/pages/ProfileCreatedControl.h"
#include "zentyrcal/pages/ProfileSaveControl.h"
#include "zentyrcal/pages/SelectMonitorControl.h"
#include "zentyrcal/pages/TGT_AdvancedCalibrationSettings5.h"
#include "zentyrcal/pages/TGT_AmbientAnalysis.h"
#include "zentyrcal/pages/TGT_AmbientMeasurement.h"
#include "zentyrcal/pages/TGT_CalibrationSettings.h"
#include "zentyrcal/pages/TGT_CheckCalSummary.h"
#include "zentyrcal/pages/TGT_Curve.h"
#include "zentyrcal/pages/TGT_DisplayTechnology.h"
#include "zentyrcal/pages/TGT_ExpertCalibrationSettings.h"
#include "zentyrcal/pages/TGT_IdentifyControls.h"
#include "zentyrcal/pages/TGT_MakeModel.h"
#include "zentyrcal/pages/TGT_Monitor.h"
#include "zentyrcal/pages/TGT_MonitorType.h"
#include "zentyrcal/pages/TGT_RecalibrationSettings.h"
#include "zentyrcal/pages/TGT_Unisync.h"
#include "zentyrcal/pages/TGT_UnisyncSettings.h"
#include "zentyrcal/pages/TargetCreatedControl.h"
#include "zentyrcal/pages/TargetSaveControl.h"

#include <memory>

namespace zentyr::pages {

// A control table refers to a kind by its string, so a kind must be registered here before a page
// that embeds it is built. A pane declares its string as kKind; TargetSaveControl, for one, is
// entered under "TargetSaveControl".
void registerWizardPageKinds(ui::builder::KindRegistry& kinds)
{
    kinds.add(SelectMonitorControl::kKind, ui::builder::paneKind<SelectMonitorControl>());
    kinds.add(ProfileSaveControl::kKind, ui::builder::paneKind<ProfileSaveControl>());
    kinds.add(ProfileCreatedControl::kKind, ui::builder::paneKind<ProfileCreatedControl>());
    // This kind has its own maker because the canvas takes the help from the build context, which
    // a maker needing just the parent does not pass on.
    kinds.add(
        "ProofCanvas",
        [](QWidget* parent, const ui::builder::ControlSpec&, const ui::builder::BuildContext& context) -> QObject* {
            return new proof::ProofCanvas(parent, context.help);
        });
    kinds.add("ShiftKeyTimer",
              [](QWidget* parent, const ui::builder::ControlSpec&, const ui::builder::BuildContext&) -> QObject* {
                  return new proof::ShiftKeyTimer(parent);
              });
    kinds.add(TargetSaveControl::kKind, ui::builder::paneKind<TargetSaveControl>());
    kinds.add(TargetCreatedControl::kKind, ui::builder::paneKind<TargetCreatedControl>());
    kinds.add(ChangeSettingsRadio::kKind,
              [](QWidget* parent, const ui::builder::ControlSpec&, const ui::builder::BuildContext&) -> QObject* {
                  return new ChangeSettingsRadio(parent);
              });
    // These pages bring kinds of their own and enter them in the same registry, so their strings
    // share one set of names with those above.
    TGT_Unisync::registerKinds(kinds);
    CAL_MeasureBrightness::registerKinds(kinds);
    TGT_UnisyncSettings::registerKinds(kinds);
}

// The dialogs are taken by reference but kept as a pointer, and the worlds are copied as a struct
// of handles. What they refer to must live as long as the returned function and the pages it
// makes.
app::WizardSheet::PageFactory wizardPageFactory(const ui::builder::BuildContext& context, ui::DialogService& dialogs,
                                                const PageWorlds& worlds)
{
    // The program's kinds and the pages' own panes.
    auto kinds = std::make_shared<ui::builder::KindRegistry>(
        context.kinds ? *context.kinds : ui::builder::KindRegistry::withPlainKinds());
    // The additions go into the copy made above, so the caller's registry stays as it was.
    registerWizardPageKinds(*kinds);
    ui::builder::BuildContext pages = context;
    // The context holds a plain pointer and owns nothing. A page that copies the context copies
    // this pointer too, so the registry has to outlive its use there.
    pages.kinds = kinds.get();
    // Capturing the shared pointer next to the context keeps the registry behind pages.kinds
    // alive; without it the pointer would dangle once this function returns. Copies of the
    // returned function share the one registry. The stub factory is made once and reused for later
    // calls.
    return [pages, kinds, dialogs = &dialogs, w = worlds,
            stubs = app::stubPageFactory()](int number) -> app::WizardPage* {
        // The kNumber labels must be distinct constants, as two equal ones do not compile. A page
        // is returned without a parent set here, so the caller has to take charge of it.
        switch (number) {
        case CAL_BeforeAfter::kNumber:
            return w.beforeAfter ? new CAL_BeforeAfter(pages, *dialogs, *w.beforeAfter) : stubs(number);
        case CAL_PlaceSensor::kNumber:
            return w.placeSensor ? new CAL_PlaceSensor(pages, *dialogs, *w.placeSensor) : stubs(number);
        case CAL_ProfileName::kNumber:
            return w.profileSave ? new CAL_ProfileName(pages, *dialogs, *w.profileSave) : stubs(number);
        case CAL_ProfileCreated::kNumber:
            // The path is asked for when the page calls the function, not when the page is built,
            // so a profile saved in between is the one it gets.
            return w.profileSave ? new CAL_ProfileCreated(pages, [save = w.profileSave] { return save->profilePath(); })
                                 : stubs(number);
        case INF_Introduction::kNumber: return new INF_Introduction(pages, dialogs);
        case INF_SelectInterface::kNumber: return new INF_SelectInterface(pages);
        case TGT_MonitorType::kNumber: return new TGT_MonitorType(pages, dialogs);
        case TGT_MakeModel::kNumber: return new TGT_MakeModel(pages, dialogs);
        case TGT_Monitor::kNumber: return new TGT_Monitor(pages, dialogs);
        case TGT_DisplayTechnology::kNumber: return new TGT_DisplayTechnology(pages);
        case TGT_IdentifyControls::kNumber: return new TGT_IdentifyControls(pages, dialogs);
        case CAL_ProfileOverview::kNumber:
            return w.overview ? new CAL_ProfileOverview(pages, *w.overview) : stubs(number);
        case CAL_SaveTarget::kNumber:
            return w.saveTarget ? new CAL_SaveTarget(pages, *dialogs, *w.saveTarget) : stubs(number);
        case INF_SoftProofWorkflow::kNumber: return new INF_SoftProofWorkflow(pages);
        case INF_SoftProofStart::kNumber:
            return w.softProof ? new INF_SoftProofStart(pages, *dialogs, *w.softProof) : stubs(number);
        // The popups are handed on without a test, so the settings pages can be built with none;
        // the empty third member is where the expert page gets its own world.
        case TGT_CalibrationSettings::kNumber: return new TGT_CalibrationSettings(pages, {dialogs, w.popups, {}});
        case TGT_RecalibrationSettings::kNumber:
            // The empty third member has to stay, as the values are matched by position and the
            // tuning belongs in the fourth.
            return new TGT_RecalibrationSettings(pages, {dialogs, w.popups, {}, w.tuning});
        case TGT_CheckCalSummary::kNumber: return new TGT_CheckCalSummary(pages);
        case TGT_AdvancedCalibrationSettings5::kNumber:
            return new TGT_AdvancedCalibrationSettings5(pages, {dialogs, w.popups, {}});
        // Here the popups are dereferenced at once, hence the test; without them the page gets a
        // null context.
        case TGT_Curve::kNumber: return new TGT_Curve(pages, {w.popups ? w.popups->context() : nullptr, {}});
        case CLR_KelvinPreset::kNumber: return new CLR_KelvinPreset(pages);
        case CLR_KelvinSlider::kNumber: return new CLR_KelvinSlider(pages);
        case TGT_AmbientMeasurement::kNumber:
            // Measurement and analysis are built on the same room light object, so both pages are
            // real or both are stubs.
            return w.roomLight ? new TGT_AmbientMeasurement(pages, *w.roomLight) : stubs(number);
        case TGT_AmbientAnalysis::kNumber:
            return w.roomLight ? new TGT_AmbientAnalysis(pages, *w.roomLight) : stubs(number);
        case TGT_ExpertCalibrationSettings::kNumber:
            // Only the expert world decides between page and stub; the popups may still be
            // missing.
            return w.expert ? new TGT_ExpertCalibrationSettings(pages, {dialogs, w.popups, w.expert}) : stubs(number);
        case TGT_Unisync::kNumber: return new TGT_Unisync(pages, *dialogs);
        case CAL_MeasureBrightness::kNumber:
            if (!w.placeSensor)
                return stubs(number);
            // The page gets two functions in place of the world: the first sets the attached
            // value, the second runs the calibration and returns its result. Both hold their own
            // copy of the handle and use it when called, long after this switch has ended. The
            // world is the one CAL_PlaceSensor works with.
            return new CAL_MeasureBrightness(
                pages,
                {[world = w.placeSensor](int32_t attached) { world->runWorld().SetAttached(attached); },
                 [world = w.placeSensor](int64_t quiet, int64_t list) { return world->CalibrateOnly(quiet, list); }});
        case TGT_UnisyncSettings::kNumber: return new TGT_UnisyncSettings(pages, w.popups);
        // An unknown number is not an error here; the stub factory decides what to return for it.
        default: return stubs(number);
        }
    };
}

}  // namespace zentyr::pages
