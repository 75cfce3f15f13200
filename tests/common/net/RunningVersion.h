#pragma once
// The update tests run as version 6.2.0, build 3, of "ZentyrCal", with the Ctrl key in the
// test's hand; the program's name and version are restored afterwards.
#include "common/net/SoftwareUpdateCheck.h"
#include "common/texts/Catalogue.h"
#include "common/texts/TextLookup.h"

#include <QCoreApplication>

namespace zentyr::test {

struct RunningZentyrCal {
    RunningZentyrCal()
    {
        texts::installCatalogue(&texts::textForKey);
        QCoreApplication::setApplicationName("ZentyrCal");
        QCoreApplication::setApplicationVersion("6.2");
        environment.running = {6, 2, 0, 3};
        environment.controlKeyDown = [this] { return ctrl; };
    }
    ~RunningZentyrCal()
    {
        QCoreApplication::setApplicationName(savedName);
        QCoreApplication::setApplicationVersion(savedVersion);
    }
    RunningZentyrCal(const RunningZentyrCal&) = delete;
    RunningZentyrCal& operator=(const RunningZentyrCal&) = delete;

    QString savedName = QCoreApplication::applicationName();
    QString savedVersion = QCoreApplication::applicationVersion();
    net::UpdateEnvironment environment;
    bool ctrl = false;
};

}  // namespace zentyr::test
