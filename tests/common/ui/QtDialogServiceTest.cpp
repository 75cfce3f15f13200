// The real dialog service: every kind opens its real dialog on top of the full-screen window
// with a title bar without buttons, tells the observer, and answers keys by its buttons' roles.
#include "common/ui/QtDialogService.h"
#include "common/ui/AlertDialog.h"
#include "common/ui/DisplayErrorDial.h"
#include "common/ui/ErrorDisplay.h"
#include "common/ui/OKCancelDialog.h"
#include "common/ui/TextPromptWindowModal.h"
#include "tests/common/ui/DialogFixture.h"

#include <QApplication>
#include <QColorDialog>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zentyr::ui {
namespace {

using test::press;
using test::User;

TEST(QtDialogService, EachKindOpensOverTheFullScreenWindowAndAnswersItsKeys)
{
    test::DialogWorld world;
    QWidget measuring;  // the full-screen measurement window
    measuring.showFullScreen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&measuring));
    QList<std::pair<uint32_t, int>> placed;
    QtDialogService service(world.context, [&](QWidget&, uint32_t display, int mode) {
        placed << std::pair{display, mode};
    });
    QList<DialogKind> told;
    service.setObserver([&](QWidget&, DialogKind kind) { told << kind; });

    struct Case {
        const char* name;
        DialogKind kind;
        std::function<void(QDialog&)> keys;  // then what ends it, if the keys did not
        std::function<QString()> raise;
        QString answer;
    } cases[] = {
        {"OK/Cancel: Return presses OK", DialogKind::Confirm, [](QDialog& d) { press(d, Qt::Key_Return); },
         [&] {
             return QString::number(service
                                        .confirm({.message = "Go on?",
                                                  .cancelCaption = "Cancel",
                                                  .okCaption = "OK",
                                                  .display = test::kRightDisplay,
                                                  .placement = 3})
                                        .code);
         },
         "1"},
        {"OK/Cancel: Escape presses Cancel", DialogKind::Confirm, [](QDialog& d) { press(d, Qt::Key_Escape); },
         [&] {
             return QString::number(
                 service.confirm({.message = "Go on?", .cancelCaption = "Cancel", .okCaption = "OK"}).code);
         },
         "2"},
        {"alert: Escape presses neither, Return OK", DialogKind::Alert,
         [](QDialog& d) {
             press(d, Qt::Key_Escape);
             EXPECT_TRUE(d.isVisible());
             press(d, Qt::Key_Return);
         },
         [&] { return QString::number(service.alert({.message = "Note", .showCancel = true}).cancelled); }, "0"},
        {"error: no key pushes a button", DialogKind::Error,
         [](QDialog& d) {
             for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
                 press(d, key);
             EXPECT_TRUE(d.isVisible());
             static_cast<DisplayErrorDial&>(d).PB_OK1()->click();
         },
         [&] {
             return QString::number(
                 int(service.error({.message = "Sorry", .where = "Gamma 812", .what = "1203 (0x4B3)", .code = 1203})));
         },
         QString::number(int(ErrorAnswer::Ok))},
        {"prompt: Escape presses neither, Return OK", DialogKind::TextPrompt,
         [](QDialog& d) {
             press(d, Qt::Key_Escape);
             EXPECT_TRUE(d.isVisible());
             press(d, Qt::Key_Return);
         },
         [&] {
             return service.textPrompt({.title = "Save As...", .prompt = "Name:", .defaultText = " Display 1 "}).reply;
         },
         " Display 1 "},
        {"message box: Return closes it", DialogKind::Message, [](QDialog& d) { press(d, Qt::Key_Return); },
         [&] {
             service.message({.title = "ZentyrCal", .message = "No monitors found"});
             return QStringLiteral("closed");
         },
         "closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* parent = nullptr;
        Qt::WindowFlags flags;
        User user([&](QDialog& dialog) {
            parent = dialog.parentWidget();
            flags = dialog.windowFlags();
            c.keys(dialog);
        });
        EXPECT_EQ(c.raise(), c.answer);
        EXPECT_EQ(parent, &measuring);
        // A title bar without buttons: the hints a window manager reads for a dialog's frame.
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
        EXPECT_TRUE(flags.testFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint));
        EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint));
        ASSERT_FALSE(told.isEmpty());
        EXPECT_EQ(told.last(), c.kind);
    }
    EXPECT_EQ(told.size(), static_cast<int>(std::size(cases)));
    ASSERT_FALSE(placed.isEmpty());
    EXPECT_EQ(placed.first(), (std::pair<uint32_t, int>{test::kRightDisplay, 3}));
}

// The placement takes the box's size as it finds it: the box is sized to its text before, so
// that a long message is shown whole and not a few words of it.
TEST(QtDialogService, AMessageBoxIsSizedToItsTextBeforeItIsPlaced)
{
    test::DialogWorld world;
    const QString text = "Sorry, there was a problem reading the history file \"Desk-1_History.xml\". It may be "
                         "damaged or in a format this version cannot read.";
    QSize placedAt;
    // As the window placement does: moved, at the size it has.
    QtDialogService service(world.context, [&](QWidget& box, uint32_t, int) {
        placedAt = box.size();
        box.setGeometry(QRect(QPoint(40, 40), box.size()));
    });
    QSize shown;
    QSize needed;
    User user([&](QDialog& dialog) {
        shown = dialog.size();
        const auto* label = dialog.findChild<QLabel*>();
        ASSERT_NE(label, nullptr);
        needed = QSize(label->width(), label->heightForWidth(label->width()));
        EXPECT_LE(needed.height(), label->height()) << "the whole text fits its label";
        press(dialog, Qt::Key_Return);
    });
    service.message({.title = "ZentyrCal", .message = text});
    EXPECT_EQ(placedAt, shown);
    EXPECT_GT(shown.width(), 200);
    EXPECT_GT(shown.height(), 64);
}

// The window manager draws the title in its title bar beside the frame's icon and buttons; a
// box narrower than that cuts its title ("Zentyr...y 5.4.0"). Openbox's icon, three buttons and
// their margins take about eight times the title's height.
TEST(QtDialogService, AMessageBoxIsWideEnoughForItsWholeTitle)
{
    const struct {
        const char* name;
        QString title, message;
    } cases[] = {
        {"the tray's flags", "ZentyrTray 5.4.0", "LogFile DEBUG_  PlaySounds "},
        {"a long title, one word", "ZentyrCalQorvel 5.4.0 - Display Analysis", "Done."},
    };
    test::DialogWorld world;
    QtDialogService service(world.context);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int width = 0;
        User user([&](QDialog& dialog) {
            width = dialog.width();
            press(dialog, Qt::Key_Return);
        });
        service.message({.title = c.title, .message = c.message});
        QFont bold = QApplication::font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        EXPECT_GE(width, metrics.horizontalAdvance(c.title) + 8 * metrics.height()) << width;
    }
}

// The error box opens over the middle of the window it is about, the main window too while no
// window is active, where that window stands on the display asked for; for another display it
// stays where the placement puts it there.
TEST(QtDialogService, TheErrorBoxOpensOverItsWindowOnTheDisplayAskedFor)
{
    test::DialogWorld world;
    QWidget main;
    main.setGeometry(1500, 200, 900, 600);  // on the right display
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    world.mainWindow = &main;
    QtDialogService service(world.context, placerFor(world.placement));
    QWidget probe;  // where the placement alone puts a box of the error box's size
    probe.resize(600, 300);
    world.placement.PositionWindowOnThisDevice(&probe, test::kLeftDisplay, 6);
    const struct {
        const char* name;
        bool mainActive;
        uint32_t display;
        QPoint centre;
    } rows[] = {
        {"the main window active", true, test::kRightDisplay, main.geometry().center()},
        {"no window active", false, test::kRightDisplay, main.geometry().center()},
        {"the main window on another display", true, test::kLeftDisplay, probe.geometry().center()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget other;
        if (row.mainActive) {
            main.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        } else {
            other.show();  // active, then gone: nothing is active
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
            other.hide();
            ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == nullptr; }));
        }
        QWidget* parent = nullptr;
        QRect shown;
        User user([&](QDialog& dialog) {
            parent = dialog.parentWidget();
            shown = dialog.geometry();
            static_cast<DisplayErrorDial&>(dialog).PB_OK1()->click();
        });
        service.error({.message = "Sorry", .code = 28, .display = row.display, .placement = 6});
        EXPECT_EQ(parent, &main);
        EXPECT_LE((shown.center() - row.centre).manhattanLength(), 2) << shown.x() << "," << shown.y();
    }
}

TEST(QtDialogService, AnAlertLeftAloneEndsAsWithOkAfterItsPeriod)
{
    test::DialogWorld world;
    QtDialogService service(world.context);
    QElapsedTimer waited;
    waited.start();
    const AlertAnswer answer = service.alert({.message = "Quit?", .showCancel = true, .dismissAfterMs = 50});
    EXPECT_FALSE(answer.cancelled);
    EXPECT_GE(waited.elapsed(), 50);
}

TEST(QtDialogService, TheColourPickerIsPresetParentedAndAnswersItsChoiceOrNone)
{
    test::DialogWorld world;
    QtDialogService service(world.context);
    QWidget asking;
    QList<DialogKind> told;
    service.setObserver([&](QWidget&, DialogKind kind) { told << kind; });
    const struct {
        const char* name;
        bool accept;
        std::optional<QColor> answer;
    } rows[] = {{"cancel", false, std::nullopt}, {"a choice", true, QColor(255, 0, 0)}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        User user([&](QDialog& dialog) {
            auto* picker = qobject_cast<QColorDialog*>(&dialog);
            ASSERT_TRUE(picker);
            EXPECT_EQ(picker->parentWidget(), &asking);
            EXPECT_EQ(picker->currentColor(), QColor(10, 20, 30)) << "preset";
            EXPECT_TRUE(picker->windowTitle().isEmpty()) << "the empty prompt";
            picker->setCurrentColor(Qt::red);
            if (row.accept)
                picker->accept();
            else
                picker->reject();
        });
        EXPECT_EQ(service.pickColor({.preset = QColor(10, 20, 30), .prompt = {}, .parent = &asking}).colour,
                  row.answer);
    }
    EXPECT_EQ(told, (QList<DialogKind>{DialogKind::ColorPicker, DialogKind::ColorPicker}));
}

}  // namespace
}  // namespace zentyr::ui
