// The device preview's HEIC decodes and the memory they hold: the peak resident size above the
// start while one 24 MP HEIC is decoded alone, and while five such files are selected one after
// another at once (each selection superseding the one before) through the window's
// NewestSystemDecode. Superseded decodes stop and the newest waits for them, so the second
// figure stays near the first.
#include "bench/BenchReport.h"
#include "tests/support/SystemImageFixtures.h"
#include "zentyrcal/proof/import/SystemDecodeWorker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

using namespace zentyr::proof::import;

namespace {

constexpr int kWidth = 6000, kHeight = 4000, kFiles = 5;

QTemporaryDir& folder()
{
    static QTemporaryDir made;
    return made;
}

// The same HEIC under five names, written once before any figure is taken.
const QStringList& heicFiles()
{
    static const QStringList files = [] {
        QStringList names;
        const QByteArray heic =
            zentyr::test::images::writeHeic(zentyr::test::images::quadrantImage(kWidth, kHeight), false);
        for (int i = 0; i < kFiles; ++i) {
            names << folder().filePath(QStringLiteral("large%1.heic").arg(i));
            QFile file(names.last());
            if (!file.open(QIODevice::WriteOnly) || file.write(heic) != heic.size())
                names.clear();
        }
        return names;
    }();
    return files;
}

// The highest resident size seen while it lives, sampled every millisecond.
class PeakResident {
public:
    PeakResident() : m_sampler([this] {
        while (!m_done.load()) {
            m_peak.store(std::max(m_peak.load(), zentyr::bench::residentBytes()));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    })
    {
    }
    ~PeakResident() { stop(); }
    double stop()
    {
        m_done.store(true);
        if (m_sampler.joinable())
            m_sampler.join();
        return m_peak.load();
    }

private:
    std::atomic<bool> m_done{false};
    std::atomic<double> m_peak{zentyr::bench::residentBytes()};
    std::thread m_sampler;
};

// `count` selections at once, the newest's picture waited for, then every worker's end.
void selectInTurn(benchmark::State& state, int count)
{
    if (heicFiles().size() < count) {
        state.SkipWithError("the HEIC files could not be written");
        return;
    }
    double above = 0;
    for (auto _ : state) {
        const double start = zentyr::bench::residentBytes();
        PeakResident peak;
        NewestSystemDecode decodes;
        bool shown = false;
        for (int i = 0; i < count; ++i)
            decodes.start([file = heicFiles()[i]](const DecodeStop& stop) { return decodeSystemImage(file, {}, stop); },
                          [&shown](const SystemDecode& decoded) { shown = decoded.image.has_value(); });
        if (!QTest::qWaitFor([&] { return shown; }, 120000))
            state.SkipWithError("the newest picture never came");
        QThreadPool::globalInstance()->waitForDone();
        above = peak.stop() - start;
    }
    state.counters["peak MB above the start"] = above / 1e6;
}

void BM_OneHeicDecode(benchmark::State& state) { selectInTurn(state, 1); }
void BM_FiveQuickSelectionsOfHeics(benchmark::State& state) { selectInTurn(state, kFiles); }

}  // namespace

BENCHMARK(BM_OneHeicDecode)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FiveQuickSelectionsOfHeics)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (heicFiles().size() != kFiles) {
        std::fprintf(stderr, "the HEIC files could not be written\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    zentyr::bench::TimingReporter reporter("/");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("load %s\n", zentyr::bench::loadAverage().c_str());
    benchmark::Shutdown();
    return 0;
}
