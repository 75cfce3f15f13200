/*
 * Reads, writes and watches the JSON file that holds control settings by display UUID. Reading and
 * writing both go through readObject(), where an absent file counts as an empty object while a
 * damaged one is an error. Writing replaces one display's entry under a lock. The follower
 * compares the file's time and size before it reads, so repeated calls cost little while nothing
 * changes.
 */
#include "sim/panel/PanelControlsFile.h"

#include "common/base/SharedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <algorithm>

namespace zentyr::sim {

namespace {

constexpr int kIo = 1;

int control(const QJsonObject& object, const char* key, int fallback)
{
    // A missing key, a non-number or a fraction such as 55.5 gives the fallback; 130 becomes 100.
    return std::clamp(object.value(key).toInt(fallback), 0, 100);
}

PanelSettings fromJson(const QJsonObject& object)
{
    PanelSettings settings;
    settings.brightness = control(object, "brightness", settings.brightness);
    settings.contrast = control(object, "contrast", settings.contrast);
    const QJsonArray gains = object.value("gains").toArray();
    // A short list leaves the remaining gains at their default: [90] gives 90, 100, 100.
    for (int channel = 0; channel < 3 && channel < gains.size(); ++channel)
        settings.gains[channel] = std::clamp(gains[channel].toInt(100), 0, 100);
    settings.preset = object.value("preset").toString(settings.preset);
    return settings;
}

QJsonObject toJson(const PanelSettings& settings)
{
    return {{"brightness", settings.brightness},
            {"contrast", settings.contrast},
            {"gains", QJsonArray{settings.gains[0], settings.gains[1], settings.gains[2]}},
            {"preset", settings.preset}};
}

base::Result<QJsonObject> readObject(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return QJsonObject{};
    if (!file.open(QIODevice::ReadOnly))
        return base::Error{kIo, (path + ": " + file.errorString()).toStdString()};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return base::Error{kIo, (path + ": not a panel controls file").toStdString()};
    return document.object();
}

}  // namespace

QString defaultPanelControlsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/Orvanta/SimulatedPanelControls.json";
}

base::Result<QHash<QString, PanelSettings>> readPanelControls(const QString& file)
{
    auto object = readObject(file);
    if (!object)
        return object.error();
    QHash<QString, PanelSettings> out;
    const QJsonObject displays = object.value().value("displays").toObject();
    // An entry that is not an object is taken as an empty one and so yields the default settings.
    for (auto it = displays.begin(); it != displays.end(); ++it)
        out.insert(it.key(), fromJson(it.value().toObject()));
    return out;
}

base::Status writePanelControls(const QString& file, const QString& displayUuid, const PanelSettings& settings)
{
    const QString folder = QFileInfo(file).absolutePath();
    if (!QDir().mkpath(folder))
        return base::Error{kIo, ("cannot create " + folder).toStdString()};
    const base::Error stuck{kIo, (file + ": the panel controls file stays locked").toStdString()};
    // The file is read again inside the lock: two programs storing different displays would
    // otherwise write back old copies of each other's entries.
    return base::updateUnderLock(file, stuck, [&]() -> base::Status {
        auto object = readObject(file);
        // Settings that cannot be read are started afresh rather than blocking the controls.
        QJsonObject root = object ? object.value() : QJsonObject{};
        QJsonObject displays = root.value("displays").toObject();
        displays.insert(displayUuid, toJson(settings));
        root.insert("displays", displays);
        return base::writeFileAtomically(file, QJsonDocument(root).toJson());
    });
}

bool PanelControlsFollower::refresh()
{
    // Taken before the read: a write that lands in between leaves an older stamp here, and the
    // next call reads again.
    const QFileInfo info(m_file);
    const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
    const qint64 size = info.exists() ? info.size() : -1;
    // An absent file matches the initial state, so a first call returns false; a file deleted
    // after it was read is a change and empties the settings.
    if (modified == m_modified && size == m_size)
        return false;
    m_modified = modified;
    m_size = size;
    auto read = readPanelControls(m_file);
    if (!read) {
        // No real size and not the -1 of an absent file, so the next comparison must differ; the
        // settings of the last good read stay.
        m_size = -2;  // read again at the next call
        return false;
    }
    m_settings = std::move(read).value();
    return true;
}

}  // namespace zentyr::sim
