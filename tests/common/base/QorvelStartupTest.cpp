// The hand-off line to the analysis program: exact bytes, and the one parse rule that reads
// a display name holding "," back whole.
#include "common/base/QorvelStartup.h"

#include <gtest/gtest.h>

namespace zentyr::base {
namespace {

// Each row is checked both ways, so composing and parsing must stay exact inverses. A name goes
// out unquoted even with commas in it, and text beyond ASCII is written as UTF-8: ü becomes the
// two bytes C3 BC.
TEST(QorvelStartup, TheLineByteForByteAndBack)
{
    const struct {
        const char* name;
        QorvelStartup startup;
        QByteArray line;
    } rows[] = {
        {"the example", {40, 62, "Display 1", "2"}, "40,62,Display 1,2"},
        {"left of the main display", {-1680, 120, "Display 2", "2"}, "-1680,120,Display 2,2"},
        {"no display name", {40, 62, "", "2"}, "40,62,,2"},
        {"a name with commas", {0, -1, "A, B", "5"}, "0,-1,A, B,5"},
        {"a name beyond ASCII", {7, 8, "Büro", "3"}, "7,8,B\xC3\xBCro,3"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(composeQorvelStartup(row.startup), row.line);
        EXPECT_EQ(parseQorvelStartup(row.line), row.startup);
    }
    // Fields of 2, 2, 9 and 1 characters plus three commas make 17, so no line end is added.
    EXPECT_EQ(composeQorvelStartup({40, 62, "Display 1", "2"}).size(), 17);
}

TEST(QorvelStartup, TheFieldsAsTheReaderUsesThem)
{
    const struct {
        const char* line;
        QStringList fields;
    } rows[] = {
        {"40,62,Display 1,2", {"40", "62", "Display 1", "2"}},
        {"40,62", {"40", "62"}},
        {"40,62,Display 1", {"40", "62", "Display 1"}},
        {"1,2,Studio, left,3", {"1", "2", "Studio, left", "3"}},
        {"1,2,a,b,c,", {"1", "2", "a,b,c", ""}},
        {"no comma", {"no comma"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(qorvelStartupFields(QString::fromUtf8(row.line)), row.fields);
    }
}

// Three fields, or a position that is empty or not a number, give nullopt and not a partly filled
// result.
TEST(QorvelStartup, ALineThatDoesNotParse)
{
    for (const QByteArray& line :
         {QByteArray(""), QByteArray("40,62,2"), QByteArray("x,62,Display,2"), QByteArray("40,,Display,2")}) {
        SCOPED_TRACE(line.toStdString());
        EXPECT_EQ(parseQorvelStartup(line), std::nullopt);
    }
}

}  // namespace
}  // namespace zentyr::base
