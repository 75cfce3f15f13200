// Reading history files without the window: the number texts, the records taken by position,
// the cells of a row and the five average deviations, each by a table of named cases.
#include "zentyrcal/tools/HistoryReading.h"
#include "tests/support/QtPrinters.h"
#include "tests/zentyrcal/tools/HistoryDocuments.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <clocale>

using namespace zentyr;
using namespace zentyr::tools;

namespace {

// The date and the child count keep their defaults, "19.12.26 10:30" and 32. The named fields must
// follow the order in which RecordTexts declares them.
QByteArray record(const QByteArray& white, const QByteArray& red = "41;21;2", const QByteArray& green = "36;72;12",
                  const QByteArray& blue = "18;7;95", const QByteArray& version = "3")
{
    return test::historyRecord({.white = white, .version = version, .red = red, .green = green, .blue = blue});
}

QByteArray history(const QByteArray& records) { return test::historyDocument(records); }

// Takes a file of one record through parseHistory and historyRow. Any other record count, or a row
// that cannot be built, comes back as an empty list, which the callers' checks on the cells then
// catch. The checks here are EXPECT because ASSERT cannot be used in a function that returns a
// value.
QStringList rowOf(const QByteArray& file)
{
    const HistoryParse parsed = parseHistory(file);
    EXPECT_TRUE(parsed.wellFormed);
    EXPECT_FALSE(parsed.badRecord);
    if (parsed.records.size() != 1)
        return {};
    return historyRow(parsed.records[0], decimalSeparator()).value_or(QStringList());
}

TEST(HistoryNumberTexts, DefaultTextFormAndReadings)
{
    // Seven significant digits are kept, so 12345678 becomes 12345680, and small values are
    // written out without an exponent.
    const std::pair<double, const char*> forms[] = {
        {0.3127273456, "0.3127273"},
        {100, "100"},
        {120.4567, "120.4567"},
        {0.0001, "0.0001"},
        {0, "0"},
        {-120.5, "-120.5"},
        {6500.22, "6500.22"},
        {12345678, "12345680"},
        {1.1, "1.1"},
        {1e-12, "0.000000000001"},
    };
    for (const auto& [value, text] : forms)
        EXPECT_EQ(defaultText(value), QString::fromLatin1(text)) << value;
    EXPECT_EQ(decimalSeparator(), QLatin1Char('.'));
    // Cut to five characters, not rounded: 0.3127273 would round to 0.313 but gives 0.312.
    EXPECT_EQ(cut5(0.3127273), "0.312");
    EXPECT_EQ(cut5(120.4567), "120.4");

    // The point reading takes the number a text starts with, so "3.9x" is 3.9 and "1,5" is 1. The
    // locale reading wants the whole text to be a number and gives 0 otherwise, also for "1,000"
    // with its group separator. Both turn nan, inf and an overflowing value into 0.
    const std::tuple<const char*, double, double> readings[] = {
        // text, point reading, locale reading
        {"3", 3, 3},   {"3.9x", 3.9, 0}, {" 2 ", 2, 2},           {"abc", 0, 0},
        {"", 0, 0},    {"1,5", 1, 0},    {"1,000", 1, 0},         {"nan", 0, 0},
        {"inf", 0, 0}, {"1e400", 0, 0},  {"-0.25", -0.25, -0.25},
    };
    for (const auto& [text, point, locale] : readings) {
        EXPECT_EQ(pointReading(text), point) << text;
        EXPECT_EQ(localeReading(text), locale) << text;
    }
}

TEST(HistoryRows, CellsOfARecord)
{
    struct Row {
        const char* name;
        QByteArray record;
        QStringList cells;
    };
    // The cells are date, luminance, white chromaticity, temperature, then red, green and blue
    // chromaticity. For the D65 row x is 95.047 / 303.93 = 0.31272, cut to 0.312, and red is 41 /
    // 64 = 0.640625, cut to 0.640. With Z missing, x becomes 95.047 / 195.047 = 0.487. A sum of 0
    // has no chromaticity and shows as na.
    const Row rows[] = {
        {"D65",
         record("95.047000;100.000000;108.883000"),
         {"19.12.26 10:30", "100", "0.312, 0.329", "6500K", "0.640, 0.328", "0.3, 0.6", "0.15, 0.058"}},
        {"D50", record("96.42;100;82.49"), {"19.12.26 10:30", "100", "0.345, 0.358", "5000K"}},
        {"decimal commas",
         record("95,047000;100,000000;108,883000", "41,0;21,0;2,0"),
         {"19.12.26 10:30", "100", "0.312, 0.329", "6500K", "0.640, 0.328"}},
        {"version 2 with commas",
         record("95,04,100,00,108,88", "41,21,2", "36,72,12", "18,7,95", "2"),
         {"19.12.26 10:30", "100", "0.312, 0.329"}},
        {"version 2 with points",
         record("95.04,100.0,108.88", "41,21,2", "36,72,12", "18,7,95", "2"),
         {"19.12.26 10:30", "100", "0.312, 0.329"}},
        {"two fields: Z is 0", record("95.047;100.0"), {"19.12.26 10:30", "100", "0.487, 0.512"}},
        {"no DateTime",
         QByteArray(record("95.047;100;108.883")).replace(" DateTime=\"19.12.26 10:30\"", ""),
         {"", "100"}},
        {"a white of sum 0", record("0;0;0"), {"19.12.26 10:30", "0", "na, na", "na"}},
        {"a primary of sum 0",
         record("95.047;100;108.883", "0;0;0"),
         {"19.12.26 10:30", "100", "0.312, 0.329", "6500K", "na, na"}},
        {"texts that are no numbers",
         record("x;y;z", "41;21;2", "36;72;12", "18;7;95", "three"),
         {"19.12.26 10:30", "0", "na, na", "na"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QStringList cells = rowOf(history(row.record));
        // A row lists just the leading cells its case is about; the full count of seven is still
        // required.
        ASSERT_EQ(cells.size(), 7);
        EXPECT_EQ(cells.mid(0, row.cells.size()), row.cells);
    }
}

TEST(HistoryRows, TheLocaleOfTheComputerChangesNothing)
{
    const QByteArray file = history(record("95,047000;100,000000;108,883000", "41,0;21,0;2,0"));
    const QStringList inC = rowOf(file);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Null when the computer does not have this locale; the C library's setting then stays as it
    // was and the test covers the Qt default alone.
    const char* before = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    const QStringList inGerman = rowOf(file);
    if (before)
        std::setlocale(LC_NUMERIC, "C");
    // Both settings hold for the whole process, so they are put back before the checks, or later
    // tests would read numbers the German way.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(inC, inGerman);
    // Two empty lists would also be equal, so one known cell is checked as well.
    EXPECT_EQ(inC.value(2), "0.312, 0.329");
}

TEST(HistoryRows, OldTextsAndTheSeparator)
{
    // Before version 3 the comma may separate both fields and decimals. Six parts are joined in
    // pairs, three are taken as whole fields, a seventh is dropped, and four or five cannot be
    // assigned and fail. A version 3 text is left as it is.
    const std::tuple<int, const char*, bool, const char*> fixes[] = {
        {2, "95,04,100,00,108,88", true, "95,04;100,00;108,88"},
        {2, "95.04,100.0,108.88", true, "95.04;100.0;108.88"},
        {1, "1,2,3,4,5,6,7", true, "1,2;3,4;5,6"},
        {3, "95,047000;100,000000;108,883000", true, "95,047000;100,000000;108,883000"},
        {2, "95,04,100,00", false, ""},
        {0, "1,2,3,4,5", false, ""},
    };
    for (const auto& [version, text, fixed, result] : fixes) {
        QString s = QString::fromLatin1(text);
        EXPECT_EQ(FixOldXYZStr(version, s), fixed) << text;
        // The text is compared only after a success; what a failed call leaves in it is not fixed
        // here.
        if (fixed) {
            EXPECT_EQ(s, QString::fromLatin1(result)) << text;
        }
    }
    const auto xyz = xyzFromText(2, "95,04,100,00,108,88", QLatin1Char('.'));
    ASSERT_TRUE(xyz);
    EXPECT_DOUBLE_EQ(xyz->X, 95.04);
    EXPECT_DOUBLE_EQ(xyz->Y, 100);
    EXPECT_DOUBLE_EQ(xyz->Z, 108.88);
    // Under a comma separator a point file is turned the other way.
    const auto comma = xyzFromText(3, "1.5;2.5;3.5", QLatin1Char(','));
    // A value is still returned: a field that cannot be read counts as 0 and does not make the
    // whole text fail.
    ASSERT_TRUE(comma);
    EXPECT_EQ(comma->X, 0) << "read with this program's point, a comma text is no number";
}

TEST(HistoryRows, TemperatureAndItsRounding)
{
    EXPECT_EQ(XYZ2Kelvin({95.047, 100, 108.883}), 6500);
    EXPECT_EQ(XYZ2Kelvin({96.42, 100, 82.49}), 4991);
    // Rounded to the nearest hundred with halves going up, so 6549 gives 6500 and 6550 gives 6600.
    // The largest int is among the cases because adding 50 to it before dividing would overflow.
    const std::pair<int, const char*> cells[] = {{6549, "6500K"}, {6550, "6600K"}, {-120, "-100K"},
                                                 {4991, "5000K"}, {0, "0K"},       {2147483647, "2147483600K"}};
    for (const auto& [kelvin, text] : cells)
        EXPECT_EQ(kelvinCell(kelvin), QString::fromLatin1(text)) << kelvin;
    EXPECT_EQ(XYZ2Kelvin({0, 0, 0}), 0) << "no undefined conversion of NaN";
}

TEST(HistoryParse, RecordsAreTakenByPosition)
{
    QByteArray renamed = record("95.047;100;108.883");
    // Opening and closing tags change together, so the record stays well formed while none of the
    // names a reader might look for is left.
    for (const char* name : {"Version", "White", "Red", "Green", "Blue", "Black"})
        renamed.replace(QByteArray(name), QByteArray("X") + name);
    const HistoryParse parsed = parseHistory(history(renamed + record("96.42;100;82.49")));
    ASSERT_TRUE(parsed.wellFormed);
    ASSERT_EQ(parsed.records.size(), 2u);
    EXPECT_EQ(parsed.records[0].version, "3");
    EXPECT_EQ(parsed.records[0].white, "95.047;100;108.883");
    EXPECT_EQ(parsed.records[1].white, "96.42;100;82.49");
    EXPECT_EQ(parsed.displayName, "Studio 27");
}

TEST(HistoryParse, WhatMakesAFileOrARecordUnreadable)
{
    const QByteArray good = record("95.047;100;108.883");
    QByteArray short20 = good;
    // The cut leaves positions 0 to 21, so green and blue at 22 and 23 are missing.
    short20.truncate(short20.indexOf("<Green>"));
    short20 += "</Record>";  // 22 children
    QByteArray emptyWhite = good;
    emptyWhite.replace("<White>95.047;100;108.883</White>", "<White/>");
    // Each field on a line of its own, as an editor lays it out.
    QByteArray indented = good;
    // If the white space between fields counted as a position, the white would no longer be found
    // at 20.
    indented.replace("><", ">\n    <");
    QByteArray elementInWhite = good;
    elementInWhite.replace("<White>95.047;100;108.883</White>", "<White><a>1</a></White>");
    struct Row {
        const char* name;
        QByteArray file;
        bool wellFormed;
        size_t records;
        bool badRecord;
        QString displayName;
    };
    // Reading stops at the first bad record and keeps those before it: in good, good, short, good
    // the last one is not counted. A comment between records counts as a bad one. The last node of
    // the document is taken as the root, so a trailing comment hides both the records and the
    // display name although the file is well formed. A DTD is refused even where the XML is valid.
    const Row rows[] = {
        {"good", history(good + good), true, 2, false, "Studio 27"},
        {"third record short", history(good + good + short20 + good), true, 2, true, "Studio 27"},
        {"an empty white", history(good + emptyWhite), true, 1, true, "Studio 27"},
        {"an element in the white", history(elementInWhite), true, 0, true, "Studio 27"},
        {"white space between records", history(good + "\n" + good), true, 2, false, "Studio 27"},
        {"indented by hand", history("\n  " + indented + "\n  " + indented + "\n"), true, 2, false, "Studio 27"},
        {"a comment between records", history(good + "<!-- x -->" + good), true, 1, true, "Studio 27"},
        {"no records", history(""), true, 0, false, "Studio 27"},
        {"no DisplayName", "<DisplayHistory>" + good + "</DisplayHistory>", true, 1, false, ""},
        {"white space after the root", history(good) + "\n", true, 1, false, "Studio 27"},
        {"a comment as the last node", history(good) + "<!-- x -->", true, 0, false, ""},
        {"not XML", "hello", false, 0, false, ""},
        {"cut short", history(good).left(300), false, 0, false, ""},
        {"a DTD", "<!DOCTYPE DisplayHistory [<!ENTITY x \"y\">]>" + history(good), false, 0, false, ""},
        {"an undeclared entity", history(good).replace("v</E1>", "&x;</E1>"), false, 0, false, ""},
        {"empty", "", false, 0, false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const HistoryParse parsed = parseHistory(row.file);
        EXPECT_EQ(parsed.wellFormed, row.wellFormed);
        EXPECT_EQ(parsed.records.size(), row.records);
        EXPECT_EQ(parsed.badRecord, row.badRecord);
        EXPECT_EQ(parsed.displayName, row.displayName);
    }
    // A version-2 text that cannot be rebuilt fails its row.
    const HistoryParse old = parseHistory(history(record("95,04,100,00", "1,2,3", "1,2,3", "1,2,3", "2")));
    ASSERT_EQ(old.records.size(), 1u);
    // parseHistory accepts the record because it does not judge the numbers; the four parts of the
    // white are found wanting only when the row is built.
    EXPECT_FALSE(historyRow(old.records[0], QLatin1Char('.')));
}

TEST(HistoryStatistics, LuminanceAndChromaticityDeviations)
{
    // The differences from the first row keep their sign until they are averaged: 100 and 140
    // against 120 cancel out to 0. The sign of the mean is then dropped, so 80 against 100 gives
    // 20. A mean of (12.3 + 24.6) / 2 = 18.45 is shown as 18. With fewer than two rows there is
    // nothing to compare and the result is 0.
    const std::pair<QStringList, const char*> luminances[] = {
        {{"120", "100", "140"}, "0"},
        {{"100", "112.3", "124.6"}, "18"},
        {{"100", "101.2"}, "1.2"},
        {{"100", "100.05"}, "0.0"},
        {{"100", "80"}, "20"},
        {{"100", "x"}, "10"},
        {{"100"}, "0"},
        {{}, "0"},
        {{"100", "1100"}, "10"},
    };
    for (const auto& [texts, value] : luminances)
        EXPECT_EQ(whiteDeltaYText(texts), QString::fromLatin1(value)) << texts.join(" ").toStdString();

    // The input is the chromaticity cell as historyRow writes it, already cut. The distance is the
    // root of 0.003² + 0.004², which is 0.005.
    EXPECT_EQ(deltaxyText({"0.313, 0.329", "0.316, 0.333"}), "0.005");
    // Against the first row, never between neighbours: (|AB| + |AC|) / 2.
    EXPECT_EQ(deltaxyText({"0.300, 0.300", "0.303, 0.304", "0.306, 0.308"}), "0.007");  // (0.005 + 0.010) / 2
    EXPECT_EQ(deltaxyText({"0.300, 0.300"}), "0");
    EXPECT_EQ(deltaxyText({}), "0");
    // The first row is read as 0, 0, so the distance to 0.3, 0.4 is 0.5.
    EXPECT_EQ(deltaxyText({"na, na", "0.300, 0.400"}), "0.5") << "a colour without chromaticity counts as 0";
}

}  // namespace
