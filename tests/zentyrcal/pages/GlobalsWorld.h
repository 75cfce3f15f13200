/*
 * Answers the wizard's questions about displays from a test's globals. Display objects are made
 * afresh from the tracker on each request and held here, so callers get plain pointers into this
 * object. Changes of display and the brightness question go to the real code, and a failure there
 * is recorded as a test failure. The remaining steps do nothing or return fixed answers.
 */
#pragma once
// The wizard's view of the displays over the globals of a test: the tracker's display objects
// through the real library, the records of the run, the application steps as no-ops.
#include "common/plugins/GammaObject.h"
#include "common/plugins/PluginDeclarations.h"
#include "zentyrcal/app/AppUtils.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/wizard/WizardWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace zentyr::pages::test {

// The globals' displays for the page order and the step list.
class GlobalsWorld : public app::WizardWorld {
public:
    // Keeps a reference to the unique_ptr itself, so a test may fill or replace the globals later;
    // they must exist by the first query.
    GlobalsWorld(plugin::PluginHost& host, std::unique_ptr<app::Globals>& globals) : m_host(host), m_globals(globals) {}

    std::vector<plugins::GammaObject>& objects()
    {
        // Replaces the whole vector: pointers from an earlier display() call do not survive the
        // next one.
        m_objects = plugins::GammaObject::trackerObjects(m_host, m_globals->gGammaTracker.get());
        return m_objects;
    }
    int displayCount() const override
    {
        return int(plugins::GammaObject::trackerObjects(m_host, m_globals->gGammaTracker.get()).size());
    }
    store::RecordGamma* display(int index) override
    {
        auto& all = objects();
        return index >= 0 && index < int(all.size()) ? &all[size_t(index)] : nullptr;
    }
    int currentDisplayIndex() const override
    {
        const plugin::Member<int32_t()> index(m_host, plugins::declarations::kTrackerClass,
                                              plugins::declarations::kGetCurrentGammaIndex);
        return index(m_globals->gGammaTracker.get());
    }
    store::RecordGamma* currentDisplay() override
    {
        // The optional is refilled in place, so an earlier pointer from here now shows the new
        // current display.
        m_current.emplace(m_globals->gammaObject());
        return &*m_current;
    }
    void makeDisplayCurrent(int index) override
    {
        const base::Result<bool> made = m_globals->makeDisplayCurrent(index);
        EXPECT_TRUE(made.ok() && made.value());
    }
    int64_t ambientLightMode() const override { return m_globals->gammaObject().mAmbientLight(); }
    bool brightnessMeasurementNecessary(const std::array<bool, 6>& matchMonitor) override
    {
        // Sized by the real displays: with two, only the first two flags count, and displays past
        // the sixth stay false.
        std::vector<bool> chosen(size_t(displayCount()), false);
        for (size_t i = 0; i < chosen.size() && i < matchMonitor.size(); ++i)
            chosen[i] = matchMonitor[i];
        const base::Result<bool> necessary = app::Utils::isBrightnessMeasurementNecessary(*m_globals, m_host, chosen);
        EXPECT_TRUE(necessary.ok());
        return necessary.ok() && necessary.value();
    }
    void DoRoomLightSwitch() override {}
    bool softproofAtStartup() const override { return false; }
    int lastProofImage() const override { return 0; }
    void selectRecalibrationAction(int index) override { radio = index; }
    void AllowEventsFor(int) override {}

    int radio = -1;  // the recalibration page's choice, as asked

private:
    plugin::PluginHost& m_host;
    std::unique_ptr<app::Globals>& m_globals;
    std::vector<plugins::GammaObject> m_objects;
    std::optional<plugins::GammaObject> m_current;
};

}  // namespace zentyr::pages::test
