/*
 * Wraps display objects of the calibration library as the CurveGamma objects that the curve
 * windows work on. Every object, whether from the program's current display or from the tracker,
 * goes through wrap(), which yields null for an empty reference or a missing host. The wrapper
 * forwards to two proxies over the same object and calls the two measured curves directly through
 * method pointers looked up when it is built. Video LUT reads bypass the wrappers and go to the
 * display services.
 */
#include "zentyrcal/tools/LibraryCurveDisplays.h"

#include "common/plugins/GammaObject.h"
#include "common/plugins/GammaTarget.h"
#include "common/plugins/PluginDeclarations.h"
#include "common/store/device/VideoLut.h"
#include "common/store/records/DisplayInfo.h"

namespace zentyr::tools {
namespace {

namespace d = plugins::declarations;
using O = ZPObject*;
using CurveRead = bool (*)(O, int32_t, int32_t, void*);

// Looks the method up by its declaration text. The cast is unchecked, so CurveRead must keep the
// parameters and result that the two declarations passed here describe. An empty object gives a
// null pointer, which readCurve() answers with false.
CurveRead curveRead(const plugin::PluginHost& host, const plugin::ObjectRef& object, const char* declaration)
{
    return object ? reinterpret_cast<CurveRead>(host.findMethod(object.get(), declaration)) : nullptr;
}

// The caller chooses the resolution by sizing the vector beforehand: 256 elements ask for 256
// points, written in place. An empty vector, like a method that was not found, returns false
// without a call.
bool readCurve(CurveRead read, const plugin::ObjectRef& object, int32_t channel, std::vector<double>& points)
{
    return read && !points.empty() && read(object.get(), channel, int32_t(points.size()), points.data());
}

// One library object seen in three ways: the plain reference, the gamma proxy and the target
// proxy. All must stand for the same object, or a target set through one would not belong to the
// curves read through another.
class LibraryCurveGamma : public CurveGamma {
public:
    // The reference is copied, not moved, into the members, because the later initialisers still
    // need it for the method lookups.
    LibraryCurveGamma(plugin::PluginHost& host, plugin::ObjectRef object, store::DisplayInfo* records)
        : m_ref(object), m_gamma(host, object), m_target(host, object), m_records(records),
          m_uncalibrated(curveRead(host, object, d::kGetUncalibrated)),
          m_calibrated(curveRead(host, object, d::kGetCalibrated))
    {
    }

    const plugin::ObjectRef& object() const { return m_ref; }

    // wrap() makes a new wrapper on every call, so two CurveGammaPtr to one display differ as
    // pointers; this address is what tells that they mean the same display.
    const void* identity() const override { return m_ref.get(); }
    bool GetTarget(int32_t channel, std::vector<double>& points) const override
    {
        return m_target.GetTargetCurve(channel, points);
    }
    void SetTarget(int32_t channel, const std::vector<double>& points) override
    {
        m_target.SetTargetCurve(channel, points);
    }
    std::vector<double> targetSpline(int32_t channel) const override { return m_target.GetTargetSpline(channel); }
    bool setTargetSpline(int32_t channel, const std::vector<double>& data) override
    {
        return m_target.SetTargetSpline(channel, data);
    }
    bool GetUncalibrated(int32_t channel, std::vector<double>& points) const override
    {
        return readCurve(m_uncalibrated, m_ref, channel, points);
    }
    bool GetCalibrated(int32_t channel, std::vector<double>& points) const override
    {
        return readCurve(m_calibrated, m_ref, channel, points);
    }
    bool GetCorrection(int32_t channel, std::vector<double>& points) const override
    {
        return m_gamma.GetCorrection(channel, points);
    }
    double GetTargetGamma() const override { return m_gamma.GetTargetGamma(); }
    void SetTargetGamma(double gamma) override { m_gamma.SetTargetGamma(gamma); }
    void SetTargetGammaExt(double gamma) override { m_target.SetTargetGammaExt(gamma); }
    QString GetTargetName() const override { return m_gamma.GetTargetName(); }
    void SetTargetName(const QString& name) override { m_gamma.SetTargetName(name); }
    void SetCurveName(const QString& name) override { m_target.SetCurveName(name); }
    uint32_t GetMonitorHandle() const override { return m_gamma.GetMonitorHandle(); }
    int32_t ApplyCorrection(int32_t reportErrors, int32_t includeLuminance) override
    {
        return m_gamma.ApplyCorrection(reportErrors, includeLuminance);
    }
    QString displayName() const override
    {
        return m_records ? m_records->GetValue(m_gamma, QStringLiteral("DisplayNameUser"), QString()) : QString();
    }

private:
    plugin::ObjectRef m_ref;
    // Mutable so that the const readers above can call the proxies whether or not the proxy method
    // is const.
    mutable plugins::GammaObject m_gamma;
    mutable plugins::GammaTargetObject m_target;
    // Not owned, and fetched once when the wrapper is made: the records must outlive it, and a
    // later change of the source does not reach it.
    store::DisplayInfo* m_records;
    CurveRead m_uncalibrated, m_calibrated;  // the measured responses, which no proxy reads yet
};

}  // namespace

// m_tracker is built from m_sources, not from the parameter, which has been moved from by then.
// This relies on m_sources being declared first in the class.
LibraryCurveDisplays::LibraryCurveDisplays(LibraryCurveSources sources)
    : m_sources(std::move(sources)), m_tracker(m_sources.host, m_sources.tracker)
{
}

CurveGammaPtr LibraryCurveDisplays::wrap(plugin::ObjectRef object) const
{
    // The host is dereferenced below, so both must be present; callers get null instead of a
    // wrapper that cannot work.
    if (!object || !m_sources.host)
        return nullptr;
    return std::make_shared<LibraryCurveGamma>(*m_sources.host, std::move(object),
                                               m_sources.records ? m_sources.records() : nullptr);
}

// Recovers the reference for code that must hand the library its own object. The cast fails for a
// CurveGamma of another implementation, which then gives an empty reference.
plugin::ObjectRef LibraryCurveDisplays::objectOf(const CurveGamma& gamma)
{
    auto* library = dynamic_cast<const LibraryCurveGamma*>(&gamma);
    return library ? library->object() : plugin::ObjectRef();
}

// The source is asked on each call, so a change of the current display shows at the next call. An
// unset function is tested first, since calling it would throw.
CurveGammaPtr LibraryCurveDisplays::current()
{
    return wrap(m_sources.current ? m_sources.current() : plugin::ObjectRef());
}

CurveGammaPtr LibraryCurveDisplays::trackerCurrent() { return wrap(m_tracker.current()); }

std::vector<CurveGammaPtr> LibraryCurveDisplays::all()
{
    return m_tracker.allAs([this](plugin::ObjectRef object) { return wrap(std::move(object)); });
}

int LibraryCurveDisplays::count() { return m_tracker.count(); }

CurveGammaPtr LibraryCurveDisplays::at(int index) { return wrap(m_tracker.at(index)); }

// Without display services the answer is -1 and red, green and blue keep the caller's values, so
// look at the result before using them.
int64_t LibraryCurveDisplays::GetWhitepointLUT(uint32_t display, int64_t& red, int64_t& green, int64_t& blue)
{
    display::DisplayServices* displays = m_sources.displays ? m_sources.displays() : nullptr;
    if (!displays)
        return -1;
    return store::DeviceSupport::GetWhitepointLUT(*displays, display, red, green, blue);
}

}  // namespace zentyr::tools
