// Building windows from tables: places inside containers, anchors under resizes by code,
// tab and stacking order, texts by key in English and through a translation, pictures.
#include "common/texts/Catalogue.h"
#include "common/texts/TextLookup.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/KindRegistry.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace zentyr::ui::builder {
namespace {

// The contexts below keep a pointer to this registry, so it lives at file level and outlasts every
// build.
const KindRegistry kKinds = KindRegistry::withPlainKinds();

// Texts are looked up by key at the time of the call, which lets a build follow the interface
// language. The picture cache stays null until a test sets one.
BuildContext context()
{
    return {&kKinds, [](QStringView key) { return texts::textForKey(key); }, nullptr, nullptr};
}

class Plain : public QWidget {};

constexpr WindowSpec kFixed = window(300, 200).framed(Frame::MovableModal);
constexpr WindowSpec kSizable = window(300, 200).sizable();

// The table gives each place in window coordinates, and the builder subtracts the container's own
// place. Deep at 40, 60 inside Inner at 20, 30 gets 20, 30 in its parent, and OnPage at 25, 175
// gets 20, 5 in Pages.
TEST(WindowBuilder, PlacesInWindowCoordinatesInsideContainers)
{
    constexpr ControlSpec kControls[] = {
        control("Group", kind::GroupBox, {10, 10, 200, 150}),
        control("Inner", kind::GroupBox, {20, 30, 150, 100}).in("Group"),
        control("Deep", kind::Label, {40, 60, 50, 20}).in("Inner"),
        control("Pages", kind::PagePanel, {5, 170, 100, 25}).panelCount(2),
        control("OnPage", kind::PushButton, {25, 175, 40, 15}).in("Pages").onPanel(1),
    };
    Plain w;
    const ControlTable table = build(w, context(), kFixed, {kControls});
    struct Row {
        const char* name;
        QPoint inParent;
    } rows[] = {{"Group", {10, 10}}, {"Inner", {10, 20}}, {"Deep", {20, 30}}, {"OnPage", {20, 5}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget* control = table.widget(QString::fromUtf8(row.name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->pos(), row.inParent);
    }
    auto* pages = table.get<QStackedWidget>(u"Pages");
    // Panels count from 0, so onPanel(1) is the second page; the control's parent is that page and
    // not the stack itself.
    EXPECT_EQ(table.widget(u"OnPage")->parentWidget(), pages->widget(1));
    EXPECT_EQ(table.widget(u"Deep")->mapTo(&w, QPoint()), QPoint(40, 60));
}

// The window grows by 180 and 80. A control anchored on both opposite edges stretches, one
// anchored right or bottom alone moves, and one without anchors set stays: Message widens from 280
// to 460, OK moves from 200 to 380, Icon keeps its place.
TEST(WindowBuilder, AnchorsFollowResizesMadeByCode)
{
    // A window grown 1.6 x 1.4 with its buttons anchored right and bottom.
    constexpr ControlSpec kControls[] = {
        control("Message", kind::Label, {10, 10, 280, 150}).anchoredTo(kAllEdges),
        control("OK", kind::PushButton, {200, 170, 80, 20}).anchoredTo(kRight | kBottom),
        control("Icon", kind::Canvas, {10, 170, 20, 20}),
        control("Wide", kind::Label, {10, 190, 100, 5}).anchoredTo(kLeft | kRight | kBottom),
    };
    for (const WindowSpec* spec : {&kFixed, &kSizable}) {
        // A hidden window gets no resize event until it is shown, so the anchors have to be
        // applied by the resizing call itself there; both cases must give the same places.
        for (bool shown : {false, true}) {
            SCOPED_TRACE(std::string(spec->resizable ? "resizable" : "fixed") + (shown ? ", shown" : ", hidden"));
            Plain w;
            const ControlTable table = build(w, context(), *spec, {kControls});
            if (shown) {
                w.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
            }
            setContentSize(w, QSize(480, 280));
            if (shown)
                QCoreApplication::processEvents();
            EXPECT_EQ(w.size(), QSize(480, 280));
            EXPECT_EQ(table.widget(u"Message")->geometry(), QRect(10, 10, 460, 230));
            EXPECT_EQ(table.widget(u"OK")->geometry(), QRect(380, 250, 80, 20));
            EXPECT_EQ(table.widget(u"Icon")->geometry(), QRect(10, 170, 20, 20));
            EXPECT_EQ(table.widget(u"Wide")->geometry(), QRect(10, 270, 280, 5));
            if (!shown) {
                // Showing later must not move them a second time.
                w.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
                EXPECT_EQ(table.widget(u"OK")->geometry(), QRect(380, 250, 80, 20));
            }
        }
    }
}

// The sizable window asks for a height of 2 and gets the limits 64 and 32000, while the fixed one
// keeps its 2 by 2.
TEST(WindowBuilder, LimitsApplyOnlyToResizableWindows)
{
    Plain fixed, sizable;
    build(fixed, context(), window(2, 2), {});
    build(sizable, context(), window(300, 2).sizable(), {});
    EXPECT_EQ(fixed.size(), QSize(2, 2));  // a 64-pixel minimum would not let a line be 2 high
    EXPECT_EQ(sizable.minimumSize(), QSize(64, 64));
    EXPECT_EQ(sizable.maximumSize(), QSize(32000, 32000));
}

// The tab numbers give the order B, C, A and then B again, while the table's order decides which
// of two overlapping controls is on top.
TEST(WindowBuilder, TabOrderIsApartFromCreationOrderWhichStacks)
{
    constexpr ControlSpec kControls[] = {
        control("A", kind::TextField, {10, 10, 100, 20}).tab(2),
        control("B", kind::TextField, {50, 10, 100, 20}).tab(0),
        control("C", kind::TextField, {10, 40, 100, 20}).tab(1),
        control("Skipped", kind::PushButton, {10, 70, 50, 20}).noFocus(),
    };
    Plain w;
    const ControlTable table = build(w, context(), kFixed, {kControls});
    // Qt's focus chain also holds widgets that Tab passes over, such as Skipped, so these are
    // stepped across. The search ends when it comes back to its start, which keeps it from looping
    // forever.
    auto nextByTab = [](QWidget* from) {
        QWidget* next = from->nextInFocusChain();
        while (next != from && !(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        return next;
    };
    QWidget* b = table.widget(u"B");
    EXPECT_EQ(nextByTab(b), table.widget(u"C"));
    EXPECT_EQ(nextByTab(table.widget(u"C")), table.widget(u"A"));
    EXPECT_EQ(nextByTab(table.widget(u"A")), b);
    EXPECT_EQ(table.widget(u"Skipped")->focusPolicy(), Qt::NoFocus);
    // A and B overlap at x 50-110: the later one lies on top.
    EXPECT_EQ(w.childAt(60, 15), b);
}

TEST(WindowBuilder, TextsByKeyFollowTheInterfaceLanguage)
{
    constexpr ControlSpec kControls[] = {
        control("Cancel", kind::PushButton, {10, 10, 80, 20}).withText(key("DialogStrings.IDS_Cancel")),
        control("Plain", kind::Label, {10, 40, 80, 20}).withText(literal("as written")),
        control("Accessor", kind::Label, {10, 70, 80, 20}).withText(text(&texts::DialogStrings::IDS_OK)),
        control("Unknown", kind::Label, {10, 100, 80, 20}).withText(key("Nowhere.kNothing")),
    };
    struct Row {
        const char* language;
        const char* cancel;
    } rows[] = {{"en", "Cancel"}, {"de", "Abbrechen"}};
    // The German row needs the translation files from the folder this variable names.
    texts::setTranslations(qEnvironmentVariable("ZENTYR_TEST_QM_DIR"), QStringLiteral("zentyrcal"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.language);
        // The language is set before the window is built, and each round builds a new one, because
        // the texts are looked up during the build.
        ASSERT_TRUE(texts::setInterfaceLanguage(QString::fromUtf8(row.language)).ok());
        Plain w;
        const ControlTable table = build(w, context(), kFixed, {kControls});
        EXPECT_EQ(table.get<QPushButton>(u"Cancel")->text(), QString::fromUtf8(row.cancel));
        EXPECT_EQ(table.get<QLabel>(u"Plain")->text(), "as written");
        EXPECT_EQ(table.get<QLabel>(u"Accessor")->text(), "OK");
        // A key that no catalogue knows is shown as it is written, so a mistyped key can be seen
        // in the window.
        EXPECT_EQ(table.get<QLabel>(u"Unknown")->text(), "Nowhere.kNothing");
    }
    // The language and the translations are shared by the whole process; left at German they would
    // change the texts in tests that run later.
    ASSERT_TRUE(texts::setInterfaceLanguage(QStringLiteral("en")).ok());
    texts::setTranslations(QString(), QString());
}

TEST(WindowBuilder, WindowRecordAndControlSettings)
{
    static constexpr Look kDialogText{"DialogText", {"System", 13}, rgb(0x9A9A9A), {}};
    constexpr ControlSpec kControls[] = {
        control("Text", kind::Label, {10, 10, 100, 40}).withLook(kDialogText).wrapped(),
        control("Field", kind::TextField, {10, 60, 100, 20}).borderless().limit(63).backIn(0x3E3E3E).textIn(0xDCDCDC),
        control("Hidden", kind::PushButton, {10, 90, 50, 20}).hidden().disabled().defaultButton(),
    };
    constexpr WindowSpec kSpec = window(200, 120).framed(Frame::MovableModal).titled(literal("Title")).backIn(0x2F2F2F);
    Plain w;
    const ControlTable table = build(w, context(), kSpec, {kControls});
    EXPECT_EQ(w.windowTitle(), "Title");
    EXPECT_TRUE(w.autoFillBackground());
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(0x2F, 0x2F, 0x2F));
    // The MovableModal frame comes without a close button.
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    auto* text = table.get<QLabel>(u"Text");
    EXPECT_EQ(text->font().pixelSize(), 13);
    EXPECT_EQ(text->palette().color(QPalette::WindowText), QColor(0x9A, 0x9A, 0x9A));
    EXPECT_TRUE(text->wordWrap());
    auto* field = table.get<QLineEdit>(u"Field");
    EXPECT_FALSE(field->hasFrame());
    EXPECT_EQ(field->maxLength(), 63);
    EXPECT_EQ(field->palette().color(QPalette::Base), QColor(0x3E, 0x3E, 0x3E));
    auto* hidden = table.get<QPushButton>(u"Hidden");
    // The window is never shown here, so isVisible() would be false for every control; isVisibleTo
    // tells whether this one was hidden itself.
    EXPECT_FALSE(hidden->isVisibleTo(&w));
    EXPECT_FALSE(hidden->isEnabled());
    EXPECT_TRUE(hidden->isDefault());
    // A button with autoDefault becomes the default when it takes the focus, so the default role
    // is set on its own and this stays off.
    EXPECT_FALSE(hidden->autoDefault());
}

TEST(WindowBuilder, PicturesAreLoadedOncePerName)
{
    // The loader paints a picture instead of reading a file, so the test needs none; the cache
    // counts how often it is called.
    PictureCache pictures([](const QString&) {
        QPixmap p(8, 8);
        p.fill(Qt::red);
        return p;
    });
    constexpr ControlSpec kControls[] = {
        control("One", kind::Canvas, {0, 0, 8, 8}).showing("Icon"),
        control("Two", kind::Canvas, {10, 0, 8, 8}).showing("Icon"),
    };
    BuildContext c = context();
    c.pictures = &pictures;
    Plain w;
    const ControlTable table = build(w, c, kFixed, {kControls});
    EXPECT_EQ(pictures.loads(), 1);
    // The second control must still have its picture, though it came from the cache and not from a
    // load of its own.
    EXPECT_EQ(table.get<Canvas>(u"Two")->backdrop().size(), QSize(8, 8));
}

// members(3, 0, 30) makes three controls, each 0 to the right of and 30 below the one before, so
// index 2 lies at 10, 10 + 2 * 30 = 70.
TEST(WindowBuilder, ArraysExpandAndAreFoundByIndex)
{
    constexpr ControlSpec kControls[] = {
        control("Row", kind::CheckBox, {10, 10, 100, 20}).members(3, 0, 30),
        control("Single", kind::Label, {10, 100, 100, 20}),
    };
    Plain w;
    const ControlTable table = build(w, context(), kFixed, {kControls});
    ASSERT_EQ(table.all(u"Row").size(), 3);
    QWidget* third = table.widget(u"Row", 2);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->pos(), QPoint(10, 70));
    // All members share the object name, so the index is kept apart from it; helpName joins the
    // two to "Row2" and leaves a single control's name as it is.
    EXPECT_EQ(third->objectName(), "Row");
    EXPECT_EQ(controlIndex(third), 2);
    EXPECT_EQ(helpName(third), "Row2");
    EXPECT_EQ(helpName(table.object(u"Single")), "Single");
    EXPECT_EQ(table.object(u"Row"), nullptr);  // an array member needs its index
}

}  // namespace
}  // namespace zentyr::ui::builder
