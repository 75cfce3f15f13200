/*
 * Passes Qt's strings and byte arrays to gtest's std::string printer, which quotes and escapes
 * them.
 */
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {
constexpr qsizetype kBytesShown = 256;
}  // namespace

void PrintTo(const QString& text, std::ostream* out) { *out << ::testing::PrintToString(text.toStdString()); }

void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    // 300 bytes print as the first 256 and "... (300 bytes)"; exactly 256 print whole, without the
    // suffix.
    const qsizetype shown = std::min(bytes.size(), kBytesShown);
    *out << ::testing::PrintToString(std::string(bytes.constData(), static_cast<size_t>(shown)));
    if (shown < bytes.size())
        *out << "... (" << bytes.size() << " bytes)";
}

void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << "{ ";
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i > 0)
            *out << ", ";
        PrintTo(texts[i], out);
    }
    *out << " }";
}
