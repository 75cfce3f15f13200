#pragma once
// The floating navigation palette: Back and Next push the main window's own buttons, so
// navigating from the palette is navigating from the main window. It floats above the
// program's windows, opens where it was left (on an attached screen) and, when closed while
// the program goes on, switches its preference off.
#include "common/ui/HackWindow.h"

#include <QList>
#include <QRect>

#include <functional>

class QAbstractButton;
class QPushButton;

namespace zentyr::store {
class Preferences;
}

namespace zentyr::ui {

// The main window's navigation buttons as the palette reaches them; the main window plugs
// itself in.
class WizardButtons {
public:
    virtual ~WizardButtons() = default;
    virtual QAbstractButton* BackButton() = 0;
    virtual QAbstractButton* NextButton() = 0;
    virtual QAbstractButton* HelpButton() = 0;
};

inline constexpr char kNetbookControlsKey[] = "netbook_controls";
inline constexpr char kNetbookLeftKey[] = "netbook_left";
inline constexpr char kNetbookTopKey[] = "netbook_top";

// The top-left corner that puts a window of this size onto the nearest of the screen areas;
// unchanged when it already lies on one.
QPoint ontoAttachedScreen(QPoint topLeft, QSize size, const QList<QRect>& screenAreas);

class NetbookControls : public HackWindow {
    Q_OBJECT
public:
    struct Wiring {
        store::Preferences& preferences;
        WizardButtons& mainWindow;
        std::function<bool()> quitting;         // the program is quitting
        std::function<QList<QRect>()> screens;  // available areas; none: the attached screens'
    };

    NetbookControls(const DialogContext& context, Wiring wiring, QWidget* parent = nullptr);

    QPushButton* NextButton() const;
    QPushButton* BackButton() const;
    QPushButton* HelpButton() const;

    void NextButton_Action();
    void BackButton_Action();
    void HelpButton_Action();

protected:
    void onOpen() override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Wiring m_wiring;
};

}  // namespace zentyr::ui
