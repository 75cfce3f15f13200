/*
 * Puts the before/after page on simulated displays, so tests can compare the lookup tables it sets
 * with tables computed separately. SetUp gives each display a gamma object and a profile and
 * points the world at the rig, with display 0 as the current one. Tests then call setUpPage and
 * compare held with expectedLut.
 */
#pragma once
// The before/after page on the rig's three simulated displays, each with a profile as this
// system writes it (vcgt, QV00, TCPt), the page's world over the rig.
#include "tests/zentyrcal/pages/BeforeAfterFixture.h"

#include "zentyrcal/pagekit/ZentyrTune.h"

namespace zentyr::pages::test {

class BeforeAfterOnRig : public BeforeAfter {
protected:
    void SetUp() override
    {
        // The base set-up comes first, as the lines below overwrite parts of its world.
        BeforeAfter::SetUp();
        for (int i = 0; i < 3; ++i) {
            const display::DisplayId id = rig.display(i).id;
            gammas.push_back(std::make_unique<DisplayOnlyGamma>(id));
            const QString path = zentyr::test::writeProfile(QString("display%1.icc").arg(i), systemProfileTags());
            (void)rig.colorDevice().setProfile(id, path);
        }
        world.displays = &rig.displays();
        world.device = &rig.colorDevice();
        world.current = gammas[0].get();
        // The world gets raw pointers; the gammas vector keeps ownership.
        world.objects = {gammas[0].get()};
        world.prefs = std::make_shared<store::XmlPreferences>("Orvanta", "ZentyrCal", "Preferences.xml");
        world.services.displayProfile = [this](const store::RecordGamma& g) { return world.profileOf(g); };
    }
    std::unique_ptr<CAL_BeforeAfter> setUpPage()
    {
        auto page = makePage();
        page->Init(gammas[0].get());
        // Zeroed after Init, so a test counts only later loads.
        world.loads = 0;
        return page;
    }
    display::TransferTables held(int index = 0)
    {
        return rig.displays().transferTables(gammas[index]->GetMonitorHandle()).value();
    }
    // The LUT an independent ZentyrTune makes for these adjustments on the display.
    display::TransferTables expectedLut(const Adjustments& adjustments, int index = 0)
    {
        // The tuner writes to the display itself, so the tables held before are kept and put back;
        // the page's own state on the display survives the call.
        const display::TransferTables before = held(index);
        ZentyrTune tune(rig.displays(), rig.colorDevice());
        tune.InitFromProfile(*gammas[index]);
        tune.AdjustLUT(*gammas[index], adjustments);
        const display::TransferTables made = held(index);
        (void)rig.displays().setTransferTables(gammas[index]->GetMonitorHandle(), before);
        return made;
    }
    QString profile(int index = 0) { return world.profileOf(*gammas[index]); }
    QStringList shownMessages()
    {
        QStringList texts;
        for (const auto& record : dialogs.records())
            texts << record.request.message;
        return texts;
    }

    MessageCatcher storeMessages;
    zentyr::test::SimulatedRig rig{zentyr::test::SimulatedRig::builtInPanels({256, 1024, 256})};
    std::vector<std::unique_ptr<DisplayOnlyGamma>> gammas;
};

}  // namespace zentyr::pages::test
