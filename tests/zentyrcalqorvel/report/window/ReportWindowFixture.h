#pragma once
// A report window over the scripted dialogs, fresh globals and the reading spy's charts, on two
// simulated displays of which the second is under analysis; HOME is the test's own, the
// program named as the analysis program is, so its folders are ~/.config/Orvanta/ZentyrCal.
#include "common/texts/Catalogue.h"
#include "common/ui/PageSetup.h"
#include "common/ui/ScriptedDialogService.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/builder/KindRegistry.h"
#include "tests/support/QtPrinters.h"
#include "tests/zentyrcalqorvel/report/reading/ReportSpy.h"
#include "zentyrcalqorvel/app/Globals.h"
#include "zentyrcalqorvel/report/window/wndReport.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <memory>

namespace zentyr::qorvel::testing {

class TwoDisplays : public ui::DisplayLayout {
public:
    QVector<Display> activeDisplays() const override
    {
        return {{1, QRect(0, 0, 1920, 1080)}, {2, QRect(1920, 0, 2560, 1440)}};
    }
    QRect mainScreen() const override { return QRect(0, 0, 1920, 1080); }
};

// The scripted dialogs, also noting the page set-up each page set-up dialog starts from.
class ReportDialogs : public ui::ScriptedDialogService {
public:
    std::vector<QPageLayout> setups;
    ui::PageSetupAnswer pageSetup(const ui::PageSetupRequest& request) override
    {
        setups.push_back(request.layout);
        return ScriptedDialogService::pageSetup(request);
    }
    // The kinds of the dialogs shown so far, by name.
    QStringList kinds() const
    {
        QStringList names;
        for (const ui::DialogRequest& request : shown())
            names << QString::fromLatin1(ui::dialogKindName(request.kind));
        return names;
    }
};

class ReportWindowTest : public ::testing::Test {
protected:
    ReportWindowTest()
    {
        QCoreApplication::setApplicationName(QStringLiteral("ZentyrCalQorvel"));
        context.kinds = &kinds;
        context.texts = [](QStringView key) { return texts::textForKey(key); };
    }
    ~ReportWindowTest() override
    {
        EXPECT_EQ(dialogs.problems(), QStringList());
        QCoreApplication::setApplicationName(m_savedName);
    }

    QString preferencesFolder() const { return QDir::homePath() + QStringLiteral("/.config/Orvanta/ZentyrCal"); }

    ReportWindowWiring wiring()
    {
        ReportWindowWiring w;
        w.globals = &globals;
        w.dialogs = &dialogs;
        w.printSetup = &printSetup;
        w.analysedDisplay = [] { return 2u; };
        w.placeOnDisplay = [this](QWidget* window, uint32_t display, int mode) {
            placement.PositionWindowOnThisDevice(window, display, mode);
        };
        w.quitting = [this] { return quitting; };
        w.startingPage = [this] { ++startingPages; };
        w.today = [this] { return today; };
        return w;
    }
    // A new window with the spy as its charts.
    wndReport& open()
    {
        window = std::make_unique<wndReport>(context, wiring());
        window->setSections(&spy);
        return *window;
    }

    QString m_savedName = QCoreApplication::applicationName();
    ui::builder::KindRegistry kinds = ui::builder::KindRegistry::withPlainKinds();
    ui::builder::BuildContext context;
    TwoDisplays displays;
    ui::WindowPlacement placement{displays, ui::WindowPlacement::Table::Analysis};
    Globals globals{GlobalsServices{}};
    ReportDialogs dialogs;
    ui::PrintParms printSetup;
    ReportSpy spy;
    bool quitting = false;
    int startingPages = 0;
    QDate today{2024, 3, 7};
    std::unique_ptr<wndReport> window;
};

// A place in the window's coordinates.
inline QRect windowPlace(const QWidget& control)
{
    return QRect(control.mapTo(control.window(), QPoint()), control.size());
}

}  // namespace zentyr::qorvel::testing
