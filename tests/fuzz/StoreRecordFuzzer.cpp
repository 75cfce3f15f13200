// The display record reader over any file: reading never crashes, and a record that was
// read writes out as a document that reads back to the same record.
#include "common/store/prefs/StoreMessages.h"
#include "common/store/records/DisplayInfo.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

using namespace zentyr::store;

namespace {

// Answers with nothing throughout, so that the outcome depends on the input and not on the screens
// of the machine running the fuzzer.
class NoDisplays : public DisplayFacts {
public:
    QVector<zentyr::display::DisplayId> activeDisplays() override { return {}; }
    std::optional<QHash<QString, QString>> productNames(zentyr::display::DisplayId) override { return std::nullopt; }
    QStringList screenNames() override { return {}; }
    QString machineModel() override { return {}; }
    std::optional<QRect> bounds(zentyr::display::DisplayId) override { return std::nullopt; }
    std::optional<std::pair<uint32_t, uint32_t>> vendorAndProduct(zentyr::display::DisplayId) override
    {
        return std::nullopt;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Kept from one input to the next. The order matters: facts is built before info, which is
    // given it, and is therefore destroyed after it.
    static QTemporaryDir folder;
    static NoDisplays facts;
    static DisplayInfo info = [] {
        setDebugSink([](const QString&) {});
        setUserSink([](const UserMessage&) {});
        return DisplayInfo(facts, QStringLiteral("Orvanta"), QStringLiteral("Fuzz"));
    }();
    const QString path = folder.path() + "/record.xml";
    {
        // The inner block closes the file, so the bytes are written out before ReadRecord opens
        // the path.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            abort();
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    DisplayInfo::Record record;
    if (info.ReadRecord(path, record) != 0)
        return 0;
    QByteArray document;
    if (info.WriteFields(record, document, QStringLiteral("Fuzz-1")) != 0)
        return 0;
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            abort();
        file.write(document);
    }
    DisplayInfo::Record again;
    if (info.ReadRecord(path, again) != 0)
        abort();
    // Empty values are dropped from the first record only, since they need not come back: A="1"
    // with B="" must return as A="1" alone. An empty value in the second record would count as a
    // difference.
    record.removeIf([](const auto& entry) { return entry.value().isEmpty(); });
    if (again != record)
        abort();
    return 0;
}
