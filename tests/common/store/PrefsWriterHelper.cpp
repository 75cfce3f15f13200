// Writes a preferences file from another process, for the tests of concurrent programs:
//   store_prefs_writer keys <prefix> <count>   sets <prefix>_0 .. <prefix>_<count-1> one write each
//   store_prefs_writer churn <bytes>           rewrites "Payload" forever, alternating two fills,
//                                              printing "wrote <n>" after each write
// The file is the tray utility's, under the XDG folders the test hands down.
#include "common/store/prefs/Kwx_Prefs.h"
#include "common/store/prefs/PreferencesUtils.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace zentyr::store;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("PrefsWriter"));
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    Kwx_Prefs prefs(kCompanyFolder, kTrayFolder, kPreferencesFileName);
    QTextStream out(stdout);
    if (args[1] == u"keys" && args.size() == 4) {
        const int count = args[3].toInt();
        for (int i = 0; i < count; ++i)
            prefs.SetValue(QStringLiteral("%1_%2").arg(args[2]).arg(i), static_cast<int64_t>(i));
        return 0;
    }
    if (args[1] == u"churn") {
        const int bytes = args[2].toInt();
        for (qint64 n = 0;; ++n) {
            prefs.SetValue(QStringLiteral("Payload"), QString(bytes, n % 2 ? u'b' : u'a'), true);
            out << "wrote " << n << Qt::endl;
        }
    }
    return 2;
}
