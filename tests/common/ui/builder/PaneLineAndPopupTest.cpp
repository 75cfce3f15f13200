// The kinds the display pages add to the builder: the embedded pane (its own table in its own
// coordinates, placed by the host's row in the host's, its Open raised to the host after its
// own), the Line between two points, and the popup with separator rows, no selection until one
// is made and a change event for every selection but not for the emptying; the bevel button
// whose menu row raises its Action, and without rows its click.
#include "common/ui/builder/BevelButton.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/KindRegistry.h"
#include "common/ui/builder/Pane.h"
#include "common/ui/builder/PopupMenu.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QTest>
#include <gtest/gtest.h>

namespace zentyr::ui::builder {
namespace {

QStringList gOpened;  // the Open hooks in the order they ran

class Chooser : public Pane {
    Q_OBJECT
public:
    Chooser(const BuildContext& context, QWidget* parent) : Pane(parent)
    {
        buildPane(*this, context, {kControls}, kBindings);
    }
    PopupMenu* list() const { return m_controls.get<PopupMenu>(u"List"); }
    void List_Change() { changes.append(list()->ListIndex()); }
    void opened() { gOpened << "pane"; }

    static const ControlSpec kControls[1];
    static const Binding<Chooser> kBindings[2];
    QList<int> changes;
};
const ControlSpec Chooser::kControls[] = {control("List", kind::PopupMenu, {0, 0, 120, 20})};
const Binding<Chooser> Chooser::kBindings[] = {
    on("List", Event::Change, &Chooser::List_Change),
    on(kWindow, Event::Open, &Chooser::opened),
};

KindRegistry kindsWithPane()
{
    KindRegistry kinds = KindRegistry::withPlainKinds();
    kinds.add("Chooser", paneKind<Chooser>());
    return kinds;
}
const KindRegistry kKinds = kindsWithPane();

constexpr ControlSpec kHostControls[] = {
    control("Frame", kind::Rectangle, {100, 50, 300, 80}),
    control("m_chooser", "Chooser", {120, 90, 200, 20}).in("Frame"),
    line("Line1", {50, 20, 50, 220}, 2, 0x112233),
    line("Slant", {10, 30, 40, 10}, 1, 0xFF0000),
    control("Profiles", kind::BevelButton, {10, 240, 200, 24}),
};

class Host : public QWidget {
public:
    Host() { buildPage(*this, controls, {&kKinds, {}, nullptr, nullptr}, {kHostControls}, kBindings); }
    void m_chooser_Open() { gOpened << "host:m_chooser"; }
    void opened() { gOpened << "host"; }
    void Profiles_Action() { chosen.append(profiles()->MenuValue()); }
    Chooser* chooser() const { return controls.get<Chooser>(u"m_chooser"); }
    BevelButton* profiles() const { return controls.get<BevelButton>(u"Profiles"); }

    static const Binding<Host> kBindings[3];
    QList<int> chosen;
    ControlTable controls;
};
const Binding<Host> Host::kBindings[] = {
    on("m_chooser", Event::Open, &Host::m_chooser_Open),
    on(kWindow, Event::Open, &Host::opened),
    on("Profiles", Event::Action, &Host::Profiles_Action),
};

TEST(EmbeddedPane, PlacedInHostCoordinatesWithItsOwnTableAndItsOpenRaisedToTheHost)
{
    gOpened.clear();
    Host host;
    Chooser* chooser = host.chooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->parentWidget(), host.controls.widget(u"Frame"));
    EXPECT_EQ(QRect(chooser->mapTo(&host, QPoint()), chooser->size()), QRect(120, 90, 200, 20));
    EXPECT_EQ(chooser->list()->geometry(), QRect(0, 0, 120, 20)) << "the pane's own coordinates";
    EXPECT_EQ(host.controls.object(u"List"), nullptr) << "the pane's controls are its own";
    EXPECT_EQ(gOpened, (QStringList{"pane", "host:m_chooser", "host"}));
    EXPECT_EQ(chooser->focusPolicy(), Qt::NoFocus);
}

TEST(LineKind, EndPointsThicknessAndColourInTheHostsCoordinates)
{
    Host host;
    auto* vertical = host.controls.get<LineShape>(u"Line1");
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(vertical->ends(), QLine(50, 20, 50, 220));
    EXPECT_EQ(vertical->thickness(), 2);
    EXPECT_EQ(vertical->colour(), QColor(0x11, 0x22, 0x33));
    EXPECT_TRUE(vertical->geometry().contains(QPoint(50, 20)));
    EXPECT_TRUE(vertical->geometry().contains(QPoint(50, 220)));
    EXPECT_LE(vertical->width(), 3);
    auto* slant = host.controls.get<LineShape>(u"Slant");
    EXPECT_EQ(slant->ends(), QLine(10, 30, 40, 10)) << "the ends keep their order";
    host.resize(300, 300);
    QImage picture(host.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    host.render(&picture);
    EXPECT_EQ(picture.pixelColor(50, 120), QColor(0x11, 0x22, 0x33));
    EXPECT_NE(picture.pixelColor(53, 120), QColor(0x11, 0x22, 0x33)) << "no wider than its thickness";
    EXPECT_NE(picture.pixelColor(50, 225), QColor(0x11, 0x22, 0x33)) << "no longer than its ends";
}

TEST(PopupMenuKind, RowsTagsSeparatorsAndChangeEvents)
{
    Host host;
    Chooser* chooser = host.chooser();
    PopupMenu* popup = chooser->list();
    popup->AddRow("Left", 7);
    popup->AddRow("Right", 8);
    popup->AddSeparator();
    popup->AddRow("Rename...");
    EXPECT_EQ(popup->ListIndex(), -1) << "adding rows selects none";
    EXPECT_TRUE(chooser->changes.isEmpty());
    EXPECT_EQ(popup->ListCount(), 4);
    EXPECT_EQ(popup->List(2), "-") << "code reads the separator's text";
    EXPECT_TRUE(popup->isSeparator(2));
    EXPECT_FALSE(popup->isSeparator(1));
    EXPECT_EQ(popup->RowTag(1).toInt(), 8);

    popup->setListIndex(1);
    popup->setListIndex(2);  // code may select the separator
    popup->setListIndex(2);  // the same row again is no change
    EXPECT_EQ(chooser->changes, (QList<int>{1, 2}));
    // The user cannot pick the separator: it is neither enabled nor selectable.
    const QModelIndex separator = popup->model()->index(2, 0);
    EXPECT_FALSE(popup->model()->flags(separator) & Qt::ItemIsEnabled);
    EXPECT_FALSE(popup->model()->flags(separator) & Qt::ItemIsSelectable);

    popup->DeleteAllRows();
    EXPECT_EQ(popup->ListCount(), 0);
    EXPECT_EQ(popup->ListIndex(), -1);
    EXPECT_EQ(chooser->changes, (QList<int>{1, 2})) << "emptying raises nothing";
    popup->AddRow("Only");
    popup->setListIndex(0);
    EXPECT_EQ(chooser->changes, (QList<int>{1, 2, 0}));
}

TEST(BevelButtonKind, AChosenMenuRowIsTheMenuValueAndRaisesAction)
{
    Host host;
    BevelButton* button = host.profiles();
    ASSERT_NE(button, nullptr);
    host.show();
    // Without rows it is a push button: the click is its Action, and no empty menu opens.
    EXPECT_EQ(button->menu(), nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(host.chosen, (QList<int>{-1}));
    host.chosen.clear();
    button->setText("Caption");
    button->AddRow("A");
    button->AddRow("B");
    EXPECT_EQ(button->popupMode(), QToolButton::InstantPopup) << "with rows a click opens the menu";
    ASSERT_NE(button->menu(), nullptr);
    EXPECT_EQ(button->MenuValue(), -1) << "adding rows selects none";
    EXPECT_EQ(button->RowCount(), 2);
    EXPECT_EQ(button->List(1), "B");

    button->setMenuValue(0);  // by code: no Action
    EXPECT_TRUE(host.chosen.isEmpty());
    button->menu()->actions().at(1)->trigger();  // the user's choice
    EXPECT_EQ(host.chosen, (QList<int>{1}));
    button->menu()->actions().at(1)->trigger();  // the same row again is another choice
    EXPECT_EQ(host.chosen, (QList<int>{1, 1}));
    EXPECT_EQ(button->text(), "Caption") << "the owner sets the caption";

    button->DeleteAllRows();
    EXPECT_EQ(button->RowCount(), 0);
    EXPECT_EQ(button->MenuValue(), -1);
    EXPECT_EQ(button->menu(), nullptr) << "a push button again";
    host.chosen.clear();
    button->click();
    EXPECT_EQ(host.chosen, (QList<int>{-1}));
    button->setMenuValue(3);
    EXPECT_EQ(button->MenuValue(), -1) << "no row outside the menu";
}

}  // namespace
}  // namespace zentyr::ui::builder

#include "PaneLineAndPopupTest.moc"
