/*
 * Keeps the default language code tied to the text catalogue's own.
 */
#include "zentyrcal/wizard/WizardApp.h"

#include "common/texts/Kzm_21_Strings.h"

namespace zentyr::app {

QString WizardApp::languageCode() const { return texts::Kzm_21_Strings::kLanguage(); }

}  // namespace zentyr::app
