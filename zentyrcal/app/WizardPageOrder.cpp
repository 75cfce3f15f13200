/*
 * Answers which wizard page follows the one just left. NextPage picks a table by the track held in
 * the shared WizardState, the normal track picks again by program mode, and follow takes the first
 * fitting row, which gives a fixed number or runs a member rule. A rule may set another track, so
 * the page it answers is looked up in a different table on the next call. The settings rules fill
 * m_controlsScreens before the display-control pages are walked, and the matching rules share
 * m_mainUnisyncMonitor and m_curMonitor from one call to the next.
 */
#include "zentyrcal/app/WizardPageOrder.h"

#include "zentyrcal/tools/ToolWindow.h"
#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardState.h"
#include "zentyrcal/wizard/WizardWorld.h"

#include <algorithm>

namespace zentyr::app {
namespace {

using Field = store::RecordGamma::Field;
using Rule = WizardPageOrder::Rule;
constexpr int kAny = WizardPageOrder::kAnyPage;
constexpr int kMatchFirstProofImage = 21;
constexpr int kTuningView = 1;

WizardState& state() { return WizardState::shared(); }

}  // namespace

// The first fitting row wins, so a row for any page must stand last in the last table: placed
// earlier it would hide all rows after it. A row with a rule ignores its answer, which is why
// those rows carry a plain 0. In mode 2, page 34 is missing from the first table, is found in the
// measurement rows and gives 18.
int WizardPageOrder::follow(std::initializer_list<std::span<const Rule>> tables, WizardSheet& sheet, int page)
{
    for (std::span<const Rule> table : tables)
        for (const Rule& row : table)
            if (row.page == page || row.page == kAny)
                return row.rule ? (this->*row.rule)(sheet, page) : row.answer;
    return page;  // every table ends in a row for any page
}

int WizardPageOrder::NextPage(WizardSheet& sheet, int page)
{
    // The track is read once per call. A rule that changes it still answers for this call itself;
    // the new table counts from the next page on.
    switch (state().track()) {
    case kTrackMatching: return NextPageMMD(sheet, page);
    case kTrackIdentification: return NextPageEDI(sheet, page);
    case kTrackProfileOnly: return NextPageConCal(sheet, page);
    case kTrackCheck: return NextPageConCheckCal(sheet, page);
    default: return NextPageNormal(sheet, page);
    }
}

int WizardPageOrder::NextPageNormal(WizardSheet& sheet, int page)
{
    switch (sheet.app().AppFlavor()) {
    case 2: return NextPageNormalLarge(sheet, page);
    case 1: return NextPageNormalMedium(sheet, page);
    default: return NextPageNormalSmall(sheet, page);
    }
}

std::span<const Rule> WizardPageOrder::measurementRows()
{
    // From the display-control pages to the end of a calibration: the same in modes 2 and 1.
    static constexpr Rule rows[] = {
        {5, 0, &WizardPageOrder::after5},
        {6, 0, &WizardPageOrder::after6},
        {34, 18},
        {18, 1},
        {1, 0, &WizardPageOrder::afterMeasurement},
        {29, 0},
        {0, 23},
        {2, 0, &WizardPageOrder::afterNaming},
        {23, -1},
    };
    // The array is static, so the span stays valid after the return.
    return rows;
}

int WizardPageOrder::NextPageNormalLarge(WizardSheet& sheet, int page)
{
    static constexpr Rule rows[] = {
        {10, 54},
        {54, 0, &WizardPageOrder::large54},
        {55, 55},
        {12, 0, &WizardPageOrder::large12},
        {15, 0, &WizardPageOrder::firstCalOrRecalibration},
        {4, 0, &WizardPageOrder::large4},
        {21, 0, &WizardPageOrder::large21},
        {22, 0, &WizardPageOrder::large22},
        {47, 0, &WizardPageOrder::large47},
        {24, 0, &WizardPageOrder::large24},
    };
    // Kept apart from the rows above so that the measurement rows can come between them and this
    // catch-all.
    static constexpr Rule otherPages[] = {{kAny, 4}};
    return follow({rows, measurementRows(), otherPages}, sheet, page);
}

int WizardPageOrder::NextPageNormalMedium(WizardSheet& sheet, int page)
{
    static constexpr Rule rows[] = {
        {10, 12},
        {12, 0, &WizardPageOrder::medium12},
        {53, 25},
        {15, 0, &WizardPageOrder::firstCalOrRecalibration},
        {21, 0, &WizardPageOrder::medium21},
        {47, 0, &WizardPageOrder::medium47},
    };
    static constexpr Rule otherPages[] = {{kAny, 12}};
    return follow({rows, measurementRows(), otherPages}, sheet, page);
}

// Does without the shared measurement rows: page 0 answers -1 here instead of going on to 23, and
// page 1 has its own rule.
int WizardPageOrder::NextPageNormalSmall(WizardSheet& sheet, int page)
{
    // The display pages belong to the normal track here; the track never changes.
    static constexpr Rule rows[] = {
        {12, 0, &WizardPageOrder::displays},
        {53, 25},
        {25, 0, &WizardPageOrder::skipMakeAndModel},
        {51, 0, &WizardPageOrder::small51},
        {52, 1},
        {10, 25},
        {1, 0, &WizardPageOrder::small1},
        {2, 0, &WizardPageOrder::afterNaming},
        {0, -1},
        {46, -1},
        {23, -1},
        {kAny, 25},
    };
    return follow({rows}, sheet, page);
}

int WizardPageOrder::NextPageMMD(WizardSheet& sheet, int page)
{
    static constexpr Rule rows[] = {
        {49, 0, &WizardPageOrder::mmd49},
        {35, 0, &WizardPageOrder::mmd35},
        {34, 41},
        {41, 0, &WizardPageOrder::mmd41},
        {43, 0, &WizardPageOrder::mmd43},
        {1, 2},
        {2, 0, &WizardPageOrder::mmd2},
        {0, 0, &WizardPageOrder::mmd0},
        {23, -1},
        {kAny, 0, &WizardPageOrder::backToNormal0},
    };
    return follow({rows}, sheet, page);
}

int WizardPageOrder::NextPageEDI(WizardSheet& sheet, int page)
{
    static constexpr Rule rows[] = {
        {40, 25}, {53, 25}, {25, 0, &WizardPageOrder::skipMakeAndModel}, {51, 15}, {kAny, 0, &WizardPageOrder::exitEDI},
    };
    return follow({rows}, sheet, page);
}

int WizardPageOrder::NextPageConCal(WizardSheet& sheet, int page)
{
    static constexpr Rule rows[] = {
        {24, 1}, {1, 0}, {0, 23}, {23, -1}, {kAny, 0, &WizardPageOrder::backToNormal27},
    };
    return follow({rows}, sheet, page);
}

int WizardPageOrder::NextPageConCheckCal(WizardSheet& sheet, int page)
{
    static constexpr Rule rows[] = {
        {21, 1},  {22, 0, &WizardPageOrder::checkCal22},       {1, 29}, {29, 0, &WizardPageOrder::checkCal29}, {0, 23},
        {23, -1}, {kAny, 0, &WizardPageOrder::backToNormal27},
    };
    return follow({rows}, sheet, page);
}

void WizardPageOrder::FillControlsScreenList()
{
    // Built anew for the display that is current now. With presets, a slider and ambient mode 1
    // the list is 1, 5, 6, 34; with none of them it is 1, 1, so entry 1 exists in both cases and
    // is the first page after the settings.
    m_controlsScreens = {1};
    const store::RecordGamma* gamma = m_world.currentDisplay();
    if (gamma && gamma->field(Field::mHasKelvinPresets) == 1)
        m_controlsScreens.push_back(5);
    if (gamma && gamma->field(Field::mHasKelvinSlider) == 1)
        m_controlsScreens.push_back(6);
    m_controlsScreens.push_back(m_world.ambientLightMode() == 1 ? 34 : 1);
}

QString WizardPageOrder::recordValue(WizardSheet& sheet, const QString& key)
{
    return currentRecordValue(m_world, sheet.app(), key);
}

bool WizardPageOrder::firstCalibration(WizardSheet& sheet)
{
    return recordValue(sheet, QStringLiteral("FirstCal")) == u"1";
}

bool WizardPageOrder::identificationNeeded(WizardSheet& sheet, bool sensorModeCounts)
{
    // One reason is enough, and a missing display object counts as unknown. Mode 1 lets the sensor
    // mode count as well, mode 2 does not.
    if (firstCalibration(sheet))
        return true;
    const store::RecordGamma* gamma = m_world.currentDisplay();
    if (!gamma || gamma->GetMonitorType() == store::gamma_codes::kGA_MonitorUNK)
        return true;
    if (recordValue(sheet, QStringLiteral("NewMonitorList")) == u"1")
        return true;
    const QString userName = recordValue(sheet, QStringLiteral("DisplayNameUser")).trimmed();
    if (userName == u"-1" || userName == u"-2")
        return true;
    // A missing or non-numeric sensor mode counts as 0.
    return sensorModeCounts && recordValue(sheet, QStringLiteral("SensorMode")).trimmed().toDouble() < 2;
}

int WizardPageOrder::displayChoice() const { return m_world.displayCount() >= 2 ? 53 : 25; }

int WizardPageOrder::listEntry(size_t position) const
{
    // Entry 0 is the measurement page; a list not built yet leads there too.
    return position < m_controlsScreens.size() ? m_controlsScreens[position] : 1;
}

// With the list 1, 5, 6, 34, page 5 gives 6 and page 6 gives 34. A page that is not in the list
// falls back to entry 0, and a position past the end gives 1.
int WizardPageOrder::entryAfter(int page) const
{
    const auto found = std::find(m_controlsScreens.begin(), m_controlsScreens.end(), page);
    if (found == m_controlsScreens.end())
        return listEntry(0);
    return listEntry(static_cast<size_t>(found - m_controlsScreens.begin()) + 1);
}

// The callers fill the controls list first, because entry 1 is read from it. Action 1 goes
// straight to page 1 on the check track and skips the display-control pages; the other actions
// walk them and differ only in the full-calibration flag.
int WizardPageOrder::byRecalibrationAction(WizardSheet& sheet, int)
{
    switch (state().recalibrationAction) {
    case 1: state().setTrack(kTrackCheck); return 1;
    case 0: sheet.app().setFullCalibration(false); return listEntry(1);
    default: sheet.app().setFullCalibration(true); return listEntry(1);
    }
}

// In room-light mode 2 the profiles are switched here and page 2 is left out: the answer is 0, or
// -1 with one-click. In the other modes page 2 follows, except for one-click without the name
// prompt, which answers -1.
int WizardPageOrder::afterMeasurement(WizardSheet& sheet, int)
{
    const bool roomLightSet = m_world.ambientLightMode() == 2;
    if (sheet.app().IsOneClickCalibration()) {
        sheet.app().setFullCalibration(true);
        if (!sheet.app().oneClickPromptForName())
            return -1;
        if (roomLightSet) {
            m_world.DoRoomLightSwitch();
            return -1;
        }
        return 2;
    }
    if (roomLightSet) {
        m_world.DoRoomLightSwitch();
        return 0;
    }
    return 2;
}

int WizardPageOrder::afterNaming(WizardSheet& sheet, int)
{
    return sheet.app().IsOneClickCalibration() && sheet.app().oneClickPromptForName() ? -1 : 0;
}

bool WizardPageOrder::matched(int index) const
{
    // The matching page offers six displays; the others are never matched.
    return index >= 0 && index < WizardState::kMatchDisplays && state().matchMonitor[static_cast<size_t>(index)];
}

void WizardPageOrder::makeCurrentAndShowInformation(WizardSheet& sheet, int index)
{
    // The display is made current before the refresh, so that the refresh runs with the new one.
    m_world.makeDisplayCurrent(index);
    sheet.app().toolWindows().refreshOpen({tools::ToolWindow::Information});
}

int WizardPageOrder::large54(WizardSheet&, int) { return m_world.softproofAtStartup() ? 55 : 12; }

int WizardPageOrder::large12(WizardSheet& sheet, int page)
{
    // The track must change before 53 or 25 is answered: the mode 2 tables have no row for either
    // page and would send both to 4, past the identification.
    if (!identificationNeeded(sheet, false))
        return 4;
    state().setTrack(kTrackIdentification);
    return displays(sheet, page);
}

int WizardPageOrder::medium12(WizardSheet& sheet, int page)
{
    // As in mode 2 the track changes first. Without that, page 25 would meet the catch-all of this
    // mode's tables and lead back to 12.
    if (!identificationNeeded(sheet, true))
        return 47;
    state().setTrack(kTrackIdentification);
    return displays(sheet, page);
}

int WizardPageOrder::firstCalOrRecalibration(WizardSheet& sheet, int) { return firstCalibration(sheet) ? 21 : 47; }

int WizardPageOrder::large4(WizardSheet&, int)
{
    // The wizard choice wins when both flags are set. Page 49 has a row only in the matching
    // table, hence the change of track before it is answered.
    if (state().workflowWizard)
        return 47;
    if (state().workflowStudio) {
        state().setTrack(kTrackMatching);
        return 49;
    }
    return 24;
}

int WizardPageOrder::large21(WizardSheet&, int)
{
    // Filled before entry 1 is read; otherwise the list could still describe a display that was
    // current earlier.
    FillControlsScreenList();
    return state().calibrationAdvanced ? 22 : listEntry(1);
}

int WizardPageOrder::large22(WizardSheet& sheet, int page)
{
    FillControlsScreenList();
    // Without advancedBasic the recalibration action decides. With it the way leads back to a
    // settings page, 21 for a first calibration and 47 otherwise, after the return stack is
    // rewound.
    if (!state().advancedBasic)
        return byRecalibrationAction(sheet, page);
    state().rewindTwo();
    return firstCalOrRecalibration(sheet, page);
}

int WizardPageOrder::after5(WizardSheet&, int) { return entryAfter(5); }

int WizardPageOrder::after6(WizardSheet&, int) { return entryAfter(6); }

int WizardPageOrder::large47(WizardSheet& sheet, int page)
{
    FillControlsScreenList();
    return state().recalibrationAdvanced ? 22 : byRecalibrationAction(sheet, page);
}

int WizardPageOrder::large24(WizardSheet& sheet, int)
{
    FillControlsScreenList();
    // Actions 2 and 3 change the track and start at page 1 without the display-control pages,
    // while 1 and 0 stay on the normal track and walk them. An unknown action answers 0, from
    // where the measurement rows lead to 23.
    switch (state().expertNextAction) {
    case 2: state().setTrack(kTrackCheck); return 1;
    case 1: sheet.app().setFullCalibration(true); return listEntry(1);
    case 0: sheet.app().setFullCalibration(false); return listEntry(1);
    case 3: state().setTrack(kTrackProfileOnly); return 1;
    default: return 0;
    }
}

int WizardPageOrder::medium21(WizardSheet& sheet, int page)
{
    FillControlsScreenList();
    // A first calibration comes here from page 15 and goes on to the control pages with the
    // full-calibration flag untouched. With changed settings, page 47 leads here and its
    // recalibration action is applied only now.
    return state().recalibrationChangeSettings ? byRecalibrationAction(sheet, page) : listEntry(1);
}

int WizardPageOrder::medium47(WizardSheet& sheet, int page)
{
    FillControlsScreenList();
    return state().recalibrationChangeSettings ? 21 : byRecalibrationAction(sheet, page);
}

int WizardPageOrder::displays(WizardSheet&, int) { return displayChoice(); }

int WizardPageOrder::skipMakeAndModel(WizardSheet& sheet, int)
{
    // A skipped page is treated as if it had just been left: the sheet is asked for the page after
    // 51, so that page's own rule still applies. The identification table gives 15 for it.
    return sheet.SkipMakeAndModel() ? sheet.NextPage(51) : 51;
}

int WizardPageOrder::small51(WizardSheet& sheet, int)
{
    return sheet.SkipDisplayTechnology() ? sheet.NextPage(52) : 52;
}

int WizardPageOrder::small1(WizardSheet& sheet, int)
{
    // Mode 0 neither sets the full calibration nor switches room-light profiles.
    if (sheet.app().IsOneClickCalibration() && !sheet.app().oneClickPromptForName())
        return -1;
    return 2;
}

int WizardPageOrder::mmd49(WizardSheet&, int)
{
    // Remembers the reference display before the measuring makes others current; mmd35 and mmd2
    // return to it.
    m_mainUnisyncMonitor = m_world.currentDisplayIndex();
    return 35;
}

int WizardPageOrder::mmd35(WizardSheet&, int)
{
    // Page 35 repeats for as long as a matched display still needs its brightness measured.
    if (m_world.brightnessMeasurementNecessary(state().matchMonitor))
        return 35;
    m_world.makeDisplayCurrent(m_mainUnisyncMonitor);
    return 34;
}

int WizardPageOrder::mmd41(WizardSheet&, int)
{
    m_curMonitor = 0;
    return 43;
}

int WizardPageOrder::mmd43(WizardSheet& sheet, int)
{
    // Takes the first matched display. When none is matched, m_curMonitor stays 0, the current
    // display is unchanged and page 1 follows all the same.
    for (int i = 0; i < m_world.displayCount(); ++i)
        if (matched(i)) {
            m_curMonitor = i;
            makeCurrentAndShowInformation(sheet, i);
            break;
        }
    return 1;
}

int WizardPageOrder::mmd2(WizardSheet& sheet, int)
{
    // Resumes behind the display just measured. With displays 0 and 2 matched out of three, mmd43
    // takes 0, the first call here passes over 1 and takes 2, and the second finds none left and
    // ends the loop.
    const int count = m_world.displayCount();
    for (int i = m_curMonitor + 1; i < count; ++i) {
        m_curMonitor = i;
        if (matched(i)) {
            makeCurrentAndShowInformation(sheet, i);
            return 1;
        }
    }
    // Every matched display is measured: back to the reference one, over the proof images.
    m_world.makeDisplayCurrent(m_mainUnisyncMonitor);
    state().beforeAfterInitialTab = kTuningView;
    state().proofImage = kMatchFirstProofImage;
    return 0;
}

// Page 0 repeats while the image index is within range; this rule does not advance it. With 25 as
// the last image, 25 stays on page 0 and 26 goes on to page 23.
int WizardPageOrder::mmd0(WizardSheet&, int) { return state().proofImage <= m_world.lastProofImage() ? 0 : 23; }

int WizardPageOrder::exitEDI(WizardSheet& sheet, int page) { return sheet.ExitEDI(page); }

int WizardPageOrder::checkCal22(WizardSheet&, int)
{
    if (!state().advancedBasic)
        return 1;
    state().rewindTwo();
    return 47;
}

int WizardPageOrder::checkCal29(WizardSheet& sheet, int)
{
    if (!state().checkCalRecalibrate)
        return 0;
    // The normal track is set before 47 is answered, because the check table has no row for 47 and
    // would give 27. Action 0 matches the full-calibration flag cleared here.
    sheet.app().setFullCalibration(false);
    state().setTrack(kTrackNormal);
    m_world.selectRecalibrationAction(0);
    return 47;
}

int WizardPageOrder::backToNormal27(WizardSheet&, int)
{
    // 27 has no page: the page base stays where it is.
    state().setTrack(kTrackNormal);
    return 27;
}

int WizardPageOrder::backToNormal0(WizardSheet&, int)
{
    // Page 0 is then left by the normal track's table, not by the matching rule for proof images.
    state().setTrack(kTrackNormal);
    return 0;
}

}  // namespace zentyr::app
