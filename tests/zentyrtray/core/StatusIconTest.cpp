// The status item's picture and tooltip on a recording item, the pictures and the click sound.
#include "tests/zentyrtray/core/TrayFixture.h"

#include <QDir>
#include <QTemporaryDir>

using namespace zentyr;
using namespace zentyr::test;

namespace {

class StatusIconTest : public TrayFixture {
protected:
    std::unique_ptr<tray::UtilityApp> app = makeApp();
    RecordingStatusItem item;
    // An absent picture becomes a null image, so a comparison fails in the test instead of
    // dereferencing nothing.
    QImage doubled(tray::PictureRef picture) { return picture ? picture->doubled : QImage(); }
};

}  // namespace

// Four levels are kept, 0 for OK, 1 for disconnected and 2 for warning, and the highest picks the
// picture. An argument of -1 leaves its level as it was.
TEST_F(StatusIconTest, TheWorstLevelShowsItsDoubleResolutionPicture)
{
    app->state().fNSStatusItem = &item;
    tray::TrayPictures& pictures = app->pictures();
    app->DoSetMenuIcon(0, 0, 0, 0);
    ASSERT_EQ(item.icons.size(), 1u);
    EXPECT_EQ(item.icons.back(), doubled(pictures.ZentyrCTrayIconOK()));
    EXPECT_EQ(item.icons.back().devicePixelRatio(), 2.0);
    EXPECT_EQ(item.toolTips, QStringList({"ZentyrTray"}));

    // The levels go from 0, 0, 0, 0 to 1, 0, 0, 2, and the highest, 2, shows the warning.
    app->DoSetMenuIcon(1, -1, 0, 2);
    EXPECT_EQ(item.icons.back(), doubled(pictures.ZentyrCTrayIconWarning()));
    // Only the fourth level drops to 0. The first is still 1 from the call before, so the picture
    // is the disconnected one.
    app->DoSetMenuIcon(-1, -1, -1, 0);
    EXPECT_EQ(item.icons.back(), doubled(pictures.ZentyrCTrayIconDisconnected()));

    const size_t icons = item.icons.size();
    const qsizetype tips = item.toolTips.size();
    // The flag alone changes nothing on the item; the new text appears once DoSetToolTip is
    // called.
    app->state().fWhatsNewShow = true;
    app->DoSetMenuIcon(-1, -1, -1, -1);
    EXPECT_EQ(item.icons.size(), icons) << "an unchanged level touches nothing";
    EXPECT_EQ(item.toolTips.size(), tips) << "not even the tooltip";
    app->DoSetToolTip();
    EXPECT_EQ(item.toolTips.last(), "ZentyrTray - Click for What's New information");
}

// The first call has no item to draw on but stores the 2. The second lowers that third level to 0
// and raises the first to 1, so the only picture ever shown is the disconnected one.
TEST_F(StatusIconTest, WithoutAnItemTheLevelsAreKeptAndShownOnceItExists)
{
    app->DoSetMenuIcon(0, 0, 2, 0);
    EXPECT_EQ(app->state().fMenuIconCode, 2);
    EXPECT_EQ(app->state().fMenuIconRecal, 2);
    app->state().fNSStatusItem = &item;
    app->DoSetMenuIcon(1, -1, 0, -1);
    ASSERT_EQ(item.icons.size(), 1u);
    EXPECT_EQ(item.icons.back(), doubled(app->pictures().ZentyrCTrayIconDisconnected()));
}

// Without a process serial number, asking for visibility has no effect on what IsMyProcessVisible
// answers.
TEST_F(StatusIconTest, NoProcessSerialNumberOnLinux)
{
    EXPECT_FALSE(app->state().fPSN.has_value());
    app->DoSetVisibility(true);
    EXPECT_FALSE(app->IsMyProcessVisible());
}

TEST_F(StatusIconTest, EachPictureIsLoadedOnceAndHasItsSizes)
{
    tray::TrayPictures& p = app->pictures();
    const struct {
        const char* name;
        std::function<tray::PictureRef()> get;
        QSize size;
    } rows[] = {
        {"icon", [&] { return p.ZentyrCUtilityIcon(); }, {64, 64}},
        {"splash", [&] { return p.ZCUtilitySplash(); }, {694, 232}},
        {"ok", [&] { return p.ZentyrCTrayIconOK(); }, {22, 22}},
        {"disconnected", [&] { return p.ZentyrCTrayIconDisconnected(); }, {22, 22}},
        {"warning", [&] { return p.ZentyrCTrayIconWarning(); }, {22, 22}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const tray::PictureRef first = row.get();
        ASSERT_TRUE(first);
        // Two calls must return the same object, not merely equal pictures, which shows that the
        // first load is kept.
        EXPECT_EQ(row.get().get(), first.get());
        EXPECT_EQ(first->normal.size(), row.size);
        EXPECT_EQ(first->doubled.size(), row.size * 2);
    }
    EXPECT_EQ(app->GetZentyrIcon().get(), p.ZentyrCUtilityIcon().get());
}

// The folder is supplied by a function, so counting its calls counts the searches. The failed
// result has to be remembered too, or the second click() would search again.
TEST_F(StatusIconTest, AMissingClickIsLookedForOnce)
{
    QTemporaryDir empty;
    int lookups = 0;
    tray::TrayPictures pictures([&] {
        ++lookups;
        return empty.path();
    });
    EXPECT_FALSE(pictures.click());
    EXPECT_FALSE(pictures.click());
    EXPECT_EQ(lookups, 1);
}

TEST_F(StatusIconTest, TheOwnClickPlaysThroughTheSystemAndNotSupportedChangesNothing)
{
    ASSERT_TRUE(app->pictures().click()) << "the build copies click.wav beside the binaries";
    app->playClick();
    // The recording service answers NotSupported to the first click, yet the second is still
    // passed on, giving two entries.
    app->playClick();
    EXPECT_EQ(system.played.size(), 2);
    EXPECT_TRUE(system.played[0].endsWith("/ZentyrTrayResources/click.wav"));
}
