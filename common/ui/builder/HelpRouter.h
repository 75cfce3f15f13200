#pragma once
// The one way a control asks for its help: "show the help for this control on the page the
// main window now shows". Controls call it and never reach the main window themselves, so
// the controls and the wizard do not depend on each other. The program wires it; until
// interactive help exists it does nothing.
//
// Help is asked for only while interactive help is on, the main window is the active
// window and it shows a page; the page's help then finds the control by helpName().
#include <QString>

#include <functional>

class QObject;
class QWidget;

namespace zentyr::ui::builder {

class HelpRouter {
public:
    struct Wiring {
        std::function<bool()> helpOn;
        std::function<bool()> mainWindowActive;
        std::function<QObject*()> currentPage;  // nullptr when no page is shown
        std::function<void(QObject& page, const QString& controlHelpName)> showControlHelp;
    };

    HelpRouter() = default;
    explicit HelpRouter(Wiring wiring) : m_wiring(std::move(wiring)) {}

    // True when help was asked for.
    bool askHelpFor(const QObject& control) const;

private:
    Wiring m_wiring;
};

}  // namespace zentyr::ui::builder
