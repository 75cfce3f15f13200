// A second process for the application tests: sets COUNT keys "Writer0".. in the tray utility's
// preferences, one write each, as the utility would while the calibration program writes too.
#include "common/store/prefs/Kwx_Prefs.h"
#include "common/store/prefs/PreferencesUtils.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool ok = false;
    const int count = args.value(1).toInt(&ok);
    if (!ok || count < 0) {
        std::cerr << "usage: COUNT" << std::endl;
        return 64;
    }
    using namespace zentyr::store;
    Kwx_Prefs prefs(kCompanyFolder, kTrayFolder, kPreferencesFileName);
    for (int i = 0; i < count; ++i)
        prefs.SetValue(QStringLiteral("Writer%1").arg(i), QString::number(i), true);
    return 0;
}
