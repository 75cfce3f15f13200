/*
 * Downloads one XML notice and reads four texts from its element for the interface language.
 * FinishCreateSelf starts the request; the answer's handler stores the page and raises
 * mXMLReceived, and CheckForWhatsNewInfo pumps events until it sees that flag or its time is up. A
 * failure raises the flag too but stores no page, so on a new object the empty text does not parse
 * and the check returns false.
 */
#include "common/net/WhatsNewCheck.h"

#include "common/base/Utils.h"
#include "common/net/NetSettings.h"
#include "common/texts/TextLookup.h"
#include "common/xml/XmlScreen.h"

#include <QCoreApplication>
#include <QDomDocument>

namespace zentyr::net {
namespace {

int64_t ticksOf(system::Clock::Duration time) { return base::Utils::ticksFromMicroseconds(time.count()); }

}  // namespace

WhatsNewCheck::WhatsNewCheck(HttpsClient& client, QUrl updateHost, MessageBox messageBox, QObject* parent)
    : QObject(parent), m_client(client), m_updateHost(std::move(updateHost)), m_messageBox(std::move(messageBox))
{
}

WhatsNewCheck::~WhatsNewCheck() { Event_Close(); }

bool WhatsNewCheck::FinishCreateSelf()
{
    // Cleared first, because XMLRequest sends nothing while the flag is set.
    mXMLReceived = false;
    XMLRequest();
    return true;
}

void WhatsNewCheck::XMLRequest()
{
    // One request at a time: none while an answer waits to be read or a transfer object still
    // exists.
    if (mXMLReceived || mXMLSocket)
        return;
    HttpsRequest request;
    request.url = addressOnHost(m_updateHost, QString::fromLatin1(kWhatsNewPath));
    HttpsTransfer* transfer = m_client.start(request, this);
    mXMLSocket = transfer;
    connect(transfer, &HttpsTransfer::finished, this, [this](const HttpsAnswer& answer) {
        if (answer.ok())
            XMLPageReceived(answer.status, answer.body);
        else
            XMLError(static_cast<int>(answer.error));
    });
}

void WhatsNewCheck::XMLPageReceived(int status, const QByteArray& page)
{
    if (status != 200) {
        XMLError(status);  // an error page is no notice, however well-formed
        return;
    }
    mXMLContent = QString::fromUtf8(page);
    mXMLReceived = true;
}

// Ends the wait at once instead of at the time limit; the code itself is not kept.
void WhatsNewCheck::XMLError(int) { mXMLReceived = true; }

bool WhatsNewCheck::CheckForWhatsNewInfo(QString& version, QString& expiration, QString& url, QString& reason)
{
    const QString language = texts::catalogueText(u"WhatsNewCheck.kLanguage");
    system::Clock& clock = m_client.clock();
    // The limit runs from this call, not from the request. The comparison is strict: 360 ticks
    // still wait, 361 give up.
    const int64_t start = ticksOf(clock.now());
    // Wakes the event pump below now and then, so the time limit is seen without other events.
    const system::Clock::TimerId wake = clock.scheduleRepeating(std::chrono::milliseconds(100), [] {});
    // Each return below goes through done; one that did not would leave the repeating timer on the
    // client's clock.
    const auto done = [&](bool result) {
        clock.cancel(wake);
        return result;
    };
    for (;;) {
        if (mXMLReceived) {
            mXMLReceived = false;
            QDomDocument document;
            // Screened first, as the update document is.
            if (!xml::screenXml(mXMLContent).passed() || !document.setContent(mXMLContent))
                return done(false);
            try {
                FieldRecord record;
                const bool found = ReadRecord(document.documentElement(), language, record);
                // The caller's four texts change only when the record is found; a field missing
                // from it comes back empty.
                if (found) {
                    version = Find(record, QStringLiteral("Version"));
                    expiration = Find(record, QStringLiteral("Expiration"));
                    url = Find(record, QStringLiteral("URL"));
                    reason = Find(record, QStringLiteral("Reason"));
                }
                return done(found);
            } catch (const NilObjectException&) {
                return done(false);
            }
        }
        // Tested after the flag, so an answer that arrived during the last pump still counts even
        // if the limit has passed meanwhile.
        if (ticksOf(clock.now()) - start > kWhatsNewWaitTicks) {
            mXMLReceived = false;
            base::Utils::DebugMsgBox(QStringLiteral("mXMLReceived NOT"));
            return done(false);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

bool WhatsNewCheck::ReadRecord(const QDomNode& node, const QString& name, FieldRecord& record)
{
    const QDomElement child = FindChild(node, name);
    if (child.isNull()) {
        if (m_messageBox)
            m_messageBox(
                QStringLiteral("WhatsNewCheck.ReadRecord.FindChild - there was an issue parsing the XML file ") + name);
        return false;
    }
    // Replaces whatever the caller's record held. Names are compared without case, so Find with
    // "Version" also matches an element written VERSION.
    record = FieldRecord{Qt::CaseInsensitive, {}};
    ReadFields(child, record);
    return true;
}

void WhatsNewCheck::ReadFields(const QDomNode& node, FieldRecord& record) { readFieldsInto(node, record); }

QDomElement WhatsNewCheck::FindChild(const QDomNode& node, const QString& name) { return childNamed(node, name); }

QString WhatsNewCheck::Find(const FieldRecord& record, const QString& key) { return fieldOf(record, key); }

void WhatsNewCheck::Event_Close()
{
    // Disconnected before the abort, so that nothing it reports can reach XMLError, also when the
    // destructor is the caller.
    if (HttpsTransfer* socket = mXMLSocket) {
        socket->disconnect(this);
        socket->abort();
    }
    mXMLSocket = nullptr;
}

}  // namespace zentyr::net
