#pragma once
// The small modal dialogs behind the "Other..." rows: a target gamma (CustomGammaDialog), a
// target white luminance (CustomLuminanceDialog), both one CustomValueDialog over their own
// table, and the white point (CustomColorTemperatureDialog.h). Each is a movable modal
// HackWindow without title-bar buttons, centred over the main window; neither button is a
// default or cancel button, so Return, Enter and Escape push none. QtTargetDialogs runs them
// for the popups.
#include "common/ui/DialogContext.h"
#include "common/ui/DialogService.h"
#include "common/ui/HackWindow.h"
#include "zentyrcal/pagekit/TargetDialogs.h"

#include <QPixmap>

#include <functional>

class QLineEdit;
class QPushButton;

namespace zentyr::pages {

// What the dialogs ask of the application.
struct TargetDialogServices {
    const ui::DialogContext* context = nullptr;
    ui::DialogService* messages = nullptr;  // the plain message box and the error window
    std::function<void()> beep;             // App.DoBeep
    std::function<QPixmap()> icon;          // App.GetZentyrIcon
    // App.SensorIsSelected(ask the user, second flag, integer): true when a colorimeter is ready.
    std::function<bool(bool, bool, int)> sensorIsSelected;
    std::function<uint32_t()> currentDisplay;  // where the error window goes; 0 the main screen
};

// The one way every dialog here reads a field: the point as separator, empty or not a number 0.
double readField(const QLineEdit& field);
// Event_Open of every dialog here: the colorimeter picture in Canvas1, the window centred over
// the main window when there is one (Utils.PositionWindowOnCurrentDevice), then repainted.
void openTargetDialog(QWidget& window, const ui::builder::ControlTable& controls, const TargetDialogServices& services);

class CustomValueDialog : public ui::HackWindow {
    Q_OBJECT
public:
    struct Kind;  // the table and rules of one of the two dialogs
    static const Kind kGamma, kLuminance;

    CustomValueDialog(const TargetDialogServices& services, const Kind& kind, QWidget* parent = nullptr);

    int mMsg = TargetDialogs::kCancel;
    // The gamma form: shows the value and runs modally; the dialog stays open but hidden.
    int DoModal(double value);
    double GetValue() const;
    void SetValue(double value);

    QPushButton* PB_OK1() const;
    QPushButton* PB_Cancel1() const;
    QLineEdit* m_Value() const;

    void PB_OK1_Action();
    void PB_Cancel1_Action();

protected:
    void onOpen() override;

private:
    const TargetDialogServices& m_services;
    const Kind& m_kind;
};

class CustomGammaDialog : public CustomValueDialog {
    Q_OBJECT
public:
    explicit CustomGammaDialog(const TargetDialogServices& services, QWidget* parent = nullptr)
        : CustomValueDialog(services, kGamma, parent)
    {
    }
};

class CustomLuminanceDialog : public CustomValueDialog {
    Q_OBJECT
public:
    explicit CustomLuminanceDialog(const TargetDialogServices& services, QWidget* parent = nullptr)
        : CustomValueDialog(services, kLuminance, parent)
    {
    }
    // The in-out form: after OK the entry is written into value; the dialog closes itself.
    int DoModal(double& value);
};

// The real dialogs, each created anew for one use.
class QtTargetDialogs : public TargetDialogs {
public:
    explicit QtTargetDialogs(TargetDialogServices services) : m_services(std::move(services)) {}
    CustomValueAnswer customGamma(double gamma) override;
    CustomValueAnswer customLuminance(double luminance) override;
    int customWhitePoint(plugins::IGammaTarget& gamma) override;

private:
    TargetDialogServices m_services;
};

}  // namespace zentyr::pages
