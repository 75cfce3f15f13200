#pragma once
// The push button of the alert, the text prompt and the device preview dialogs: a plain push
// button under its own type. It takes its Open event itself, so the placing window gets none;
// its Action reaches the window as a plain button's does. BSSliderControl is the plain slider
// likewise (its height fix concerns another system only).
#include <QPushButton>
#include <QSlider>
#include <QStringList>

namespace zentyr::ui {

class BetterLookingButton : public QPushButton {
    Q_OBJECT
public:
    explicit BetterLookingButton(QWidget* parent = nullptr) : QPushButton(parent)
    {
        setProperty("consumedEvents", QStringList{QStringLiteral("Open")});
    }
};

class BSSliderControl : public QSlider {
    Q_OBJECT
public:
    explicit BSSliderControl(QWidget* parent = nullptr) : QSlider(Qt::Horizontal, parent)
    {
        setProperty("consumedEvents", QStringList{QStringLiteral("Open")});
    }
};

}  // namespace zentyr::ui
