// The output profiles of the device preview: the installed profiles filtered by domain,
// creator, type and shown name, the remembered choice reselected at every fill, the chosen
// profile applied, the classifier and naming rule other parts use, and the display's profile
// file.
#include "common/texts/DallowStrings.h"
#include "common/ui/builder/PopupMenu.h"
#include "platform/display/DisplayServices.h"
#include "zentyrcal/proof/SoftProofColour.h"
#include "zentyrcal/proof/SoftProofDialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include <string>

namespace zentyr::proof {
namespace {

// ICC signatures as 32-bit big-endian codes.
constexpr uint32_t signature(const char (&code)[5])
{
    // The first character lands in the highest byte: "vcgt" gives 0x76636774. The cast to uint8_t
    // keeps a character above 0x7F from being sign-extended over the other bytes, and the array
    // type admits just four characters and the terminator.
    return (uint32_t(uint8_t(code[0])) << 24) | (uint32_t(uint8_t(code[1])) << 16) | (uint32_t(uint8_t(code[2])) << 8) |
        uint32_t(uint8_t(code[3]));
}
constexpr uint32_t kVcgt = signature("vcgt");
constexpr uint32_t kQV03 = signature("QV03");
constexpr uint32_t kQV04 = signature("QV04");

constexpr int64_t kSystemDomain = -32766;
constexpr int64_t kLocalDomain = -32765;
constexpr int64_t kUserDomain = -32763;

bool hasTag(const ProfileRef& profile, uint32_t tag)
{
    return cmsIsTag(profile.get(), static_cast<cmsTagSignature>(tag)) != 0;
}

// The copyright as multi-localised text, asked with no language or country; none for another
// kind of tag.
QString copyrightText(const ProfileRef& profile)
{
    if (!hasTag(profile, cmsSigCopyrightTag))
        return {};
    // The text belongs to the profile, so it is not freed here and is used only while the profile
    // is held.
    const auto* text = static_cast<const cmsMLU*>(cmsReadTag(profile.get(), cmsSigCopyrightTag));
    if (!text)
        return {};
    // The call without a buffer returns the size needed in bytes, terminator included; the second
    // call fills the buffer.
    const cmsUInt32Number bytes = cmsMLUgetWide(text, cmsNoLanguage, cmsNoCountry, nullptr, 0);
    if (bytes < sizeof(wchar_t))
        return {};
    // The size is in bytes and wchar_t differs by platform: 40 bytes are 20 characters where it
    // has two bytes and 10 where it has four.
    std::wstring wide(bytes / sizeof(wchar_t), L'\0');
    cmsMLUgetWide(text, cmsNoLanguage, cmsNoCountry, wide.data(), bytes);
    return QString::fromWCharArray(wide.c_str());
}

uint32_t deviceClassOf(const ProfileRef& profile)
{
    // No profile gives 0, which matches none of the classes compared in this code.
    return profile ? static_cast<uint32_t>(cmsGetDeviceClass(profile.get())) : 0;
}

// Gives paths one spelling for comparison: "/a/b/../c/" becomes "/a/c". It works on the text and
// does not resolve symbolic links.
QString samePath(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// The profile folder of a domain: the injected set, else the application's.
QString domainFolder(const SoftProofServices& services, int64_t domain)
{
    // An injected set answers for all domains, and a domain other than system or local gets its
    // user folder.
    if (services.profileFolders) {
        switch (domain) {
        case kSystemDomain: return services.profileFolders->system;
        case kLocalDomain: return services.profileFolders->local;
        default: return services.profileFolders->user;
        }
    }
    return colordevice::profileFolderOfDomain(domain).value_or(QString());
}

QStringList installedProfileFiles(const SoftProofServices& services)
{
    // Uses the same injected set as domainFolder, so the files listed and the folders they are
    // filtered by agree.
    return colordevice::installedProfilesIn(services.profileFolders.value_or(colordevice::profileFolders()));
}

QString tooltipWith(const QString& count)
{
    QString tip = texts::DallowStrings::kToolTipProfiles();
    return tip.replace(QLatin1Char('#'), count);
}

}  // namespace

void SoftProofDialog::DoTestProfile(ProfileRef profile, bool& isScanner, bool& isDisplay, bool& isTablet,
                                    bool& isPrinter, bool& isDeviceLink, bool& isAbstract, bool& isColorSpace,
                                    bool& isNamedColor, bool& isOrvantaProfile, bool& isOrvantaTagged, bool& hasVcgt)
{
    isScanner = isDisplay = isTablet = isPrinter = isDeviceLink = isAbstract = isColorSpace = isNamedColor = false;
    isOrvantaProfile = isOrvantaTagged = hasVcgt = false;
    if (!profile)
        return;
    isOrvantaProfile = copyrightText(profile).contains(QLatin1String("Orvanta"), Qt::CaseInsensitive);
    hasVcgt = hasTag(profile, kVcgt);
    if (isOrvantaProfile && hasVcgt)
        isOrvantaTagged = hasTag(profile, kQV03);
    switch (deviceClassOf(profile)) {
    case cmsSigInputClass: isScanner = true; break;
    case cmsSigDisplayClass: isDisplay = true; break;
    case cmsSigOutputClass: isPrinter = true; break;
    case cmsSigLinkClass: isDeviceLink = true; break;
    case cmsSigAbstractClass: isAbstract = true; break;
    case cmsSigColorSpaceClass: isColorSpace = true; break;
    case cmsSigNamedColorClass: isNamedColor = true; break;
    default: break;
    }
    // Must follow the switch, because it withdraws the display flag the class may have set. A
    // display-class profile with this tag thus passes the tablet filter and not the display one; a
    // printer stays a printer as well.
    isTablet = hasTag(profile, kQV04);
    if (isTablet)
        isDisplay = false;
}

// The name comes from the file name if that splits at its hyphens into exactly six pieces:
// "A-B-C-D-E-F.icc" gives "A". With five or seven pieces, or without an existing file, the
// profile's description is used.
QString SoftProofDialog::GetNameFromDesc(ProfileRef profile)
{
    if (!profile)
        return {};
    const QString file = profileFileOf(profile);
    if (!file.isEmpty() && QFileInfo::exists(file)) {
        const QStringList pieces = QFileInfo(file).fileName().split(QLatin1Char('-'));
        if (pieces.size() == 6)
            return pieces.first();
    }
    return profileDescription(profile);
}

// Goes by the device class alone, so a display-class profile that DoTestProfile counts as a tablet
// is still a display here. With no profile chosen it is false.
bool SoftProofDialog::IsDisplayProfile() { return deviceClassOf(fSoftProofProfile) == cmsSigDisplayClass; }

bool SoftProofDialog::IsPrinterProfile() { return deviceClassOf(fSoftProofProfile) == cmsSigOutputClass; }

// Rebuilds the popup from the installed files that open as profiles and pass all four filters,
// then reselects the remembered name. Popup rows and fProfileFolderItems run in parallel, since
// ProfilesPopup_Change finds the file by its row number.
void SoftProofDialog::DoFillProfilesPopup()
{
    const QString nameText = NameFilterField()->text();
    const QString domains[3] = {samePath(domainFolder(m_services, kSystemDomain)),
                                samePath(domainFolder(m_services, kLocalDomain)),
                                samePath(domainFolder(m_services, kUserDomain))};
    const QStringList candidates = installedProfileFiles(m_services);

    ui::builder::PopupMenu* popup = ProfilesPopup();
    popup->DeleteAllRows();
    fProfileFolderItems.clear();
    // Stays 0 when the remembered name is not among the rows, which then selects the first one.
    int sel = 0;
    int count = 0;
    const int domainRow = DomainFilterPopup()->ListIndex();
    const int creatorRow = CreatorFilterPopup()->ListIndex();
    const int typeRow = TypeFilterPopup()->ListIndex();
    SoftProofColour& colour = SoftProofColour::of(*this);
    for (const QString& file : candidates) {
        const ProfileRef profile = colour.openFile(file);
        if (!profile)
            continue;
        bool scanner, display, tablet, printer, link, abstract, space, named, orvanta, tagged, vcgt;
        DoTestProfile(profile, scanner, display, tablet, printer, link, abstract, space, named, orvanta, tagged, vcgt);
        const QString name = GetNameFromDesc(profile);
        const QString parent = samePath(QFileInfo(file).absolutePath());
        // Row 0 lets every folder through; rows 1 to 3 stand for system, local and user, hence the
        // index less one. The file must lie directly in that folder: one in a subfolder does not
        // pass.
        const bool domainPasses = domainRow == 0 ||
            (domainRow >= 1 && domainRow <= 3 && parent.compare(domains[domainRow - 1], Qt::CaseInsensitive) == 0);
        // Rows without a test of their own let everything pass, here and in the type filter below.
        const bool creatorPasses = creatorRow == 1 ? orvanta : creatorRow == 2 ? !orvanta : true;
        const bool typePasses = typeRow == 1 ? display : typeRow == 2 ? printer : typeRow == 3 ? tablet : true;
        const bool namePasses = nameText.isEmpty() || name.contains(nameText, Qt::CaseInsensitive);
        if (!domainPasses || !creatorPasses || !typePasses || !namePasses)
            continue;
        // The row and its file are added together, after the last filter; a skip between them
        // would shift every later row onto the wrong file.
        popup->AddRow(name);
        fProfileFolderItems.append(file);
        // When several rows share the remembered name, the last of them is selected.
        if (name.compare(fLastSelectedProfileName, Qt::CaseInsensitive) == 0)
            sel = count;
        ++count;
    }

    if (count > 0) {
        for (QWidget* control : std::initializer_list<QWidget*>{PreviewLabel(), PreviewBox(), GamutWarningLabel(),
                                                                GamutWarningBox(), popup})
            control->setEnabled(true);
        popup->setListIndex(sel);  // applies the row (ProfilesPopup_Change) before the fill goes on
        popup->setToolTip(tooltipWith(QString::number(count) + QLatin1Char(' ') + texts::DallowStrings::kProfiles()));
        // Stays false if the chosen file is gone or no longer opens, which disables the four
        // controls set below.
        bool printer = false;
        const QString chosen = sel < fProfileFolderItems.size() ? fProfileFolderItems.at(sel) : QString();
        if (QFileInfo::exists(chosen))
            if (const ProfileRef profile = colour.openFile(chosen)) {
                bool scanner, display, tablet, link, abstract, space, named, orvanta, tagged, vcgt;
                DoTestProfile(profile, scanner, display, tablet, printer, link, abstract, space, named, orvanta, tagged,
                              vcgt);
            }
        for (QWidget* control :
             std::initializer_list<QWidget*>{IntentLabel(), IntentPopup(), BlackPointLabel(), BlackPointBox()})
            control->setEnabled(printer);
        // The proofing intent is available for any type of profile, unlike the rendering intent
        // and black point, which need a printer.
        ProofingIntentLabel()->setEnabled(true);
        ProofingIntentPopup()->setEnabled(true);
        // A first row selected for want of the remembered name is now remembered itself. If a
        // filter hides the earlier choice, lifting the filter does not bring that choice back.
        fLastSelectedProfileName = popup->currentText();
        return;
    }

    // The file list is empty here, so row 0 has no file and ProfilesPopup_Change ignores it. The
    // remembered name is kept, and a later fill that finds the profile again reselects it.
    const QString none = texts::DallowStrings::kNoProfiles();
    popup->AddRow(none);
    popup->setEnabled(false);
    popup->setToolTip(tooltipWith(none));
    for (QWidget* control : std::initializer_list<QWidget*>{
             PreviewLabel(), PreviewBox(), GamutWarningLabel(), GamutWarningBox(), IntentLabel(), IntentPopup(),
             ProofingIntentLabel(), ProofingIntentPopup(), BlackPointLabel(), BlackPointBox(),
             SimulatePaperColorLabel(), SimulatePaperColorBox(), SimulateBlackInkLabel(), SimulateBlackInkBox()})
        control->setEnabled(false);
}

void SoftProofDialog::ProfilesPopup_Change()
{
    // No current row, or one without a file (the popup being emptied, "No Profiles"): nothing.
    const int row = ProfilesPopup()->ListIndex();
    if (row < 0 || row >= fProfileFolderItems.size())
        return;
    // Remembered before the file is checked, so a row whose profile fails to load is still the one
    // the next fill looks for.
    fLastSelectedProfileName = ProfilesPopup()->List(row);
    const QString file = fProfileFolderItems.at(row);
    // The file may have vanished since the fill; the profile used before then stays in place.
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        alertNow(*this, texts::DallowStrings::kErrCantFindProfile());
        return;
    }
    // The old profile is let go before the new one is opened, so a file that does not open leaves
    // no profile at all.
    fSoftProofProfile.reset();
    fSoftProofProfile = SoftProofColour::of(*this).openFile(file);
    if (!fSoftProofProfile) {
        alertNow(*this, texts::DallowStrings::kErrCantOpenProfile());
        return;
    }
    bool scanner, display, tablet, printer, link, abstract, space, named, orvanta, tagged, vcgt;
    DoTestProfile(fSoftProofProfile, scanner, display, tablet, printer, link, abstract, space, named, orvanta, tagged,
                  vcgt);
    // Besides the four controls the fill also sets, this covers the paper and ink simulation, so
    // those follow the selected row.
    for (QWidget* control : std::initializer_list<QWidget*>{
             IntentLabel(), IntentPopup(), BlackPointLabel(), BlackPointBox(), SimulatePaperColorLabel(),
             SimulatePaperColorBox(), SimulateBlackInkLabel(), SimulateBlackInkBox()})
        control->setEnabled(printer);
    // Only the soft-proof transform depends on this choice and is marked; a new display profile
    // marks both transforms.
    fTransformSoftproofDirty = true;
    DoUpdatePreview();
}

// Gives no file when a service is absent, no display matches or the profile path is empty;
// updateDisplayProfile then keeps the profile in use. Since the window's position decides,
// DoFindMyScreen moves the window before it asks.
base::Folder SoftProofDialog::DoGetDisplayProfileFolderItem(const QString&, int64_t, int64_t)
{
    // The display is found from the window's own rectangle, whatever the arguments say.
    if (!m_services.displays || !m_services.colorDevice)
        return std::nullopt;
    const base::Result<display::DisplayId> display = m_services.displays->displayForRect(geometry());
    if (!display)
        return std::nullopt;
    const base::Result<QString> path = m_services.colorDevice->profilePath(display.value());
    if (!path || path.value().isEmpty())
        return std::nullopt;
    return path.value();
}

}  // namespace zentyr::proof
