// The before/after viewer's display transform over a 24-megapixel picture (6000 x 4000): our
// Adobe RGB (1998) to the simulated reference panel's profile, relative colorimetric, flags 0;
// one cmsDoTransform on this thread against the banded run on the machine's cores, their ratio,
// and the time to build the transform.
//
// The device preview's two picture paths over the same picture, each as megapixels per second:
// the display method with a device ([Adobe RGB, printer, printer, panel], relative
// colorimetric) and the proofing method with the gamut check, against one bare cmsDoTransform
// of the same transform over the same buffer on this thread.
#include "common/colour/AdobeRgbProfile.h"
#include "common/colour/ParallelTransform.h"
#include "common/ui/builder/PopupMenu.h"
#include "zentyrcal/proof/SoftProofColour.h"
#include "zentyrcal/proof/SoftProofDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <QFile>

#include <lcms2.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr size_t kWidth = 6000, kHeight = 4000;

struct Profiles {
    Profiles()
    {
        const QByteArray& adobe = zentyr::colour::adobeRgb1998Profile();
        source = cmsOpenProfileFromMem(adobe.constData(), static_cast<cmsUInt32Number>(adobe.size()));
        display = cmsOpenProfileFromFile(ZENTYR_REFERENCE_PANEL, "r");
    }
    ~Profiles()
    {
        cmsCloseProfile(source);
        cmsCloseProfile(display);
    }
    cmsHTRANSFORM transform() const
    {
        return cmsCreateTransform(source, TYPE_RGB_8, display, TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC, 0);
    }
    cmsHPROFILE source = nullptr;
    cmsHPROFILE display = nullptr;
};

Profiles& profiles()
{
    static Profiles made;
    return made;
}

// Smooth gradients with a fine pattern over them, so that neighbouring pixels differ.
const std::vector<uint8_t>& picture()
{
    static const std::vector<uint8_t> pixels = [] {
        std::vector<uint8_t> p(kWidth * kHeight * 3);
        for (size_t y = 0; y < kHeight; ++y)
            for (size_t x = 0; x < kWidth; ++x) {
                uint8_t* px = &p[(y * kWidth + x) * 3];
                px[0] = static_cast<uint8_t>(x * 255 / kWidth);
                px[1] = static_cast<uint8_t>(y * 255 / kHeight);
                px[2] = static_cast<uint8_t>((x * 7 + y * 13) & 0xFF);
            }
        return p;
    }();
    return pixels;
}

void setMegapixels(benchmark::State& state)
{
    state.counters["MPix/s"] =
        benchmark::Counter(static_cast<double>(kWidth * kHeight) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_BuildDisplayTransform(benchmark::State& state)
{
    for (auto _ : state) {
        cmsHTRANSFORM transform = profiles().transform();
        benchmark::DoNotOptimize(transform);
        cmsDeleteTransform(transform);
    }
}

void BM_SingleThreaded(benchmark::State& state)
{
    cmsHTRANSFORM transform = profiles().transform();
    std::vector<uint8_t> buffer = picture();
    for (auto _ : state) {
        cmsDoTransform(transform, buffer.data(), buffer.data(), static_cast<cmsUInt32Number>(kWidth * kHeight));
        benchmark::ClobberMemory();
    }
    setMegapixels(state);
    cmsDeleteTransform(transform);
}

void BM_Multithreaded(benchmark::State& state)
{
    cmsHTRANSFORM transform = profiles().transform();
    std::vector<uint8_t> buffer = picture();
    for (auto _ : state) {
        zentyr::colour::parallelTransform(transform,
                                          {buffer.data(), buffer.data(), kWidth, kHeight, kWidth * 3, kWidth * 3});
        benchmark::ClobberMemory();
    }
    setMegapixels(state);
    state.counters["workers"] = zentyr::colour::defaultTransformWorkers();
    cmsDeleteTransform(transform);
}

// The device preview with Adobe RGB as working space, the panel as display and a printer made
// here (a narrow RGB space of class "prtr").
struct DevicePreview {
    DevicePreview()
    {
        cmsCIExyY white{0.3457, 0.3585, 1};
        cmsCIExyYTRIPLE primaries{{0.45, 0.33, 1}, {0.30, 0.45, 1}, {0.25, 0.25, 1}};
        cmsToneCurve* curve = cmsBuildGamma(nullptr, 1.8);
        cmsToneCurve* curves[3] = {curve, curve, curve};
        cmsHPROFILE printer = cmsCreateRGBProfile(&white, &primaries, curves);
        cmsFreeToneCurve(curve);
        cmsSetDeviceClass(printer, cmsSigOutputClass);
        cmsSaveProfileToFile(printer, folder.filePath("printer.icc").toLocal8Bit().constData());
        cmsCloseProfile(printer);
        zentyr::proof::SoftProofServices services;
        services.workingSpacesFolder = QStringLiteral(ZENTYR_WORKING_SPACES);
        window = std::make_unique<zentyr::proof::SoftProofDialog>(QString(), services);
        window->fDefaultWorkingSpaceName = QStringLiteral("Adobe RGB");
        window->DoFillWorkingSpacePopup();
        auto& colour = zentyr::proof::SoftProofColour::of(*window);
        display = colour.openFile(QStringLiteral(ZENTYR_REFERENCE_PANEL));
        device = colour.openFile(folder.filePath("printer.icc"));
        image = QImage(picture().data(), int(kWidth), int(kHeight), int(kWidth * 3), QImage::Format_RGB888).copy();
    }
    QTemporaryDir folder;
    std::unique_ptr<zentyr::proof::SoftProofDialog> window;
    zentyr::proof::ProfileRef display, device;
    QImage image;
};

DevicePreview& devicePreview()
{
    static DevicePreview made;
    return made;
}

void BM_PreviewNormalWithDevice(benchmark::State& state)
{
    DevicePreview& p = devicePreview();
    p.window->IntentPopup()->setEnabled(false);
    for (auto _ : state) {
        QImage result;
        int64_t ticks = 0;
        p.window->DoMakePictureUsingDisplayProfile(p.image, {}, result, ticks, false, false, p.display, p.device);
        benchmark::DoNotOptimize(result.constBits());
    }
    setMegapixels(state);
}

void BM_PreviewProofWithGamutCheck(benchmark::State& state)
{
    DevicePreview& p = devicePreview();
    p.window->IntentPopup()->setEnabled(false);
    p.window->GamutWarningBox()->setChecked(true);
    for (auto _ : state) {
        QImage result;
        int64_t ticks = 0;
        p.window->DoMakePictureUsingProofingTransform(p.image, {}, result, ticks, false, false, p.display, p.device);
        benchmark::DoNotOptimize(result.constBits());
    }
    setMegapixels(state);
}

// The same two transforms once over the buffer on this thread.
void bareRun(benchmark::State& state, const zentyr::proof::TransformRef& transform)
{
    std::vector<uint8_t> buffer = picture();
    for (auto _ : state) {
        cmsDoTransform(transform.get(), buffer.data(), buffer.data(), static_cast<cmsUInt32Number>(kWidth * kHeight));
        benchmark::ClobberMemory();
    }
    setMegapixels(state);
}

void BM_BareNormalWithDevice(benchmark::State& state)
{
    DevicePreview& p = devicePreview();
    auto& colour = zentyr::proof::SoftProofColour::of(*p.window);
    bareRun(state,
            colour.multiprofile({p.window->fRGBWorkingSpace, p.device, p.device, p.display},
                                INTENT_RELATIVE_COLORIMETRIC, 0));
}

void BM_BareProofWithGamutCheck(benchmark::State& state)
{
    DevicePreview& p = devicePreview();
    auto& colour = zentyr::proof::SoftProofColour::of(*p.window);
    bareRun(state,
            colour.proofing(p.window->fRGBWorkingSpace, p.display, p.device, INTENT_RELATIVE_COLORIMETRIC,
                            INTENT_RELATIVE_COLORIMETRIC,
                            cmsFLAGS_SOFTPROOFING | cmsFLAGS_GAMUTCHECK | cmsFLAGS_BLACKPOINTCOMPENSATION));
}

BENCHMARK(BM_BuildDisplayTransform)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SingleThreaded)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Multithreaded)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_PreviewNormalWithDevice)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_BareNormalWithDevice)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_PreviewProofWithGamutCheck)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_BareProofWithGamutCheck)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The console report, then the ratio of the two runs over the picture.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto single = m_times.find("BM_SingleThreaded/iterations:5/real_time");
        const auto multi = m_times.find("BM_Multithreaded/iterations:5/real_time");
        if (single != m_times.end() && multi != m_times.end() && multi->second > 0)
            std::printf("single-threaded %.1f ms, multithreaded %.1f ms on %u workers: %.2f x\n", single->second,
                        multi->second, zentyr::colour::defaultTransformWorkers(), single->second / multi->second);
    }

private:
    std::map<std::string, double> m_times;
};

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    picture();  // made before any timing starts
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
