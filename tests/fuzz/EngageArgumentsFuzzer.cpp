// The launch-argument parser over any argument list: never crashes, and every value it keeps
// came from a key=value argument whose value decodes.
#include "zentyrengage/app/CommandLineHelper.h"

#include <QByteArray>
#include <QStringList>

#include <cstdlib>

using zentyr::engage::CommandLineHelper;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Arguments are separated by NUL, as in a process's argument block.
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QStringList arguments;
    for (const QByteArray& piece : bytes.split('\0'))
        arguments << QString::fromUtf8(piece);
    const auto params = CommandLineHelper::parse(arguments);
    for (auto it = params.data.cbegin(); it != params.data.cend(); ++it) {
        if (it.key().isEmpty() || it.value().isEmpty() || it.key().contains(QLatin1Char('=')))
            std::abort();
    }
    return 0;
}
