#pragma once
// The update-available window: the free-update pane above the paid-upgrade pane. ShowModal
// hides the pane of an offer not made and the reason box of an offer without reason text,
// sizes the window to what is left, waits until a pane button hides it and hands back the
// button pressed in each pane. It decides nothing: its caller reads the answers and the panes'
// boxes, and closes it.
#include "common/net/windows/SoftwareUpdateUpgrade.h"
#include "common/ui/HackWindow.h"

namespace zentyr::net {

class SoftwareUpdateAvailable : public ui::HackWindow {
    Q_OBJECT
public:
    explicit SoftwareUpdateAvailable(const ui::DialogContext& context, QWidget* parent = nullptr);

    SoftwareUpdateUpgrade* FreeUpdate() const;
    SoftwareUpdateUpgrade* PaidUpgrade() const;

    void ShowModal(bool showUpdate, const QString& updateInfo, QPushButton*& updateButton, bool showUpgrade,
                   const QString& upgradeInfo, QPushButton*& upgradeButton);

    // Globals.ProcessKeyDown: no pane button has a key role, so every key comes back unhandled.
    bool Event_KeyDown(int, const QString& key);

protected:
    void onOpen() override;  // Event_Open; HackWindow's paint is Event_Paint
};

}  // namespace zentyr::net
