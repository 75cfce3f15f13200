// The text field with clipboard keys, hover help and the special selection colour.
#include "common/ui/CopyPasteTextField.h"
#include "common/ui/builder/HelpRouter.h"
#include "common/ui/builder/WindowBuilder.h"
#include "tests/common/ui/DialogFixture.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

namespace zentyr::ui {
namespace {

using namespace builder;

// Drives the text field with synthetic key, mouse and selection input and checks its text, colours
// and clipboard along with what it reports outward. Page is the window that owns the field: its
// handlers log the events bound to it, and its KeyDown handler can answer true to stop a paste.
// ShownPage is the other listener, to which the help router passes a hover request. The fixture
// builds the field through the window builder and keeps the flags the router asks for, so a test
// can switch them between events.
class Page : public QWidget {
public:
    QStringList log;
    bool blockPaste = false;
    // The key may arrive as the letter or as the control character 0x16 that Ctrl+V produces, so
    // both forms are blocked; other keys answer false even while blockPaste is set.
    bool fieldKeyDown(int, const QString& key)
    {
        log << QStringLiteral("KeyDown");
        return blockPaste && (key.toLower() == "v" || key == QString(QChar(0x16)));  // Ctrl+V
    }
    void fieldEntered() { log << QStringLiteral("MouseEnter"); }
    void fieldSelChange() { log << QStringLiteral("SelChange"); }
};

constexpr ControlSpec kControls[] = {
    control("m_Field", "CopyPasteTextField", {10, 10, 200, 22}).member(3),
};
constexpr Binding<Page> kBindings[] = {
    on("m_Field", Event::KeyDown, &Page::fieldKeyDown),
    on("m_Field", Event::MouseEnter, &Page::fieldEntered),
    on("m_Field", Event::SelChange, &Page::fieldSelChange),
};

class CopyPasteTextFieldTest : public testing::Test {
protected:
    CopyPasteTextFieldTest()
    {
        // Assigned into the existing router, because the build context already holds its address.
        // The lambdas read the flags when asked, so a test may change them after the build.
        world.help = HelpRouter({[this] { return helpOn; }, [this] { return mainActive; },
                                 [this]() -> QObject* { return pageShown ? &shownPage : nullptr; },
                                 [this](QObject& shown, const QString& control) {
                                     shownPage.log << QStringLiteral("help %1 on %2").arg(control, shown.objectName());
                                 }});
        shownPage.setObjectName("TGT_Unisync");
        table = build(page, world.context.build, builder::window(300, 100), {kControls}, kBindings);
        // The control is looked up by name and member number, as it was declared with member(3).
        field = table.get<CopyPasteTextField>(u"m_Field", 3);
        page.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&page));
        field->setFocus();
    }

    struct ShownPage : QObject {
        QStringList log;
    };

    // Declared before page, so it is destroyed after the page that was built from its context.
    test::DialogWorld world;
    Page page;
    ShownPage shownPage;
    ControlTable table;
    CopyPasteTextField* field = nullptr;
    bool helpOn = true, mainActive = true, pageShown = true;
};

TEST_F(CopyPasteTextFieldTest, ClipboardKeysInEitherCase)
{
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool consumed;
        const char* textAfter;
        const char* clipboardAfter;
    } cases[] = {
        {"Ctrl+X cuts", Qt::Key_X, Qt::ControlModifier, true, "Display", " one"},
        {"Ctrl+Shift+X cuts too", Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier, true, "Display", " one"},
        {"Ctrl+C copies", Qt::Key_C, Qt::ControlModifier, true, "Display one", " one"},
        {"Ctrl+Shift+C copies", Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, true, "Display one", " one"},
        {"Ctrl+V pastes", Qt::Key_V, Qt::ControlModifier, true, "Displayclip", "clip"},
        {"Ctrl+A is left to the framework", Qt::Key_A, Qt::ControlModifier, false, "Display one", "clip"},
        {"x without Ctrl is typed", Qt::Key_X, Qt::NoModifier, false, "Display one", "clip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QGuiApplication::clipboard()->setText("clip");
        field->setText("Display one");
        // Selects the last four of the eleven characters, the space and "one"; what stays in front
        // is "Display".
        field->setSelection(7, 4);
        QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        // Called directly rather than through a key click, so the answer itself can be checked:
        // false means the key is left for normal handling, which is why an x without Ctrl adds no
        // text here.
        EXPECT_EQ(field->clipboardKey(event), c.consumed);
        EXPECT_EQ(field->text(), QString::fromUtf8(c.textAfter));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(c.clipboardAfter));
    }
    // Ctrl+X with nothing selected: taken, nothing changes.
    field->setText("Display one");
    field->deselect();
    QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(field->text(), "Display one");
}

TEST_F(CopyPasteTextFieldTest, AKeyDownAnsweringTrueBlocksThePaste)
{
    QGuiApplication::clipboard()->setText("clip");
    field->setText("abc");
    // Moves the caret to the end without selecting, so the paste appends.
    field->end(false);
    page.blockPaste = true;
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), "abc");
    page.blockPaste = false;
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), "abcclip");
    EXPECT_TRUE(page.log.contains("KeyDown"));
}

TEST_F(CopyPasteTextFieldTest, TabTypesATabOnlyWhereTabsAreAllowed)
{
    // A second field gives Tab a place to go; without it the focus could stay even where tabs are
    // not allowed.
    QLineEdit after(&page);
    after.show();
    QWidget::setTabOrder(field, &after);
    const struct {
        const char* name;
        bool allowed;
        bool readOnly;
        const char* textAfter;
        bool focusStays;
    } cases[] = {
        {"moves the focus by default", false, false, "ab", false},
        {"typed where allowed", true, false, "ab\t", true},
        {"taken but not typed when read-only", true, true, "ab", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        field->setAllowTabs(c.allowed);
        field->setReadOnly(c.readOnly);
        field->setText("ab");
        // The first case moves the focus away, so each round takes it back.
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Tab);
        EXPECT_EQ(field->text(), QString::fromUtf8(c.textAfter));
        // Asks the page for its own focus widget, which can be told whether or not the window is
        // the active one.
        EXPECT_EQ(page.focusWidget() == field, c.focusStays);
    }
    field->setReadOnly(false);
}

TEST_F(CopyPasteTextFieldTest, HelpOnlyWhileHelpIsOnAndTheMainWindowIsActiveMouseEnterEitherWay)
{
    struct Case {
        const char* name;
        bool helpOn, mainActive, pageShown;
        bool helpAsked;
    } cases[] = {
        {"help on, main window active", true, true, true, true},
        {"help off", false, true, true, false},
        {"a dialog in front of the main window", true, false, true, false},
        {"no page shown", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        helpOn = c.helpOn;
        mainActive = c.mainActive;
        pageShown = c.pageShown;
        shownPage.log.clear();
        page.log.clear();
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(field, &enter);
        // The help name joins the control's name and its member number: m_Field and 3 give
        // m_Field3.
        EXPECT_EQ(shownPage.log, c.helpAsked ? QStringList{"help m_Field3 on TGT_Unisync"} : QStringList{});
        EXPECT_EQ(page.log, QStringList{"MouseEnter"});
    }
}

TEST_F(CopyPasteTextFieldTest, SpecialSelectionColour)
{
    const QColor teal = QColor::fromRgb(0x009090);
    auto set = [this](const QColor& colour) {
        QPalette p = field->palette();
        p.setColor(QPalette::Text, colour);
        field->setPalette(p);
    };
    field->setText("Luminance 120");
    set(Qt::darkBlue);
    field->deselect();
    // The highlight is switched on with nothing selected, so dark blue is still the text colour
    // and becomes the one to return to after the selection ends.
    field->EnableSpecialHighlightColor(true);
    field->setSelection(0, 3);
    EXPECT_EQ(field->textColour(), teal);
    EXPECT_TRUE(field->font().bold());
    field->deselect();
    EXPECT_EQ(field->textColour(), QColor(Qt::darkBlue));
    EXPECT_FALSE(field->font().bold());

    // Switched on while text is selected: the colour to return to stays the earlier one.
    CopyPasteTextField fresh(nullptr);
    fresh.setText("abc");
    fresh.setSelection(0, 1);
    fresh.EnableSpecialHighlightColor(true);
    fresh.setSelection(0, 2);
    fresh.deselect();
    EXPECT_EQ(fresh.textColour(), QColor(0, 0, 0, 0)) << "black, never set";

    // Off while selected: the text stays teal and bold.
    field->setSelection(0, 3);
    field->EnableSpecialHighlightColor(false);
    field->deselect();
    EXPECT_EQ(field->textColour(), teal);
    EXPECT_TRUE(field->font().bold());
    // SelChange is bound above and the selection changed several times, so its absence from the
    // log shows that the field does not send it.
    EXPECT_FALSE(page.log.contains("SelChange")) << "its users cannot handle SelChange";
}

}  // namespace
}  // namespace zentyr::ui
