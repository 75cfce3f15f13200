/*
 * Turns a text key into the wording for a language, falling back to the English default the caller
 * passes in. A lookup settles the language, loads that language's file on first use and keeps the
 * outcome, success or failure, until setTranslations is called again. Folder, interface language
 * and loaded files share one store, guarded by its mutex. The catalogue resolver lies outside it,
 * as an atomic function pointer read without a lock.
 */
#include "common/texts/TextLookup.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QTranslator>

#include <atomic>
#include <map>
#include <memory>

namespace zentyr::texts {

namespace {

// The loaded translations of the process: every accessor reads through here.
struct Store {
    QMutex mutex;
    QString folder;
    QString baseName;
    QString interfaceLanguage = QStringLiteral("en");
    // One slot per code tried; an empty slot means the code has no usable file.
    std::map<QString, std::unique_ptr<QTranslator>> translators;
};

// Built on first use, so a lookup made while other static objects are being initialised still
// finds a constructed store.
Store& store()
{
    static Store instance;
    return instance;
}

// The caller must hold s.mutex. The store owns the result, and setTranslations destroys it, so use
// it under the same lock.
const QTranslator* translatorFor(Store& s, const QString& code)
{
    auto it = s.translators.find(code);
    if (it == s.translators.end()) {
        std::unique_ptr<QTranslator> translator;
        // Exactly "<baseName>_<code>.qm": QTranslator's own search would fall back to other files.
        const QString path = QDir(s.folder).filePath(s.baseName + QLatin1Char('_') + code + QStringLiteral(".qm"));
        // An empty folder is refused because QDir would take it as the current directory. Only
        // served codes ever reach the disk.
        if (!s.folder.isEmpty() && languageCodes().contains(code) && QFileInfo::exists(path)) {
            translator = std::make_unique<QTranslator>();
            if (!translator->load(path))
                translator.reset();
        }
        // A failed load is kept too: a file added later goes unnoticed until setTranslations
        // clears the slots.
        it = s.translators.emplace(code, std::move(translator)).first;
    }
    return it->second.get();
}

}  // namespace

const QStringList& languageCodes()
{
    static const QStringList codes = {QStringLiteral("en"), QStringLiteral("fr"),    QStringLiteral("de"),
                                      QStringLiteral("it"), QStringLiteral("es"),    QStringLiteral("ja"),
                                      QStringLiteral("ko"), QStringLiteral("zh_CN"), QStringLiteral("zh_TW"),
                                      QStringLiteral("ru")};
    return codes;
}

void setTranslations(const QString& folder, const QString& baseName)
{
    Store& s = store();
    QMutexLocker lock(&s.mutex);
    s.folder = folder;
    s.baseName = baseName;
    s.translators.clear();
}

zentyr::base::Status setInterfaceLanguage(const QString& code)
{
    if (!languageCodes().contains(code)) {
        return zentyr::base::Status::failure(1, "unknown interface language \"" + code.toStdString() + "\"");
    }
    Store& s = store();
    QMutexLocker lock(&s.mutex);
    s.interfaceLanguage = code;
    return zentyr::base::Status::success();
}

QString interfaceLanguage()
{
    Store& s = store();
    QMutexLocker lock(&s.mutex);
    return s.interfaceLanguage;
}

QString languageForLocale(const QLocale& locale)
{
    if (locale.language() == QLocale::Chinese) {
        // Script counts as well as territory, so Traditional script in Singapore also gives
        // "zh_TW".
        const bool traditional = locale.script() == QLocale::TraditionalHanScript ||
            locale.territory() == QLocale::Taiwan || locale.territory() == QLocale::HongKong ||
            locale.territory() == QLocale::Macao;
        return traditional ? QStringLiteral("zh_TW") : QStringLiteral("zh_CN");
    }
    // Austrian German gives "de"; Brazilian Portuguese gives "pt", which is not served, and so
    // "en".
    const QString code = QLocale::languageToCode(locale.language(), QLocale::ISO639Part1);
    return languageCodes().contains(code) ? code : QStringLiteral("en");
}

QString lookup(const char* key, const QString& englishDefault, const QString& language)
{
    Store& s = store();
    QMutexLocker lock(&s.mutex);
    const QString code = language.isEmpty() ? s.interfaceLanguage : language;
    if (const QTranslator* translator = translatorFor(s, code)) {
        // lrelease -idbased stores each message under its id with an empty context.
        const QString text = translator->translate("", key);
        // Null means no entry for the key; an empty, non-null translation would be returned as it
        // is.
        if (!text.isNull())
            return text;
    }
    return englishDefault;
}

namespace {

std::atomic<CatalogueResolver> g_catalogue{nullptr};

}  // namespace

void installCatalogue(CatalogueResolver resolver) { g_catalogue = resolver; }

QString catalogueText(QStringView moduleDotKey)
{
    // Loaded once, so the pointer tested is the pointer called.
    if (const CatalogueResolver resolver = g_catalogue.load())
        if (std::optional<QString> text = resolver(moduleDotKey, QString()))
            return *text;
    return moduleDotKey.toString();
}

}  // namespace zentyr::texts
