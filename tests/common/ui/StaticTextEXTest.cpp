// The linked label: which presses it takes and what they do to the control it names.
#include "common/ui/StaticTextEX.h"
#include "common/ui/builder/Pane.h"
#include "common/ui/builder/WindowBuilder.h"
#include "tests/common/ui/DialogFixture.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QRadioButton>

namespace zentyr::ui {
namespace {

using namespace builder;

// Links a label to check boxes or radio buttons by name and index, presses it, and reads back what
// became checked and which actions ran. The table test calls the label's press handler directly on
// a new window for each case, the second test sends real clicks to a window on the screen, and the
// last one sets up two panes by hand to see how far a name reaches. Index -1 stands for a control
// outside an array, or for every member when the name is an array's.
class Options : public QWidget {
public:
    QStringList actions;
    void boxAction(int index) { actions << QStringLiteral("Box %1").arg(index); }
    void singleAction() { actions << "Single"; }
};

// Box and Mode have members 0 to 2, the others stand alone. The label is 150 wide, so a press at x
// 140 is still inside it.
constexpr ControlSpec kControls[] = {
    control("Single", kind::CheckBox, {10, 10, 20, 20}),
    control("Box", kind::CheckBox, {10, 40, 20, 20}).members(3, 0, 30),
    control("Dimmed", kind::CheckBox, {10, 140, 20, 20}).disabled(),
    control("Mode", kind::RadioButton, {200, 10, 20, 20}).members(3, 0, 30),
    control("DimRadio", kind::RadioButton, {300, 10, 20, 20}).disabled(),
    control("Label", "StaticTextEX", {40, 10, 150, 40}).withText(literal("Short text")).wrapped(),
};
constexpr Binding<Options> kBindings[] = {
    on("Box", Event::Action, &Options::boxAction),
    on("Single", Event::Action, &Options::singleAction),
};

TEST(StaticTextEX, PressTable)
{
    test::DialogWorld world;
    struct Case {
        const char* name;
        const char* link;
        int index;
        bool textOnly;
        int x;         // -1: the text's width, -2: one past it
        QString text;  // empty: "Short text"
        int presses;
        bool taken;
        const char* checked;  // the check boxes and radio buttons after: Single Box0 Box1 Box2 Dimmed Mode0 Mode1 Mode2
                              // DimRadio
    } cases[] = {
        {"empty LinkCtl is a plain label", "", -1, true, 5, {}, 1, false, "000000000"},
        {"right of the text: taken, nothing changes", "Single", -1, true, -2, {}, 1, true, "000000000"},
        {"at exactly the text width: counts", "Single", -1, true, -1, {}, 1, true, "100000000"},
        {"the whole label when not text only", "Single", -1, false, 140, {}, 1, true, "100000000"},
        {"a wide text counts everywhere", "Single", -1, true, 140, QString(60, 'W'), 1, true, "100000000"},
        {"name in another letter case", "sINGLE", -1, true, 5, {}, 1, true, "100000000"},
        {"a check box flips each time", "Single", -1, true, 5, {}, 2, true, "000000000"},
        {"index 2 only member 2", "Box", 2, true, 5, {}, 1, true, "000100000"},
        {"a single control matches no index", "Single", 0, true, 5, {}, 1, true, "000000000"},
        {"-1 flips every member of an array", "Box", -1, true, 5, {}, 1, true, "011100000"},
        {"a disabled check box is left alone", "Dimmed", -1, true, 5, {}, 1, true, "000000000"},
        {"a radio button is selected", "Mode", 1, true, 5, {}, 1, true, "000000100"},
        {"a second press never clears a radio", "Mode", 1, true, 5, {}, 2, true, "000000100"},
        {"a disabled radio button is left alone", "DimRadio", -1, true, 5, {}, 1, true, "000000000"},
        {"a name that matches nothing", "Nothing", -1, true, 5, {}, 1, true, "000000000"},
    };
    // Reading one case: Box with index -1 expects 011100000, where the leading 0 is Single and the
    // three ones are Box 0 to 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, so no check mark carries over from the one before.
        Options window;
        const ControlTable table =
            build(window, world.context.build, builder::window(400, 200), {kControls}, kBindings);
        auto* label = table.get<StaticTextEX>(u"Label");
        label->setLinkCtl(QString::fromUtf8(c.link));
        label->setLinkCtlIndex(c.index);
        label->setMouseDownOnTextOnly(c.textOnly);
        if (!c.text.isEmpty())
            label->setText(c.text);
        // The cast drops the fraction: a text 61.4 wide gives 61, so a press at width is still
        // within it and one at width + 1, 62, is past it.
        const int width = static_cast<int>(QFontMetricsF(label->font()).horizontalAdvance(label->text()));
        const int x = c.x == -1 ? width : c.x == -2 ? width + 1 : c.x;
        bool taken = false;
        // Only the last press's answer is kept. Two presses on a check box set it and clear it
        // again, so that case ends with 0, whereas a radio button stays at 1.
        for (int i = 0; i < c.presses; ++i)
            taken = label->Event_MouseDown(x, 35);  // below a short text's only line
        EXPECT_EQ(taken, c.taken);
        QString state;
        // The order must match the digits in the cases' expected strings. QAbstractButton covers
        // both kinds, and controls outside an array are looked up with -1.
        for (const auto& [name, index] : std::initializer_list<std::pair<const char16_t*, int>>{{u"Single", -1},
                                                                                                {u"Box", 0},
                                                                                                {u"Box", 1},
                                                                                                {u"Box", 2},
                                                                                                {u"Dimmed", -1},
                                                                                                {u"Mode", 0},
                                                                                                {u"Mode", 1},
                                                                                                {u"Mode", 2},
                                                                                                {u"DimRadio", -1}})
            state += table.get<QAbstractButton>(name, index)->isChecked() ? '1' : '0';
        EXPECT_EQ(state, QString::fromUtf8(c.checked));
    }
}

TEST(StaticTextEX, ARadiosPartnersAreDeselectedAndACheckBoxActionRunsOnce)
{
    test::DialogWorld world;
    Options window;
    const ControlTable table = build(window, world.context.build, builder::window(400, 200), {kControls}, kBindings);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* label = table.get<StaticTextEX>(u"Label");
    // Member 0 starts out selected, so that its clearing by the press for member 2 can be seen.
    table.get<QRadioButton>(u"Mode", 0)->setChecked(true);
    label->setLinkCtl("Mode");
    label->setLinkCtlIndex(2);
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(3, 5));
    EXPECT_FALSE(table.get<QRadioButton>(u"Mode", 0)->isChecked());
    EXPECT_TRUE(table.get<QRadioButton>(u"Mode", 2)->isChecked());

    label->setLinkCtl("Box");
    label->setLinkCtlIndex(1);
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(3, 5));
    // The whole log is compared: a second run of the action, or one from another member or from
    // Single, would make it longer. The radio press adds nothing because Mode has no binding.
    EXPECT_EQ(window.actions, QStringList{"Box 1"});
}

// Two panes of one window with a box of the same name each: a label flips its own pane's.
TEST(StaticTextEX, ALabelInAPaneFlipsThatPanesBoxOnly)
{
    QWidget window;
    // The declaration order matters: locals are destroyed in reverse, so the boxes and the label
    // go before their panes and the panes before the window. A Qt parent deletes the children it
    // still has, which must not happen to objects on the stack.
    builder::Pane first(&window), second(&window);
    QCheckBox firstBox(&first), secondBox(&second);
    firstBox.setObjectName("Never");
    secondBox.setObjectName("Never");
    StaticTextEX label(&first);
    label.setText("Don't ask again");
    label.setLinkCtl("Never");
    EXPECT_TRUE(label.Event_MouseDown(2, 2));
    EXPECT_TRUE(firstBox.isChecked());
    EXPECT_FALSE(secondBox.isChecked());
}

}  // namespace
}  // namespace zentyr::ui
