#pragma once
// One what's-new question: FinishCreateSelf sends one GET of the notice document to the
// update host, CheckForWhatsNewInfo waits at most 360 ticks of the program's clock for it
// (events keep flowing) and reads the record of the interface language. The calibration
// program and the tray build it alike; it shows no window.
//
// A download counts only once it is verified: status 200 and within the client's size limit
// (a well-formed body is then checked by the parse). Any other answer ends the check as the
// socket's error does: false, no message.
#include "common/net/HttpsClient.h"
#include "common/net/XmlRecord.h"

#include <QDomNode>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

namespace zentyr::net {

inline constexpr char kWhatsNewPath[] = "/users/di_updates/ZentyrCWhatsNew_1.xml";
inline constexpr int kWhatsNewWaitTicks = 360;

// The plain message box of the program (its dialog service).
using MessageBox = std::function<void(const QString& text)>;

class WhatsNewCheck : public QObject {
    Q_OBJECT
public:
    WhatsNewCheck(HttpsClient& client, QUrl updateHost, MessageBox messageBox, QObject* parent = nullptr);
    ~WhatsNewCheck() override;

    bool FinishCreateSelf();
    void XMLRequest();
    void XMLPageReceived(int status, const QByteArray& page);
    void XMLError(int code);
    bool CheckForWhatsNewInfo(QString& version, QString& expiration, QString& url, QString& reason);
    bool ReadRecord(const QDomNode& node, const QString& name, FieldRecord& record);
    static void ReadFields(const QDomNode& node, FieldRecord& record);
    static QDomElement FindChild(const QDomNode& node, const QString& name);
    static QString Find(const FieldRecord& record, const QString& key);
    void Event_Close();

    QString mXMLContent;
    bool mXMLReceived = false;
    QPointer<HttpsTransfer> mXMLSocket;

private:
    HttpsClient& m_client;
    QUrl m_updateHost;
    MessageBox m_messageBox;
};

}  // namespace zentyr::net
