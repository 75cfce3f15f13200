// The key state the programs poll: the application's record of presses and releases (the
// source without X11, as under the offscreen platform), and the process-wide choice with a
// fake installed in its place.
#include "platform/system/KeyState.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>

#include <gtest/gtest.h>

namespace zentyr::system {
namespace {

void send(QObject& target, QEvent::Type type, int key, bool autoRepeat = false)
{
    // The event carries no text and no modifiers, so the key code and the repeat flag are all
    // there is to go by. sendEvent() delivers before it returns, which lets the tests read the
    // state on the next line.
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(&target, &event);
}

TEST(KeyStateTest, TheRecordFollowsPressesAndReleasesOfTheThreeKeysOnly)
{
    RecordedKeyState keys;
    // A bare QObject does nothing with key events, so a recorded key was noticed on the way to the
    // receiver and not by it.
    QObject anyReceiver;
    const struct {
        const char* name;
        int qtKey;
        Key key;
    } rows[] = {{"Shift", Qt::Key_Shift, Key::Shift},
                {"space", Qt::Key_Space, Key::Space},
                {"Ctrl", Qt::Key_Control, Key::Control}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(keys.isDown(row.key));
        send(anyReceiver, QEvent::KeyPress, row.qtKey);
        EXPECT_TRUE(keys.isDown(row.key));
        // X11 can report a held key as repeated pairs of release and press. Taking such a release
        // as real would make the key seem to go up while the finger is still on it.
        send(anyReceiver, QEvent::KeyRelease, row.qtKey, true);
        EXPECT_TRUE(keys.isDown(row.key)) << "an auto-repeat release is no release";
        send(anyReceiver, QEvent::KeyRelease, row.qtKey);
        EXPECT_FALSE(keys.isDown(row.key));
    }
    // Keys outside the record must neither be mistaken for one of the three nor change their
    // state.
    send(anyReceiver, QEvent::KeyPress, Qt::Key_Alt);
    send(anyReceiver, QEvent::KeyPress, Qt::Key_A);
    for (const auto& row : rows)
        EXPECT_FALSE(keys.isDown(row.key)) << row.name;
}

TEST(KeyStateTest, LeavingTheActiveStateForgetsHeldKeys)
{
    RecordedKeyState keys;
    QObject anyReceiver;
    send(anyReceiver, QEvent::KeyPress, Qt::Key_Control);
    send(anyReceiver, QEvent::KeyPress, Qt::Key_Shift);
    ASSERT_TRUE(keys.isDown(Key::Control));
    // The release happens in another program's window and never reaches this one.
    QEvent deactivated(QEvent::ApplicationDeactivate);
    // Sent to the application object, which is where Qt announces that the program is no longer
    // the active one.
    QCoreApplication::sendEvent(QCoreApplication::instance(), &deactivated);
    EXPECT_FALSE(keys.isDown(Key::Control));
    EXPECT_FALSE(keys.isDown(Key::Shift));
}

TEST(KeyStateTest, TheProcessStateIsTheRecordWithoutX11AndAnInstalledFakeWhileInstalled)
{
    QObject anyReceiver;
    EXPECT_FALSE(processKeyState().isDown(Key::Control)) << "no X server: never down";
    send(anyReceiver, QEvent::KeyPress, Qt::Key_Control);
    EXPECT_TRUE(processKeyState().isDown(Key::Control));

    auto fake = std::make_shared<ManualKeyState>();
    // The test keeps its own pointer to the fake, so it can go on changing keys after the
    // installation.
    installProcessKeyState(fake);
    // Control is still down in the platform's record, so the false answer can come only from the
    // fake.
    EXPECT_FALSE(processKeyState().isDown(Key::Control));
    fake->setDown(Key::Space, true);
    EXPECT_TRUE(processKeyState().isDown(Key::Space));

    // Null takes the fake away and brings the platform's record back, with the Control press from
    // before.
    installProcessKeyState(nullptr);
    EXPECT_TRUE(processKeyState().isDown(Key::Control)) << "the platform's record went on meanwhile";
    // The state is shared by the whole process, so the key is let go here and does not stay down
    // for a later test.
    send(anyReceiver, QEvent::KeyRelease, Qt::Key_Control);
    EXPECT_FALSE(processKeyState().isDown(Key::Control));
}

}  // namespace
}  // namespace zentyr::system
