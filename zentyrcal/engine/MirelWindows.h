#pragma once
// The window base and the measurement window of the newer interface generation: empty shells
// on the framework's desktop window, without layout, controls or handlers. A measurement task
// keeps a reference for the measurement window (CoreSample::mDialMirel); nothing opens either.
#include <QWidget>

namespace zentyr::engine::ZentyrUI {

class MirelWindow : public QWidget {
    Q_OBJECT
public:
    explicit MirelWindow(QWidget* parent = nullptr);
};

class MirelCoreSampleDialog : public MirelWindow {
    Q_OBJECT
public:
    using MirelWindow::MirelWindow;
};

}  // namespace zentyr::engine::ZentyrUI
