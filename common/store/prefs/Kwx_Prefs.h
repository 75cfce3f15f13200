#pragma once
// The tray utility's settings ("Preferences.xml" of the "ZentyrTray" folder). The utility
// owns the file; the calibration program opens it as a second store for the keys they share.
#include "common/store/prefs/XmlPreferences.h"

namespace zentyr::store {

class Kwx_Prefs : public Preferences {
public:
    Kwx_Prefs(const QString& company, const QString& application, const QString& fileName);

    static std::span<const PreferenceDefault> defaults();

protected:
    void SetDefaultValues() override;
    // An empty "RecalDays" is no reminder chosen, not the default month.
    QStringList emptyValuesKept() const override { return {QStringLiteral("RecalDays")}; }
};

}  // namespace zentyr::store
