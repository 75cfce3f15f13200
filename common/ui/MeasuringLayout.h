#pragma once
// The one layout of the measuring windows of both programs. Each window's rule declares every
// control it lays out once: its name on the window, its place, the states it is shown in and
// the group it moves with. Where those places keep every control on the window, none over
// another shown with it, and none over the sensor's spot and the patch check's reach, they
// stand as they are; otherwise each group that does not is moved to the nearest place that
// does, the others keeping theirs. A screen that holds the window's rule sees nothing move. The
// window puts its controls where the declaration says, and the tests read the same list.
#include "common/ui/builder/FrameOnScreen.h"

#include <QMargins>
#include <QRect>
#include <QSize>

#include <optional>
#include <span>
#include <string_view>
#include <vector>

class QWidget;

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

// What a window shows at a time; a control is over another only where they share a state.
enum State : unsigned { Measuring = 1u, Adjusting = 2u, Ended = 4u, EveryState = 7u };

// Where the sensor sits on a display (global geometry): its middle. The layout keeps it clear
// and the patch check reads about it.
QPoint sensorSpotOn(const QRect& display);
// The sensor's spot and the check's reach about it, in global coordinates.
QRect keptClearOn(const QRect& display);
// The same for a window covering a display (global geometry), in the window's coordinates.
QRect keptClear(const QRect& windowOnScreen);

// One control as its window's rule places it. A control shown at different places in different
// states is declared once for each. Controls of one group move as one.
inline constexpr int kAlone = -1;
struct Control {
    const char* name;  // its object name on the window
    QRect place;       // window coordinates
    unsigned states = EveryState;
    int group = kAlone;
};

// A window's declared controls, fitted.
struct Layout {
    std::vector<Control> controls;
    bool whole = true;  // false: some group found no free place and kept its rule's

    // The place of the control named so: its first declaration shown in `state`, else its
    // first; a null rectangle where it is not declared.
    QRect place(std::string_view name, unsigned state = EveryState) const;
};

// The fit of the declared controls on a window (its own coordinates) with `clear` kept clear.
// Groups earlier in the list keep their place before later ones that would stand over them.
Layout laidOut(QSize window, const QRect& clear, std::vector<Control> declared);
// On a window covering a display (global geometry), kept off its sensor's spot.
Layout laidOut(const QRect& windowOnScreen, std::vector<Control> declared);

// Puts each declared control (found by its name under `window`) at its place in `state`.
void applyTo(QWidget& window, const Layout& layout, unsigned state);

// The bottom group every measuring window has: the progress bar "DProgressBar1" centred at the
// design's width, "ID_Cancel" 20 to its right (raised by `cancelRaise`), optionally "ID_Continue"
// 20 beyond it at Cancel's top, and under the bar the message lines, full width, each 2 below
// the one before. The bar stands the lines' heights, its own and 20 above the bottom edge, less
// `lift`. The bar row is one group; the lines move with it, or each alone.
struct MessageLine {
    const char* name;
    int height;
    unsigned states = EveryState;
};
struct BottomGroup {
    std::span<const MessageLine> lines;
    unsigned barStates = EveryState;
    int lift = 0;
    int cancelRaise = 0;
    bool continueBesideCancel = false;
    bool linesWithTheBar = true;
};
void declareBottomGroup(std::vector<Control>& controls, QSize window, const BottomGroup& bottom, int group);

// The place of `size` nearest to `wanted` (top-left) inside `bounds`, over none of `avoid`
// (each with kSpacing about it); none where no such place exists.
std::optional<QRect> nearestFreePlace(const QRect& wanted, const QRect& bounds, std::span<const QRect> avoid);

// A window with a frame (a prompt) standing on the display beside the patch: its frame kept on
// the display and off `clear` (both global). The frame's margins are the window manager's, taken
// as given or, before the window is framed, as the one `kFrameAllowance`; none where no place exists.
using ui::kFrameAllowance;
std::optional<QPoint> clearPlaceForFramed(const QRect& client, const QMargins& frame, const QRect& display,
                                          const QRect& clear);

// The compact form of a small window (a prompt) whose design leaves no free place beside the
// spot, `width` wide: the picture at the top left; beside it the other controls one under
// another in their design order, each as high as it needs at the column's width; the buttons
// in a row at the bottom right, below the picture too where the row reaches under it. Its
// controls come fitted on the form (no spot on it: the form's window stands off the spot).
struct CompactItem {
    const char* name;
    QRect design;          // its design place
    int neededHeight = -1;  // at the column's width; -1: its design height
    bool fullColumn = false;  // as wide as the column (a text), else its design width at most
};
inline constexpr int kCompactMargin = 12, kCompactGap = 8;
// The width of the column beside a picture that wide in a form that wide.
constexpr int compactColumnWidth(int width, int pictureWidth) { return width - 3 * kCompactMargin - pictureWidth; }
struct Compact {
    QSize size;
    Layout layout;
};
Compact compactForm(int width, const CompactItem& picture, std::span<const CompactItem> column,
                    std::span<const CompactItem> buttons);

}  // namespace zentyr::ui::measuring
