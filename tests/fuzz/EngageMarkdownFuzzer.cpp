// The toast text parser over any UTF-8 text: never crash; runs are never empty, the numbered
// lines count 1, 2, 3, ... in their order, and each line renders as one paragraph.
#include "zentyrengage/toast/MarkdownParser.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <algorithm>
#include <cstdlib>
#include <memory>

using namespace zentyr::engage;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "engage_markdown_fuzzer";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);  // fonts need a GUI application

    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const MarkdownParser parser;
    qint64 expected = 1;
    const std::vector<Line> lines = parser.parseLines(text);
    for (const Line& line : lines) {
        if (line.indentLevel < 0)
            std::abort();
        if (line.listStyle && line.listStyle->kind == ListStyle::Kind::numbered && line.listStyle->number != expected++)
            std::abort();
        for (const TextElement& element : line.elements)
            if (element.text.isEmpty())
                std::abort();
    }
    const auto document = parser.parse(text, FontFamily::SegoeUI, 14);
    if (!document || document->blockCount() != std::max<int>(1, static_cast<int>(lines.size())))
        std::abort();
    return 0;
}
