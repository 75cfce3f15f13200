// The OK/Cancel box: remembered answers, captions, roles and keys, growing to fit, deferred
// boxes, the title. Modal runs go through the real service and are answered from inside.
#include "common/ui/OKCancelDialog.h"
#include "common/store/prefs/Preferences.h"
#include "common/texts/TextLookup.h"
#include "common/ui/ErrorDisplay.h"
#include "common/ui/QtDialogService.h"
#include "common/ui/ScriptedDialogService.h"
#include "tests/common/ui/DialogFixture.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>

namespace zentyr::ui {
namespace {

using test::press;
using test::User;

// The preference entry for the remembered answer. box() and the tests that look into the
// preferences must use the same one.
constexpr const char* kKey = "dontShowAgain_IterativeGray";

// A request with both buttons and the tick box, which can be remembered under kKey. Tests take it
// and change the fields they are about.
ConfirmRequest box(const QString& message = "Move the window to the other display?")
{
    ConfirmRequest request;
    request.message = message;
    request.okCaption = "OK";
    request.cancelCaption = "Cancel";
    request.useDontShowAgain = true;
    request.suppressionKey = kKey;
    return request;
}

// Two services over the same preferences: the scripted one answers without a window, the real one
// runs the dialog. An answer stored through one is therefore seen by the other. Both services are
// built from the world, which has to stay declared before them.
class OKCancelDialogTest : public testing::Test {
protected:
    test::DialogWorld world;
    store::Preferences prefs{"Orvanta", "ZentyrCal", "Preferences.xml"};
    ScriptedDialogService scripted{world.context.build.texts};
    QtDialogService real{world.context, placerFor(world.placement)};
};

// Only a stored "true", in capitals or not, keeps the box from showing. The call then answers 1
// and leaves the entry as it was written, so "TRUE" stays "TRUE". Anything else shows the box, and
// OK without a tick stores "False".
TEST_F(OKCancelDialogTest, RememberedAnswers)
{
    struct Row {
        const char* name;
        const char* stored;  // nullptr: no entry
        const char* key;
        bool useBox;
        bool shown;
        const char* storedAfter;  // what the key holds after OK, unticked
    } rows[] = {
        {"stored true", "true", kKey, true, false, "true"},
        {"stored TRUE", "TRUE", kKey, true, false, "TRUE"},
        {"stored False", "False", kKey, true, true, "False"},
        {"no entry", nullptr, kKey, true, true, "False"},
        {"empty key", nullptr, "", true, true, ""},
        {"box not used: not read, stored False", "true", kKey, false, true, "False"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A null text becomes an empty value, which reads back the same as no entry.
        prefs.SetValue(kKey, row.stored ? QString::fromUtf8(row.stored) : QString(), true);
        ConfirmRequest request = box();
        request.suppressionKey = QString::fromUtf8(row.key);
        // With the box not used, the stored "true" is passed over and then overwritten with
        // "False". Sharing a key between requests with and without the box would thus undo an
        // earlier tick.
        request.useDontShowAgain = row.useBox;
        // The service keeps the requests of all rows, so the row's own count is the difference.
        const size_t before = scripted.shown().size();
        // Queued only for rows that show the box. An answer nobody took would wait in the queue
        // and be used by a later row.
        if (row.shown)
            scripted.enqueue(ScriptedAnswer::press("OK"));
        EXPECT_EQ(OKCancelDialog::DoModal(scripted, prefs, request), 1);
        EXPECT_EQ(scripted.shown().size() - before, row.shown ? 1u : 0u);
        // Looks at kKey even in the row with an empty key, where the entry must stay empty.
        EXPECT_EQ(prefs.GetValue(kKey), QString::fromUtf8(row.storedAfter));
        if (row.shown) {
            EXPECT_EQ(scripted.shown().back().checkBoxText.isEmpty(), !row.useBox);
        }
    }
    EXPECT_TRUE(scripted.problems().isEmpty()) << scripted.problems().join('\n').toStdString();
}

TEST_F(OKCancelDialogTest, ATickedBoxLeftWithCancelAnswersOkLaterWithoutShowing)
{
    // The label passes its click on to the tick box, so the test goes through the label and then
    // checks the box.
    User user([](QDialog& dialog) {
        auto& box = static_cast<OKCancelDialog&>(dialog);
        QTest::mouseClick(box.m_DontShowAgainLabel(), Qt::LeftButton, {}, QPoint(3, 5));  // ticks its box
        EXPECT_TRUE(box.m_DontShowAgain()->isChecked());
        box.m_Cancel()->click();
    });
    EXPECT_EQ(OKCancelDialog::DoModal(real, prefs, box()), 2);
    // The tick is stored whichever button ends the box. The stored value says only not to ask
    // again, not which answer was given, so the call after a Cancel comes back with 1.
    EXPECT_EQ(prefs.GetValue(kKey), "True");
    // No answer is queued here, so the 1 can only come from the stored tick.
    EXPECT_EQ(OKCancelDialog::DoModal(scripted, prefs, box()), 1);
    EXPECT_TRUE(scripted.shown().empty());
}

TEST_F(OKCancelDialogTest, CaptionsOkAndCancelInAnyCaseAreReplaced)
{
    // Needs the folder of compiled translations from the environment. German is used because its
    // word for Cancel differs from the English one, so a replaced caption can be told from one
    // left alone.
    texts::setTranslations(qEnvironmentVariable("ZENTYR_TEST_QM_DIR"), QStringLiteral("zentyrcal"));
    ASSERT_TRUE(texts::setInterfaceLanguage("de").ok());
    struct Row {
        const char* given;  // as OK and as Cancel caption
        const char* okShown;
        const char* cancelShown;
    } rows[] = {
        {"ok", "OK", "ok"},
        {"OK", "OK", "OK"},
        {"okay", "okay", "okay"},
        {"cancel", "cancel", "Abbrechen"},
        {"CaNcEl", "CaNcEl", "Abbrechen"},
        {"Cancel it", "Cancel it", "Cancel it"},
        {"Yes", "Yes", "Yes"},
        {"", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.given);
        ConfirmRequest request = box();
        // The same text goes to both buttons to show that each replaces only its own word: "ok"
        // becomes "OK" on the first and stays "ok" on the second. The whole caption has to match,
        // so "okay" and "Cancel it" are left as given, and an empty caption stays empty.
        request.okCaption = request.cancelCaption = QString::fromUtf8(row.given);
        OKCancelDialog dialog(world.context);
        // The dialog is only filled, not run, which is enough to read its captions.
        dialog.fill(real.toRequest(request));
        EXPECT_EQ(dialog.m_OK()->text(), QString::fromUtf8(row.okShown));
        EXPECT_EQ(dialog.m_Cancel()->text(), QString::fromUtf8(row.cancelShown));
    }
    // Language and translations hold for the whole process, so they are put back for the tests
    // that follow.
    ASSERT_TRUE(texts::setInterfaceLanguage("en").ok());
    texts::setTranslations(QString(), QString());
}

// Only a default of 2 makes Cancel the button for Return and puts it first in the tab order; 0, 1,
// 3 and -1 all come out as OK. Escape answers 2 as long as Cancel is shown. Without Cancel it
// answers 1, the same as Return.
TEST_F(OKCancelDialogTest, DefaultButtonRolesAndKeys)
{
    struct Row {
        int defaultButton;
        bool showCancel;
        int onReturn, onEscape;
        const char* firstInTabOrder;
    } rows[] = {
        {0, true, 1, 2, "m_OK"},  {1, true, 1, 2, "m_OK"},     {3, true, 1, 2, "m_OK"},
        {-1, true, 1, 2, "m_OK"}, {2, true, 2, 2, "m_Cancel"}, {1, false, 1, 1, "m_OK"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "default " << row.defaultButton << (row.showCancel ? "" : ", no Cancel"));
        ConfirmRequest request = box();
        // No tick box and no key, so no run depends on what an earlier one stored.
        request.useDontShowAgain = false;
        request.suppressionKey.clear();
        request.defaultButton = row.defaultButton;
        request.showCancel = row.showCancel;
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            QString first;
            bool cancelShown = true;
            User user([&](QDialog& dialog) {
                auto& shown = static_cast<OKCancelDialog&>(dialog);
                // Follows the focus chain on from the tick box, which is not used here, and skips
                // what Tab cannot reach or what is hidden. The first control left is where Tab
                // begins among the buttons.
                QWidget* next = shown.m_DontShowAgain()->nextInFocusChain();
                while (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisibleTo(&shown))
                    next = next->nextInFocusChain();
                first = next->objectName();
                cancelShown = shown.m_Cancel()->isVisibleTo(&shown);
                // Comes last, because the key ends the dialog and its controls must be read before
                // that.
                press(dialog, key);
            });
            EXPECT_EQ(OKCancelDialog::DoModal(real, prefs, request),
                      key == Qt::Key_Return ? row.onReturn : row.onEscape);
            EXPECT_EQ(first, QString::fromUtf8(row.firstInTabOrder));
            EXPECT_EQ(cancelShown, row.showCancel);
        }
    }
}

// The message has 208 pixels in the laid-out 280. Text up to that height leaves the window alone;
// taller text makes it the measured height plus 88. A text measuring 600 gives a window of 688 and
// a label of 688 - 72 = 616.
TEST_F(OKCancelDialogTest, GrowsToFitItsMessageKeepingItsTopAndNeverShrinks)
{
    struct Row {
        const char* name;
        int lines;
    } rows[] = {{"fits 208 pixels", 2}, {"longer", 40}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QStringList lines;
        for (int i = 0; i < row.lines; ++i)
            lines << QStringLiteral("Line %1 of the message").arg(i);
        const QString message = lines.join('\n');
        // Values no window can have, so the comparisons after the run fail if the callback was not
        // reached.
        int top = -1, height = -1, labelHeight = -1, heightAfterMove = -1, width = -1;
        int expected = 280;
        User user([&](QDialog& dialog) {
            auto& shown = static_cast<OKCancelDialog&>(dialog);
            // Taken before the first paint, when the window has not grown yet, to compare with its
            // place afterwards.
            top = shown.y();
            QTest::qWait(50);  // painted, size checked
            const QFontMetrics metrics(shown.m_Message()->font());
            // Measured with the label's own font, so the expected height follows the fonts of the
            // machine. The rectangle is 423 wide for the wrapping and far taller than any message
            // here, so that only the width limits the text.
            const int measured = metrics.boundingRect(QRect(0, 0, 423, 1 << 20), Qt::TextWordWrap, message).height();
            if (measured > 208)
                expected = measured + 88;
            height = shown.height();
            width = shown.width();
            labelHeight = shown.m_Message()->height();
            EXPECT_EQ(shown.y(), top);
            // A move: the size is checked again at the next paint, and stays.
            shown.DoWindowsWindowMovedMouseUp();
            shown.update();
            QTest::qWait(50);
            heightAfterMove = shown.height();
            shown.m_OK()->click();
        });
        ConfirmRequest request = box(message);
        // Names the display, so that the top can be worked out from its rectangle below.
        request.display = test::kLeftDisplay;
        request.placement = 1;
        EXPECT_EQ(OKCancelDialog::DoModal(real, prefs, request), 1);
        EXPECT_EQ(width, 540);
        EXPECT_EQ(height, expected);
        EXPECT_EQ(labelHeight, expected - 72);  // 14 from the top, 58 from the bottom
        EXPECT_EQ(heightAfterMove, expected);
        // Centred on the left display at the laid-out 280 pixels.
        EXPECT_EQ(top, test::kLeftRect.top() + (test::kLeftRect.height() - 280) / 2);
    }
}

// Both boxes are deferred, and the second opens while the first is still running, so its modal run
// is nested in the first's. The inner run has to end before the outer one can return, which is why
// the second box is answered first.
TEST_F(OKCancelDialogTest, DeferredBoxesBothShowTheLaterOnTop)
{
    // These pointers turn null when a dialog is destroyed. The wait below uses that to learn that
    // both boxes are gone.
    QList<QPointer<QDialog>> opened;
    bool laterOnTop = false;
    real.setObserver([&](QWidget& dialog, DialogKind) {
        opened << qobject_cast<QDialog*>(&dialog);
        if (opened.size() == 2) {
            // The second opened inside the first's modal run: on top of it.
            laterOnTop = opened[0] && opened[0]->isVisible() && QApplication::activeModalWidget() == opened[1];
            static_cast<OKCancelDialog*>(opened[1].data())->m_OK()->click();
            // Put off to the event loop, so the second box is finished with before the first is
            // answered. Naming the first dialog as context drops the call if it is gone by then.
            QTimer::singleShot(0, opened[0],
                               [first = opened[0]] { static_cast<OKCancelDialog*>(first.data())->m_OK()->click(); });
        }
    });
    ConfirmRequest first = box("First notice");
    first.showCancel = false;
    // Each box has its own key, so neither can silence the other and the stored answers can be
    // checked one by one.
    first.suppressionKey = "dontShowAgain_First";
    ConfirmRequest second = box("Second notice");
    second.showCancel = false;
    second.suppressionKey = "dontShowAgain_Second";
    QElapsedTimer clock;
    clock.start();
    OKCancelDialog::DoTimer(real, prefs, first);
    // Keeps the event loop going for 100 ms between the two calls, so they are made at different
    // times.
    QTest::qWait(100);
    OKCancelDialog::DoTimer(real, prefs, second);
    // DoTimer returns at once, and the boxes come up only while the event loop runs, which this
    // wait provides for up to 3 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened.size() == 2 && !opened[0] && !opened[1]; }, 3000));
    ASSERT_EQ(opened.size(), 2);
    // Counted from before the first call and including the 100 ms between them, so boxes shown
    // without a delay would fail here.
    EXPECT_GE(clock.elapsed(), 350);
    EXPECT_TRUE(laterOnTop);
    EXPECT_EQ(prefs.GetValue("dontShowAgain_First"), "False");
    EXPECT_EQ(prefs.GetValue("dontShowAgain_Second"), "False");
}

TEST_F(OKCancelDialogTest, ClosedWithoutAButtonAnswersZeroAndStoresNothing)
{
    User user([](QDialog& dialog) { dialog.reject(); });  // the application quitting under it
    // 0 is neither of the button codes 1 and 2, so a caller can tell that nothing was answered. No
    // "False" is written either, which an unticked OK would leave behind.
    EXPECT_EQ(OKCancelDialog::DoModal(real, prefs, box()), 0);
    EXPECT_EQ(prefs.GetValue(kKey), "");
}

TEST_F(OKCancelDialogTest, TitleIsTheNamePlusUnlessLevelZeroAndTheVersion)
{
    // Kept and put back at the end, as both belong to the whole process. The loop uses EXPECT, so
    // a wrong title does not skip putting them back.
    const QString name = QCoreApplication::applicationName(), version = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationName("ZentyrCal");
    QCoreApplication::setApplicationVersion("5.4");
    for (const auto& [level, title] :
         {std::pair{0, "ZentyrCal 5.4"}, std::pair{1, "ZentyrCal+ 5.4"}, std::pair{2, "ZentyrCal+ 5.4"}}) {
        // Set before the dialog is built, because the title is read right after construction.
        // Level 0 gives the plain name, 1 and 2 both add the plus sign.
        world.level = level;
        OKCancelDialog dialog(world.context);
        EXPECT_EQ(dialog.windowTitle(), title);
    }
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setApplicationVersion(version);
}

}  // namespace
}  // namespace zentyr::ui
