#pragma once
// The window (or page) record: size and limits, frame, title, boxes, placement, background.
//
//   constexpr WindowSpec kWindowSpec = window(540, 280).framed(Frame::MovableModal);
#include "common/ui/builder/Specs.h"

namespace zentyr::ui::builder {

enum class Frame : uint8_t { Document, MovableModal, PlainBox, FloatingPalette };
enum class Placement : uint8_t { Default, MainScreenCentre, ByCode };

struct Size {
    int width = 0, height = 0;
};

// The window (or page) record. "Menu bar visible" and "composite" are accepted and ignored.
struct WindowSpec {
    Size size;
    Size minimumSize{64, 64};
    Size maximumSize{32000, 32000};
    bool resizable = false;
    Frame frame = Frame::Document;
    TextRef title;
    bool closeBox = false, minimiseBox = false, maximiseBox = false, fullScreenBox = false;
    Placement placement = Placement::Default;
    bool visibleAtCreation = false;
    Colour backColour;
    const char* backdrop = nullptr;
    bool menuBarVisible = true;
    bool composite = false;

    constexpr WindowSpec framed(Frame f) const
    {
        auto w = *this;
        w.frame = f;
        return w;
    }
    constexpr WindowSpec limits(Size low, Size high) const
    {
        auto w = *this;
        w.minimumSize = low;
        w.maximumSize = high;
        return w;
    }
    constexpr WindowSpec sizable() const
    {
        auto w = *this;
        w.resizable = true;
        return w;
    }
    constexpr WindowSpec titled(TextRef t) const
    {
        auto w = *this;
        w.title = t;
        return w;
    }
    constexpr WindowSpec boxes(bool close, bool minimise, bool maximise, bool fullScreen = false) const
    {
        auto w = *this;
        w.closeBox = close;
        w.minimiseBox = minimise;
        w.maximiseBox = maximise;
        w.fullScreenBox = fullScreen;
        return w;
    }
    constexpr WindowSpec placed(Placement p) const
    {
        auto w = *this;
        w.placement = p;
        return w;
    }
    constexpr WindowSpec shownAtCreation() const
    {
        auto w = *this;
        w.visibleAtCreation = true;
        return w;
    }
    constexpr WindowSpec backIn(uint32_t value) const
    {
        auto w = *this;
        w.backColour = rgb(value);
        return w;
    }
    constexpr WindowSpec backIn(Colour c) const
    {
        auto w = *this;
        w.backColour = c;
        return w;
    }
    constexpr WindowSpec withBackdrop(const char* resource) const
    {
        auto w = *this;
        w.backdrop = resource;
        return w;
    }
    constexpr WindowSpec menuBar(bool shown) const
    {
        auto w = *this;
        w.menuBarVisible = shown;
        return w;
    }
    constexpr WindowSpec compositing(bool on) const
    {
        auto w = *this;
        w.composite = on;
        return w;
    }
};
constexpr WindowSpec window(int width, int height)
{
    WindowSpec w;
    w.size = {width, height};
    return w;
}

}  // namespace zentyr::ui::builder
