// The tables check names each fault of a fixture table and passes a sound one.
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/KindRegistry.h"

#include "common/texts/Catalogue.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace zentyr::ui::builder {
namespace {

// Supplies member functions of two shapes to bind: action takes nothing and returns nothing,
// keyDown takes a number and a text and returns a bool. The check runs on declarations alone, so
// no Fixture object is made and neither body runs.
class Fixture : public QWidget {
public:
    void action() {}
    bool keyDown(int, const QString&) { return false; }
};

// Holds just the plain kinds, which is why "Gizmo" below counts as unregistered.
const KindRegistry kKinds = KindRegistry::withPlainKinds();
// Looks keys up in the real text catalogue, so the sound fixtures have to name keys that exist
// there and kUnknownKey one that does not.
const TextResolver kTexts = [](QStringView key) { return texts::textForKey(key); };

constexpr WindowSpec kWindowSpec = window(100, 100).titled(key("DialogStrings.IDS_OK"));

// Outside its parent and with repeated tab indexes on purpose: both are allowed.
constexpr ControlSpec kSound[] = {
    control("Group", kind::GroupBox, {0, 0, 50, 50}),
    control("Inside", kind::Label, {60, 60, 10, 10}).in("Group").tab(1).withText(key("DialogStrings.IDS_Cancel")),
    control("Row", kind::CheckBox, {0, 0, 10, 10}).members(2, 0, 10).tab(1),
    control("Row", kind::CheckBox, {0, 30, 10, 10}).member(2),
};
// One binding by the name "Row" is enough for a control declared as several members, and kWindow
// stands for the window itself instead of a control.
constexpr Binding<Fixture> kSoundBindings[] = {
    on("Row", Event::Action, &Fixture::action),
    on(kWindow, Event::KeyDown, &Fixture::keyDown),
};

// members(2, ...) already covers index 1, so member(1) collides with it; in kSound member(2) is
// the next free index and passes. "Row" and "row" count as one name, and the problem text uses the
// later spelling.
constexpr ControlSpec kDuplicate[] = {
    control("Row", kind::CheckBox, {0, 0, 10, 10}).members(2, 0, 10),
    control("row", kind::CheckBox, {0, 30, 10, 10}).member(1),
};
// Both controls exist, so only their order is at fault: a container has to come before the
// controls placed in it.
constexpr ControlSpec kChildFirst[] = {
    control("Inside", kind::Label, {0, 0, 10, 10}).in("Group"),
    control("Group", kind::GroupBox, {0, 0, 50, 50}),
};
constexpr ControlSpec kUnknownKey[] = {
    control("Text", kind::Label, {0, 0, 10, 10}).withText(key("DialogStrings.IDS_Nope"))};
constexpr ControlSpec kUnknownKind[] = {control("Odd", "Gizmo", {0, 0, 10, 10})};
constexpr ControlSpec kOne[] = {control("OK", kind::PushButton, {0, 0, 10, 10})};
// Braces are used instead of on(), which takes a handler, so the binding has a control and an
// event but its handler stays empty.
constexpr Binding<Fixture> kMissingHandler[] = {Binding<Fixture>{"OK", Event::Action}};
constexpr Binding<Fixture> kUndeclaredControl[] = {on("Gone", Event::Action, &Fixture::action)};
// action takes no arguments, yet the binding still compiles for MouseDown; the mismatch shows only
// when the table is checked.
constexpr Binding<Fixture> kWrongSignature[] = {on("OK", Event::MouseDown, &Fixture::action)};

TEST(TableCheck, NamesEachFaultOfAFixture)
{
    // Each case gives the complete list of expected problems, each text starting with the declared
    // window's name. A null window spec is accepted and adds no problem of its own.
    struct Case {
        const char* name;
        WindowDeclaration window;
        QStringList problems;
    } cases[] = {
        {"sound", declare("Sound", &kWindowSpec, {kSound}, kSoundBindings), {}},
        {"duplicate name", declare("Dup", nullptr, {kDuplicate}), {"Dup: row(1) is declared twice"}},
        {"child before parent",
         declare("Order", nullptr, {kChildFirst}),
         {"Order: Inside is placed in Group, which is not declared before it"}},
        {"unknown key",
         declare("Keys", nullptr, {kUnknownKey}),
         {"Keys: Text's text names the unknown text key \"DialogStrings.IDS_Nope\""}},
        {"unknown kind",
         declare("Kinds", nullptr, {kUnknownKind}),
         {"Kinds: Odd is of the unregistered kind \"Gizmo\""}},
        {"missing handler", declare("Bind", nullptr, {kOne}, kMissingHandler), {"Bind: OK's Action has no handler"}},
        {"binding on no control",
         declare("Bind", nullptr, {kOne}, kUndeclaredControl),
         {"Bind: Gone is bound for Action but not declared"}},
        {"handler of another event",
         declare("Bind", nullptr, {kOne}, kWrongSignature),
         {"Bind: OK's MouseDown handler does not take that event"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Whole lists are compared, so a second, unexpected problem fails a case just as a missing
        // one does.
        EXPECT_EQ(checkWindow(c.window, kKinds, kTexts), c.problems);
    }
}

TEST(TableCheck, DeclaredWindowsJoinTheCheck)
{
    // Constructing the object is what enters the window in the declared list; being static, it
    // lives on after the test returns.
    static const DeclareWindow declared{declare("DeclaredInTest", &kWindowSpec, {kSound}, kSoundBindings)};
    bool found = false;
    // Searches by name, so the test does not depend on how many other windows are declared or in
    // what order.
    for (const WindowDeclaration& window : declaredWindows())
        found = found || window.name == "DeclaredInTest";
    EXPECT_TRUE(found);
    // Takes in every declared window and not just the one above, so a faulty declaration elsewhere
    // in the test program would show here too.
    EXPECT_EQ(checkDeclaredWindows(kKinds, kTexts), QStringList());
}

}  // namespace
}  // namespace zentyr::ui::builder
