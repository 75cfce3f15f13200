// The colour space and profile of the display under a window, on two simulated displays, and
// the profile folders by domain.
#include "platform/colordevice/ColorDevice.h"
#include "tests/support/SimulatedRig.h"
#include "tests/zentyrcal/app/AppFixture.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QWidget>

#include <sys/stat.h>

using namespace zentyr;
using namespace zentyr::test;

namespace {

// Joins the application fixture to a simulated rig, so that a profile assigned to a display
// through the colour device is the one the App finds when a window or rectangle lies on that
// display.
class AppColorSpacesTest : public AppFixture {
protected:
    app::AppEnvironment onRig()
    {
        app::AppEnvironment env = environment();
        env.displays = &rig.displays();
        env.colorDevice = &rig.colorDevice();
        return env;
    }
    // A profile in the user's folder made the display's profile.
    QString assign(int displayIndex, const QString& name, const QByteArray& bytes)
    {
        const QString folder = colordevice::profileFolders().user;
        QDir().mkpath(folder);
        QFile file(folder + "/" + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // QFile buffers its writes, so closing first puts the whole profile on disk before its
        // path is handed over.
        file.close();
        // EXPECT is used because the function returns a value, and a fatal ASSERT compiles only in
        // functions returning void.
        EXPECT_TRUE(rig.colorDevice().setProfile(rig.display(displayIndex).id, file.fileName()));
        return file.fileName();
    }
    void placeOn(QWidget& window, int displayIndex)
    {
        // Each edge moves in by 100, so the window lies wholly on one display and the answer
        // cannot depend on how an overlap is settled.
        window.setGeometry(rig.display(displayIndex).bounds.adjusted(100, 100, -100, -100));
    }

    SimulatedRig rig{SimulatedRig::builtInPanels({256, 256})};
};

TEST_F(AppColorSpacesTest, EachDisplaysOwnProfileForBothWindowClasses)
{
    const QByteArray wide = QColorSpace(QColorSpace::AdobeRgb).iccProfile();
    const QByteArray srgb = QColorSpace(QColorSpace::SRgb).iccProfile();
    assign(0, "Srgb.icc", srgb);
    assign(1, "Wide.icc", wide);
    app::App app(onRig());
    QWidget window;

    // The same window visits the second display and then the first, so the result has to follow
    // its present place.
    placeOn(window, 1);
    const auto onSecond = app.DoGetNSColorSpaceForWindow(&window);
    ASSERT_TRUE(onSecond);
    EXPECT_EQ(onSecond.value().profile, wide);
    EXPECT_EQ(onSecond.value().space.primaries(), QColorSpace::Primaries::AdobeRgb);
    placeOn(window, 0);
    const auto onFirst = app.DoGetNSColorSpaceForDesktopWindow(&window);
    ASSERT_TRUE(onFirst);
    EXPECT_EQ(onFirst.value().profile, srgb);

    // Empty even though the window now lies on a display whose profile was just read.
    EXPECT_FALSE(app::App::DoGetAppleColorSpaceForDesktopWindow(&window));
    EXPECT_FALSE(app.DoGetNSColorSpaceForWindow(nullptr));
}

TEST_F(AppColorSpacesTest, AProfileThatCannotBeReadIsTheCallersError)
{
    // The assignment has to succeed while the file is a real profile; only afterwards is a pipe
    // put under the same path.
    const QString path = assign(1, "Gone.icc", QColorSpace(QColorSpace::AdobeRgb).iccProfile());
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);  // a reader would hang on it
    app::App app(onRig());
    QWidget window;
    placeOn(window, 1);
    EXPECT_FALSE(app.DoGetNSColorSpaceForWindow(&window));
}

TEST_F(AppColorSpacesTest, TheProfileUnderARectangle)
{
    assign(1, "Wide.icc", QColorSpace(QColorSpace::AdobeRgb).iccProfile());
    app::App app(onRig());
    const QRect second = rig.display(1).bounds;

    std::optional<app::DisplayProfileObject> profile;
    // The rectangle starts 10 inside the second display's corner. The call returns the name and
    // fills the last argument with the matching profile.
    const QString name = app.GetWindowProfile(0, second.left() + 10, second.top() + 10, 200, 100, profile);
    ASSERT_TRUE(profile);
    EXPECT_EQ(name, profile->name);
    EXPECT_FALSE(name.isEmpty());
    EXPECT_EQ(profile->bytes, QColorSpace(QColorSpace::AdobeRgb).iccProfile());

    // On no display: the caller's profile stays as it was.
    const app::DisplayProfileObject kept{"kept", "Kept"};
    // A recognisable value is put in first, so that both clearing and overwriting it would be
    // noticed.
    profile = kept;
    EXPECT_EQ(app.GetWindowProfile(0, -100000, -100000, 50, 50, profile), "(Cannot identify the monitor)");
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->bytes, kept.bytes);

    QWidget window;
    placeOn(window, 1);
    // Asking by window has to find the same profile as asking by rectangle.
    const auto underWindow = app.DoGetDisplayProfile(&window);
    ASSERT_TRUE(underWindow);
    EXPECT_EQ(underWindow->name, name);
    EXPECT_FALSE(app.DoGetDisplayProfile(nullptr));
}

TEST(AppProfileFolders, DomainsByTable)
{
    const colordevice::ProfileFolders folders = colordevice::profileFolders();
    // Expected folders come from the colour device's own lookup, so the rows check only the choice
    // of domain. In the last row 0x10000 - 32763 = 32773; read as a signed 16-bit number that is
    // 32773 - 65536 = -32763, the user's folder. Unknown domains give no folder.
    const struct {
        int64_t domain;
        std::optional<QString> folder;
    } rows[] = {
        {0, folders.user},      {-32763, folders.user}, {-32765, folders.local},         {-32766, folders.system},
        {-32764, std::nullopt}, {1, std::nullopt},      {0x10000 - 32763, folders.user},  // the low 16 bits, signed
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.domain);
        EXPECT_EQ(app::App::DoGetSystemProfilesFolder(row.domain), row.folder);
    }
    EXPECT_EQ(app::App::DoGetCSProfileFolderFromParent(std::nullopt), std::nullopt);
}

}  // namespace
