#pragma once
// The utility's windows as the application wires them, over two offscreen screens (the main
// one 1920 x 1080 at the origin): the plain kinds, the tray's catalogue,
// a double of the application object that records failure reports, and a ManualClock as the
// program's clock, advanced by the tests (also from inside a modal show).
#include "zentyrtray/core/UtilityApp.h"
#include "zentyrtray/dialogs/ButtonPushTimer.h"
#include "zentyrtray/dialogs/TrayDialogService.h"
#include "zentyrtray/dialogs/UtilityWindowServices.h"

#include "common/ui/DialogContext.h"

#include "common/texts/Catalogue.h"
#include "common/ui/ZentyrIcon.h"
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/KindRegistry.h"
#include "platform/system/ManualClock.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>

namespace zentyr::test {

inline std::optional<QString> trayText(QStringView key) { return texts::textForKey(key); }

// The application object's double: the application's own placement on the primary screen, fixed
// names, and failure reports kept as the application tags them, "[module:location]".
class FakeUtility : public tray::UtilityWindowServices {
public:
    void DoCenterOnMainScreen(QWidget& window, bool centreVertically) override
    {
        tray::UtilityApp::DoCenterOnMainScreen(&window, centreVertically);
    }
    bool IsZentyrC() const override { return zentyrC; }
    QPixmap GetZentyrIcon() override { return ui::drawZentyrCIcon(64); }
    QPixmap ZCUtilitySplash() override
    {
        if (splashFails)
            throw std::runtime_error("no about picture");
        QPixmap picture(694, 232);
        picture.fill(QColor(0x20, 0x40, 0x80));
        return picture;
    }
    QString GetApplicationName() const override { return QStringLiteral("ZentyrTray"); }
    QString GetApplicationVersion() const override { return QStringLiteral("5.4"); }
    QString GetVersionString(const QString& templateText) const override
    {
        if (versionFails)
            throw std::runtime_error("no version");
        QString text = templateText;
        return text.replace(QStringLiteral("##"), QStringLiteral("5.4")).remove(QStringLiteral("@@")).trimmed();
    }
    QString fAppName() const override { return QStringLiteral("ZentyrTray"); }
    void HandleExceptionByCode(const std::exception_ptr&, int64_t module, int64_t location, bool) override
    {
        reports << tray::ErrorHandling::locationTag(module, location);
    }
    bool IsControlKeyDown() const override { return controlKey; }

    bool zentyrC = false;
    bool controlKey = false;
    bool splashFails = false;
    bool versionFails = false;
    QStringList reports;
};

struct UtilityWorld {
    UtilityWorld()
    {
        context = {&kinds, &trayText, &pictures, nullptr};
        system::installProcessClock(clock);
    }
    ~UtilityWorld() { system::installProcessClock(nullptr); }

    void advance(std::chrono::milliseconds by) { clock->advance(by); }

    ui::builder::KindRegistry kinds = ui::builder::KindRegistry::withPlainKinds();
    ui::builder::PictureCache pictures{[](const QString& name) {
        return name == QLatin1String("ZentyrCUtilityIcon") ? ui::drawZentyrCIcon(64) : QPixmap();
    }};
    ui::builder::BuildContext context;
    std::shared_ptr<system::ManualClock> clock = std::make_shared<system::ManualClock>();
    FakeUtility app;
};

// The tray's dialog service with the application's one dismissal timer.
struct TrayDialogsWorld {
    TrayDialogsWorld() { dialogContext.build = world.context; }

    UtilityWorld world;
    tray::ButtonPushTimer dismissal{world.app};
    ui::DialogContext dialogContext;
    tray::TrayDialogService dialogs{dialogContext, world.app, dismissal};
};

// Acts on the modal dialog once it is up; a dialog left open is closed so that a fault fails
// the test but never hangs it.
inline void whenModal(std::function<void(QDialog&)> act)
{
    QTimer::singleShot(0, [act = std::move(act)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no dialog came up";
            return;
        }
        act(*dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog was left open";
            dialog->hide();
        }
    });
}

}  // namespace zentyr::test
