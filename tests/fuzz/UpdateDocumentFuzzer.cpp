// Any update document: the product records read or refused with the parsing message, every
// "Version" text compared with the running version, the links completed and judged; a missing
// platform element is the nil-object exception the check catches, nothing else escapes.
#include "common/net/SoftwareUpdateCheck.h"
#include "common/texts/Catalogue.h"
#include "common/texts/TextLookup.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDomDocument>

#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace zentyr;

namespace {

// Every element below node named "Version" in any letter case, walked without recursion.
void compareEveryVersion(const QDomNode& root)
{
    QDomNode node = root.firstChild();
    while (!node.isNull() && node != root) {
        if (node.isElement() && node.nodeName().compare(QLatin1String("Version"), Qt::CaseInsensitive) == 0) {
            const QString text = net::SoftwareUpdateCheck::GetTextValueFromXmlNode(node);
            const bool later = net::SoftwareUpdateCheck::CheckVersion(6, 2, 0, text, QString());
            if (later != net::SoftwareUpdateCheck::CheckVersion(6, 2, 0, text, QStringLiteral("99")))
                std::abort();  // the build never counts
        }
        if (node.hasChildNodes()) {
            node = node.firstChild();
            continue;
        }
        while (node != root && node.nextSibling().isNull())
            node = node.parentNode();
        if (node != root)
            node = node.nextSibling();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    texts::installCatalogue(&texts::textForKey);  // as the program does at start
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<char> input(data, data + size);
    const QByteArray bytes = QByteArray::fromRawData(input.data(), static_cast<qsizetype>(input.size()));
    QDomDocument document;
    if (!document.setContent(bytes))
        return 0;
    net::UpdateEnvironment environment;
    environment.running = {6, 2, 0, 3};
    environment.messageBox = [](const QString&) {};
    environment.openInBrowser = [](const QUrl& url) {
        if (url.scheme() != QLatin1String("https") || url.host().isEmpty())
            std::abort();  // only https addresses are ever opened
    };
    const net::SoftwareUpdateCheck check(environment);
    compareEveryVersion(document);
    try {
        const QDomElement platform = net::SoftwareUpdateCheck::FindChild(document.documentElement(), "Macintosh");
        for (const char* product : {"Update", "Upgrade"}) {
            QString version, build, url, reason;
            if (check.GetProductInfoFromXmlNode(platform, QString::fromLatin1(product), version, build, url, reason))
                check.OpenUrlToGoTo(url);
        }
        net::FieldRecord record;
        check.ReadRecord(platform, QStringLiteral("Update"), record);
    } catch (const net::NilObjectException&) {
    }
    return 0;
}
