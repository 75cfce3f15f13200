#include "common/base/WholeFile.h"

#include <QSaveFile>

namespace zentyr::base {

std::optional<WriteFailure> replaceFileWhole(const QString& path, const QByteArray& bytes)
{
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
