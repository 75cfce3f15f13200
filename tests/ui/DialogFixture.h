#pragma once
// The shared dialogs as the program wires them, over the two test screens: the plain and the
// shared kinds, the catalogue's texts, our pictures, a help router and window placement.
// Dialogs that run modally are answered by a User from inside the modal run.
#include "common/texts/Catalogue.h"
#include "common/ui/DialogContext.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/ZentyrIcon.h"
#include "common/ui/builder/HelpRouter.h"
#include "common/ui/builder/KindRegistry.h"
#include "tests/ui/TwoScreens.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace zentyr::test {

inline std::optional<QString> catalogueText(QStringView key) { return texts::textForKey(key); }

struct DialogWorld {
    DialogWorld()
    {
        ui::registerSharedKinds(kinds);
        context.build = {&kinds, &catalogueText, &pictures, &help};
        context.interfaceLevel = [this] { return level; };
        context.placement = &placement;
        context.existingMainWindow = [this] { return mainWindow; };
        context.mouseButtons = [this]() -> std::optional<bool> { return buttonDown; };
    }

    ui::builder::KindRegistry kinds = ui::builder::KindRegistry::withPlainKinds();
    ui::builder::PictureCache pictures{&ui::sharedPicture};
    ui::builder::HelpRouter help;
    TwoScreens screens;
    ui::WindowPlacement placement{screens};
    ui::DialogContext context;
    int level = 2;
    QWidget* mainWindow = nullptr;
    std::optional<bool> buttonDown = false;
};

// Acts on the modal dialog once it is up inside its modal run; a dialog left open is closed,
// so a fault can fail the test but never hang it.
class User {
public:
    explicit User(std::function<void(QDialog&)> act, int delayMs = 0)
    {
        QTimer::singleShot(delayMs, [act = std::move(act)] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no dialog came up";
                return;
            }
            act(*dialog);
            if (dialog->isVisible() && QApplication::activeModalWidget() == dialog) {
                ADD_FAILURE() << "the dialog was left open";
                dialog->reject();
            }
        });
    }
};

inline void press(QWidget& dialog, Qt::Key key)
{
    QWidget* target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    QTest::keyClick(target, key);
}

}  // namespace zentyr::test
