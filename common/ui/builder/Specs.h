#pragma once
// The records a window or page is declared with: one WindowSpec and a constexpr table of
// ControlSpec rows, written as chains of setters so that a row names only what differs from
// the defaults:
//
//   constexpr ControlSpec kControls[] = {
//       control("m_OK", kind::PushButton, {432, 234, 88, 22}).anchoredTo(kRight | kBottom)
//           .withText(key("DialogStrings.IDS_OK")),
//   };
//
// The window record is in WindowSpec.h.
//
// Places are left, top, width, height in the coordinates of the window (or page) being
// built, also for controls inside a container; the builder converts them.
#include <QString>

#include <cstddef>
#include <cstdint>

namespace zentyr::ui::builder {

// A text as a literal, a catalogue key ("Module.Key", resolved by the program's resolver)
// or a catalogue accessor.
struct TextRef {
    enum class Source : uint8_t { None, Literal, Key, Accessor, Forward };
    Source source = Source::None;
    const char* text = nullptr;
    QString (*accessor)(const QString& language) = nullptr;
    QString (*forward)() = nullptr;

    constexpr bool isSet() const { return source != Source::None; }
};
constexpr TextRef literal(const char* text) { return {TextRef::Source::Literal, text, nullptr, nullptr}; }
constexpr TextRef key(const char* moduleDotKey) { return {TextRef::Source::Key, moduleDotKey, nullptr, nullptr}; }
constexpr TextRef text(QString (*accessor)(const QString&))
{
    return {TextRef::Source::Accessor, nullptr, accessor, nullptr};
}
constexpr TextRef text(QString (*forward)()) { return {TextRef::Source::Forward, nullptr, nullptr, forward}; }

// An RGB colour (&hRRGGBB) with its on/off flag.
struct Colour {
    uint32_t rgb = 0;
    bool on = false;
};
constexpr Colour rgb(uint32_t value) { return {value, true}; }

// "System" and size 0 stand for the application's font and size.
struct FontSpec {
    const char* family = "System";
    int size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// A named look: font and colours shared by many controls.
struct Look {
    const char* name;
    FontSpec font;
    Colour textColour;
    Colour backColour;
};

struct Place {
    int left = 0, top = 0, width = 0, height = 0;
};

// The framework's locks: a locked edge keeps its distance to the same edge of the parent;
// left and right together stretch the control.
enum Anchor : uint8_t { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8, kAllEdges = 15 };
using Anchors = uint8_t;

enum class Align : uint8_t { Default, Left, Centre, Right };
enum class TimerMode : uint8_t { Off, Single, Multiple };

// A per-kind property, applied with QObject::setProperty (a Q_PROPERTY setter or a dynamic
// property the kind reads).
struct PropertyValue {
    enum class Type : uint8_t { Int, Bool, Double, Text };
    Type type = Type::Int;
    long long number = 0;
    double real = 0;
    const char* text = nullptr;

    constexpr PropertyValue(int value) : type(Type::Int), number(value) {}
    constexpr PropertyValue(long long value) : type(Type::Int), number(value) {}
    constexpr PropertyValue(bool value) : type(Type::Bool), number(value ? 1 : 0) {}
    constexpr PropertyValue(double value) : type(Type::Double), real(value) {}
    constexpr PropertyValue(const char* value) : type(Type::Text), text(value) {}
};
struct Property {
    const char* name;
    PropertyValue value;
};

// The kinds every program has; own classes register further names (KindRegistry).
namespace kind {
inline constexpr const char* Label = "Label";
inline constexpr const char* Canvas = "Canvas";
inline constexpr const char* PushButton = "PushButton";
inline constexpr const char* BevelButton = "BevelButton";
inline constexpr const char* CheckBox = "CheckBox";
inline constexpr const char* RadioButton = "RadioButton";
inline constexpr const char* TextField = "TextField";
inline constexpr const char* TextArea = "TextArea";
inline constexpr const char* PopupMenu = "PopupMenu";
inline constexpr const char* ListBox = "ListBox";
inline constexpr const char* Slider = "Slider";
inline constexpr const char* ProgressBar = "ProgressBar";
inline constexpr const char* GroupBox = "GroupBox";
inline constexpr const char* TabPanel = "TabPanel";
inline constexpr const char* PagePanel = "PagePanel";
inline constexpr const char* HTMLViewer = "HTMLViewer";
inline constexpr const char* Rectangle = "Rectangle";
inline constexpr const char* Timer = "Timer";
}  // namespace kind

// One row of a control table. Setters return a changed copy, so rows stay constexpr.
struct ControlSpec {
    const char* name = nullptr;
    const char* kind = nullptr;
    Place place;
    int index = -1;  // -1: a single control, else its place in a control array
    int repeat = 0;  // > 0: this row stands for members index .. index + repeat - 1
    int repeatDx = 0, repeatDy = 0;
    const char* parent = nullptr;  // nullptr: the window (or page)
    int parentIndex = -1;
    int panel = -1;  // the parent's panel (page panel or tab panel), -1 for none
    Anchors anchors = kLeft | kTop;
    int tabIndex = -1;  // -1: after the numbered ones, in creation order
    bool visible = true;
    bool enabled = true;
    TextRef caption;
    TextRef tooltip;
    const Look* look = nullptr;
    FontSpec font;
    bool hasFont = false;
    Colour textColour;
    Colour backColour;
    bool transparent = false;
    Align alignment = Align::Default;
    bool multiLine = false;
    bool selectable = false;
    bool border = true;
    int maxLength = 0;
    const char* mask = nullptr;
    bool password = false;
    bool readOnly = false;
    bool isDefault = false;
    bool isCancel = false;
    bool takesFocus = true;
    int value = 0;
    int minimum = 0, maximum = 100;
    bool checked = false;
    TextRef rowTexts;  // rows separated by line ends
    int selectedRow = -1;
    int panels = 0;  // page panel: its panel count
    const char* picture = nullptr;
    Colour fill;  // Rectangle
    int borderWidth = 1;
    Colour topLeftBorder, bottomRightBorder;
    int period = 0;  // Timer
    TimerMode timerMode = TimerMode::Off;
    const Property* properties = nullptr;
    size_t propertyCount = 0;

    constexpr ControlSpec member(int i) const
    {
        auto c = *this;
        c.index = i;
        return c;
    }
    constexpr ControlSpec members(int count, int dx, int dy) const
    {
        auto c = *this;
        c.repeat = count;
        c.repeatDx = dx;
        c.repeatDy = dy;
        if (c.index < 0)
            c.index = 0;
        return c;
    }
    constexpr ControlSpec in(const char* container, int containerIndex = -1) const
    {
        auto c = *this;
        c.parent = container;
        c.parentIndex = containerIndex;
        return c;
    }
    constexpr ControlSpec onPanel(int number) const
    {
        auto c = *this;
        c.panel = number;
        return c;
    }
    constexpr ControlSpec anchoredTo(Anchors edges) const
    {
        auto c = *this;
        c.anchors = edges;
        return c;
    }
    constexpr ControlSpec tab(int order) const
    {
        auto c = *this;
        c.tabIndex = order;
        return c;
    }
    constexpr ControlSpec hidden() const
    {
        auto c = *this;
        c.visible = false;
        return c;
    }
    constexpr ControlSpec disabled() const
    {
        auto c = *this;
        c.enabled = false;
        return c;
    }
    constexpr ControlSpec withText(TextRef t) const
    {
        auto c = *this;
        c.caption = t;
        return c;
    }
    constexpr ControlSpec withTip(TextRef t) const
    {
        auto c = *this;
        c.tooltip = t;
        return c;
    }
    constexpr ControlSpec withLook(const Look& l) const
    {
        auto c = *this;
        c.look = &l;
        return c;
    }
    constexpr ControlSpec withFont(FontSpec f) const
    {
        auto c = *this;
        c.font = f;
        c.hasFont = true;
        return c;
    }
    constexpr ControlSpec textIn(uint32_t value) const
    {
        auto c = *this;
        c.textColour = rgb(value);
        return c;
    }
    constexpr ControlSpec backIn(uint32_t value) const
    {
        auto c = *this;
        c.backColour = rgb(value);
        return c;
    }
    constexpr ControlSpec seeThrough() const
    {
        auto c = *this;
        c.transparent = true;
        return c;
    }
    constexpr ControlSpec aligned(Align a) const
    {
        auto c = *this;
        c.alignment = a;
        return c;
    }
    constexpr ControlSpec wrapped() const
    {
        auto c = *this;
        c.multiLine = true;
        return c;
    }
    constexpr ControlSpec canSelect() const
    {
        auto c = *this;
        c.selectable = true;
        return c;
    }
    constexpr ControlSpec borderless() const
    {
        auto c = *this;
        c.border = false;
        return c;
    }
    constexpr ControlSpec limit(int characters) const
    {
        auto c = *this;
        c.maxLength = characters;
        return c;
    }
    constexpr ControlSpec masked(const char* m) const
    {
        auto c = *this;
        c.mask = m;
        return c;
    }
    constexpr ControlSpec secret() const
    {
        auto c = *this;
        c.password = true;
        return c;
    }
    constexpr ControlSpec locked() const
    {
        auto c = *this;
        c.readOnly = true;
        return c;
    }
    constexpr ControlSpec defaultButton() const
    {
        auto c = *this;
        c.isDefault = true;
        return c;
    }
    constexpr ControlSpec cancelButton() const
    {
        auto c = *this;
        c.isCancel = true;
        return c;
    }
    constexpr ControlSpec noFocus() const
    {
        auto c = *this;
        c.takesFocus = false;
        return c;
    }
    constexpr ControlSpec startAt(int v) const
    {
        auto c = *this;
        c.value = v;
        return c;
    }
    constexpr ControlSpec range(int low, int high) const
    {
        auto c = *this;
        c.minimum = low;
        c.maximum = high;
        return c;
    }
    constexpr ControlSpec ticked() const
    {
        auto c = *this;
        c.checked = true;
        return c;
    }
    constexpr ControlSpec rows(TextRef t, int selected = -1) const
    {
        auto c = *this;
        c.rowTexts = t;
        c.selectedRow = selected;
        return c;
    }
    constexpr ControlSpec panelCount(int n) const
    {
        auto c = *this;
        c.panels = n;
        return c;
    }
    constexpr ControlSpec showing(const char* resource) const
    {
        auto c = *this;
        c.picture = resource;
        return c;
    }
    constexpr ControlSpec filled(uint32_t value) const
    {
        auto c = *this;
        c.fill = rgb(value);
        return c;
    }
    constexpr ControlSpec edged(int width, uint32_t topLeft, uint32_t bottomRight) const
    {
        auto c = *this;
        c.borderWidth = width;
        c.topLeftBorder = rgb(topLeft);
        c.bottomRightBorder = rgb(bottomRight);
        return c;
    }
    constexpr ControlSpec firing(int milliseconds, TimerMode mode) const
    {
        auto c = *this;
        c.period = milliseconds;
        c.timerMode = mode;
        return c;
    }
    template <size_t N>
    constexpr ControlSpec with(const Property (&list)[N]) const
    {
        auto c = *this;
        c.properties = list;
        c.propertyCount = N;
        return c;
    }
};
constexpr ControlSpec control(const char* name, const char* kindName, Place place)
{
    ControlSpec c;
    c.name = name;
    c.kind = kindName;
    c.place = place;
    return c;
}

}  // namespace zentyr::ui::builder
