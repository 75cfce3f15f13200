// The preferences reader over any file: opening a store never crashes and always leaves a
// file that reads back with the values the store holds.
#include "common/store/prefs/Preferences.h"
#include "common/store/prefs/StoreMessages.h"
#include "common/store/prefs/XmlTextFields.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

using namespace zentyr::store;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir home;
    static const QString folder = [] {
        setenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()).constData(), 1);
        setDebugSink([](const QString&) {});
        setUserSink([](const UserMessage&) {});
        const QString path = home.path() + "/Orvanta/Fuzz";
        QDir().mkpath(path);
        return path;
    }();
    const QString path = folder + "/Preferences.xml";
    // Damaged inputs are set aside, numbered; without clearing them the numbers would run out.
    for (const QString& bad : QDir(folder).entryList({"*.BAD"}, QDir::Files))
        QFile::remove(folder + "/" + bad);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            abort();
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    Preferences prefs(QStringLiteral("Orvanta"), QStringLiteral("Fuzz"), QStringLiteral("Preferences.xml"));
    QFile written(path);
    if (!written.open(QIODevice::ReadOnly))
        abort();
    Fields fields;
    if (!readTextFields(written.readAll(), fields, QStringLiteral("Preferences")).ok())
        abort();
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        if (prefs.GetValue(it.key()) != it.value())
            abort();
    }
    return 0;
}
