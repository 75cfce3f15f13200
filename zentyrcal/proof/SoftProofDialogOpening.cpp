#include "common/store/prefs/XmlPreferences.h"
#include "common/texts/DallowStrings.h"
#include "common/texts/ZentyrStrings.h"
#include "common/ui/BetterLookingButton.h"
#include "common/ui/VektToolButton.h"
#include "common/ui/builder/BevelButton.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/FrameOnScreen.h"
#include "common/ui/builder/PopupMenu.h"
#include "zentyrcal/pagekit/ShiftKeyTimer.h"
#include "zentyrcal/proof/ImageFolderWalk.h"
#include "zentyrcal/proof/SoftProofCanvas.h"
#include "zentyrcal/proof/SoftProofDialog.h"
#include "zentyrcal/proof/SoftProofHost.h"
#include "zentyrcal/proof/SoftProofListTexts.h"
#include "zentyrcal/proof/SoftProofListbox.h"
#include "zentyrcal/proof/SoftProofPictures.h"
#include "zentyrcal/proof/import/ImportFrame.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

// The device preview's spine: its opening in order, the first load from the default content,
// the title, the ways it closes, its paint and the small handlers of its own buttons.
namespace zentyr::proof {
namespace {

namespace texts = zentyr::texts;

constexpr char kVMFileName[] = "SoftProof VM";
constexpr char kNoContent[] = "e-mpty";
// What the default content left out when it was last told (a digest of those files), so that a
// later load of the same content is quiet.
constexpr char kSkippedContentKey[] = "SoftProofSkippedContentTold";
constexpr int kCentre = 1;
// The maker's help page on the device preview: a placeholder of ours, overridden by the setting.
constexpr char kHelpAddressKey[] = "SoftProofHelpUrl";
constexpr char kDefaultHelpAddress[] = "https://www.orvanta.example/zentyrc/softproof";

int colourByte(store::Preferences& prefs, const char* key)
{
    return static_cast<int>(std::clamp<int64_t>(prefs.GetValueInteger(QString::fromLatin1(key)), 0, 255));
}

// A path the preview can read back: absolute, naming something that is there.
std::optional<QString> contentItem(const QString& path)
{
    if (!QDir::isAbsolutePath(path) || !QFileInfo::exists(path))
        return std::nullopt;
    return QDir::cleanPath(path);
}

}  // namespace

bool SoftProofDialog::IsEventImplemented(const QString& eventName)
{
    static const QStringList kHandled = {
        QStringLiteral("Activate"),  QStringLiteral("Close"),      QStringLiteral("KeyDown"),
        QStringLiteral("MouseMove"), QStringLiteral("MouseWheel"), QStringLiteral("Moved"),
        QStringLiteral("Open"),      QStringLiteral("Paint"),      QStringLiteral("ScaleFactorChanged"),
    };
    return kHandled.contains(eventName);
}

void SoftProofDialog::Event_Open()
{
    if (!services().runOpenEvent)
        return;
    SoftProofHost* host = services().host;
    store::Preferences* prefs = services().prefs;

    setAutoFillBackground(false);  // Event_Paint paints the background
    fAllowShiftTimers = true;
    if (host)
        IconCanvas()->setBackdrop(host->GetZentyrIcon());
    ShiftTimer()->stop();
    fitOpeningToScreen();
    fIgnoreConversionTransform = false;
    readWorkingSpaceDefault(prefs);

    fApplyDisplayProfileToPreviews24 = true;
    fSampleSizeIndex = 2;
    SampleSizePopup()->setListIndex(2);
    fShowDisplayProfileName = false;
    fDisplayProfile = {};
    fMyScreen = 0;
    DoFindMyScreen(true);
    DoUpdateTitle();
    // Displays added, taken away or resized: the search looks again once the place keeper has
    // moved the window, as after a drag.
    ui::followScreens(*this, [this] { Event_Moved(); });

    if (prefs)
        fIncludeSubfolders = prefs->GetValueBoolean(QStringLiteral("SoftProofIncludeSubfolders"));
    hookViewAndTools(host);
    clearStaleBackingFile(host);

    fRefreshingUI = false;
    fPictureNil = QImage();
    fIsBlackingOutPreviews = false;
    DoClearMouseListTracking();
    DoFillProfilesPopup();
    fLastTop = y();
    fLastLeft = x();
    resetTools();

    fIsTIFF = false;
    fIsJPEG = false;
    ImageName()->setText(QString());
    ShowImageControls(false);
    fIsSaving = false;
    DoClearFileListDisplay();
    DoFillWorkingSpacePopup();

    if (prefs)
        readContentSettings(*prefs);
    // The second filling of the popup is for one system only; here the popup is filled once.
    HelpButton()->hide();
    if (host)
        host->PositionWindowOnCurrentDisplay(*this, kCentre);
}

// Smaller or larger controls for the smallest screen; the progress beside the image name.
void SoftProofDialog::fitOpeningToScreen()
{
    int64_t smallestHeight = 0, smallestWidth = 0;
    if (DoTestScreenSizes(smallestHeight, smallestWidth)) {
        if (smallestHeight < 800)
            DoResizeForSmallerHeight();
        else if (smallestHeight >= 1000 && smallestWidth >= 1400)
            DoResizeForLargerHeight();
    }

    ProgressBar1()->move(ProgressBar1()->x(), ImageName()->y());
    ProgressLabel()->move(ProgressLabel()->x(), ImageName()->y());
}

void SoftProofDialog::readWorkingSpaceDefault(store::Preferences* prefs)
{
    if (!prefs)
        return;
    const QString workingSpaceKey = QStringLiteral("SoftProofWorkingSpaceName");
    fDefaultWorkingSpaceName = prefs->GetValue(workingSpaceKey);
    if (fDefaultWorkingSpaceName.isEmpty()) {
        // The next read parses the file again: the defaults must be in it.
        if (auto* store = dynamic_cast<store::XmlPreferences*>(prefs))
            store->SetDefaultDallowValues();
        prefs->WriteFile();
        fDefaultWorkingSpaceName = prefs->GetValue(workingSpaceKey);
    }
}

// The drop refresh runs on the program's clock (DoDragAndDrop). The list and the canvas hand
// their drops, and the canvas its paint-time alerts, to this window.
void SoftProofDialog::hookViewAndTools(SoftProofHost* host)
{
    FileListBox()->HookInto(this);
    OurSoftProofCanvas()->HookInto(this);
    OurSoftProofCanvas()->setServices({[host](const QString& message) {
        if (host)
            host->DoAlert(message);
    }});
    const QPixmap hand = softProofPicture(QStringLiteral("HandButtonIcon"));
    const QPixmap magnifier = softProofPicture(QStringLiteral("MagnifierButtonIcon"));
    HandButton()->SetPictures(hand, hand);
    MagnifierButton()->SetPictures(magnifier, magnifier);

    const QRect canvas = OurSoftProofCanvas()->geometry();
    EmptyRect()->setGeometry(canvas.x(), EmptyRect()->y(), canvas.width(), canvas.height());
    PromptText()->setText(texts::DallowStrings::kSoftProofPrompt());
}

// A backing file left by an earlier opening: the loaders page very large pictures through it
// and closing does not delete it. A folder of that name is not ours.
void SoftProofDialog::clearStaleBackingFile(SoftProofHost* host)
{
    fOriginalImageVMFile = QString();
    if (const base::Folder vm =
            host ? base::childOf(host->vmFolder(), QString::fromLatin1(kVMFileName)) : base::Folder()) {
        fOriginalImageVMFile = *vm;
        const QFileInfo stale(*vm);
        if (stale.isFile() || stale.isSymLink())
            QFile::remove(*vm);
    }
}

// The button texts and the magnifier as the tool.
void SoftProofDialog::resetTools()
{
    SourceButton()->setText(texts::DallowStrings::kAddImages());
    AdvancedSettingsButton()->setText(AdvancedSettingsButton()->text() + QStringLiteral("..."));

    fRefreshingUI = false;
    fIsMagnifierTool = true;
    fIsHandTool = false;
    fMagnifyMode = 0;
    HandButton()->DoUnselect(true);
    MagnifierButton()->DoSelect(true);
}

// The default content and the gamut warning colour.
void SoftProofDialog::readContentSettings(store::Preferences& prefs)
{
    fDefaultContentPath = prefs.GetValue(QStringLiteral("defaultSPContentPath"));
    if (fDefaultContentPath == QLatin1String(kNoContent))
        fDefaultContentPath.clear();
    fGamutWarningColor = QColor(colourByte(prefs, "GamutWarningColorRed"), colourByte(prefs, "GamutWarningColorGreen"),
                                colourByte(prefs, "GamutWarningColorBlue"));
}

void SoftProofDialog::DoInitialLoad()
{
    if (fAllowShiftTimers)
        ShiftTimer()->start();
    else
        ShiftTimer()->stop();
    const bool found = DoLoadFromDefaultPath();
    // A folder that is there lists what it holds, none at all too; one that has gone is made
    // up for by the samples where there are any.
    if (!found && !fDefaultContentPath.isEmpty() && listSampleImagesInstead())
        return;
    if (!found)
        if (SoftProofHost* host = services().host)
            host->DoAlert(texts::DallowStrings::kErrNoDefaultSoftProofContent());
}

bool SoftProofDialog::DoLoadFromDefaultPath()
{
    DeSelect();
    if (fDefaultContentPath.isEmpty()) {
        ShowNumImages();
        return false;
    }
    bool found = false;
    if (const std::optional<QString> item = contentItem(fDefaultContentPath)) {
        listDefaultContent(*item);
        found = true;
    }
    ShowNumImages();
    return found;
}

void SoftProofDialog::listDefaultContent(const QString& item)
{
    // The images the list cannot take are reported as a chooser's are, not dropped unsaid.
    ResetSkippedFiles();
    AddFolderItem(item);
    DoFilterFileList(QString());
    if (FileListBox()->ListCount() > 0)
        FileListBox()->SetListIndex(0);
    // Loaded at every opening and after every settings OK: what it leaves out is told once,
    // and again only when that changes.
    if (skippedDefaultContentChanged())
        WarnAllSkippedFiles();
    else
        ResetSkippedFiles();
}

bool SoftProofDialog::listSampleImagesInstead()
{
    const base::Folder& builtIn = services().softProofFolderItem;
    const std::optional<QString> samples = builtIn ? contentItem(*builtIn) : std::nullopt;
    if (!samples || *samples == QDir::cleanPath(fDefaultContentPath))
        return false;
    // Told first, over the window that then shows the samples: the stored location is kept, as
    // it may come back (a drive not mounted).
    if (SoftProofHost* host = services().host)
        host->DoAlert(texts::ZentyrStrings::IDS_SoftProofSamplesInstead()
                          .replace(QStringLiteral("#1"), QDir::toNativeSeparators(fDefaultContentPath))
                          .replace(QStringLiteral("#2"), QDir::toNativeSeparators(*samples)));
    DeSelect();
    listDefaultContent(*samples);
    ShowNumImages();
    return true;
}

bool SoftProofDialog::skippedDefaultContentChanged()
{
    // Each file by place, size and time: another file, or one written anew, is a change.
    QStringList entries;
    for (const QString& file : std::as_const(m_skippedFiles)) {
        const QFileInfo info(file);
        entries << QStringLiteral("%1\t%2\t%3")
                       .arg(info.absoluteFilePath(), QString::number(info.size()),
                            QString::number(info.lastModified().toMSecsSinceEpoch()));
    }
    entries.sort();
    const QString stamp = entries.isEmpty()
        ? QString()
        : QString::fromLatin1(
              QCryptographicHash::hash(entries.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha1).toHex());
    store::Preferences* prefs = services().prefs;
    if (!prefs)
        return true;  // nowhere to remember it: told every time
    if (prefs->GetValue(QString::fromLatin1(kSkippedContentKey)) == stamp)
        return false;
    prefs->SetValue(QString::fromLatin1(kSkippedContentKey), stamp, true);
    return true;
}

void SoftProofDialog::DoUpdateTitle()
{
    std::optional<QString> profileName;
    if (fDisplayProfile)
        profileName = GetNameFromDesc(fDisplayProfile);
    setWindowTitle(softProofTitle(fShowDisplayProfileName, profileName));
    repaint();
}

void SoftProofDialog::DoFinished()
{
    DoClearFileListDisplay();
    ImageName()->setText(QString());
    ShiftTimer()->stop();
    import::freePicture(fOriginalImageMBS, fOriginalImageVMFile);
    fJPEGImporter.reset();
    fPNGReader.reset();
    hide();
}

void SoftProofDialog::Event_Close()
{
    dropDecoding();
    import::freePicture(fOriginalImageMBS, fOriginalImageVMFile);
    DoFreeImageCrop();
}

void SoftProofDialog::Event_Activate()
{
    if (!fRefreshingUI && !fIsSaving)
        OurSoftProofCanvas()->update();
}

void SoftProofDialog::Event_Paint(QPainter& g, const QList<QRect>&)
{
    g.fillRect(QRect(0, 0, width() + 1, height() + 1), QColor(0x2F, 0x2F, 0x2F));
}

void SoftProofDialog::Event_ScaleFactorChanged()
{
    SoftProofCanvas* canvas = OurSoftProofCanvas();
    canvas->update();
    canvas->repaint();
}

void SoftProofDialog::CloseButton_Action() { DoFinished(); }

void SoftProofDialog::HelpButton_Action()
{
    SoftProofHost* host = services().host;
    store::Preferences* prefs = services().prefs;
    QString address = prefs ? prefs->GetValue(QString::fromLatin1(kHelpAddressKey)) : QString();
    if (address.isEmpty())
        address = QString::fromLatin1(kDefaultHelpAddress);
    if (host)
        (void)host->openWebLink(address);
}

// The canvas's preset scaling: the first preset (Full) is the best fit again, the others change
// nothing.
void SoftProofDialog::PresetPopup_Change()
{
    if (PresetPopup()->ListIndex() == 0)
        OurSoftProofCanvas()->ResetWindow();
}

}  // namespace zentyr::proof
