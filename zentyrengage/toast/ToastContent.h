#pragma once
// What a toast shows, declared as a table for the window table builder: the cross, the icon,
// the device name, the title, the message and the two text buttons. The table's places are
// those of a 340-point toast with 40-point labels; `toastLayout` moves what follows the width
// and the fitted heights.
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlTable.h"

#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>

class QTextDocument;

namespace zentyr::ui::builder {
class KindRegistry;
}

namespace zentyr::engage {

class ToastButton;
class ToastLabel;

struct ToastLayout {
    QRect cross, icon, deviceName, title, message, dontShowAgain, ok;
    int contentHeight = 0;
};

/// The places at width W with the title and message fitted to `titleHeight` and `messageHeight`,
/// measured from the top left.
ToastLayout toastLayout(int width, int titleHeight, int messageHeight);

/// The kinds of the toast's table: the plain ones and ToastButton, ToastLabel.
const ui::builder::KindRegistry& toastKinds();
/// The notifier's catalogue, the toast's kinds and its icon.
const ui::builder::BuildContext& toastBuildContext();

class ToastContentView final : public QWidget {
public:
    struct Texts {
        std::unique_ptr<QTextDocument> deviceName, title, message;
    };
    struct Actions {
        std::function<void()> cross, dontShowAgain, ok;
    };

    ToastContentView(int width, Texts texts, Actions actions);
    ~ToastContentView() override;

    ToastButton* crossButton() const;
    ToastButton* dontShowAgainButton() const;
    ToastButton* okButton() const;
    ToastLabel* label(QStringView name) const;  // "DeviceName", "Title", "Message"
    QWidget* icon() const;

    void crossClicked();
    void dontShowAgainClicked();
    void okClicked();

private:
    ui::builder::ControlTable m_controls;
    Actions m_actions;
};

}  // namespace zentyr::engage
