/*
 * Gives the store tests a way to capture the store's messages, to read its XML files with Qt's DOM
 * parser, and to find or plant files on disk. A MessageRecorder swaps itself in as the sink for
 * both kinds of message and puts the earlier sinks back when it goes.
 */
#include "tests/common/store/StoreTestSupport.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace zentyr::store::test {

// The sinks hold this object's address, so a recorder must stay where it was built. Nested
// recorders must end in reverse order, or an ended one is put back as the sink.
MessageRecorder::MessageRecorder()
{
    m_oldDebug = setDebugSink([this](const QString& block) { debugBlocks.append(block); });
    m_oldUser = setUserSink([this](const UserMessage& message) { userMessages.append(message); });
}

MessageRecorder::~MessageRecorder()
{
    setDebugSink(m_oldDebug);
    setUserSink(m_oldUser);
}

// A file that cannot be opened and one that does not parse give the same empty result, with
// wellFormed false.
DomFile readWithDom(const QString& path)
{
    DomFile result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    QDomDocument document;
    if (!document.setContent(&file))
        return result;
    result.wellFormed = true;
    const QDomElement root = document.documentElement();
    result.rootName = root.tagName();
    const QDomNamedNodeMap attributes = root.attributes();
    for (int i = 0; i < attributes.count(); ++i)
        result.rootAttributes.insert(attributes.item(i).nodeName(), attributes.item(i).nodeValue());
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        result.childNames.append(child.tagName());
        // A repeated name appears twice in childNames, but here the last text replaces the
        // earlier.
        result.childText.insert(child.tagName(), child.text());
    }
    return result;
}

QString trayPreferencesPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
        "/Orvanta/ZentyrTray/Preferences.xml";
}

QString calPreferencesPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
        "/Orvanta/ZentyrCal/Preferences.xml";
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

}  // namespace zentyr::store::test
