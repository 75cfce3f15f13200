/*
 * The Popup value picks both a lookup and an operation: popup() runs the lookup afresh for the
 * request, and operate() calls the operation through a member pointer, or drops it when there are
 * no operations. activate() first asks whether the page is shown. hit() uses a switch instead of
 * the table, because the hit operations take different arguments. apply() joins both ways: the hit
 * when allowed, the table's select when not.
 */
#include "zentyrcal/pages/TargetPopupsPanel.h"

#include "zentyrcal/pages/WizardPageKit.h"

namespace zentyr::pages {
namespace {

using Operations = TargetPopupOperations;

// The table below is indexed by Popup, so its rows must keep the order of the enum: kLuminance is
// 2 and takes the third row. The array in popup() relies on the same order.
struct PopupOperations {
    void (Operations::*setUp)(QComboBox&);
    void (Operations::*select)(QComboBox&);
};

// By TargetPopupsPanel::Popup.
constexpr PopupOperations kOperations[] = {
    {&Operations::GammaPopup_Setup, &Operations::GammaPopup_SetToCurrentTarget},
    {&Operations::WhitePointPopup_Setup, &Operations::WhitePointPopup_SetToCurrentTarget},
    {&Operations::LuminancePopup_Setup, &Operations::LuminancePopup_SetToCurrentTarget},
    {&Operations::TargetPopup_Setup, &Operations::TargetPopup_SetToCurrentTarget},
};

}  // namespace

TargetPopupsPanel::TargetPopupsPanel(TargetPopupOperations* operations, Popups popups, std::function<bool()> shown)
    : m_operations(operations), m_popups(std::move(popups)), m_shown(std::move(shown))
{
}

TargetPopupsPanel::Popups TargetPopupsPanel::named(const ui::builder::ControlTable& controls)
{
    // The lookup keeps a reference to the control table and searches it when called, so the table
    // must outlive the panel that holds these lookups.
    const auto byName = [&controls](const char16_t* name) -> Lookup {
        return [&controls, name] { return controls.get<QComboBox>(name); };
    };
    return {byName(u"m_ListGamma"), byName(u"m_ListWhitePoint"), byName(u"m_ListLuminance")};
}

QComboBox* TargetPopupsPanel::popup(Popup which) const
{
    const Lookup* lookups[] = {&m_popups.gamma, &m_popups.whitePoint, &m_popups.luminance, &m_popups.target};
    const Lookup& lookup = *lookups[which];
    return lookup ? lookup() : nullptr;
}

void TargetPopupsPanel::operate(QComboBox& popup, void (TargetPopupOperations::*operation)(QComboBox&))
{
    if (m_operations)
        (m_operations->*operation)(popup);
}

void TargetPopupsPanel::setUp(Popup which)
{
    if (QComboBox* rows = popup(which))
        operate(*rows, kOperations[which].setUp);
}

void TargetPopupsPanel::select(Popup which)
{
    if (QComboBox* rows = popup(which))
        operate(*rows, kOperations[which].select);
}

void TargetPopupsPanel::build(Popup which)
{
    setUp(which);
    select(which);
}

// A plain integer would land here and not in setUp(Popup), since it converts to bool but not to an
// enum.
void TargetPopupsPanel::setUp(bool gammaToo)
{
    if (gammaToo)
        setUp(kGamma);
    setUp(kWhitePoint);
    setUp(kLuminance);
}

void TargetPopupsPanel::selectTargets()
{
    for (Popup which : {kGamma, kWhitePoint, kLuminance})
        select(which);
}

void TargetPopupsPanel::activate(Popup which)
{
    if (shown())
        select(which);
}

void TargetPopupsPanel::activate()
{
    for (Popup which : {kGamma, kWhitePoint, kLuminance})
        activate(which);
}

bool TargetPopupsPanel::chosen(QComboBox& popup) { return visibleFlag(&popup) && selectUsableRow(popup, 0); }

bool TargetPopupsPanel::gammaChosen(QComboBox& popup, const std::function<bool(const QString&)>& isCustomCurve)
{
    // The index is tested before isCustomCurve is called, so the callback is not asked about a
    // popup with nothing selected.
    if (!visibleFlag(&popup) || popup.currentIndex() < 0 || isCustomCurve(popup.currentText()))
        return false;
    return selectUsableRow(popup, -1);
}

void TargetPopupsPanel::hit(Popup which, QComboBox& popup)
{
    if (!m_operations)
        return;
    const QString row = popup.currentText();
    switch (which) {
    case kGamma: m_operations->GammaPopup_Hit(popup, popup.currentIndex(), row); break;
    case kWhitePoint: m_operations->WhitePointPopup_Hit(popup, row); break;
    case kLuminance: m_operations->LuminancePopup_Hit(popup, row); break;
    case kTarget: m_operations->TargetPopup_Hit(popup, popup.currentIndex(), row); break;
    }
}

// The result tells whether the row was allowed, not whether it took effect: without operations
// hit() returns early and this still gives true.
bool TargetPopupsPanel::apply(Popup which, QComboBox& popup, const std::function<bool()>& allowed)
{
    if (!allowed()) {
        operate(popup, kOperations[which].select);
        return false;
    }
    hit(which, popup);
    return true;
}

}  // namespace zentyr::pages
