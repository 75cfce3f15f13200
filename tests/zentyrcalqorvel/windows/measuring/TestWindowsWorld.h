#pragma once
// The test windows as the program wires them, over fake displays: 1 at 0, 0 (1920 x 1080) and
// 2 at 1920, 0 (2560 x 1600), the offscreen screens of these tests; a clock whose waits run the
// events and are listed; a colour-space source that counts its questions; the stop request, the
// recording main window and the program's folder of the run.
#include "common/texts/Catalogue.h"
#include "common/ui/DialogContext.h"
#include "common/ui/ScriptedDialogService.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/ZentyrIcon.h"
#include "common/ui/builder/KindRegistry.h"
#include "platform/system/ManualClock.h"
#include "tests/support/ModalRun.h"
#include "tests/zentyrcalqorvel/windows/measuring/RecordingMainWindow.h"
#include "zentyrcalqorvel/app/Globals.h"
#include "zentyrcalqorvel/windows/measuring/AnalysisTestWindows.h"

#include <QCoreApplication>
#include <QImage>
#include <QMap>

#include <vector>

namespace zentyr::test {

inline std::optional<QString> qorvelText(QStringView key) { return texts::textForKey(key); }

class FakeDisplays : public ui::DisplayLayout {
public:
    QMap<ui::DisplayId, QRect> displays{{1, {0, 0, 1920, 1080}}, {2, {1920, 0, 2560, 1600}}};
    QVector<Display> activeDisplays() const override
    {
        QVector<Display> list;
        for (auto it = displays.begin(); it != displays.end(); ++it)
            list.push_back({it.key(), it.value()});
        return list;
    }
    QRect mainScreen() const override { return displays.value(1); }
};

// Each wait is listed, runs the events queued so far, then moves the time on.
class EventClock : public system::ManualClock {
public:
    void wait(Duration duration) override
    {
        waits.push_back(duration);
        QCoreApplication::processEvents();
        advance(duration);
    }
    std::vector<Duration> waits;
};

struct TestWindowsWorld {
    TestWindowsWorld()
    {
        ui::registerSharedKinds(kinds);
        context.build = {&kinds, &qorvelText, &pictures, nullptr};
        context.placement = &placement;
        services.context = &context;
        services.globals = &globals;
        services.stopThread = &stopThread;
        services.main = &main;
        services.dialogs = &dialogs;
        services.displayUnderTest = [this] { return display; };
        services.clock = clock;
        services.colourSpace = [this](const QWidget&) -> std::optional<colordevice::DisplayColorSpace> {
            ++colourSpaceQuestions;
            return colordevice::DisplayColorSpace{};
        };
    }

    ui::builder::KindRegistry kinds = ui::builder::KindRegistry::withPlainKinds();
    ui::builder::PictureCache pictures{&ui::sharedPicture};
    FakeDisplays layout;
    ui::WindowPlacement placement{layout, ui::WindowPlacement::Table::Analysis};
    ui::DialogContext context;
    ui::ScriptedDialogService dialogs;
    qorvel::Globals globals{qorvel::GlobalsServices{}};
    std::atomic<bool> stopThread{false};
    RecordingMainWindow main;
    std::shared_ptr<EventClock> clock = std::make_shared<EventClock>();
    uint32_t display = 1;
    int colourSpaceQuestions = 0;
    qorvel::TestWindowServices services;
    ModalWatchdog watchdog;
};

inline QImage grabbed(QWidget& window) { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

}  // namespace zentyr::test
