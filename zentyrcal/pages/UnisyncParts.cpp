/*
 * These helpers turn the run's match choices into visits to tracker displays. displays() gives the
 * objects in position order, matchedPositions() stretches or cuts the choices to that count, and
 * forEachMatched() walks both by the same index. The rest reads and limits brightness text, looks
 * up a display's user name and switches the Next button, with a null page or null records
 * accepted.
 */
#include "zentyrcal/pages/UnisyncParts.h"

#include "common/ui/NetbookControls.h"
#include "common/ui/builder/FieldMask.h"
#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/wizard/WizardSheet.h"
#include "zentyrcal/pages/CurrentDisplay.h"

#include "common/store/records/DisplayInfo.h"
#include "platform/plugin/PluginHost.h"

#include <QAbstractButton>
#include <QRegularExpression>

namespace zentyr::pages::unisync {

std::vector<plugins::GammaObject> displays(const app::WizardSheet* sheet)
{
    return sheet ? trackerDisplays(sheet->app()) : std::vector<plugins::GammaObject>{};
}

std::vector<bool> matchedPositions(const app::WizardState& state, int displayCount)
{
    const auto& chosen = state.matchMonitor;
    // The floor of 0 keeps a negative count from turning into a huge size. With eight displays and
    // six choices, positions 6 and 7 stay false.
    std::vector<bool> matched(static_cast<size_t>(std::max(displayCount, 0)), false);
    for (size_t i = 0; i < matched.size() && i < chosen.size(); ++i)
        matched[i] = chosen[i];
    return matched;
}

void forEachMatched(const app::WizardPage& page, const std::function<void(int position, plugins::GammaObject&)>& visit)
{
    // The list is local to this call, so a visitor must not keep the reference it gets. With
    // positions 0 and 2 matched, it is called with 0 and then 2.
    std::vector<plugins::GammaObject> all = displays(page.sheet());
    const std::vector<bool> matched = matchedPositions(page.state(), static_cast<int>(all.size()));
    for (size_t j = 0; j < all.size(); ++j)
        if (matched[j])
            visit(static_cast<int>(j), all[j]);
}

double leadingNumber(const QString& text)
{
    // The match is anchored at the start and the exponent needs digits: "1e3x" gives 1000, "1e"
    // gives 1 and "-.5" gives -0.5.
    static const QRegularExpression number(QStringLiteral(R"(^\s*[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?)"));
    const QRegularExpressionMatch found = number.match(text);
    return found.hasMatch() ? found.captured(0).trimmed().toDouble() : 0.0;
}

void maskBrightnessField(QLineEdit& field) { field.setValidator(ui::builder::maskValidator(kBrightnessMask, &field)); }

QString userName(const store::DisplayInfo* records, const plugins::GammaObject& display)
{
    return records ? records->GetValue(display, QStringLiteral("DisplayNameUser"), QString()) : QString();
}

void setNextEnabled(const app::WizardPage* page, bool enabled)
{
    if (ui::WizardButtons* buttons = page ? page->mainButtons() : nullptr)
        buttons->NextButton()->setEnabled(enabled);
}

}  // namespace zentyr::pages::unisync
