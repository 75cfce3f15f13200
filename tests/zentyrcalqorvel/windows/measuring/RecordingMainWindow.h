#pragma once
// The main window as the test windows reach it: its state as the calls leave it, and each call
// listed in order.
#include "zentyrcalqorvel/engine/Task.h"
#include "zentyrcalqorvel/windows/measuring/MainWindowAccess.h"

#include <QStringList>

namespace zentyr::test {

class RecordingMainWindow : public qorvel::MainWindowAccess {
public:
    int page = -1;
    bool shown = false;
    QString gammaText;
    QStringList osdRows;
    std::shared_ptr<qorvel::Task> luminanceThread;
    QStringList calls;

    void setPage(int value) override
    {
        calls << QStringLiteral("setPage %1").arg(value);
        page = value;
    }
    void Show() override
    {
        calls << QStringLiteral("Show");
        shown = true;
    }
    void clearGammaText() override
    {
        calls << QStringLiteral("clearGammaText");
        gammaText.clear();
    }
    void removeOsdSettings() override
    {
        calls << QStringLiteral("removeOsdSettings");
        osdRows.clear();
    }
    std::shared_ptr<qorvel::Task> takeLuminanceThread() override
    {
        calls << QStringLiteral("takeLuminanceThread");
        return std::exchange(luminanceThread, nullptr);
    }
};

}  // namespace zentyr::test
