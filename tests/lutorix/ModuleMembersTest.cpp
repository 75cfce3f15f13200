// Every registered class, member and constant of the built module, and one call of every member
// on the process's simulated display.
#include "tests/lutorix/ModuleMemberRows.h"
#include "tests/support/TempHome.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using namespace zentyr;
using namespace zentyr::lutorix::moduletest;
using plugin::ObjectRef;
using plugin::PluginHost;

// Compares the loaded module with allRows() in both directions: a member registered without a row
// fails, and so does a row whose declaration is not registered. Adding or renaming a member
// therefore means changing its row too, and the counts here when the number changes.
TEST(Module, RegistersEveryClassMemberAndConstantWithItsCount)
{
    PluginHost host;
    ASSERT_TRUE(host.loadModule(test::binPath("liblutorix.so").toStdString()).ok());
    const struct {
        const char* name;
        uint32_t methods, properties, constants;
    } classes[] = {{"Lutorix", 106, 19, 28}, {"LutorixTracker", 10, 0, 4}, {"CCalG", 5, 0, 0},
                   {"CCalGB", 4, 0, 0},      {"CCalRGB", 4, 0, 0},         {"CTintaraTarget", 10, 0, 0}};
    for (const auto& expected : classes) {
        SCOPED_TRACE(expected.name);
        const ZPClassDefinition* definition = host.findClass(expected.name);
        ASSERT_NE(definition, nullptr);
        EXPECT_EQ(definition->methodCount, expected.methods);
        EXPECT_EQ(definition->propertyCount, expected.properties);
        EXPECT_EQ(definition->constantCount, expected.constants);
        // Every registered declaration is one the table below knows, and each once.
        std::set<std::string> registered;
        // insert() gives false in second for a declaration the set already holds, so a duplicate
        // fails here. The set comparison below could not show it, because a set keeps one copy.
        for (uint32_t i = 0; i < definition->methodCount; ++i)
            EXPECT_TRUE(registered.insert(definition->methods[i].declaration).second)
                << definition->methods[i].declaration;
        std::set<std::string> listed;
        // The std::string in the condition makes this a comparison of characters; two plain const
        // char pointers would compare addresses.
        for (const Row& row : allRows())
            if (row.className == std::string(expected.name))
                listed.insert(row.declaration);
        EXPECT_EQ(registered, listed);
        for (const std::string& declaration : listed)
            EXPECT_NE(host.findMethod(expected.name, declaration), nullptr) << declaration;
    }
    EXPECT_STREQ(host.findClass("CTintaraTarget")->superName, "");
    // The next test calls setters looked up on Lutorix with objects of these three classes, which
    // relies on this superclass link.
    for (const char* sub : {"CCalG", "CCalGB", "CCalRGB"})
        EXPECT_STREQ(host.findClass(sub)->superName, "Lutorix");

    // The global methods in their groups' order: Utility, then CMSSupport.
    std::vector<std::string> globals;
    // The registrations are filtered by kind, and the order in which the methods were registered
    // is kept for the comparison below.
    for (const plugin::Registration& r : host.registrations())
        if (r.kind == plugin::Registration::Kind::Method)
            globals.push_back(r.name);
    std::vector<std::string> expected;
    for (const Row& row : allRows())
        if (!*row.className)
            expected.push_back(row.declaration);
    // Vectors compare element by element, so unlike the sets above this also fails when two
    // methods swap places.
    EXPECT_EQ(globals, expected);
    EXPECT_EQ(globals.size(), 18u);
    EXPECT_EQ(globals[10], "SetProfileForDisplay( path As String, displayID_CGDirectDisplayID As UInt32 ) As Boolean");
}

// Each member once, on the tracker's object of the process's simulated display; the rows check
// what reached the native operation.
TEST(Module, EveryMemberReachesItsOperation)
{
    PluginHost host;
    ASSERT_TRUE(host.loadModule(test::binPath("liblutorix.so").toStdString()).ok());
    ASSERT_FALSE(display::displayServices().activeDisplays().isEmpty());
    ObjectRef tracker(host.newInstance("LutorixTracker"));
    // These references are declared after the host, so they are destroyed before it. They are also
    // declared before the Context, which holds only the raw pointers and must not outlive them.
    ObjectRef calG(host.newInstance("CCalG")), calRGB(host.newInstance("CCalRGB")),
        target(host.newInstance("CTintaraTarget"));
    // The lookup yields an untyped pointer, so the cast has to spell out the native signature: the
    // object first, then the declared parameters, with Integer as int32_t. The tracker is
    // initialized before its current gamma object is requested.
    reinterpret_cast<void (*)(O, int32_t)>(host.findMethod("LutorixTracker", "Initialize( i As Integer )"))(
        tracker.get(), 0);
    ObjectRef gamma(reinterpret_cast<O (*)(O)>(host.findMethod("LutorixTracker", "GetCurrentGammaObject() As Lutorix"))(
        tracker.get()));
    ASSERT_TRUE(gamma);
    EXPECT_STREQ(PluginHost::classOf(gamma.get())->name, "CCalGB");

    Context c{host, tracker.get(), gamma.get(), calG.get(), calRGB.get(), target.get(), QDir::homePath(), {}};
    const X tops[4] = {kRed, kGreen, kBlue, kWhite};
    // Builds 16 steps for each of red, green, blue and white on a 2.2 power curve, with black
    // added to every step. Step i stands for level 16 * i + 15, so step 0 is 15 / 255 and step 15
    // is 255 / 255 = 1. The last white step thus has X = 95.0 + 0.3 = 95.3.
    for (int ch = 0; ch < 4; ++ch)
        for (int i = 0; i < 16; ++i) {
            const double level = std::pow((16 * i + 15) / 255.0, 2.2);
            c.ramps[ch][i] = {tops[ch].X * level + kBlack.X, tops[ch].Y * level + kBlack.Y,
                              tops[ch].Z * level + kBlack.Z};
        }
    // The state a measurement leaves, through the members themselves.
    for (O object : {c.gamma, c.calG, c.calRGB}) {
        member<void(O, X)>(c, "Lutorix", "SetUncorrectedBlack( color As XYZColor )")(object, kBlack);
        member<void(O, X)>(c, "Lutorix", "SetUncorrectedWhite( color As XYZColor )")(object, kWhite);
        member<void(O, X)>(c, "Lutorix", "SetCorrectedWhite( color As XYZColor )")(object, kWhite);
        member<void(O, X)>(c, "Lutorix", "SetCorrectedBlack( color As XYZColor )")(object, kBlack);
        member<void(O, X, X, X)>(c, "Lutorix", "SetPhosphors( red As XYZColor, grn As XYZColor, blu As XYZColor )")(
            object, kRed, kGreen, kBlue);
        member<void(O, X, X, X)>(
            c, "Lutorix", "SetCorrectedPhosphors( red As XYZColor, grn As XYZColor, blu As XYZColor )")(object, kRed,
                                                                                                        kGreen, kBlue);
    }
    // Only the tracker's object gets a scale, with a different value for each channel so that they
    // stay distinguishable.
    member<void(O, int32_t, int32_t, int32_t)>(
        c, "Lutorix", "SetWhitePointScale( red As Integer, grn As Integer, blu As Integer )")(c.gamma, 250, 245, 240);

    std::vector<Row> table = allRows();
    // The sort must be stable: rows of equal phase keep their table order, which the row contract
    // promises.
    std::stable_sort(table.begin(), table.end(), [](const Row& a, const Row& b) { return a.phase < b.phase; });
    std::map<std::string, int> calls;
    for (const Row& row : table) {
        SCOPED_TRACE(std::string(row.className) + "." + row.declaration);
        void* f =
            *row.className ? host.findMethod(row.className, row.declaration) : host.findGlobalMethod(row.declaration);
        ASSERT_NE(f, nullptr);
        row.call(f, c);
        // The key joins class and declaration, so the same declaration on two classes counts
        // twice, while a repeated row only raises its own count. Global methods have an empty
        // class name and start with the dot.
        ++calls[std::string(row.className) + "." + row.declaration];
    }
    // The map's size is the number of distinct members called: 139 in the six classes plus 18
    // global ones, 157 in all.
    EXPECT_EQ(calls.size(), 106u + 10 + 5 + 4 + 4 + 10 + 11 + 7);
}
