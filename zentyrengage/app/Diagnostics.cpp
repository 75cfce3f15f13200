#include "zentyrengage/app/Diagnostics.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace zentyr::engage {
namespace {
std::mutex& outputMutex()
{
    static std::mutex mutex;
    return mutex;
}
}  // namespace

void writeLine(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::lock_guard lock(outputMutex());
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

void endProcess()
{
    std::fflush(stdout);
    std::_Exit(EXIT_SUCCESS);
}

void stopFatally(const QString& message)
{
    writeLine(message);
    std::_Exit(EXIT_FAILURE);
}

}  // namespace zentyr::engage
