#pragma once
// Wizard page 20, the tone curve: the curve files of the "Curves" folder beside the program in
// a popup, the current display's curve selected (appended when it is not listed, or the
// untitled row while the target is a gamma), a chosen row's file loaded as the curve, and
// "Advanced" opening the new-curve window. No rule of the page order leads here; the page is
// made with the others and reached only by a jump.
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/ControlTable.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <chrono>
#include <memory>
#include <optional>

namespace zentyr::system {
class Clock;
}

namespace zentyr::pages {

struct PopupsContext;

struct CurvePageParts {
    // The popup module's context: the current display's target, the open tool windows, the
    // error dialog, the program's folder (the first of files.folders) and the new-curve window.
    // None: the popup stays empty.
    const PopupsContext* popups = nullptr;
    std::shared_ptr<system::Clock> clock;  // the activation rule's; none: the process clock
};

class TGT_Curve : public app::WizardPage {
    Q_OBJECT
public:
    static constexpr int kNumber = 20;
    static constexpr int kWidth = 966, kHeight = 667;

    TGT_Curve(const ui::builder::BuildContext& context, CurvePageParts parts, QWidget* parent = nullptr);

    static bool IsEventImplemented(QStringView event);

    void OnSetActive() override;
    void OnButtonClick(bool& cancel, int type) override { Event_OnButtonClick(cancel, type); }

    // The number of rows the last rebuild produced (the files listed).
    int mOriginalCurveCount = 0;
    // Event_Activate's time of the last refresh it let through, one for the class.
    static std::optional<std::chrono::microseconds>& tThen();

    // Accessors.
    ZENTYR_CONTROL(QLabel, ScreenTitle)
    ZENTYR_CONTROL(QWidget, Canvas1)
    ZENTYR_CONTROL(QLabel, StaticText2)
    ZENTYR_CONTROL(QComboBox, m_List)
    ZENTYR_CONTROL(QLabel, StaticText3)
    ZENTYR_CONTROL(QPushButton, ActionButton)
    const ui::builder::ControlTable& controls() const { return m_controls; }

    // Handlers.
    void m_List_Change();
    void ActionButton_Action() { CreateNewCurve(); }
    void Event_Activate();
    void Event_OnButtonClick(bool&, int) {}
    void Event_Open() { SetupCurvePopup(*m_List()); }

    void SetupCurvePopup(QComboBox& popup);
    void SetCurvePopupToCurrentTarget(QComboBox& popup);
    void HandleCurvePopupHit(QComboBox& popup, int row);
    // Loads the file as the current display's curve: the error shown, or the windows refreshed.
    void OpenCurveFile(const QString& path);
    void CreateNewCurve();
    static void AddToList(QComboBox& popup, const QString& name, const QString& path);
    static void RemoveSuffix(QString& name);
    static void RemoveUntitledCurve(QComboBox& popup);

private:
    const ui::builder::BuildContext m_context;
    CurvePageParts m_parts;
    ui::builder::ControlTable m_controls;
};

}  // namespace zentyr::pages
