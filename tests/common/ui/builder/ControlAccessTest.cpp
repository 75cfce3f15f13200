// The accessors every window names its controls by: where they look and what a missing
// control or one of another class gives, per window.
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/KindRegistry.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <stdexcept>

namespace zentyr::ui::builder {
namespace {

// A control class without a meta-object of its own, as the help-on-hover ones are.
class PlainLabel : public QLabel {
public:
    using QLabel::QLabel;
};

// Starts from the plain kinds and adds one under the string "PlainLabel", which the Caption row
// gives as its kind. The two strings have to agree for that row to reach this factory, which
// creates the control from its parent alone.
KindRegistry kinds()
{
    KindRegistry registry = KindRegistry::withPlainKinds();
    registry.add("PlainLabel",
                 [](QWidget* parent, const ControlSpec&, const BuildContext&) { return new PlainLabel(parent); });
    return registry;
}

constexpr WindowSpec kWindowSpec = window(300, 200);
// Choice has two elements, so Choice(0) and Choice(1) exist and Choice(2) is the first index past
// the array, which the tests below ask for.
constexpr ControlSpec kControls[] = {
    control("Title", kind::Label, {10, 10, 200, 20}),
    control("Caption", "PlainLabel", {10, 40, 200, 20}),
    control("Choice", kind::CheckBox, {10, 70, 100, 20}).members(2, 0, 24),
};

// The accessors the tests ask for, the last three naming a control the table lacks or one
// of another class.
#define ZENTYR_TEST_ACCESSORS                                                                                          \
    ZENTYR_CONTROL(QLabel, Title)                                                                                      \
    ZENTYR_CONTROL(PlainLabel, Caption)                                                                                \
    ZENTYR_CONTROL_ARRAY(QCheckBox, Choice)                                                                            \
    ZENTYR_CONTROL(QLabel, Missing)                                                                                    \
    QPushButton* TitleAsButton() const { return controlLookup(m_controls).get<QPushButton>(u"Title"); }                \
    PlainLabel* TitleAsPlain() const { return controlLookup(m_controls).get<PlainLabel>(u"Title"); }

// Declares no controlLookup of its own, so the unqualified call in the accessors finds the one of
// the namespace and with it the default policy.
class DefaultWindow : public QWidget {
public:
    explicit DefaultWindow(const BuildContext& context)
    {
        m_controls = build(*this, context, kWindowSpec, {kControls});
    }
    ZENTYR_TEST_ACCESSORS
    ControlTable m_controls;
};

// Carries both things a policy is told. The name is copied into the exception's own text, so
// what() stays valid after the view that was passed in is gone.
struct Fault : std::runtime_error {
    Fault(ControlFault which, QStringView name) : std::runtime_error(name.toString().toStdString()), fault(which) {}
    ControlFault fault;
};

// Its member controlLookup hides the function of the namespace, so the same accessor text now
// raises a Fault.
class ThrowingWindow : public QWidget {
public:
    explicit ThrowingWindow(const BuildContext& context)
    {
        m_controls = build(*this, context, kWindowSpec, {kControls});
    }
    // The accessors use controlLookup and m_controls before either is declared. That works because
    // member function bodies are compiled as if the class were complete.
    ZENTYR_TEST_ACCESSORS
    ControlLookup controlLookup(const ControlTable& table) const
    {
        return ControlLookup(table, [](ControlFault fault, QStringView name) { throw Fault(fault, name); });
    }
    ControlTable m_controls;
};

// Reads its controls in its Open handler, before the build has handed its table back.
class ChildrenWindow : public QWidget {
public:
    explicit ChildrenWindow(const BuildContext& context)
    {
        // The Open handler runs inside build(), so opened() sees m_controls still empty; the
        // assignment comes after it.
        m_controls = build(*this, context, kWindowSpec, {kControls}, kBindings);
    }
    void opened()
    {
        titleAtOpen = Title();
        secondChoiceAtOpen = Choice(1);
        // The qualified name steps round the member controlLookup below and asks the table itself,
        // to show what the default way would find at this moment.
        tableTitleAtOpen = ui::builder::controlLookup(m_controls).get<QLabel>(u"Title");
    }
    ZENTYR_TEST_ACCESSORS
    ControlLookup controlLookup(const ControlTable&) const { return ControlLookup::amongChildren(*this); }
    ControlTable m_controls;
    QLabel* titleAtOpen = nullptr;
    QCheckBox* secondChoiceAtOpen = nullptr;
    // Null is also the expected outcome here, so this field alone cannot prove that opened() ran;
    // titleAtOpen does that.
    QLabel* tableTitleAtOpen = nullptr;
    // The bound must equal the number of rows in the definition below the class, or the two
    // declarations conflict.
    static const Binding<ChildrenWindow> kBindings[1];
};
const Binding<ChildrenWindow> ChildrenWindow::kBindings[] = {on(kWindow, Event::Open, &ChildrenWindow::opened)};

class ControlAccess : public ::testing::Test {
protected:
    const KindRegistry registry = kinds();
    const BuildContext context{&registry, {}, nullptr, nullptr};
};

// A template because the windows share accessor names but no base class that declares them. A
// failed ASSERT leaves this helper alone, so the test still goes on to its next window.
template <class W>
void expectFound(const W& window)
{
    ASSERT_NE(window.Title(), nullptr);
    EXPECT_EQ(window.Title()->objectName(), "Title");
    ASSERT_NE(window.Caption(), nullptr) << "a class without a meta-object of its own";
    EXPECT_EQ(window.Caption()->objectName(), "Caption");
    ASSERT_NE(window.Choice(1), nullptr);
    EXPECT_EQ(controlIndex(window.Choice(1)), 1);
    EXPECT_NE(window.Choice(0), window.Choice(1));
}

TEST_F(ControlAccess, EachLookupFindsTheControlsOfItsWindowByNameAndIndex)
{
    DefaultWindow plain(context);
    ThrowingWindow throwing(context);
    ChildrenWindow children(context);
    expectFound(plain);
    expectFound(throwing);
    expectFound(children);
    EXPECT_EQ(plain.Choice(1), plain.m_controls.get<QCheckBox>(u"Choice", 1));
    // This window searches its children, yet it must arrive at the same object that its table
    // holds for that name and index.
    EXPECT_EQ(children.Choice(1), children.m_controls.get<QCheckBox>(u"Choice", 1));
}

TEST_F(ControlAccess, ByDefaultAMissingControlOrOneOfAnotherClassIsNull)
{
    DefaultWindow window(context);
    EXPECT_EQ(window.Missing(), nullptr);
    EXPECT_EQ(window.Choice(2), nullptr);
    EXPECT_EQ(window.TitleAsButton(), nullptr);
    EXPECT_EQ(window.TitleAsPlain(), nullptr) << "a QLabel is no PlainLabel";
}

// For an index past the array the policy hears Missing and the bare name "Choice", without the
// index. A base class object, such as the QLabel asked for as PlainLabel, counts as OtherClass.
TEST_F(ControlAccess, AWindowsPolicyHearsWhichFaultAndWhichName)
{
    ThrowingWindow window(context);
    const struct {
        const char* what;
        std::function<void()> call;
        ControlFault fault;
        const char* name;
    } rows[] = {
        {"missing", [&] { window.Missing(); }, ControlFault::Missing, "Missing"},
        {"index past the array", [&] { window.Choice(2); }, ControlFault::Missing, "Choice"},
        {"another class", [&] { window.TitleAsButton(); }, ControlFault::OtherClass, "Title"},
        {"a base of the class asked for", [&] { window.TitleAsPlain(); }, ControlFault::OtherClass, "Title"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        try {
            row.call();
            // Reached when the call returns normally, which means that the policy was not asked.
            ADD_FAILURE() << "no fault raised";
        } catch (const Fault& fault) {
            EXPECT_EQ(fault.fault, row.fault);
            EXPECT_STREQ(fault.what(), row.name);
        }
    }
}

TEST_F(ControlAccess, AmongTheChildrenTheControlsAreThereBeforeTheTableIsHandedBack)
{
    ChildrenWindow window(context);
    ASSERT_NE(window.titleAtOpen, nullptr);
    EXPECT_EQ(window.titleAtOpen, window.Title());
    EXPECT_EQ(window.secondChoiceAtOpen, window.Choice(1));
    EXPECT_EQ(window.tableTitleAtOpen, nullptr) << "the table the build returns is not yet the window's";
    EXPECT_EQ(window.Missing(), nullptr);
    EXPECT_EQ(window.TitleAsButton(), nullptr);
}

}  // namespace
}  // namespace zentyr::ui::builder
