#pragma once
// What the colord tests share: the real colord of each test (ColordRun), the profiles they
// write, the displays they name and their look at colord's devices and warnings.
#include "platform/colordevice/ColorDevice.h"
#include "platform/colordevice/Colord.h"
#include "platform/display/DisplayServices.h"
#include "tests/support/ColordDaemon.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempHome.h"
#include "tests/support/TestFiles.h"

#include <QCryptographicHash>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <lcms2.h>

#include <memory>

namespace zentyr::colordevice {
// Found beside the type, as gtest looks for it: the keeper by name, not as a 4-byte dump.
inline void PrintTo(RampKeeper keeper, std::ostream* out)
{
    *out << (keeper == RampKeeper::Us ? "RampKeeper::Us" : "RampKeeper::Desktop");
}
}  // namespace zentyr::colordevice

namespace zentyr::colordtest {

using namespace zentyr::colordevice;
using zentyr::display::DisplayInfo;
using zentyr::test::ColordDaemon;

// The "colord:" warnings said while it stands, or those that start with `start`.
class ColordWarnings {
public:
    explicit ColordWarnings(const QString& start = QStringLiteral("colord:"))
    {
        lines().clear();
        prefix() = start;
        m_previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtWarningMsg && text.startsWith(prefix()))
                lines() << text;
        });
    }
    ~ColordWarnings() { qInstallMessageHandler(m_previous); }
    ColordWarnings(const ColordWarnings&) = delete;
    ColordWarnings& operator=(const ColordWarnings&) = delete;
    static QStringList& lines()
    {
        static QStringList caught;
        return caught;
    }
    static QString& prefix()
    {
        static QString start;
        return start;
    }

private:
    QtMessageHandler m_previous = nullptr;
};

// An sRGB display profile in the user's profile folder, described by its name (two files of two
// names are two profiles by their bytes); `white` tells two of them apart too.
inline QString writeProfile(const QString& name, double white = 0.3127,
                            cmsProfileClassSignature deviceClass = cmsSigDisplayClass)
{
    const QString path = profileFolders().user + "/" + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    const cmsCIExyY whitePoint{white, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    cmsToneCurve* curves[3] = {gamma, gamma, gamma};
    cmsHPROFILE profile = cmsCreateRGBProfile(&whitePoint, &primaries, curves);
    cmsSetDeviceClass(profile, deviceClass);
    cmsMLU* description = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(description, "en", "US", QFileInfo(name).completeBaseName().toUtf8().constData());
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, description);
    cmsMLUfree(description);
    cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
    cmsCloseProfile(profile);
    cmsFreeToneCurve(gamma);
    return path;
}

// The same with a calibration: a vcgt of gamma `vcgtGamma` on each channel.
inline QString writeCalibratedProfile(const QString& name, double vcgtGamma)
{
    const QString path = writeProfile(name);
    cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
    cmsToneCurve* curve = cmsBuildGamma(nullptr, vcgtGamma);
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsWriteTag(profile, cmsSigVcgtTag, curves);
    cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
    cmsCloseProfile(profile);
    cmsFreeToneCurve(curve);
    return path;
}

// The entries of the three channels more than one 16-bit step apart.
inline int entriesOff(const zentyr::display::TransferTables& a, const zentyr::display::TransferTables& b)
{
    if (a.size() != b.size())
        return 3 * std::max(a.size(), b.size());
    int off = 0;
    for (int i = 0; i < a.size(); ++i)
        for (auto channel : {&zentyr::display::TransferTables::red, &zentyr::display::TransferTables::green,
                             &zentyr::display::TransferTables::blue})
            off += std::abs((a.*channel)[i] - (b.*channel)[i]) > 1.5 / 65535;
    return off;
}

// The fixture's EDID with its vendor letters replaced ("DEL" is in hwdata's table) and the
// checksum made right again.
inline QByteArray edidOf(const char* fixture, const char* vendor = nullptr)
{
    QByteArray edid = zentyr::test::readFile(zentyr::test::testDataPath(QString("edid/") + fixture));
    if (vendor) {
        const int packed = (vendor[0] - 'A' + 1) << 10 | (vendor[1] - 'A' + 1) << 5 | (vendor[2] - 'A' + 1);
        edid[8] = char(packed >> 8);
        edid[9] = char(packed & 0xff);
        uint8_t sum = 0;
        for (int i = 0; i < 127; ++i)
            sum = uint8_t(sum + uint8_t(edid[i]));
        edid[127] = char(uint8_t(0x100 - sum));
    }
    return edid;
}

inline DisplayInfo output(const QString& name, const QByteArray& edid = {}, bool main = true)
{
    DisplayInfo info;
    info.uuid = "UUID-" + name;
    info.outputName = name;
    info.edid = edid;
    info.main = main;
    return info;
}

inline QString md5(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex(); }

// The colord id of the device's default profile; empty without one.
inline QString defaultProfileId(const ColordDaemon& daemon, const QString& device)
{
    const QVariantList profiles = daemon.call(device, "org.freedesktop.DBus.Properties", "Get",
                                              {"org.freedesktop.ColorManager.Device", "Profiles"});
    if (profiles.isEmpty())
        return {};
    const auto paths = qdbus_cast<QList<QDBusObjectPath>>(profiles.first().value<QDBusVariant>().variant());
    if (paths.isEmpty())
        return {};
    const QVariantList id = daemon.call(paths.first().path(), "org.freedesktop.DBus.Properties", "Get",
                                        {"org.freedesktop.ColorManager.Profile", "ProfileId"});
    return id.isEmpty() ? QString() : id.first().value<QDBusVariant>().variant().toString();
}

class ColordRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_colord = std::make_unique<ColordDaemon>();
        if (!m_colord->available())
            ZENTYR_MISSING_TOOL(m_colord->missingTool(),
                                "no colord for the test: " + m_colord->problem().toStdString());
    }
    ColordDaemon& daemon() { return *m_colord; }
    Colord client() { return Colord(m_colord->busAddress()); }

private:
    std::unique_ptr<ColordDaemon> m_colord;
};

}  // namespace zentyr::colordtest
