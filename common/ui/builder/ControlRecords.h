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

// The two end points of a Line, in the coordinates of the window (or page) being built.
struct LineEnds {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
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
inline constexpr const char* Line = "Line";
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
    LineEnds ends;  // Line, with its thickness and colour
    int thickness = 1;
    Colour lineColour;
    int period = 0;  // Timer
    TimerMode timerMode = TimerMode::Off;
    const Property* properties = nullptr;
    size_t propertyCount = 0;

    // A copy with one field changed: what each one-field setter below returns.
    template <auto Field, typename V>
    constexpr ControlSpec changed(V value) const
    {
        auto copy = *this;
        copy.*Field = value;
        return copy;
    }
    constexpr ControlSpec member(int i) const { return changed<&ControlSpec::index>(i); }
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
    constexpr ControlSpec onPanel(int number) const { return changed<&ControlSpec::panel>(number); }
    constexpr ControlSpec anchoredTo(Anchors edges) const { return changed<&ControlSpec::anchors>(edges); }
    constexpr ControlSpec tab(int order) const { return changed<&ControlSpec::tabIndex>(order); }
    constexpr ControlSpec hidden() const { return changed<&ControlSpec::visible>(false); }
    constexpr ControlSpec disabled() const { return changed<&ControlSpec::enabled>(false); }
    constexpr ControlSpec withText(TextRef t) const { return changed<&ControlSpec::caption>(t); }
    constexpr ControlSpec withTip(TextRef t) const { return changed<&ControlSpec::tooltip>(t); }
    constexpr ControlSpec withLook(const Look& l) const { return changed<&ControlSpec::look>(&l); }
    constexpr ControlSpec withFont(FontSpec f) const
    {
        auto c = *this;
        c.font = f;
        c.hasFont = true;
        return c;
    }
    constexpr ControlSpec textIn(uint32_t value) const { return changed<&ControlSpec::textColour>(rgb(value)); }
    constexpr ControlSpec backIn(uint32_t value) const { return changed<&ControlSpec::backColour>(rgb(value)); }
    constexpr ControlSpec seeThrough() const { return changed<&ControlSpec::transparent>(true); }
    constexpr ControlSpec aligned(Align a) const { return changed<&ControlSpec::alignment>(a); }
    constexpr ControlSpec wrapped() const { return changed<&ControlSpec::multiLine>(true); }
    constexpr ControlSpec canSelect() const { return changed<&ControlSpec::selectable>(true); }
    constexpr ControlSpec borderless() const { return changed<&ControlSpec::border>(false); }
    constexpr ControlSpec limit(int characters) const { return changed<&ControlSpec::maxLength>(characters); }
    constexpr ControlSpec masked(const char* m) const { return changed<&ControlSpec::mask>(m); }
    constexpr ControlSpec secret() const { return changed<&ControlSpec::password>(true); }
    constexpr ControlSpec locked() const { return changed<&ControlSpec::readOnly>(true); }
    constexpr ControlSpec defaultButton() const { return changed<&ControlSpec::isDefault>(true); }
    constexpr ControlSpec cancelButton() const { return changed<&ControlSpec::isCancel>(true); }
    constexpr ControlSpec noFocus() const { return changed<&ControlSpec::takesFocus>(false); }
    constexpr ControlSpec startAt(int v) const { return changed<&ControlSpec::value>(v); }
    constexpr ControlSpec range(int low, int high) const
    {
        auto c = *this;
        c.minimum = low;
        c.maximum = high;
        return c;
    }
    constexpr ControlSpec ticked() const { return changed<&ControlSpec::checked>(true); }
    constexpr ControlSpec rows(TextRef t, int selected = -1) const
    {
        auto c = *this;
        c.rowTexts = t;
        c.selectedRow = selected;
        return c;
    }
    constexpr ControlSpec panelCount(int n) const { return changed<&ControlSpec::panels>(n); }
    constexpr ControlSpec showing(const char* resource) const { return changed<&ControlSpec::picture>(resource); }
    constexpr ControlSpec filled(uint32_t value) const { return changed<&ControlSpec::fill>(rgb(value)); }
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
// A Line from one end point to the other; its place is the box the line covers.
constexpr ControlSpec line(const char* name, LineEnds ends, int thickness, uint32_t colour)
{
    const int left = ends.x1 < ends.x2 ? ends.x1 : ends.x2;
    const int top = ends.y1 < ends.y2 ? ends.y1 : ends.y2;
    const int width = (ends.x1 < ends.x2 ? ends.x2 - ends.x1 : ends.x1 - ends.x2) + 1;
    const int height = (ends.y1 < ends.y2 ? ends.y2 - ends.y1 : ends.y1 - ends.y2) + 1;
    ControlSpec c = control(name, kind::Line, {left, top, width, height});
    c.ends = ends;
    c.thickness = thickness;
    c.lineColour = rgb(colour);
    c.takesFocus = false;
    return c;
}

}  // namespace zentyr::ui::builder
