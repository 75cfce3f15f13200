#pragma once
// The up-to-date window: the product picture, "Your software is up to date.", the installed
// and the latest version, and OK, which is the cancel button (Escape presses it; Return does
// nothing). The installed-version line is filled while the controls are made, before the
// first paint; the opener sets the latest-version line and shows it modally.
#include "common/net/SoftwareUpdateCheck.h"
#include "common/ui/HackWindow.h"

class QLabel;
class QPushButton;

namespace zentyr::ui::builder {
class Canvas;
}

namespace zentyr::net {

class SoftwareUpdateCurrent : public ui::HackWindow {
    Q_OBJECT
public:
    SoftwareUpdateCurrent(const ui::DialogContext& context, const UpdateEnvironment& environment,
                          QWidget* parent = nullptr);

    QPushButton* PB_OK1() const;
    QLabel* ScreenTitle() const;
    ui::builder::Canvas* Canvas1() const;
    QLabel* mLatest() const;
    QLabel* mCurrent() const;
    QLabel* StaticText2() const;

    void PB_OK1_Action();
    void mCurrent_Open();

protected:
    void onOpen() override;  // Event_Open; HackWindow's paint is Event_Paint

private:
    const UpdateEnvironment& m_environment;
};

// The environment's showUpToDate: a new window with the line, shown modally until closed.
void showUpToDateWindow(const ui::DialogContext& context, const UpdateEnvironment& environment,
                        const QString& latestLine);

}  // namespace zentyr::net
