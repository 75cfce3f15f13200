// The profile window's list: gathering the candidates, classifying and filtering them, the rows
// with their flag words, and the filter handlers. Every candidate is opened through
// OpenedProfile::open, which reads regular files only, up to the profile size limit, so a pipe
// or device among the installed files is skipped like any file that is no profile.
#include "zentyrtray/profiles/ProfileManagement.h"

#include "common/texts/DallowStrings.h"
#include "common/ui/builder/PopupMenu.h"
#include "zentyrtray/profiles/ProfileClassification.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <stdexcept>

namespace zentyr::tray {
namespace {

namespace strings = texts::DallowStrings;

// Each row's flag word is kept under this role; a row without one reads as 0.
constexpr int kFlagsRole = Qt::UserRole;

QString parentFolder(const QString& file) { return QFileInfo(file).absoluteDir().absolutePath(); }

// Ignores case and a trailing slash, so "/data/Color/" equals "/data/color". An empty second path
// matches nothing, which keeps an unset domain folder from taking in files.
bool samePath(const QString& a, const QString& b)
{
    return !b.isEmpty() && QDir::cleanPath(a).compare(QDir::cleanPath(b), Qt::CaseInsensitive) == 0;
}

// The domain popup's rows after "All Domains".
enum DomainRow { kAllDomains = 0, kSystemRow = 1, kLocalRow = 2, kUserRow = 3 };
// These numbers are compared with the popup's ListIndex, so they must follow the order of its
// rows.
enum CreatorRow { kAnyCreator = 0, kOrvantaOnly = 1, kNonOrvantaOnly = 2 };
enum TypeRow { kAllTypes = 0, kDisplayOnly = 1, kPrinterOnly = 2, kTabletOnly = 3 };

// What the filter popups and the name field let through.
struct ListFilter {
    int domain = kAllDomains;
    int creator = kAnyCreator;
    int type = kAllTypes;
    QString systemFolder, localFolder, userFolder;
    QString name;
};

// A profile is listed only when it passes every test. Profiles that are not RGB are left out
// whatever the filters say.
bool passes(const ListFilter& filter, const QString& file, const OpenedProfile& profile, const ProfileClass& kind,
            const QString& name)
{
    if (profileColorSpace(profile) != signature("RGB "))
        return false;
    // Only the folder directly holding the file counts, so a profile in a subfolder passes under
    // "All Domains" but not under that domain's own row.
    switch (filter.domain) {
    case kSystemRow:
        if (!samePath(parentFolder(file), filter.systemFolder))
            return false;
        break;
    case kLocalRow:
        if (!samePath(parentFolder(file), filter.localFolder))
            return false;
        break;
    case kUserRow:
        if (!samePath(parentFolder(file), filter.userFolder))
            return false;
        break;
    default: break;
    }
    if ((filter.creator == kOrvantaOnly && !kind.isOrvanta) || (filter.creator == kNonOrvantaOnly && kind.isOrvanta))
        return false;
    switch (filter.type) {
    case kDisplayOnly:
        if (!kind.isDisplay)
            return false;
        break;
    case kPrinterOnly:
        if (!kind.isPrinter)
            return false;
        break;
    case kTabletOnly:
        if (!kind.isTablet)
            return false;
        break;
    default: break;
    }
    // The text is looked for in the listed name, which is the file name only when the profile has
    // no description.
    return filter.name.isEmpty() || name.contains(filter.name, Qt::CaseInsensitive);
}

// The flag words a profile's kind gives its row.
uint32_t kindFlags(const ProfileClass& kind)
{
    // The word starts at 0 and each flag is added at most once; adding one twice would carry into
    // another bit.
    uint32_t flags = 0;
    if (kind.isOrvanta)
        flags += row_flags::kOrvanta;
    if (kind.isZentyrTuned)
        flags += row_flags::kZentyrTuned;
    if (kind.hasLUT)
        flags += row_flags::kHasLUT;
    if (kind.has3DLut)
        flags += row_flags::k3DLut;
    if (kind.isRLS)
        flags += row_flags::kRLS;
    return flags;
}

}  // namespace

// Appends absolute paths to the caller's list without emptying it first. The display's number
// matters only for the associated list.
void ICC_BuildProfileList(DisplayProfilePlugin& panovex, QStringList& files, bool associated, uint32_t displayId)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QStringList paths =
        associated ? panovex.GetAssociatedProfilePathsArray(displayId) : panovex.GetInstalledProfilePathsArray();
    for (const QString& path : paths)
        files << QFileInfo(path).absoluteFilePath();
    QApplication::restoreOverrideCursor();
}

// Rebuilds the whole list: it gathers the candidates, opens and classifies each, filters them and
// adds a row for each one that passes. Row n of the list box and entry n of fProfileFolderItems
// must name the same profile, because the actions find their file by row number.
void ProfileManagement::DoFillProfilesList()
{
    ListFilter filter;
    filter.name = NameFilterField()->text();
    DeSelect();

    // Row 0 is the platform's list of installed profiles, row 1 the display's associated ones.
    QStringList candidates;
    const bool associated = AssociatedWithDisplayFilterPopup()->ListIndex() == 1;
    ICC_BuildProfileList(panovex(), candidates, associated, fDisplayID);

    // Rows and paths are emptied together, so no old path can be paired with a new row.
    ProfilesListBox()->clear();
    fProfileFolderItems.clear();
    filter.domain = DomainFilterPopup()->ListIndex();
    filter.creator = CreatorFilterPopup()->ListIndex();
    filter.type = TypeFilterPopup()->ListIndex();
    filter.systemFolder = fOSXSystemProfilesFolder;
    filter.localFolder = fOSXLocalProfilesFolder;
    filter.userFolder = fOSXUserProfilesFolder;
    const QString displayProfileName = fDisplayProfile ? listedName(*fDisplayProfile) : QString();
    const bool displayFileKnown = !fDisplayProfileFolderItem.isEmpty() && QFileInfo::exists(fDisplayProfileFolderItem);
    bool displayProfileListed = false;
    // Counts listed rows only; skipped candidates do not raise it, so it is also the next row's
    // index.
    int64_t j = 0;
    for (const QString& file : candidates) {
        const std::unique_ptr<OpenedProfile> profile = OpenedProfile::open(file);
        if (!profile)
            continue;
        const ProfileClass kind = DoTestProfile(*profile);
        const QString name = listedName(*profile);
        if (!passes(filter, file, *profile, kind, name))
            continue;
        const bool crossPlatform = GetStringFrom4ByteInteger(GetPlatformFromProfileHeader(file))
                                       .compare(QLatin1String("MSFT"), Qt::CaseInsensitive) == 0;

        uint32_t flags = kindFlags(kind);
        bool bold = false;
        // Several files can share one description, so the path decides as well when the display's
        // file is known. When it is not, the name alone decides: each row of that name is marked,
        // and the index stays with the last.
        if (fDisplayProfile && name.compare(displayProfileName, Qt::CaseInsensitive) == 0 &&
            (!displayFileKnown ||
             QFileInfo(file).absoluteFilePath().toLower() ==
                 QFileInfo(fDisplayProfileFolderItem).absoluteFilePath().toLower())) {
            flags += row_flags::kCurrentDisplayProfile;
            bold = true;
            fDisplayProfileIndex = j;
            displayProfileListed = true;
        }
        if (IsProtectedProfile(file))
            flags += row_flags::kProtected;
        if (crossPlatform)
            flags += row_flags::kCrossPlatform;
        // Room-light members are shown in italics, the display's own profile in bold.
        addRow(name, flags, bold, kind.isRLS);
        fProfileFolderItems << file;
        fLastProfileIndex = j;
        ++j;
    }
    // No row of the new list may be taken for the display profile's when it is not listed.
    if (!displayProfileListed)
        fDisplayProfileIndex = -1;
    ShowFilledList(j > 0);
}

// Takes the description, or the file name when that is empty. takeSelection compares its result
// with the file name to decide which name to offer.
QString ProfileManagement::listedName(const OpenedProfile& profile)
{
    const QString name = GetNameFromDesc(&profile, false);
    return name.isEmpty() ? QFileInfo(profile.file()).fileName() : name;
}

void ProfileManagement::showNoProfileSelected()
{
    InfoText()->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    InfoText()->setText(strings::kNoProfileSelected());
}

// Used before rows are taken out, so that no selection, panel text or enabled button still refers
// to a removed row.
void ProfileManagement::leaveNoRowSelected()
{
    DeSelect();
    showNoProfileSelected();
    SetButtonsEnabled(false);
}

void ProfileManagement::ShowFilledList(bool hasRows)
{
    showNoProfileSelected();
    if (hasRows) {
        ProfilesListBox()->setEnabled(true);
        SetButtonsVisible(true);
        SetButtonsEnabled(false);
        RescrollToDisplayProfile(false);
        // Read after the scrolling, which may have changed the selection. A current row need not
        // be a selected one, so both are checked.
        const QListWidgetItem* selected = ProfilesListBox()->currentItem();
        fLastSelectedProfileName = selected && selected->isSelected() ? selected->text() : QString();
        ShowNumProfiles();
    } else {
        SetButtonsVisible(false);
        // This row gets no entry in fProfileFolderItems. With row 0 and a size of 0, the actions'
        // range test turns it away.
        addRow(strings::kNoProfiles(), 0, false, false);
        ShowNumProfiles();
    }
}

void ProfileManagement::addRow(const QString& text, uint32_t flags, bool bold, bool italic)
{
    insertRow(ProfilesListBox()->count(), text, flags, bold, italic);
}

// Adds to the list widget only, which then owns the item. A caller must put the file into
// fProfileFolderItems at the same index.
void ProfileManagement::insertRow(int index, const QString& text, uint32_t flags, bool bold, bool italic)
{
    auto* item = new QListWidgetItem(text);
    if (flags != 0)
        item->setData(kFlagsRole, flags);
    QFont font = ProfilesListBox()->font();
    font.setBold(bold);
    font.setItalic(italic);
    item->setFont(font);
    // Only the height is fixed; the width of 0 asks for no room of its own.
    item->setSizeHint(QSize(0, kRowHeight));
    ProfilesListBox()->insertItem(index, item);
}

// A row that does not exist gives 0, the same as a row without flags.
uint32_t ProfileManagement::rowFlags(int row) const
{
    const QListWidgetItem* item = ProfilesListBox()->item(row);
    return item ? item->data(kFlagsRole).toUInt() : 0;
}

// Throws for a row without a file instead of giving an empty path. The "no profiles" row carries
// no flags, so the search for highlighted rows in DoDeleteSelection never asks for it.
QString ProfileManagement::DoGetProfileFolderItemFromList(int64_t index) const
{
    if (index < 0 || index >= fProfileFolderItems.size())
        throw std::out_of_range("no profile file at list row " + std::to_string(index));
    return fProfileFolderItems[qsizetype(index)];
}

// Only asks for a repaint; rows and files are not read again.
void ProfileManagement::InvalidateCurrentProfileList() { ProfilesListBox()->viewport()->update(); }

void ProfileManagement::DoClearFileListDisplay()
{
    ProfilesListBox()->clear();
    ProfilesListBox()->viewport()->update();
    fLastIndex = -1;
    DoClearMouseListTracking();
}

// Protected are profiles in the system or local folder, and elsewhere those whose file name has a
// certain form. The profile's description plays no part, and a missing file is not protected.
bool ProfileManagement::IsProtectedProfile(const QString& file) const
{
    if (file.isEmpty() || !QFileInfo::exists(file))
        return false;
    const QString name = QFileInfo(file).completeBaseName().toLower();
    const QString folder = parentFolder(file);
    if (samePath(folder, fOSXSystemProfilesFolder) || samePath(folder, fOSXLocalProfilesFolder))
        return true;
    // Six parts means exactly five hyphens, as in "a-b-c-d-e-f"; empty parts count too.
    if (name.split(QLatin1Char('-')).size() == 6)
        return true;
    // The name was made lower case above to match these. Only its beginning counts: "sRGB-studio"
    // is protected, "my-sRGB" is not.
    for (const char* prefix : {"srgb", "adobe", "colormatch", "prophoto", "applergb", "widegamutrgb"})
        if (name.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

// This popup and the refresh button go through DoFindMyScreen, while the other filters refill the
// list directly.
void ProfileManagement::TypeFilterPopup_Change() { (void)DoFindMyScreen(false, true); }
void ProfileManagement::RefreshButton_Action() { (void)DoFindMyScreen(false, true); }
// Every change of the text opens and classifies all the candidates again, not just the rows now
// shown.
void ProfileManagement::NameFilterField_TextChange() { DoFillProfilesList(); }
void ProfileManagement::DomainFilterPopup_Change() { DoFillProfilesList(); }
void ProfileManagement::CreatorFilterPopup_Change() { DoFillProfilesList(); }
void ProfileManagement::AssociatedWithDisplayFilterPopup_Change() { DoFillProfilesList(); }

}  // namespace zentyr::tray
