// The tool windows offscreen: a closed window is gone (the program's reference turns empty);
// each refresh call reaches its own kind of window and leaves the others alone.
#include "zentyrcal/tools/ToolWindows.h"
#include "tests/zentyrcal/tools/CurveWindowWorld.h"
#include "tests/zentyrcal/tools/InformationDoubles.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <gtest/gtest.h>

namespace zentyr::tools {
namespace {

TEST(ToolWindows, EachFactorysWindowIsGoneOnceClosed)
{
    // Both worlds are declared before any window is made, because closing calls back into the
    // services they lend.
    test::CurveWindowWorld world;
    ToolWindowKit colorimeter = world.kit;
    colorimeter.colorimeter.context = world.kit.dialog;
    test::InformationWorld informationWorld;
    ToolWindowKit information;
    information.information = informationWorld.services();
    const std::function<QWidget*()> factories[] = {
        [&information] { return newInformation(information); }, [&world] { return newCurves(world.kit); },
        [&world] { return newCurvesEdit(world.kit); }, [&colorimeter] { return newColorimeter(colorimeter); }};
    for (const auto& make : factories) {
        // The factories return raw pointers and nothing here deletes them; QPointer turns null
        // once the window is destroyed.
        QPointer<QWidget> window = make();
        SCOPED_TRACE(window->objectName().toStdString());
        EXPECT_FALSE(window->isVisible()) << "shown by the caller";
        window->show();
        window->close();
        // Deleting on close only posts an event, and no event loop runs in the test, so the event
        // is delivered by hand. Without this the window would still exist at the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());
    }
}

TEST(ToolWindows, EachRefreshReachesItsOwnKindOfWindow)
{
    int refreshed = 0;
    test::CurveWindowWorld world;
    test::InformationWorld informationWorld;
    informationWorld.displays.add("Studio");
    Information information(informationWorld.services());
    Curves curves(world.context, {});
    CurvesEdit editor(world.context, {});
    // The signals are connected after construction, so fills made by the constructors do not
    // count.
    QObject::connect(&information, &Information::infoSet, [&] { ++refreshed; });
    QObject::connect(&curves, &Curves::graphsSet, [&] { ++refreshed; });
    QObject::connect(&editor, &CurvesEdit::graphsSet, [&] { ++refreshed; });
    // The casts give the braced list one element type.
    for (QWidget* other : {static_cast<QWidget*>(&curves), static_cast<QWidget*>(&editor)})
        refreshInformation(*other);
    refreshCurves(information);
    refreshCurvesEdit(curves);
    EXPECT_EQ(refreshed, 0) << "a window of another kind is left alone";
    // With one display the popup and the tracker both stand at 0, so SetInfo does refill and emits
    // infoSet.
    refreshInformation(information);
    refreshCurves(curves);
    refreshCurvesEdit(editor);
    EXPECT_EQ(refreshed, 3);
}

}  // namespace
}  // namespace zentyr::tools
