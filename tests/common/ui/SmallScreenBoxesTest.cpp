// The toolkit's file boxes and page set-up of the dialog service over a full-screen window on screens of 640 x
// 360 and 683 x 384 (1920 x 1080 at 3, 1366 x 768 at 2) and on 1920 x 1080.
#include "common/ui/DialogContext.h"
#include "common/ui/QtDialogService.h"
#include "tests/support/ModalRun.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace zentyr::ui {
namespace {

const QScrollArea* scrollingPageOf(const QWidget& control)
{
    for (const QWidget* w = control.parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (auto* area = qobject_cast<const QScrollArea*>(w); area && area->widget() && area->widget()->isAncestorOf(&control))
            return area;
    return nullptr;
}

QScreen* screenSized(QSize size)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->geometry().size() == size)
            return screen;
    return nullptr;
}

// The box's frame and every control it shows on the screen.
TEST(SmallScreenBoxes, TheFileBoxesHoldTheirControlsOnTheScreen)
{
    DialogContext context;
    QtDialogService service(context);
    const struct {
        const char* name;
        std::function<void()> open;
    } boxes[] = {
        {"save file", [&] { service.saveFile({.title = "Save As", .suggestedName = "Display-1.xml"}); }},
        {"open file", [&] { service.openFile({.title = "Open the measurements"}); }},
        {"choose folder", [&] { service.chooseFolder({.title = "Choose a folder"}); }},
        {"page setup", [&] { service.pageSetup({}); }},
    };
    for (const QSize size : {QSize(640, 360), QSize(683, 384), QSize(1920, 1080)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        QScreen* screen = screenSized(size);
        ASSERT_NE(screen, nullptr);
        QWidget measuring;  // the full-screen window the boxes stand over
        measuring.setScreen(screen);
        measuring.setGeometry(screen->geometry());
        measuring.showFullScreen();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&measuring));
        const QRect area = screen->availableGeometry();
        for (const auto& box : boxes) {
            SCOPED_TRACE(box.name);
            bool seen = false;
            test::onModalRun([&](QWidget& window) {
                seen = true;
                EXPECT_TRUE(area.contains(window.frameGeometry()))
                    << window.frameGeometry().width() << "x" << window.frameGeometry().height();
                for (QWidget* control : window.findChildren<QWidget*>()) {
                    if (!control->isVisibleTo(&window) ||
                        !(qobject_cast<QAbstractButton*>(control) || qobject_cast<QComboBox*>(control) ||
                          qobject_cast<QLineEdit*>(control)))
                        continue;
                    // One in a page that scrolls is reached by scrolling: the page's view on the
                    // screen, the control within the page. The buttons at the foot stand on it.
                    const QScrollArea* page = scrollingPageOf(*control);
                    const QWidget& shown = page ? *page->viewport() : *control;
                    const QRect place(shown.mapToGlobal(QPoint(0, 0)), shown.size());
                    EXPECT_TRUE(area.contains(place)) << control->metaObject()->className() << " "
                                                      << control->objectName().toStdString() << " off the screen";
                    if (page) {
                        EXPECT_TRUE(page->widget()->rect().contains(
                            QRect(control->mapTo(page->widget(), QPoint()), control->size())))
                            << control->objectName().toStdString() << " beyond its page";
                    }
                    if (qobject_cast<QDialogButtonBox*>(control->parentWidget())) {
                        EXPECT_EQ(page, nullptr) << "a button of the box scrolls away";
                    }
                }
                window.close();
            });
            box.open();
            EXPECT_TRUE(seen);
        }
    }
}

}  // namespace
}  // namespace zentyr::ui
