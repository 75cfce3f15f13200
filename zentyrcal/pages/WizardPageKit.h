#pragma once
// What every opening page of the wizard shares: the page frame, the title look, the pages'
// palette, the event record of a page class and the option rows whose radio buttons lie in
// different rectangles, so the page keeps them exclusive itself.
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlRecords.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QRect>
#include <QStringView>
#include <QWidget>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>

namespace zentyr::pages {

// The palette of the pages (App.GetCustomTextColor, App.GetCustomLinkColor and the fills).
inline constexpr uint32_t kCustomTextColor = 0xFFFEFE;
inline constexpr uint32_t kCustomLinkColor = 0x6FCDE4;
inline constexpr uint32_t kDescriptionColor = 0xBCBCBC;
inline constexpr uint32_t kPanelFill = 0x3B3B3B;
inline constexpr uint32_t kSelectedFill = 0x5B5B5B;
inline constexpr uint32_t kUnselectedFill = 0x4D4D4D;
inline constexpr uint32_t kBorder = 0x2F2F2F;

inline constexpr int kPageWidth = 999, kPageHeight = 677;

inline constexpr ui::builder::Look kScreenTitleLook{
    "ScreenTitle", {"System", 20}, ui::builder::rgb(kCustomTextColor), {}};
// The title row every page carries; pages give it their own text.
constexpr ui::builder::ControlSpec screenTitle(ui::builder::TextRef title)
{
    return ui::builder::control("ScreenTitle", ui::builder::kind::Label, {174, 81, 798, 28})
        .withLook(kScreenTitleLook)
        .withText(title)
        .seeThrough();
}

// 999 x 677 at 0, 0: transparent, no background of its own, no focus, no tabs.
void applyPageFrame(QWidget& page);

// IsEventImplemented: whether the class's own list names the event.
bool eventImplemented(std::initializer_list<const char*> events, QStringView name);

// A control's own visible flag: unlike QWidget::isVisible it stays true while the page or the
// window is hidden.
inline bool visibleFlag(const QWidget* control) { return control && !control->isHidden(); }

void setFill(ui::builder::RectangleShape* rectangle, uint32_t rgb);
void setTextColour(QLabel* label, uint32_t rgb);
uint32_t textColourOf(const QLabel* label);

// Page coordinates of a control inside a rectangle, whatever its container.
QRect pagePlace(const QWidget* page, const QWidget* control);
void setPagePlace(const QWidget* page, QWidget* control, QRect place);
uint32_t fillOf(const ui::builder::RectangleShape* rectangle);

// A target popup's change: false when no row is chosen (then firstIndex, unless negative, is
// chosen) or a separator is (then the row above it); both choices re-enter the handler.
bool selectUsableRow(QComboBox& popup, int firstIndex);

// Rectangles each holding one radio button of the same index.
class OptionRows {
public:
    using Rectangle = std::function<ui::builder::RectangleShape*(int index)>;
    using Radio = std::function<QRadioButton*(int index)>;
    OptionRows(int count, Rectangle rectangle, Radio radio)
        : m_count(count), m_rectangle(std::move(rectangle)), m_radio(std::move(radio))
    {
    }

    // Radio button on, then its rectangle #5B5B5B.
    void SelectRect(int index) const;
    // Every other rectangle #4D4D4D, then its radio button off; an index outside the rows
    // clears them all.
    void UnselectRects(int index) const;
    void select(int index) const
    {
        SelectRect(index);
        UnselectRects(index);
    }

private:
    int m_count;
    Rectangle m_rectangle;
    Radio m_radio;
};

// Calls back each time the window that holds the page becomes active, also while another page
// is shown; it follows the page into whatever window the page is put in.
class WindowActivation : public QObject {
public:
    WindowActivation(QWidget& page, std::function<void()> activated);
    // Watches the page's window as it is now (also called by a page whose sheet was moved).
    void follow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_page;
    std::function<void()> m_activated;
    QPointer<QWidget> m_window;
};

// The pages' activation rule: a refresh at most once in 4 seconds. Records the time when it
// lets one through (the first time always); false while the last one is under 4 seconds old.
bool activationDue(std::optional<std::chrono::microseconds>& then, std::chrono::microseconds now);

}  // namespace zentyr::pages
