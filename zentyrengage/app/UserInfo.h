#pragma once
// The user's continent and language (the push topic) and the app's version (every record).
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace zentyr::engage {

/// The locale facts UserInfo reads; the system's by default, a table's in tests.
class LocaleFacts {
public:
    virtual ~LocaleFacts() = default;
    virtual std::optional<QString> regionCode() const = 0;  // two letters, nothing when unknown
    virtual QStringList preferredLanguages() const = 0;     // the user's interface languages in order
};

class SystemLocaleFacts final : public LocaleFacts {
public:
    std::optional<QString> regionCode() const override;
    QStringList preferredLanguages() const override;
};

class UserInfo {
public:
    static QString currentRegion(const LocaleFacts& facts = SystemLocaleFacts());
    static QString currentLanguage(const LocaleFacts& facts = SystemLocaleFacts());
    static QString appVersion();

    static const QHash<QString, QString>& continentByRegionCode();
    static const QHash<QString, QString>& languageByCode();
};

}  // namespace zentyr::engage
