#pragma once
// The help of whatever the pointer enters on the page shown, for the controls that ask for none
// of their own (labels, boxes, radio buttons, sliders, the view buttons): the help area it lies
// on, else the nearest control around it that has help, else the page's own help. The pane then
// never keeps the text the last control left, which would describe something else.
#include "common/ui/builder/HelpRouter.h"

#include <QObject>
#include <QPoint>

#include <functional>

class QWidget;

namespace zentyr::app {

class InteractiveHelp;
class WizardPage;

// The control whose help answers for `entered` on `page`: the nearest one around it that asks
// for help, or at some level the help area stacked beneath it (under the pointer, or covering
// most of it); nullptr when the page itself answers.
ui::builder::AsksOwnHelp* helpAnswering(QWidget& entered, const QWidget& page, QPoint pointer);

// Watches the pointer entering every widget of the program (an application event filter).
class PointedHelp : public QObject {
public:
    PointedHelp(InteractiveHelp& help, std::function<WizardPage*()> currentPage);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    InteractiveHelp& m_help;
    std::function<WizardPage*()> m_currentPage;
};

}  // namespace zentyr::app
