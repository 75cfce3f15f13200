// The tray's start beside a colord that lists ten thousand profiles of another client, each
// answered at once, whose ids are shaped as our stand-ins' are (their files elsewhere, on no
// device): its sweep of stand-ins judges by the files we wrote before it asks colord, and keeps to
// a bound of its own, so the ramp a killed run left goes back to the daemon and colord, which
// answered every call, is never taken for silent.
#include "tests/platform/colordevice/ColordHandBackFixture.h"

#include "tests/platform/colordevice/StandInFiles.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>

using namespace zentyr::colordtest;
using zentyr::display::TransferTables;

namespace {

// The sweep asks each at a millisecond at least: more than a write's 10 s.
constexpr int kForeign = 10000;

// Another client's profiles, registered all at once on a connection of their own (scope temp: they
// go with it), in batches below the bus's bound of replies pending per connection.
void registerForeign(QDBusConnection& other, const QString& idStart)
{
    constexpr int kBatch = 100;
    for (int first = 0; first < kForeign; first += kBatch) {
        QList<QDBusPendingCall> made;
        for (int i = first; i < first + kBatch; ++i) {
            QDBusMessage create = QDBusMessage::createMethodCall(
                "org.freedesktop.ColorManager", "/org/freedesktop/ColorManager", "org.freedesktop.ColorManager",
                "CreateProfile");
            create << idStart + QString::number(i, 16) << QString("temp")
                   << QVariant::fromValue(QMap<QString, QString>{{"Title", QString("Foreign %1").arg(i)}});
            made << other.asyncCall(create);
        }
        for (QDBusPendingCall& call : made) {
            call.waitForFinished();
            ASSERT_FALSE(call.isError()) << call.error().message().toStdString();
        }
    }
}

}  // namespace

// The other client's ids carry the MD5 of a copy of ours: with no file of ours of that MD5 none of
// them is asked about, after a killed run and at a start after it; with one (a stand-in of ours
// left behind) the sweep asks until its own bound is spent and says so, and the hand-back goes on.
// The log says nothing untrue of colord.
TEST_F(ColordHandBack, TheTraysStartBesideThousandsOfProfilesNamedAsOurStandInsHandsTheKilledRunsRampBack)
{
    const DisplayInfo display = first();
    const QString ours = writeCalibratedProfile("Office 27-1.icc", 1.25);
    auto desktop = startDesktop(display);
    ASSERT_TRUE(device().setCustomProfile(display.uuid, ours).ok());
    const TransferTables daemons = nightLitRamp(ours, display.gammaCapacity);
    ASSERT_EQ(entriesOffAfter(display, daemons), 0);

    const QByteArray copy = standInCopyOf(writeProfile("Left behind.icc", 0.3000));
    QDBusConnection other = QDBusConnection::connectToBus(daemon().busAddress(), "foreign profiles");
    ASSERT_TRUE(other.isConnected());
    ASSERT_NO_FATAL_FAILURE(registerForeign(other, "zentyr-stand-in-" + md5(copy) + "-"));

    struct Row {
        const char* name;
        bool killedRun;
        bool oursLeftBehind;  ///< a stand-in file of ours of the other client's MD5, its hand-back long over
        const char* said;     ///< the one warning expected; none: no warning
    } const rows[] = {
        {"after a killed run", true, false, nullptr},
        {"a start after that", false, false, nullptr},
        {"after a killed run, a stand-in of ours of their MD5 left behind", true, true,
         "colord: was not asked further (our sweep of stand-ins took its time), so the stand-ins of earlier "
         "hand-backs stay in colord"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.oursLeftBehind) {
            const QString left = writeStandInLike(copy);
            ASSERT_FALSE(left.isEmpty());
            ASSERT_NO_FATAL_FAILURE(backdate(left, 120));
        }
        if (row.killedRun) {
            ASSERT_NO_FATAL_FAILURE(runKilledWhileMeasuring(display));
        } else {
            ASSERT_TRUE(displays().setTransferTables(display.id, daemons));
        }
        const ColordWarnings warnings;
        ColorDevice tray(displays(), storeFile(), ownRampsFile());
        tray.clearStandIns();
        const auto shown = tray.showCalibration(display.uuid);
        ASSERT_TRUE(shown.ok()) << shown.status.error().message;
        EXPECT_EQ(shown.handedBack, row.killedRun);
        EXPECT_EQ(shown.keeper, RampKeeper::Desktop);
        EXPECT_EQ(entriesOffAfter(display, daemons), 0) << "the daemon's ramp";
        const QStringList said = ColordWarnings::lines();
        if (!row.said) {
            EXPECT_TRUE(said.isEmpty()) << said.join('\n').toStdString();
        } else {
            ASSERT_EQ(said.size(), 1) << said.join('\n').toStdString();
            EXPECT_TRUE(said.first().startsWith(row.said)) << said.first().toStdString();
        }
    }
    QDBusConnection::disconnectFromBus("foreign profiles");
}
