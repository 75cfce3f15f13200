// The before/after viewer's display transform over a 24-megapixel picture (6000 x 4000): our
// Adobe RGB (1998) to the simulated reference panel's profile, relative colorimetric, flags 0;
// one cmsDoTransform on this thread against the banded run on the machine's cores, their ratio,
// and the time to build the transform.
//
// The device preview's three picture modes over the same picture, each as megapixels per
// second: the display method with a device ([Adobe RGB, printer, printer, panel], relative
// colorimetric), the proofing method, and the proofing method with the gamut check; each
// against one bare cmsDoTransform of the transform the window cached, over the same buffer on
// this thread, and printed as that ratio with the load average beside it.
//
// And the preview canvas's own steps (resample, framework copy, packed copy) from the picture
// to a canvas of 2400 x 1600 beside the banded transform of that canvas.
#include "bench/BenchReport.h"
#include "common/colour/AdobeRgbProfile.h"
#include "common/colour/ParallelTransform.h"
#include "common/ui/builder/PopupMenu.h"
#include "zentyrcal/proof/canvas/CanvasPictures.h"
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
#include <span>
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

// Made on first use and dropped before the application ends (a window outliving it crashes).
std::unique_ptr<DevicePreview>& devicePreviewHolder()
{
    static std::unique_ptr<DevicePreview> made;
    return made;
}

DevicePreview& devicePreview()
{
    if (!devicePreviewHolder())
        devicePreviewHolder() = std::make_unique<DevicePreview>();
    return *devicePreviewHolder();
}

// The preview's three modes: the display method with a device, and the proofing method with
// and without the gamut check.
enum class Mode { NormalWithDevice, Proof, ProofWithGamutCheck };
constexpr Mode kModes[] = {Mode::NormalWithDevice, Mode::Proof, Mode::ProofWithGamutCheck};

std::string nameOf(Mode mode)
{
    switch (mode) {
    case Mode::NormalWithDevice:
        return "NormalWithDevice";
    case Mode::Proof:
        return "Proof";
    case Mode::ProofWithGamutCheck:
        return "ProofWithGamutCheck";
    }
    return {};
}

// One picture of the mode through the window, as the canvas asks for it.
void makePicture(DevicePreview& p, Mode mode, QImage& result)
{
    p.window->IntentPopup()->setEnabled(false);
    p.window->GamutWarningBox()->setChecked(mode == Mode::ProofWithGamutCheck);
    int64_t ticks = 0;
    if (mode == Mode::NormalWithDevice)
        p.window->DoMakePictureUsingDisplayProfile(p.image, {}, result, ticks, false, false, p.display, p.device);
    else
        p.window->DoMakePictureUsingProofingTransform(p.image, {}, result, ticks, false, false, p.display, p.device);
}

void previewRun(benchmark::State& state, Mode mode)
{
    DevicePreview& p = devicePreview();
    for (auto _ : state) {
        QImage result;
        makePicture(p, mode, result);
        benchmark::DoNotOptimize(result.constBits());
    }
    setMegapixels(state);
}

// The very transform the window cached for the mode over the buffer: bare, once on this thread;
// banded, on the machine's cores (the preview less its own work around the transform).
void transformRun(benchmark::State& state, Mode mode, bool banded)
{
    DevicePreview& p = devicePreview();
    QImage warmUp;
    makePicture(p, mode, warmUp);
    const zentyr::proof::TransformRef& transform =
        mode == Mode::NormalWithDevice ? p.window->fTransformNormal : p.window->fTransformSoftproof;
    if (!transform) {
        state.SkipWithError("the window made no transform");
        return;
    }
    const zentyr::colour::AlarmCodes& codes = zentyr::proof::SoftProofColour::of(*p.window).alarmCodes;
    cmsSetAlarmCodes(codes.data());
    std::vector<uint8_t> buffer;
    for (auto _ : state) {
        // The picture afresh each time: over its own output (much of it the alarm colour) lcms2's
        // one-pixel cache would hit far more often than on the picture the preview converts.
        state.PauseTiming();
        buffer = picture();
        state.ResumeTiming();
        if (banded)
            zentyr::colour::transformRgbInPlaceWithAlarm(transform.get(), buffer.data(), kWidth, kHeight, kWidth * 3,
                                                         codes);
        else
            cmsDoTransform(transform.get(), buffer.data(), buffer.data(),
                           static_cast<cmsUInt32Number>(kWidth * kHeight));
        benchmark::ClobberMemory();
    }
    setMegapixels(state);
}

// The preview canvas's own steps around its transform, from the 24 MP picture in memory to a
// canvas of 2400 x 1600 device pixels: the clip box-scaled into the screen picture, its copy
// into a framework picture and, after the transform, the copy out as packed RGB.
constexpr int64_t kCanvasWidth = 2400, kCanvasHeight = 1600;

void BM_CanvasSteps(benchmark::State& state)
{
    using namespace zentyr::proof;
    auto made = import::LargeImage::inMemory(kWidth, kHeight, {});
    if (!made) {
        state.SkipWithError("no picture");
        return;
    }
    import::LargeImage& source = *made.value();
    for (int64_t y = 0; y < static_cast<int64_t>(kHeight); ++y)
        (void)source.setRowInFormat(
            y, import::kImageFormatRGB,
            std::span<const uint8_t>(picture().data() + static_cast<size_t>(y) * kWidth * 3, kWidth * 3));
    std::vector<uint8_t> packed(static_cast<size_t>(kCanvasWidth * kCanvasHeight * 3));
    for (auto _ : state) {
        ResampleStart start = startResample(source, 0, 0, kWidth, kHeight, kCanvasWidth, kCanvasHeight, {});
        if (start.failed != ResampleStart::Failed::None || !boxScaleInto(*start.clip, *start.screen)) {
            state.SkipWithError("the resample failed");
            return;
        }
        const QImage base = frameworkPictureOf(*start.screen);
        import::freePicture(start.screen);
        // The transform hands back a 3-byte picture; its making is the transform's, not timed here.
        state.PauseTiming();
        const QImage shown = base.convertToFormat(QImage::Format_RGB888);
        state.ResumeTiming();
        benchmark::DoNotOptimize(copyPacked(shown, kCanvasWidth, kCanvasHeight, packed));
    }
    setMegapixels(state);
}

// The canvas's transform: the same 2400 x 1600 through the display transform, banded.
void BM_CanvasTransform(benchmark::State& state)
{
    cmsHTRANSFORM transform = profiles().transform();
    std::vector<uint8_t> canvas(static_cast<size_t>(kCanvasWidth * kCanvasHeight * 3));
    for (size_t k = 0; k < canvas.size(); ++k)
        canvas[k] = picture()[k];
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<uint8_t> buffer = canvas;
        state.ResumeTiming();
        zentyr::colour::parallelTransform(transform, {buffer.data(), buffer.data(), static_cast<size_t>(kCanvasWidth),
                                                      static_cast<size_t>(kCanvasHeight), kCanvasWidth * 3,
                                                      kCanvasWidth * 3});
        benchmark::ClobberMemory();
    }
    setMegapixels(state);
    cmsDeleteTransform(transform);
}

BENCHMARK(BM_BuildDisplayTransform)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SingleThreaded)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Multithreaded)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_CanvasSteps)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_CanvasTransform)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void registerModes()
{
    for (const Mode mode : kModes) {
        benchmark::RegisterBenchmark(("BM_Bare" + nameOf(mode)).c_str(), transformRun, mode, false)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("BM_Banded" + nameOf(mode)).c_str(), transformRun, mode, true)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("BM_Preview" + nameOf(mode)).c_str(), previewRun, mode)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3)
            ->UseRealTime();
    }
}

// The console report with the load average after each run (the machine may be shared), then
// each preview mode as a ratio to its bare single-threaded transform, and a summary line.
class RatioReporter : public zentyr::bench::TimingReporter {
public:
    RatioReporter() : TimingReporter("/") {}
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const unsigned workers = zentyr::colour::defaultTransformWorkers();
        const auto single = m_times.find("BM_SingleThreaded");
        const auto multi = m_times.find("BM_Multithreaded");
        if (single != m_times.end() && multi != m_times.end() && multi->second > 0)
            std::printf("display transform: single-threaded %.1f ms, banded %.1f ms on %u workers: %.2f x (load %s)\n",
                        single->second, multi->second, workers, single->second / multi->second,
                        m_loads["BM_Multithreaded"].c_str());
        const auto steps = m_times.find("BM_CanvasSteps");
        const auto canvasTransform = m_times.find("BM_CanvasTransform");
        if (steps != m_times.end() && canvasTransform != m_times.end() && canvasTransform->second > 0)
            std::printf("canvas %lld x %lld from the picture: its own steps %.1f ms (load %s), its banded transform "
                        "%.1f ms: %.2f x the transform\n",
                        static_cast<long long>(kCanvasWidth), static_cast<long long>(kCanvasHeight), steps->second,
                        m_loads["BM_CanvasSteps"].c_str(), canvasTransform->second,
                        steps->second / canvasTransform->second);
        double lowest = 0;
        std::string lowestMode;
        for (const Mode mode : kModes) {
            const std::string name = nameOf(mode);
            const auto bare = m_times.find("BM_Bare" + name);
            const auto banded = m_times.find("BM_Banded" + name);
            const auto preview = m_times.find("BM_Preview" + name);
            if (bare == m_times.end() || banded == m_times.end() || preview == m_times.end() || preview->second <= 0 ||
                banded->second <= 0)
                continue;
            const double ratio = bare->second / preview->second;
            std::printf("%-20s bare %7.1f ms (load %s), banded %7.1f ms: %.2f x (load %s), preview %7.1f ms: "
                        "%.2f x (load %s), preview's own work %.1f ms\n",
                        name.c_str(), bare->second, m_loads["BM_Bare" + name].c_str(), banded->second,
                        bare->second / banded->second, m_loads["BM_Banded" + name].c_str(), preview->second, ratio,
                        m_loads["BM_Preview" + name].c_str(), preview->second - banded->second);
            if (lowestMode.empty() || ratio < lowest)
                lowest = ratio, lowestMode = nameOf(mode);
        }
        if (!lowestMode.empty())
            std::printf("summary: every preview mode at least %.2f x single-threaded bare lcms2 (lowest %s) on %u "
                        "workers, load %s\n",
                        lowest, lowestMode.c_str(), workers, zentyr::bench::loadAverage().c_str());
    }
};

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    picture();  // made before any timing starts
    registerModes();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    devicePreviewHolder().reset();
    return 0;
}
