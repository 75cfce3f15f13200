// The make and model identification: the text routines by tables of names as displays give
// them, the identification of one display over injected facts, and over the rig's simulated
// displays through the system's facts.
#include "zentyrcal/pagekit/MakeModelIdentification.h"

#include "tests/support/SimulatedRig.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

namespace zentyr::pages::test {
namespace {

using namespace makemodel;

// One row: the name given, the maker expected from it, and what must be left of the name once the
// maker is taken out.
struct Extraction {
    const char* name;
    const char* maker;
    const char* rest;
};

TEST(MakeModelText, ExtractManufacturerByTable)
{
    // Taking a maker out of the middle leaves a single blank: "The Dell Display" becomes "The
    // Display". Where no maker matches, the name stays untouched.
    const Extraction cases[] = {
        {"Dell U2412M", "Dell", "U2412M"},
        {"U2412M Dell", "Dell", "U2412M"},
        {"The Dell Display", "Dell", "The Display"},
        {"Dell", "", "Dell"},                   // the maker alone matches no maker
        {"DellU2412M", "", "DellU2412M"},       // no blank
        {"hannsg HW191D", "HannsG", "HW191D"},  // returned as the list writes it
        {"AOC Acer", "Acer", "AOC"},            // list order beats position
        {"MAGNUM MAG", "MAG", "NUM MAG"},       // the first occurrence goes, inside a word too
        {"", "", ""},
    };
    for (const Extraction& c : cases) {
        // ExtractManufacturer edits its argument, so each row works on a copy. ParseMakeName then
        // gets the untouched text and must find the same maker.
        QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(ExtractManufacturer(name), QString::fromUtf8(c.maker)) << c.name;
        EXPECT_EQ(name, QString::fromUtf8(c.rest)) << c.name;
        EXPECT_EQ(ParseMakeName(QString::fromUtf8(c.name)), QString::fromUtf8(c.maker)) << c.name;
    }
}

TEST(MakeModelText, CleaningRoutinesByTable)
{
    // The words go even inside a longer one, so "Monitors" leaves "s", and a name made only of
    // such words ends up empty.
    const std::pair<const char*, const char*> displayNames[] = {
        {"DELL P2414H (Digital)", "DELL P2414H"}, {"Series Monitor", ""}, {"Monitors", "s"}, {"LG (Analog)", "LG"}};
    for (const auto& [in, out] : displayNames)
        EXPECT_EQ(CleanDisplayName(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;

    EXPECT_EQ(CleanManufacturer("Dell Inc."), "Dell");
    EXPECT_EQ(CleanManufacturer("Apple Inc"), "Apple");

    // Only a final dash followed by digits counts as a sequence number, and just one is removed:
    // "A-B-3" gives "A-B". A dash followed by a letter or by nothing stays.
    const std::pair<const char*, const char*> sequences[] = {
        {"U2412M-2", "U2412M"}, {"A-B-3", "A-B"}, {"U2412M-B", "U2412M-B"}, {"-5", ""}, {"2412", "2412"}, {"U-", "U-"}};
    for (const auto& [in, out] : sequences)
        EXPECT_EQ(RemoveSequence(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;

    EXPECT_EQ(RemoveString("xyz", "  Dell  "), "  Dell  ");  // absent: blanks kept
    EXPECT_EQ(RemoveString("", "  Dell  "), "  Dell  ");     // nothing to remove counts as absent
    // The first argument is what to remove, matched in any case. Blanks are trimmed only after a
    // removal: "DELL  U2412M " loses "DELL", then the blanks at both ends.
    EXPECT_EQ(RemoveString("dell", "DELL  U2412M "), "U2412M");

    // Both the maker and the sequence number go. Generic names, in any case, count as no model.
    EXPECT_EQ(ParseModelName("DELL U2412M-2"), "U2412M");
    for (const char* generic : {"generic pnp monitor", "Plug and Play Monitor", "DEFAULT MONITOR"})
        EXPECT_EQ(ParseModelName(generic), "") << generic;
}

TEST(MakeModelText, Hex4AndVendorCodes)
{
    // Four digits is a minimum: shorter values are padded with zeros, while 0x1ABCD keeps all five
    // of its digits.
    EXPECT_EQ(Hex4(0), "0000");
    EXPECT_EQ(Hex4(0x61), "0061");
    EXPECT_EQ(Hex4(0xABCD), "ABCD");
    EXPECT_EQ(Hex4(0x1ABCD), "1ABCD");

    // The leading three letters decide, in any case, so "DEL4065" and "del" both give Dell. A code
    // without an entry gives an empty text.
    const std::pair<const char*, const char*> codes[] = {{"DEL4065", "Dell"},  {"del", "Dell"}, {"MEL", "Mitsubish"},
                                                         {"VSC", "Viewsonic"}, {"XYZ", ""},     {"", ""},
                                                         {"/Ac", ""}};
    for (const auto& [in, out] : codes)
        EXPECT_EQ(LookupManufacturer(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;

    // The order is part of the behaviour, because the earlier entry wins when a name holds two
    // makers: "AOC Acer" gives Acer.
    EXPECT_EQ(makers().size(), 36);
    EXPECT_EQ(makers().front(), "Acer");
    EXPECT_EQ(makers().back(), "Westinghouse");
}

// Display facts as a test sets them.
class FactsDouble : public store::DisplayFacts {
public:
    struct Display {
        display::DisplayId id;
        // Nothing means the display has no name table, while an empty table means it has one
        // without names. The identification treats the two differently.
        std::optional<QHash<QString, QString>> names;
        std::pair<uint32_t, uint32_t> ids{0x10AC, 0x4065};
    };
    QVector<Display> displays;
    // Matched to displays by position: the first name belongs to the first display.
    QStringList screens;
    QString machine;

    QVector<display::DisplayId> activeDisplays() override
    {
        QVector<display::DisplayId> ids;
        for (const Display& d : displays)
            ids << d.id;
        return ids;
    }
    std::optional<QHash<QString, QString>> productNames(display::DisplayId id) override
    {
        for (const Display& d : displays)
            if (d.id == id)
                return d.names;
        // An unknown id looks the same as a display without a table.
        return std::nullopt;
    }
    QStringList screenNames() override { return screens; }
    QString machineModel() override { return machine; }
    // The same rectangle for any id, known or not.
    std::optional<QRect> bounds(display::DisplayId) override { return QRect(0, 0, 1920, 1080); }
    std::optional<std::pair<uint32_t, uint32_t>> vendorAndProduct(display::DisplayId id) override
    {
        for (const Display& d : displays)
            if (d.id == id)
                return d.ids;
        return std::nullopt;
    }
};

struct Identification {
    const char* what;
    std::optional<QString> productName;  // nothing: no table, the screen's name decides
    QString screen;
    QString machine;
    QString name, make;
};

TEST(MakeModelIdentify, OverInjectedFacts)
{
    // For a built-in panel the computer model picks the name: "iMac20,1" gives iMac, another model
    // gives Color LCD, and both are made by Apple. "Dell P2414H Series" loses its maker and then
    // "Series", leaving P2414H. In the last row a table exists but lacks en_US, so the screen's
    // name is not consulted and name and make stay empty.
    const Identification cases[] = {
        {"built-in panel on an iMac", std::nullopt, "Built-in Retina Display", "iMac20,1", "iMac", "Apple"},
        {"built-in panel elsewhere", std::nullopt, "Built-in Retina Display", "MacBookPro18,1", "Color LCD", "Apple"},
        {"a screen's own name", std::nullopt, "Dell U2412M", "", "U2412M", "Dell"},
        {"no screen at its position", std::nullopt, "", "", "", ""},
        {"Studio Display", QString("Studio Display"), "", "", "Studio Display", "Apple"},
        {"LG W2252TQ", QString("LG W2252TQ"), "", "", "W2252TQ", "LG"},
        {"Dell Inc. series", QString("Dell P2414H Series"), "", "", "P2414H", "Dell"},
        {"a table without en_US", QString(), "Dell U2412M", "", "", ""},
    };
    for (const Identification& c : cases) {
        FactsDouble facts;
        FactsDouble::Display display{7, std::nullopt};
        // Three cases are told apart: no value leaves the display without a table, a null text
        // gives an empty table, and any other text becomes its en_US entry.
        if (c.productName)
            display.names = c.productName->isNull() ? QHash<QString, QString>{}
                                                    : QHash<QString, QString>{{"en_US", *c.productName}};
        facts.displays = {display};
        // An empty screen name leaves the list empty, so that nothing stands at the display's
        // position.
        if (!c.screen.isEmpty())
            facts.screens = {c.screen};
        facts.machine = c.machine;
        DisplayIdentity out;
        // The null argument takes the place of the display system, so the answers rest on the
        // facts alone. The ids and the computer model must come through even in rows where no name
        // is found.
        EXPECT_EQ(GetMonitorVIDPID(facts, nullptr, 7, out), 0) << c.what;
        EXPECT_EQ(out.displayName, c.name) << c.what;
        EXPECT_EQ(out.make, c.make) << c.what;
        EXPECT_EQ(out.vendorId, "10AC") << c.what;
        EXPECT_EQ(out.productId, "4065") << c.what;
        EXPECT_EQ(out.computerModel, c.machine) << c.what;
        EXPECT_EQ(GetMakeFromDisplayID(facts, 7), c.make) << c.what;
    }
}

TEST(MakeModelIdentify, AnIdThatIsNotActiveGivesOneAndOnlyTheComputerModel)
{
    FactsDouble facts;
    facts.displays = {{7, QHash<QString, QString>{{"en_US", "Dell U2412M"}}}};
    facts.machine = "iMac20,1";
    DisplayIdentity out;
    // Filled beforehand to show that a failed call clears old values and does not leave them
    // standing.
    out.make = "stale";
    out.mainDisplay = true;
    EXPECT_EQ(GetMonitorVIDPID(facts, nullptr, 8, out), 1);
    // The joined text is empty only if all four fields are.
    EXPECT_EQ(out.vendorId + out.productId + out.displayName + out.make, "");
    EXPECT_FALSE(out.mainDisplay);
    EXPECT_EQ(out.computerModel, "iMac20,1");
    EXPECT_EQ(GetMakeFromDisplayID(facts, 8), "");
}

TEST(MakeModelIdentify, OverTheSimulatedDisplays)
{
    // Declared before the rig, so it is destroyed after it.
    zentyr::test::TempHome home;
    zentyr::test::SimulatedRig rig(zentyr::test::SimulatedRig::builtInPanels({256, 1024}));
    store::SystemDisplayFacts facts(rig.displays());
    for (int i = 0; i < 2; ++i) {
        const display::DisplayInfo info = rig.display(i);
        DisplayIdentity out;
        ASSERT_EQ(GetMonitorVIDPID(facts, &rig.displays(), info.id, out), 0);
        // Formatted here independently of Hex4: upper-case hexadecimal, padded to four digits.
        EXPECT_EQ(out.vendorId, QString("%1").arg(info.vendorId, 4, 16, QLatin1Char('0')).toUpper());
        EXPECT_EQ(out.productId, QString("%1").arg(info.productId, 4, 16, QLatin1Char('0')).toUpper());
        EXPECT_EQ(out.mainDisplay, info.main);
        QString expected = info.productName;
        // Called for its effect on the argument: it strips the maker, if there is one, and the
        // returned maker is not needed.
        ExtractManufacturer(expected);
        // Keeps the next comparison from passing merely because both names are empty.
        EXPECT_FALSE(info.productName.isEmpty());
        EXPECT_EQ(out.displayName, CleanDisplayName(expected));
        // These panels have product names, so they must not be taken for Apple's built-in display.
        EXPECT_NE(out.make, "Apple");
    }
}

}  // namespace
}  // namespace zentyr::pages::test
