/*
 * Gives the periodic checks their common reads and their arming. linkedDisplays has to come first
 * in a check: it ties the display objects to their records, and recordValue and isSelectedDisplay
 * then go by the record index, where -1 means unlinked.
 */
#include "zentyrtray/tasks/DisplayChecks.h"

#include "common/store/prefs/StoreText.h"
#include "zentyrtray/core/TrayPlugins.h"

#include <cmath>

namespace zentyr::tray {

std::vector<std::unique_ptr<plugins::IGamma>> linkedDisplays(UtilityApp& app)
{
    TrayPlugins* plugins = app.services().plugins;
    if (!app.globals().gGammaTracker || !plugins)
        return {};
    std::vector<std::unique_ptr<plugins::IGamma>> objects = plugins->gammaObjects(app.globals().gGammaTracker.get());
    // Borrowed pointers for the linking only; the caller receives the owning objects and must keep
    // them while it uses them.
    std::vector<store::RecordGamma*> linked;
    for (const auto& object : objects)
        linked.push_back(object.get());
    app.UpdateGammaObjects(linked);
    return objects;
}

QString recordValue(UtilityApp& app, const plugins::IGamma& gamma, const QString& key)
{
    const store::DisplayInfo* records = app.displayRecords();
    if (!records || gamma.mDI_Index() == -1)
        return {};
    return records->GetValue(gamma, key, {});
}

int64_t preferenceInteger(UtilityApp& app, const QString& key)
{
    const auto& prefs = app.globals().gPrefs;
    return prefs ? store::leadingInteger(prefs->GetValue(key)) : 0;
}

bool isSelectedDisplay(const plugins::IGamma& gamma)
{
    return gamma.mDI_Index() != -1 && gamma.field(store::RecordGamma::Field::mCalibrateThisDisplay) == 1;
}

void startForHours(LongTimer& timer, int64_t hours, int64_t milliseconds)
{
    // With -1, 2 hours give 7200 s; otherwise milliseconds are cut to whole seconds, so 90500
    // gives 90.
    const int64_t seconds = milliseconds == -1 ? hours * 3600 : int64_t(std::trunc(double(milliseconds) / 1000.0));
    // The hours decide even when milliseconds are given: 0 hours with 60000 ms still stops the
    // timer.
    if (hours < 1) {
        timer.Stop();
        return;
    }
    timer.setMode(TrayTimer::Mode::Single);
    timer.SetPeriod(seconds);
}

std::optional<QDateTime> sqlDateTime(const QString& text)
{
    const QDateTime moment = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Text in the right shape but with an impossible month, such as 13, is invalid too.
    if (!moment.isValid())
        return std::nullopt;
    return moment;
}

}  // namespace zentyr::tray
