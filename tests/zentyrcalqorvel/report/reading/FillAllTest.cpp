// The filling entry: the reader chosen by "Version", and what a document-less window does.
#include "tests/zentyrcalqorvel/report/reading/ReadingFixture.h"

namespace zentyr::qorvel::testing {
namespace {

using F = ReportFlags;

class FillAll : public ReadingTest {};

// Each reader takes the display name from its own place.
QByteArray versioned(const char* version)
{
    // A null version leaves the element out, while an empty string writes an empty element. Both
    // cases must end at the same reader.
    const QByteArray element = version ? QByteArray("<Version>") + version + "</Version>" : QByteArray();
    return "<Qorvel title=\"one\">" + element + "<DisplayName>two</DisplayName></Qorvel>";
}

TEST_F(FillAll, TheVersionPicksTheReader)
{
    struct Row {
        const char* version;  // none: no "Version" element
        const char* displayName;
    };
    // The number is cut to its whole part, so 2.7 counts as 2 and 1.99 as 1. Whatever does not
    // give 2, including 3, text and a missing element, goes to the reader that takes the title
    // attribute.
    const Row rows[] = {{"2", "two"},    {"2.0", "two"}, {"2.7", "two"}, {"02", "two"},  {"1", "one"},
                        {"1.99", "one"}, {"3", "one"},   {"", "one"},    {"abc", "one"}, {nullptr, "one"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.version ? row.version : "(none)");
        fill(versioned(row.version));
        EXPECT_EQ(globals.Displayname, row.displayName);
    }
    // Version written as an attribute is not looked at, so this document is read as if it had
    // none.
    fill(R"(<Qorvel Version="2" title="one"><DisplayName>two</DisplayName></Qorvel>)");
    EXPECT_EQ(globals.Displayname, "one");
}

TEST_F(FillAll, FlagsSevenAndEightRebuildOnlyTheirPages)
{
    for (const char* file : {"v2-all-sections.xml", "v1-all-sections.xml"}) {
        SCOPED_TRACE(file);
        fillFile(file);
        // A copy taken before the refill, against which the untouched pages 0 to 4 and the rebuilt
        // page 5 are compared.
        const auto before = spy.pages;
        refill(flagsOf({&F::colorAccuracy, &F::monitorRating}));
        for (int tab = 0; tab < 5; ++tab)
            EXPECT_EQ(spy.pages[size_t(tab)], before[size_t(tab)]) << tab;
        EXPECT_EQ(spy.pages[5], before[5]);
        EXPECT_EQ(spy.combined, QStringList({before[5].first(), "FillMonitorRating"}));
    }
}

TEST_F(FillAll, NoDocumentIsAnErrorBeforeAnythingIsEmptied)
{
    // Nothing has been loaded yet. The check has to come before any page is cleared, which the
    // empty call list shows.
    const base::Status status = reader.FillAll(ReportFlags::all());
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.code(), int(ReportReadError::NoDocument));
    EXPECT_TRUE(spy.calls.isEmpty());
}

}  // namespace
}  // namespace zentyr::qorvel::testing
