#pragma once
// Whether a measuring window's patch is on the screen where the sensor reads it, and the wait
// for it, for the readings of both programs: a reading is taken only once the screen shows its
// patch. A window manager or compositor under load maps a new window late; mutter's compositor
// was seen to keep a newly mapped full-screen window's first paint off the screen for good
// (the window unredirected after Qt had flushed into its redirected pixmap), so a patch the
// screen does not show is drawn again, and its window raised, until it shows or the limit passes.
//
// The sensor reads a disc of the patch, not a pixel: "shown" is decided over that disc, at the
// display's pixel density, where every point must show the patch (a small window there would be
// read with it), and over a grid of points across a square about it, three quarters of which
// must, so that a cursor, a tooltip or a small notification near the sensor does not stop a run,
// while the main window or the desktop in the patch's place does. GUI thread only.
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

namespace zentyr::ui {

// How long a reading waits for its patch: real time, as the desktop keeps none of the engine's clock.
inline constexpr std::chrono::seconds kPatchShownLimit{10};

// Where the sensor reads a patch (toolkit coordinates, global) and the colour it must see there.
struct PatchSpot {
    QPoint at;
    QColor colour;
};

// What the screen shows over the grid about `spot`; Unknown where no screen of the toolkit lies
// there (a simulated display beyond the X screen) or the platform has none to read back.
enum class ScreenShows { Patch, SomethingElse, Unknown };
ScreenShows screenShowsPatch(const PatchSpot& spot);

// The square about the sensor's spot (toolkit coordinates) that the check reads, the sensor's
// disc and the grid about it: nothing of a measuring window's own may stand in it, or every
// reading would stop.
QRect patchCheckReach(const QPoint& at);

// One patch window's showing: `draw` paints the patch now (a synchronous repaint).
class PatchShowing {
public:
    PatchShowing(QWidget& window, std::function<void()> draw);

    // True once the window is mapped and exposed and, where `spot` is given (a colour to read
    // back), the screen shows that colour there. While it does not, the patch is drawn again
    // and its window raised, at once and then at most every kRedrawPeriod: each costs a
    // full-screen repaint, and the window manager's restacking.
    bool shown(const std::optional<PatchSpot>& spot);

    static constexpr std::chrono::milliseconds kRedrawPeriod{500};

private:
    QPointer<QWidget> m_window;
    std::function<void()> m_draw;
    std::chrono::steady_clock::time_point m_lastDraw{};
};

enum class PatchWaitEnd { Shown, Stopped, NotShown };
// Polls `shown` while `runEvents` runs the program's events, until it answers true, `stopped`
// says the run went (a Cancel, the end), or `limit` passes.
PatchWaitEnd awaitPatch(const std::function<bool()>& shown, const std::function<bool()>& stopped,
                        const std::function<void()>& runEvents, std::chrono::milliseconds limit = kPatchShownLimit);

}  // namespace zentyr::ui
