#pragma once
// The help-on-hover controls: each behaves as its base control, except that the pointer
// entering it first asks the help router for this control's help on the page the main
// window shows, and only then raises its MouseEnter to the placing window. Without a page
// (no main window, no sheet, an empty page slot) nothing is asked and nothing fails.
//
// HelpRectangleOrrin may ask for the "_Orrin" variant: the three slider groups of the
// before/after page only on the display-matching track, every other name always.
#include "common/ui/MultiPopupMenu.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/Events.h"
#include "common/ui/builder/HelpRouter.h"
#include "common/ui/builder/PopupMenu.h"

#include <QComboBox>
#include <QEnterEvent>
#include <QPushButton>
#include <QVariant>

namespace zentyr::ui {

template <class Base>
class HelpOnHover : public Base, public builder::HandlesFirst, public builder::AsksOwnHelp {
public:
    explicit HelpOnHover(const builder::HelpRouter* help, QWidget* parent = nullptr) : Base(parent), m_help(help) {}

    void handleFirst(builder::Event event) override
    {
        if (event == builder::Event::MouseEnter)
            askOwnHelp();
    }
    void askOwnHelp() override
    {
        if (m_help)
            m_help->askHelpFor(*this, helpVariant(*m_help));
    }

protected:
    virtual bool helpVariant(const builder::HelpRouter&) const { return false; }

    void enterEvent(QEnterEvent* event) override
    {
        // Built by the builder, the help was asked for before the window's MouseEnter.
        if (!this->property("builderWatched").toBool())
            handleFirst(builder::Event::MouseEnter);
        Base::enterEvent(event);
    }

private:
    const builder::HelpRouter* m_help;
};

class HelpCanvas : public HelpOnHover<builder::Canvas> {
public:
    using HelpOnHover::HelpOnHover;
};

class HelpPushButton : public HelpOnHover<QPushButton> {
public:
    using HelpOnHover::HelpOnHover;
};

class HelpPopupMenu : public HelpOnHover<QComboBox> {
public:
    using HelpOnHover::HelpOnHover;
};

// A help popup whose "-" rows are separators the user cannot pick (the PopupMenu kind's rows).
class HelpRowsPopupMenu : public HelpOnHover<builder::PopupMenu> {
public:
    using HelpOnHover::HelpOnHover;
};

class HelpMultiPopupMenu : public HelpOnHover<MultiPopupMenu> {
public:
    using HelpOnHover::HelpOnHover;
};

// Framed areas of a page; their MouseExit reaches the placing window as the base's does.
class HelpRectangle : public HelpOnHover<builder::RectangleShape> {
public:
    using HelpOnHover::HelpOnHover;
};

class HelpRectangleOrrin : public HelpOnHover<builder::RectangleShape> {
public:
    using HelpOnHover::HelpOnHover;

protected:
    bool helpVariant(const builder::HelpRouter& help) const override;
};

}  // namespace zentyr::ui
