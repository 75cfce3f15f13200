// The tool windows offscreen: a closed window is gone (the program's reference turns empty);
// the refreshes answer by name.
#include "zentyrcal/tools/ToolWindows.h"
#include "tests/zentyrcal/tools/CurveWindowWorld.h"
#include "tests/zentyrcal/tools/InformationDoubles.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <gtest/gtest.h>

namespace zentyr::tools {
namespace {

TEST(ToolWindows, EachFactorysWindowIsGoneOnceClosed)
{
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
        QPointer<QWidget> window = make();
        SCOPED_TRACE(window->objectName().toStdString());
        EXPECT_FALSE(window->isVisible()) << "shown by the caller";
        window->show();
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());
    }
}

TEST(ToolWindows, TheRefreshesAnswerByName)
{
    // The display chooser and the target popups reach the windows the globals hold by name.
    int refreshed = 0;
    test::CurveWindowWorld world;
    test::InformationWorld informationWorld;
    informationWorld.displays.add("Studio");
    Information information(informationWorld.services());
    Curves curves(world.context, {});
    CurvesEdit editor(world.context, {});
    QObject::connect(&information, &Information::infoSet, [&] { ++refreshed; });
    QObject::connect(&curves, &Curves::graphsSet, [&] { ++refreshed; });
    QObject::connect(&editor, &CurvesEdit::graphsSet, [&] { ++refreshed; });
    EXPECT_TRUE(QMetaObject::invokeMethod(&information, "SetInfo"));
    EXPECT_TRUE(QMetaObject::invokeMethod(&curves, "SetGraphs"));
    EXPECT_TRUE(QMetaObject::invokeMethod(&editor, "SetGraphs"));
    EXPECT_EQ(refreshed, 3);
}

}  // namespace
}  // namespace zentyr::tools
