// Renaming, duplicating, deleting and showing the selected profile. A new name becomes a file
// name in the old file's folder through the safe-name rule for profile names, so a reply
// holding "/" or ".." cannot write outside that folder; the description keeps the reply.
#include "zentyrtray/profiles/ProfileManagement.h"

#include "common/base/ProfileDraft.h"
#include "common/base/Utils.h"
#include "common/texts/DallowStrings.h"
#include "common/texts/UtilityStrings.h"
#include "platform/system/FileManagerReveal.h"
#include "platform/system/SystemServices.h"
#include "zentyrtray/core/UtilityApp.h"

#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>

#include <lcms2.h>

#include <string>
#include <vector>

namespace zentyr::tray {
namespace {

namespace strings = texts::DallowStrings;

// Matches either case, so a reply of "Studio.ICM" keeps its own ending and does not become
// "Studio.ICM.icc".
bool hasProfileExtension(const QString& name)
{
    return name.endsWith(QLatin1String(".icc"), Qt::CaseInsensitive) ||
        name.endsWith(QLatin1String(".icm"), Qt::CaseInsensitive);
}

// The message is taken by value, so the caller's text keeps its "@". Text put in is not searched
// again, so a name that itself holds "@" is harmless here.
QString withName(QString message, const QString& name) { return message.replace(QLatin1Char('@'), name); }

// The message with "@" and "#" filled in one pass, so a row text holding either stays as listed.
QString filled(const QString& message, const QString& at, const QString& hash)
{
    // With the message "@ to #", a row called "A#1" and the word "Trash", this gives "A#1 to
    // Trash". Two replacements in turn would also have filled the "#" inside the row's name.
    QString text;
    for (const QChar c : message) {
        if (c == QLatin1Char('@'))
            text += at;
        else if (c == QLatin1Char('#'))
            text += hash;
        else
            text += c;
    }
    return text;
}

}  // namespace

// Gathers what rename and duplicate both need. It gives nothing, and the callers end without a
// message, when no row is selected, the file is gone or it no longer opens as a profile. The "no
// profiles" row has no entry in fProfileFolderItems, so the size test turns it away too.
std::optional<ProfileManagement::SelectedProfile> ProfileManagement::takeSelection()
{
    const int row = selectedRow();
    if (row < 0 || row >= fProfileFolderItems.size())
        return std::nullopt;
    const QString file = fProfileFolderItems[row];
    if (file.isEmpty() || !QFileInfo::exists(file))
        return std::nullopt;
    // The opened profile travels on in the result, because SaveRenamedProfile writes the new
    // description into this handle and saves from it.
    std::unique_ptr<OpenedProfile> profile = OpenedProfile::open(file);
    if (!profile)
        return std::nullopt;
    const QString name = listedName(*profile);
    // A name that is the file's offers the file's base name, so the new file gets one extension.
    const QFileInfo info(file);
    // For "Studio.icc" listed under its file name the offer is "Studio-1", which is later saved as
    // "Studio-1.icc". With the extension left in, it would be "Studio.icc-1" and then
    // "Studio.icc-1.icc".
    const QString offered = (name == info.fileName() ? info.completeBaseName() : name) + QStringLiteral("-1");
    return SelectedProfile{row, file, std::move(profile), name, offered};
}

// True means the user has been told and the caller must stop. It has to run before
// SaveRenamedProfile, which would turn an empty safe name into a file called just ".icc".
bool ProfileManagement::refusedName(const QString& reply)
{
    // The safe-name rule leaves dots alone no file name.
    if (!base::Utils::SafeProfileFileName(reply).isEmpty())
        return false;
    (void)app().DoTextPrompt(withName(texts::UtilityStrings::kProfileNameGivesNoFile(), reply), false, fMyScreen);
    return true;
}

void ProfileManagement::RenameButton_Action() { DoRenameSelection(); }
void ProfileManagement::DuplicateButton_Action() { DoDuplicateSelection(); }

// Writes the profile under the new name first and removes the old file only after that, so a
// failed save leaves the old file and its row as they were.
void ProfileManagement::DoRenameSelection()
{
    std::optional<SelectedProfile> selection = takeSelection();
    if (!selection)
        return;
    // The reply carries the offered name into the prompt and the user's answer out of it; a true
    // result from the prompt ends the rename.
    QString reply = selection->offeredName;
    if (app().DoTextPromptWithReply(strings::kRenameTo(), reply, true, fMyScreen))
        return;
    if (reply.isEmpty() || reply == selection->name || refusedName(reply))
        return;
    QString file = selection->file;
    bool replaced = false;
    // No replacing is allowed, so a reply that leads back to the old file's own name is refused as
    // existing. The removal below therefore cannot take the file just written. On success the
    // variable holds the new path.
    if (!SaveRenamedProfile(file, *selection->profile, reply, false, replaced))
        return;
    // The colour manager is told only when the old file has really been removed.
    if (!selection->file.isEmpty() && QFileInfo::exists(selection->file) && QFile::remove(selection->file))
        tellIfColordUntold(panovex().profileFileRemoved(selection->file));
    const int i = selection->row;
    // The flags are read while the row still exists; once it is taken out, index i belongs to the
    // row that followed.
    const uint32_t flags = rowFlags(i);
    leaveNoRowSelected();
    delete ProfilesListBox()->takeItem(i);
    insertRow(i, reply, flags, false, false);
    // insertRow touches only the list widget. The new row stands at the old index, so the path is
    // overwritten in place and rows and paths stay paired.
    fProfileFolderItems[i] = file;
    InvalidateCurrentProfileList();
}

// Saves a copy beside the original and lists it directly below. The original file and its row are
// not changed.
void ProfileManagement::DoDuplicateSelection()
{
    std::optional<SelectedProfile> selection = takeSelection();
    if (!selection)
        return;
    QString reply = selection->offeredName;
    while (true) {
        if (app().DoTextPromptWithReply(strings::kDuplicateTo(), reply, true, fMyScreen) || reply.isEmpty())
            return;
        // Only the listed name is compared here, and the prompt comes back with the last reply. A
        // name whose file already exists is found by SaveRenamedProfile, which ends the duplicate
        // instead of asking again.
        if (reply != selection->name)
            break;
        (void)app().DoTextPrompt(strings::kProfileAlreadyExists(), false, fMyScreen);
    }
    if (refusedName(reply))
        return;
    QString file = selection->file;
    bool replaced = false;
    if (!SaveRenamedProfile(file, *selection->profile, reply, false, replaced))
        return;
    const int i = selection->row;
    // The copy takes over the low 16 bits of the original's flags except the bit of value 4.
    insertRow(i + 1, reply, rowFlags(i) & 0xFFFB, false, false);
    // The last index and the path list grow with the row. Duplicating row 2 of five puts the copy
    // at row 3, moves the later paths down by one and raises the last index from 4 to 5.
    ++fLastProfileIndex;
    fProfileFolderItems.insert(i + 1, file);
    InvalidateCurrentProfileList();
    // The count line tells the new number now, not once the pointer has crossed the list.
    ShowNumProfiles();
}

// Puts the new name into the opened profile's description and writes the whole profile to a new
// file in the old one's folder. The caller's path changes only on success, and each false return
// has either been told to the user or was the user's own choice.
bool ProfileManagement::SaveRenamedProfile(QString& file, OpenedProfile& profile, const QString& newName,
                                           bool allowReplace, bool& replaced)
{
    const QString safe = base::Utils::SafeProfileFileName(newName);
    const QString fileName = hasProfileExtension(safe) ? safe : safe + QStringLiteral(".icc");
    const QString target = QFileInfo(file).absolutePath() + QLatin1Char('/') + fileName;
    bool removed = false;
    // The exists test follows symbolic links, so a link whose destination is gone counts as
    // absent. The second test catches it, and the name is treated as taken.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        if (!allowReplace) {
            (void)app().DoTextPrompt(strings::kProfileAlreadyExists(), false, fMyScreen);
            return false;
        }
        QString question = strings::kProfileExistsWantToDelete();
        question.replace(QLatin1Char('#'), fileName);
        if (app().DoTextPrompt(question, true, fMyScreen))
            return false;
        removed = QFile::remove(target);
    }
    // The description keeps the reply exactly; the wide form keeps what is not ASCII.
    auto* handle = static_cast<cmsHPROFILE>(profile.handle());
    // The description changes in memory only; the file the profile was read from is not written.
    cmsMLU* description = cmsMLUalloc(nullptr, 1);
    const std::wstring wide = newName.toStdWString();
    cmsMLUsetWide(description, cmsNoLanguage, cmsNoCountry, wide.c_str());
    (void)cmsWriteTag(handle, cmsSigProfileDescriptionTag, description);
    // cmsWriteTag has stored its own copy, so this one is freed here.
    cmsMLUfree(description);

    bool saved = false;
    QString cause;
    cmsUInt32Number bytes = 0;
    // The first call has no buffer and only reports the size needed; the second fills a buffer of
    // that size.
    if (cmsSaveProfileToMem(handle, nullptr, &bytes) && bytes > 0) {
        QByteArray data(qsizetype(bytes), '\0');
        if (cmsSaveProfileToMem(handle, data.data(), &bytes)) {
            const base::Status written = base::writeProfileWhole(target, data.left(qsizetype(bytes)));
            saved = written.ok();
            // The cause stays empty when lcms2 could not produce the bytes, and the user then sees
            // the message without a second line.
            if (!saved)
                cause = QString::fromStdString(written.error().message);
        }
    }
    if (!saved) {
        const QString message = withName(texts::UtilityStrings::kErrCouldntSave(), newName);
        (void)app().DoTextPrompt(cause.isEmpty() ? message : message + QLatin1Char('\n') + cause, false, fMyScreen);
    }
    replaced = removed && saved;
    if (saved)
        file = target;
    return saved;
}

void ProfileManagement::DeleteButton_Action() { DoDeleteSelection(); }

// Moves one profile to the trash, or the whole highlighted set of three when the selected row is a
// room-light member. The question comes before anything is moved.
void ProfileManagement::DoDeleteSelection()
{
    const int i = selectedRow();
    if (i < 0 || i >= fProfileFolderItems.size())
        return;
    const QString file = fProfileFolderItems[i];
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    const bool member = rowFlags(i) & row_flags::kRLS;
    const QString message = filled(member ? strings::kPromptRLSProfileDelete() : strings::kPromptProfileDelete(),
                                   ProfilesListBox()->item(i)->text(), strings::kTrash());
    if (app().DoTextPrompt(message, true, fMyScreen))
        return;
    // Row, path, last index and count line change together. Callers clear the selection first and
    // pass the row's index as it is at that moment.
    auto removeRow = [this](int row) {
        delete ProfilesListBox()->takeItem(row);
        fProfileFolderItems.removeAt(row);
        --fLastProfileIndex;
        InvalidateCurrentProfileList();
        ShowNumProfiles();
    };
    // The row that takes the removed rows' place, when there is one, fills the panel anew.
    auto selectRowAfterRemoval = [this](int row) {
        if (row < ProfilesListBox()->count())
            ProfilesListBox()->setCurrentRow(row);
    };
    if (!member) {
        // The file goes first, so a failed move leaves the row in the list.
        if (!DeleteToTrash(file)) {
            (void)app().DoTextPrompt(strings::kErrCouldntDelete(), false, fMyScreen);
            return;
        }
        leaveNoRowSelected();
        removeRow(i);
        selectRowAfterRemoval(i);
        return;
    }
    // The members are gathered before any removal, since each removal shifts the rows below it.
    std::vector<int> rows;
    QStringList files;
    for (int row = 0; row < ProfilesListBox()->count(); ++row)
        if (rowFlags(row) & row_flags::kHighlightedSet) {
            rows.push_back(row);
            files << DoGetProfileFolderItemFromList(row);
        }
    // With more or fewer than three highlighted rows nothing is moved, and the code goes on to the
    // error message and the refresh.
    bool allMoved = files.size() == 3;
    if (allMoved) {
        leaveNoRowSelected();
        int removed = 0;
        for (int k = 0; k < 3; ++k) {
            if (!DeleteToTrash(files[k])) {
                // One failure does not stop the others, so part of the set may already be gone
                // when the error is shown.
                allMoved = false;
                continue;
            }
            // The rows were gathered from top to bottom, so each earlier removal lowers the later
            // indexes by one: rows 2, 5 and 8 are removed at 2, 4 and 6.
            removeRow(rows[size_t(k)] - removed);
            ++removed;
        }
    }
    if (allMoved) {
        selectRowAfterRemoval(rows.front());
        return;
    }
    (void)app().DoTextPrompt(strings::kErrCouldntDelete(), false, fMyScreen);
    RefreshButton()->click();
}

// Uses the service's own trash function when one is set and Qt's otherwise. The colour manager
// hears of the file only after a successful move.
bool ProfileManagement::DeleteToTrash(const QString& file)
{
    if (file.isEmpty() || !QFileInfo::exists(file))
        return false;
    const bool moved = m_services.moveToTrash ? m_services.moveToTrash(file) : QFile::moveToTrash(file);
    if (moved)
        tellIfColordUntold(panovex().profileFileRemoved(file));
    return moved;
}

void ProfileManagement::tellIfColordUntold(const QString& notice)
{
    if (!notice.isEmpty())
        (void)app().DoTextPrompt(notice, false, fMyScreen);
}

void ProfileManagement::ShowOnDiskButton_Action() { DoShowOnDisk(); }

// Tries to show the file itself in the file manager. If that fails, it opens the containing
// folder, provided the system services are present.
void ProfileManagement::DoShowOnDisk()
{
    const int row = selectedRow();
    if (row < 0 || row >= fProfileFolderItems.size())
        return;
    const QString file = fProfileFolderItems[row];
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    if (system::showItemInFileManager(file, m_services.fileManagerBus).ok())
        return;
    // No file manager on the bus: the folder at least.
    if (system::SystemServices* services = app().services().system)
        (void)services->showFolder(QFileInfo(file).absolutePath());
}

void ProfileManagement::ExportButton_Action() { DoExport(); }
void ProfileManagement::DoExport() {}

}  // namespace zentyr::tray
