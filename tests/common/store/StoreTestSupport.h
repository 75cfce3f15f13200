#pragma once
// Shared by the store tests: the reports the store makes, and an independent reading of the
// XML files it writes (QDomDocument, not the store's own reader).
#include "common/store/prefs/StoreMessages.h"
#include "tests/support/AnotherUser.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestFiles.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <ostream>

namespace zentyr::store::test {

// Collects the developer and user messages for its lifetime.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    QStringList debugBlocks;
    QList<UserMessage> userMessages;

private:
    DebugSink m_oldDebug;
    UserSink m_oldUser;
};

struct DomFile {
    bool wellFormed = false;
    QString rootName;
    QMap<QString, QString> rootAttributes;
    QStringList childNames;            // element children of the root, in order
    QMap<QString, QString> childText;  // text of each leaf child (of "Record" for records)
};
DomFile readWithDom(const QString& path);

// Root reads every file, so a test meets a file it may not read by acting as "nobody".
using zentyr::test::AsAnotherUser;
using zentyr::test::canActAsAnotherUser;
using zentyr::test::makeReadableByRootOnly;

QString trayPreferencesPath();
QString calPreferencesPath();
void writeBytes(const QString& path, const QByteArray& bytes);
using zentyr::test::readFile;

}  // namespace zentyr::store::test
