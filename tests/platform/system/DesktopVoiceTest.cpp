// The desktop's sounds and speech heard on a private PulseAudio's null sink.
#include <gio/gio.h>

#include "tests/support/DesktopSounds.h"
#include "tests/support/PulseSession.h"
#include "tests/support/TempHome.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>

namespace zentyr::system {
namespace {

constexpr qint64 kAtOnceMs = 150;  // a call that waited for the sound, or for a service, takes longer

std::unique_ptr<DesktopSystemServices> services() { return test::desktopSounds(); }

QString endReading() { return test::binPath("Support/Resources/EndReading.wav"); }

// The expansion ends without a semicolon, so the one written after the macro call closes it. The
// argument appears three times in the expansion; pass a plain variable, not an expression that
// builds a session.
#define REQUIRE_PULSE(pulse)                                                                                           \
    if (!(pulse).available())                                                                                          \
    ZENTYR_MISSING_TOOL((pulse).missingTool(), (pulse).problem().toStdString())

void requireSpeech()
{
    // The program and its voice module are checked apart, so the message names the one that is
    // absent.
    if (!test::onPath("speech-dispatcher"))
        ZENTYR_MISSING_TOOL(test::rig::speechDispatcher, "it is not installed");
    if (!QFile::exists("/usr/lib/speech-dispatcher-modules/sd_espeak-ng"))
        ZENTYR_MISSING_TOOL(test::rig::espeakModule, "speech-dispatcher has no voice");
}

// The desktop's event-sound switch (GNOME's key; this binary runs on GSettings' memory backend).
class EventSoundSwitch {
public:
    EventSoundSwitch()
    {
        // g_settings_new() aborts the program when a schema is not installed, so the schema is
        // looked up first. The default source itself is null when no schemas are found, which
        // leaves m_settings null and available() false.
        GSettingsSchemaSource* source = g_settings_schema_source_get_default();
        if (GSettingsSchema* schema =
                source ? g_settings_schema_source_lookup(source, "org.gnome.desktop.sound", TRUE) : nullptr) {
            m_settings = g_settings_new_full(schema, nullptr, nullptr);
            // The settings object keeps its own reference to the schema, so the one from the
            // lookup is given back here.
            g_settings_schema_unref(schema);
        }
    }
    ~EventSoundSwitch()
    {
        if (m_settings) {
            // Puts the key back to its default before the object goes, so a test that runs later
            // in this process does not inherit the switch.
            g_settings_reset(m_settings, "event-sounds");
            g_object_unref(m_settings);
        }
    }
    bool available() const { return m_settings != nullptr; }
    // Needs available() to be true: GSettings does not accept a null object.
    void set(bool on) { g_settings_set_boolean(m_settings, "event-sounds", on); }

private:
    GSettings* m_settings = nullptr;
};

TEST(DesktopVoiceTest, TheEndOfReadingSoundIsHeardOnceAndTheCallDoesNotWaitForIt)
{
    // Declared before the services, so it is destroyed after them and the private server outlives
    // what plays on it.
    test::PulseSession pulse;
    REQUIRE_PULSE(pulse);
    ASSERT_TRUE(QFile::exists(endReading())) << "scripts/make-sounds.sh makes it";
    auto desktop = services();
    // Recording starts before the sound is asked for, so its first samples are in the measurement.
    ASSERT_TRUE(pulse.startRecording());
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(desktop->playSound(endReading()));
    // The sound lasts about 420 ms, so a call that played it through could not come back within
    // the 150 ms allowed.
    EXPECT_LT(timer.elapsed(), kAtOnceMs);
    const auto heard = pulse.stopRecording();
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->bursts, 1);
    // Accepts 0.32 to 0.52 seconds of sound.
    EXPECT_NEAR(heard->soundSeconds, 0.42, 0.1) << "the whole sound, not a cut-off start";
}

TEST(DesktopVoiceTest, WithTheDesktopsEventSoundsOffNothingIsHeard)
{
    test::PulseSession pulse;
    REQUIRE_PULSE(pulse);
    EventSoundSwitch eventSounds;
    if (!eventSounds.available())
        ZENTYR_MISSING_TOOL((test::RigTool{"GNOME's sound settings schema", "gsettings-desktop-schemas"}), "");
    auto desktop = services();
    // The same services object plays with the switch off and then on. A value read once and kept,
    // at construction or at the first sound, would fail one half of this test.
    eventSounds.set(false);
    ASSERT_TRUE(pulse.startRecording());
    ASSERT_TRUE(desktop->playSound(endReading()));
    const auto off = pulse.stopRecording();
    ASSERT_TRUE(off);
    EXPECT_EQ(off->bursts, 0);

    eventSounds.set(true);
    ASSERT_TRUE(pulse.startRecording());
    ASSERT_TRUE(desktop->playSound(endReading()));
    const auto on = pulse.stopRecording();
    ASSERT_TRUE(on);
    EXPECT_EQ(on->bursts, 1) << "the switch is read at each sound";
}

TEST(DesktopVoiceTest, ATextIsSpokenThroughSpeechDispatcherWithoutWaitingOrCuttingOffTheOneBefore)
{
    test::PulseSession pulse;
    REQUIRE_PULSE(pulse);
    requireSpeech();
    auto desktop = services();
    ASSERT_TRUE(pulse.startRecording());
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(desktop->speak("Certification had to wait"));
    EXPECT_LT(timer.elapsed(), kAtOnceMs) << "speech-dispatcher starts on first use, off this thread";
    // Spoken words have shorter pauses between them than this; two texts in a row too.
    const int afterTheText = 1500;
    // A pause inside the text must not end the recording, so the silence asked for is longer than
    // the pauses between words.
    const auto once = pulse.stopRecordingOnceSaid(afterTheText);
    ASSERT_TRUE(once);
    // Pauses between words can split one text into several bursts, so only a lower bound holds
    // here, unlike the single burst of the sound file.
    EXPECT_GE(once->bursts, 1);
    EXPECT_GT(once->soundSeconds, 0.5);

    // As the timer gate speaks its word and then its wait text: the second waits for the first.
    ASSERT_TRUE(pulse.startRecording());
    ASSERT_TRUE(desktop->speak("Certification had to wait"));
    // The second text must arrive while the first is still being spoken. Without this wait it
    // could come before the first had begun, and the test would not show that a running text is
    // left alone.
    ASSERT_TRUE(pulse.waitForSound()) << "the first is being spoken";
    ASSERT_TRUE(desktop->speak("Certification had to wait"));
    const auto twice = pulse.stopRecordingOnceSaid(afterTheText);
    ASSERT_TRUE(twice);
    // If one text gives 1.6 s of sound, the two together must give more than 2.72 s. A first text
    // cut off early leaves little more than the 1.6 s of the second.
    EXPECT_GT(twice->soundSeconds, 1.7 * once->soundSeconds) << "both said whole";
}

TEST(DesktopVoiceTest, ASoundServerThatStoppedAnsweringDoesNotHoldTheEnd)
{
    test::PulseSession pulse;
    REQUIRE_PULSE(pulse);
    auto desktop = services();
    ASSERT_TRUE(pulse.startRecording());
    // A first sound played to its end makes the connection, so that the freeze below hits a server
    // already in use and not one still being reached.
    ASSERT_TRUE(desktop->playSound(endReading()));
    const auto heard = pulse.stopRecording();
    ASSERT_TRUE(heard);
    ASSERT_EQ(heard->bursts, 1) << "connected to the server before it stops";

    pulse.freeze(true);
    QElapsedTimer timer;
    timer.start();
    // True here means that the request was taken, not that the sound was heard: the server is
    // frozen and cannot play it.
    EXPECT_TRUE(desktop->playSound(endReading()));
    EXPECT_LT(timer.elapsed(), kAtOnceMs);
    QThread::msleep(300);  // the worker waits on the stopped server
    timer.restart();
    // Destroys the services now instead of at the end of the test, so the timer measures their
    // destructor alone.
    desktop.reset();
    // A server's own time-out is several seconds; the end gives it half of one.
    EXPECT_LT(timer.elapsed(), 2500) << "the end waited for the stopped server";
    // The server runs again before pulse is destroyed at the end of the test.
    pulse.freeze(false);
    QThread::msleep(300);  // the worker left behind gets its answer and ends
}

TEST(DesktopVoiceTest, WithoutASoundServerSoundsAndSpeechFailQuietlyAtOnce)
{
    const test::NoSoundServer none;
    QElapsedTimer timer;
    // One timer serves two limits: building the services and the three calls must fit in 150 ms,
    // and the same plus the destructor, which runs at the closing brace of the inner block, in 5
    // seconds.
    timer.start();
    {
        auto desktop = services();
        EXPECT_TRUE(desktop->playSound(endReading()));
        EXPECT_TRUE(desktop->speak("Zentyr"));
        EXPECT_TRUE(desktop->playSound(endReading()));
        EXPECT_LT(timer.elapsed(), kAtOnceMs);
    }
    EXPECT_LT(timer.elapsed(), 5000) << "closing does not wait long for a service that is not there";
}

}  // namespace
}  // namespace zentyr::system
