// Any bytes as a history file read for the history window: the parse either refuses the file or
// gives the records before the first bad one; every row read has seven cells, chromaticities of
// five characters a side (or "na"), and the five deviations come out as short texts.
#include "zentyrcal/tools/HistoryReading.h"

#include <cstdint>
#include <cstdlib>

using namespace zentyr::tools;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const HistoryParse parsed = parseHistory(bytes);
    if (!parsed.wellFormed && (!parsed.records.empty() || parsed.badRecord))
        std::abort();
    QStringList luminances, whites;
    for (const HistoryRecordTexts& record : parsed.records) {
        const std::optional<QStringList> cells = historyRow(record, decimalSeparator());
        if (!cells)
            break;  // the load ends here, keeping the rows before
        if (cells->size() != 7 || cells->at(0) != record.dateTime || cells->at(1).size() > 5)
            std::abort();
        for (const int column : {2, 4, 5, 6}) {
            const QStringList xy = cells->at(column).split(QStringLiteral(", "));
            if (xy.size() != 2 || xy[0].size() > 5 || xy[1].size() > 5)
                std::abort();
        }
        if (!cells->at(3).endsWith(QLatin1Char('K')) && cells->at(3) != QLatin1String("na"))
            std::abort();
        luminances << cells->at(1);
        whites << cells->at(2);
    }
    if (whiteDeltaYText(luminances).size() > 3 || deltaxyText(whites).size() > 5)
        std::abort();
    return 0;
}
