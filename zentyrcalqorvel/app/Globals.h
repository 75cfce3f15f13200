#pragma once
// The analysis program's shared state (the spec's `globals` module): one object owned by the
// application and passed to whoever needs it. Only one test runs at a time, so its worker
// and the main thread share these entries without a lock.
#include "common/base/Result.h"
#include "common/plugins/GammaObject.h"
#include "common/store/prefs/XmlPreferences.h"
#include "common/store/records/DisplayFacts.h"
#include "common/store/records/DisplayInfo.h"
#include "common/ui/DialogService.h"
#include "platform/plugin/PluginHost.h"
#include "zentyrcalqorvel/engine/Task.h"

#include <QDomDocument>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace zentyr::qorvel {

class MathUtils;
class Measurements;

// What the globals reach outside themselves.
struct GlobalsServices {
    plugin::PluginHost* host = nullptr;            // with both libraries loaded
    ui::DialogService* dialogs = nullptr;          // DisplayError
    store::DisplayFacts* displayFacts = nullptr;   // for the display records
    display::DisplayServices* displays = nullptr;  // the records' vendor and product ids
};

enum GlobalsError { kMissingMember = 1, kNoRecords = 2 };

class Globals {
public:
    explicit Globals(GlobalsServices services);
    ~Globals();
    Globals(const Globals&) = delete;
    Globals& operator=(const Globals&) = delete;

    plugin::ObjectRef gGammaTracker;
    plugin::ObjectRef gGamma;
    std::shared_ptr<store::XmlPreferences> gNewPrefs;
    std::shared_ptr<Measurements> gmeasure;
    std::shared_ptr<MathUtils> gMath;
    QDomDocument gReportXML;
    int gSensorMode = 2;
    int currentthread = 0;
    // Shared ownership: dropping a holder never destroys a test whose worker still runs.
    std::shared_ptr<Task> gammut, uniformity, contrast, osd, calibrationAccuracy;
    QString mCalibrationAccuracyFile;
    bool MeasureLuminanceOnlyOnce = false;
    bool MeasureOSDonce = false;
    bool gbFirstPage = false;
    QString Displayname;
    int i = 0;

    // The preferences, the tracker made and initialised once, the current display, the
    // display records. No display leaves gGamma empty and goes on.
    base::Status Constructor();
    void Destructor();  // drops the tracker
    void LoadPreferencesMonitor();
    // The message alone in a modal box; the other arguments are accepted and ignored.
    void DisplayError(const QString& message, int code = 0, const QString& file = {}, const QString& place = {},
                      bool fatal = false, int mode = 0);

    plugins::GammaObject gammaObject() const;
    // The display under test gets its calibration back: GammaOn on gGamma, then
    // LoadLUTFromProfile (its code is not looked at). Nothing without a display. Where a
    // desktop's daemon keeps the display the load hands it back, waiting on colord with the
    // events running: a click meanwhile must not begin a run under it.
    void restoreDisplayCorrection();
    // A hand-back under way while one lives (restoreDisplayCorrection holds one). The last to
    // go queues what afterHandBack kept, behind what the hand-back's caller does after it.
    class HandingBack {
    public:
        explicit HandingBack(Globals& globals);
        ~HandingBack();
        HandingBack(const HandingBack&) = delete;
        HandingBack& operator=(const HandingBack&) = delete;

    private:
        Globals& m_globals;
    };
    bool handingBack() const { return m_handingBack > 0; }
    // Runs `then` at once when no hand-back is under way, else once it has ended and returned to
    // the events. A later call replaces one still waiting.
    void afterHandBack(std::function<void()> then);
    // The display under test measured as it is: GammaOff on gGamma, then SetLinear (an identity
    // video LUT; its code is not looked at). Nothing without a display.
    void switchOffDisplayCorrection();
    // The tracker's displays in its order; none without a tracker.
    std::vector<plugins::GammaObject> trackerObjects() const;
    uint32_t currentDisplayId() const;  ///< gGamma's system display id, 0 when there is none
    store::DisplayInfo* displayInfo() { return m_displayInfo.get(); }

    // The builder's one key rule (common/ui/builder/DialogKeys.h): only a visible, enabled
    // default or cancel button takes Return, Enter or Escape.
    static bool ProcessKeyDown(QWidget* window, const QString& key);
    static bool PushNormalButton(QWidget* window, int kind);

private:
    base::Status WriteDatabase();
    GlobalsServices m_services;
    std::unique_ptr<store::DisplayInfo> m_displayInfo;
    int m_handingBack = 0;
    std::function<void()> m_afterHandBack;
};

// The report font: the system font's file name (through fontconfig), else globals.LANG_FONT;
// Korean LANG_FONT, Japanese and Chinese LANG_FONT64. Computed once per process.
QString DefaultLangFont();
// The rule behind it, for a given system font file and language.
QString chooseLangFont(const QString& systemFontFile, const QString& language);
// The file of the system font as fontconfig names it; empty when it names none.
QString systemFontFileName();

}  // namespace zentyr::qorvel
