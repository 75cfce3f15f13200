#pragma once
// The floating help viewer window (280 x 677, titled "Help", no close box). Docking makes its
// one instance and hides it; nothing shows it again, and its viewer never becomes the pane's.
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlTable.h"

#include <QWidget>

namespace zentyr::ui {
class HelpBrowser;
}

namespace zentyr::app {

class HelpViewerWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewerWindow(const ui::builder::BuildContext& context, QWidget* parent = nullptr);

    ui::HelpBrowser* HelpViewer() const;
    // The Edit menu's items, through the viewer's own handlers.
    bool handleMenuItem(const QString& item) const;

private:
    ui::builder::ControlTable m_controls;
};

}  // namespace zentyr::app
