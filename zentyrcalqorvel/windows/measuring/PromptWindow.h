#pragma once
// The prompt-window family: small dark windows on the display under test with the colorimeter
// picture at the left, a grey text beside it and at most two push buttons at the bottom right,
// titled with the program's name and version. The family gives the window record and the rows
// every member shares; each member's own rows are in the member table (PromptMembers.h).
//
// Opening (after the controls are built): the background is painted by the window (#2F2F2F,
// one pixel beyond its size), the picture is set again from App.GetZentyrIcon, the title
// becomes name + " " + version, and the window goes to placement mode 2 on the display under
// test (an eighth of the free width and height in from the display's top-left corner; a
// display no longer attached leaves it where it was made). Then it is shown. Keys follow the
// builder's one rule: Return and Enter push the enabled default button, Escape the enabled
// cancel button (no member has one). Closing deletes the window.
#include "common/ui/HackWindow.h"
#include "common/ui/MeasuringLayout.h"
#include "zentyrcalqorvel/windows/measuring/TestWindowServices.h"

#include <optional>
#include <utility>
#include <vector>

class QLabel;

namespace zentyr::ui::builder {
class Canvas;
}

namespace zentyr::qorvel {

namespace prompt {
using namespace ui::builder;

inline constexpr uint32_t kTextColour = 0x9A9A9A;
inline constexpr Look kText{"PromptText", {"System", 13}, rgb(kTextColour), {}};

// The family's window: movable modal, not resizable, the menu bar off.
constexpr WindowSpec family(TextRef title, int width = 464, int height = 180)
{
    return window(width, height).framed(Frame::MovableModal).titled(title).backIn(ui::kDialogBackColour).menuBar(false);
}
constexpr ControlSpec canvas()
{
    return control("AlertCanvas", kind::Canvas, {30, 26, 64, 64}).seeThrough().noFocus().showing("ZentyrCIcon");
}
constexpr ControlSpec text(const char* name, Place place, TextRef caption)
{
    return control(name, kind::Label, place).withText(caption).withLook(kText).seeThrough().wrapped();
}
constexpr ControlSpec button(const char* name, Place place, TextRef caption)
{
    return control(name, kind::PushButton, place).withText(caption).anchoredTo(kRight | kBottom);
}
}  // namespace prompt

class PromptWindow : public ui::HackWindow {
    Q_OBJECT
public:
    ui::builder::Canvas* AlertCanvas() const;
    // The member's text label.
    QLabel* text() const;
    // A text set after the opening: a compact form is fitted again for it.
    void setText(const QString& text);

    // globals.ProcessKeyDown for a key given as text: true when a button was pushed.
    bool Event_KeyDown(const QString& key);
    // True once the window has closed (an opening may close it before it is shown).
    bool hasClosed() const { return m_hasClosed; }
    // The compact form's controls where the window took it; none in its design form.
    const std::optional<ui::measuring::Layout>& compactLayout() const { return m_compact; }

signals:
    void closed();

protected:
    PromptWindow(const TestWindowServices& services, const char* name, const char* textLabel);

    // Builds the member from its tables, runs the family's opening and shows it, unless the
    // opening closed it.
    template <class W, class... Bindings>
    void openMember(W& self, const ui::builder::WindowSpec& spec, ui::builder::ControlTables tables,
                    const Bindings&... bindings)
    {
        buildFrom(self, spec, tables, bindings...);
        if (!m_hasClosed)
            show();
    }

    void onOpen() override;
    void closeEvent(QCloseEvent* event) override;
    // A close from the window system (the window manager's, as Alt+F4 asks it), before the
    // window closes; the program's own closes never come here. A member whose test would wait
    // on behind it ends the test as its own way out does.
    virtual void closedFromOutside() {}

    const TestWindowServices& m_services;

private:
    // On the display under test the window stands off the sensor's spot and the patch check's
    // reach; where its own size leaves no such place, it takes a compact form first, as wide as
    // the design's above or below the spot, else as wide as the side beside it leaves.
    void keepOffTheSensor();
    void compactOffTheSensor();
    bool placeOffTheSensor();
    void compactTo(int width);

    const char* m_textLabel;
    bool m_hasClosed = false;
    // Every control's design place and the design's width, kept once the window is compact;
    // the compact width.
    std::vector<std::pair<QWidget*, QRect>> m_design;
    std::vector<QByteArray> m_names;
    int m_designWidth = 0;
    std::optional<int> m_compactWidth;
    std::optional<ui::measuring::Layout> m_compact;
};

}  // namespace zentyr::qorvel
