#pragma once
// The utility's error window: the icon, the message and, for a non-zero code, where the error
// arose and the code in decimal and hexadecimal; closed only by OK (or Return). It offers no
// help, stack listing or report, and no timer closes it.
#include "zentyrtray/dialogs/UtilityWindowServices.h"

#include "common/ui/DialogService.h"
#include "common/ui/HackWindow.h"
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/ControlTable.h"

#include <QStringList>

class QLabel;
class QPushButton;

namespace zentyr::ui::builder {
class Canvas;
}

namespace zentyr::tray {

class DisplayErrorDial : public ui::PaintedDialog {
    Q_OBJECT
public:
    DisplayErrorDial(const ui::builder::BuildContext& context, UtilityWindowServices& app);

    // Sets mErrorCode and the three texts from the request; Help stays hidden whatever it asks.
    void fill(const ui::ErrorRequest& request);

    QLabel* msg() const;
    QLabel* where() const;
    QLabel* what() const;
    ui::builder::Canvas* Canvas1() const;
    QPushButton* PB_OK1() const;
    QPushButton* PB_HELP() const;
    const ui::builder::ControlTable& controls() const { return m_controls; }

    void PB_OK1_Action() { close(); }
    void PB_HELP_Action() {}
    bool Event_KeyDown(int index, const QString& key);
    void Event_MouseEnter();
    void Event_Open();

    // Nothing in the utility produces a stack text or sends a report.
    void GetStack(QStringList&, QStringList&) const {}
    QString SendErrorReport() { return {}; }

    int64_t mErrorCode = 0;
    bool mReportSent = false;

private:
    // Among the children: the window's and its controls' Open handlers run inside the build,
    // before its table is handed back.
    ui::builder::ControlLookup controlLookup(const ui::builder::ControlTable&) const
    {
        return ui::builder::ControlLookup::amongChildren(*this);
    }
    UtilityWindowServices& m_app;
    ui::builder::ControlTable m_controls;
};

}  // namespace zentyr::tray
