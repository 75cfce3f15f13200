#pragma once
// The current display object's name, record and profile as a test sets them; counts the
// ambient readings and records every profile it was asked to set (and, when given a colour
// device, sets it there); and the application fixture with it in place.
#include "platform/colordevice/ColorDevice.h"
#include "tests/zentyrcal/app/AppFixture.h"
#include "zentyrcal/app/AppDisplayProfile.h"

#include <QMap>
#include <QStringList>

#include <utility>
#include <vector>

namespace zentyr::test {

class FakeDisplayProfile : public app::AppDisplayProfile {
public:
    QString monitorName() const override { return name; }
    QString recordValue(const QString& key, const QString& defaultValue) const override
    {
        if (!hasRecord)
            return QStringLiteral("DisplayInfo.GetValue");
        return record.contains(key) ? record.value(key) : defaultValue;
    }
    void profileName(QString& profile, QString& extension) const override
    {
        profile = currentName;
        extension = currentExtension;
    }
    QString profilePath() const override { return currentPath; }
    int32_t readAmbientLight(colour::XYZColor& color) override
    {
        ++readings;
        color = {ambientY * 0.95, ambientY, ambientY * 1.09};
        return readCode;
    }
    colordevice::AssignmentOutcome setProfile(display::DisplayId id, const QString& path) override
    {
        profilesSet.emplace_back(id, path);
        colordevice::AssignmentOutcome outcome =
            colorDevice ? colorDevice->setProfile(id, path) : colordevice::AssignmentOutcome{};
        if (outcome.ok() && !desktopUntold.isEmpty())
            outcome.desktopUntold = desktopUntold;
        return outcome;
    }
    QString desktopUntold;  // as colord would answer a write it left unanswered

    QString name = QStringLiteral("Office Display");
    bool hasRecord = true;
    QMap<QString, QString> record;
    QString currentName, currentExtension, currentPath;
    double ambientY = 0;
    int32_t readCode = 0;
    int readings = 0;
    std::vector<std::pair<display::DisplayId, QString>> profilesSet;
    colordevice::ColorDevice* colorDevice = nullptr;
};

// The application object's fixture with the fake in the environment.
class DisplayProfileFixture : public AppFixture {
protected:
    app::AppEnvironment withProfile()
    {
        app::AppEnvironment env = environment();
        env.displayProfile = &displayProfile;
        return env;
    }
    FakeDisplayProfile displayProfile;
};

}  // namespace zentyr::test
