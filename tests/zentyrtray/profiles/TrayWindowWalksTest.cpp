// Every window of the tray built from its tables with the tray's kinds and walked by Tab: each
// container's controls in its table's order at the container's place, every stop showing that
// it has the focus.
#include "common/texts/Catalogue.h"
#include "common/ui/DialogContext.h"
#include "common/ui/builder/KindRegistry.h"
#include "tests/support/DeclaredWindowWalks.h"
#include "zentyrtray/prefs/RoundRectangle.h"

#include <gtest/gtest.h>

namespace zentyr::test {
namespace {

TEST(TrayWindows, TabWalksEachInItsTablesOrderAndEachStopShowsItsFocus)
{
    ui::builder::KindRegistry kinds = ui::builder::KindRegistry::withPlainKinds();
    ui::registerSharedKinds(kinds);
    tray::registerPreferencesKinds(kinds);
    const ui::builder::BuildContext context{&kinds, [](QStringView key) { return texts::textForKey(key); }, nullptr,
                                            nullptr};
    EXPECT_EQ(tabWalkFaults(context).join("\n").toStdString(), "");
}

}  // namespace
}  // namespace zentyr::test
