#pragma once
// Whether a measuring window's patch is on the screen where the sensor reads it, and the wait
// for it, for the readings of both programs: a reading is taken only once the screen shows its
// patch. A window manager or compositor under load maps a new window late; mutter's compositor
// was seen to keep a newly mapped full-screen window's first paint off the screen for good
// (the window unredirected after Qt had flushed into its redirected pixmap), so a patch the
// screen does not show is drawn again, and its window raised, until it shows or the limit passes.
//
// The sensor reads a disc of the patch, not a pixel: "shown" is decided over that disc, at the
// display's pixel density, where every pixel must show the patch (anything there, however thin,
// is read with it), and over a grid of points across a square about it, three quarters of which
// must, so that a cursor, a tooltip or a small notification near the sensor does not stop a run,
// while the main window or the desktop in the patch's place does. And it is decided over the
// reading's own time: a reading whose patch the screen did not show from the wait's end to the
// reading's is taken again. GUI thread only, unless a function says otherwise.
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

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
    ~PatchShowing();
    PatchShowing(const PatchShowing&) = delete;
    PatchShowing& operator=(const PatchShowing&) = delete;

    // True once the window is mapped and exposed and, where `spot` is given (a colour to read
    // back), the screen shows that colour there. While it does not, the patch is drawn again
    // and its window raised, at once and then at most every kRedrawPeriod: each costs a
    // full-screen repaint, and the window manager's restacking.
    // A true answer starts the watch over the reading that follows: the screen is looked at
    // again at every pass of the event loop, at most every kWatchPeriod, until seenThroughout.
    bool shown(const std::optional<PatchSpot>& spot);
    // After the reading: one more look, and whether every look since shown() last answered true
    // saw the patch (false where it never did). Ends the watch.
    bool seenThroughout();

    static constexpr std::chrono::milliseconds kRedrawPeriod{500};
    static constexpr std::chrono::milliseconds kWatchPeriod{50};

private:
    bool looksShown() const;
    void lookAgain();

    QPointer<QWidget> m_window;
    std::function<void()> m_draw;
    std::chrono::steady_clock::time_point m_lastDraw{};
    // The watch: the spot last seen shown, and whether a look since missed it.
    std::optional<PatchSpot> m_watched;
    bool m_watching = false, m_missed = false;
    std::unique_ptr<QTimer> m_watch;
};

enum class PatchWaitEnd { Shown, Stopped, NotShown };
// Polls `shown` while `runEvents` runs the program's events, until it answers true, `stopped`
// says the run went (a Cancel, the end), or `limit` passes.
PatchWaitEnd awaitPatch(const std::function<bool()>& shown, const std::function<bool()>& stopped,
                        const std::function<void()>& runEvents, std::chrono::milliseconds limit = kPatchShownLimit);

// A reading over its own time, once the wait has seen its patch: `take` one reading (false: it
// failed, and the caller says so), then ask whether the screen showed the patch throughout it. A
// reading it did not is dropped, and taken again once `shown` answers true (polled as awaitPatch
// polls it), within `limit` from the first reading dropped. `seenThroughout` and `shown` may be
// called on a worker where the caller's functions take the look to the GUI thread.
struct PatchReading {
    std::function<bool()> take;
    std::function<bool()> seenThroughout;
    std::function<bool()> shown;
    std::function<bool()> stopped;
    std::function<void()> runEvents;
};
enum class PatchReadEnd { Taken, Failed, Stopped, NotShown };
PatchReadEnd takeWhileShown(const PatchReading& reading, std::chrono::milliseconds limit = kPatchShownLimit);

}  // namespace zentyr::ui
