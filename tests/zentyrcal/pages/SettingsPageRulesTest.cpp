// The room-light and gray-balance rows the settings pages share: a row and its mode both ways,
// the refilled popups' rows, marks and selection, and the gray-balance refill never seen by a
// change handler that passes over a hidden popup.
#include "zentyrcal/pages/SettingsPageRules.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QWidget>

namespace zentyr::pages {
namespace {

QString words(const char* key)
{
    const QString name = QString::fromLatin1(key);
    if (name.endsWith(u"IDS_TEXT_Recommended"))
        return QStringLiteral("Recommended");
    return name.section(u'_', -1);  // "IDS_On" reads "On"
}

TEST(SettingsPageRulesTest, RoomLightRowsAndModesBothWays)
{
    struct Row {
        bool switching;
        int row;
        int64_t mode;
    };
    const Row rows[] = {{true, 0, 2}, {true, 1, 1}, {true, 2, 0}, {false, 0, 1}, {false, 1, 0}};
    for (const Row& r : rows) {
        EXPECT_EQ(roomLightModeOfRow(r.row, r.switching), r.mode) << r.switching << " row " << r.row;
        EXPECT_EQ(roomLightRowOfMode(r.mode, r.switching), r.row) << r.switching << " mode " << r.mode;
    }
    // Anything else stands for off.
    EXPECT_EQ(roomLightModeOfRow(-1, true), 0);
    EXPECT_EQ(roomLightModeOfRow(5, false), 0);
    EXPECT_EQ(roomLightRowOfMode(7, true), 2);
    EXPECT_EQ(roomLightRowOfMode(2, false), 1);
}

TEST(SettingsPageRulesTest, RefilledPopupsMarkTheRecommendedRowAndSelectTheValue)
{
    QWidget page;
    QComboBox roomLight(&page);
    roomLight.addItem(QStringLiteral("stale"));
    fillRoomLightRows(roomLight, true, 1, [](const QString& plain) { return plain == u"On"; }, words);
    ASSERT_EQ(roomLight.count(), 3);
    EXPECT_EQ(roomLight.itemText(0), QStringLiteral("Automatic"));
    EXPECT_EQ(roomLight.itemText(1), QStringLiteral("On - Recommended"));
    EXPECT_EQ(roomLight.itemText(2), QStringLiteral("Off"));
    EXPECT_EQ(roomLight.currentIndex(), 1);

    QComboBox grayBalance(&page);
    page.show();
    bool changedWhileShown = false;
    QObject::connect(&grayBalance, &QComboBox::currentIndexChanged,
                     [&] { changedWhileShown = changedWhileShown || !grayBalance.isHidden(); });
    fillGrayBalanceRows(grayBalance, 0, [](const QString& plain) { return plain == u"Faster"; }, words);
    EXPECT_EQ(grayBalance.itemText(0), QStringLiteral("Better"));
    EXPECT_EQ(grayBalance.itemText(1), QStringLiteral("Faster - Recommended"));
    EXPECT_EQ(grayBalance.currentIndex(), 2);
    EXPECT_FALSE(grayBalance.isHidden());
    EXPECT_FALSE(changedWhileShown);

    // A value outside the rows selects none.
    fillGrayBalanceRows(grayBalance, -1, [](const QString&) { return false; }, words);
    EXPECT_EQ(grayBalance.currentIndex(), -1);
    EXPECT_FALSE(changedWhileShown);
}

}  // namespace
}  // namespace zentyr::pages
