// The tool windows offscreen: a closed window is gone (the program's reference turns empty),
// the information window fills itself as it opens and on SetInfo, and paints white on a page;
// the refreshes answer by name.
#include "zentyrcal/tools/ToolWindows.h"
#include "tests/zentyrcal/tools/CurveWindowWorld.h"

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
    const std::function<QWidget*()> factories[] = {
        [] { return newInformation({}); }, [&world] { return newCurves(world.kit); },
        [&world] { return newCurvesEdit(world.kit); }, [] { return newColorimeter(); }};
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
    Information information({});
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

TEST(ToolWindows, InformationFillsItselfForTheDisplayAskedFor)
{
    QList<std::optional<uint32_t>> asked;
    ToolWindowKit kit;
    kit.information = [&asked](DisplayChoice display) {
        asked << display;
        return QStringList{display ? QStringLiteral("Display %1").arg(*display) : QStringLiteral("Current")};
    };
    Information window(kit);
    EXPECT_EQ(window.lines(), QStringList{"Current"}) << "as it opens: the current display";
    window.SetInfo(7);
    EXPECT_EQ(window.lines(), QStringList{"Display 7"});
    EXPECT_EQ(asked.size(), 2);
}

TEST(ToolWindows, InformationPaintsWhiteWhilePrinting)
{
    bool printing = false;
    ToolWindowKit kit;
    kit.information = [](DisplayChoice) { return QStringList{"Line"}; };
    kit.printing = [&printing] { return printing; };
    Information window(kit);
    window.setStyleSheet("background: #202020");
    window.setAutoFillBackground(true);
    const QPoint corner(window.width() - 5, window.height() / 2);
    EXPECT_NE(window.grab().toImage().pixelColor(corner), QColor(Qt::white));
    printing = true;
    EXPECT_EQ(window.grab().toImage().pixelColor(corner), QColor(Qt::white));
}

}  // namespace
}  // namespace zentyr::tools
