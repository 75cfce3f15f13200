#include "common/ui/MeasuringLayout.h"

#include "common/ui/PatchOnScreen.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace zentyr::ui::measuring {
namespace {

QRect spaced(const QRect& rect) { return rect.adjusted(-kSpacing, -kSpacing, kSpacing, kSpacing); }

bool overAny(const QRect& place, std::span<const QRect> avoid)
{
    return std::any_of(avoid.begin(), avoid.end(), [&](const QRect& a) { return place.intersects(a); });
}

}  // namespace

QRect keptClearOn(const QRect& display)
{
    const QPoint middle = display.center();
    // The spot itself with the square the check reads about it.
    return patchCheckReach(middle).united(QRect(middle, QSize(1, 1)));
}

QRect keptClear(const QRect& windowOnScreen) { return keptClearOn(windowOnScreen).translated(-windowOnScreen.topLeft()); }

namespace {

std::vector<QRect> partsOf(const Block& block)
{
    return block.parts.empty() ? std::vector<QRect>{block.place} : block.parts;
}

std::vector<QRect> movedBy(const std::vector<QRect>& parts, QPoint shift)
{
    std::vector<QRect> moved;
    for (const QRect& part : parts)
        moved.push_back(part.translated(shift));
    return moved;
}

bool overlaps(const std::vector<QRect>& a, const std::vector<QRect>& b)
{
    for (const QRect& x : a)
        if (overAny(x, b))
            return true;
    return false;
}

// The shift of the block nearest to moving it to `wanted` (its top-left) that keeps it inside
// `bounds` with none of its parts over `avoid`; none where there is none.
std::optional<QPoint> nearestFreeShift(const Block& block, const QPoint& wanted, const QRect& bounds,
                                       const std::vector<QRect>& avoid)
{
    const QRect& u = block.place;
    if (u.width() > bounds.width() || u.height() > bounds.height())
        return std::nullopt;
    const std::vector<QRect>& kept = avoid;
    const std::vector<QRect> parts = partsOf(block);
    // A free place can slide until one of its parts meets an edge of the bounds or of
    // something it avoids, so those edges (and the wanted place) are the only candidates.
    std::vector<int> xs{wanted.x(), bounds.left(), bounds.right() + 1 - u.width()};
    std::vector<int> ys{wanted.y(), bounds.top(), bounds.bottom() + 1 - u.height()};
    for (const QRect& p : parts) {
        const QPoint o = p.topLeft() - u.topLeft();
        for (const QRect& a : kept) {
            xs.insert(xs.end(), {a.left() - o.x() - p.width(), a.right() + 1 - o.x()});
            ys.insert(ys.end(), {a.top() - o.y() - p.height(), a.bottom() + 1 - o.y()});
        }
    }
    std::optional<QPoint> best;
    long bestCost = std::numeric_limits<long>::max();
    for (const int y : ys) {
        for (const int x : xs) {
            const long cost = std::labs(long(x) - wanted.x()) + std::labs(long(y) - wanted.y());
            if (cost >= bestCost)
                continue;
            const QPoint shift = QPoint(x, y) - u.topLeft();
            if (!bounds.contains(u.translated(shift)) || overlaps(movedBy(parts, shift), kept))
                continue;
            bestCost = cost;
            best = shift;
        }
    }
    return best;
}

// Each block in turn at the free place its rule picks; `nearest` false takes the one nearest
// the window's top-left corner instead of the block's own.
Fit place(QSize window, const QRect& clear, std::span<const Block> blocks, bool nearest)
{
    const QRect bounds(QPoint(0, 0), window);
    Fit result;
    result.places.resize(blocks.size());
    std::vector<std::vector<QRect>> parts(blocks.size());
    std::vector<bool> placed(blocks.size(), false);
    const auto shownWith = [&](size_t i, size_t j) { return (blocks[i].states & blocks[j].states) != 0; };
    const std::vector<QRect> clearOnly{clear};
    // First the blocks that may keep their own places, in their order (only while looking for
    // the nearest place: the packing moves every block)...
    for (size_t i = 0; i < blocks.size(); ++i) {
        result.places[i] = blocks[i].place;
        parts[i] = partsOf(blocks[i]);
        if (!nearest || !bounds.contains(blocks[i].place) || overlaps(parts[i], clearOnly))
            continue;
        bool over = false;
        for (size_t j = 0; j < i && !over; ++j)
            over = placed[j] && shownWith(i, j) && overlaps(parts[i], parts[j]);
        placed[i] = !over;
    }
    // ...then the others, each to a free place.
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (placed[i])
            continue;
        std::vector<QRect> avoid{spaced(clear)};
        for (size_t j = 0; j < blocks.size(); ++j)
            if (j != i && placed[j] && shownWith(i, j))
                avoid.insert(avoid.end(), parts[j].begin(), parts[j].end());
        const QPoint wanted = nearest ? blocks[i].place.topLeft() : bounds.topLeft();
        if (const std::optional<QPoint> shift = nearestFreeShift(blocks[i], wanted, bounds, avoid)) {
            result.places[i] = blocks[i].place.translated(*shift);
            parts[i] = movedBy(partsOf(blocks[i]), *shift);
            placed[i] = true;
        } else {
            result.whole = false;
        }
    }
    return result;
}

}  // namespace

Fit fit(QSize window, const QRect& clear, std::span<const Block> blocks)
{
    Fit nearest = place(window, clear, blocks, true);
    if (nearest.whole)
        return nearest;
    // Where moving each block to its nearest free place leaves one nowhere to go, the blocks
    // are packed from the top left in their order.
    Fit packed = place(window, clear, blocks, false);
    return packed.whole ? packed : nearest;
}

std::optional<QRect> nearestFreePlace(const QRect& wanted, const QRect& bounds, std::span<const QRect> avoid)
{
    const Block block{wanted};
    std::vector<QRect> spacedAvoid;
    for (const QRect& a : avoid)
        spacedAvoid.push_back(spaced(a));
    const std::optional<QPoint> shift = nearestFreeShift(block, wanted.topLeft(), bounds, spacedAvoid);
    if (!shift)
        return std::nullopt;
    return wanted.translated(*shift);
}

bool fitGroups(QSize window, const QRect& clear, std::span<const Group> groups)
{
    std::vector<Block> blocks;
    blocks.reserve(groups.size());
    for (const Group& group : groups) {
        QRect united;
        std::vector<QRect> parts;
        for (const QRect* member : group.members) {
            united = united.united(*member);
            parts.push_back(*member);
        }
        blocks.push_back({united, group.states, parts});
    }
    const Fit fitted = fit(window, clear, blocks);
    for (size_t i = 0; i < groups.size(); ++i) {
        const QPoint shift = fitted.places[i].topLeft() - blocks[i].place.topLeft();
        for (QRect* member : groups[i].members)
            member->translate(shift);
    }
    return fitted.whole;
}

std::optional<QPoint> clearPlaceForFramed(const QRect& client, const QMargins& frame, const QRect& display,
                                          const QRect& clear)
{
    const QRect framed = client.marginsAdded(frame);
    const QRect avoid[] = {clear};
    if (display.contains(framed) && !framed.intersects(clear))
        return framed.topLeft();
    const std::optional<QRect> free = nearestFreePlace(framed, display, avoid);
    if (!free)
        return std::nullopt;
    return free->topLeft();
}

}  // namespace zentyr::ui::measuring
