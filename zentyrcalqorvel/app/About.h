#pragma once
// The About window: 660 x 249, movable modal, its backdrop our about picture, the program's
// name and version in its title and the copyright line. With the Control key held when it
// opens it also shows the versions of the libraries that stand in for the original kit. A
// press anywhere closes it. Made fresh for each About command.
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlTable.h"

#include <QDialog>
#include <QPixmap>

#include <functional>

class QLabel;

namespace zentyr::qorvel {

struct AboutWiring {
    std::function<bool()> controlKeyDown;                     // read when the window opens
    std::function<void(QWidget& window)> centreOnMainScreen;  // App.DoCenterOnMainScreen(window, false)
};

class About : public QDialog {
    Q_OBJECT
public:
    About(const ui::builder::BuildContext& context, AboutWiring wiring, QWidget* parent = nullptr);

    QLabel* MBS_Version() const;
    QLabel* m_Copyright() const;
    bool backgroundOn() const { return m_backgroundOn; }
    const QPixmap& backdrop() const { return m_backdrop; }

    bool Event_MouseDown(int x, int y);
    void Event_Open();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    AboutWiring m_wiring;
    ui::builder::ControlTable m_controls;
    bool m_backgroundOn = true;
    QPixmap m_backdrop;
};

// The about picture, drawn once per process and then kept.
const QPixmap& aboutPicture();
int aboutPictureLoads();
// The line shown with Control held: the versions of what stands in for the kit.
QString kitVersionText();

}  // namespace zentyr::qorvel
