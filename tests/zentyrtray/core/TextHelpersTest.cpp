// Name cleaning, bullets, hidden line feeds, the model name swap, prompts and ticks.
#include "tests/zentyrtray/core/TrayFixture.h"

#include <QLabel>

using namespace zentyr;
using namespace zentyr::test;

class TextHelpersTest : public TrayFixture {
protected:
    std::unique_ptr<tray::UtilityApp> app = makeApp();
};

// Each call removes one kind of character, and the result says whether it removed anything.
// "a/b:c" needs two calls to become "abc", and the third returns false, so one call is not enough
// for a name with both.
TEST_F(TextHelpersTest, StripIllegalCharsTakesSlashesFirstThenColons)
{
    QString name = "a/b:c";
    EXPECT_TRUE(app->text().DoStripIllegalChars(name));
    EXPECT_EQ(name, "ab:c");
    EXPECT_TRUE(app->text().DoStripIllegalChars(name));
    EXPECT_EQ(name, "abc");
    EXPECT_FALSE(app->text().DoStripIllegalChars(name));
    EXPECT_EQ(name, "abc");
}

TEST_F(TextHelpersTest, FixNameMatchesWithoutRegardToCase)
{
    QString name = "MyXdisplayxName";
    // One call takes out both the capital and the small x. A character that does not occur gives
    // false and leaves the name alone.
    EXPECT_TRUE(app->text().DoFixNameForChar(name, "x"));
    EXPECT_EQ(name, "MydisplayName");
    EXPECT_FALSE(app->text().DoFixNameForChar(name, "q"));
    EXPECT_EQ(name, "MydisplayName");
}

TEST_F(TextHelpersTest, BulletsAndLineFeeds)
{
    QLabel label("* word");
    app->text().ReplaceBullets(label);
    EXPECT_EQ(label.text(), QString::fromUtf8("\u2022 word"));
    // Only the line feed is swapped, for character 1, so RestoreLineFeeds can bring back the exact
    // text, carriage return included.
    const QString hidden = app->text().ReplaceLineFeeds("a\r\nb");
    EXPECT_EQ(hidden, QString("a\r") + QChar(1) + "b") << "a carriage return stays";
    EXPECT_EQ(app->text().RestoreLineFeeds(hidden), "a\r\nb");
}

TEST_F(TextHelpersTest, ModelNameSwap)
{
    QString text = "Connect your ZentyrD now";
    EXPECT_TRUE(tray::TextHelpers::LoadHelpStringScanAndUpdate(text));
    EXPECT_EQ(text, "Connect your ZentyrC now");
    text = "Plug in the ZentyrD";
    EXPECT_TRUE(tray::TextHelpers::LoadHelpStringScanAndUpdate(text));
    EXPECT_EQ(text, "Plug in the ZentyrC");
    // The swap respects case: the lower-case name is left alone, and the result is false because
    // nothing was replaced.
    text = "Connect your zentyrd now";
    EXPECT_FALSE(tray::TextHelpers::LoadHelpStringScanAndUpdate(text));
    EXPECT_EQ(text, "Connect your zentyrd now");
}

// Both prompts return true for Cancel and false for OK, so true means the user backed out.
// Scripted answers are used up in the order they were queued, one for each prompt.
TEST_F(TextHelpersTest, PromptsWithTheTraysCaptions)
{
    // Text is typed before Cancel to show that neither it nor the proposed reply survives.
    dialogs.enqueue(ui::ScriptedAnswer::press("Cancel").typing("typed"));
    QString reply = "proposed";
    EXPECT_TRUE(app->DoTextPromptWithReply("Name?", reply, true, 0));
    EXPECT_EQ(reply, "") << "a cancelled prompt leaves no reply, whatever was proposed";

    dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    EXPECT_FALSE(app->DoTextPrompt("Sure?", false, -1));
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].buttons, QStringList({"Cancel", "OK"}));
    EXPECT_EQ(dialogs.shown()[0].defaultText, "proposed");
    EXPECT_FALSE(dialogs.shown()[1].textField) << "no reply field without a proposed reply";
    EXPECT_EQ(dialogs.shown()[1].placement, 0) << "a negative screen index asks for no centring";
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("; ").toStdString();
}

TEST_F(TextHelpersTest, TicksGrowBy60EachSecondOfTheClock)
{
    const int32_t start = app->TickCount();
    clock->advance(std::chrono::seconds(1));
    EXPECT_EQ(app->TickCount(), start + 60);
    // 2.5 seconds add 150 ticks to the earlier 60, hence 210. The half second counts for 30, so
    // the time is not cut to whole seconds first.
    clock->advance(std::chrono::milliseconds(2500));
    EXPECT_EQ(app->TickCount(), start + 210);
}

// The values read as alpha, red, green, blue. All four background colours are the same opaque dark
// grey, and the text is a shade off pure white, with green and blue at FE.
TEST_F(TextHelpersTest, WindowColours)
{
    for (const QColor& colour :
         {tray::TextHelpers::GetCustomBackColor(), tray::TextHelpers::GetCustomLighterRectColor(),
          tray::TextHelpers::GetCustomLighterUIBackColor(), tray::TextHelpers::GetCustomRectColor()})
        EXPECT_EQ(colour.rgba(), 0xFF2F2F2Fu);
    EXPECT_EQ(tray::TextHelpers::GetCustomTextColor().rgba(), 0xFFFFFEFEu);
}
