/*
 * Answers what the test windows ask of their surroundings, with a fallback where a service was
 * left unwired: the display id comes from the callback, else the globals, else 0. stopTests and
 * showStartPage act through pointers they do not own and do nothing when these are null.
 * runningTestHolder turns globals.currentthread into the place where that test is kept.
 */
#include "zentyrcalqorvel/windows/measuring/TestWindowServices.h"

#include "platform/display/ScreenPixels.h"
#include "zentyrcalqorvel/app/Globals.h"
#include "zentyrcalqorvel/windows/measuring/MainWindowAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

namespace zentyr::qorvel {

uint32_t TestWindowServices::display() const
{
    if (displayUnderTest)
        return displayUnderTest();
    return globals ? globals->currentDisplayId() : 0;
}

int TestWindowServices::currentThread() const { return globals ? globals->currentthread : 0; }

std::shared_ptr<system::Clock> TestWindowServices::waitClock() const { return clock ? clock : system::processClock(); }

QString TestWindowServices::referenceFolder() const
{
    const QString program = programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    return QDir(program).filePath(QStringLiteral("Data/Qorvel"));
}

void TestWindowServices::stopTests() const
{
    if (stopThread)
        *stopThread = true;
}

void TestWindowServices::showStartPage() const
{
    if (!main)
        return;
    main->setPage(0);
    main->Show();
}

std::shared_ptr<Task>* runningTestHolder(Globals& globals)
{
    // Returns the address of the holder, not the task, so a caller can also empty it; a known
    // number may still lead to a null task.
    switch (globals.currentthread) {
    case 1: return &globals.gammut;
    case 4: return &globals.contrast;
    case 5: return &globals.osd;
    case 6: return &globals.calibrationAccuracy;
    default: return nullptr;
    }
}

ColourSpaceSource displayColourSpaces(display::DisplayServices& displays, colordevice::ColorDevice& device)
{
    // The lambda captures references, so displays and device must outlive the returned source and
    // its copies.
    return [&displays, &device](const QWidget& window) -> std::optional<colordevice::DisplayColorSpace> {
        auto answer = colordevice::displayColorSpaceUnder(device, displays,
                                                          display::deviceFromLogical(window.window()->frameGeometry()));
        if (!answer)
            return std::nullopt;
        return answer.value();
    };
}

}  // namespace zentyr::qorvel
