#pragma once
// The one-line text field of the dialogs and pages: Ctrl+X, C and V (Command on the original
// system) cut, copy and paste after the window's own KeyDown handler has declined the key;
// the mouse entering it asks for this field's help on the page the main window shows,
// through the help router, before its MouseEnter is raised; optionally, the whole text turns
// &h009090 and bold while any of it is selected. Its users cannot handle Open or SelChange.
#include "common/ui/builder/Events.h"
#include "common/ui/builder/HelpRouter.h"

#include <QColor>
#include <QLineEdit>

namespace zentyr::ui {

class CopyPasteTextField : public QLineEdit, public builder::HandlesFirst, public builder::AsksOwnHelp {
    Q_OBJECT
public:
    explicit CopyPasteTextField(const builder::HelpRouter* help, QWidget* parent = nullptr);

    void EnableSpecialHighlightColor(bool on);
    // AllowTabs: Tab types a tab character into the field instead of moving the focus.
    void setAllowTabs(bool on) { m_allowTabs = on; }
    bool allowsTabs() const { return m_allowTabs; }
    bool usesSpecialHighlightColor() const { return m_special; }
    QColor textColour() const;

    // The clipboard keys: true when the key was one of them and is taken.
    bool clipboardKey(const QKeyEvent& event);

    void handleFirst(builder::Event event) override;
    void askOwnHelp() override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    void selectionChangedColour();
    void setLook(const QColor& colour, bool bold);

    const builder::HelpRouter* m_help;
    bool m_special = false;
    bool m_allowTabs = false;
    QColor m_defaultColour = QColor(0, 0, 0, 0);  // m_DefHColor
};

}  // namespace zentyr::ui
