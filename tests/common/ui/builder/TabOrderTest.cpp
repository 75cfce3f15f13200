// The keyboard order of a window built from tables, by real Tab presses: each container's
// controls by the tab indexes the table gives them within it, the container's at its own
// place among its parent's, a tab panel page by page, an embedded pane's in its own order.
#include "common/ui/builder/KindRegistry.h"
#include "common/ui/builder/Pane.h"
#include "common/ui/builder/WindowBuilder.h"
#include "tests/support/TabWalk.h"

#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

namespace zentyr::ui::builder {
namespace {

class Chooser : public Pane {
public:
    Chooser(const BuildContext& context, QWidget* parent) : Pane(parent) { buildPane(*this, context, {kControls}); }
    static const ControlSpec kControls[2];
};
const ControlSpec Chooser::kControls[] = {
    control("ChooserSecond", kind::TextField, {0, 0, 60, 20}).tab(1),
    control("ChooserFirst", kind::TextField, {70, 0, 60, 20}).tab(0),
};

KindRegistry kindsWithPane()
{
    KindRegistry kinds = KindRegistry::withPlainKinds();
    kinds.add("Chooser", paneKind<Chooser>());
    return kinds;
}
const KindRegistry kKinds = kindsWithPane();

constexpr WindowSpec kWindow = window(640, 420).framed(Frame::MovableModal);

// Numbered as the console's tables are: every container from 0, its panels unnumbered after
// the chooser, its own controls before and after them.
constexpr ControlSpec kControls[] = {
    control("Frame", kind::Rectangle, {0, 0, 600, 300}).tab(1),
    control("Chooser", "Chooser", {10, 10, 140, 20}).in("Frame").tab(0),
    control("PanelA", kind::Rectangle, {10, 40, 580, 60}).in("Frame").tab(1),
    control("A2", kind::TextField, {200, 50, 100, 20}).in("PanelA").tab(1),
    control("A1", kind::TextField, {20, 50, 100, 20}).in("PanelA").tab(0),
    control("PanelB", kind::Rectangle, {10, 110, 580, 60}).in("Frame").tab(2),
    control("B1", kind::CheckBox, {20, 120, 100, 20}).in("PanelB").tab(0),
    control("B2", kind::TextField, {200, 120, 100, 20}).in("PanelB").tab(5),
    control("Tabs", kind::TabPanel, {10, 180, 580, 110}).in("Frame").tab(3).rows(literal("One\rTwo")),
    control("OnSecondPage", kind::TextField, {20, 220, 100, 20}).in("Tabs").onPanel(1).tab(0),  // hidden page
    control("OnFirstPage", kind::TextField, {20, 220, 100, 20}).in("Tabs").onPanel(0).tab(4),
    control("FrameLast", kind::PushButton, {500, 10, 80, 20}).in("Frame").tab(9),
    control("Top", kind::TextField, {10, 310, 100, 20}).tab(0),
    control("Bottom", kind::PushButton, {10, 350, 100, 20}).tab(2),
};

TEST(TabOrder, WalksEachContainerInItsOwnOrderAtTheContainersPlace)
{
    QDialog w;
    (void)build(w, {&kKinds, {}, nullptr, nullptr}, kWindow, {kControls});
    w.show();
    const std::string stops = test::stopNames(test::tabStops(w)).join(", ").toStdString();

    // The tab panel's own stop (its tabs), then its shown page's controls.
    EXPECT_EQ(stops, "Top, ChooserFirst, ChooserSecond, A1, A2, B1, B2, Tabs, OnFirstPage, FrameLast, Bottom");
}

}  // namespace
}  // namespace zentyr::ui::builder
