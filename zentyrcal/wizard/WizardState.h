#pragma once
// What the wizard shares across all its pages: the workflow track, the return stack that Back
// walks, and the choices pages leave for the page order to read when they are left. One
// object per run (shared()), reset when the sheet opens and between tests; a page reaches it
// through its base's state().
#include <QHash>
#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace zentyr::app {

class WizardPage;

// Workflow tracks; 3 is never assigned.
enum Track { kTrackNormal = 0, kTrackMatching = 1, kTrackIdentification = 2, kTrackProfileOnly = 4, kTrackCheck = 5 };

class WizardState {
public:
    static constexpr int kReturnEntries = 257;
    static constexpr int kMatchDisplays = 6;

    static WizardState& shared();

    // Everything back to its value at start; the track listener stays.
    void reset();

    int track() const { return m_track; }
    // Tells the listener (menu enabling) when the track really changes.
    void setTrack(int track);
    void onTrackChanged(std::function<void()> listener) { m_trackChanged = std::move(listener); }
    // The display-matching (Unisync) track.
    bool isUnisync() const { return m_track == kTrackMatching; }

    // Return stack. A push onto a full stack drops the oldest entry.
    void push(int page);
    // False on an empty stack.
    bool pop(int& page);
    void clearReturn() { m_returnTop = -1; }
    // Drops the two top entries, never below empty.
    void rewindTwo();
    int returnTop() const { return m_returnTop; }
    int returnEntry(int index) const { return m_returnStack.at(static_cast<size_t>(index)); }

    // Choices pages leave for the page order.
    bool workflowWizard = false;                      // INF_SelectInterface.m_WorkflowWizard
    bool workflowStudio = false;                      // INF_SelectInterface.m_WorkflowStudio
    bool calibrationAdvanced = false;                 // TGT_CalibrationSettings.mAdvanced
    bool advancedBasic = false;                       // TGT_AdvancedCalibrationSettings5.mBasic
    bool recalibrationAdvanced = false;               // TGT_RecalibrationSettings.mAdvanced
    int recalibrationAction = 0;                      // TGT_RecalibrationSettings.mCalibrationAction
    bool recalibrationChangeSettings = false;         // TGT_RecalibrationSettings.mChangeSettings
    int expertNextAction = 2;                         // TGT_ExpertCalibrationSettings.mNextAction
    bool checkCalRecalibrate = false;                 // TGT_CheckCalSummary.mRecalibrate
    std::array<bool, kMatchDisplays> matchMonitor{};  // TGT_Unisync.mMatchMonitor
    int proofImage = 0;                               // TGT_Unisync.mProofImage
    int otherLuminance = 0;                           // TGT_Unisync.mOtherLuminance, cd/m², 0 none
    int beforeAfterInitialTab = 0;                    // CAL_BeforeAfter.mInitialTab
    // CAL_ProfileName.isProfileSaved: by display id, whether its latest calibration's profile
    // was saved; the profile-name page makes it afresh when it opens.
    QHash<uint32_t, bool> isProfileSaved;
    // CAL_SaveTarget.isProfileSaved: by display id, true once the matching target was saved on
    // the save-target page while that display was current; made afresh when that page opens.
    QHash<uint32_t, bool> isTargetSaved;

    // TGT_AmbientMeasurement's shared values: the last good room-light reading's level (0-4),
    // its name and what it recommends (kelvin, cd/m²), written by the measurement and read by
    // the analysis, the expert console and the display-matching settings. The tables give the
    // recommendations per level and hold them from the start, as the room-light profile set
    // reads gWlRecc even when the page was never made; index 5 has no level and stays 0.
    int64_t gAmbientIndex = 0;
    QString gAmbientText;
    int64_t gWhitePointRecommendation = 0;
    int64_t gWhiteLevelRecommendation = 0;
    static constexpr std::array<int64_t, 6> kWpRecc{5000, 5800, 6500, 6500, 6500, 0};
    static constexpr std::array<int64_t, 6> kWlRecc{90, 120, 180, 200, 200, 0};
    std::array<int64_t, 6> gWpRecc = kWpRecc;
    std::array<int64_t, 6> gWlRecc = kWlRecc;
    // The newest measurement page, not owned; empty once it is gone.
    QPointer<WizardPage> gSelf;

private:
    int m_track = kTrackNormal;
    std::array<int, kReturnEntries> m_returnStack{};
    int m_returnTop = -1;
    std::function<void()> m_trackChanged;
};

}  // namespace zentyr::app
