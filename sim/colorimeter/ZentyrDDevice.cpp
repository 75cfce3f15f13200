/*
 * Answers the ZentyrD's six commands from factory data and from a simulated measurement of the
 * light. The constructor takes the caller's factory data or computes it from the detector model.
 * The base class checks a bulk frame and calls answer, whose table picks a handler, and the base
 * class sends what the handler returns. The computed matrices hold for the factory trims and for
 * counts without dark offset, so a host must send those trims and subtract the darks first.
 */
#include "sim/colorimeter/ZentyrDDevice.h"

#include "sim/colorimeter/DisplayTechnologies.h"
#include "sim/colorimeter/LeastSquares.h"

#include <cmath>

namespace zentyr::sim::colorimeter {
namespace {

// A tristimulus colorimeter's filters: red follows the long lobe of x̄, green ȳ and blue z̄
// (which also stands in for x̄'s short lobe), each a nanometre or so off; the clear channel is
// broad and unused by the host.
ZentyrDfDevice::Detectors detectors()
{
    return {{withStray(matchedLobe(0, 380, 780, +1.0)), withStray(matchedLobe(1, 380, 780, +1.5)),
             withStray(matchedLobe(2, 380, 780, -1.0)), gaussianBand(550, 250, 0.6)},
            60000.0,
            1.0};  // the room-light level in lux
}

}  // namespace

ZentyrDDevice::ZentyrDDevice(std::shared_ptr<system::Clock> clock, std::shared_ptr<LightSource> light, uint64_t seed,
                             std::optional<ZentyrDFactoryData> factory)
    : ZentyrDfDevice("ZentyrD", kProductId, std::move(clock), std::move(light), seed, detectors())
{
    // calibrated() reads the base class's detectors through unitResponse; they are set by now
    // because a base is constructed before this body runs.
    m_factory = factory ? *factory : calibrated();
}

ZentyrDFactoryData ZentyrDDevice::calibrated() const
{
    ZentyrDFactoryData f;
    f.byGain = {{{{128, 131, 126, 129}, {3, 4, 3, 5}},
                 {{127, 130, 126, 128}, {6, 7, 5, 8}},
                 {{126, 129, 125, 128}, {14, 16, 12, 18}},
                 {{125, 128, 124, 127}, {45, 52, 40, 60}}}};
    const auto& technologies = displayTechnologies();
    for (size_t slot = 0; slot < f.calibrations.size(); ++slot) {
        auto& s = f.calibrations[slot];
        // Channel response R (3 × 3, channel by primary) and the primaries' XYZ Q: M = Q·R⁻¹.
        std::vector<double> r(9);
        double q[3][3];
        // Primary p fills column p of both R and Q. The response has four entries, but the clear
        // channel is left out so that R is square.
        for (int p = 0; p < 3; ++p) {
            const Spectrum& primary = technologies[slot].primaries[p];
            const auto response = unitResponse(primary, s.integrationMs, s.gainCode);
            const Tristimulus t = tristimulusOf(primary);
            for (int i = 0; i < 3; ++i)
                r[i * 3 + p] = response[i];
            q[0][p] = t.X, q[1][p] = t.Y, q[2][p] = t.Z;
        }
        const auto inverse = invert(r, 3);
        // A singular R leaves the slot's matrix at its initial zeros.
        if (!inverse)
            continue;
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < 3; ++i) {
                double m = 0;
                for (int p = 0; p < 3; ++p)
                    m += q[k][p] * (*inverse)[p * 3 + i];
                s.matrix[k * 3 + i] = static_cast<float>(m);
            }
    }
    return f;
}

std::optional<ZentyrDfDevice::Answer> ZentyrDDevice::answer(uint8_t code, const std::vector<uint8_t>& payload)
{
    // dispatch compares the payload size with the second column before calling a handler, so the
    // handlers index payload unchecked. The 7 bytes of 0xD2 are two of integration, one of gain
    // and four trims.
    static constexpr Command<ZentyrDDevice> kCommands[] = {
        {0xC2, 0, &ZentyrDDevice::configurationRecord}, {0xD9, 0, &ZentyrDDevice::staticConfiguration},
        {0xC3, 1, &ZentyrDDevice::trimAndDark},         {0xCB, 1, &ZentyrDDevice::calibrationMatrix},
        {0xD2, 7, &ZentyrDDevice::rawMeasurement},      {0xD4, 2, &ZentyrDDevice::ambient}};
    return dispatch(*this, kCommands, code, payload);
}

ZentyrDfDevice::Answer ZentyrDDevice::configurationRecord(const std::vector<uint8_t>&)
{
    // No XYZ computed by the device; calibrations 0-3 stored.
    return configurationAnswer({m_factory.hardwareText, m_factory.serial, m_factory.configurationVersion, 0, 0x000F,
                                m_factory.calibrations.size()});
}

ZentyrDfDevice::Answer ZentyrDDevice::staticConfiguration(const std::vector<uint8_t>&)
{
    std::vector<uint8_t> s(23, 0);
    putText(s, 0, m_factory.hardwareText, 4);
    return Answer{kOk, s, -1, 0};
}

ZentyrDfDevice::Answer ZentyrDDevice::trimAndDark(const std::vector<uint8_t>& payload)
{
    if (payload[0] > 3)
        return fail(kBadArgument);
    const auto& td = m_factory.byGain[payload[0]];
    // Byte 0 repeats the gain code, 1-4 hold trims, 5-8 darks, and 9 is left for the checksum.
    std::vector<uint8_t> r(10, 0);
    r[0] = payload[0];
    std::copy(td.trims.begin(), td.trims.end(), r.begin() + 1);
    std::copy(td.darks.begin(), td.darks.end(), r.begin() + 5);
    return sealed(std::move(r));
}

ZentyrDfDevice::Answer ZentyrDDevice::calibrationMatrix(const std::vector<uint8_t>& payload)
{
    if (payload[0] >= m_factory.calibrations.size())
        return fail(kBadArgument);
    const auto& s = m_factory.calibrations[payload[0]];
    // The nine floats fill bytes 4-39; byte 41 is left for the checksum.
    std::vector<uint8_t> r(42, 0);
    r[0] = payload[0];
    r[1] = s.gainCode;
    put16(r, 2, s.integrationMs);
    for (int i = 0; i < 9; ++i)
        putFloat(r, 4 + 4 * i, s.matrix[i]);
    r[40] = s.extra;
    return sealed(std::move(r));
}

ZentyrDfDevice::Answer ZentyrDDevice::rawMeasurement(const std::vector<uint8_t>& payload)
{
    // rawCounts refuses gain codes above 3 before it calls this, so the index is in range. A first
    // trim of 133 at gain code 0, where the computed factory data has 128, is 5 steps and raises
    // that channel by 5 %.
    return rawCounts(payload, [&](uint8_t gain) {
        const auto& td = m_factory.byGain[gain];
        Trims t{{}, {td.darks.begin(), td.darks.end()}};
        for (int i = 0; i < 4; ++i)
            t.steps.push_back(int(payload[3 + i]) - td.trims[i]);
        return t;
    });
}

}  // namespace zentyr::sim::colorimeter
