// Any bytes as a monitor database: deciphered and looked up, or (first byte odd) taken as an
// already deciphered document. A lookup answers a number or -1, never a crash.
#include "common/store/monitordb/MonitorDatabase.h"
#include "common/store/prefs/StoreMessages.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

using namespace zentyr::store;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        setUserSink([](const UserMessage&) {});
        return true;
    }();
    (void)quiet;
    if (size == 0)
        return 0;
    std::vector<char> input(data + 1, data + size);
    const QByteArray bytes = QByteArray::fromRawData(input.data(), static_cast<qsizetype>(input.size()));
    const QByteArray document = (data[0] & 1) != 0
        ? bytes
        : decipherMonitorDatabase(bytes, MonitorDatabaseSettings::defaultCipherKey().toUtf8());
    const QString text = QString::fromUtf8(document);
    QString make, model;
    MonitorList::lookupInDocument(text, {}, "10AC", "A0B1", make, model);
    MonitorList::lookupInDocument(text, "ABC1234", {}, {}, make, model);
    return 0;
}
