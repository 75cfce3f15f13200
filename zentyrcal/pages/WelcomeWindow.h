#pragma once
// The welcome window in its least form: a help page shown in a viewer with OK, shown without
// waiting; it closes itself and is gone when closed.
#include "common/ui/HackWindow.h"

class QPushButton;
class QTextBrowser;

namespace zentyr::pages {

class WelcomeWindow : public ui::HackWindow {
    Q_OBJECT
public:
    WelcomeWindow(const ui::DialogContext& context, const QString& pageFile, QWidget* parent = nullptr);
    QTextBrowser* m_Page() const;
    QPushButton* PB_OK() const;
    void PB_OK_Action() { close(); }
};

}  // namespace zentyr::pages
