#pragma once

#include "common/base/Result.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// Translation lookup behind the generated text accessors.
//
// Translations are Qt .qm files made with `lrelease -idbased`: each message's id is the
// accessor's key ("Module.Key"). A program's files sit in one folder as
// "<baseName>_<code>.qm", one per language code. A language without a file, or a key
// without a translation in it, gives the English default.
namespace zentyr::texts {

// The language codes the catalogue serves, in the order callers try them.
const QStringList& languageCodes();

// Where the program's translations live. Until this is called there are none, and every
// accessor returns its English default. Drops what was loaded from an earlier folder.
void setTranslations(const QString& folder, const QString& baseName);

// The language the interface runs in: what an empty language argument asks for.
// Fails on a code outside languageCodes(); a code without a file is accepted (English texts).
zentyr::base::Status setInterfaceLanguage(const QString& code);
QString interfaceLanguage();

// The catalogue's code for a locale: "zh_TW" for Traditional Chinese, "zh_CN" for other
// Chinese, the two-letter code where it is served, else "en".
QString languageForLocale(const QLocale& locale);

// The translation of key in language (empty: the interface language), else englishDefault.
QString lookup(const char* key, const QString& englishDefault, const QString& language);

// The running program's catalogue, for the shared libraries, which link none (each program
// links only its own): the program installs its generated textForKey once at start.
using CatalogueResolver = std::optional<QString> (*)(QStringView moduleDotKey, const QString& language);
void installCatalogue(CatalogueResolver resolver);
// The text of "Module.Key" in the installed catalogue; the key itself without one, or when it
// lacks the key.
QString catalogueText(QStringView moduleDotKey);

}  // namespace zentyr::texts
