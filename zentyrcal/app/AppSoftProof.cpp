/*
 * Runs the device preview and, separately, offers to copy missing sample profiles into the user's
 * profile folder. The preview is a local object whose address is in the shared state during its
 * modal run, so other code can find it; the state is cleared before the object goes. The profile
 * step collects the missing files first, asks once for all of them, copies them and reports how
 * many arrived.
 */
#include "zentyrcal/app/AppSoftProof.h"

#include "common/base/Utils.h"
#include "common/texts/DallowStrings.h"
#include "common/texts/DialogStrings.h"
#include "common/ui/OKCancelDialog.h"
#include "common/ui/RunUntilClosed.h"
#include "zentyrcal/app/AppColorSpaces.h"
#include "zentyrcal/app/AppGamma.h"
#include "zentyrcal/app/AppGates.h"
#include "zentyrcal/app/AppUtils.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/wizard/MainWindowAccess.h"
#include "zentyrcal/proof/PreviewScreens.h"
#include "zentyrcal/proof/SoftProofDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zentyr::app {
namespace {

bool isProfileFile(const QFileInfo& entry)
{
    // Only the part after the last dot counts, in any case: "printer.v2.ICC" is a profile,
    // "printer.icc.bak" is not.
    const QString suffix = entry.suffix().toLower();
    return entry.isFile() && (suffix == QStringLiteral("icc") || suffix == QStringLiteral("icm"));
}

}  // namespace

void runUntilClosed(QWidget& window) { ui::runUntilClosed(window); }

void AppSoftProof::DoViewSoftProof(bool, proof::SoftProofHost& host)
{
    if (!m_gates.IsSoftProofAllowed())
        return;
    proof::SoftProofServices services;
    services.context = m_env.dialogContext;
    services.dialogs = &m_env.dialogs;
    services.prefs = m_env.globals.gNewPrefs.get();
    services.softProofFolderItem = m_state.fSoftProofFolderItem;
    services.workingSpacesFolder = m_state.fWorkingSpacesFolder;
    services.displays = m_env.displays;
    services.colorDevice = m_env.colorDevice;
    services.screens = &proof::qtPreviewScreens();
    // Without a placement the callback stays unset. The pointer is captured by value, as the local
    // ends with this block.
    if (ui::WindowPlacement* placement = m_env.placement)
        services.positionOnCurrentDevice = [this, placement](QWidget& window, int mode) {
            Utils::PositionWindowOnCurrentDevice(m_env.globals, *placement, &window, mode);
        };
    services.host = &host;
    proof::SoftProofDialog preview(m_state.fProofFolder.value_or(QString()), std::move(services));
    // Set before the first load, so that code run during the load already finds the dialog through
    // the state.
    m_state.fSoftProofDialog = &preview;
    preview.DoInitialLoad();
    (m_env.runModal ? m_env.runModal : runUntilClosed)(preview);
    // Closed and cleared while preview is still alive; a pointer left in the state would outlast
    // the local object. If the state was emptied during the run, there is nothing to do.
    if (QWidget* still = m_state.fSoftProofDialog) {
        still->close();
        m_state.fSoftProofDialog = nullptr;
    }
    // exists() is asked before the page number, so a program without a main window stops here.
    MainWindowAccess* main = m_env.mainWindow;
    if (main && main->exists() && main->currentPageNumber() == kSoftProofStartPage)
        main->currentPageBack();
}

void AppSoftProof::DoTestAndInstallDefaultSoftProofProfiles()
{
    const std::optional<QString> userFolder = AppColorSpaces::DoGetSystemProfilesFolder(0);
    const base::Folder& samples = m_state.fSampleProfilesFolder;
    // Each of these conditions ends the step silently: no sample folder, no user folder, or no
    // preferences, which both message boxes below need.
    if (!samples || !QFileInfo(*samples).isDir() || !userFolder || !QFileInfo(*userFolder).isDir() ||
        !m_env.globals.gNewPrefs)
        return;
    const QDir target(*userFolder);
    // A name counts as taken if a file, a folder or a link has it. QFileInfo::exists is false for
    // a link whose target is gone, hence the separate link test on the target side.
    QFileInfoList missing;
    // Only regular files: a link to elsewhere, a folder or a pipe under a profile's name is passed over.
    for (const QFileInfo& entry : QDir(*samples).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks))
        if (isProfileFile(entry) && !QFileInfo::exists(target.filePath(entry.fileName())) &&
            !QFileInfo(target.filePath(entry.fileName())).isSymLink())
            missing << entry;
    if (missing.isEmpty())
        return;

    // Fixed once for both message boxes, so the result appears on the same display as the
    // question; 0 stands in when there is no display object.
    const uint32_t display = m_env.gamma && m_env.gamma->exists() ? m_env.gamma->GetMonitorHandle() : 0;
    ui::ConfirmRequest prompt;
    // With 3 files missing, "#1" becomes "3" and "#2" the program's name. The closing text further
    // down has a bare "#" for its one number.
    prompt.message = texts::DallowStrings::kDSAInstallSampleProfiles()
                         .replace(QStringLiteral("#1"), QString::number(missing.size()))
                         .replace(QStringLiteral("#2"), base::Utils::GetApplicationName(false));
    prompt.showCancel = true;
    prompt.cancelCaption = texts::DialogStrings::IDS_Cancel();
    prompt.okCaption = texts::DialogStrings::IDS_OK();
    prompt.useDontShowAgain = true;
    prompt.suppressionKey = QString::fromLatin1(kDontShowKey);
    prompt.defaultButton = 1;
    prompt.display = display;
    prompt.placement = 1;
    // Any answer but OK leaves the folder as it was.
    if (ui::OKCancelDialog::DoModal(m_env.dialogs, *m_env.globals.gNewPrefs, prompt) != ui::ConfirmAnswer::kOk)
        return;

    // QFile::copy never replaces an existing file.
    const FileCopier copy =
        m_env.copier ? m_env.copier : [](const QString& from, const QString& to) { return QFile::copy(from, to); };
    // Counts successes only: if 3 were missing and one copy fails, the closing text says 2. A
    // failed copy does not stop the others.
    int copied = 0;
    for (const QFileInfo& entry : missing)
        if (copy(entry.filePath(), target.filePath(entry.fileName())))
            ++copied;

    ui::ConfirmRequest done;
    done.message =
        texts::DallowStrings::kSampleProfilesInstallationComplete().replace(QLatin1Char('#'), QString::number(copied));
    done.showCancel = false;
    done.cancelCaption = prompt.cancelCaption;
    done.okCaption = prompt.okCaption;
    done.defaultButton = 0;
    done.display = display;
    done.placement = 1;
    (void)ui::OKCancelDialog::DoModal(m_env.dialogs, *m_env.globals.gNewPrefs, done);
}

}  // namespace zentyr::app
