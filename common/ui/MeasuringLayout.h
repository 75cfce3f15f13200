#pragma once
// The one layout of the measuring windows of both programs. Each window gives its controls as
// blocks (a control, or a group that moves as one) at the places its own rule puts them, with
// the states each is shown in. Where those places keep every block on the window, none over
// another shown with it, and none over the sensor's spot and the patch check's reach, they
// stand as they are; otherwise each block that does not is moved to the nearest place that
// does, the others keeping theirs. A screen that holds the window's rule sees nothing move.
#include <QMargins>
#include <QRect>
#include <QSize>

#include <optional>
#include <span>
#include <vector>

namespace zentyr::ui::measuring {

// The design sizes the windows' rules start from, and the width up to which a window takes the
// narrow design patch.
inline constexpr int kButtonWidth = 128, kButtonHeight = 22, kBarHeight = 20;
inline constexpr int kPatchWidth = 700, kPatchHeight = 450;
inline constexpr int kNarrowPatchWidth = 450, kNarrowPatchHeight = 400;
inline constexpr int kNarrowUpTo = 1024;
// Between a moved block and the sensor's spot, or a moved window and what it avoids.
inline constexpr int kSpacing = 2;

constexpr bool isNarrow(int windowWidth) { return windowWidth <= kNarrowUpTo; }
constexpr int designPatchWidth(int windowWidth) { return isNarrow(windowWidth) ? kNarrowPatchWidth : kPatchWidth; }
// The progress bar's width: the design patch's less Cancel's width and 15.
constexpr int barWidthFor(int windowWidth) { return designPatchWidth(windowWidth) - kButtonWidth - 15; }

// What a window shows at a time; a block is over another only where they share a state.
enum State : unsigned { Measuring = 1u, Adjusting = 2u, Ended = 4u, EveryState = 7u };

struct Block {
    QRect place;  // as the window's own rule puts it (window coordinates)
    unsigned states = EveryState;
    // The controls of a group inside `place`, where they leave gaps that others may use; none:
    // the block is all of `place`.
    std::vector<QRect> parts{};
};

struct Fit {
    std::vector<QRect> places;  // one for each block, in their order
    bool whole = true;          // false: some block found no free place and kept its own
};

// Controls that move as one block: the block is their union, and the fit moves each member by
// the block's shift. Returns Fit::whole.
struct Group {
    std::vector<QRect*> members;
    unsigned states = EveryState;
};
bool fitGroups(QSize window, const QRect& clear, std::span<const Group> groups);

// The sensor's spot and the check's reach about the middle of a window covering a display
// (global geometry), in the window's coordinates.
QRect keptClear(const QRect& windowOnScreen);
// The same about a display's middle, in global coordinates.
QRect keptClearOn(const QRect& display);

// Blocks earlier in the list keep their place before later ones that would stand over them.
Fit fit(QSize window, const QRect& clear, std::span<const Block> blocks);

// The place of `size` nearest to `wanted` (top-left) inside `bounds`, over none of `avoid`
// (each with kSpacing about it); none where no such place exists.
std::optional<QRect> nearestFreePlace(const QRect& wanted, const QRect& bounds, std::span<const QRect> avoid);

// A window with a frame (a prompt) standing on the display beside the patch: its frame kept on
// the display and off `clear` (both global). The frame's margins are the window manager's, taken
// as given or, before the window is framed, as `kFrameAllowance`; none where no place exists.
inline constexpr QMargins kFrameAllowance{10, 40, 10, 10};
std::optional<QPoint> clearPlaceForFramed(const QRect& client, const QMargins& frame, const QRect& display,
                                          const QRect& clear);

}  // namespace zentyr::ui::measuring
