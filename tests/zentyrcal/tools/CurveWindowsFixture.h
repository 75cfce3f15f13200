#pragma once
// The three curve windows over the real calibration library on simulated displays: the
// program's globals started by the calibration rig, the curve windows' displays over them (with
// a video LUT read that a test can make fail), the application's own target and curve file
// saving through the scripted dialogs, and a record of the refreshes and help pages asked for.
#include "common/plugins/GammaObject.h"
#include "common/plugins/GammaTarget.h"
#include "common/texts/Catalogue.h"
#include "common/ui/DialogContext.h"
#include "common/ui/builder/KindRegistry.h"
#include "common/ui/graph/GraphCanvas.h"
#include "platform/system/ManualClock.h"
#include "tests/support/CalibrationRig.h"
#include "tests/support/ProfileReadBack.h"
#include "zentyrcal/app/AppEnvironment.h"
#include "zentyrcal/app/AppTargetFiles.h"
#include "zentyrcal/tools/CurveEditor.h"
#include "zentyrcal/tools/LibraryCurveDisplays.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>

namespace zentyr::tools::test {

inline std::optional<QString> catalogue(QStringView key) { return texts::textForKey(key); }

// A display object of fixed answers: a name, and an uncalibrated curve at one level when set.
class FixedCurveGamma : public CurveGamma {
public:
    const void* identity() const override { return this; }
    bool GetTarget(int32_t, std::vector<double>&) const override { return false; }
    void SetTarget(int32_t, const std::vector<double>&) override {}
    bool GetUncalibrated(int32_t, std::vector<double>& points) const override
    {
        if (!uncalibrated)
            return false;
        std::fill(points.begin(), points.end(), *uncalibrated);
        return true;
    }
    bool GetCalibrated(int32_t, std::vector<double>&) const override { return false; }
    bool GetCorrection(int32_t, std::vector<double>&) const override { return false; }
    double GetTargetGamma() const override { return 2.2; }
    void SetTargetGamma(double) override {}
    void SetTargetGammaExt(double) override {}
    QString GetTargetName() const override { return {}; }
    void SetTargetName(const QString&) override {}
    void SetCurveName(const QString&) override {}
    uint32_t GetMonitorHandle() const override { return 0; }
    int32_t ApplyCorrection(int32_t, int32_t) override { return 0; }
    QString displayName() const override { return name; }

    QString name;
    std::optional<double> uncalibrated;
};

// The library's displays, with a LUT read that fails with `failure` when it is not 0.
class RigCurveDisplays : public LibraryCurveDisplays {
public:
    using LibraryCurveDisplays::LibraryCurveDisplays;
    // A display object of the test's own in place of the current one, when set.
    CurveGammaPtr current() override { return substitute ? substitute : LibraryCurveDisplays::current(); }
    int64_t GetWhitepointLUT(uint32_t display, int64_t& red, int64_t& green, int64_t& blue) override
    {
        ++lutReads;
        return failure ? failure : LibraryCurveDisplays::GetWhitepointLUT(display, red, green, blue);
    }
    int64_t failure = 0;
    int lutReads = 0;
    CurveGammaPtr substitute;
};

class CurveWindowsTest : public testing::Test {
protected:
    void start(int displays = 1)
    {
        const base::Status started = calibration.start({.displays = displays});
        ASSERT_TRUE(started.ok()) << (started.ok() ? std::string() : started.error().message);
        app::Globals& globals = *calibration.globals;
        LibraryCurveSources sources;
        sources.host = &calibration.host;
        sources.current = [&globals] { return globals.gGamma; };
        sources.tracker = [&globals] { return globals.gGammaTracker; };
        sources.records = [&globals] { return globals.displayInfo(); };
        sources.displays = [this]() -> display::DisplayServices* { return &calibration.rig.displays(); };
        curveDisplays = std::make_unique<RigCurveDisplays>(std::move(sources));

        ui::registerSharedKinds(kinds);
        registerCurveKinds(kinds);
        context.build = {&kinds, &catalogue, nullptr, nullptr};

        library.emplace(globals, calibration.host);
        environment.emplace(app::AppEnvironment{globals, dialogs(), clock});
        environment->targetFiles = &*library;
        files.emplace(*environment);

        services.displays = curveDisplays.get();
        services.dialogs = &dialogs();
        services.mainScreen = [this] { return mainScreen; };
        services.displayHelpFile = [this](const QString& page) { calls << "help " + page; };
        services.saveTarget = [this] { files->SaveTarget(); };
        services.saveCurve = [this](QString& name, QString& path) { return files->SaveCurve(name, path); };
        services.refreshInformation = [this] { calls << "Information.SetInfo"; };
        services.refreshCurves = [this] { calls << "Curves.SetGraphs"; };
        services.refreshCurvesEdit = [this] { calls << "CurvesEdit.SetGraphs"; };
        services.closed = [this] { calls << "closed"; };
    }

    ui::ScriptedDialogService& dialogs() { return calibration.rig.dialogs(); }
    plugins::GammaTargetObject target() { return {calibration.host, calibration.globals->gGamma}; }
    plugins::GammaObject gamma() { return calibration.globals->gammaObject(); }
    std::vector<plugins::GammaObject> objects()
    {
        return plugins::GammaObject::trackerObjects(calibration.host, calibration.globals->gGammaTracker.get());
    }
    CurveGammaPtr current() { return curveDisplays->current(); }

    std::vector<double> points(int channel)
    {
        std::vector<double> values(kCurvePoints, -1.0);
        EXPECT_TRUE(target().GetTargetCurve(channel, values)) << channel;
        return values;
    }
    void setPoints(int channel, const std::vector<double>& values) { target().SetTargetCurve(channel, values); }

    // The current display made a CCalG with a measured gray ramp of gamma 2.4 and its
    // correction switched on, so that ApplyCorrection loads a table.
    void measureAndCorrect()
    {
        ASSERT_TRUE(calibration.makeCurrentKind(1).ok());
        plugins::GammaObject g = gamma();
        g.SetPhosphors({41.2, 21.3, 1.9}, {35.8, 71.5, 11.9}, {18.0, 7.2, 95.0});
        const plugins::IGamma::XYZ white{95.0, 100.0, 108.9};
        g.SetUncorrectedBlack({0.2, 0.21, 0.23});
        g.SetUncorrectedWhite(white);
        plugins::SampleBlock ramp{};
        for (int k = 0; k < 16; ++k) {
            const double share = std::pow((k + 1) / 16.0, 2.4);
            const double xyz[3] = {white.X * share, white.Y * share, white.Z * share};
            std::memcpy(ramp.data() + size_t(k) * plugins::kSampleRecordBytes, xyz, sizeof xyz);
        }
        ASSERT_EQ(g.CalG_SetSamples(16, ramp), 0);
        g.GammaOn();
        ASSERT_EQ(g.ApplyCorrection(0, 0), 0);
    }
    display::TransferTables lut() { return calibration.rig.tables(0); }
    // The simulated display's LUT with these white entries (0-255), linear below them.
    void setLutWhites(int red, int green, int blue)
    {
        display::TransferTables tables = display::TransferTables::identity(256);
        for (int i = 0; i < 256; ++i) {
            tables.red[i] *= float(red / 255.0);
            tables.green[i] *= float(green / 255.0);
            tables.blue[i] *= float(blue / 255.0);
        }
        ASSERT_TRUE(calibration.rig.displays().setTransferTables(calibration.rig.display().id, tables).ok());
    }

    static void settle() { QCoreApplication::processEvents(); }

    zentyr::test::CalibrationRig calibration;
    std::unique_ptr<RigCurveDisplays> curveDisplays;
    ui::builder::KindRegistry kinds = ui::builder::KindRegistry::withPlainKinds();
    ui::DialogContext context;
    system::ManualClock clock;
    std::optional<app::HostTargetFileLibrary> library;
    std::optional<app::AppEnvironment> environment;
    std::optional<app::AppTargetFiles> files;
    CurveWindowServices services;
    QRect mainScreen{0, 0, 1920, 1080};
    QStringList calls;
};

}  // namespace zentyr::tools::test
