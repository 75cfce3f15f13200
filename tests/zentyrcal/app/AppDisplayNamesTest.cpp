/*
 * Checks how a display's name, its user-given name and its id are read from a display object. The
 * static form takes the object and an id, while the member form takes both from the application's
 * current display. The name loses a short last part, and the user name comes from the object's
 * record or falls back to the trimmed name. With no display object the results are cleared. A
 * further test fixes the name helpers that give empty results whatever they are passed.
 */
#include "zentyrcal/app/AppDisplayNames.h"
#include "tests/zentyrcal/app/AppFixture.h"
#include "tests/zentyrcal/app/FakeDisplayProfile.h"

using namespace zentyr;
using namespace zentyr::test;

namespace {

// The part after the last hyphen goes when it is short: "2", "C" and an empty part are dropped,
// while "Wide" and "Screen" stay. Only one part is taken, so "A-B-C" gives "A-B" and not "A".
TEST(AppDisplayNames, ShortLastPartIsTrimmedOnce)
{
    const struct {
        const char* monitorName;
        const char* expected;
    } rows[] = {
        {"Office Display-2", "Office Display"}, {"A-B-C", "A-B"},   {"Wide-Screen", "Wide-Screen"},
        {"Panel-Wide", "Panel-Wide"},           {"Panel", "Panel"}, {"Panel-", "Panel"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.monitorName);
        FakeDisplayProfile gamma;
        gamma.name = QString::fromUtf8(row.monitorName);
        gamma.record.insert("DisplayNameUser", "Mine");
        QString name, user;
        display::DisplayId id = 0;
        app::AppDisplayNames::GetDisplayNameAndIDConvoluted(&gamma, 42, name, user, id);
        EXPECT_EQ(name, QString::fromUtf8(row.expected));
        EXPECT_EQ(user, "Mine");
        EXPECT_EQ(id, 42u);
    }
}

TEST(AppDisplayNames, UserNameFromTheRecord)
{
    FakeDisplayProfile gamma;
    gamma.name = "Office Display-2";
    // Starts with a text of its own, to show that the call overwrites it.
    QString name, user = "stale";
    display::DisplayId id = 0;

    gamma.hasRecord = false;  // no record: the display's own name
    app::AppDisplayNames::GetDisplayNameAndIDConvoluted(&gamma, 3, name, user, id);
    EXPECT_EQ(user, "Office Display");

    gamma.hasRecord = true;  // a record without the key: empty
    app::AppDisplayNames::GetDisplayNameAndIDConvoluted(&gamma, 3, name, user, id);
    EXPECT_EQ(user, "");

    // All three outputs are filled first, so that a call which merely returned on a null object
    // would be noticed.
    name = "x";
    user = "y";
    id = 9;
    app::AppDisplayNames::GetDisplayNameAndIDConvoluted(nullptr, 3, name, user, id);
    EXPECT_EQ(name, "");
    EXPECT_EQ(user, "");
    EXPECT_EQ(id, 0u);
}

TEST(AppDisplayNames, NameHelpersDoNoWork)
{
    // The texts and both flags start filled, since the call has to clear them and not just leave
    // them alone.
    QString texts[6] = {"a", "b", "c", "d", "e", "f"};
    bool hasVendor = true, hasProduct = true;
    EXPECT_EQ(app::App::XGetMonitorVIDPID(5, texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], hasVendor,
                                          hasProduct),
              1);
    for (const QString& text : texts)
        EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(hasVendor);
    EXPECT_FALSE(hasProduct);
    QString manufacturer = "Orvanta";
    EXPECT_EQ(app::App::XExtractManufacturer(manufacturer), "");
    // The argument is a variable, so the test can also see that it is left unchanged.
    EXPECT_EQ(manufacturer, "Orvanta");
    EXPECT_EQ(app::App::XCleanDisplayName("Panel-2"), "");
    EXPECT_EQ(app::App::XCleanManufacturer("Orvanta"), "");
    EXPECT_EQ(app::App::XHex4(255), "");
    EXPECT_EQ(app::App::XRemoveString("ab", "b"), "");
}

using AppDisplayNamesOfCurrent = DisplayProfileFixture;

TEST_F(AppDisplayNamesOfCurrent, TheCurrentDisplayObjectOrNone)
{
    app::App app(withProfile());
    displayProfile.name = "Studio-1";
    displayProfile.record.insert("DisplayNameUser", "Left");
    gamma.displayId = 12;
    QString name, user;
    display::DisplayId id = 0;
    app.GetDisplayNameAndIDConvoluted(name, user, id);
    EXPECT_EQ(name, "Studio");
    EXPECT_EQ(user, "Left");
    EXPECT_EQ(id, 12u);

    // The variables still hold "Studio" and 12 from the call before, so empty results prove that
    // they were cleared.
    gamma.present = false;
    app.GetDisplayNameAndIDConvoluted(name, user, id);
    EXPECT_EQ(name, "");
    EXPECT_EQ(id, 0u);
}

}  // namespace
