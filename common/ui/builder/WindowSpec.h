#pragma once
// The window (or page) record: size and limits, frame, title, boxes, placement, background.
//
//   constexpr WindowSpec kWindowSpec = window(540, 280).framed(Frame::MovableModal);
#include "common/ui/builder/ControlRecords.h"

namespace zentyr::ui::builder {

// GlobalFloating: floats above the windows of every application (stays on top).
enum class Frame : uint8_t { Document, MovableModal, PlainBox, FloatingPalette, GlobalFloating };
// ParentScreenCentre: centred on the screen of the window's parent (the main screen without one).
enum class Placement : uint8_t { Default, MainScreenCentre, ParentScreenCentre, ByCode };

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

    // A copy with one field changed: what each one-field setter below returns.
    template <auto Field, typename V>
    constexpr WindowSpec changed(V value) const
    {
        auto copy = *this;
        copy.*Field = value;
        return copy;
    }
    constexpr WindowSpec framed(Frame f) const { return changed<&WindowSpec::frame>(f); }
    constexpr WindowSpec limits(Size low, Size high) const
    {
        auto w = *this;
        w.minimumSize = low;
        w.maximumSize = high;
        return w;
    }
    constexpr WindowSpec sizable() const { return changed<&WindowSpec::resizable>(true); }
    constexpr WindowSpec titled(TextRef t) const { return changed<&WindowSpec::title>(t); }
    constexpr WindowSpec boxes(bool close, bool minimise, bool maximise, bool fullScreen = false) const
    {
        auto w = *this;
        w.closeBox = close;
        w.minimiseBox = minimise;
        w.maximiseBox = maximise;
        w.fullScreenBox = fullScreen;
        return w;
    }
    constexpr WindowSpec placed(Placement p) const { return changed<&WindowSpec::placement>(p); }
    constexpr WindowSpec shownAtCreation() const { return changed<&WindowSpec::visibleAtCreation>(true); }
    constexpr WindowSpec backIn(uint32_t value) const { return changed<&WindowSpec::backColour>(rgb(value)); }
    constexpr WindowSpec backIn(Colour c) const { return changed<&WindowSpec::backColour>(c); }
    constexpr WindowSpec withBackdrop(const char* resource) const { return changed<&WindowSpec::backdrop>(resource); }
    constexpr WindowSpec menuBar(bool shown) const { return changed<&WindowSpec::menuBarVisible>(shown); }
    constexpr WindowSpec compositing(bool on) const { return changed<&WindowSpec::composite>(on); }
};
constexpr WindowSpec window(int width, int height)
{
    WindowSpec w;
    w.size = {width, height};
    return w;
}

}  // namespace zentyr::ui::builder
