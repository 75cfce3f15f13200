/*
 * Fits declared control rectangles into a window so that they stay inside it, clear of one
 * reserved area and off each other in the states they share. Controls are gathered into blocks
 * that move as one; place() tries an order of blocks, nearestFreeShift() finds the smallest move
 * for one of them, and laidOut() keeps the attempt that leaves the fewest unplaced. The same
 * search serves single rectangles and framed windows through nearestFreePlace().
 * declareBottomGroup() and compactForm() only produce declarations, and applyTo() is the step that
 * touches widgets.
 */
#include "common/ui/MeasuringLayout.h"

#include "common/ui/PatchOnScreen.h"

#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace zentyr::ui::measuring {
namespace {

// An empty rectangle stays empty: widening a null one by 2 on each side would make a 4 x 4
// obstacle at the origin.
QRect spaced(const QRect& rect)
{
    return rect.isEmpty() ? rect : rect.adjusted(-kSpacing, -kSpacing, kSpacing, kSpacing);
}

// A rectangle of a block, or one it must keep off, with the states it is shown in.
struct Part {
    QRect rect;
    unsigned states = EveryState;
};

// Rectangles that only touch do not intersect, so two parts may stand edge to edge.
bool over(const Part& a, const Part& b) { return (a.states & b.states) != 0 && a.rect.intersects(b.rect); }

bool overAny(const std::vector<Part>& parts, const std::vector<Part>& avoid)
{
    for (const Part& p : parts)
        for (const Part& a : avoid)
            if (over(p, a))
                return true;
    return false;
}

std::vector<Part> movedBy(const std::vector<Part>& parts, QPoint shift)
{
    std::vector<Part> moved = parts;
    for (Part& p : moved)
        p.rect.translate(shift);
    return moved;
}

// What moves as one: a group's controls, or a control alone.
struct Block {
    QRect place;  // the union of its parts
    std::vector<Part> parts;
    std::vector<size_t> members;  // indices into the declaration
};

// Blocks come in the order of their first member: groups alone, 1, alone, 1 give the blocks {0},
// {1, 3}, {2}. That order later decides who keeps a contested place.
std::vector<Block> blocksOf(const std::vector<Control>& declared)
{
    std::vector<Block> blocks;
    // Holds indices rather than pointers, because blocks may reallocate as it grows.
    std::vector<std::pair<int, size_t>> groupBlock;
    for (size_t i = 0; i < declared.size(); ++i) {
        const Control& c = declared[i];
        Block* block = nullptr;
        if (c.group != kAlone) {
            const auto found = std::find_if(groupBlock.begin(), groupBlock.end(),
                                            [&](const auto& g) { return g.first == c.group; });
            if (found != groupBlock.end())
                block = &blocks[found->second];
            else
                groupBlock.emplace_back(c.group, blocks.size());
        }
        if (!block)
            block = &blocks.emplace_back();
        block->place = block->place.united(c.place);
        // parts and members grow together, so parts[k] belongs to the control members[k];
        // laidOut() writes the places back by that pairing.
        block->parts.push_back({c.place, c.states});
        block->members.push_back(i);
    }
    return blocks;
}

// The shift of the block nearest to moving it to `wanted` (its top-left) that keeps it inside
// `bounds` with none of its parts over `avoid`; none where there is none.
std::optional<QPoint> nearestFreeShift(const Block& block, const QPoint& wanted, const QRect& bounds,
                                       const std::vector<Part>& avoid)
{
    const QRect& u = block.place;
    if (u.width() > bounds.width() || u.height() > bounds.height())
        return std::nullopt;
    // A free place can slide until one of its parts meets an edge of the bounds or of
    // something it avoids, so those edges (and the wanted place) are the only candidates.
    std::vector<int> xs{wanted.x(), bounds.left(), bounds.right() + 1 - u.width()};
    std::vector<int> ys{wanted.y(), bounds.top(), bounds.bottom() + 1 - u.height()};
    for (const Part& p : block.parts) {
        // The candidates are positions of the block's corner, so the part's offset within the
        // block is taken off each edge.
        const QPoint o = p.rect.topLeft() - u.topLeft();
        for (const Part& a : avoid) {
            if ((a.states & p.states) == 0)
                continue;
            // For a part 50 wide at offset 10 and an obstacle covering x 100 to 139, the block's
            // corner may go to 40 (the part ends at 99) or to 130 (the part starts at 140).
            xs.insert(xs.end(), {a.rect.left() - o.x() - p.rect.width(), a.rect.right() + 1 - o.x()});
            ys.insert(ys.end(), {a.rect.top() - o.y() - p.rect.height(), a.rect.bottom() + 1 - o.y()});
        }
    }
    std::optional<QPoint> best;
    long bestCost = std::numeric_limits<long>::max();
    for (const int y : ys) {
        for (const int x : xs) {
            const long cost = std::labs(long(x) - wanted.x()) + std::labs(long(y) - wanted.y());
            // The cheap cost test runs before the overlap tests. Being strict, it lets the first
            // of equal candidates win, and as the wanted y is tried first, a sideways move beats
            // an equally long one that changes the row.
            if (cost >= bestCost)
                continue;
            const QPoint shift = QPoint(x, y) - u.topLeft();
            if (!bounds.contains(u.translated(shift)) || overAny(movedBy(block.parts, shift), avoid))
                continue;
            bestCost = cost;
            best = shift;
        }
    }
    return best;
}

// The blocks' places, in one of two ways. Keeping: first every block that may keep its own
// place does, in their order, then each of the others goes to the free place nearest its own.
// In turn: each block in `order` takes its own place where that is free of those before it,
// else the free place nearest it. Returns the blocks that found none, which keep their own.
enum class Way { Keeping, InTurn };
std::vector<size_t> place(const QRect& bounds, const QRect& clear, std::vector<Block>& blocks, Way way,
                          const std::vector<size_t>& order)
{
    // A block at its own place is tested against the bare area, while a moved one must also keep
    // kSpacing from it. A declared place that just touches the area therefore stands.
    const Part spot{clear, EveryState};
    std::vector<bool> placed(blocks.size(), false);
    const auto isFree = [&](size_t i) {
        if (!bounds.contains(blocks[i].place) || overAny(blocks[i].parts, {spot}))
            return false;
        // Only blocks already placed count, so the earlier of two overlapping blocks stays and the
        // later one has to move.
        for (size_t j = 0; j < blocks.size(); ++j)
            if (placed[j] && overAny(blocks[i].parts, blocks[j].parts))
                return false;
        return true;
    };
    if (way == Way::Keeping)
        for (const size_t i : order)
            placed[i] = isFree(i);
    std::vector<size_t> nowhere;
    for (const size_t i : order) {
        // When keeping, the pass above has already tested every own place; in turn, the test must
        // wait until the blocks before this one have settled.
        if (placed[i] || (way == Way::InTurn && (placed[i] = isFree(i))))
            continue;
        std::vector<Part> avoid{{spaced(clear), EveryState}};
        for (size_t j = 0; j < blocks.size(); ++j)
            if (j != i && placed[j])
                avoid.insert(avoid.end(), blocks[j].parts.begin(), blocks[j].parts.end());
        if (const std::optional<QPoint> shift = nearestFreeShift(blocks[i], blocks[i].place.topLeft(), bounds, avoid)) {
            // The union and the parts must shift together, as later searches take the offsets of
            // the parts from the union's corner.
            blocks[i].place.translate(*shift);
            blocks[i].parts = movedBy(blocks[i].parts, *shift);
            placed[i] = true;
        } else {
            // The block stays unplaced, so those after it do not avoid it and may end up over it.
            nowhere.push_back(i);
        }
    }
    return nowhere;
}

}  // namespace

// The centre of an even size rounds down: a display of 1920 x 1080 at the origin gives (959, 539).
QPoint sensorSpotOn(const QRect& display) { return display.center(); }

QRect keptClearOn(const QRect& display)
{
    const QPoint spot = sensorSpotOn(display);
    // The spot itself with the square the check reads about it.
    return patchCheckReach(spot).united(QRect(spot, QSize(1, 1)));
}

// For a window at (1920, 0) of that size the global spot (2879, 539) becomes (959, 539).
QRect keptClear(const QRect& windowOnScreen) { return keptClearOn(windowOnScreen).translated(-windowOnScreen.topLeft()); }

QRect Layout::place(std::string_view name, unsigned state) const
{
    const Control* first = nullptr;
    for (const Control& c : controls) {
        if (name != c.name)
            continue;
        // A control declared first for Measuring and then for Ended gives its second place for
        // Ended, and its first for Adjusting, which neither declaration covers.
        if ((c.states & state) != 0)
            return c.place;
        if (!first)
            first = &c;
    }
    return first ? first->place : QRect();
}

// In a window of 200 x 100 with nothing to keep clear, take A at (0, 0) and B at (40, 0), both 50
// x 20 and ungrouped. A keeps its place, and B moves 10 to the right to (50, 0), cheaper than 20
// down.
Layout laidOut(QSize window, const QRect& clear, std::vector<Control> declared)
{
    const QRect bounds(QPoint(0, 0), window);
    const std::vector<Block> rule = blocksOf(declared);
    std::vector<size_t> order(rule.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Every block that can keeps its place; where that leaves one nowhere to go (those kept
    // took its room), the blocks go in turn in their order, and a block that still finds no
    // place goes before the others on the next turn.
    std::vector<Block> blocks = rule;
    std::vector<size_t> nowhere = place(bounds, clear, blocks, Way::Keeping, order);
    // At most one turn for each block, which bounds the work when no order fits them all. The
    // first turn uses the declared order.
    for (size_t turn = 0; !nowhere.empty() && turn < rule.size(); ++turn) {
        if (turn > 0) {
            const size_t first = nowhere.front();
            order.erase(std::find(order.begin(), order.end(), first));
            order.insert(order.begin(), first);
        }
        // Each try starts from the declared places, so shifts from a failed attempt do not add up.
        std::vector<Block> tried = rule;
        std::vector<size_t> left = place(bounds, clear, tried, Way::InTurn, order);
        // Only a strictly better try replaces the result, so on a tie the earlier one stays, above
        // all the one that kept the most places first.
        if (left.size() < nowhere.size()) {
            blocks = std::move(tried);
            nowhere = std::move(left);
        } else if (turn > 0 && left == nowhere) {
            break;
        }
    }
    // The blocks hold their own rectangles and refer to controls by index, so moving the list away
    // from declared leaves them valid.
    Layout layout{std::move(declared), nowhere.empty()};
    for (const Block& block : blocks)
        for (size_t k = 0; k < block.members.size(); ++k)
            layout.controls[block.members[k]].place = block.parts[k].rect;
    return layout;
}

Layout laidOut(const QRect& windowOnScreen, std::vector<Control> declared)
{
    // The reserved area is taken about the middle of windowOnScreen, so that rectangle has to be
    // the display's for it to fall on the sensor.
    return laidOut(windowOnScreen.size(), keptClear(windowOnScreen), std::move(declared));
}

void applyTo(QWidget& window, const Layout& layout, unsigned state)
{
    std::vector<std::string_view> done;
    for (const Control& c : layout.controls) {
        // A name declared once for each state is applied once; Layout::place() picks the
        // declaration for the state. Visibility is not changed here.
        if (std::find(done.begin(), done.end(), c.name) != done.end())
            continue;
        done.emplace_back(c.name);
        if (auto* control = window.findChild<QWidget*>(QString::fromLatin1(c.name)))
            control->setGeometry(layout.place(c.name, state));
    }
}

void declareBottomGroup(std::vector<Control>& controls, QSize window, const BottomGroup& bottom, int group)
{
    const int W = window.width(), H = window.height();
    const int barWidth = barWidthFor(W);
    int stack = 0;
    for (const MessageLine& line : bottom.lines)
        stack += line.height;
    const int barTop = H - stack - kBarHeight - 20 - bottom.lift;
    const QRect bar(int((W - barWidth) / 2.0), barTop, barWidth, kBarHeight);
    const QRect cancel(bar.right() + 1 + 20, barTop - bottom.cancelRaise, kButtonWidth, kButtonHeight);
    controls.push_back({"DProgressBar1", bar, bottom.barStates, group});
    controls.push_back({"ID_Cancel", cancel, EveryState, group});
    if (bottom.continueBesideCancel)
        controls.push_back(
            {"ID_Continue", QRect(cancel.right() + 1 + 20, cancel.top(), kButtonWidth, kButtonHeight), EveryState, group});
    int top = bar.bottom() + 1 + 2;
    for (const MessageLine& line : bottom.lines) {
        // A full-width line in the bar's group makes the block as wide as the window, so the fit
        // can move it only up or down.
        controls.push_back({line.name, QRect(0, top, W, line.height), line.states, bottom.linesWithTheBar ? group : kAlone});
        top += line.height + 2;
    }
}

std::optional<QRect> nearestFreePlace(const QRect& wanted, const QRect& bounds, std::span<const QRect> avoid)
{
    const Block block{wanted, {{wanted, EveryState}}, {}};
    std::vector<Part> spacedAvoid;
    for (const QRect& a : avoid)
        spacedAvoid.push_back({spaced(a), EveryState});
    // The wanted corner is itself a candidate at no cost, so a rectangle that is already free
    // comes back unchanged.
    const std::optional<QPoint> shift = nearestFreeShift(block, wanted.topLeft(), bounds, spacedAvoid);
    if (!shift)
        return std::nullopt;
    return wanted.translated(*shift);
}

std::optional<QPoint> clearPlaceForFramed(const QRect& client, const QMargins& frame, const QRect& display,
                                          const QRect& clear)
{
    const QRect framed = client.marginsAdded(frame);
    const QRect avoid[] = {clear};
    // A frame that already stands clear is not moved, even with less than kSpacing to spare. The
    // result is the frame's corner, not the client's: a client at (100, 100) with margins of 8
    // left and 30 above gives (92, 70).
    if (display.contains(framed) && !framed.intersects(clear))
        return framed.topLeft();
    const std::optional<QRect> free = nearestFreePlace(framed, display, avoid);
    if (!free)
        return std::nullopt;
    return free->topLeft();
}

Compact compactForm(int width, const CompactItem& picture, std::span<const CompactItem> column,
                    std::span<const CompactItem> buttons)
{
    const auto byPlace = [](const CompactItem& a, const CompactItem& b) {
        return std::pair(a.design.y(), a.design.x()) < std::pair(b.design.y(), b.design.x());
    };
    std::vector<CompactItem> texts(column.begin(), column.end());
    std::stable_sort(texts.begin(), texts.end(), byPlace);
    std::vector<CompactItem> row(buttons.begin(), buttons.end());
    std::stable_sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.design.x() < b.design.x(); });

    const QSize pictureSize = picture.design.size();
    const int columnLeft = 2 * kCompactMargin + pictureSize.width();
    // A form 400 wide with a picture 64 wide gives a column from x 88, 300 wide, ending one margin
    // short of the right edge.
    const int columnWidth = compactColumnWidth(width, pictureSize.width());
    std::vector<Control> controls{{picture.name, QRect(QPoint(kCompactMargin, kCompactMargin), pictureSize)}};
    // Starts one gap short of the margin, so that the gap added before each item puts the first
    // one exactly at the margin.
    int bottom = kCompactMargin - kCompactGap;
    for (const CompactItem& item : texts) {
        const int itemWidth = item.fullColumn ? columnWidth : std::min(item.design.width(), columnWidth);
        const int itemHeight = item.neededHeight >= 0 ? item.neededHeight : item.design.height();
        controls.push_back({item.name, QRect(columnLeft, bottom + kCompactGap, itemWidth, itemHeight)});
        bottom = controls.back().place.bottom() + 1;
    }
    // Starting at minus one gap leaves gaps only between buttons: two of 90 make 188.
    int rowWidth = -kCompactGap, rowHeight = 0;
    for (const CompactItem& b : row) {
        rowWidth += b.design.width() + kCompactGap;
        rowHeight = std::max(rowHeight, b.design.height());
    }
    const int pictureBottom = kCompactMargin + pictureSize.height();
    int height = std::max(pictureBottom, bottom) + kCompactMargin;
    int rowTop = bottom + kCompactGap;
    if (!row.empty()) {
        // In that form two such buttons start at x 200 and stay beside the picture. Four take 384
        // and would start at 4, under the picture, so the row drops below it.
        if (width - kCompactMargin - rowWidth < columnLeft)
            rowTop = std::max(rowTop, pictureBottom + kCompactGap);
        height = std::max(height, rowTop + rowHeight + kCompactMargin);
    }
    int right = width - kCompactMargin;
    // Places the buttons from the right edge inwards, so the one furthest right in the design ends
    // at the margin.
    for (auto b = row.rbegin(); b != row.rend(); ++b) {
        controls.push_back({b->name, QRect(right - b->design.width(), rowTop, b->design.width(), b->design.height())});
        right -= b->design.width() + kCompactGap;
    }
    const QSize size(width, height);
    // The size is settled before the fit, which can shift controls but not enlarge the form; where
    // they cannot all fit, the layout's whole is false.
    return {size, laidOut(size, QRect(), std::move(controls))};
}

}  // namespace zentyr::ui::measuring
