/*
 * Simulates the six-channel ZentyrF, which can return raw counts or compute XYZ itself. Unless the
 * caller supplies factory data, the constructor derives a matrix per display slot from the
 * detector model and the primaries of that slot's display technology. Frames arrive through the
 * base class, and answer picks the handler by code. Both XYZ commands end in xyzFromCounts, one
 * with counts it measures and the other with counts the host sends. The matrix belongs to its
 * slot's gain code, that gain's integration time and the factory trims, so counts taken otherwise
 * give a wrong XYZ.
 */
#include "sim/colorimeter/ZentyrFDevice.h"

#include "sim/colorimeter/DisplayTechnologies.h"
#include "sim/colorimeter/LeastSquares.h"

#include <algorithm>
#include <cmath>

namespace zentyr::sim::colorimeter {
namespace {

constexpr int kChannels = 6;
constexpr float kStoredScale = 2.0f;  // the matrix is stored halved; the scale restores it

ZentyrDfDevice::Detectors detectors()
{
    // Tristimulus red (x̄'s long lobe), green (ȳ) and blue (z̄) first, all that display id 5
    // uses; then x̄'s short lobe and two narrow helpers between the lobes.
    return {{withStray(matchedLobe(0, 505, 780, +1.5)), withStray(matchedLobe(1, 380, 780, -1.0)),
             withStray(matchedLobe(2, 380, 780, +1.0)), withStray(matchedLobe(0, 380, 505, -0.5)),
             gaussianBand(500, 40), gaussianBand(650, 50)},
            15000.0,
            2.8};  // the host divides the room-light level by 2.8
}

}  // namespace

ZentyrFDevice::ZentyrFDevice(std::shared_ptr<system::Clock> clock, std::shared_ptr<LightSource> light, uint64_t seed,
                             uint16_t productId, std::optional<ZentyrFFactoryData> factory)
    : ZentyrDfDevice("ZentyrF", productId, std::move(clock), std::move(light), seed, detectors())
{
    m_factory = factory ? *factory : calibrated();
}

ZentyrFFactoryData ZentyrFDevice::calibrated() const
{
    ZentyrFFactoryData f;
    const uint16_t integration[4] = {400, 300, 200, 100};
    // The gains are filled first because the slots below read their integration time and trims
    // from here. Gain code 2, channel 3 gets trims 105 and 47 and a dark of 5 << 2 = 20; the
    // largest dark, 7 << 3 = 56, still fits a byte.
    for (int g = 0; g < 4; ++g) {
        auto& td = f.byGain[g];
        td.integrationMs = integration[g];
        for (int j = 0; j < kChannels; ++j) {
            td.first[j] = static_cast<uint8_t>(100 + j + g);
            td.second[j] = static_cast<uint8_t>(50 - j);
            td.darks[j] = static_cast<uint8_t>((2 + j) << g);
        }
    }
    const auto& technologies = displayTechnologies();
    for (size_t slot = 0; slot < f.calibrations.size(); ++slot) {
        auto& s = f.calibrations[slot];
        const auto& td = f.byGain[s.gainCode];
        s.setting = td.integrationMs;
        s.channelBytes = td.first;
        // Display id 5 is solved with the first three channels alone, matching xyzFromCounts,
        // which ignores the counts of the others for it.
        const int used = slot == kChannelsOnlyDisplay ? 3 : kChannels;
        // Channel response R (used × 3) and the primaries' XYZ Q. The matrix starts from the
        // channels' best fit to x̄, ȳ, z̄ (so that it reads any light about right) and takes the
        // least change that reproduces Q for every mixture of the slot's primaries:
        //     Mᵀ = M0ᵀ + (Q − M0ᵀ·R)·(RᵀR)⁻¹·Rᵀ.
        std::vector<std::vector<double>> r(used, std::vector<double>(3));
        double q[3][3];
        for (int p = 0; p < 3; ++p) {
            const Spectrum& primary = technologies[slot].primaries[p];
            const auto response = unitResponse(primary, td.integrationMs, s.gainCode);
            for (int j = 0; j < used; ++j)
                r[j][p] = response[j];
            const Tristimulus t = tristimulusOf(primary);
            q[0][p] = t.X, q[1][p] = t.Y, q[2][p] = t.Z;
        }
        // With six channels the fit decides how the matrix treats light outside the primaries'
        // mixtures. With three channels and an invertible R the correction cancels it, leaving
        // Q·R⁻¹.
        const auto m0 = colourMatchingFit(used, td.integrationMs, s.gainCode);
        double residual[3][3];
        for (int k = 0; k < 3; ++k)
            for (int p = 0; p < 3; ++p) {
                // What the starting fit gets wrong for primary p in X, Y or Z; zero here would
                // leave the fit unchanged.
                residual[k][p] = q[k][p];
                for (int j = 0; j < used; ++j)
                    residual[k][p] -= m0[j][k] * r[j][p];
            }
        // RᵀR is 3 × 3 whatever the number of channels, because it sums over them; it has no
        // inverse when the channels cannot tell the three primaries apart.
        std::vector<double> gram(9, 0.0);
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b)
                for (int j = 0; j < used; ++j)
                    gram[a * 3 + b] += r[j][a] * r[j][b];
        const auto g = invert(gram, 3);
        // The slot then keeps its initial matrix and scales, though its setting and channel bytes
        // are already filled in.
        if (!g)
            continue;
        for (int j = 0; j < used; ++j)
            for (int k = 0; k < 3; ++k) {
                double m = m0[j][k];
                for (int p = 0; p < 3; ++p)
                    for (int c = 0; c < 3; ++c)
                        m += residual[k][p] * (*g)[p * 3 + c] * r[j][c];
                // Stored by channel, three values apiece, so channel 4's Y weight is at index 13.
                // A weight of 0.5 is stored as 0.25, and the scale of 2 restores it.
                s.matrix[3 * j + k] = static_cast<float>(m / kStoredScale);
            }
        // Pairs of scale and offset for X, Y and Z.
        s.scaleOffset = {kStoredScale, 0, kStoredScale, 0, kStoredScale, 0};
    }
    return f;
}

// Finds, for X, Y and Z in turn, the channel weights whose summed responses come closest to the
// colour matching curve over the whole wavelength grid. The result is indexed [channel][X, Y or Z]
// and fits counts of the given integration and gain.
std::vector<std::array<double, 3>> ZentyrFDevice::colourMatchingFit(int used, uint16_t integrationMs,
                                                                    int gainCode) const
{
    // Channel j's counts for a one-nanometre line of unit radiance at each wavelength.
    std::vector<std::vector<double>> basis(static_cast<size_t>(used), std::vector<double>(size_t{kBands}));
    for (int n = 0; n < kBands; ++n) {
        Spectrum line{};
        // Dividing by the step makes the line's integral 1 whatever the grid spacing.
        line.values[n] = 1.0 / kStepNm;
        const auto response = unitResponse(line, integrationMs, gainCode);
        for (int j = 0; j < used; ++j)
            basis[size_t(j)][size_t(n)] = response[size_t(j)];
    }
    std::vector<std::array<double, 3>> fit(size_t(used), std::array<double, 3>{});
    for (int k = 0; k < 3; ++k) {
        std::vector<double> target;
        for (double v : colourMatchingRow(k))
            target.push_back(v * kMaxLuminousEfficacy);
        // A failed fit leaves zeros in this column, and calibrated() then obtains the column from
        // the primaries alone.
        if (const auto c = fitLeastSquares(basis, target))
            for (int j = 0; j < used; ++j)
                fit[size_t(j)][size_t(k)] = (*c)[size_t(j)];
    }
    return fit;
}

bool ZentyrFDevice::stored(uint8_t display) const
{
    // The size test must come first: display can be as large as 255, and shifting by the width of
    // the type or more is undefined. A mask of 0x25 marks displays 0, 2 and 5 as stored.
    return display < m_factory.calibrations.size() && (m_factory.storedSlots >> display) & 1;
}

// Expects a display that stored() accepts and one count for each of the six channels, with the
// dark offset still included.
std::array<float, 3> ZentyrFDevice::xyzFromCounts(uint8_t display, const std::vector<uint16_t>& counts) const
{
    const auto& s = m_factory.calibrations[display];
    const auto& td = m_factory.byGain[s.gainCode & 3];
    std::array<float, 3> xyz{};
    for (int k = 0; k < 3; ++k) {
        double sum = 0;
        for (int j = 0; j < kChannels; ++j) {
            // Noise can put a dark channel below its offset; such a count becomes 0 instead of a
            // negative signal.
            double v = counts[j] > td.darks[j] ? double(counts[j] - td.darks[j]) : 0.0;
            // With the signal fixed at 1, the matrix rows of channels 3-5 act as constants added
            // to X, Y and Z.
            if (display == kChannelsOnlyDisplay && j >= 3)
                v = 1.0;
            sum += v * s.matrix[3 * j + k];
        }
        xyz[k] = static_cast<float>(sum * s.scaleOffset[2 * k] + s.scaleOffset[2 * k + 1]);
    }
    return xyz;
}

std::vector<uint8_t> ZentyrFDevice::xyzRecord(const std::array<float, 3>& xyz)
{
    // Byte 0 stays zero and the floats start at 1, 5 and 9; no checksum follows.
    std::vector<uint8_t> r(13, 0);
    for (int k = 0; k < 3; ++k)
        putFloat(r, 1 + 4 * k, xyz[k]);
    return r;
}

std::optional<ZentyrDfDevice::Answer> ZentyrFDevice::answer(uint8_t code, const std::vector<uint8_t>& payload)
{
    // Payload sizes: 15 is integration (2), gain (1) and two sets of six trims; 13 is a display id
    // and six 16-bit counts. The inherited ambient is named through this class because protected
    // members cannot be addressed through the base.
    static constexpr Command<ZentyrFDevice> kCommands[] = {{0xC2, 0, &ZentyrFDevice::configurationRecord},
                                                           {0xF6, 1, &ZentyrFDevice::calibrationMatrix},
                                                           {0xF7, 1, &ZentyrFDevice::trimAndDark},
                                                           {0xF2, 15, &ZentyrFDevice::rawMeasurement},
                                                           {0xFA, 1, &ZentyrFDevice::measuredXyz},
                                                           {0xFB, 13, &ZentyrFDevice::xyzOfCounts},
                                                           {0xD4, 2, &ZentyrFDevice::ambient}};
    return dispatch(*this, kCommands, code, payload);
}

ZentyrDfDevice::Answer ZentyrFDevice::configurationRecord(const std::vector<uint8_t>&)
{
    return configurationAnswer({m_factory.hardwareText, m_factory.serial, m_factory.configurationVersion,
                                m_factory.directXyz, m_factory.storedSlots, m_factory.calibrations.size()});
}

ZentyrDfDevice::Answer ZentyrFDevice::calibrationMatrix(const std::vector<uint8_t>& payload)
{
    if (!stored(payload[0]))
        return fail(kBadArgument);
    const auto& s = m_factory.calibrations[payload[0]];
    // The 18 matrix floats fill bytes 10-81, the scales and offsets 82-105, and byte 107 is left
    // for the checksum. The matrix goes out as stored, so a host must apply the scales too.
    std::vector<uint8_t> r(108, 0);
    r[0] = payload[0];
    r[1] = s.gainCode;
    put16(r, 2, s.setting);
    std::copy(s.channelBytes.begin(), s.channelBytes.end(), r.begin() + 4);
    for (int i = 0; i < 18; ++i)
        putFloat(r, 10 + 4 * i, s.matrix[i]);
    for (int i = 0; i < 6; ++i)
        putFloat(r, 82 + 4 * i, s.scaleOffset[i]);
    r[106] = s.extra;
    return sealed(std::move(r));
}

ZentyrDfDevice::Answer ZentyrFDevice::trimAndDark(const std::vector<uint8_t>& payload)
{
    if (payload[0] > 3)
        return fail(kBadArgument);
    const auto& td = m_factory.byGain[payload[0]];
    // Integration comes before the gain code here; the two trim sets start at 3 and 9, the darks
    // at 15, and byte 21 is left for the checksum.
    std::vector<uint8_t> r(22, 0);
    put16(r, 0, td.integrationMs);
    r[2] = payload[0];
    std::copy(td.first.begin(), td.first.end(), r.begin() + 3);
    std::copy(td.second.begin(), td.second.end(), r.begin() + 9);
    std::copy(td.darks.begin(), td.darks.end(), r.begin() + 15);
    return sealed(std::move(r));
}

ZentyrDfDevice::Answer ZentyrFDevice::rawMeasurement(const std::vector<uint8_t>& payload)
{
    return rawCounts(payload, [&](uint8_t gain) {
        const auto& td = m_factory.byGain[gain];
        Trims t{{}, {td.darks.begin(), td.darks.end()}};
        // The two trims of a channel add up: +3 in the first and -1 in the second give 2 steps, a
        // factor of 1.02, and opposite changes cancel.
        for (int j = 0; j < kChannels; ++j)
            t.steps.push_back(int(payload[3 + j]) - td.first[j] + int(payload[9 + j]) - td.second[j]);
        return t;
    });
}

ZentyrDfDevice::Answer ZentyrFDevice::measuredXyz(const std::vector<uint8_t>& payload)
{
    if (!stored(payload[0]))
        return fail(kBadArgument);
    const auto& s = m_factory.calibrations[payload[0]];
    const auto& td = m_factory.byGain[s.gainCode & 3];
    // No steps are passed, so the channels run at factory trims. measure adds the darks that
    // xyzFromCounts subtracts again.
    const auto counts = measure(td.integrationMs, s.gainCode & 3, {}, {td.darks.begin(), td.darks.end()});
    const int64_t integrationUs = int64_t(td.integrationMs) * 1000;
    const size_t used = payload[0] == kChannelsOnlyDisplay ? 3 : kChannels;
    // For display id 5 a full-scale count in channels 3-5 is ignored, as it does not enter the
    // XYZ. The refusal takes as long as a good reading, since the window has to run first.
    if (std::find(counts.begin(), counts.begin() + used, kFullScale) != counts.begin() + used)
        return Answer{kOverRange, {}, -1, integrationUs};
    return Answer{kOk, xyzRecord(xyzFromCounts(payload[0], counts)), -1, integrationUs};
}

// Converts without measuring, hence no delay. The host must send raw counts, darks included, taken
// at the slot's own gain and integration.
ZentyrDfDevice::Answer ZentyrFDevice::xyzOfCounts(const std::vector<uint8_t>& payload)
{
    if (!stored(payload[0]))
        return fail(kBadArgument);
    std::vector<uint16_t> counts;
    for (int j = 0; j < kChannels; ++j)
        counts.push_back(get16(payload, 1 + 2 * j));
    return Answer{kOk, xyzRecord(xyzFromCounts(payload[0], counts)), -1, 0};
}

}  // namespace zentyr::sim::colorimeter
