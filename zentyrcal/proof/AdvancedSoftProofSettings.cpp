/*
 * Builds and runs the window that edits the soft-proof defaults: content location, subfolder flag,
 * RGB working space and gamut warning colour. Constant tables give the designed layout and tie
 * events to methods, and the open event then narrows that layout. FinishInit has to run before the
 * window is shown, as it copies the owner dialog's values in. Edits stay in the controls and in
 * one path field until OK writes the changed ones to the owner and the preferences; Cancel just
 * hides the window. openAdvancedSettings runs the whole sequence and reloads the default content
 * when its location changed.
 */
#include "zentyrcal/proof/AdvancedSoftProofSettings.h"

#include "common/store/prefs/Preferences.h"
#include "common/ui/BetterLookingButton.h"
#include "common/ui/DialogService.h"
#include "common/ui/MyOpenDialogMBS.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/PopupMenu.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "zentyrcal/proof/SoftProofDialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include <stdexcept>

namespace zentyr::proof {

using namespace ui::builder;

namespace {

constexpr uint32_t kCaptionGrey = 0xBCBCBC;
constexpr FontSpec kSystem13{"System", 13};
// What the Open event takes off the designed width, with the hidden second chooser.
constexpr int kNarrower = 116;

// Places are for the designed width of 999; Event_Open shifts or shortens several of them, so a
// change here has to be checked against its arithmetic. The names are what kBindings and the
// control accessors look up.
constexpr ControlSpec kControls[] = {
    control("PB_OK1", kind::PushButton, {859, 365, 120, 22}).tab(7).withText(key("DialogStrings.IDS_OK")),
    control("PB_Cancel1", kind::PushButton, {723, 365, 120, 22}).tab(8).withText(key("DialogStrings.IDS_Cancel")),
    control("DefaultSPContentPath", kind::Label, {23, 166, 954, 32})
        .tab(10)
        .wrapped()
        .textIn(kCaptionGrey)
        .withFont(kSystem13),
    control("Set1Button", "BetterLookingButton", {23, 124, 262, 20})
        .tab(11)
        .withText(key("DallowStrings.kSetFolderOrFile"))
        .withFont(kSystem13),
    control("ClearButton", "BetterLookingButton", {856, 124, 120, 20})
        .tab(12)
        .withText(key("DallowStrings.kDallowClear"))
        .withFont(kSystem13),
    control("Set2Button", "BetterLookingButton", {300, 124, 262, 20})
        .tab(13)
        .withText(key("DallowStrings.kSetFile"))
        .withFont(kSystem13),
    control("DefaultLabel", kind::Label, {20, 23, 959, 89})
        .tab(14)
        .withText(key("DallowStrings.kDefaultContentFolderOrFile"))
        .wrapped()
        .textIn(kCaptionGrey)
        .withFont(kSystem13),
    control("IncludeSubfoldersBox", kind::CheckBox, {20, 222, 20, 22})
        .tab(15)
        .withFont({"System", 12})
        .withTip(key("DallowStrings.kIncludeSubfoldersHelpTag")),
    control("IncludeSubfoldersLabel", kind::Label, {47, 222, 929, 20})
        .tab(16)
        .withText(key("DallowStrings.kIncludeSubfolders"))
        .seeThrough()
        .textIn(kCaptionGrey)
        .withFont(kSystem13)
        .withTip(key("DallowStrings.kIncludeSubfoldersHelpTag")),
    control("ResetDefaultSourceButton", "BetterLookingButton", {578, 124, 262, 20})
        .tab(17)
        .withText(key("DallowStrings.kResetToDefault"))
        .withFont(kSystem13),
    line("Line1", {20, 208, 980, 208}, 1, 0x000000).anchoredTo(0).tab(10),
    line("Line2", {20, 260, 980, 260}, 1, 0x000000).anchoredTo(0).tab(11),
    control("WorkingSpacePopup", kind::PopupMenu, {217, 284, 213, 20}).tab(19),
    control("WorkingSpaceLabel", kind::Label, {6, 284, 199, 20})
        .tab(20)
        .withText(key("DallowStrings.kRGBWorkingSpace"))
        .aligned(Align::Right)
        .seeThrough()
        .textIn(kCaptionGrey)
        .withFont(kSystem13),
    control("GamutWarningColorLabel", kind::Label, {569, 284, 315, 20})
        .tab(21)
        .withText(key("DallowStrings.kGamutWarningColor"))
        .aligned(Align::Right)
        .seeThrough()
        .textIn(kCaptionGrey)
        .withFont(kSystem13),
    control("GamutColorRect", kind::Rectangle, {896, 283, 40, 24})
        .tab(22)
        .filled(0xFFFFFF)
        .edged(1, 0x000000, 0x000000),
};

using W = AdvancedSoftProofSettings;
// The two labels and the colour rectangle take mouse presses, so that a click on them acts like
// one on the control they belong to.
constexpr Binding<W> kBindings[] = {
    on("PB_OK1", Event::Action, &W::PB_OK1_Action),
    on("PB_Cancel1", Event::Action, &W::PB_Cancel1_Action),
    on("Set1Button", Event::Action, &W::Set1Button_Action),
    on("ClearButton", Event::Action, &W::ClearButton_Action),
    on("Set2Button", Event::Action, &W::Set2Button_Action),
    on("IncludeSubfoldersLabel", Event::MouseDown, &W::IncludeSubfoldersLabel_MouseDown),
    on("ResetDefaultSourceButton", Event::Action, &W::ResetDefaultSourceButton_Action),
    on("GamutWarningColorLabel", Event::MouseDown, &W::GamutWarningColorLabel_MouseDown),
    on("GamutColorRect", Event::MouseDown, &W::GamutColorRect_MouseDown),
};

// The designed size: once Event_Open has taken off kNarrower, the content is 883 wide.
constexpr WindowSpec kFrame = window(999, 419)
                                  .framed(Frame::MovableModal)
                                  .titled(key("Vosk3_10_Strings.IDS_AdvancedSettings"))
                                  .limits({64, 64}, {32000, 32000})
                                  .boxes(false, false, false, false)
                                  .placed(Placement::ParentScreenCentre)
                                  .shownAtCreation()
                                  .backIn(ui::kDialogBackColour)
                                  .compositing(true);

const DeclareWindow kDeclared{declare("AdvancedSoftProofSettings", &kFrame, {kControls}, kBindings)};

void moveLeftBy(QWidget& widget, int distance) { widget.move(widget.x() - distance, widget.y()); }
void narrowBy(QWidget& widget, int distance) { widget.resize(widget.width() - distance, widget.height()); }
void shortenRightEnd(LineShape& line, int distance)
{
    const QLine ends = line.ends();
    // A line's ends may come in either order, so the one with the larger x is moved. Line1, from
    // 20 to 980, ends at 864 after 116 is taken off.
    const bool firstIsRight = ends.x1() > ends.x2();
    line.setEnds(firstIsRight ? QLine(ends.x1() - distance, ends.y1(), ends.x2(), ends.y2())
                              : QLine(ends.x1(), ends.y1(), ends.x2() - distance, ends.y2()),
                 line.thickness());
}

// An existing item named by an acceptable location, as a path; none when it names nothing.
std::optional<QFileInfo> existingItem(const QString& location)
{
    // An unacceptable path comes back empty and is treated just like an item that does not exist.
    const QString path = absoluteLocation(location);
    if (path.isEmpty())
        return std::nullopt;
    QFileInfo item(path);
    return item.exists() ? std::optional<QFileInfo>(item) : std::nullopt;
}

// Because this throws instead of returning, a failed lookup never hands out a null control, and
// the code below uses the accessors without checking.
[[noreturn]] void raiseControlFault(ui::builder::ControlFault, QStringView name)
{
    throw std::runtime_error("settings window: no control " + name.toString().toStdString() + " of its class");
}

}  // namespace

QString absoluteLocation(const QString& location)
{
    // A relative path is refused because its meaning would depend on the current directory, and a
    // null character because file system calls would end the path there.
    if (location.isEmpty() || location.contains(QChar(0)) || !QDir::isAbsolutePath(location))
        return {};
    // The cleaning works on the text alone: /a/b/../c/ becomes /a/c, without looking at the disk
    // or resolving links.
    return QDir::cleanPath(location);
}

AdvancedSoftProofSettings::AdvancedSoftProofSettings(const SoftProofServices& services, QWidget* parent)
    : ui::HackWindow(dialogContextOf(services), parent), m_services(services)
{
    // The controls exist only after this call, so the label below cannot be touched earlier.
    buildFrom(*this, kFrame, {kControls}, kBindings);
    // The catalogue ends its lines with carriage returns, which a label runs together.
    DefaultLabel()->setText(ui::builder::shownLines(DefaultLabel()->text()));
}

ui::builder::ControlLookup AdvancedSoftProofSettings::controlLookup(const ui::builder::ControlTable& table) const
{
    return ui::builder::ControlLookup(table, raiseControlFault);
}

QString AdvancedSoftProofSettings::text(const char* key) const
{
    return m_context.build.resolve(ui::builder::key(key));
}

// The class named here has to be the one the control is built as; a lookup that does not find it
// ends in raiseControlFault.
ZENTYR_CONTROL_OF(AdvancedSoftProofSettings, QPushButton, PB_OK1)
ZENTYR_CONTROL_OF(AdvancedSoftProofSettings, QPushButton, PB_Cancel1)
ZENTYR_CONTROL_OF(AdvancedSoftProofSettings, QLabel, DefaultSPContentPath)
ZENTYR_CONTROL_OF(AdvancedSoftProofSettings, ui::BetterLookingButton, Set1Button)
ZENTYR_CONTROL_OF(AdvancedSoftProofSettings, ui::BetterLookingButton, ClearButton)
ZENTYR_CONTROL_OF(AdvancedSoftProofSettings, ui::BetterLookingButton, Set2Button)
ZENTYR_CONTROL_OF(AdvancedSoftProofSettings, QLabel, DefaultLabel)
ZENTYR_CONTROL_OF(AdvancedSoftProofSettings, QCheckBox, IncludeSubfoldersBox)
ZENTYR_CONTROL_OF(AdvancedSoftProofSettings, QLabel, IncludeSubfoldersLabel)
ZENTYR_CONTROL_OF(AdvancedSoftProofSettings, ui::BetterLookingButton, ResetDefaultSourceButton)
ZENTYR_CONTROL_OF(AdvancedSoftProofSettings, LineShape, Line1)
ZENTYR_CONTROL_OF(AdvancedSoftProofSettings, LineShape, Line2)
ZENTYR_CONTROL_OF(AdvancedSoftProofSettings, PopupMenu, WorkingSpacePopup)
ZENTYR_CONTROL_OF(AdvancedSoftProofSettings, QLabel, WorkingSpaceLabel)
ZENTYR_CONTROL_OF(AdvancedSoftProofSettings, QLabel, GamutWarningColorLabel)
ZENTYR_CONTROL_OF(AdvancedSoftProofSettings, RectangleShape, GamutColorRect)

// The second chooser is hidden and the right-hand part comes 116 to the left; each step from
// the control's current value.
void AdvancedSoftProofSettings::Event_Open()
{
    // Both positions are read before anything moves, because the reset button is about to take the
    // second chooser's place and the distance between them is needed afterwards.
    const int resetLeft = ResetDefaultSourceButton()->x();
    const int set2Left = Set2Button()->x();
    Set2Button()->hide();
    ResetDefaultSourceButton()->move(set2Left, ResetDefaultSourceButton()->y());
    // By the designed places the distance is 578 - 300 = 278, so the clear button goes from 856 to
    // 578. That keeps a gap of 16 after the reset button, which now ends at 562.
    moveLeftBy(*ClearButton(), resetLeft - set2Left);
    for (QWidget* wide :
         std::initializer_list<QWidget*>{DefaultLabel(), DefaultSPContentPath(), IncludeSubfoldersLabel()})
        narrowBy(*wide, kNarrower);
    shortenRightEnd(*Line1(), kNarrower);
    shortenRightEnd(*Line2(), kNarrower);
    // The gamut controls and the two closing buttons keep their distance from the right edge: OK
    // goes from 859 to 743, Cancel from 723 to 607.
    for (QWidget* right :
         std::initializer_list<QWidget*>{GamutWarningColorLabel(), GamutColorRect(), PB_Cancel1(), PB_OK1()})
        moveLeftBy(*right, kNarrower);
    // Taken from the current width, so running this event a second time would narrow the window
    // again.
    setContentSize(*this, QSize(width() - kNarrower, height()));
    if (m_services.positionOnCurrentDevice)
        m_services.positionOnCurrentDevice(*this, 1);
    update();
}

void AdvancedSoftProofSettings::FinishInit(SoftProofDialog& owner)
{
    // Held as a plain pointer and not owned; the owner has to outlive this window, which
    // openAdvancedSettings ensures by making it a local object.
    fOwner = &owner;
    IncludeSubfoldersBox()->setChecked(owner.fIncludeSubfolders);
    // A working copy: the choosers and the clear button change this field, and the owner's path
    // stays as it was until OK.
    fDefaultSPContentPath = owner.fDefaultContentPath;
    SetLocationText();
    GamutColorRect()->setFill(owner.fGamutWarningColor);
    PopupMenu* theirs = owner.WorkingSpacePopup();
    // The rows are copied in the owner's order, so a row number means the same space in both
    // popups. PB_OK1_Action relies on that when it hands its row back.
    for (int row = 0; row < theirs->count(); ++row)
        WorkingSpacePopup()->AddRow(theirs->itemText(row));
    // Kept so that OK can tell a real change from an untouched popup and spare the owner a
    // refresh.
    fInitialWorkingSpaceIndex = theirs->currentIndex();
    WorkingSpacePopup()->setCurrentIndex(theirs->currentIndex());
}

void AdvancedSoftProofSettings::SetLocationText()
{
    QString caption = text("DallowStrings.kLocation");
    QString kind;
    if (fDefaultSPContentPath.isEmpty())
        kind = text("DallowStrings.kNone");
    else if (const std::optional<QFileInfo> item = existingItem(fDefaultSPContentPath))
        kind = item->isDir() ? text("DallowStrings.kAPFolder") : text("DallowStrings.kAPFile");
    else
        kind = QStringLiteral("????");
    fLocationText = caption.replace(QLatin1Char('#'), kind);
    // The path is added after the replacement, so a # in a file or folder name is left alone.
    DefaultSPContentPath()->setText(fLocationText + QLatin1Char(' ') + fDefaultSPContentPath);
}

void AdvancedSoftProofSettings::chooseLocation(bool allowFolders, const char* titleKey)
{
    // Without a dialog service the choosers do nothing and the location stays.
    if (!m_services.dialogs)
        return;
    ui::OpenFileRequest request;
    request.kind = ui::kOpenImages;
    request.showHiddenFiles = false;
    request.multipleSelection = false;
    // The only difference in behaviour between the two choosers: the first also accepts a folder,
    // the second files only.
    request.allowFolderSelection = allowFolders;
    request.actionCaption = "Vosk3_10_Strings.IDS_Continue";
    request.cancelCaption = "Kzm_21_Strings.kCancel";
    request.title = text(titleKey);
    const ui::OpenFileAnswer answer = m_services.dialogs->openFile(request);
    // No file in the answer means nothing was chosen, and the earlier location is kept.
    if (answer.files.isEmpty())
        return;
    // The answer is checked against the disk before it is taken; an item that does not exist
    // leaves both the path and the caption unchanged.
    if (const std::optional<QFileInfo> item = existingItem(answer.files.first())) {
        fDefaultSPContentPath = absoluteLocation(item->absoluteFilePath());
        SetLocationText();
    }
}

void AdvancedSoftProofSettings::Set1Button_Action()
{
    chooseLocation(true, "DallowStrings.kSelectFolderOrImageFileForDefaultContent");
}

void AdvancedSoftProofSettings::Set2Button_Action()
{
    chooseLocation(false, "DallowStrings.kSelectImageFileForDefaultContent");
}

void AdvancedSoftProofSettings::ResetDefaultSourceButton_Action()
{
    // The built-in location is optional. If it is not set, or its item is not there, the button
    // changes nothing instead of clearing the path.
    const base::Folder& builtIn = m_services.softProofFolderItem;
    if (!builtIn)
        return;
    if (const std::optional<QFileInfo> item = existingItem(*builtIn)) {
        fDefaultSPContentPath = absoluteLocation(item->absoluteFilePath());
        SetLocationText();
    }
}

void AdvancedSoftProofSettings::ClearButton_Action()
{
    // An empty path is a valid choice, meaning no default content, and OK stores it as such.
    fDefaultSPContentPath.clear();
    SetLocationText();
}

bool AdvancedSoftProofSettings::IncludeSubfoldersLabel_MouseDown(int, int, int)
{
    // A click on the text flips the box, as a click on the box itself would.
    IncludeSubfoldersBox()->setChecked(!IncludeSubfoldersBox()->isChecked());
    return true;
}

bool AdvancedSoftProofSettings::GamutWarningColorLabel_MouseDown(int, int, int)
{
    DoColorPicker();
    return false;
}

bool AdvancedSoftProofSettings::GamutColorRect_MouseDown(int, int, int)
{
    DoColorPicker();
    return false;
}

void AdvancedSoftProofSettings::DoColorPicker()
{
    // The owner is known only after FinishInit; it supplies the colour the picker starts with.
    if (!fOwner || !m_services.dialogs)
        return;
    ui::ColorRequest request;
    request.preset = fOwner->fGamutWarningColor;
    request.prompt = text("DallowStrings.kSelectAColor");
    request.parent = this;
    const ui::ColorAnswer answer = m_services.dialogs->pickColor(request);
    if (!answer.colour)
        return;
    // The rectangle's fill is the only place that holds the new colour, and OK reads it back from
    // there. Dismissing the picker leaves it as it was.
    GamutColorRect()->setFill(*answer.colour);
    GamutColorRect()->repaint();
}

void AdvancedSoftProofSettings::PB_OK1_Action()
{
    SoftProofDialog* owner = fOwner;
    store::Preferences* prefs = m_services.prefs;
    // Without an owner there is nothing to compare with or write to, and OK only hides the window.
    if (owner) {
        const bool subfolders = IncludeSubfoldersBox()->isChecked();
        // Each setting is handled this way: it is compared with the value in force, and an
        // unchanged one causes no write to the preferences and no refresh. Without preferences the
        // owner is still updated for the session.
        if (subfolders != owner->fIncludeSubfolders) {
            owner->fIncludeSubfolders = subfolders;
            if (prefs)
                prefs->SetValue(QStringLiteral("SoftProofIncludeSubfolders"), subfolders);
        }

        fRefreshDefaultContent = false;
        const QString location = fDefaultSPContentPath;
        // Checked again because a chosen item may have been moved or deleted while the window was
        // open. Such a path is dropped and the owner keeps its old one; an empty path always
        // passes.
        const bool acceptable = location.isEmpty() || existingItem(location);
        if (acceptable && location != owner->fDefaultContentPath) {
            owner->fDefaultContentPath = location;
            // An empty location is stored as the word e-mpty, so whoever reads this preference has
            // to turn that word back into an empty path.
            if (prefs)
                prefs->SetValue(QStringLiteral("defaultSPContentPath"),
                                location.isEmpty() ? QStringLiteral("e-mpty") : location, true);
            // Only noted here; openAdvancedSettings does the reload after the window has gone.
            fRefreshDefaultContent = true;
        }

        const int row = WorkingSpacePopup()->currentIndex();
        // The preference gets the name of the space, while the owner's popup gets the row number.
        if (row != fInitialWorkingSpaceIndex) {
            if (prefs)
                prefs->SetValue(QStringLiteral("SoftProofWorkingSpaceName"), WorkingSpacePopup()->currentText(), true);
            // The owner's popup is set before the two calls that follow, so that they run with the
            // new working space selected.
            owner->WorkingSpacePopup()->setCurrentIndex(row);
            owner->DoSaveImageCrop();
            owner->RefreshUIFromSelection(true);
        }

        const QColor colour = GamutColorRect()->fill();
        // rgb() compares 8-bit red, green and blue and leaves alpha out, so a difference in
        // opacity alone does not count as a change.
        if (colour.rgb() != owner->fGamutWarningColor.rgb()) {
            const QRgb c = colour.rgb();
            if (prefs) {
                // The colour is split into three numbers from 0 to 255: 0xFF8000 is stored as 255,
                // 128 and 0.
                prefs->SetValue(QStringLiteral("GamutWarningColorRed"), static_cast<int64_t>((c >> 16) & 255));
                prefs->SetValue(QStringLiteral("GamutWarningColorGreen"), static_cast<int64_t>((c >> 8) & 255));
                prefs->SetValue(QStringLiteral("GamutWarningColorBlue"), static_cast<int64_t>(c & 255));
            }
            // Set before the update, which would otherwise run while the owner still held the old
            // colour.
            owner->fGamutWarningColor = colour;
            owner->DoUpdateSoftProofAndPreview();
        }
    }
    // The window is hidden, not destroyed, so openAdvancedSettings can still read
    // fRefreshDefaultContent from it.
    hide();
}

// Nothing has reached the owner or the preferences by this point, so hiding is enough to discard
// the edits.
void AdvancedSoftProofSettings::PB_Cancel1_Action() { hide(); }

void openAdvancedSettings(SoftProofDialog& preview)
{
    AdvancedSoftProofSettings settings(preview.services(), &preview);
    // Has to come before the window runs: it fills the controls and sets the owner, without which
    // OK would save nothing.
    settings.FinishInit(preview);
    // A supplied runner takes the place of exec. Either one has to return only after the window is
    // dismissed, as the flag is read right after it.
    if (preview.services().runModal)
        preview.services().runModal(settings);
    else
        settings.exec();
    if (settings.fRefreshDefaultContent) {
        // The old list is cleared first, then filled from the path OK has just given the owner.
        // Other changed settings were already applied by OK and need no reload.
        preview.DoClearFileListDisplay();
        preview.DoLoadFromDefaultPath();
    }
}

}  // namespace zentyr::proof
