#pragma once
// The wizard's next-page rules: one table per track, and for the normal track one per
// program mode. The rules read the choices pages left in WizardState, the current display's
// object and record, and the application's one-click state; some change the track, the
// return stack, the full-calibration flag or the current display on the way.
#include "zentyrcal/wizard/WizardSheet.h"

#include <initializer_list>
#include <span>
#include <vector>

namespace zentyr::app {

class WizardWorld;

class WizardPageOrder : public WizardSheet::PageOrder {
public:
    explicit WizardPageOrder(WizardWorld& world) : m_world(world) {}

    int NextPage(WizardSheet& sheet, int page) override;
    int NextPageNormal(WizardSheet& sheet, int page) override;

    // The display-control pages of the current display between a settings page and the
    // measurement: 1, then 5 (presets), 6 (slider), last 34 (room light measured) or 1.
    void FillControlsScreenList();
    const std::vector<int>& controlsScreensList() const { return m_controlsScreens; }

    // The matching track's reference display and the display being measured.
    int mainUnisyncMonitor() const { return m_mainUnisyncMonitor; }
    int curMonitor() const { return m_curMonitor; }

    using RuleFn = int (WizardPageOrder::*)(WizardSheet&, int);
    struct Rule {
        int page;  // kAnyPage: every page the rows above do not name
        int answer;
        RuleFn rule = nullptr;  // when set, it answers
    };
    static constexpr int kAnyPage = -1000;

private:
    // The first row, over the tables in turn, whose page is the page left (or any page).
    int follow(std::initializer_list<std::span<const Rule>> tables, WizardSheet& sheet, int page);
    static std::span<const Rule> measurementRows();

    // The tables.
    int NextPageNormalLarge(WizardSheet& sheet, int page);
    int NextPageNormalMedium(WizardSheet& sheet, int page);
    int NextPageNormalSmall(WizardSheet& sheet, int page);
    int NextPageMMD(WizardSheet& sheet, int page);
    int NextPageEDI(WizardSheet& sheet, int page);
    int NextPageConCal(WizardSheet& sheet, int page);
    int NextPageConCheckCal(WizardSheet& sheet, int page);

    // Conditions and answers the tables share.
    // A value of the current display's record, in the records of the sheet's application.
    QString recordValue(WizardSheet& sheet, const QString& key);
    bool firstCalibration(WizardSheet& sheet);
    bool identificationNeeded(WizardSheet& sheet, bool sensorModeCounts);
    int displayChoice() const;
    int listEntry(size_t position) const;
    int entryAfter(int page) const;
    int byRecalibrationAction(WizardSheet& sheet, int page);
    int afterMeasurement(WizardSheet& sheet, int page);
    int afterNaming(WizardSheet& sheet, int page);
    bool matched(int index) const;
    void makeCurrentAndShowInformation(WizardSheet& sheet, int index);

    // Rows that do more than answer a number.
    int large54(WizardSheet& sheet, int page);
    int large12(WizardSheet& sheet, int page);
    int medium12(WizardSheet& sheet, int page);
    int firstCalOrRecalibration(WizardSheet& sheet, int page);
    int large4(WizardSheet& sheet, int page);
    int large21(WizardSheet& sheet, int page);
    int large22(WizardSheet& sheet, int page);
    int after5(WizardSheet& sheet, int page);
    int after6(WizardSheet& sheet, int page);
    int large47(WizardSheet& sheet, int page);
    int large24(WizardSheet& sheet, int page);
    int medium21(WizardSheet& sheet, int page);
    int medium47(WizardSheet& sheet, int page);
    int displays(WizardSheet& sheet, int page);
    int skipMakeAndModel(WizardSheet& sheet, int page);
    int small51(WizardSheet& sheet, int page);
    int small1(WizardSheet& sheet, int page);
    int mmd49(WizardSheet& sheet, int page);
    int mmd35(WizardSheet& sheet, int page);
    int mmd41(WizardSheet& sheet, int page);
    int mmd43(WizardSheet& sheet, int page);
    int mmd2(WizardSheet& sheet, int page);
    int mmd0(WizardSheet& sheet, int page);
    int exitEDI(WizardSheet& sheet, int page);
    int checkCal22(WizardSheet& sheet, int page);
    int checkCal29(WizardSheet& sheet, int page);
    int backToNormal27(WizardSheet& sheet, int page);
    int backToNormal0(WizardSheet& sheet, int page);

    WizardWorld& m_world;
    std::vector<int> m_controlsScreens;
    int m_mainUnisyncMonitor = 0;
    int m_curMonitor = 0;
};

}  // namespace zentyr::app
