#pragma once
// Night light's temperature changing while a test runs, as gsd-color's was set every 20 s
// (3500, 4500, 3000, 4000 K) and mutter was seen to apply it during a calibration: at each
// change a burst of ramps a few tens of milliseconds apart, the colour moving from the old
// temperature's to the new one's. `write` writes one ramp of the colour given (the desktop
// daemon's profile times it, or `xrandr --gamma` from a shell); it runs in the test thread's
// event loop.
#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace zentyr::test {

class NightLight : public QObject {
    Q_OBJECT
public:
    /// Each channel's share of the light at a temperature; 1, 1, 1 is night light off (6500 K).
    struct Colour {
        double red = 1, green = 1, blue = 1;
    };
    struct Schedule {
        std::chrono::milliseconds every{3000};    ///< from one change of temperature to the next
        int steps = 1;                            ///< ramps written at each change
        std::chrono::milliseconds stepGap{50};    ///< between them
    };
    /// The colours of 3500, 4500, 3000 and 4000 K, in the order the temperature was set.
    static const Colour kTemperatures[4];
    /// A table of 16-bit steps (red's, then green's, then blue's) times the colour, as mutter
    /// folds night light into a profile's vcgt.
    static std::vector<uint16_t> folded(const std::vector<uint16_t>& steps, const Colour& colour);

    NightLight(Schedule schedule, std::function<void(const Colour&)> write);

    void start() { m_change.start(); }
    void stop();
    /// The colour written last; 1, 1, 1 before the first.
    Colour colour() const { return m_colour; }
    /// How many ramps it wrote.
    int writes() const { return m_writes; }

private:
    void change();
    void step();

    Schedule m_schedule;
    std::function<void(const Colour&)> m_write;
    QTimer m_change, m_steps;
    Colour m_from, m_to, m_colour;
    int m_next = 0, m_step = 0, m_writes = 0;
};

}  // namespace zentyr::test
