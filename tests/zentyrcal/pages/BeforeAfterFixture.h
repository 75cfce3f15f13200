#pragma once
// The before/after page on its own over the built viewer pictures (the build tree's
// resources), a world double whose display profile, image prompt and keys the test sets, the
// dialogs answered by script and the help requests recorded.
#include "common/store/prefs/XmlPreferences.h"
#include "common/texts/Catalogue.h"
#include "common/ui/DialogContext.h"
#include "common/ui/ScriptedDialogService.h"
#include "common/ui/builder/HelpRouter.h"
#include "common/ui/builder/KindRegistry.h"
#include "platform/system/ManualClock.h"
#include "tests/zentyrcal/pagekit/TuneFixture.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/wizard/WizardState.h"
#include "zentyrcal/pagekit/FileTypes.h"
#include "zentyrcal/pages/BeforeAfterTuner.h"
#include "zentyrcal/pages/CAL_BeforeAfter.h"
#include "zentyrcal/pages/WizardPageFactory.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <map>
#include <optional>

#include <lcms2.h>

namespace zentyr::pages::test {

inline std::optional<QString> beforeAfterText(QStringView key) { return texts::textForKey(key); }

inline QString binFolder() { return QString::fromLocal8Bit(qgetenv("ZENTYR_BIN_DIR")); }

// A display profile that is not the working space: lcms2's sRGB, written to `path`.
inline QString writeSrgbProfile(const QString& path)
{
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
    cmsCloseProfile(profile);
    return path;
}

// ZentyrTune itself, its LUT loads counted; a status to fail its profile writes with, and
// gamma limits to stand in for the curves' own.
class CountingTuner : public BeforeAfterTuner {
public:
    CountingTuner(std::unique_ptr<BeforeAfterTuner> real, int& loads, const int64_t& failWrites,
                  std::optional<std::pair<double, double>> limits)
        : m_real(std::move(real)), m_loads(loads), m_failWrites(failWrites), m_limits(limits)
    {
    }
    void InitFromProfile(const store::RecordGamma& gamma) override { m_real->InitFromProfile(gamma); }
    double GetGammaMin() const override { return m_limits ? m_limits->first : m_real->GetGammaMin(); }
    double GetGammaMax() const override { return m_limits ? m_limits->second : m_real->GetGammaMax(); }
    void AdjustLUT(const store::RecordGamma& gamma, const Adjustments& adjustments) override
    {
        ++m_loads;
        m_real->AdjustLUT(gamma, adjustments);
    }
    void TuneValuesLoad(const store::RecordGamma& gamma, SliderPositions& sliders, Adjustments& adjustments) override
    {
        m_real->TuneValuesLoad(gamma, sliders, adjustments);
    }
    int64_t TuneValuesSave(const store::RecordGamma& gamma, const SliderPositions& sliders,
                           const Adjustments& adjustments) override
    {
        return m_failWrites ? m_failWrites : m_real->TuneValuesSave(gamma, sliders, adjustments);
    }
    int64_t UpdateMonitorProfileVCGT(const store::RecordGamma& gamma) override
    {
        return m_real->UpdateMonitorProfileVCGT(gamma);
    }
    int64_t Remove(const store::RecordGamma& gamma) override { return m_real->Remove(gamma); }
    void LoadProfileLUT(const store::RecordGamma& gamma) override { m_real->LoadProfileLUT(gamma); }

private:
    std::unique_ptr<BeforeAfterTuner> m_real;
    int& m_loads;
    const int64_t& m_failWrites;
    std::optional<std::pair<double, double>> m_limits;
};

// The world over the rig's displays (when the test has one): display objects that only name
// their display, the correction switch recorded, SetLinear as the identity LUT, "TCPt" and
// QV00 read with lcms2 from the display's current profile.
class BeforeAfterWorldDouble : public BeforeAfterWorld {
public:
    proof::ProofViewerServices viewerServices() override { return services; }
    std::unique_ptr<BeforeAfterTuner> newTuner() override
    {
        return std::make_unique<CountingTuner>(zentyrTuner(*displays, *device), loads, failWrites, gammaLimits);
    }
    store::RecordGamma* currentGamma() override { return current; }
    std::vector<store::RecordGamma*> displayObjects() override { return objects; }
    void GammaOn(store::RecordGamma& gamma) override { switched << QString("on %1").arg(gamma.GetMonitorHandle()); }
    void GammaOff(store::RecordGamma& gamma) override { switched << QString("off %1").arg(gamma.GetMonitorHandle()); }
    void SetLinear(store::RecordGamma& gamma) override
    {
        const int size = displays->display(gamma.GetMonitorHandle()).value().gammaCapacity;
        (void)displays->setTransferTables(gamma.GetMonitorHandle(), identityTables(size));
    }
    bool IsZentyrTuneableProfile(const store::RecordGamma& gamma) override
    {
        return zentyr::test::lcmsHasTag(profileOf(gamma), "TCPt") && zentyr::test::lcmsHasTag(profileOf(gamma), "QV00");
    }
    bool profileHasOurTag(const store::RecordGamma& gamma) override
    {
        return zentyr::test::lcmsHasTag(profileOf(gamma), "TCPt");
    }
    int AppFlavor() override { return mode; }
    QRect displayBounds(display::DisplayId display) override
    {
        if (const auto laid = desktop.find(display); laid != desktop.end())
            return laid->second;
        // As the program's world: a display no longer active has no bounds.
        if (!displays)
            return {};
        const auto info = displays->display(display);
        return info ? info.value().bounds : QRect();
    }
    store::Preferences* preferences() override { return prefs.get(); }
    void DisplayHelpFile(const QString& name) override { helpFiles << name; }
    void DoBeep() override { ++beeps; }
    bool WindowIsOnThisDevice(const QWidget* window, display::DisplayId display) override
    {
        return window && windowDisplay && *windowDisplay == display;
    }
    void WarnAllSkippedFiles() override { ++skippedReports; }

    QString profileOf(const store::RecordGamma& gamma)
    {
        return device->profilePath(gamma.GetMonitorHandle()).valueOr(QString());
    }

    proof::ProofViewerServices services;
    display::DisplayServices* displays = nullptr;
    colordevice::ColorDevice* device = nullptr;
    store::RecordGamma* current = nullptr;
    std::vector<store::RecordGamma*> objects;
    std::shared_ptr<store::XmlPreferences> prefs;
    int mode = 1;
    int beeps = 0;
    // Where a test lays displays out on the one screen of its X server; others: the rig's bounds.
    std::map<display::DisplayId, QRect> desktop;
    std::optional<display::DisplayId> windowDisplay;  // the display holding the page's window; none: no display
    int skippedReports = 0;
    int loads = 0;
    int64_t failWrites = 0;
    std::optional<std::pair<double, double>> gammaLimits;
    QStringList switched, helpFiles;
};

class BeforeAfter : public testing::Test {
protected:
    void SetUp() override
    {
        app::WizardState::shared().reset();
        ASSERT_TRUE(app::buildFileTypes());  // the canvas's drop list goes by them
        ui::registerSharedKinds(kinds);
        registerWizardPageKinds(kinds);
        router = ui::builder::HelpRouter({[] { return true; }, [] { return true; },
                                          [this]() -> QObject* { return shownPage; },
                                          [this](QObject&, const QString& name) { helpAsked.append(name); }});
        context = {&kinds, &beforeAfterText, nullptr, &router};
        auto& s = world.services;
        s.proofFolder = QDir(binFolder()).filePath("Data/Proof");
        s.workingSpacesFolder = QDir(binFolder()).filePath("Support/Resources/Defs");
        s.keys = [this] { return keys; };
        s.images = &imageApp;
        s.beep = [this] { world.DoBeep(); };
        s.promptImageFile = [this] {
            ++prompts;
            return prompted.isEmpty() ? QString() : prompted.takeFirst();
        };
        s.displayProfile = [this](const store::RecordGamma&) { return displayProfile; };
        s.alert = [this](const QString& text) {
            ui::AlertRequest request;
            request.message = text;
            request.onMainScreen = true;
            dialogs.alert(request);
        };
    }
    void TearDown() override
    {
        EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("; ").toStdString();
    }

    std::unique_ptr<CAL_BeforeAfter> makePage()
    {
        auto page = std::make_unique<CAL_BeforeAfter>(context, dialogs, world);
        shownPage = page.get();
        return page;
    }
    QStringList messages() const
    {
        QStringList texts;
        for (const auto& record : dialogs.records())
            texts << record.request.message;
        return texts;
    }

    ui::builder::KindRegistry kinds = ui::builder::KindRegistry::withPlainKinds();
    ui::builder::HelpRouter router;
    ui::builder::BuildContext context;
    ui::ScriptedDialogService dialogs{&beforeAfterText};
    // The application's probes and loaders, over the scripted dialogs.
    app::Globals imageGlobals{app::GlobalsServices{}};
    system::ManualClock imageClock;
    app::App imageApp{app::AppEnvironment{imageGlobals, dialogs, imageClock}};
    BeforeAfterWorldDouble world;
    QTemporaryDir scratch;
    QString displayProfile;
    QStringList prompted;
    int prompts = 0;
    proof::PolledKeys keys;
    QObject* shownPage = nullptr;
    QStringList helpAsked;
};

}  // namespace zentyr::pages::test
