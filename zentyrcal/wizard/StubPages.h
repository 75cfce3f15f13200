#pragma once
// Stand-in pages, one per page number, until the real pages arrive: each counts how often it
// was entered and asked, and answers as scripted.
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/wizard/WizardSheet.h"

#include <QVector>

#include <functional>

namespace zentyr::app {

class StubPage : public WizardPage {
    Q_OBJECT
public:
    explicit StubPage(int number) : m_number(number) {}

    int number() const { return m_number; }

    // Scripts.
    bool leaves = true;                                    // the OnKillActive answer
    bool monitorChanged = false;                           // the IsMonitorChanged answer
    std::function<void()> onEnter;                         // runs inside OnSetActive
    std::function<void(bool& cancel, int type)> onButton;  // runs inside OnButtonClick

    // What happened.
    int entered = 0, asked = 0;
    QVector<int> buttons;

    void OnSetActive() override;
    bool OnKillActive() override;
    bool IsMonitorChanged() override { return monitorChanged; }
    void OnButtonClick(bool& cancel, int type) override;

private:
    int m_number;
};

// A stub page for each number of kWizardPageNumbers, nullptr for the others.
WizardSheet::PageFactory stubPageFactory();

}  // namespace zentyr::app
