/*
 * Keeps the page objects by number, stacks their panels and opens the wizard. Event_Open resets
 * the track and return stack, has the pages registered, embeds them in the panels of the same
 * number and enters the first one. After that, WizardPage's navigation calls back here: return
 * entries go to the shared WizardState and next-page questions to the wired PageOrder. wire() must
 * come before Event_Open, because app() and help() dereference its pointers.
 */
#include "zentyrcal/wizard/WizardSheet.h"

#include "zentyrcal/wizard/InteractiveHelp.h"
#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/wizard/WizardState.h"

namespace zentyr::app {

WizardSheet::WizardSheet(QWidget* parent) : QStackedWidget(parent)
{
    // One empty panel for each number keeps the stack index equal to the page number, which embed
    // and setCurrentNumber rely on.
    for (int i = 0; i < kPanels; ++i)
        addWidget(new QWidget);
}

WizardSheet::~WizardSheet()
{
    // Pages never embedded have no parent to take them.
    for (const QPointer<WizardPage>& page : mPage)
        if (page && !page->parent())
            delete page.data();
}

WizardPage* WizardSheet::page(int number) const
{
    if (number < 0 || number >= kPageSlots)
        return nullptr;
    // The slot is a QPointer, so a page deleted elsewhere reads as nullptr.
    return mPage[static_cast<size_t>(number)];
}

void WizardSheet::registerPage(int number, WizardPage* page)
{
    if (number < 0 || number >= kPageSlots || !page)
        return;
    WizardPage* old = mPage[static_cast<size_t>(number)];
    // Registering the same page again only rebinds it. A replaced page is deleted later, as it may
    // still be handling an event.
    if (old && old != page)
        old->deleteLater();
    mPage[static_cast<size_t>(number)] = page;
    page->FinishCreateSelf(*this, number);
}

void WizardSheet::embed(int number)
{
    WizardPage* p = page(number);
    // Slots 56 and 57 have no panel, so their pages are registered but not embedded here.
    if (!p || number >= kPanels)
        return;
    QWidget* panel = widget(number);
    p->setParent(panel);
    p->setGeometry(0, 0, panel->width() > 0 ? panel->width() : width(),
                   panel->height() > 0 ? panel->height() : height());
    p->show();
}

void WizardSheet::Event_Open()
{
    WizardState& state = WizardState::shared();
    state.setTrack(kTrackNormal);
    ClearReturn();
    if (m_wiring.createPages) {
        m_wiring.createPages(*this);
    } else if (m_wiring.makePage) {
        for (int number : kWizardPageNumbers)
            if (number != kSoftProofWorkflowPage && number != kSoftProofStartPage)
                registerPage(number, m_wiring.makePage(number));
        if (app().IsSoftProofAllowed())
            AddSoftProofPages();
    }
    hide();
    for (int n = 0; n < kPanels; ++n)
        embed(n);
    show();

    // One-click calibration wins and opens page 1, after activating page 21 without showing it;
    // otherwise soft proofing opens 54, and failing both it is 12.
    int first = HomePage();
    if (app().IsOneClickCalibration()) {
        if (WizardPage* settings = page(21))
            settings->OnSetActive();
        first = 1;
    } else if (app().IsSoftProofAllowed()) {
        first = kSoftProofWorkflowPage;
    }
    setCurrentNumber(first);
    if (m_wiring.dockHelp)
        m_wiring.dockHelp();
    UpdateStatusBar(first);
    if (WizardPage* shown = CurrentPage()) {
        help().DisplayWizardPageHelp(shown);
        shown->OnSetActive();
    }
}

void WizardSheet::AddSoftProofPages()
{
    if (!m_wiring.makePage)
        return;
    registerPage(kSoftProofWorkflowPage, m_wiring.makePage(kSoftProofWorkflowPage));
    registerPage(kSoftProofStartPage, m_wiring.makePage(kSoftProofStartPage));
}

void WizardSheet::PostEmbedSoftProofPages()
{
    embed(kSoftProofWorkflowPage);
    embed(kSoftProofStartPage);
}

void WizardSheet::setCurrentNumber(int number)
{
    // Stored even without a panel: 56 changes CurrentPage() while the visible panel stays.
    m_current = number;
    if (number >= 0 && number < kPanels)
        setCurrentIndex(number);
}

void WizardSheet::PushReturn(int page) { WizardState::shared().push(page); }

int WizardSheet::PopReturn()
{
    int page = m_current;
    if (!WizardState::shared().pop(page)) {
        app().DoBeep();
        return m_current;
    }
    return page;
}

void WizardSheet::ClearReturn() { WizardState::shared().clearReturn(); }

void WizardSheet::dropLastReturn()
{
    int ignored = 0;
    WizardState::shared().pop(ignored);
}

int WizardSheet::NextPage(int page)
{
    const int next = m_wiring.order ? m_wiring.order->NextPage(*this, page) : page;
    // Sent before the caller enters the page, and also for -1.
    UpdateStatusBar(next);
    return next;
}

int WizardSheet::NextPageNormal(int page)
{
    return m_wiring.order ? m_wiring.order->NextPageNormal(*this, page) : page;
}

int WizardSheet::ExitEDI(int page)
{
    app().markDisplayIdentified();
    // Asked before the track changes, so the order still sees the track being left.
    const int next = NextPageNormal(page);
    WizardState::shared().setTrack(kTrackNormal);
    return next;
}

void WizardSheet::UpdateStatusBar(int page)
{
    emit shortcutsFor(page);
    emit OnUpdateStatusBar(page);
}

bool WizardSheet::SkipMakeAndModel()
{
    QString make, model;
    if (app().lookUpMakeAndModel(make, model) == -1)
        return false;
    // Stored even with Control held; the key only changes the answer.
    app().storeMakeAndModel(make, model);
    return !app().controlKeyHeld();
}

bool WizardSheet::ShowMakeAndModel() const
{
    QString make, model;
    return app().lookUpMakeAndModel(make, model) == -1 || app().controlKeyHeld();
}

int WizardSheet::CalibrationCheckOrFull(int page) const
{
    // The test for 50 keeps that page from leading to itself: with two displays, 12 gives 50, and
    // 50 goes on to 30 or 27.
    if (app().displayCount() >= 2 && page != 50)
        return 50;
    if (app().currentDisplayCalibratedWithRecord() && !app().fullCalibration() &&
        WizardState::shared().track() != kTrackIdentification)
        return 30;
    return 27;
}

}  // namespace zentyr::app
