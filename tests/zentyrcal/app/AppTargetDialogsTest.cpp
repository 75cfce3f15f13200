// The target popups' dialogs reach the application: its beep, picture, dialog service and the
// current display.
#include "zentyrcal/app/AppTargetDialogs.h"
#include "tests/zentyrcal/app/AppFixture.h"

using namespace zentyr;
using namespace zentyr::test;

namespace {

using AppTargetDialogsTest = AppFixture;

TEST_F(AppTargetDialogsTest, TheDialogsBeepShowAndPlaceThroughTheApplication)
{
    app::App& application = makeApp();
    const ui::DialogContext context;
    const pages::TargetDialogServices services = app::targetDialogServices(application, context);
    EXPECT_EQ(services.context, &context);
    EXPECT_EQ(services.messages, &dialogs);
    services.beep();
    EXPECT_EQ(system.calls, QStringList({"beep"}));
    EXPECT_FALSE(services.icon().isNull());
    EXPECT_EQ(services.currentDisplay(), globals.currentDisplayId());
}

}  // namespace
