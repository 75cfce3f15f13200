#pragma once
// What the globals need of the preference stores (XmlPreferences for the application's own
// file, Kwx_Prefs for the tray utility's), until the store library is linked in their place.
#include <QString>

#include <memory>

namespace zentyr::app {

class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;
    // The stored value, or the key's default.
    virtual int GetValueInteger(const QString& key) = 0;
    virtual bool GetValueBoolean(const QString& key) = 0;
};

class PreferencesFactory {
public:
    virtual ~PreferencesFactory() = default;
    // Opening a store sets its defaults, reads its file and writes it back.
    virtual std::shared_ptr<PreferencesStore> openXmlPreferences(const QString& company, const QString& application,
                                                                 const QString& fileName) = 0;
    virtual std::shared_ptr<PreferencesStore> openKwxPrefs(const QString& company, const QString& application,
                                                           const QString& fileName) = 0;
};

}  // namespace zentyr::app
