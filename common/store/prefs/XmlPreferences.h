#pragma once
// The calibration program's settings ("Preferences.xml" of its own folder), with its
// defaults. The analysis program keeps its settings in the same file.
#include "common/store/prefs/Preferences.h"

#include <QString>

#include <span>

namespace zentyr::store {

struct PreferenceDefault {
    const char* key;
    const char* value;
};

class XmlPreferences : public Preferences {
public:
    // softProofFolder: the program's soft-proof content folder, empty when it has none.
    XmlPreferences(const QString& company, const QString& application, const QString& fileName,
                   const QString& softProofFolder = {});

    // The base read, then the values this program forces whatever is stored.
    void ReadFile() override;
    // The soft-proof defaults, in memory: the soft-proof dialog calls it again when its
    // working space reads as empty.
    virtual void SetDefaultDallowValues();
    void setSoftProofFolder(const QString& folder) { m_softProofFolder = folder; }

    static std::span<const PreferenceDefault> defaults();
    static std::span<const PreferenceDefault> softProofDefaults();  ///< without "defaultSPContentPath"

protected:
    void SetDefaultValues() override;

private:
    QString m_softProofFolder;
};

}  // namespace zentyr::store
