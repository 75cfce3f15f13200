// The information panel of the selected profile, the room-light set highlight, and making the
// selected profile the profile of the window's display.
#include "zentyrtray/profiles/ProfileManagement.h"

#include "common/texts/DallowStrings.h"
#include "zentyrtray/core/Globals.h"
#include "zentyrtray/core/RoomLightSwitching.h"
#include "zentyrtray/core/TrayPlugins.h"
#include "zentyrtray/core/UtilityApp.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QLocale>

#include <lcms2.h>

#include <ctime>

namespace zentyr::tray {
namespace {

namespace strings = texts::DallowStrings;

const QString kBullet = QStringLiteral("  \u2022 ");

// The base name of a set member's name; nothing for another name.
std::optional<QString> setBaseName(const QString& name)
{
    // The call needs the three level flags, but they are dropped: only the base name matters here.
    // An empty optional means that the name belongs to no set.
    bool low = false, med = false, high = false;
    QString base;
    if (!IsRLSProfileName(name, low, med, high, base))
        return std::nullopt;
    return base;
}

// "ICCv 4.3, created <date>, <time>, <n> bytes" with the locale's separator and formats.
QString headerLine(const OpenedProfile& profile, const QString& file)
{
    auto* handle = static_cast<cmsHPROFILE>(profile.handle());
    const QLocale locale;
    QString line = kBullet + QStringLiteral("ICCv ") + locale.toString(cmsGetProfileVersion(handle), 'f', 1) +
        QStringLiteral(", ");
    std::tm created{};
    const bool hasDate = cmsGetHeaderCreationDateTime(handle, &created);
    // A std::tm counts years from 1900 and months from 0, so 124, 2 and 5 become 5 March 2024.
    const QDate date(created.tm_year + 1900, created.tm_mon + 1, created.tm_mday);
    const QTime time(created.tm_hour, created.tm_min, created.tm_sec);
    // A header may hold no real date, so both parts must be valid before they are formatted;
    // otherwise question marks are shown. They are escaped because two of them before a closing
    // parenthesis form a trigraph.
    if (hasDate && date.isValid() && time.isValid())
        line += strings::kCreated() + QLatin1Char(' ') + locale.toString(date, QLocale::ShortFormat) +
            QStringLiteral(", ") + locale.toString(time, QLocale::ShortFormat) + QStringLiteral(", ");
    else
        line += strings::kCreated() + QStringLiteral("(\?\?\?), ");
    return line + QString::number(QFileInfo(file).size()) + QLatin1Char(' ') + strings::kBytes();
}

// Gives a path one spelling, absolute and without "." or ".." parts, so that switchTarget can
// compare paths as text. Symbolic links are not resolved.
QString samePathForm(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

}  // namespace

// Qt can keep a current item that is not selected, so both are asked for. -1 means no selection,
// and callers test for it before they index with the row.
int ProfileManagement::selectedRow() const
{
    const QListWidget* list = ProfilesListBox();
    const QListWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? list->currentRow() : -1;
}

// Replaces the whole flag word of a row, so callers start from rowFlags and add or mask single
// bits. A row outside the list is ignored.
void ProfileManagement::setRowFlags(int row, uint32_t flags)
{
    if (QListWidgetItem* item = ProfilesListBox()->item(row)) {
        item->setData(Qt::UserRole, flags);
        ProfilesListBox()->update(ProfilesListBox()->indexFromItem(item));
    }
}

// Rebuilds the panel text and the members describing the profile from the selected row's flags and
// its opened file. DoSwitchProfileToSelection relies on fHasLUT as left here, and calls this again
// after a switch.
void ProfileManagement::RefreshUIFromSelection()
{
    // Cleared first, so that an early return below leaves an empty panel instead of the previous
    // profile's text.
    InfoText()->setText(QString());
    if (InfoLabel()->text().compare(strings::kProfileInformation(), Qt::CaseInsensitive) != 0)
        InfoLabel()->setText(strings::kProfileInformation());
    fIsCurrentDisplayProfile = fHasLUT = fHas3DLut = fIsOrvantaProfile = fIsZentyrTunedProfile = fIsProtectedProfile =
        fIsCrossPlatformProfile = false;
    int64_t row = selectedRow();
    if (row < 0) {
        // With nothing selected the remembered row is selected again: row -1 with fLastIndex 3
        // goes on as row 3. With no remembered row either, only the buttons are brought up to
        // date.
        if (fLastIndex < 0) {
            UpdateButtons();
            return;
        }
        ProfilesListBox()->setCurrentRow(int(fLastIndex));
        row = fLastIndex;
    }
    // Row n of the list stands for entry n of fProfileFolderItems. This test also catches a
    // remembered index beyond the end.
    if (row >= fProfileFolderItems.size())
        return;
    const QString file = fProfileFolderItems[qsizetype(row)];
    if (!QFileInfo::exists(file))
        return;
    const std::unique_ptr<OpenedProfile> profile = OpenedProfile::open(file);
    if (!profile)
        return;
    const uint32_t flags = rowFlags(int(row));
    const QString lf = Globals::LineFeed(1);

    QString text = listedName(*profile);
    fIsCurrentDisplayProfile = flags & row_flags::kCurrentDisplayProfile;
    if (fIsCurrentDisplayProfile)
        text += QLatin1Char(' ') + strings::kParenCurrentDisplayProfile();
    text += lf;
    fIsOrvantaProfile = flags & row_flags::kOrvanta;
    text += kBullet + (fIsOrvantaProfile ? strings::kOrvantaProfile() : strings::kNonOrvantaProfile()) + lf;
    fIsZentyrTunedProfile = flags & row_flags::kZentyrTuned;
    if (fIsZentyrTunedProfile)
        text += kBullet + strings::kZentyrTuneAdjustments() + lf;
    text += headerLine(*profile, file) + lf;
    fHas3DLut = flags & row_flags::k3DLut;
    // The matrix is asked of the opened profile itself, while the 3D table comes from the row's
    // flags; a profile can have both.
    const bool matrix = cmsIsMatrixShaper(static_cast<cmsHPROFILE>(profile->handle()));
    text += kBullet +
        (matrix ? (fHas3DLut ? strings::kHasMatrixAnd3DClut() : strings::kHasMatrix())
                : (fHas3DLut ? strings::kHas3DClut() : QString())) +
        lf;
    fHasLUT = flags & row_flags::kHasLUT;
    text += kBullet + (fHasLUT ? strings::kHasCalibrationLUTs() : strings::kNoCalibrationLUTs()) + lf;
    fIsProtectedProfile = flags & row_flags::kProtected;
    fIsCrossPlatformProfile = flags & row_flags::kCrossPlatform;
    fIsRLSProfile = flags & row_flags::kRLS;

    if (fIsRLSProfile) {
        text += kBullet + strings::kRoomLightSwitchingProfile() + lf;
        // Moving to another set takes the highlight off the old one first. The extension counts
        // too: the same base name with icc and then icm is cleared and highlighted anew.
        if (fRLSSelected) {
            const QString base = setBaseName(ProfilesListBox()->item(int(row))->text()).value_or(QString());
            if (base.compare(fRLSSelectedBaseName, Qt::CaseInsensitive) != 0 ||
                QFileInfo(file).suffix().compare(fRLSSelectedBaseExtension, Qt::CaseInsensitive) != 0)
                FlagAndClearRLSProfileSet();
        }
        fRLSSelected = true;
        FlagAndHighlightRLSProfileSet(row);
    } else if (fRLSSelected) {
        fRLSSelected = false;
        fRLSSelectedBaseName.clear();
        fRLSSelectedBaseExtension = QStringLiteral("xxx");
        // FlagAndClearRLSProfileSet leaves this member alone, so it is reset here.
        fRLSSelectedContainsDisplayProfile = false;
        FlagAndClearRLSProfileSet();
    }
    InfoText()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    InfoText()->setText(text);
    UpdateButtons();
}

// Takes the base name from the selected row's text and flags the matching rows, the selected one
// included. A row whose name is not a set member's changes nothing.
void ProfileManagement::FlagAndHighlightRLSProfileSet(int64_t row)
{
    QListWidget* list = ProfilesListBox();
    const QListWidgetItem* selected = list->item(int(row));
    const std::optional<QString> base = selected ? setBaseName(selected->text()) : std::nullopt;
    if (!base)
        return;
    fRLSSelectedBaseName = *base;
    const QString file = row < fProfileFolderItems.size() ? fProfileFolderItems[qsizetype(row)] : QString();
    fRLSSelectedBaseExtension = file.isEmpty() ? QString() : QFileInfo(file).suffix();
    const bool withExtension = !fRLSSelectedBaseExtension.isEmpty();
    if (file.isEmpty())
        return;
    for (int i = 0; i < list->count(); ++i) {
        const std::optional<QString> memberBase = setBaseName(list->item(i)->text());
        if (!memberBase || memberBase->compare(fRLSSelectedBaseName, Qt::CaseInsensitive) != 0)
            continue;
        // Only the presence of an extension is compared: with an icc file selected an icm member
        // passes, while one without an extension is skipped. The index test covers a list longer
        // than the file entries.
        if (i >= fProfileFolderItems.size() || QFileInfo(fProfileFolderItems[i]).suffix().isEmpty() == withExtension)
            continue;
        // Bold type marks the row of the display's current profile, as DoSwitchProfileToSelection
        // sets it.
        if (list->item(i)->font().bold())
            fRLSSelectedContainsDisplayProfile = true;
        setRowFlags(i, rowFlags(i) | row_flags::kHighlightedSet);
    }
}

// Masks the highlight bit alone, so a row's other flags survive. It goes by the bits and not by
// the base name, so it still works when the caller has already cleared that name.
void ProfileManagement::FlagAndClearRLSProfileSet()
{
    for (int i = 0; i < ProfilesListBox()->count(); ++i)
        if (const uint32_t flags = rowFlags(i); flags & row_flags::kHighlightedSet)
            setRowFlags(i, flags & ~row_flags::kHighlightedSet);
    fRLSSelectedBaseName.clear();
    fRLSSelectedBaseExtension = QStringLiteral("xxx");
}

void ProfileManagement::RescrollToDisplayProfile(bool) {}
void ProfileManagement::UpdateDisplayProfileIndex() {}

void ProfileManagement::SetButton_Action() { DoSwitchProfileToSelection(); }

// Checks the selection and its file, asks for confirmation, has the profile set, and only then
// moves the window's own record of the current profile. A return before that success leaves the
// bold row and the display members as they were.
void ProfileManagement::DoSwitchProfileToSelection()
{
    if (!app().globals().gGammaTracker)
        return;
    const int row = selectedRow();
    if (row < 0)
        return;
    const QString file = row < fProfileFolderItems.size() ? fProfileFolderItems[row] : QString();
    // The file may have gone since the list was filled, so it is looked for again.
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        (void)app().DoAlert(QStringLiteral("Unexpected error: can't get find the selected profile's file."), false,
                            false, true);
        return;
    }
    const std::unique_ptr<OpenedProfile> selected = OpenedProfile::open(file);
    if (!selected) {
        (void)app().DoAlert(QStringLiteral("Unexpected error: can't open the selected profile's file."), false, false,
                            true);
        return;
    }
    // The set test and the failure message use the name read from the file now, not the row's
    // text.
    const QString selectedName = listedName(*selected);
    const bool selectedInSet = setBaseName(selectedName).has_value();
    const bool currentInSet =
        setBaseName(fDisplayProfile ? GetNameFromDesc(fDisplayProfile.get(), false) : QString()).has_value();
    // A true answer from the prompt cancels the switch. Only membership is compared, so going from
    // one set member to another, or between two profiles outside a set, asks neither this question
    // nor the next.
    if (currentInSet && !selectedInSet && app().DoTextPrompt(strings::kSwitchOutOfRLS(), true, fMyScreen))
        return;
    if (!currentInSet && selectedInSet && app().DoTextPrompt(strings::kSwitchIntoRLS(), true, fMyScreen))
        return;
    // fHasLUT describes the selection as RefreshUIFromSelection last read it.
    if (!fHasLUT && app().DoTextPrompt(strings::kNoCalibrationLUT(), true, fMyScreen))
        return;

    const std::optional<uint32_t> target = switchTarget();
    if (!target)
        return;
    const QString path = QFileInfo(file).absolutePath() + QLatin1Char('/') + QFileInfo(file).fileName();
    QString refusal;
    if (!panovex().SetProfile(*target, path, refusal)) {
        // The cause on a line of its own, as the start's message gives it.
        QString text = QStringLiteral("Unexpected error: failed to switch to profile ") + selectedName;
        if (!refusal.isEmpty())
            text += QLatin1Char('\n') + refusal;
        (void)app().DoAlert(text, false, false, true);
        return;
    }
    // This notice follows a switch that succeeded, so the steps below still run after it.
    if (const QString untold = panovex().desktopNotToldNotice(*target); !untold.isEmpty())
        (void)app().DoAlert(untold, false, false, true);
    fDisplayProfile.reset();
    // The old row loses its mark before the new one gets it, so choosing the profile already in
    // use ends with its row marked. An index of -1 finds no row.
    if (QListWidgetItem* old = ProfilesListBox()->item(int(fDisplayProfileIndex)); old && fDisplayProfileIndex >= 0) {
        QFont font = old->font();
        font.setBold(false);
        old->setFont(font);
        setRowFlags(int(fDisplayProfileIndex),
                    rowFlags(int(fDisplayProfileIndex)) & ~row_flags::kCurrentDisplayProfile);
    }
    fDisplayProfile = OpenedProfile::open(file);
    // Must be set before refreshDisplayNames, which falls back on this file when the display's id
    // yields no names.
    fDisplayProfileFolderItem = file;
    fDisplayProfileIndex = row;
    refreshDisplayNames();
    DoUpdateTitle();
    QListWidgetItem* now = ProfilesListBox()->item(row);
    QFont font = now->font();
    font.setBold(true);
    now->setFont(font);
    setRowFlags(row, rowFlags(row) | row_flags::kCurrentDisplayProfile);
    fIsCurrentDisplayProfile = true;
    // Comes after the font and the flag are set: the panel takes its current-profile words from
    // the flag, and the set highlight looks for the bold row.
    RefreshUIFromSelection();
}

// An empty result means that the target display is uncertain, and the caller then gives up without
// switching.
std::optional<uint32_t> ProfileManagement::switchTarget()
{
    // Without a profile file the window's display is not known for sure (its names may be the
    // last display's).
    TrayPlugins* plugins = app().services().plugins;
    if (!plugins || fDisplayProfileFolderItem.isEmpty())
        return std::nullopt;
    // The display the title names, by its id: two displays may hold one profile file.
    if (fDisplayID != 0)
        return fDisplayID;
    // Only a window without an id goes by its profile file: the first display holding it.
    const QString wanted = samePathForm(fDisplayProfileFolderItem);
    for (const auto& display : plugins->gammaObjects(app().globals().gGammaTracker.get())) {
        const QString current = display->GetProfilePath();
        // A display whose profile file exists but cannot be opened ends the search with no target,
        // even if a later display would match.
        if (QFileInfo::exists(current) && !OpenedProfile::open(current))
            return std::nullopt;
        if (samePathForm(current).compare(wanted, Qt::CaseInsensitive) == 0)
            return display->GetMonitorHandle();
    }
    return std::nullopt;
}

}  // namespace zentyr::tray
