// Every window declared in the programs' shared code passes the tables check with the
// program's kinds and catalogue.
#include "common/ui/builder/TableCheck.h"
#include "tests/common/ui/DialogFixture.h"
#include "tests/support/DeclaredWindowWalks.h"

#include <QSet>

namespace zentyr::ui {
namespace {

TEST(SharedTables, EveryDeclaredWindowPassesTheCheck)
{
    test::DialogWorld world;
    QSet<QString> names;
    for (const builder::WindowDeclaration& window : builder::declaredWindows())
        names << window.name;
    for (const char* name : {"OKCancelDialog", "AlertDialog", "TextPromptWindowModal", "DisplayErrorDial",
                             "TeenyWindow", "CrossHair", "ProfileName", "RenameDisplay"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(name))) << name;
    EXPECT_EQ(builder::checkDeclaredWindows(world.kinds, world.context.build.texts), QStringList());
}

// Every shared window walked by Tab: its tables' order, each stop showing its focus.
TEST(SharedTables, TabWalksEveryWindowInItsTablesOrderAndEachStopShowsItsFocus)
{
    test::DialogWorld world;
    EXPECT_EQ(test::tabWalkFaults(world.context.build).join("\n").toStdString(), "");
}

}  // namespace
}  // namespace zentyr::ui
