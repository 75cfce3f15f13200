// Display names, rectangles and the profile folders.
#include "common/store/records/DeviceSupport.h"
#include "common/store/records/CMSSupport.h"
#include "platform/display/SimulatedDisplayServices.h"
#include "tests/common/store/FakeDisplays.h"
#include "tests/common/store/StoreTestSupport.h"
#include "tests/support/TempHome.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <lcms2.h>

using namespace zentyr::store;
using namespace zentyr::store::test;

namespace {

using NoTable = std::nullopt_t;

// One row of the naming table: arrange fills an empty FakeFacts, and expected is the name for the
// display asked for, which need not be among those added.
struct NameCase {
    const char* name;
    std::function<void(FakeFacts&)> arrange;
    zentyr::display::DisplayId asked;
    QString expected;
};

QString writeUnnamedPanel(const QString& folder)
{
    // An sRGB-like matrix/TRC display profile without description or model: a display that
    // gives no product name.
    const QString path = folder + "/unnamed.icc";
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    // Writing a null pointer removes a tag in Little CMS. Both tags have to go, because either
    // could supply a name.
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, nullptr);
    cmsWriteTag(profile, cmsSigDeviceModelDescTag, nullptr);
    cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
    cmsCloseProfile(profile);
    return path;
}

}  // namespace

// The number at the end is the display's place in the list, counted from 1, not its id: display 7
// added after two others becomes "MX-27-3". The base name is the en_US product name, then the name
// of the screen at the same place, then "UNKNOWN", or "UNKNOWN-X" where there is no product table.
// A display that is not active gets "UNKNOWN-X" without a number.
TEST(DisplayNames, FollowTheNamingRules)
{
    const NameCase cases[] = {
        {"product name, first display", [](FakeFacts& f) { f.add(7, "MX-27"); }, 7, "MX-27-1"},
        {"product name, third display",
         [](FakeFacts& f) {
             f.add(1, "A");
             f.add(2, "B");
             f.add(7, "MX-27");
         },
         7, "MX-27-3"},
        {"no en_US entry takes the screen's name",
         [](FakeFacts& f) {
             // Only en_US counts as a product name; the German entry is passed over and the screen
             // at index 0 names the display.
             f.add(7, "x").productNames = QHash<QString, QString>{{"de_DE", "Bildschirm"}};
             f.screens[0] = "Dell U2720";
         },
         7, "Dell U2720-1"},
        {"no en_US entry and no screen name",
         [](FakeFacts& f) {
             f.add(1, "A");
             f.add(7, "x").productNames = QHash<QString, QString>{};
         },
         7, "UNKNOWN-2"},
        {"no product table and no screen name", [](FakeFacts& f) { f.add(7, "x").productNames = std::nullopt; }, 7,
         "UNKNOWN-X-1"},
        {"built-in panel of an all-in-one computer",
         [](FakeFacts& f) {
             f.add(1, "A");
             f.add(7, "x").productNames = std::nullopt;
             // A built-in screen's own name is replaced by one chosen from the computer model:
             // "iMac21,1" gives "iMac" and "MacBookPro18,3" gives "Color LCD". This row and the
             // next spell the screen name with different capitals, so the comparison must ignore
             // case.
             f.screens[1] = "built-in retina display";
             f.model = "iMac21,1";
         },
         7, "iMac-2"},
        {"built-in panel of a laptop",
         [](FakeFacts& f) {
             f.add(1, "A");
             f.add(7, "").productNames = QHash<QString, QString>{{"en_US", ""}};
             f.screens[1] = "Built-in Retina Display";
             f.model = "MacBookPro18,3";
         },
         7, "Color LCD-2"},
        {"a product name beginning with unknown asks the screen",
         [](FakeFacts& f) {
             f.add(7, "Unknown Monitor");
             f.screens[0] = "Studio";
         },
         7, "Studio-1"},
        {"fewer screens than displays keeps the base name",
         [](FakeFacts& f) {
             f.add(1, "A");
             f.add(7, "").productNames = QHash<QString, QString>{};
             // Display 7 is second, but the list ends after index 0, so there is no screen to ask
             // and the base name stays.
             f.screens = {"Only"};
         },
         7, "UNKNOWN-2"},
        {"inactive display", [](FakeFacts& f) { f.add(1, "A"); }, 99, "UNKNOWN-X"},
        {"no displays at all", [](FakeFacts&) {}, 1, "UNKNOWN-X"},
    };
    for (const NameCase& row : cases) {
        SCOPED_TRACE(row.name);
        FakeFacts facts;
        row.arrange(facts);
        // Starts as true so that the false expected below can only come from the call.
        bool flag = true;
        EXPECT_EQ(DeviceSupport::GetMonitorNameNEW(facts, row.asked, flag), row.expected);
        EXPECT_FALSE(flag);
    }
}

// Runs the same rules over simulated displays made from profile files: the first takes its name
// from its profile, the second has none and falls back to "UNKNOWN" with its place, 2.
TEST(DisplayNames, SimulatedDisplaysAreNamedByTheirPanelOrAsUnknown)
{
    QTemporaryDir folder;
    const QString reference = zentyr::test::testDataPath("panel-reference.icc");
    zentyr::display::SimulatedDisplayServices services({{reference}, {writeUnnamedPanel(folder.path())}},
                                                       zentyr::display::SimulatedDisplayServices::defaultStateFile());
    const auto displays = services.activeDisplays();
    ASSERT_EQ(displays.size(), 2);
    SystemDisplayFacts facts(services);
    // Without a name here, the comparison below would no longer test the product name.
    ASSERT_FALSE(displays[0].productName.isEmpty());
    EXPECT_EQ(DeviceSupport::GetMonitorNameNEW(facts, displays[0].id), displays[0].productName + "-1");
    // Without a product name and without a screen of its own (one offscreen screen).
    ASSERT_TRUE(displays[1].productName.isEmpty());
    EXPECT_EQ(DeviceSupport::GetMonitorNameNEW(facts, displays[1].id), "UNKNOWN-2");
    EXPECT_EQ(DeviceSupport::GetMonitorNameNEW(facts, 12345), "UNKNOWN-X");

    MyRect rect, working;
    EXPECT_EQ(DeviceSupport::GetMonitorRect(facts, displays[1].id, rect), 0);
    EXPECT_EQ(DeviceSupport::GetWorkingRect(facts, displays[1].id, working), 0);
    EXPECT_EQ(rect.left, displays[1].bounds.x());
    EXPECT_EQ(rect.right, displays[1].bounds.x() + displays[1].bounds.width());
    EXPECT_EQ(rect.bottom, displays[1].bounds.y() + displays[1].bounds.height());
    EXPECT_EQ(std::tie(rect.left, rect.top, rect.right, rect.bottom),
              std::tie(working.left, working.top, working.right, working.bottom));
}

TEST(DisplayRectangles, WorkingRectangleIsTheDisplayRectangleOnEveryDisplay)
{
    FakeFacts facts;
    facts.add(1, "Main").bounds = QRect(0, 0, 2560, 1440);
    facts.add(2, "Side").bounds = QRect(-1080, -200, 1080, 1920);
    for (const zentyr::display::DisplayId id : {1u, 2u}) {
        SCOPED_TRACE(id);
        // The two rectangles start with different numbers, so a call that wrote nothing could not
        // make them equal by chance.
        MyRect rect{1, 2, 3, 4}, working{5, 6, 7, 8};
        DeviceSupport::GetMonitorRect(facts, id, rect);
        DeviceSupport::GetWorkingRect(facts, id, working);
        EXPECT_EQ(std::tie(rect.left, rect.top, rect.right, rect.bottom),
                  std::tie(working.left, working.top, working.right, working.bottom));
    }
    MyRect side;
    DeviceSupport::GetMonitorRect(facts, 2, side);
    // Right and bottom are left plus width and top plus height: -1080 + 1080 = 0 and -200 + 1920 =
    // 1720. QRect::right() and bottom() would give one less, so they cannot be used for this.
    EXPECT_EQ(std::tie(side.left, side.top, side.right, side.bottom), std::make_tuple(-1080, -200, 0, 1720));
}

// A missing folder is an error, yet the caller still receives the name it should have; only the
// second string stays untouched. Once the folder exists, the same call returns 0 and adds no
// message.
TEST(ProfileFolders, MissingUserFolderIsReportedAndStillHandedBack)
{
    MessageRecorder messages;
    QString folder, path = "untouched";
    // The first half of the test needs this folder to be absent when it starts.
    const QString expected = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/icc";
    // This is -1 seen as an unsigned 32-bit number, 2^32 - 1; the recorded message carries the
    // same code as -1.
    EXPECT_EQ(CMSSupport::GetColorDirectory(folder, path, true), 4294967295);
    EXPECT_EQ(folder, expected);
    EXPECT_EQ(path, "untouched");
    ASSERT_EQ(messages.userMessages.size(), 1);
    EXPECT_EQ(messages.userMessages[0].text, "Couldn't locate the ColorSync profiles folder");
    EXPECT_EQ(messages.userMessages[0].code, -1);
    EXPECT_EQ(messages.userMessages[0].source, "CMSSupportMac");
    EXPECT_EQ(messages.userMessages[0].method, "GetColorDirectory_Mac");

    ASSERT_TRUE(QDir().mkpath(expected));
    EXPECT_EQ(CMSSupport::GetColorDirectory(folder, path, true), 0);
    EXPECT_EQ(messages.userMessages.size(), 1);
}
