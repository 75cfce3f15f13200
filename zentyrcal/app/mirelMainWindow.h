#pragma once
// The main window of the newer interface generation: an empty document window on the
// framework's desktop window, with its fixed layout and no controls or handlers. The
// application object keeps a reference for it (App::AppDialogMirel); nothing opens it.
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/WindowSpec.h"

#include <QWidget>

namespace zentyr::app {

class mirelMainWindow : public QWidget {
    Q_OBJECT
public:
    // Its window settings, white stored as its background though not painted.
    static const ui::builder::WindowSpec& windowSpec();

    explicit mirelMainWindow(const ui::builder::BuildContext& context, QWidget* parent = nullptr);

    void Layout(const ui::builder::BuildContext& context);
    void CreateControls() {}
};

}  // namespace zentyr::app
