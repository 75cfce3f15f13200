/*
 * Answers questions and runs steps that depend on the program's globals. The two brightness
 * functions share walkChosen, which makes each chosen display current in turn and hands its
 * display object to a visitor; the visitor looks up library methods on that object and calls them.
 * A method that cannot be found is thrown as MissingMember and comes back to the caller as an
 * ordinary error. The remaining functions add the current display or a preference to a call into
 * shared code.
 */
#include "zentyrcal/app/AppUtils.h"

#include "common/plugins/PluginDeclarations.h"
#include "common/store/prefs/InterfaceLevel.h"
#include "platform/plugin/AbiStructures.h"
#include "zentyrcal/wizard/WizardState.h"

#include <QFileInfo>

namespace zentyr::app::Utils {
namespace {

using XYZ = plugin::XYZColor;

// A display object without a member the walk needs; ends the walk where it is.
struct MissingMember {
    // Only the pointer is kept, so it has to refer to text that outlives the throw, such as the
    // declaration constants.
    const char* declaration;
};

const char kMissingTrackerMembers[] = "the display tracker or its members are missing";

// The tracker members the matching walk reads, resolved once.
struct TrackerWalk {
    plugin::Member<int32_t()> currentIndex;
    plugin::Member<int32_t()> count;

    explicit TrackerWalk(const plugin::PluginHost& host)
        : currentIndex(host, plugins::declarations::kTrackerClass, plugins::declarations::kGetCurrentGammaIndex),
          count(host, plugins::declarations::kTrackerClass, plugins::declarations::kGetCount)
    {
    }
    // Both members have to be resolved before walkChosen calls either of them.
    bool complete() const { return currentIndex && count; }
};

// Makes display index current in the tracker and in gGamma; a tracker that cannot set it is
// missing a member.
base::Status makeCurrent(Globals& globals, int32_t index)
{
    // There are two ways to fail: an error is passed on as it is, while a plain false becomes
    // kNoTracker.
    const base::Result<bool> made = globals.makeDisplayCurrent(index);
    if (!made)
        return made.error();
    if (!made.value())
        return base::Error{kNoTracker, kMissingTrackerMembers};
    return {};
}

// Runs visit on every chosen display (stops when it answers true) and restores the current one.
base::Result<bool> walkChosen(Globals& globals, plugin::PluginHost& host, const std::vector<bool>& matchMonitor,
                              const std::function<bool(ZPObject*)>& visit)
{
    const TrackerWalk walk(host);
    if (!globals.gGammaTracker || !walk.complete())
        return base::Error{kNoTracker, kMissingTrackerMembers};
    ZPObject* tracker = globals.gGammaTracker.get();
    // Read before the loop, because makeCurrent changes the tracker's current index.
    const int32_t remembered = walk.currentIndex(tracker);
    const int32_t count = walk.count(tracker);
    bool stopped = false;
    for (int32_t i = 0; i < count && !stopped; ++i) {
        // The choices must cover the tracker's count. With three displays and two entries, the
        // walk reaches index 2 and ends with an error instead of reading past the vector.
        if (static_cast<size_t>(i) >= matchMonitor.size())
            return base::Error{kMissingMember, "no matching choice for display " + std::to_string(i)};
        if (!matchMonitor[static_cast<size_t>(i)])
            continue;
        if (const base::Status made = makeCurrent(globals, i); !made)
            return made.error();
        // gGamma is read anew on each round, since makeCurrent has just changed which display
        // object it holds.
        if (!globals.gGamma)
            return base::Error{kNoTracker, "display " + std::to_string(i) + " has no display object"};
        // A visitor can only answer true or false, so a missing method leaves it as an exception
        // and is turned into an error here.
        try {
            stopped = visit(globals.gGamma.get());
        } catch (const MissingMember& missing) {
            return base::Error{kMissingMember, missing.declaration};
        }
    }
    // Reached both when every display was looked at and when the visitor stopped the loop early.
    if (const base::Status made = makeCurrent(globals, remembered); !made)
        return made.error();
    return stopped;
}

}  // namespace

int AppFlavor(const Globals& globals) { return store::interfaceLevel(globals.gNewPrefs.get()); }

void PositionWindowOnCurrentDevice(const Globals& globals, ui::WindowPlacement& placement, QWidget* window, int mode)
{
    placement.PositionWindowOnCurrentDevice(window, globals.currentDisplayId(), mode);
}

void DisplayError(const Globals& globals, ui::DialogService& dialogs, const QString& message, int64_t code,
                  const QString& source, const QString& method, bool fatal, int mode)
{
    ui::DisplayError(dialogs, globals.currentDisplayId(), message, code, source, method, fatal, mode);
}

// Nothing happens when the page has no file, the preferences are not loaded or no callback was
// given; the preference is read only once the first two are settled.
void DisplayWelcomeWagon(const Globals& globals, const base::HelpLocation& location, const QString& name,
                         const std::function<void(const QString& page)>& showWelcome)
{
    const base::Folder file = base::Utils::helpPageFile(location, name);
    if (!file || !QFileInfo(*file).isFile() || !globals.gNewPrefs)
        return;
    if (!globals.gNewPrefs->GetValueBoolean(QStringLiteral("dontShowAgain_FirstTimeVideo")) && showWelcome)
        showWelcome(*file);
}

// True as soon as one chosen display reports a luminance of exactly -1.0, the number
// ResetCorrectedBrightness writes into Y; the displays after it are not visited. With no display
// chosen the answer is false.
base::Result<bool> isBrightnessMeasurementNecessary(Globals& globals, plugin::PluginHost& host,
                                                    const std::vector<bool>& matchMonitor)
{
    return walkChosen(globals, host, matchMonitor, [&](ZPObject* gamma) {
        using Luminance = double (*)(ZPObject*);
        // The cast fixes the calling signature, so it has to match the library's own declaration
        // of the method.
        auto luminance =
            reinterpret_cast<Luminance>(host.findMethod(gamma, plugins::declarations::kGetCorrectedWhiteLuminance));
        if (!luminance)
            throw MissingMember{plugins::declarations::kGetCorrectedWhiteLuminance};
        return luminance(gamma) == -1.0;
    });
}

base::Status ResetCorrectedBrightness(Globals& globals, plugin::PluginHost& host, const std::vector<bool>& matchMonitor)
{
    const base::Result<bool> walked = walkChosen(globals, host, matchMonitor, [&](ZPObject* gamma) {
        using Get = void (*)(ZPObject*, XYZ*);
        using Set = void (*)(ZPObject*, XYZ);
        auto get = reinterpret_cast<Get>(host.findMethod(gamma, plugins::declarations::kGetCorrectedWhite));
        auto set = reinterpret_cast<Set>(host.findMethod(gamma, plugins::declarations::kSetCorrectedWhite));
        if (!get || !set)
            throw MissingMember{plugins::declarations::kSetCorrectedWhite};
        // The whole colour is read first so that X and Z are written back unchanged; only Y is
        // replaced by the marker.
        XYZ white{};
        get(gamma, &white);
        white.Y = -1.0;
        set(gamma, white);
        // Answering false keeps the walk going, so every chosen display is reset.
        return false;
    });
    return walked ? base::Status{} : base::Status(walked.error());
}

bool IsUnisync() { return WizardState::shared().isUnisync(); }

}  // namespace zentyr::app::Utils
