#pragma once
// What the reload tests over the real library share: profiles with their own vcgt, the check
// that a table is a profile's vcgt as lcms2 reads it, and the calibration program's records for
// the displays of a tracker, written by the store's writer.
#include "common/store/records/DisplayInfo.h"
#include "platform/display/DisplayServices.h"
#include "tests/zentyrtray/core/TrayFixture.h"
#include "zentyrtray/core/TrayPlugins.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <lcms2.h>

#include <vector>

namespace zentyr::test {

inline const QString kLoadedLine = "The calibration data from the profile was SUCCESSFULLY LOADED into the video card.";
inline const QString kNotLoadedLine = "The calibration data from the profile could NOT be loaded into the video card.";

// Tables no profile gives: a reload is seen to have replaced them.
inline display::TransferTables scrambled(int size)
{
    display::TransferTables table = display::TransferTables::identity(size);
    for (int i = 0; i < size; ++i)
        table.red[i] = table.green[i] = table.blue[i] = float((i * 37) % size) / float(size - 1);
    return table;
}

// An sRGB display profile in the home folder whose vcgt raises each channel to its own power.
inline QString writeVcgtProfile(const QString& name, double red, double green, double blue)
{
    const QString path = QDir::homePath() + "/" + name;
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    cmsToneCurve* curves[3] = {cmsBuildGamma(nullptr, red), cmsBuildGamma(nullptr, green),
                               cmsBuildGamma(nullptr, blue)};
    cmsWriteTag(profile, cmsSigVcgtTag, curves);
    cmsFreeToneCurveTriple(curves);
    cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
    cmsCloseProfile(profile);
    return path;
}

// The table equals the profile's vcgt as lcms2 reads it, within one 16-bit step.
inline void expectTablesAreVcgt(const display::TransferTables& table, const QString& profilePath)
{
    cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(profilePath).constData(), "r");
    ASSERT_NE(profile, nullptr);
    auto* curves = static_cast<cmsToneCurve**>(cmsReadTag(profile, cmsSigVcgtTag));
    ASSERT_NE(curves, nullptr);
    ASSERT_GT(table.size(), 1);
    const QVector<float>* channels[3] = {&table.red, &table.green, &table.blue};
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < table.size(); ++i) {
            const float x = float(i) / float(table.size() - 1);
            ASSERT_NEAR((*channels[c])[i], cmsEvalToneCurveFloat(curves[c], x), 1.0 / 65535 + 1e-6)
                << "channel " << c << " entry " << i;
        }
    cmsCloseProfile(profile);
}

// An application object over the real libraries and these displays, as the start-up leaves it,
// its callback object handed to both libraries.
inline std::unique_ptr<tray::UtilityApp> libraryApp(tray::UtilityServices services, plugin::PluginHost& host,
                                                    tray::HostPlugins& plugins, display::DisplayServices& displays,
                                                    store::DisplayFacts& facts)
{
    services.plugins = &plugins;
    services.displays = &displays;
    services.displayFacts = &facts;
    auto app = std::make_unique<tray::UtilityApp>(std::move(services));
    app->state().SetStartValues({});
    setStartGlobals(*app);
    app->fRBA = app->newCallbackObject(host);
    plugins.setCallbackObject(app->fRBA.get());
    return app;
}

struct RecordSpec {
    display::DisplayId id;
    int64_t useThisDisplay;
    QString userName;  ///< "DisplayNameUser"; none when empty
};

// Records in the order of the specs, for the display objects of a new tracker, in the records
// of the calibration program named.
inline void writeRecords(tray::TrayPlugins& plugins, store::DisplayFacts& facts, const std::vector<RecordSpec>& specs,
                         const QString& program = "ZentyrCal")
{
    plugin::ObjectRef tracker = plugins.newTracker();
    const auto objects = plugins.gammaObjects(tracker.get());
    std::vector<store::RecordGamma*> gammas;
    for (const RecordSpec& spec : specs)
        for (const auto& object : objects)
            if (object->GetMonitorHandle() == spec.id) {
                object->setField(store::RecordGamma::Field::mCalibrateThisDisplay, spec.useThisDisplay);
                gammas.push_back(object.get());
            }
    ASSERT_EQ(gammas.size(), specs.size());
    store::DisplayInfo records(facts, "Orvanta", program);
    ASSERT_TRUE(records.WriteDatabase(gammas).ok());
    for (size_t i = 0; i < gammas.size(); ++i)
        if (!specs[i].userName.isEmpty()) {
            records.SetValue(*gammas[i], "DisplayNameUser", specs[i].userName);
            records.WriteRecord(*gammas[i]);
        }
}

// "LastCalibrated" of each display that has a record, as the calibration program writes it.
inline void writeRecordDates(tray::TrayPlugins& plugins, store::DisplayFacts& facts,
                             const std::vector<std::pair<display::DisplayId, QString>>& dates)
{
    plugin::ObjectRef tracker = plugins.newTracker();
    store::DisplayInfo records(facts, "Orvanta", "ZentyrCal");
    auto objects = plugins.gammaObjects(tracker.get());
    std::vector<store::RecordGamma*> gammas;
    for (auto& object : objects)
        gammas.push_back(object.get());
    records.UpdateGammaObjects(gammas);
    for (const auto& [id, date] : dates)
        for (auto& object : objects)
            if (object->GetMonitorHandle() == id && object->mDI_Index() != -1) {
                records.SetValue(*object, "LastCalibrated", date);
                records.WriteRecord(*object);
            }
}

}  // namespace zentyr::test
