#include "common/base/WholeFile.h"

#include <QSaveFile>

#include <atomic>

namespace zentyr::base {
namespace {

std::atomic<int> injectedFailure{0};  // a WriteStage, 0 for none
std::atomic<int> writesBeforeFailure{0};

}  // namespace

ScopedWriteFailure::ScopedWriteFailure(WriteStage stage, int writesBefore)
    : m_previousStage(injectedFailure.exchange(static_cast<int>(stage))),
      m_previousWrites(writesBeforeFailure.exchange(writesBefore))
{
}

ScopedWriteFailure::~ScopedWriteFailure()
{
    injectedFailure.store(m_previousStage);
    writesBeforeFailure.store(m_previousWrites);
}

std::optional<WriteFailure> replaceFileWhole(const QString& path, const QByteArray& bytes)
{
    if (const int stage = injectedFailure.load(); stage != 0 && writesBeforeFailure.fetch_sub(1) <= 0)
        return WriteFailure{static_cast<WriteStage>(stage), static_cast<int>(QFileDevice::WriteError),
                            QStringLiteral("injected write failure")};
    QSaveFile file(path);
    const auto failed = [&file](WriteStage stage) {
        return WriteFailure{stage, static_cast<int>(file.error()), file.errorString()};
    };
    if (!file.open(QIODevice::WriteOnly))
        return failed(WriteStage::Open);
    if (file.write(bytes) != bytes.size()) {
        const WriteFailure failure = failed(WriteStage::Write);
        file.cancelWriting();
        return failure;
    }
    if (!file.commit())
        return failed(WriteStage::Commit);
    return std::nullopt;
}

}  // namespace zentyr::base
