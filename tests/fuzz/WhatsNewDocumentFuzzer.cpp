// Any page given to the what's-new check as a verified download: read or refused, never a
// crash, and without waiting (the answer is there).
#include "common/net/WhatsNewCheck.h"
#include "common/texts/Catalogue.h"
#include "common/texts/TextLookup.h"
#include "platform/system/ManualClock.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QNetworkAccessManager>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace zentyr;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    texts::installCatalogue(&texts::textForKey);  // as the program does at start
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QNetworkAccessManager network;
    static net::HttpsClient client(network, {}, std::make_shared<system::ManualClock>());

    // An exact-size copy, so that reads past the end are caught.
    std::vector<char> input(data, data + size);
    const QByteArray page = QByteArray::fromRawData(input.data(), static_cast<qsizetype>(input.size()));
    net::WhatsNewCheck check(client, QUrl(QStringLiteral("https://127.0.0.1")), [](const QString&) {});
    check.XMLPageReceived(200, page);
    QString version, expiration, url, reason;
    check.CheckForWhatsNewInfo(version, expiration, url, reason);
    if (check.mXMLReceived)
        std::abort();  // the answer is consumed whatever its outcome
    return 0;
}
