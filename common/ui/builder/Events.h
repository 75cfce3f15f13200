#pragma once
// Event bindings: (control, event) -> member handler of the window class, as constexpr rows.
//
//   constexpr Binding<AlertDialog> kBindings[] = {
//       on("OKButton", Event::Action, &AlertDialog::OKButton_Action),
//       on("DontShowText", Event::MouseDown, &AlertDialog::DontShowText_MouseDown),
//   };
//
// A handler gets the control's array index (-1 for a single control), so one handler serves
// a whole control array. The control nullptr (kWindow) stands for the window itself.
// Signatures by event:
//   Action, Change, TextChange, SelChange, MouseEnter, MouseExit, GotFocus, LostFocus, Open,
//   ValueChanged                   void (W::*)(int index)  or  void (W::*)()
//   KeyDown                        bool (W::*)(int index, const QString& key)  (true: handled)
//   MouseDown                      bool (W::*)(int index, int x, int y)  (true takes the press
//                                  and its release; false passes it on)
//   MouseUp, MouseMove             void (W::*)(int index, int x, int y)
//   Paint                          void (W::*)(int index, QPainter& g)
#include <QString>

#include <cstdint>

class QPainter;

namespace zentyr::ui::builder {

enum class Event : uint8_t {
    Action,
    Change,
    TextChange,
    SelChange,
    KeyDown,
    MouseDown,
    MouseUp,
    MouseMove,
    MouseEnter,
    MouseExit,
    GotFocus,
    LostFocus,
    Open,
    Paint,
    ValueChanged,
};
const char* eventName(Event event);

inline constexpr const char* kWindow = nullptr;

// What a raised event carries.
struct EventArgs {
    int index = -1;
    int x = 0, y = 0;
    QString key;
    QPainter* painter = nullptr;
};

// A control class that does its own work for an event before the window's handlers hear of
// it (CopyPasteTextField asks for help before its MouseEnter is raised; a gauge resets its
// values on Open). A class that takes an event for itself lists it in its "consumedEvents"
// property: its users then never hear of it.
class HandlesFirst {
public:
    virtual ~HandlesFirst() = default;
    virtual void handleFirst(Event event) = 0;
};

// The type-free facts of a binding, for the tables check.
struct BindingInfo {
    const char* control;
    Event event;
    bool hasHandler;
    bool fitsEvent;  // the handler's signature is the one its event calls
};

template <class W>
struct Binding {
    using Owner = W;
    const char* control = nullptr;
    Event event = Event::Action;
    void (W::*plain)() = nullptr;
    void (W::*indexed)(int) = nullptr;
    bool (W::*key)(int, const QString&) = nullptr;
    bool (W::*press)(int, int, int) = nullptr;
    void (W::*pointer)(int, int, int) = nullptr;
    void (W::*paint)(int, QPainter&) = nullptr;

    constexpr bool hasHandler() const { return plain || indexed || key || press || pointer || paint; }
    constexpr bool fitsEvent() const
    {
        switch (event) {
        case Event::KeyDown: return key != nullptr;
        case Event::MouseDown: return press != nullptr;
        case Event::MouseUp:
        case Event::MouseMove: return pointer != nullptr;
        case Event::Paint: return paint != nullptr;
        default: return plain != nullptr || indexed != nullptr;
        }
    }
    constexpr BindingInfo info() const { return {control, event, hasHandler(), fitsEvent()}; }

    // Calls the handler; the answer of KeyDown and MouseDown, false for the others.
    bool call(W& owner, const EventArgs& args) const
    {
        if (plain) {
            (owner.*plain)();
            return false;
        }
        if (indexed) {
            (owner.*indexed)(args.index);
            return false;
        }
        if (key)
            return (owner.*key)(args.index, args.key);
        if (press)
            return (owner.*press)(args.index, args.x, args.y);
        if (pointer)
            (owner.*pointer)(args.index, args.x, args.y);
        else if (paint && args.painter)
            (owner.*paint)(args.index, *args.painter);
        return false;
    }
};

template <class W>
constexpr Binding<W> on(const char* control, Event event, void (W::*handler)())
{
    Binding<W> b{control, event};
    b.plain = handler;
    return b;
}
template <class W>
constexpr Binding<W> on(const char* control, Event event, void (W::*handler)(int))
{
    Binding<W> b{control, event};
    b.indexed = handler;
    return b;
}
template <class W>
constexpr Binding<W> on(const char* control, Event event, bool (W::*handler)(int, const QString&))
{
    Binding<W> b{control, event};
    b.key = handler;
    return b;
}
template <class W>
constexpr Binding<W> on(const char* control, Event event, bool (W::*handler)(int, int, int))
{
    Binding<W> b{control, event};
    b.press = handler;
    return b;
}
template <class W>
constexpr Binding<W> on(const char* control, Event event, void (W::*handler)(int, int, int))
{
    Binding<W> b{control, event};
    b.pointer = handler;
    return b;
}
template <class W>
constexpr Binding<W> on(const char* control, Event event, void (W::*handler)(int, QPainter&))
{
    Binding<W> b{control, event};
    b.paint = handler;
    return b;
}

}  // namespace zentyr::ui::builder
