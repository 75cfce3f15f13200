// The box Rename and Duplicate tell their failures in, through the tray's real dialog service:
// the whole message shows, whatever its length, a folder name too long for a line broken where
// it must be, and the box stays on its screen.
#include "tests/zentyrtray/dialogs/UtilityFixture.h"

#include "common/ui/DialogContext.h"
#include "common/ui/TextPromptWindow.h"
#include "common/ui/builder/Canvas.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace zentyr::tray {
namespace {

QString couldNotSave(const QString& folder)
{
    return "Error: couldn't save the profile as \"Studio Copy\".\nThe profile could not be written in \"" + folder +
        "\": Operation not permitted";
}

TEST(TrayPromptBox, TheWholeMessageShowsWhateverItsLength)
{
    const QString deepFolder =
        "/home/calibration-user/Shared Colour Work/Client Projects 2026/Printing House North/Display Profiles/"
        "Archive of the Studio Displays/Read Only Copies/icc";
    const struct {
        const char* name;
        QString message;
        bool sameSize;  // the box keeps its own size
    } cases[] = {
        {"a short message", "Done.", true},
        {"a long read-only folder", couldNotSave(deepFolder), false},
        {"a folder name longer than a line", couldNotSave("/srv/" + QString(140, QLatin1Char('p')) + "/icc"), false},
        {"taller than the screen", couldNotSave(deepFolder).repeated(40), false},
    };
    test::TrayDialogsWorld trayDialogs;
    ui::registerSharedKinds(trayDialogs.world.kinds);  // as the program's start-up does
    const QRect screen(0, 0, 1920, 1080);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::whenModal([&](QDialog& dialog) {
            auto* box = qobject_cast<ui::TextPromptWindow*>(&dialog);
            ASSERT_NE(box, nullptr);
            QLabel* text = box->PromptText();
            EXPECT_EQ(QString(text->text()).remove(QChar(0x200B)), c.message);
            const QRect inside = text->contentsRect();
            const QRect needed = text->fontMetrics().boundingRect(QRect(0, 0, inside.width(), 1 << 20),
                                                                  Qt::TextWordWrap | text->alignment(), text->text());
            EXPECT_LE(needed.width(), inside.width()) << "no line runs past the edge";
            EXPECT_LE(needed.height(), inside.height()) << "no line below the edge";
            // What shows it: the label itself, or the area it scrolls in, above the buttons and on the screen.
            auto* scroller = box->findChild<QScrollArea*>();
            const QWidget* shown = scroller ? static_cast<QWidget*>(scroller) : text;
            const QRect place(shown->mapTo(box, QPoint(0, 0)), shown->size());
            EXPECT_TRUE(box->rect().contains(place));
            EXPECT_LT(place.bottom(), box->OKButton()->geometry().top());
            EXPECT_TRUE(screen.contains(box->frameGeometry()));
            EXPECT_EQ(box->size() == QSize(519, 164), c.sameSize);
            box->OKButton()->click();
        });
        (void)trayDialogs.dialogs.prompt({.prompt = c.message});
    }
}

// The tray's pictures hold only the utility's icon, which the prompt and the what's-new notice
// show beside their words.
TEST(TrayPromptBox, ShowsTheUtilitysIcon)
{
    test::TrayDialogsWorld trayDialogs;
    ui::registerSharedKinds(trayDialogs.world.kinds);
    const QImage icon = trayDialogs.world.app.GetZentyrIcon().toImage();
    const struct {
        const char* name;
        std::function<void()> open;
    } cases[] = {
        {"the prompt", [&] { (void)trayDialogs.dialogs.prompt({.prompt = "Rename the profile to:", .showCancel = true}); }},
        {"the what's-new notice", [&] { (void)trayDialogs.dialogs.whatsNew({.prompt = "Something new."}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::whenModal([&](QDialog& dialog) {
            auto* box = qobject_cast<ui::TextPromptWindow*>(&dialog);
            ASSERT_NE(box, nullptr);
            const auto* canvas = box->controls().get<ui::builder::Canvas>(u"IconCanvas");
            ASSERT_NE(canvas, nullptr);
            EXPECT_FALSE(canvas->backdrop().isNull()) << "no icon";
            EXPECT_EQ(canvas->backdrop().toImage(), icon);
            box->OKButton()->click();
        });
        c.open();
    }
}

}  // namespace
}  // namespace zentyr::tray
