// The history file's check over any bytes: whatever it accepts, the file after an append is one
// well-formed history whose records are the old ones and the new one.
#include "zentyrcal/tools/HistoryFile.h"

#include <QXmlStreamReader>

#include <cstdlib>

namespace {

const QByteArray kRecord = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DisplayHistory DisplayName=\"F\">"
                           "<Record DateTime=\"new\"><Version>3</Version></Record></DisplayHistory>";

// -1 when not one well-formed DisplayHistory document.
int records(const QByteArray& bytes)
{
    QXmlStreamReader reader(bytes);
    int depth = 0, count = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && depth++ == 1)
            ++count;
        if (reader.isEndElement())
            --depth;
    }
    return reader.hasError() ? -1 : count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto kind = zentyr::tools::checkHistory(bytes);
    const auto appended = zentyr::tools::appendedHistory(bytes, kRecord);
    if (appended.has_value() == (kind == zentyr::tools::HistoryKind::Damaged))
        std::abort();
    if (!appended)
        return 0;
    const int before = kind == zentyr::tools::HistoryKind::Empty ? 0 : records(bytes);
    if (before < 0 || records(*appended) != before + 1 || appended->endsWith('\n'))
        std::abort();
    return 0;
}
