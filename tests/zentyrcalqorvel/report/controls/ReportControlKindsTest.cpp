// The report controls as builder kinds: made with their defaults from a table, the report
// window's tab panel look applied through the row's properties, and the tables check.
#include "zentyrcalqorvel/report/controls/ReportControlKinds.h"

#include "common/texts/Catalogue.h"
#include "common/ui/DialogContext.h"
#include "common/ui/builder/KindRegistry.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "zentyrcalqorvel/report/controls/ReportPictures.h"
#include "zentyrcalqorvel/report/controls/StautsBarCanvas.h"
#include "zentyrcalqorvel/report/controls/VuzedodeAquaTabPanelDeux.h"
#include "zentyrcalqorvel/report/controls/ZoomPanel.h"

#include <gtest/gtest.h>

namespace zentyr::qorvel::report {
namespace {

using namespace ui::builder;

// Describes three report controls as table rows and checks what the registry and the builder make
// of them. The same rows are used twice: declared as a window for the tables check, and handed
// straight to buildControls to create real widgets on a page. Kinds supplies the registry, texts
// and pictures that both paths need. A last test creates a tab panel without a table, which shows
// which values come from the row and which from the class.
constexpr ControlSpec kControls[] = {
    control("StatusBar1", kStautsBarCanvasKind, {10, 184, 160, 438}).seeThrough(),
    control("zpGammut", kZoomPanelKind, {300, 40, 72, 24}),
    control("tabs", kTabPanelKind, {0, 0, 1230, 26})
        .seeThrough()
        .anchoredTo(kLeft | kRight | kTop)
        .with(kReportTabPanelLook),
};
// Nothing refers to this object by name, but it is needed: its construction before the tests run
// declares the window, and checkDeclaredWindows is given no table of its own.
const DeclareWindow kDeclared{declare("ReportControlsInTest", nullptr, {kControls})};

// The context holds pointers to kinds and pictures of the same object, so both are declared before
// it, and a copy would still point into the original.
struct Kinds {
    Kinds()
    {
        // The context already exists at this point, but it sees these registrations because it
        // points at the registry.
        ui::registerSharedKinds(kinds);
        registerReportControlKinds(kinds);
    }
    KindRegistry kinds = KindRegistry::withPlainKinds();
    PictureCache pictures{&reportControlPicture};
    BuildContext context{&kinds, [](QStringView key) { return texts::textForKey(key); }, &pictures, nullptr};
};

TEST(ReportControlKinds, TheTablesCheckPassesWithTheKindsRegistered)
{
    Kinds world;
    for (const char* kind : {kStautsBarCanvasKind, kZoomPanelKind, kTabPanelKind})
        EXPECT_TRUE(world.kinds.has(QString::fromLatin1(kind))) << kind;
    EXPECT_EQ(checkDeclaredWindows(world.kinds, world.context.texts), QStringList());

    // The counter-check: without the extra kinds the same call must report something, so the empty
    // list above does not come from a check that looks at nothing.
    KindRegistry plain = KindRegistry::withPlainKinds();
    EXPECT_FALSE(checkDeclaredWindows(plain, world.context.texts).isEmpty());
}

TEST(ReportControlKinds, ATableMakesEachControlWithItsDefaultsAndTheReportLook)
{
    Kinds world;
    QWidget page;
    const ControlTable controls = buildControls(page, world.context, {kControls});

    auto* steps = controls.get<StautsBarCanvas>(u"StatusBar1");
    ASSERT_NE(steps, nullptr);
    EXPECT_FALSE(steps->CondenseText);
    EXPECT_TRUE(steps->entries().empty());

    auto* zoom = controls.get<ZoomPanel>(u"zpGammut");
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->ZoomValue(), 0);
    // The count belongs to the cache shared by the whole table, so it covers all three controls
    // built above, not the zoom panel alone.
    EXPECT_EQ(world.pictures.loads(), 3);

    auto* tabs = controls.get<VuzedodeAquaTabPanelDeux>(u"tabs");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->size(), QSize(1230, 26));
    // From here on the values come from the look attached to the row; a panel without it has radii
    // of 0 and black colours.
    EXPECT_EQ(tabs->BorderCornerRadius(), 5);
    EXPECT_EQ(tabs->TabBorderRadius(), 7);
    // QColor takes a plain RGB number as opaque, so the missing alpha digits do not matter.
    EXPECT_EQ(tabs->Color_BG(), QColor(0x292929));
    EXPECT_EQ(tabs->Color_Border(), QColor(0x202020));
    EXPECT_EQ(tabs->Color_Tab_Active(), QColor(0x7BBBFB));
    EXPECT_EQ(tabs->Color_Tab_Border_Active(), QColor(0x131C7A));
    EXPECT_EQ(tabs->Color_Tab_Inactive(), QColor(0xE4E4E4));
    EXPECT_EQ(tabs->Color_Tab_Border_Inactive(), QColor(0x737373));
    EXPECT_EQ(tabs->Color_Text_Active(), QColor(Qt::black));
    EXPECT_EQ(tabs->Color_Text_Inactive(), QColor(Qt::black));
    EXPECT_FALSE(tabs->UseSystemColors());
    EXPECT_EQ(tabs->TabValue(), 0);
    EXPECT_TRUE(tabs->tabs().empty());
}

// Guards the plain defaults. If the report look moved into the class, the table test would still
// pass and this one would fail.
TEST(ReportControlKinds, ATabPanelOfItsOwnHasTheClassDefaults)
{
    VuzedodeAquaTabPanelDeux panel;
    EXPECT_EQ(panel.BorderCornerRadius(), 0);
    EXPECT_EQ(panel.TabBorderRadius(), 0);
    for (const QColor& colour :
         {panel.Color_BG(), panel.Color_Border(), panel.Color_Tab_Active(), panel.Color_Tab_Inactive(),
          panel.Color_Tab_Border_Active(), panel.Color_Tab_Border_Inactive(), panel.Color_Text_Active(),
          panel.Color_Text_Inactive()})
        EXPECT_EQ(colour, QColor(Qt::black));
    EXPECT_EQ(panel.TabNames(), QString());
    EXPECT_EQ(panel.ControlTop(), 0);
}

}  // namespace
}  // namespace zentyr::qorvel::report
