#include "zentyrengage/base/Diagnostics.h"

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

std::function<void(const QString&)>& lineObserver()
{
    static std::function<void(const QString&)> observer;
    return observer;
}
}  // namespace

void writeLine(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::lock_guard lock(outputMutex());
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
    if (lineObserver())
        lineObserver()(line);
}

QString messageSummary(const std::optional<QString>& id, const QString& text)
{
    constexpr qsizetype kShownIdLength = 64;
    QString shown;
    if (!id) {
        shown = QStringLiteral("no id");
    } else {
        for (const QChar c : id->left(kShownIdLength))
            shown += c.isPrint() ? c : QChar(u'?');
        if (id->size() > kShownIdLength)
            shown += QStringLiteral("…");
        shown = QStringLiteral("id \"") + shown + QLatin1Char('"');
    }
    return shown + QStringLiteral(", %1 bytes").arg(text.toUtf8().size());
}

void setLineObserver(std::function<void(const QString&)> observer)
{
    std::lock_guard lock(outputMutex());
    lineObserver() = std::move(observer);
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
