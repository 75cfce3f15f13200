/*
 * Two timers drive the bursts: m_change picks the next temperature and writes its first ramp at
 * once, m_steps writes the rest and is stopped at the last. A change that cuts a burst short
 * carries on from the colour last written, not from the old target.
 */
#include "tests/support/NightLight.h"

#include <algorithm>
#include <cmath>

namespace zentyr::test {

// A black body's colour at each temperature, each channel over red's.
const NightLight::Colour NightLight::kTemperatures[4] = {
    {1.0, 0.780, 0.546}, {1.0, 0.874, 0.749}, {1.0, 0.720, 0.429}, {1.0, 0.832, 0.653}};

std::vector<uint16_t> NightLight::folded(const std::vector<uint16_t>& steps, const Colour& colour)
{
    std::vector<uint16_t> out(steps.size());
    const size_t n = steps.size() / 3;
    const double factors[3] = {colour.red, colour.green, colour.blue};
    // i / n is the channel: of 768 entries n is 256, so entry 300 is green's. Entries left over
    // past three whole channels take blue's factor.
    for (size_t i = 0; i < steps.size(); ++i)
        out[i] = uint16_t(std::lround(steps[i] * factors[std::min<size_t>(i / std::max<size_t>(n, 1), 2)]));
    return out;
}

NightLight::NightLight(Schedule schedule, std::function<void(const Colour&)> write)
    : m_schedule(schedule), m_write(std::move(write))
{
    m_change.setInterval(m_schedule.every);
    m_steps.setInterval(m_schedule.stepGap);
    connect(&m_change, &QTimer::timeout, this, [this] { change(); });
    connect(&m_steps, &QTimer::timeout, this, [this] { step(); });
}

void NightLight::stop()
{
    m_change.stop();
    m_steps.stop();
}

void NightLight::change()
{
    m_from = m_colour;
    m_to = kTemperatures[m_next];
    m_next = (m_next + 1) % 4;
    m_step = 0;
    step();
    if (m_step < m_schedule.steps)
        m_steps.start();
}

void NightLight::step()
{
    ++m_step;
    // With 4 steps t is 0.25, 0.5, 0.75 and 1, so the last ramp lands on the target.
    const double t = double(m_step) / std::max(1, m_schedule.steps);
    m_colour = {m_from.red + t * (m_to.red - m_from.red), m_from.green + t * (m_to.green - m_from.green),
                m_from.blue + t * (m_to.blue - m_from.blue)};
    ++m_writes;
    m_write(m_colour);
    if (m_step >= m_schedule.steps)
        m_steps.stop();
}

}  // namespace zentyr::test
