#pragma once
// The main window's page panel that holds the wizard: one page object per page number,
// created once when it opens, the first page, the return stack Back walks, the next-page
// rules of the current track, and the report of every page change to the main window.
#include <QPointer>
#include <QStackedWidget>

#include <array>
#include <functional>

namespace zentyr::app {

class InteractiveHelp;
class WizardApp;
class WizardPage;

// Page numbers that hold a page (the soft-proof pages 54 and 55 only where soft proofing is offered).
inline constexpr int kWizardPageNumbers[] = {0,  1,  2,  4,  5,  6,  12, 15, 18, 20, 21, 22, 23, 24,
                                             25, 29, 34, 35, 41, 43, 46, 47, 49, 51, 52, 53, 54, 55};
inline constexpr int kSoftProofWorkflowPage = 54, kSoftProofStartPage = 55;

class WizardSheet : public QStackedWidget {
    Q_OBJECT
public:
    static constexpr int kPanels = 56;
    static constexpr int kPageSlots = 58;

    // A new page object for a number, or nullptr where that number has none.
    using PageFactory = std::function<WizardPage*(int number)>;
    // The next-page rules of each track (provided by the page order).
    class PageOrder {
    public:
        virtual ~PageOrder() = default;
        virtual int NextPage(WizardSheet& sheet, int page) = 0;
        virtual int NextPageNormal(WizardSheet& sheet, int page) = 0;
    };
    struct Wiring {
        WizardApp* app = nullptr;
        InteractiveHelp* help = nullptr;
        PageFactory makePage;
        // Creates and registers every page (the display check included); without one every
        // number of kWizardPageNumbers gets makePage's page.
        std::function<void(WizardSheet&)> createPages;
        PageOrder* order = nullptr;      // without one a page is followed by itself
        std::function<void()> dockHelp;  // docks the interactive help into the main window
    };

    explicit WizardSheet(QWidget* parent = nullptr);
    ~WizardSheet() override;

    void wire(Wiring wiring) { m_wiring = std::move(wiring); }
    WizardApp& app() const { return *m_wiring.app; }
    WizardApp* appIfWired() const { return m_wiring.app; }
    InteractiveHelp& help() const { return *m_wiring.help; }
    InteractiveHelp* helpIfWired() const { return m_wiring.help; }

    void Event_Open();

    // Pages by number; nullptr where a number has none.
    WizardPage* page(int number) const;
    // Registers a page under its number and binds it (FinishCreateSelf).
    void registerPage(int number, WizardPage* page);
    void AddPage(int, WizardPage*) {}
    void AddSoftProofPages();
    void PostEmbedSoftProofPages();

    int currentNumber() const { return m_current; }
    // Shows that number's panel.
    void setCurrentNumber(int number);
    WizardPage* CurrentPage() const { return page(m_current); }
    int HomePage() const { return 12; }

    void PushReturn(int page);
    // The top entry, or after a beep the current page number on an empty stack.
    int PopReturn();
    static void ClearReturn();
    // Takes back the last push (a jump that did not happen).
    static void dropLastReturn();

    int NextPage(int page);
    int NextPageNormal(int page);
    int ExitEDI(int page);
    void UpdateStatusBar(int page);

    // True when the monitor database knows the display; it then stores the make and model in
    // the display's record. False with the Control key held, so the page stays reachable.
    bool SkipMakeAndModel();
    // The same question without storing anything (the step-list header asks it on every page).
    bool ShowMakeAndModel() const;
    bool SkipDisplayTechnology() const { return true; }
    int CalibrationCheckOrFull(int page) const;

signals:
    // Raised by UpdateStatusBar: first the shortcuts popup, then the step list.
    void shortcutsFor(int page);
    void OnUpdateStatusBar(int page);

private:
    void embed(int number);

    Wiring m_wiring;
    std::array<QPointer<WizardPage>, kPageSlots> mPage{};
    int m_current = 0;
};

}  // namespace zentyr::app
