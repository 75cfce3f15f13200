// The expert console's target popup and target files, and its gamma or tone curve: the
// combined menu over the two popups below the page, whose visibility is the mode.
#include "zentyrcal/pages/TGT_ExpertCalibrationSettings.h"

#include "zentyrcal/pagekit/Popups.h"

#include "common/ui/MultiPopupMenu.h"

namespace zentyr::pages {
namespace {

constexpr double kCurveGamma = -1.0;

}  // namespace

// Target popup.

void TGT_ExpertCalibrationSettings::TargetPopupBuild(bool)
{
    if (!m_parts.world)
        return;
    m_parts.world->TargetPopup_Setup(*TargetPopup());
    m_parts.world->TargetPopup_SetToCurrentTarget(*TargetPopup());
}

void TGT_ExpertCalibrationSettings::reselectTarget()
{
    if (m_parts.world)
        m_parts.world->TargetPopup_SetToCurrentTarget(*TargetPopup());
}

void TGT_ExpertCalibrationSettings::makeUntitled()
{
    display().SetTargetName(text("Vosk3_10_Strings.IDS_UntitledTarget"));
}

bool TGT_ExpertCalibrationSettings::IsUntitledTarget(const QString& name) const
{
    QString untitled = text("Vosk3_10_Strings.IDS_UntitledTarget");
    Popups::RemoveSuffix(untitled);
    return name.toLower() == untitled.toLower();
}

void TGT_ExpertCalibrationSettings::TargetPopupChange(QComboBox& popup, bool initialising)
{
    if (!visibleFlag(&popup))
        return;
    if (!initialising && !tuningAllowsChange()) {
        reselectTarget();
        return;
    }
    int row = popup.currentIndex();
    if (row < 0)
        return;
    QString rowText = popup.itemText(row);
    if (rowText == u"-") {
        // The row above the separator (row 1 when the separator is the first): selected while
        // the popup is shown, its change applies it as the user's choice, once.
        row = row - 1 < 0 ? 1 : row - 1;
        if (row >= popup.count())
            return;
        popup.setCurrentIndex(row);
        return;
    }
    // On entry the display's target is read again from its file; one known by name alone
    // has none, and the display already holds it.
    if (m_parts.world && !m_parts.world->IsUntitledTargetName(rowText) &&
        (!initialising || m_parts.world->isTargetFile(popup.itemData(row).toString())))
        m_parts.world->TargetPopup_Hit(popup, row, rowText);

    m_targets.select(TargetPopupsPanel::kWhitePoint);
    showTargetKind();

    plugins::GammaObject gamma = display();
    const bool measured = gamma.mLuminanceMode() == 1;
    if (measured) {
        selectQuietly(*MeasuredButton(), *VisualButton());
        MeasuredButtonChange(false);
    } else {
        selectQuietly(*VisualButton(), *MeasuredButton());
        VisualButtonChange(false);
    }
    fillLuminanceFields(measured);
}

// Gamma or curve mode as the display's target is, its row selected and named in the combined menu.
void TGT_ExpertCalibrationSettings::showTargetKind()
{
    if (display().GetTargetGamma() != kCurveGamma) {
        selectOf(*GammaButton(), *NonGammaButton());
        GammaButtonAction();
        m_targets.select(TargetPopupsPanel::kGamma);
        CombinedCurveMenu()->SetCaption(GammaPopup()->currentText());
    } else {
        selectOf(*NonGammaButton(), *GammaButton());
        NonGammaButtonAction();
        if (m_parts.world)
            m_parts.world->CurvePopup_SetToCurrentCurve(*CurvePopup());
        CombinedCurveMenu()->SetCaption(CurvePopup()->currentText());
    }
}

// The page keeps each pair exclusive itself: the partner goes off first (its action acts only
// on a button turned on), then the button goes on and raises its action.
void TGT_ExpertCalibrationSettings::selectOf(QRadioButton& radio, QRadioButton& partner)
{
    switchOff(partner);
    radio.setChecked(true);
}

void TGT_ExpertCalibrationSettings::switchOff(QRadioButton& radio)
{
    radio.setAutoExclusive(false);
    radio.setChecked(false);
    radio.setAutoExclusive(true);
}

void TGT_ExpertCalibrationSettings::selectQuietly(QRadioButton& radio, QRadioButton& partner)
{
    const bool shown = visibleFlag(&radio);
    radio.hide();
    selectOf(radio, partner);
    radio.setVisible(shown);
}

void TGT_ExpertCalibrationSettings::DoSaveTarget()
{
    SaveLuminanceTargetValues();
    if (m_parts.world)
        m_parts.world->SaveTarget();
    reselectTarget();
}

// Gamma or curve.

void TGT_ExpertCalibrationSettings::GammaPopupBuild(bool) { m_targets.build(TargetPopupsPanel::kGamma); }

void TGT_ExpertCalibrationSettings::CurvePopupBuild(bool)
{
    if (!m_parts.world)
        return;
    m_parts.world->CurvePopup_Setup(*CurvePopup());
    m_parts.world->CurvePopup_SetToCurrentCurve(*CurvePopup());
}

void TGT_ExpertCalibrationSettings::GammaButtonAction()
{
    CurvePopup()->hide();
    GammaPopup()->show();
    GammaHeader()->setText(text("Vosk3_10_Strings.IDS_GammaTitle"));
}

void TGT_ExpertCalibrationSettings::NonGammaButtonAction()
{
    GammaHeader()->setText(text("Vosk3_10_Strings.IDS_CustomCurve"));
    GammaPopup()->hide();
    CurvePopup()->show();
}

void TGT_ExpertCalibrationSettings::GammaButton_Action()
{
    GammaButtonAction();
    m_targets.select(TargetPopupsPanel::kGamma);
}

void TGT_ExpertCalibrationSettings::NonGammaButton_Action()
{
    NonGammaButtonAction();
    if (m_parts.world)
        m_parts.world->CurvePopup_SetToCurrentCurve(*CurvePopup());
}

void TGT_ExpertCalibrationSettings::CombinedCurveMenu_Open()
{
    CombinedCurveMenu()->AddMenu(GammaPopup(), text("ConsoleStrings.kGammaCurve"));
    CombinedCurveMenu()->AddMenu(CurvePopup(), text("ConsoleStrings.kNonGammaCurve"));
}

void TGT_ExpertCalibrationSettings::CombinedCurveMenu_Change(QComboBox* menu, qint64 index)
{
    if (menu == GammaPopup())
        selectOf(*GammaButton(), *NonGammaButton());
    else if (menu == CurvePopup())
        selectOf(*NonGammaButton(), *GammaButton());
    else
        return;
    if (menu->currentIndex() != int(index)) {
        menu->setCurrentIndex(int(index));  // its change handler applies the row
        return;
    }
    // The row the mode switch selected is the one chosen: Qt raises no change for it.
    if (menu == GammaPopup())
        GammaPopup_Change();
    else
        CurvePopup_Change();
}

void TGT_ExpertCalibrationSettings::GammaPopup_Change()
{
    GammaPopupChange(*GammaPopup());
    CombinedCurveMenu()->SetCaption(GammaPopup()->currentText());
}

void TGT_ExpertCalibrationSettings::CurvePopup_Change()
{
    CurvePopupChange(*CurvePopup(), false);
    // A pick that left a gamma (a cancelled new curve, a refused file) is back in gamma mode, and
    // the menu names that gamma, not the untitled curve row.
    if (visibleFlag(CurvePopup()))
        CombinedCurveMenu()->SetCaption(CurvePopup()->currentText());
}

bool TGT_ExpertCalibrationSettings::isUntitledCurveRow(const QString& rowText) const
{
    QString untitled = text("Vosk3_10_Strings.IDS_UntitledCurve");
    Popups::RemoveSuffix(untitled);
    return rowText == untitled;
}

void TGT_ExpertCalibrationSettings::GammaPopupChange(QComboBox& popup)
{
    const int row = popup.currentIndex();
    if (!visibleFlag(&popup) || row < 0 || isUntitledCurveRow(popup.itemText(row)))
        return;
    if (m_targets.apply(TargetPopupsPanel::kGamma, popup, [this] { return tuningAllowsChange(); }))
        reselectTarget();
}

void TGT_ExpertCalibrationSettings::CurvePopupChange(QComboBox& popup, bool)
{
    const int row = popup.currentIndex();
    if (!visibleFlag(&popup) || row < 0 || isUntitledCurveRow(popup.itemText(row)) || !m_parts.world)
        return;
    if (tuningAllowsChange()) {
        const QString tag = popup.itemData(row).toString();
        if (tag.isEmpty())
            m_parts.world->showNewCurveEditor();
        else
            m_parts.world->CurvePopup_Hit(popup, row, tag);
        reselectTarget();
    }
    m_parts.world->CurvePopup_SetToCurrentCurve(popup);
    // Whatever the pick left (the curve loaded or refused, the new curve saved or cancelled, the
    // tuning kept), the console shows the target as it is: a gamma in gamma mode, its row named.
    showTargetKind();
}

}  // namespace zentyr::pages
