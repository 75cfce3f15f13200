/*
 * Gives the information window its view of the calibration library: each display object is wrapped
 * as a read-only InformationGamma whose getters forward to one gamma proxy. The current display
 * comes from the program's source, the list and the indexed access from the tracker, and all of
 * them pass through wrap(). It takes the same LibraryCurveSources as the curve windows, but leaves
 * the video LUT source unused.
 */
#include "zentyrcal/tools/LibraryInformationDisplays.h"

#include "common/plugins/GammaObject.h"
#include "common/store/records/DisplayInfo.h"

namespace zentyr::tools {
namespace {

class LibraryInformationGamma : public InformationGamma {
public:
    // One proxy takes the reference here, so it can be moved in; nothing else in the class needs
    // the object.
    LibraryInformationGamma(plugin::PluginHost& host, plugin::ObjectRef object, store::DisplayInfo* records)
        : m_gamma(host, std::move(object)), m_records(records)
    {
    }

    // The getters from here on pass values through untouched, including -1 for a missing reading.
    // Turning such values into "na" is left to informationTexts(), so a default put in here would
    // appear in the window as a real figure.
    int32_t HasBeenCalibrated() const override { return m_gamma.HasBeenCalibrated(); }
    int32_t HasBeenCalibratedToTargetTemp() const override { return m_gamma.HasBeenCalibratedToTargetTemp(); }
    int32_t HasBeenValidated() const override { return m_gamma.HasBeenValidated(); }
    int64_t mLuminanceMode() const override { return m_gamma.mLuminanceMode(); }
    double GetUncWhiteLumTrue() const override { return m_gamma.GetUncWhiteLumTrue(); }
    double GetUncorrectedBlackLuminance() const override { return m_gamma.GetUncorrectedBlackLuminance(); }
    double GetTargetWhiteLuminance() const override { return m_gamma.GetTargetWhiteLuminance(); }
    double GetTargetBlackLuminance() const override { return m_gamma.GetTargetBlackLuminance(); }
    double GetCorrectedWhiteLuminance() const override { return m_gamma.GetCorrectedWhiteLuminance(); }
    double GetCorrectedBlackLuminance() const override { return m_gamma.GetCorrectedBlackLuminance(); }
    XYZ GetUncorrectedWhite() const override { return m_gamma.GetUncorrectedWhite(); }
    XYZ GetCorrectedWhite() const override { return m_gamma.GetCorrectedWhite(); }
    XYZ GetCorrectedGray() const override { return m_gamma.GetCorrectedGray(); }
    XYZ GetUncorrectedRed() const override { return m_gamma.GetUncorrectedRed(); }
    XYZ GetUncorrectedGreen() const override { return m_gamma.GetUncorrectedGreen(); }
    XYZ GetUncorrectedBlue() const override { return m_gamma.GetUncorrectedBlue(); }
    XYZ GetCorrectedRed() const override { return m_gamma.GetCorrectedRed(); }
    XYZ GetCorrectedGreen() const override { return m_gamma.GetCorrectedGreen(); }
    XYZ GetCorrectedBlue() const override { return m_gamma.GetCorrectedBlue(); }
    XYZ GetTargetWhitePoint() const override { return m_gamma.GetTargetWhitePoint(); }
    int32_t GetTargetKelvin() const override { return m_gamma.GetTargetKelvin(); }
    double GetTargetGamma() const override { return m_gamma.GetTargetGamma(); }
    // The colour comes back through the parameter and the result says whether it counts:
    // informationTexts() uses it when the answer is 1.
    int32_t GetTargetGray(XYZ& gray) const override { return m_gamma.GetTargetGray(gray); }
    int32_t GammaCalibrated(double& gamma, double& fit) const override { return m_gamma.GammaCalibrated(gamma, fit); }
    int32_t GammaUncalibrated(double& gamma, double& fit) const override
    {
        return m_gamma.GammaUncalibrated(gamma, fit);
    }
    // Without a display record the records answer "DisplayInfo.GetValue", which is shown.
    QString displayName() const override
    {
        // With no records source at all the name is empty, unlike the case of records that lack
        // this display.
        return m_records ? m_records->GetValue(m_gamma, QStringLiteral("DisplayNameUser"), QString()) : QString();
    }

private:
    plugins::GammaObject m_gamma;
    // Borrowed, not owned: the records have to stay alive as long as any wrapper made with them.
    store::DisplayInfo* m_records;
};

}  // namespace

// The member order in the class matters: m_tracker takes the host and the tracker source out of
// m_sources, which must be filled by then.
LibraryInformationDisplays::LibraryInformationDisplays(LibraryCurveSources sources)
    : m_sources(std::move(sources)), m_tracker(m_sources.host, m_sources.tracker)
{
}

// Each call builds a fresh wrapper, and InformationGamma offers no identity to compare. Two
// pointers that differ can therefore mean the same display, so compare by tracker index instead.
// An empty object or a missing host gives null.
InformationGammaPtr LibraryInformationDisplays::wrap(plugin::ObjectRef object) const
{
    if (!object || !m_sources.host)
        return nullptr;
    return std::make_shared<LibraryInformationGamma>(*m_sources.host, std::move(object),
                                                     m_sources.records ? m_sources.records() : nullptr);
}

// Asks the program's source, not the tracker, so it need not agree with trackerCurrent() below.
// Without a source the empty reference becomes null in wrap().
InformationGammaPtr LibraryInformationDisplays::current()
{
    return wrap(m_sources.current ? m_sources.current() : plugin::ObjectRef());
}

InformationGammaPtr LibraryInformationDisplays::trackerCurrent() { return wrap(m_tracker.current()); }
int LibraryInformationDisplays::currentIndex() { return m_tracker.currentIndex(); }

// The tracker supplies the objects and the lambda turns each one into a wrapper; it captures this
// because wrap() needs the host and the records source.
std::vector<InformationGammaPtr> LibraryInformationDisplays::all()
{
    return m_tracker.allAs([this](plugin::ObjectRef object) { return wrap(std::move(object)); });
}

int LibraryInformationDisplays::count() { return m_tracker.count(); }
// An empty reference from the tracker comes out as null, so test the result before reading from
// it.
InformationGammaPtr LibraryInformationDisplays::at(int index) { return wrap(m_tracker.at(index)); }

}  // namespace zentyr::tools
