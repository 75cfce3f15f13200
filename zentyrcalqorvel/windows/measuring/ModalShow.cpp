#include "zentyrcalqorvel/windows/measuring/ModalShow.h"

#include "common/ui/DialogService.h"
#include "zentyrcalqorvel/windows/measuring/PromptWindow.h"

#include <QPointer>
#include <QTimer>

namespace zentyr::qorvel {

void showModal(PromptWindow& window, const ui::DialogService* dialogs)
{
    // Modality is taken when a window is shown: one already up without it is shown again.
    if (window.windowModality() != Qt::ApplicationModal) {
        if (window.isVisible())
            window.hide();
        window.setWindowModality(Qt::ApplicationModal);
    }
    if (dialogs)
        QTimer::singleShot(0, &window, [dialogs, shown = &window] { dialogs->modalWindowUp(*shown); });
    // exec() deletes a window that deletes itself on close even when it was only hidden: the
    // deletion is kept for a close.
    const bool deleteOnClose = window.testAttribute(Qt::WA_DeleteOnClose);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    const QPointer<PromptWindow> shown(&window);
    window.exec();
    if (!shown || !deleteOnClose)
        return;
    if (window.hasClosed())
        delete &window;
    else
        window.setAttribute(Qt::WA_DeleteOnClose, true);
}

}  // namespace zentyr::qorvel
