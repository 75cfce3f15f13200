// What pages rely on of the builder for their control arrays: the page's table is its own
// before the Open hooks run, a run-time element takes element 0's place and handler, and radio
// buttons made without Qt's auto-exclusivity are kept exclusive by the page alone.
#include "common/ui/builder/KindRegistry.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace zentyr::ui::builder {
namespace {

const KindRegistry kKinds = KindRegistry::withPlainKinds();

constexpr Property kOwnExclusivity[] = {{"autoExclusive", false}};

constexpr ControlSpec kControls[] = {
    control("Row", kind::Rectangle, {10, 10, 200, 40}).member(0),
    control("Row", kind::Rectangle, {10, 50, 200, 40}).member(1),
    control("Choice", kind::RadioButton, {20, 20, 16, 16}).member(0).in("Row", 0).with(kOwnExclusivity).ticked(),
    control("Choice", kind::RadioButton, {20, 60, 16, 16}).member(1).in("Row", 1).with(kOwnExclusivity),
    control("Item", kind::CheckBox, {30, 100, 16, 16}).member(0).in("Row", 1),
};

class Page : public QWidget {
public:
    Page();

    void Choice_Action(int index) { chosen.append(index); }
    void Item_Action(int index) { items.append(index); }
    void opened() { seenAtOpen = controls.entries().size(); }

    static const Binding<Page> kBindings[3];
    ControlTable controls;
    QList<int> chosen, items;
    size_t seenAtOpen = 0;
};
const Binding<Page> Page::kBindings[] = {
    on("Choice", Event::Action, &Page::Choice_Action),
    on("Item", Event::Action, &Page::Item_Action),
    on(kWindow, Event::Open, &Page::opened),
};

Page::Page() { buildPage(*this, controls, {&kKinds, {}, nullptr, nullptr}, {kControls}, kBindings); }

TEST(PageArrays, InitialValuesRaiseNothingAndTheTableIsThePagesAtOpen)
{
    Page page;
    EXPECT_EQ(page.seenAtOpen, 5u);
    EXPECT_TRUE(page.controls.get<QRadioButton>(u"Choice", 0)->isChecked());
    EXPECT_TRUE(page.chosen.isEmpty());
    page.controls.get<QRadioButton>(u"Choice", 0)->setChecked(true);  // the value it has
    EXPECT_TRUE(page.chosen.isEmpty());
}

TEST(PageArrays, RadioButtonsInDifferentContainersAreThePagesToClear)
{
    Page page;
    auto* first = page.controls.get<QRadioButton>(u"Choice", 0);
    auto* second = page.controls.get<QRadioButton>(u"Choice", 1);
    EXPECT_FALSE(first->autoExclusive());
    second->setChecked(true);
    EXPECT_TRUE(first->isChecked()) << "no group: the page clears the other itself";
    first->setChecked(false);
    EXPECT_FALSE(first->isChecked()) << "Qt would refuse this in an auto-exclusive group";
    EXPECT_EQ(page.chosen, QList<int>{1});
    second->click();  // a click on the selected one keeps it selected
    EXPECT_TRUE(second->isChecked());
}

TEST(PageArrays, RunTimeElementTakesElementZerosPlaceAndHandler)
{
    Page page;
    QObject* added = addElementLikeFirst(page, page.controls, {&kKinds, {}, nullptr, nullptr}, u"Item");
    ASSERT_NE(added, nullptr);
    auto* box = qobject_cast<QCheckBox*>(added);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(controlIndex(box), 0);
    EXPECT_EQ(box->objectName(), "Item");
    EXPECT_EQ(box->parentWidget(), page.controls.widget(u"Row", 1));
    EXPECT_EQ(box->mapTo(&page, QPoint()), QPoint(30, 100));
    EXPECT_EQ(page.controls.all(u"Item").size(), 2);
    box->setChecked(true);
    EXPECT_EQ(page.items, QList<int>{0});
    // The table keeps a row that outlives the call: element 0's own, which the new one copies.
    const ControlTable::Entry& entry = page.controls.entries().back();
    ASSERT_EQ(entry.object, added);
    EXPECT_EQ(entry.row, &kControls[4]);
    EXPECT_EQ(addElementLikeFirst(page, page.controls, {&kKinds, {}, nullptr, nullptr}, u"Missing"), nullptr);
}

}  // namespace
}  // namespace zentyr::ui::builder
