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

// A control that asks for its own help as the pointer enters it (the help-on-hover kinds, the
// text field with clipboard keys); askOwnHelp asks again, for a control it answers for.
class AsksOwnHelp {
public:
    virtual ~AsksOwnHelp() = default;
    virtual void askOwnHelp() = 0;
};

class HelpRouter {
public:
    struct Wiring {
        std::function<bool()> helpOn;
        std::function<bool()> mainWindowActive;
        std::function<QObject*()> currentPage;  // nullptr when no page is shown
        std::function<void(QObject& page, const QString& controlHelpName)> showControlHelp;
    };
    // For a program whose help is keyed by the control's own window: which controls ask at
    // all (none: every one) and the "page" of a control (none: Wiring::currentPage).
    struct ByControl {
        std::function<bool(const QObject& control)> asks;
        std::function<QObject*(const QObject& control)> pageOf;
    };
    // The two facts the display-matching help variant needs, wired by the wizard.
    struct WizardFacts {
        std::function<int()> track;       // 0 until the wizard runs
        std::function<bool()> isUnisync;  // without one: the track is 1 (display matching)
    };

    HelpRouter() = default;
    explicit HelpRouter(Wiring wiring, WizardFacts wizard = {})
        : m_wiring(std::move(wiring)), m_wizard(std::move(wizard))
    {
    }

    // True when help was asked for. The variant asks for the help name followed by "_Orrin".
    bool askHelpFor(const QObject& control, bool variant = false) const;

    int wizardTrack() const { return m_wizard.track ? m_wizard.track() : 0; }
    bool isUnisync() const { return m_wizard.isUnisync ? m_wizard.isUnisync() : wizardTrack() == 1; }

    void setByControl(ByControl byControl) { m_byControl = std::move(byControl); }

private:
    Wiring m_wiring;
    WizardFacts m_wizard;
    ByControl m_byControl;
};

}  // namespace zentyr::ui::builder
