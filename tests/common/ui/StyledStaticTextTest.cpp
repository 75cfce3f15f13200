// The label with clickable links: which texts become links, which press and release open
// one, the scroll-bar strip and the borders, and that only web and mail links are handed on.
#include "common/ui/StyledStaticText.h"

#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace zentyr::ui {
namespace {

// Puts a label of 600 x 148 on the screen with openers that only record, so each test can press,
// move and release the mouse over chosen characters and then look at what was opened. Points are
// kept in the label's own coordinates and turned into the viewport's when an event is sent,
// because the viewport is what receives the mouse. The scroll bar starts switched off, so that no
// press falls to it until a test turns one on.
struct Label {
    Label()
    {
        text.setGeometry(0, 0, 600, 148);
        text.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        text.setOpeners([this](const QString& link) { web << link; }, [this](const QString& link) { mail << link; });
        text.show();
    }
    // The point whose hit-test position minus one is character i.
    QPoint onChar(int i) const
    {
        // A cursor position lies between characters, so i + 1 is the edge after character i. With
        // i = -1 it becomes 0, the very start, where no character comes before.
        QTextCursor cursor(text.document());
        cursor.setPosition(i + 1);
        return text.viewport()->mapTo(&text, text.cursorRect(cursor).center());
    }
    void press(QPoint at)
    {
        QTest::mousePress(text.viewport(), Qt::LeftButton, {}, text.viewport()->mapFrom(&text, at));
    }
    void release(QPoint at)
    {
        // Sent to the viewport even when the point is outside it, as Qt does: the widget that took
        // the press gets the release too.
        QTest::mouseRelease(text.viewport(), Qt::LeftButton, {}, text.viewport()->mapFrom(&text, at));
    }
    void click(int pressChar, QPoint releaseAt)
    {
        press(onChar(pressChar));
        release(releaseAt);
    }

    StyledStaticText text;
    QStringList web, mail;
};

TEST(StyledStaticText, LinksFoundAndStyled)
{
    struct Row {
        const char* name;
        QString text;
        QStringList links;  // each found where it is written, every time
    } rows[] = {
        {"trailing full stop taken in", "See https://a.example/x. Next", {"https://a.example/x."}},
        {"comma taken in", "Go to http://b.example/y, or not", {"http://b.example/y,"}},
        {"bracket taken in", "(see http://c.example/z)", {"http://c.example/z)"}},
        {"mailto whole", "Write mailto:help@example.com now", {"mailto:help@example.com"}},
        {"capitals", "HTTPS://CAPS.EXAMPLE/ shouts", {"HTTPS://CAPS.EXAMPLE/"}},
        {"ftp styled too", "ftp://files.example/f", {"ftp://files.example/f"}},
        {"the same link twice", "http://d.example/ and http://d.example/", {"http://d.example/", "http://d.example/"}},
        {"no scheme: plain", "javascript:alert(1) file:///etc/passwd www.example.com", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Label label;
        label.text.setPlainText("earlier text");
        // QTextEdit's setText is not virtual, so this runs the base's own function; the links must
        // be found even when the text arrives that way.
        static_cast<QTextEdit&>(label.text).setText(row.text);  // the base class's setter too
        qsizetype from = 0;
        int linkChars = 0;
        // Each search starts after the previous match. In the row with the same link twice, the
        // first is at 0 and the second at 22, and both count, 34 characters in all.
        for (const QString& link : row.links) {
            const qsizetype at = row.text.indexOf(link, from);
            ASSERT_GE(at, 0);
            EXPECT_EQ(label.text.linkAt(int(at)), link);
            EXPECT_EQ(label.text.linkAt(int(at + link.size() - 1)), link);
            from = at + link.size();
            linkChars += int(link.size());
        }
        // Counting over the whole text catches a plain character that is taken for part of a link,
        // which the checks above would not see.
        int found = 0;
        for (int i = 0; i < row.text.size(); ++i)
            found += label.text.linkAt(i).has_value();
        EXPECT_EQ(found, linkChars) << "plain text is never a link";
        EXPECT_EQ(label.text.textCursor().position(), row.text.size()) << "insertion point at the end";
    }
}

TEST(StyledStaticText, PressAndReleaseByTable)
{
    const QString text = "Notes: http://e.example/notes then plain words here";
    // The link covers characters 7 to 28, so 10 is inside it and 40 is the blank after "plain".
    const int onLink = 10, onPlain = 40;
    struct Row {
        const char* name;
        int pressChar;
        std::function<QPoint(const Label&)> release;
        QStringList opened;
    } rows[] = {
        {"press on the link, release elsewhere inside",
         onLink,
         [&](const Label& l) { return l.onChar(onPlain); },
         {"http://e.example/notes"}},
        {"press on text, release on the link", onPlain, [&](const Label& l) { return l.onChar(onLink); }, {}},
        {"press on the link, release outside",
         onLink,
         [](const Label& l) { return QPoint(l.text.width() + 5, 10); },
         {}},
        {"release on the left border", onLink, [](const Label&) { return QPoint(0, 10); }, {}},
        {"release on the top border", onLink, [](const Label&) { return QPoint(10, 0); }, {}},
        {"release on the right border", onLink, [](const Label& l) { return QPoint(l.text.width(), 10); }, {}},
        {"release on the bottom border", onLink, [](const Label& l) { return QPoint(10, l.text.height()); }, {}},
        {"hit at position 0: nothing", -1, [&](const Label& l) { return l.onChar(onLink); }, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Label label;
        label.text.setText(text);
        // The character under the press decides the link; the release only has to fall strictly
        // inside the label, anywhere. A point with x 0 or 600, or y 0 or 148, is on the border and
        // opens nothing.
        label.click(row.pressChar, row.release(label));
        EXPECT_EQ(label.web, row.opened);
        EXPECT_TRUE(label.mail.isEmpty());
    }
}

TEST(StyledStaticText, HoverColoursTheLinkOnly)
{
    Label label;
    label.text.setText("Notes: http://e.example/notes then plain words");
    const auto colourAt = [&](int i) {
        QTextCursor cursor(label.text.document());
        // charFormat describes the character before the cursor, so i + 1 reads character i.
        cursor.setPosition(i + 1);
        return cursor.charFormat().foreground().color();
    };
    QTest::mouseMove(label.text.viewport(), label.text.viewport()->mapFrom(&label.text, label.onChar(40)));
    EXPECT_NE(colourAt(40), label.text.URLColor) << "plain text never becomes a link";
    EXPECT_FALSE(label.text.linkAt(40));
    EXPECT_EQ(label.text.viewport()->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(label.text.viewport(), label.text.viewport()->mapFrom(&label.text, label.onChar(10)));
    EXPECT_EQ(colourAt(10), label.text.URLHoverColor);
    EXPECT_EQ(label.text.linkAt(10), "http://e.example/notes") << "still a link in the hover colour";
    EXPECT_EQ(label.text.viewport()->cursor().shape(), Qt::PointingHandCursor);
}

TEST(StyledStaticText, ScrollBarStripIsLeftToTheBar)
{
    Label label;
    const int width = label.text.width();
    struct Row {
        const char* name;
        Qt::ScrollBarPolicy bar;
        int x;
        bool taken;
    } rows[] = {
        {"with a bar, width - 19: the bar's", Qt::ScrollBarAlwaysOn, width - 19, false},
        {"with a bar, width - 20: the control's", Qt::ScrollBarAlwaysOn, width - 20, true},
        {"bar shown as needed counts as a bar", Qt::ScrollBarAsNeeded, width - 1, false},
        {"without a bar every press", Qt::ScrollBarAlwaysOff, width - 1, true},
    };
    // At a width of 600 the strip starts at 581: 580 is still the control's. The label has no text
    // yet, so the as-needed case goes by the policy and not by a bar being visible.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        label.text.setVerticalScrollBarPolicy(row.bar);
        EXPECT_EQ(label.text.takesPressAt({row.x, 10}), row.taken);
    }
    // A press left to the bar leaves no position behind: the release opens nothing.
    label.text.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    label.text.setText("http://f.example/");
    // The press at x 595 falls in the strip and the release on the link. Had the press been kept,
    // the release would open that link.
    label.press({width - 5, label.onChar(3).y()});
    label.release(label.onChar(3));
    EXPECT_TRUE(label.web.isEmpty());
}

TEST(StyledStaticText, OnlyWebAndMailLinksAreHandedOn)
{
    struct Row {
        const char* name;
        QString text;
        QStringList web, mail;
    } rows[] = {
        {"https to the browser", "https://g.example/", {"https://g.example/"}, {}},
        {"mailto to the mail call", "mailto:help@example.com", {}, {"mailto:help@example.com"}},
        {"ftp never opened", "ftp://files.example/f", {}, {}},
        {"javascript never opened", "javascript:alert(1)", {}, {}},
        {"file never opened", "file:///etc/passwd", {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Label label;
        label.text.setText(row.text);
        // Both characters lie in the address that starts the text, so only its kind decides. The
        // ftp one is styled as a link, yet neither opener runs for it.
        label.click(3, label.onChar(5));
        EXPECT_EQ(label.web, row.web);
        EXPECT_EQ(label.mail, row.mail);
    }
}

}  // namespace
}  // namespace zentyr::ui
