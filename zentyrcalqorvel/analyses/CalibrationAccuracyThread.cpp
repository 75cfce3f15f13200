/*
 * Worker and GUI thread take turns here: run() posts a numbered request and pauses, and step()
 * answers it on the GUI thread and resumes the worker. The five device patches come first, because
 * their white, gamma and primaries decide which RGB each reference is shown as. The arrays indexed
 * by patch are sized by the GUI thread while the worker waits at kPrepare, then filled by the
 * worker and copied into the report at kFinish. A pause that ends as stopped or a failed reading
 * leaves run() early, so no report is written.
 */
#include "zentyrcalqorvel/analyses/CalibrationAccuracyThread.h"

#include "common/texts/AnalysisEngine.h"
#include "platform/system/SystemServices.h"
#include "zentyrcalqorvel/engine/AnalysisReport.h"

#include <cmath>
#include <stdexcept>
#include <thread>

namespace zentyr::qorvel {
namespace {

// The request of a device space the sensor saw no light in; it carries no "where".
constexpr char kNoLightKey[] = "noLight";

// StayAwake when it is made, GoBackToSleep when it goes, whichever way the worker leaves.
class KeepAwake {
public:
    explicit KeepAwake(system::SystemServices* system) : m_system(system)
    {
        if (!m_system)
            return;
        const auto token = m_system->keepAwake(QStringLiteral("Measuring the display's colour accuracy"));
        // Token 0 stands for a request that failed, so the destructor has nothing to release.
        m_token = token ? token.value() : 0;
    }
    ~KeepAwake()
    {
        if (m_system && m_token)
            (void)m_system->allowSleep(m_token);
    }
    // A copy would release the same token a second time.
    KeepAwake(const KeepAwake&) = delete;
    KeepAwake& operator=(const KeepAwake&) = delete;

private:
    system::SystemServices* m_system;
    system::KeepAwakeToken m_token = 0;
};

}  // namespace

PatchColour patchColourOf(const QColor& colour)
{
    // Maps 0..255 to 0..1, so grey 192 becomes about 0.753.
    return {colour.red() / 255.0, colour.green() / 255.0, colour.blue() / 255.0};
}

void CalibrationAccuracyThread::run()
{
    // From the start: the prompt and the device space take long enough for a screen saver.
    const KeepAwake awake(services().system);
    post(kPrepare);
    // The prompt's OK and the hook's resume once the file is read.
    if (pause({Resume::Placement(), Resume::step(kPrepare)}) == PauseEnd::Stopped)
        return;
    if (!getDeviceSpace())
        return;
    // Needs the device space: both colour conversions read its white, and ConvertLab2RGB its
    // primaries and gamma too.
    if (!measureReferences())
        return;
    post(kFinish);
}

bool CalibrationAccuracyThread::measureReferences()
{
    // Every patch colour is ready before the first is shown, as step() looks it up by id. With no
    // references both loops are skipped and the test goes straight to its end.
    for (size_t i = 0; i < originColorsLab.size(); ++i) {
        originColorsRGB[i] = ConvertLab2RGB(originColorsLab[i]);
        std::this_thread::yield();
    }
    for (size_t i = 0; i < originColorsLab.size(); ++i) {
        post(kShowReference, {{QLatin1String(kIdKey), int(i)}});
        if (stopRequested() || pause({Resume::step(kShowReference)}) == PauseEnd::Stopped)
            return false;
        if (!read(measuredColorsXYZ[i]))
            return false;
        measuredColorsLab[i] = ConvertXYZ2Lab(measuredColorsXYZ[i]);
        // Compared with the L*a*b* from the file, not with the RGB shown, so rounding to 8 bits
        // and clipping to the display's gamut count in the difference.
        deltaE[i] = CountDeltaE(originColorsLab[i], measuredColorsLab[i]);
        measuredColorsRGB[i] = ConvertLab2RGB(measuredColorsLab[i]);
        std::this_thread::yield();
    }
    return true;
}

bool CalibrationAccuracyThread::getDeviceSpace()
{
    for (size_t i = 0; i < kDevicePatches.size(); ++i) {
        // Set before the post, because the GUI thread reads patchColor when it handles the
        // request.
        patchColor = QColor(kDevicePatches[i][0], kDevicePatches[i][1], kDevicePatches[i][2]);
        post(kShowDevicePatch);
        if (pause({Resume::step(kShowDevicePatch)}) == PauseEnd::Stopped)
            return false;
        colour::XYZColor reading{};
        if (!read(reading))
            return false;
        deviceSpaceX[i] = reading.X;
        deviceSpaceY[i] = reading.Y;
        deviceSpaceZ[i] = reading.Z;
        std::this_thread::yield();
    }
    deviceGamma = getDeviceGamma();
    // Kept apart from the array: the loop below divides element 0 first, which would turn the
    // divisor into 1 for the other patches. The negated tests that follow also catch NaN.
    deviceWhiteY = deviceSpaceY[0];
    // No light under the sensor would leave every patch colour undefined.
    if (!(deviceWhiteY > 0) || !(deviceSpaceY[1] > 0) || !std::isfinite(deviceGamma) || !(deviceGamma > 0)) {
        UpdateUI(QVariantMap{{QLatin1String(kNoLightKey), true}});
        return false;
    }
    for (size_t i = 0; i < kDevicePatches.size(); ++i) {
        deviceSpaceX[i] /= deviceWhiteY;
        deviceSpaceY[i] /= deviceWhiteY;
        deviceSpaceZ[i] /= deviceWhiteY;
        std::this_thread::yield();
    }
    return true;
}

double CalibrationAccuracyThread::getDeviceGamma() const
{
    // With white Y 100 and grey Y 53.6 this is ln 0.536 / ln 0.753, about 2.2. Only the ratio
    // counts, so the unit of the readings does not matter.
    return std::log(deviceSpaceY[1] / deviceSpaceY[0]) / std::log(kGreyShare);
}

void CalibrationAccuracyThread::onUpdateUI(const QVariantMap& request)
{
    // This request has no step number, so it is handled before the base class looks at it.
    if (request.contains(QLatin1String(kNoLightKey))) {
        endWithMessage(texts::AnalysisEngine::kSensorSawNoLight());
        return;
    }
    MeasuringTest::onUpdateUI(request);
}

void CalibrationAccuracyThread::step(int where, const QVariantMap& request)
{
    if (stopRequested())
        return;
    switch (where) {
    case kPrepare:
        // The prompt inside is modal and the test can be abandoned while it is open, hence the
        // second check.
        PrepareWindow();
        if (stopRequested())
            break;
        if (!FillLabColors())
            resume(Resume::step(kPrepare));
        else
            release();  // nothing will resume the worker: it ends at its pause
        break;
    case kShowReference: {
        bool isNumber = false;
        // A missing or non-numeric id leaves isNumber false and throws, instead of passing as
        // patch 0.
        const int id = request.value(QLatin1String(kIdKey)).toInt(&isNumber);
        if (!isNumber || id < 0 || size_t(id) >= originColorsRGB.size())
            throw std::out_of_range("no reference patch for the request");
        showPatchColour(patchColourOf(originColorsRGB[size_t(id)]), kShowReference);
        break;
    }
    case kShowDevicePatch: showPatchColour(patchColourOf(patchColor), kShowDevicePatch); break;
    case kFinish:
        windows().hideProgress();
        windows().hidePatch();
        // Written before NextTest, so the section is in the document when the next test is asked
        // for.
        Report();
        restoreCorrection();
        host().NextTest(6);
        break;
    default: break;
    }
}

void CalibrationAccuracyThread::PrepareWindow()
{
    windows().showPlaceSensorPrompt();
    if (stopRequested())
        return;  // the prompt closed from outside abandoned the test
    restoreCorrection();
    windows().showPatch();
    windows().showProgress();
    windows().refreshProgress();
    windows().closeTarget();
    windows().setPatchModes(false, false, false);
}

void CalibrationAccuracyThread::Report()
{
    if (!services().report)
        throw std::logic_error("no report document");
    report::ColourAccuracy accuracy;
    accuracy.names = names;
    accuracy.originColorsLab = originColorsLab;
    accuracy.measuredColorsLab = measuredColorsLab;
    accuracy.deltaE = deltaE;
    accuracy.measuredColorsRGB = measuredColorsRGB;
    report::writeColourAccuracy(*services().report, accuracy);
}

}  // namespace zentyr::qorvel
