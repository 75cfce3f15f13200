// The first start's prompts, offscreen: the automatic-update prompt's table, its paint, its
// title, the two answers as the preferences file holds them, and the keys that answer nothing;
// the share-information prompt as the same window with its taller question.
#include "common/net/windows/FirstRunPrompt.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/store/prefs/XmlPreferences.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/DialogKeys.h"
#include "tests/common/net/RunningVersion.h"
#include "tests/common/net/UpdateWindowWorld.h"

#include <QDomDocument>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace zentyr::net {
namespace {

class UpdatePromptTest : public testing::Test {
protected:
    UpdatePromptTest() { preferences.SetValue("SU_Check", QStringLiteral("unanswered"), true); }
    // The key as the file holds it, read with an XML parser of its own.
    QString inFile(const QString& key = "SU_Check")
    {
        QFile file(preferences.filePath());
        QDomDocument document;
        if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
            return "unreadable";
        return document.documentElement().firstChildElement(key).text();
    }

    test::RunningZentyrCal running;
    test::UpdateWindowWorld world;
    store::XmlPreferences preferences{store::kCompanyFolder, "ZentyrCal", store::kPreferencesFileName};
    SoftwareUpdatePrompt prompt{world.context, preferences};
};

TEST_F(UpdatePromptTest, AsLaidOut)
{
    EXPECT_EQ(prompt.size(), QSize(600, 300));
    EXPECT_EQ(prompt.minimumSize(), prompt.maximumSize()) << "not resizable";
    EXPECT_FALSE(prompt.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(prompt.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(prompt.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_NE(prompt.windowModality(), Qt::NonModal);
    EXPECT_EQ(prompt.windowTitle(), "ZentyrCal 6.2");
    EXPECT_EQ(prompt.Canvas1()->geometry(), QRect(20, 26, 64, 64));
    EXPECT_FALSE(prompt.Canvas1()->backdrop().isNull());
    EXPECT_EQ(prompt.m_Text()->geometry(), QRect(96, 26, 484, 40));
    EXPECT_EQ(prompt.m_Text()->text(), "Would you like the application to automatically check for software updates?");
    EXPECT_EQ(prompt.PB_OK()->geometry(), QRect(492, 80, 88, 22));
    EXPECT_EQ(prompt.PB_OK()->text(), "Yes");
    EXPECT_EQ(prompt.PB_Cancel2()->geometry(), QRect(392, 80, 88, 22));
    EXPECT_EQ(prompt.PB_Cancel2()->text(), "No");
    EXPECT_EQ(prompt.Separator1()->geometry(), QRect(20, 183, 560, 5));
    EXPECT_EQ(prompt.m_Text1()->geometry(), QRect(20, 200, 560, 80));
    EXPECT_TRUE(prompt.m_Text1()->text().startsWith("You can change this setting at any time in the Preferences"));
    for (QLabel* label : {prompt.m_Text(), prompt.m_Text1()})
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0x9A, 0x9A, 0x9A));
    for (QPushButton* button : {prompt.PB_OK(), prompt.PB_Cancel2()}) {
        EXPECT_FALSE(ui::builder::hasButtonRole(*button, ui::builder::ButtonRole::Default));
        EXPECT_FALSE(ui::builder::hasButtonRole(*button, ui::builder::ButtonRole::Cancel));
    }
    EXPECT_FALSE(prompt.autoFillBackground()) << "the declared background is off";
    prompt.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&prompt));
    EXPECT_EQ(prompt.focusWidget(), prompt.PB_OK()) << "Yes comes first";
    EXPECT_EQ(prompt.PB_OK()->nextInFocusChain(), prompt.PB_Cancel2());
    const QPoint offCentre =
        prompt.geometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 4) << "centred on the main screen";
    prompt.close();
}

// The catalogue's line breaks are carriage returns; the labels show them as lines, so the blank
// line between the two sentences of the lower text stays.
TEST_F(UpdatePromptTest, BothPromptsShowTheBlankLineOfTheirLowerText)
{
    ShareInformationPrompt share(world.context, preferences);
    const struct {
        const char* name;
        FirstRunPrompt& prompt;
        const char* lower;
    } cases[] = {
        {"automatic update", prompt,
         "You can change this setting at any time in the Preferences dialog.\n\n"
         "You may also check for updates manually from the application menu."},
        {"share information", share,
         "You can change this setting at any time in the Preferences dialog.\n\n"
         "No personal information will be transferred and the data will only be used to improve Orvanta "
         "Zentyr products."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.prompt.m_Text1()->text(), c.lower);
        EXPECT_FALSE(c.prompt.m_Text()->text().contains('\r'));
    }
}

TEST_F(UpdatePromptTest, PaintCoversTheLastColumnAndRow)
{
    const QImage shot = prompt.grab().toImage();
    for (const QPoint at : {QPoint(0, 0), QPoint(599, 0), QPoint(0, 299), QPoint(599, 299), QPoint(300, 150)})
        EXPECT_EQ(shot.pixelColor(at), QColor(0x2F, 0x2F, 0x2F)) << at.x() << "," << at.y();
}

TEST_F(UpdatePromptTest, TheTitleKeepsTheNamesBlanks)
{
    QCoreApplication::setApplicationName("Zentyr Cal Pro");
    SoftwareUpdatePrompt named(world.context, preferences);
    EXPECT_EQ(named.windowTitle(), "Zentyr Cal Pro 6.2");
}

TEST_F(UpdatePromptTest, EachAnswerIsWrittenAtOnceAndCloses)
{
    for (const bool yes : {true, false}) {
        SoftwareUpdatePrompt asked(world.context, preferences);
        asked.show();
        (yes ? asked.PB_OK() : asked.PB_Cancel2())->click();
        EXPECT_EQ(inFile(), yes ? "True" : "False");
        EXPECT_FALSE(asked.isVisible());
    }
}

TEST_F(UpdatePromptTest, NoKeyAnswersIt)
{
    prompt.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&prompt));
    for (const char* key : {"\r", "\x03", "\x1b"})
        EXPECT_FALSE(prompt.Event_KeyDown(0, QString::fromLatin1(key))) << int(key[0]);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(prompt.focusWidget(), key);
        EXPECT_TRUE(prompt.isVisible()) << key;
    }
    EXPECT_EQ(inFile(), "unanswered");
    prompt.close();
    EXPECT_EQ(inFile(), "unanswered") << "closed without an answer";
}

TEST_F(UpdatePromptTest, TheShareInformationPromptIsTheSameWindowWithATallerQuestion)
{
    preferences.SetValue("shareInformation", QStringLiteral("unanswered"), true);
    ShareInformationPrompt share(world.context, preferences);
    EXPECT_EQ(share.size(), prompt.size());
    EXPECT_EQ(share.windowTitle(), prompt.windowTitle());
    EXPECT_EQ(share.m_Text()->geometry(), QRect(96, 26, 484, 60)) << "room for two lines";
    const std::pair<QWidget*, QWidget*> same[] = {{share.Canvas1(), prompt.Canvas1()},
                                                  {share.PB_OK(), prompt.PB_OK()},
                                                  {share.PB_Cancel2(), prompt.PB_Cancel2()},
                                                  {share.Separator1(), prompt.Separator1()},
                                                  {share.m_Text1(), prompt.m_Text1()}};
    for (const auto& [shared, update] : same)
        EXPECT_EQ(shared->geometry(), update->geometry()) << shared->objectName().toStdString();
    EXPECT_TRUE(share.m_Text()->text().startsWith("Are you willing to share calibration data"));
    EXPECT_FALSE(share.m_Text1()->text().isEmpty());
    EXPECT_EQ(share.PB_OK()->text(), "Yes");
    EXPECT_EQ(share.PB_Cancel2()->text(), "No");

    share.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&share));
    EXPECT_EQ(share.m_Text()->height(), 60) << "kept when it opens";
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(share.focusWidget(), key);
        EXPECT_TRUE(share.isVisible()) << key;
    }
    EXPECT_EQ(inFile("shareInformation"), "unanswered") << "no key answers it";
    share.close();
    for (const bool yes : {true, false}) {
        ShareInformationPrompt asked(world.context, preferences);
        asked.show();
        (yes ? asked.PB_OK() : asked.PB_Cancel2())->click();
        EXPECT_EQ(inFile("shareInformation"), yes ? "True" : "False");
        EXPECT_FALSE(asked.isVisible());
    }
    EXPECT_EQ(inFile(), "unanswered") << "the update prompt's key untouched";
}

}  // namespace
}  // namespace zentyr::net
