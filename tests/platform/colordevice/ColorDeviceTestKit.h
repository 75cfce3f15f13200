#pragma once
// What the colour device's unit tests share: profiles written with lcms2, the simulated rig with
// two reference panels and its colour device, and a display whose identity the test chooses.
#include "platform/colordevice/ColorDevice.h"

#include "platform/display/SimulatedDisplayServices.h"
#include "tests/support/SimulatedRig.h"
#include "tests/support/TempHome.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>
#include <memory>

namespace colordevicetests {

using namespace zentyr::colordevice;
using namespace zentyr::display;

// A display profile from lcms2, with a vcgt of gamma 1.2 / 0.9 × linear / gamma 0.8 when asked.
inline QString writeProfile(const QString& name, bool withVcgt)
{
    const QString path = profileFolders().user + "/" + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    if (withVcgt) {
        const double redGamma[] = {1.2};
        const double greenLine[] = {1.0, 0.9, 0.0};
        const double blueGamma[] = {0.8};
        cmsToneCurve* curves[3] = {cmsBuildParametricToneCurve(nullptr, 1, redGamma),
                                   cmsBuildParametricToneCurve(nullptr, 2, greenLine),
                                   cmsBuildParametricToneCurve(nullptr, 1, blueGamma)};
        cmsWriteTag(profile, cmsSigVcgtTag, curves);
        cmsFreeToneCurveTriple(curves);
    }
    cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
    cmsCloseProfile(profile);
    return path;
}

inline QByteArray storeBytes()
{
    QFile file(ProfileStore::defaultFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The shared rig with two reference panels (256 and 1024 LUT entries) and its colour device.
struct World {
    zentyr::test::SimulatedRig rig{{{zentyr::test::testDataPath("panel-reference.icc"), 256},
                                    {zentyr::test::testDataPath("panel-reference.icc"), 1024}}};
    SimulatedDisplayServices& displays = rig.displays();
    ColorDevice& device = rig.colorDevice();
    DisplayInfo first() { return rig.display(0); }
    DisplayInfo second() { return rig.display(1); }
};

inline void expectVcgtLoaded(const TransferTables& lut)
{
    const int n = lut.size();
    for (int i = 0; i < n; i += n / 16) {
        SCOPED_TRACE(i);
        const double x = i / double(n - 1);
        EXPECT_NEAR(lut.red[i], std::pow(x, 1.2), 1e-4);
        EXPECT_NEAR(lut.green[i], 0.9 * x, 1e-4);
        EXPECT_NEAR(lut.blue[i], std::pow(x, 0.8), 1e-4);
    }
}


// Reads a profile file with lcms2; null when it is not one.
inline std::unique_ptr<void, int (*)(cmsHPROFILE)> openWithLcms(const QString& path)
{
    return {cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r"), cmsCloseProfile};
}

inline QString description(cmsHPROFILE profile)
{
    wchar_t text[256] = {};
    cmsGetProfileInfo(profile, cmsInfoDescription, "en", "US", text, 256);
    return QString::fromWCharArray(text);
}

// One display whose identity the test chooses, for the identities a real backend may report.
class OneDisplay : public DisplayServices {
public:
    explicit OneDisplay(const QString& uuid)
    {
        m_info.id = 7;
        m_info.uuid = uuid;
        m_info.productName = "Odd Panel";
    }
    QVector<DisplayInfo> activeDisplays() override { return {m_info}; }
    zentyr::base::Result<DisplayInfo> display(DisplayId id) override
    {
        if (id != m_info.id)
            return displayFailure(DisplayError::NoSuchDisplay);
        return m_info;
    }
    DisplayId mainDisplay() override { return m_info.id; }
    zentyr::base::Result<TransferTables> transferTables(DisplayId) override { return m_tables; }
    zentyr::base::Status setTransferTables(DisplayId, const TransferTables& tables) override
    {
        m_tables = tables.resampled(m_info.gammaCapacity);
        return {};
    }

private:
    DisplayInfo m_info;
    TransferTables m_tables = TransferTables::identity(256);
};

}  // namespace colordevicetests
