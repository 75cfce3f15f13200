#include "zentyrcal/pages/TargetPopupsPanel.h"

#include "zentyrcal/pages/WizardPageKit.h"

namespace zentyr::pages {

TargetPopupsPanel::TargetPopupsPanel(TargetPopupOperations* operations, std::function<QComboBox*()> gamma,
                                     std::function<QComboBox*()> whitePoint, std::function<QComboBox*()> luminance,
                                     std::function<bool()> shown)
    : m_operations(operations), m_gamma(std::move(gamma)), m_whitePoint(std::move(whitePoint)),
      m_luminance(std::move(luminance)), m_shown(std::move(shown))
{
}

void TargetPopupsPanel::setUp(bool gammaToo)
{
    if (!m_operations)
        return;
    if (gammaToo)
        m_operations->GammaPopup_Setup(*m_gamma());
    m_operations->WhitePointPopup_Setup(*m_whitePoint());
    m_operations->LuminancePopup_Setup(*m_luminance());
}

void TargetPopupsPanel::selectTargets()
{
    if (!m_operations)
        return;
    m_operations->GammaPopup_SetToCurrentTarget(*m_gamma());
    m_operations->WhitePointPopup_SetToCurrentTarget(*m_whitePoint());
    m_operations->LuminancePopup_SetToCurrentTarget(*m_luminance());
}

void TargetPopupsPanel::activateGamma()
{
    if (m_shown() && m_operations)
        m_operations->GammaPopup_SetToCurrentTarget(*m_gamma());
}

void TargetPopupsPanel::activateWhitePoint()
{
    if (m_shown() && m_operations)
        m_operations->WhitePointPopup_SetToCurrentTarget(*m_whitePoint());
}

void TargetPopupsPanel::activateLuminance()
{
    if (m_shown() && m_operations)
        m_operations->LuminancePopup_SetToCurrentTarget(*m_luminance());
}

void TargetPopupsPanel::activate()
{
    activateGamma();
    activateWhitePoint();
    activateLuminance();
}

bool TargetPopupsPanel::chosen(QComboBox& popup) { return visibleFlag(&popup) && selectUsableRow(popup, 0); }

bool TargetPopupsPanel::gammaChosen(QComboBox& popup, const std::function<bool(const QString&)>& isCustomCurve)
{
    if (!visibleFlag(&popup) || popup.currentIndex() < 0 || isCustomCurve(popup.currentText()))
        return false;
    return selectUsableRow(popup, -1);
}

void TargetPopupsPanel::hit(QComboBox& popup, Hit hit)
{
    if (m_operations)
        (m_operations->*hit)(popup, popup.currentText());
}

void TargetPopupsPanel::hitGamma(QComboBox& popup)
{
    if (m_operations)
        m_operations->GammaPopup_Hit(popup, popup.currentIndex(), popup.currentText());
}

void TargetPopupsPanel::reset(QComboBox& popup, Reset reset)
{
    if (m_operations)
        (m_operations->*reset)(popup);
}

}  // namespace zentyr::pages
