#include "zentyrcalqorvel/windows/test/ModalShow.h"

#include "common/ui/DialogService.h"

#include <QDialog>
#include <QTimer>

namespace zentyr::qorvel {

void showModal(QDialog& window, const ui::DialogService* dialogs)
{
    // Modality is taken when a window is shown: one already up without it is shown again.
    if (window.windowModality() != Qt::ApplicationModal) {
        if (window.isVisible())
            window.hide();
        window.setWindowModality(Qt::ApplicationModal);
    }
    if (dialogs)
        QTimer::singleShot(0, &window, [dialogs, shown = &window] { dialogs->modalWindowUp(*shown); });
    window.exec();
}

}  // namespace zentyr::qorvel
