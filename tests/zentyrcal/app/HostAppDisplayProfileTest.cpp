// The current display object's name, record and profile as the real library answers them.
#include "tests/zentyrcal/app/GlobalsFixture.h"
#include "zentyrcal/app/AppDisplayProfile.h"

#include <QFileInfo>

using namespace zentyr;
using namespace zentyr::test;

namespace {

using HostAppDisplayProfileTest = GlobalsFixture;

TEST_F(HostAppDisplayProfileTest, AnswersFromTheCurrentDisplayObject)
{
    auto globals = startGlobals();
    // The adapter holds on to the globals and asks for the display object at each call, which is
    // why emptying gGamma further down changes its answers without building a new one.
    app::HostAppDisplayProfile current(*globals, host, rig.colorDevice());

    EXPECT_FALSE(current.monitorName().isEmpty());
    EXPECT_EQ(current.recordValue("NoSuchKey", "fallback"), "fallback");
    const QString path = current.profilePath();
    EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
    QString name, extension;
    current.profileName(name, extension);
    // completeBaseName() drops just the last suffix, so a profile named "a.b" in the file
    // "a.b.icc" still compares equal.
    EXPECT_EQ(QFileInfo(path).completeBaseName(), name);
    colour::XYZColor reading;
    EXPECT_NE(current.readAmbientLight(reading), 0) << "no sensor open";

    globals->gGamma = {};
    EXPECT_EQ(current.monitorName(), "");
    EXPECT_EQ(current.profilePath(), "");
    EXPECT_EQ(current.recordValue("DisplayNameUser", "d"), "d");
}

}  // namespace
