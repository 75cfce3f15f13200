#pragma once
// What the three display-matching pages share: the six rows they have for display positions 0
// to 5, the displays of the tracker in position order, and the reading of a typed brightness.
#include "common/plugins/GammaObject.h"
#include "zentyrcal/wizard/WizardState.h"

#include <QLineEdit>
#include <QString>

#include <functional>
#include <vector>

namespace zentyr::app {
class WizardApp;
class WizardPage;
class WizardSheet;
}  // namespace zentyr::app

namespace zentyr::store {
class DisplayInfo;
}

namespace zentyr::pages::unisync {

inline constexpr int kRows = app::WizardState::kMatchDisplays;

// The tracker's display objects in position order; none without a sheet, host or tracker.
std::vector<plugins::GammaObject> displays(const app::WizardSheet* sheet);

// The run's choice for every tracker position: positions past the six rows are never matched.
std::vector<bool> matchedPositions(const app::WizardState& state, int displayCount);

// Each matched display of the page's run in position order, with its position.
void forEachMatched(const app::WizardPage& page, const std::function<void(int position, plugins::GammaObject&)>& visit);

// The number at the start of the text, as the framework's text-to-number conversion reads it
// ("99.5" 99.5, "12abc" 12, "abc" and "" 0).
double leadingNumber(const QString& text);

// The brightness fields take what fits "999.9": up to three digits, then one decimal. A
// validator, not Qt's input mask, whose literals would stand in the text of an empty field.
inline constexpr char kBrightnessMask[] = "999.9";
void maskBrightnessField(QLineEdit& field);

// "DisplayNameUser" of the display's record, empty without records.
QString userName(const store::DisplayInfo* records, const plugins::GammaObject& display);

// Enables or disables the main window's Next button, when the page stands in it.
void setNextEnabled(const app::WizardPage* page, bool enabled);

}  // namespace zentyr::pages::unisync
