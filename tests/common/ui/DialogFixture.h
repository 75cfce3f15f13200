#pragma once
// The shared dialogs as the program wires them, over the two test screens: the plain and the
// shared kinds, the catalogue's texts, our pictures, a help router and window placement.
#include "common/texts/Catalogue.h"
#include "common/ui/DialogContext.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/ZentyrIcon.h"
#include "common/ui/builder/HelpRouter.h"
#include "common/ui/builder/KindRegistry.h"
#include "tests/support/ModalDriver.h"
#include "tests/common/ui/TwoScreens.h"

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

// Dialogs that run modally are answered from inside their modal run.
using User = ModalDriver;

inline void press(QWidget& dialog, Qt::Key key)
{
    QWidget* target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    QTest::keyClick(target, key);
}

}  // namespace zentyr::test
