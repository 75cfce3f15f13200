#pragma once
// The application's own small windows in their least form: the about window (the program's
// name and version, OK), the splash window (the name on a plain box, no buttons) and the
// maintenance window opened when Control is held at start (its title, OK).
#include "common/ui/HackWindow.h"

class QLabel;
class QPushButton;

namespace zentyr::app {

class About : public ui::HackWindow {
    Q_OBJECT
public:
    About(const ui::DialogContext& context, const QString& nameAndVersion, QWidget* parent = nullptr);
    QLabel* m_Name() const;
    QPushButton* PB_OK() const;
    void PB_OK_Action() { accept(); }
};

class SplashScreen : public ui::HackWindow {
    Q_OBJECT
public:
    SplashScreen(const ui::DialogContext& context, const QString& name, QWidget* parent = nullptr);
    QLabel* m_Name() const;
};

class Utility : public ui::HackWindow {
    Q_OBJECT
public:
    explicit Utility(const ui::DialogContext& context, QWidget* parent = nullptr);
    QPushButton* PB_OK() const;
    void PB_OK_Action() { accept(); }
};

}  // namespace zentyr::app
