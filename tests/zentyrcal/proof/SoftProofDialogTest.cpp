// The device preview as a class and a layout: its starting state and frame, its 62 controls as
// created, their texts in another language, the tables check, a creation that fails part way,
// every handler reached by its control's event, and the image-list record.
#include "common/texts/DallowStrings.h"
#include "common/texts/TextLookup.h"
#include "common/ui/BetterLookingButton.h"
#include "common/ui/VektToolButton.h"
#include "common/ui/builder/BevelButton.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/PopupMenu.h"
#include "common/ui/builder/TableCheck.h"
#include "tests/zentyrcal/proof/SoftProofFixture.h"
#include "zentyrcal/pagekit/ShiftKeyTimer.h"
#include "zentyrcal/proof/SoftProofCanvas.h"
#include "zentyrcal/proof/SoftProofDialogLayout.h"
#include "zentyrcal/proof/SoftProofItemRecord.h"
#include "zentyrcal/proof/SoftProofListbox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <stdexcept>

namespace zentyr::prooftest {

using namespace zentyr::proof;
using namespace zentyr::test;
namespace {

using ui::builder::PopupMenu;

// The popup's row texts from top to bottom; an empty popup gives an empty list, which is what the
// popups without starting rows are compared with.
QStringList rowsOf(const QComboBox& popup)
{
    QStringList rows;
    for (int i = 0; i < popup.count(); ++i)
        rows << popup.itemText(i);
    return rows;
}

// Takes a plain QObject because the shift timer is in the control list too and is not a widget. A
// control that is neither label, button nor line field gives an empty string, which matches the
// empty text in its table row.
QString captionOf(const QObject* control)
{
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (auto* field = qobject_cast<const QLineEdit*>(control))
        return field->text();
    return {};
}

// The tests build the window in two ways. With layoutOnly() a SoftProofDialog is made to look at
// its controls and starting values; with services() a RecordingPreview is made, which notes the
// names of the handlers called. A fresh world is made for each test, so kinds and services are not
// carried from one to the next.
class SoftProofDialogTest : public ::testing::Test {
protected:
    PreviewWorld w;
};

// Looks at the state straight after construction with the layout services: lists empty, profiles
// and transforms unset, and the frame as declared.
TEST_F(SoftProofDialogTest, ANewWindowStartsEmptyUnderItsTitleAndCannotBeResized)
{
    SoftProofDialog window({}, w.layoutOnly());
    EXPECT_TRUE(window.fAllRecordArray.isEmpty());
    EXPECT_TRUE(window.fListRecordArray.isEmpty());
    EXPECT_TRUE(window.fProfileFolderItems.isEmpty());
    EXPECT_TRUE(window.fRGBWorkingSpaces.empty());
    EXPECT_FALSE(window.fOriginalImageMBS);
    EXPECT_FALSE(window.fOriginalImageFolderItem);
    EXPECT_EQ(window.PictureToDrawMBS(), nullptr);
    for (const ProfileRef& profile : {window.fDisplayProfile, window.fSoftProofProfile, window.fRGBWorkingSpace,
                                      window.fAdobeRGBProfile, window.fSRGBProfile})
        EXPECT_FALSE(profile);
    for (const TransformRef& transform :
         {window.fTransformConversion, window.fTransformNormal, window.fTransformSoftproof})
        EXPECT_FALSE(transform);
    EXPECT_FALSE(window.fJPEGImporter);
    EXPECT_FALSE(window.fPNGReader);
    EXPECT_EQ(window.fSampleSizeIndex, 0) << "set by Open";
    EXPECT_EQ(window.fGamutWarningColor, QColor(0, 0, 0));
    EXPECT_EQ(window.fSZoomScale, 0.0);

    EXPECT_EQ(window.windowTitle(), "SoftProof");
    EXPECT_TRUE(window.isVisible()) << "visible at creation";
    EXPECT_EQ(window.size(), QSize(1238, 750));
    // Equal minimum and maximum sizes are what fix the window at 1238 x 750.
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "the user cannot resize it";
    // The declared frame carries wider limits, 64 and 32000, but as it is marked not resizable the
    // window does not take them as its range.
    EXPECT_EQ(kSoftProofFrame.minimumSize.width, 64);
    EXPECT_EQ(kSoftProofFrame.maximumSize.height, 32000);
    EXPECT_FALSE(kSoftProofFrame.resizable);
    const Qt::WindowFlags flags = window.windowFlags();
    // The title bar offers none of the three boxes, so the Close button is the visible way out.
    for (Qt::WindowType box : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint})
        EXPECT_FALSE(flags.testFlag(box));
    // 0x2F is 47, the same grey the canvas tests expect behind a missing picture.
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(0x2F, 0x2F, 0x2F));
}

TEST_F(SoftProofDialogTest, AWindowManagerCloseIsTheCloseButtonAndTheProgramsCloseIsTheCloseEvent)
{
    RecordingPreview window(w.services());
    // Sent to the window handle and not to the widget, because that is the route on which Qt marks
    // a close as spontaneous, and this mark is how the two kinds of close are told apart.
    QCloseEvent request;  // through the window system: a spontaneous close, as the window manager's
    QCoreApplication::sendEvent(window.windowHandle(), &request);
    // The recorder notes the call without doing the button's work, so the window has to stay open:
    // the request itself must not close it.
    EXPECT_EQ(window.calls, QStringList({"CloseButton_Action"}));
    EXPECT_TRUE(window.isVisible()) << "the Close button's work decides";

    // Without this the button's entry would still be in the list and the next comparison would
    // fail.
    window.calls.clear();
    // A close from the program's own code is not spontaneous, so it goes straight to the close
    // event and does not come back through the button.
    window.close();
    EXPECT_EQ(window.calls, QStringList({"Event_Close"}));
    EXPECT_FALSE(window.isVisible());
}

// Here the dialog's own button handler runs, not the recorder's. Hiding matters because a modal
// loop in Qt ends when its dialog is hidden; a window left visible would keep its caller waiting.
TEST_F(SoftProofDialogTest, TheLeastCloseButtonHidesTheWindowSoThatItsModalShowingEnds)
{
    SoftProofDialog window({}, w.layoutOnly());
    QCloseEvent request;
    QCoreApplication::sendEvent(window.windowHandle(), &request);
    EXPECT_FALSE(window.isVisible());
}

// Every control as created: class (through its accessor), place, tab, visibility, text, font
// size (0: the toolkit's), text colour (0: none set), tool tip.
struct Row {
    // Serves as the object name, as the key for byAccessor() and as the label in failure messages,
    // so it must match the accessor's spelling.
    const char* name;
    // In the window's own coordinates. Several controls lie outside the 1238 x 750 frame, such as
    // ListLabel at x 1562, and are still checked at that place.
    QRect place;
    // The tab index from the tables, which need not be unique; the timer's -1 is not compared,
    // since it is not a widget.
    int tab;
    // Whether the control would show once its window is shown, not whether it lies inside the
    // frame.
    bool visible;
    // For PromptText this is only the beginning of the text; the other captions must match in
    // full.
    const char* text;
    int font;
    // Zero is also the value of black, so the comparison asks the control's table row whether a
    // colour was set. ListLabel is such a case, with black really set.
    QRgb colour;
    // A null pointer is itself a claim: the control must then have no tool tip at all.
    const char* tip;  // the tool tip's beginning
};
// clang-format off
const Row kRows[] = {
    {"PromptText", {104, 15, 1115, 76}, 2, true, "Use the softproofing controls to simulate how the current image would look on a selected device.", 14, 0xFFFEFE, nullptr},
    {"IconCanvas", {23, 17, 64, 64}, 3, true, "", 0, 0, nullptr},
    {"SourceButton", {23, 101, 273, 20}, 58, true, "Add Images From Folder...", 13, 0, "Click to add folder(s) and/or files(s) to the list."},
    {"OurSoftProofCanvas", {551, 131, 667, 500}, 4, false, "", 0, 0, nullptr},
    {"FileListBox", {23, 131, 380, 500}, 17, true, "", 12, 0, nullptr},
    {"ImageName", {551, 99, 667, 27}, 18, true, "", 14, 0xFFFFFF, nullptr},
    {"ListLabel", {1562, 1592, 128, 20}, 19, true, "Images", 14, 0x000000, nullptr},
    {"CursorCanvas", {1580, 1451, 32, 32}, 0, true, "", 0, 0, nullptr},
    {"MagnifierButton", {463, 131, 32, 32}, 0, true, "", 0, 0, "Magnifier Tool - Click to select Magnifier mode"},
    {"HandButton", {463, 166, 32, 32}, 0, true, "", 0, 0, "Hand Tool - Click to select Hand mode"},
    {"ShiftTimer", {}, -1, false, "", 0, 0, nullptr},
    {"EmptyRect", {645, 957, 100, 100}, 24, true, "", 0, 0, nullptr},
    {"ResetCropButton", {427, 284, 101, 20}, 28, true, "Reset", 13, 0, "Click to reset all image cropping and scaling parameters"},
    {"FullName", {23, 640, 365, 60}, 30, true, "", 11, 0xFEFFFE, nullptr},
    {"ClearButton", {319, 101, 82, 20}, 32, true, "Clear", 13, 0, "Clears and empties the file list."},
    {"AverageText", {1391, 1513, 139, 20}, 48, false, "avgcolor", 12, 0xFFFFFF, nullptr},
    {"SampleSizeText", {1391, 1460, 127, 20}, 50, true, "Magnifier grid:", 12, 0xFFFFFF, nullptr},
    {"SampleSizePopup", {1388, 1486, 88, 20}, 51, true, "", 12, 0, nullptr},
    {"ProfilesPopup", {634, 644, 350, 20}, 52, false, "", 0, 0, nullptr},
    {"ProfilesLabel", {394, 644, 233, 20}, 53, false, "Device to Simulate:", 14, 0xFFFEFE, nullptr},
    {"IntentPopup", {634, 671, 350, 20}, 54, false, "", 0, 0, "For device simulation of printers only: lets you choose which of the 4"},
    {"IntentLabel", {394, 671, 233, 20}, 55, false, "Rendering Intent:", 14, 0xFFFEFE, "For device simulation of printers only: lets you choose which of the 4"},
    {"BlackPointBox", {698, 707, 20, 22}, 56, false, "", 12, 0, "For device simulation of printers only: corresponds to the same setting"},
    {"BlackPointLabel", {719, 707, 290, 20}, 57, false, "Black Point Compensation", 14, 0xFFFEFE, "For device simulation of printers only: corresponds to the same setting"},
    {"SimulatePaperColorBox", {1619, 1331, 20, 22}, 58, false, "", 12, 0, nullptr},
    {"SimulatePaperColorLabel", {1641, 1332, 277, 20}, 59, false, "Simulate Paper Color", 14, 0x000000, nullptr},
    {"SimulateBlackInkBox", {1619, 1353, 20, 22}, 60, false, "", 12, 0, nullptr},
    {"SimulateBlackInkLabel", {1641, 1354, 277, 20}, 61, false, "Simulate Black Ink", 14, 0x000000, nullptr},
    {"PreviewBox", {998, 645, 20, 22}, 62, false, "", 12, 0, "When unchecked: Preview shows your image, properly color managed for your display."},
    {"PreviewLabel", {1019, 645, 211, 20}, 63, false, "Preview", 14, 0xFFFEFE, "When unchecked: Preview shows your image, properly color managed for your display."},
    {"TypeFilterPopup", {498, 708, 184, 20}, 64, false, "", 0, 0, "Click to filter the type of profiles that will be shown in the Device Simulation popup."},
    {"NameFilterField", {2145, 1347, 172, 20}, 65, false, "", 12, 0, nullptr},
    {"NameFilterLabel", {1587, 1697, 72, 20}, 66, false, "Name:", 12, 0, nullptr},
    {"DomainFilterPopup", {1457, 1193, 172, 20}, 69, false, "", 12, 0, nullptr},
    {"CreatorFilterPopup", {2145, 1288, 172, 20}, 72, false, "", 12, 0, nullptr},
    {"GamutWarningLabel", {1019, 673, 211, 20}, 74, false, "Gamut Warning", 14, 0xFFFEFE, "When checked: out-of-gamut colors (which can't be printed or displayed"},
    {"GamutWarningBox", {998, 672, 20, 22}, 75, false, "", 12, 0, "When checked: out-of-gamut colors (which can't be printed or displayed"},
    {"WorkingSpaceLabel", {1213, 1572, 176, 20}, 76, true, "RGB Working Space:", 11, 0, nullptr},
    {"WorkingSpacePopup", {1402, 1572, 173, 20}, 77, true, "", 11, 0, nullptr},
    {"ProofingIntentPopup", {1421, 1346, 172, 20}, 78, false, "", 12, 0, nullptr},
    {"ProofingIntentLabel", {1303, 1346, 111, 20}, 79, false, "Proof Int:", 12, 0, nullptr},
    {"WorkingSpaceConversionLabel", {1411, 1648, 159, 32}, 80, true, "Convert mismatched files to RGB Working Space", 11, 0, nullptr},
    {"WorkingSpaceConversionBox", {1389, 1646, 18, 18}, 81, true, "", 10, 0, nullptr},
    {"WarnConversionBox", {1409, 1677, 18, 18}, 82, true, "", 10, 0, nullptr},
    {"WarnConversionLabel", {1431, 1677, 131, 20}, 83, true, "and warn", 11, 0, nullptr},
    {"WarnAssignBox", {1389, 1699, 18, 18}, 84, true, "", 10, 0, nullptr},
    {"WarnAssignLabel", {1411, 1702, 183, 32}, 85, true, "Warn when assigning RGB Working Space to untagged files", 11, 0, nullptr},
    {"AdvancedSettingsButton", {110, 708, 195, 20}, 86, true, "Advanced Settings", 13, 0, "Click to see and change Advanced Settings."},
    {"CreatorFilterLabel", {1574, 1638, 86, 20}, 87, false, "Creator:", 12, 0, nullptr},
    {"DomainFilterLabel", {1574, 1664, 85, 20}, 88, false, "Domain:", 12, 0, nullptr},
    {"TypeFilterLabel", {389, 708, 103, 20}, 89, false, "Show:", 14, 0xFFFEFE, "Click to filter the type of profiles that will be shown in the Device Simulation popup."},
    {"SourceButtonFolder", {23, 810, 160, 20}, 90, true, "Add Folder...", 13, 0, "Click to select a folder and add its image files to the list."},
    {"SourceButtonFiles", {196, 810, 160, 20}, 91, true, "Add Files...", 13, 0, "Click to select one or more files to add them to the list."},
    {"ScaleFactorLabel", {427, 351, 98, 20}, 94, true, "57.5%", 0, 0xFFFEFE, "Shows the scaling of the preview, relative to the original size of the image."},
    {"ScalingLabel", {409, 331, 138, 20}, 95, true, "Scaling:", 0, 0xFFFEFE, nullptr},
    {"PresetsLabel", {415, 561, 128, 37}, 97, false, "Presets:", 0, 0xFFFEFE, nullptr},
    {"PresetPopup", {425, 600, 109, 20}, 98, false, "", 0, 0, "Presets popup - This lets you select specific zoom scaling."},
    {"CloseButton", {1083, 708, 135, 20}, 99, true, "Close", 13, 0, nullptr},
    {"FullScreenB", {463, 219, 32, 32}, 100, true, "", 0, 0, "Full Screen - click to expand the contents of the Preview area to your entire screen"},
    {"ProgressBar1", {796, 792, 275, 25}, 101, false, "", 0, 0, nullptr},
    {"ProgressLabel", {618, 792, 162, 27}, 102, false, "Loading: ", 14, 0xFFFFFF, nullptr},
    {"HelpButton", {427, 401, 101, 20}, 103, true, "Help", 13, 0, nullptr},
};
// clang-format on

// Every accessor, by name, so that each one's class check runs.
QObject* byAccessor(const SoftProofDialog& d, const QString& name)
{
    // Each entry calls the real accessor on the given window only when its name is asked for, so
    // one lookup runs one accessor and a failure points to a single control. The lambdas hold the
    // window by reference and live no longer than this call.
    const std::pair<const char*, std::function<QObject*()>> accessors[] = {
        {"PromptText", [&] { return d.PromptText(); }},
        {"IconCanvas", [&] { return d.IconCanvas(); }},
        {"SourceButton", [&] { return d.SourceButton(); }},
        {"OurSoftProofCanvas", [&] { return d.OurSoftProofCanvas(); }},
        {"FileListBox", [&] { return d.FileListBox(); }},
        {"ImageName", [&] { return d.ImageName(); }},
        {"ListLabel", [&] { return d.ListLabel(); }},
        {"CursorCanvas", [&] { return d.CursorCanvas(); }},
        {"MagnifierButton", [&] { return d.MagnifierButton(); }},
        {"HandButton", [&] { return d.HandButton(); }},
        {"ShiftTimer", [&] { return d.ShiftTimer(); }},
        {"EmptyRect", [&] { return d.EmptyRect(); }},
        {"ResetCropButton", [&] { return d.ResetCropButton(); }},
        {"FullName", [&] { return d.FullName(); }},
        {"ClearButton", [&] { return d.ClearButton(); }},
        {"AverageText", [&] { return d.AverageText(); }},
        {"SampleSizeText", [&] { return d.SampleSizeText(); }},
        {"SampleSizePopup", [&] { return d.SampleSizePopup(); }},
        {"ProfilesPopup", [&] { return d.ProfilesPopup(); }},
        {"ProfilesLabel", [&] { return d.ProfilesLabel(); }},
        {"IntentPopup", [&] { return d.IntentPopup(); }},
        {"IntentLabel", [&] { return d.IntentLabel(); }},
        {"BlackPointBox", [&] { return d.BlackPointBox(); }},
        {"BlackPointLabel", [&] { return d.BlackPointLabel(); }},
        {"SimulatePaperColorBox", [&] { return d.SimulatePaperColorBox(); }},
        {"SimulatePaperColorLabel", [&] { return d.SimulatePaperColorLabel(); }},
        {"SimulateBlackInkBox", [&] { return d.SimulateBlackInkBox(); }},
        {"SimulateBlackInkLabel", [&] { return d.SimulateBlackInkLabel(); }},
        {"PreviewBox", [&] { return d.PreviewBox(); }},
        {"PreviewLabel", [&] { return d.PreviewLabel(); }},
        {"TypeFilterPopup", [&] { return d.TypeFilterPopup(); }},
        {"NameFilterField", [&] { return d.NameFilterField(); }},
        {"NameFilterLabel", [&] { return d.NameFilterLabel(); }},
        {"DomainFilterPopup", [&] { return d.DomainFilterPopup(); }},
        {"CreatorFilterPopup", [&] { return d.CreatorFilterPopup(); }},
        {"GamutWarningLabel", [&] { return d.GamutWarningLabel(); }},
        {"GamutWarningBox", [&] { return d.GamutWarningBox(); }},
        {"WorkingSpaceLabel", [&] { return d.WorkingSpaceLabel(); }},
        {"WorkingSpacePopup", [&] { return d.WorkingSpacePopup(); }},
        {"ProofingIntentPopup", [&] { return d.ProofingIntentPopup(); }},
        {"ProofingIntentLabel", [&] { return d.ProofingIntentLabel(); }},
        {"WorkingSpaceConversionLabel", [&] { return d.WorkingSpaceConversionLabel(); }},
        {"WorkingSpaceConversionBox", [&] { return d.WorkingSpaceConversionBox(); }},
        {"WarnConversionBox", [&] { return d.WarnConversionBox(); }},
        {"WarnConversionLabel", [&] { return d.WarnConversionLabel(); }},
        {"WarnAssignBox", [&] { return d.WarnAssignBox(); }},
        {"WarnAssignLabel", [&] { return d.WarnAssignLabel(); }},
        {"AdvancedSettingsButton", [&] { return d.AdvancedSettingsButton(); }},
        {"CreatorFilterLabel", [&] { return d.CreatorFilterLabel(); }},
        {"DomainFilterLabel", [&] { return d.DomainFilterLabel(); }},
        {"TypeFilterLabel", [&] { return d.TypeFilterLabel(); }},
        {"SourceButtonFolder", [&] { return d.SourceButtonFolder(); }},
        {"SourceButtonFiles", [&] { return d.SourceButtonFiles(); }},
        {"ScaleFactorLabel", [&] { return d.ScaleFactorLabel(); }},
        {"ScalingLabel", [&] { return d.ScalingLabel(); }},
        {"PresetsLabel", [&] { return d.PresetsLabel(); }},
        {"PresetPopup", [&] { return d.PresetPopup(); }},
        {"CloseButton", [&] { return d.CloseButton(); }},
        {"FullScreenB", [&] { return d.FullScreenB(); }},
        {"ProgressBar1", [&] { return d.ProgressBar1(); }},
        {"ProgressLabel", [&] { return d.ProgressLabel(); }},
        {"HelpButton", [&] { return d.HelpButton(); }},
    };
    for (const auto& [named, get] : accessors)
        if (name == QLatin1String(named))
            return get();
    // An unknown name gives null, which then fails the comparison with the created object, so a
    // control added to the rows but not here is noticed.
    return nullptr;
}

// Walks the created controls and the expected rows side by side, so a control that moves in the
// creation order fails here even if its properties are unchanged.
TEST_F(SoftProofDialogTest, TheSixtyTwoControlsAreMadeInOrderAsTheTablesGiveThem)
{
    SoftProofDialog window({}, w.layoutOnly());
    const auto& entries = window.controls().entries();
    // The counts must agree before the loop, because the same index is used for both lists.
    ASSERT_EQ(entries.size(), std::size(kRows));
    for (size_t i = 0; i < std::size(kRows); ++i) {
        const Row& row = kRows[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(entries[i].name, QLatin1String(row.name)) << "creation order";
        QObject* control = byAccessor(window, QString::fromLatin1(row.name));
        // The accessor and the creation list must give the very same object; a second control with
        // an equal name would not pass.
        ASSERT_EQ(control, entries[i].object);
        if (row.name == QLatin1String("PromptText")) {
            EXPECT_TRUE(captionOf(control).startsWith(QString::fromUtf8(row.text)));
        } else {
            EXPECT_EQ(captionOf(control), QString::fromUtf8(row.text));
        }
        // The shift timer leaves the loop here, after its name, identity and empty caption have
        // been checked. Its own settings are checked in the next test.
        auto* widget = qobject_cast<QWidget*>(control);
        if (!widget)
            continue;
        EXPECT_EQ(widget->geometry(), row.place);
        EXPECT_EQ(entries[i].row->tabIndex, row.tab);
        // Asked relative to the window, so the answer depends on the control's own setting and not
        // on whether the window is on screen.
        EXPECT_EQ(widget->isVisibleTo(&window), row.visible);
        EXPECT_TRUE(widget->isEnabled());
        // Qt returns -1 as the pixel size of a font whose size was given in points. That is turned
        // into 0, the table's mark for the toolkit's own font size.
        EXPECT_EQ(widget->font().pixelSize() > 0 ? widget->font().pixelSize() : 0, row.font);
        // Either side can ask for the comparison. A colour in the expected row is always checked,
        // and a colour set in the tables is checked even if the expected value is 0. The mask
        // drops the alpha byte, so 0xFFFFFEFE compares as 0xFFFEFE.
        if (row.colour || entries[i].row->textColour.on) {
            EXPECT_EQ(widget->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF, row.colour);
        }
        if (row.tip) {
            EXPECT_TRUE(widget->toolTip().startsWith(QString::fromUtf8(row.tip))) << widget->toolTip().toStdString();
        } else {
            EXPECT_TRUE(widget->toolTip().isEmpty());
        }
        // Only CursorCanvas has no anchors; the others have the value 3, the left and top locks.
        EXPECT_EQ(entries[i].row->anchors, row.name == QLatin1String("CursorCanvas") ? 0 : 3) << "locks L T";
    }
    // Closes the gap left in the loop, where only the beginning of the prompt was compared.
    EXPECT_EQ(window.PromptText()->text(), texts::DallowStrings::kSoftProofPrompt()) << "whole";
    EXPECT_TRUE(window.PromptText()->wordWrap());
}

// Covers what the row table has no column for: the list's settings, popup rows and selections,
// ticks, timer, icons and focus.
TEST_F(SoftProofDialogTest, ListPopupsBoxesAndTheOtherStartingStates)
{
    SoftProofDialog window({}, w.layoutOnly());
    SoftProofListbox& list = *window.FileListBox();
    EXPECT_EQ(list.columnCount(), 1);
    EXPECT_TRUE(list.headingVisible());
    EXPECT_EQ(list.defaultRowHeight(), 24);
    // The list must be empty here, because the rows added further down are counted from the top.
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(list.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(list.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_FALSE(list.header()->sectionsMovable());
    EXPECT_EQ(list.ListIndex(), -1);
    // A row is needed to measure the real height: the default height alone does not show that the
    // list applies it when it lays out an item.
    list.AddRow("  a.jpg");
    list.show();
    EXPECT_EQ(list.visualItemRect(list.topLevelItem(0)).height(), 24);

    // The selection is a zero-based row. A popup without rows must have -1, and
    // ProofingIntentPopup starts at 2, its third row, "Relative Colorimetric", while IntentPopup
    // has the same rows but starts at 0.
    struct PopupRow {
        PopupMenu* popup;
        QStringList rows;
        int selected;
    } popups[] = {
        {window.SampleSizePopup(), {"1x1", "3x3", "5x5", "7x7", "9x9", "11x11", "13x13"}, 0},
        {window.ProfilesPopup(), {}, -1},
        {window.IntentPopup(), {"Perceptual", "Saturation", "Relative Colorimetric", "Absolute Colorimetric"}, 0},
        {window.TypeFilterPopup(), {"All Profiles", "Display Only", "Printer Only", "Tablet Only"}, 0},
        {window.DomainFilterPopup(), {"All Domains", "System Domain", "Local Domain", "User Domain"}, 0},
        {window.CreatorFilterPopup(), {"Any", "Orvanta Only", "Non-Orvanta Only"}, 0},
        {window.WorkingSpacePopup(), {}, -1},
        {window.ProofingIntentPopup(),
         {"Perceptual", "Saturation", "Relative Colorimetric", "Absolute Colorimetric"},
         2},
        {window.PresetPopup(), {"Full", "1:1", "2:1", "3:1", "4:1"}, 0},
    };
    for (const PopupRow& row : popups) {
        SCOPED_TRACE(row.popup->objectName().toStdString());
        EXPECT_EQ(rowsOf(*row.popup), row.rows);
        EXPECT_EQ(row.popup->currentIndex(), row.selected);
    }
    // The text is checked beside the index, so a change in the order of the rows cannot pass
    // unnoticed for the two intents.
    EXPECT_EQ(window.IntentPopup()->currentText(), "Perceptual");
    EXPECT_EQ(window.ProofingIntentPopup()->currentText(), "Relative Colorimetric");

    // The boxes carry no text of their own, because their captions are separate labels placed
    // beside them. That is why a press on a label needs its own handler.
    const std::pair<QCheckBox*, bool> boxes[] = {
        {window.BlackPointBox(), true},       {window.SimulatePaperColorBox(), true},
        {window.SimulateBlackInkBox(), true}, {window.PreviewBox(), false},
        {window.GamutWarningBox(), false},    {window.WorkingSpaceConversionBox(), true},
        {window.WarnConversionBox(), true},   {window.WarnAssignBox(), true},
    };
    for (const auto& [box, ticked] : boxes) {
        EXPECT_EQ(box->isChecked(), ticked) << box->objectName().toStdString();
        EXPECT_TRUE(box->text().isEmpty());
    }

    // The bar starts half full, 50 of 100, and stays hidden until it is shown by other code.
    EXPECT_EQ(window.ProgressBar1()->value(), 50);
    EXPECT_EQ(window.ProgressBar1()->maximum(), 100);
    EXPECT_EQ(window.ProgressBar1()->minimum(), 0);
    ShiftKeyTimer& timer = *window.ShiftTimer();
    EXPECT_EQ(timer.interval(), 200);
    EXPECT_FALSE(timer.isSingleShot());
    // The timer is already running after creation, every 200 milliseconds and repeating, so its
    // handlers can be called as soon as the event loop runs.
    EXPECT_TRUE(timer.isActive());
    EXPECT_FALSE(timer.fPressed);
    EXPECT_FALSE(timer.fTempHandToolPressed);
    EXPECT_EQ(window.EmptyRect()->fill(), QColor(Qt::white));
    // Neither tool is selected yet: choosing the first tool is not part of the layout.
    for (ui::VektToolButton* tool : {window.MagnifierButton(), window.HandButton()}) {
        EXPECT_FALSE(tool->isSelected());
        EXPECT_FALSE(tool->isDown());
        EXPECT_FALSE(tool->icon().isNull());
        EXPECT_EQ(tool->palette().color(QPalette::Button), QColor(0xE6, 0xE6, 0xE6));
    }
    ui::builder::BevelButton& fullScreen = *window.FullScreenB();
    EXPECT_FALSE(fullScreen.icon().isNull());
    EXPECT_EQ(fullScreen.menu(), nullptr) << "a push button: nothing drops down";
    EXPECT_FALSE(fullScreen.isCheckable());
    EXPECT_EQ(fullScreen.palette().color(QPalette::Button), QColor(0xF0, 0xF0, 0xF0));
    EXPECT_FALSE(window.IconCanvas()->backdrop().isNull());
    // The canvases must not take the keyboard focus. The list type is written out because the
    // pointers have different classes and could not be deduced as one type.
    for (QWidget* canvas :
         std::initializer_list<QWidget*>{window.IconCanvas(), window.OurSoftProofCanvas(), window.CursorCanvas()})
        EXPECT_EQ(canvas->focusPolicy(), Qt::NoFocus);
    // No button is the default one, so the Enter key has no button preset to press. The casts
    // bring the different button classes to one pointer type for the loop.
    for (QPushButton* button : {static_cast<QPushButton*>(window.SourceButton()), window.ResetCropButton(),
                                static_cast<QPushButton*>(window.CloseButton()), window.HelpButton()})
        EXPECT_FALSE(button->isDefault());
    EXPECT_TRUE(window.PresetsLabel()->wordWrap());
    // Only the horizontal part is compared, so the vertical alignment may be anything.
    EXPECT_EQ(window.ScaleFactorLabel()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(window.ProgressLabel()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(window.NameFilterField()->palette().color(QPalette::Base), QColor(Qt::white));
    const SoftProofCanvas& canvas = *window.OurSoftProofCanvas();
    EXPECT_FALSE(canvas.fDraggingImage);
    EXPECT_EQ(canvas.fScaleFactorX, 0.0);
    // This value is set by the canvas's own open, which therefore runs even when the window is
    // made with the layout services.
    EXPECT_EQ(window.CursorCanvas()->fPatchSampleSize, 9);  // after its own open
}

// Builds the window under a test catalogue in which translated texts begin with "[de] ". A text
// that comes from the catalogue must therefore carry the mark, and a literal must not.
TEST_F(SoftProofDialogTest, UnderATranslationEveryCatalogueTextChangesAndTheLiteralsStay)
{
    // The folder with the test catalogue comes from the environment, so the test depends on the
    // runner setting that variable.
    texts::setTranslations(qEnvironmentVariable("ZENTYR_TEST_QM_DIR"), QStringLiteral("zentyrcal"));
    ASSERT_TRUE(texts::setInterfaceLanguage("de").ok());
    SoftProofDialog window({}, w.layoutOnly());
    // The language is put back as soon as the window exists, before the checks. The controls keep
    // the texts they were made with, and a failing check cannot leave the next test in the wrong
    // language.
    ASSERT_TRUE(texts::setInterfaceLanguage("en").ok());
    texts::setTranslations(QString(), QString());

    EXPECT_EQ(window.windowTitle(), "[de] SoftProof");
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        // Found by name rather than by index, so this test does not depend on the creation order.
        const ui::builder::ControlTable::Entry* entry = nullptr;
        for (const auto& e : window.controls().entries())
            if (e.name == QLatin1String(row.name))
                entry = &e;
        ASSERT_NE(entry, nullptr);
        auto* widget = qobject_cast<QWidget*>(entry->object);
        const QString caption = captionOf(entry->object);
        // The tables decide what to expect: a caption taken by key must have changed, and anything
        // else must be exactly the expected text, which also covers controls with no caption.
        if (entry->row->caption.source == ui::builder::TextRef::Source::Key) {
            EXPECT_TRUE(caption.startsWith("[de] ")) << caption.toStdString();
        } else {
            EXPECT_EQ(caption, QString::fromUtf8(row.text)) << "literal";
        }
        // Tool tips are held to a stricter rule than captions: each one listed must be translated.
        if (widget && row.tip) {
            EXPECT_TRUE(widget->toolTip().startsWith("[de] "));
        }
    }
    // These four read like ordinary English captions but are literals, so they are named here:
    // turning one into a catalogue text would otherwise pass the loop above.
    for (QLabel* literal : {window.ProofingIntentLabel(), window.WorkingSpaceConversionLabel(),
                            window.WarnConversionLabel(), window.WarnAssignLabel()})
        EXPECT_FALSE(literal->text().startsWith("[de]")) << literal->text().toStdString();
    EXPECT_EQ(rowsOf(*window.IntentPopup()),
              QStringList(
                  {"[de] Perceptual", "[de] Saturation", "[de] Relative Colorimetric", "[de] Absolute Colorimetric"}));
    // Within one popup the sources may be mixed: "Full" is translated while the ratios stay as
    // they are.
    EXPECT_EQ(rowsOf(*window.PresetPopup()), QStringList({"[de] Full", "1:1", "2:1", "3:1", "4:1"}));
    EXPECT_EQ(rowsOf(*window.SampleSizePopup()).first(), "1x1");
    for (PopupMenu* popup : {window.TypeFilterPopup(), window.DomainFilterPopup(), window.CreatorFilterPopup()})
        for (const QString& text : rowsOf(*popup))
            EXPECT_TRUE(text.startsWith("[de] ")) << text.toStdString();
}

// Runs the general check of the declared windows on these tables and pins down the tab indexes
// that repeat, so that a repeat is accepted on purpose and not by oversight.
TEST_F(SoftProofDialogTest, TheTablesCheckPassesWithTheRepeatedTabIndexes)
{
    // A copy, so that registering the window's kinds here does not alter the registry of the
    // shared world.
    ui::builder::KindRegistry kinds = w.world.kinds;
    registerSoftProofKinds(kinds);
    QStringList ours;
    // The check covers the other declared windows as well, so only the problems of these two are
    // kept; the prefix before the colon names the window.
    for (const QString& problem : ui::builder::checkDeclaredWindows(kinds, &test::catalogueText))
        if (problem.startsWith("SoftProofDialog:") || problem.startsWith("AdvancedSoftProofSettings:"))
            ours << problem;
    EXPECT_EQ(ours, QStringList());
    int zeroTabs = 0, tab58 = 0;
    for (std::span<const ui::builder::ControlSpec> step :
         {softProofControlsFirstStep(), softProofControlsSecondStep(), softProofControlsLastStep()})
        for (const ui::builder::ControlSpec& row : step) {
            // A comparison adds 1 when true and 0 when false.
            zeroTabs += row.tabIndex == 0;
            tab58 += row.tabIndex == 58;
        }
    // Index 0 belongs to CursorCanvas, MagnifierButton and HandButton, and index 58 to
    // SourceButton and SimulatePaperColorBox.
    EXPECT_EQ(zeroTabs, 3);
    EXPECT_EQ(tab58, 2);
    // The three steps add up to 30 + 30 + 2 = 62, the number of rows in the table above.
    EXPECT_EQ(softProofControlsFirstStep().size(), 30u);
    EXPECT_EQ(softProofControlsSecondStep().size(), 30u);
    EXPECT_EQ(softProofControlsLastStep().size(), 2u);
}

// EmptyRect is the twelfth row and the only rectangle, so a maker for rectangles that throws stops
// the creation at a known place. The test then checks that exactly the eleven controls before it
// exist and that nothing is made afterwards.
TEST_F(SoftProofDialogTest, AFailureAtTheTwelfthControlEndsTheCreationThereAndFailsTheConstruction)
{
    ui::builder::KindRegistry kinds = w.world.kinds;
    QStringList madeWhenItFailed;
    int madeAfter = 0;
    bool failed = false;
    // Takes the place of the normal rectangle maker in this copy of the registry.
    kinds.add(ui::builder::kind::Rectangle,
              [&](QWidget* parent, const ui::builder::ControlSpec&, const ui::builder::BuildContext&) -> QObject* {
                  // The children have to be listed inside the maker: once the exception leaves the
                  // constructor, the half-built window and its children are gone. Qt keeps
                  // children in the order they were added, so the list shows the creation order
                  // too. Children that are not in the table, such as helpers of the toolkit, are
                  // left out.
                  for (QObject* child : parent->children())
                      for (const Row& row : kRows)
                          if (child->objectName() == QLatin1String(row.name))
                              madeWhenItFailed << child->objectName();
                  // Set before the throw, so that the counting makers below can tell calls before
                  // the failure from calls after it.
                  failed = true;
                  throw std::runtime_error("no rectangle");
              });
    // These kinds occur among the later rows, including the second and last steps, so a creation
    // that went on after the failure would show up in the count.
    for (const char* name : {ui::builder::kind::Label, ui::builder::kind::PopupMenu, ui::builder::kind::CheckBox}) {
        // The replaced makers still have to build real controls, so a registry with the plain
        // kinds is captured by value; it would otherwise be gone before the window is built.
        const ui::builder::KindRegistry plain = ui::builder::KindRegistry::withPlainKinds();
        kinds.add(name,
                  [&, plain, kindName = QString::fromLatin1(name)](QWidget* parent, const ui::builder::ControlSpec& row,
                                                                   const ui::builder::BuildContext& context) {
                      // Adds 0 before the failure and 1 after it.
                      madeAfter += failed;
                      return plain.create(kindName, parent, row, context);
                  });
    }
    // The context is copied so that only this test's window sees the altered registry. Both the
    // context and the registry are local and referred to by pointer, so they must live until the
    // construction has ended.
    ui::DialogContext context = w.world.context;
    context.build.kinds = &kinds;
    SoftProofServices services;
    services.context = &context;
    // The failure must reach the caller as the original exception, not leave a window with some of
    // its controls missing.
    EXPECT_THROW(SoftProofDialog({}, services), std::runtime_error);
    QStringList first11;
    for (size_t i = 0; i < 11; ++i)
        first11 << QString::fromLatin1(kRows[i].name);
    // Comparing whole lists checks number, names and order at once.
    EXPECT_EQ(madeWhenItFailed, first11);
    EXPECT_EQ(madeAfter, 0) << "nothing of the rest, 31 to 62 among them";
}

// Each control is operated in turn and the name of the handler it should reach is added to a
// second list. As the two lists are compared whole, a missing call, a doubled call and a call in
// the wrong order all fail. A new control with a handler needs its step here.
TEST_F(SoftProofDialogTest, EveryHandlerIsReachedByItsControlsEvent)
{
    RecordingPreview window(w.services());
    // Creating the window may already have called handlers; only what the test itself sets off is
    // to be compared.
    window.calls.clear();
    QStringList expected;
    const auto expect = [&](const char* handler) { expected << QString::fromLatin1(handler); };

    // The list, in the order of its Events (its Open ran at creation, before any override).
    SoftProofListbox& list = *window.FileListBox();
    // The list needs rows before it can paint a cell or change its selection.
    list.AddRow("  a.jpg");
    list.AddRow("  b.jpg");
    (void)list.grab();
    expect("FileListBox_CellBackgroundPaint");
    // The selection was -1, so row 1 is a real change.
    list.SetListIndex(1);
    expect("FileListBox_Change");
    QTest::mouseMove(list.viewport(), QPoint(20, 10));
    // Sent straight to the viewport, where an item view receives its mouse moves, with no button
    // held. Together with the move before it, one call is expected.
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 12), QPointF(20, 12), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list.viewport(), &move);
    expect("FileListBox_MouseMove");
    // Leave and enter go to the list itself, not to its viewport.
    QEvent leave(QEvent::Leave), enter(QEvent::Enter);
    QCoreApplication::sendEvent(&list, &leave);
    expect("FileListBox_MouseExit");
    QCoreApplication::sendEvent(&list, &enter);
    expect("FileListBox_MouseEnter");
    // An early comparison, so that a fault in the list's events is reported here and not among the
    // many calls that follow.
    EXPECT_EQ(window.calls, expected);

    window.SourceButton()->click();
    expect("SourceButton_Action");
    window.MagnifierButton()->click();
    expect("MagnifierButton_Action");
    window.HandButton()->click();
    expect("HandButton_Action");
    bool shift = true, hand = true;
    // The timer asks this source instead of the real keyboard. The two flags are captured by
    // reference, so changing them below changes what the next poll finds.
    window.ShiftTimer()->setKeySource([&] { return PolledKeys{shift, hand}; });
    // Polled by hand, so the test need not wait for the 200 milliseconds. Shift is reported before
    // the temporary hand tool.
    window.ShiftTimer()->poll();
    expect("ShiftTimer_KeyDown");
    expect("ShiftTimer_KeyTempHandToolDown");
    // Both keys are let go at once. The up calls come from the change between two polls, so the
    // first poll with the keys held is needed for them.
    shift = hand = false;
    window.ShiftTimer()->poll();
    expect("ShiftTimer_KeyUp");
    expect("ShiftTimer_KeyTempHandToolUp");
    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile("/tmp/x.jpg")});
    // Through the window system, onto the rectangle where the window's Open puts it.
    window.EmptyRect()->setAcceptDrops(true);  // as its Open handler makes it
    // The rectangle now covers x 551 to 650 and y 131 to 230, so the drop point (600, 180) lies
    // inside it.
    window.EmptyRect()->setGeometry(551, 131, 100, 100);
    // The preview canvas has the same top left corner, so the rectangle must be on top to be the
    // widget found under the pointer.
    window.EmptyRect()->raise();
    // Qt hands a drop to the widget that took the preceding drag enter, so the enter event has to
    // come first.
    QDragEnterEvent enterDrag(QPoint(600, 180), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.windowHandle(), &enterDrag);
    QDropEvent drop(QPointF(600, 180), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.windowHandle(), &drop);
    expect("EmptyRect_DropObject");
    window.ResetCropButton()->click();
    expect("ResetCropButton_Action");
    window.ClearButton()->click();
    expect("ClearButton_Action");
    // The popup starts at row 0; another row is needed, since setting the current one again
    // changes nothing.
    window.SampleSizePopup()->setCurrentIndex(3);
    expect("SampleSizePopup_Change");
    // This popup starts without rows, so one has to be added before a selection is possible.
    // Adding and selecting together must give one change call.
    window.ProfilesPopup()->AddRow("Press");
    window.ProfilesPopup()->setCurrentIndex(0);
    expect("ProfilesPopup_Change");
    window.IntentPopup()->setCurrentIndex(1);
    expect("IntentPopup_Change");
    // Presses near the label's top left corner, which is inside even the smallest label.
    const auto pressLabel = [](QLabel* label) { QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(2, 2)); };
    // The handler answers to the tick changing, not only to a mouse click, so code that sets a box
    // reaches it too.
    window.BlackPointBox()->toggle();
    expect("BlackPointBox_Action");
    pressLabel(window.BlackPointLabel());
    expect("BlackPointLabel_MouseDown");
    window.SimulatePaperColorBox()->toggle();
    expect("SimulatePaperColorBox_Action");
    pressLabel(window.SimulatePaperColorLabel());
    expect("SimulatePaperColorLabel_MouseDown");
    window.SimulateBlackInkBox()->toggle();
    expect("SimulateBlackInkBox_Action");
    pressLabel(window.SimulateBlackInkLabel());
    expect("SimulateBlackInkLabel_MouseDown");
    window.PreviewBox()->toggle();
    expect("PreviewBox_Action");
    pressLabel(window.PreviewLabel());
    expect("PreviewLabel_MouseDown");
    window.TypeFilterPopup()->setCurrentIndex(2);
    expect("TypeFilterPopup_Change");
    // Setting the whole text at once gives one change call, where typing would give one for each
    // letter.
    window.NameFilterField()->setText("Orvanta");
    expect("NameFilterField_TextChange");
    window.DomainFilterPopup()->setCurrentIndex(1);
    expect("DomainFilterPopup_Change");
    window.CreatorFilterPopup()->setCurrentIndex(1);
    expect("CreatorFilterPopup_Change");
    pressLabel(window.GamutWarningLabel());
    expect("GamutWarningLabel_MouseDown");
    window.GamutWarningBox()->toggle();
    expect("GamutWarningBox_Action");
    // Emptied first, so that the row added next is row 0 and selecting it is a change.
    window.WorkingSpacePopup()->DeleteAllRows();  // the opening's own list replaced
    window.WorkingSpacePopup()->AddRow("Adobe RGB");
    window.WorkingSpacePopup()->setCurrentIndex(0);
    expect("WorkingSpacePopup_Change");
    // This popup starts at row 2, so row 0 is a real change here.
    window.ProofingIntentPopup()->setCurrentIndex(0);
    expect("ProofingIntentPopup_Change");
    pressLabel(window.WorkingSpaceConversionLabel());
    expect("WorkingSpaceConversionLabel_MouseDown");
    // The three boxes without handlers of their own: a toggle reaches nothing.
    for (QCheckBox* box : {window.WorkingSpaceConversionBox(), window.WarnConversionBox(), window.WarnAssignBox()})
        box->toggle();
    pressLabel(window.WarnConversionLabel());
    expect("WarnConversionLabel_MouseDown");
    pressLabel(window.WarnAssignLabel());
    expect("WarnAssignLabel_MouseDown");
    window.AdvancedSettingsButton()->click();
    expect("AdvancedSettingsButton_Action");
    window.SourceButtonFolder()->click();
    expect("SourceButtonFolder_Action");
    window.SourceButtonFiles()->click();
    expect("SourceButtonFiles_Action");
    window.PresetPopup()->setCurrentIndex(2);
    expect("PresetPopup_Change");
    window.CloseButton()->click();
    expect("CloseButton_Action");
    window.FullScreenB()->click();
    expect("FullScreenB_Action");
    window.HelpButton()->click();
    expect("HelpButton_Action");
    // Because the lists must be equal, this also shows that the three boxes toggled without a
    // handler added nothing.
    EXPECT_EQ(window.calls, expected);

    // The labels take their clicks: the boxes beside them hear nothing of a label's press.
    EXPECT_FALSE(window.calls.contains("WarnAssignBox_Action"));
    // The Open bindings of the list and the drop rectangle, and the window's, in their order.
    QStringList opens;
    // A binding without a control belongs to the window itself, so a null name is listed as
    // "window".
    for (const auto& binding : softProofBindings())
        if (binding.event == ui::builder::Event::Open)
            opens << (binding.control ? QString::fromLatin1(binding.control) : QStringLiteral("window"));
    // The window's open comes last, so its handler can count on the list and the drop rectangle
    // having been opened.
    EXPECT_EQ(opens, QStringList({"FileListBox", "EmptyRect", "window"}));
}

// The record's file is optional and its thumbnail is a shared pointer, so "no file" and "no
// picture" are states of their own. The flags and texts are plain values, which is why a copy can
// be changed without touching its source.
TEST(SoftProofItemRecord, EmptyFullAssignAndCopiesThatShareNoFlags)
{
    const SoftProofItemRecord empty;
    EXPECT_FALSE(empty.imageFileFolderItem);
    EXPECT_FALSE(empty.isCalibrated);
    EXPECT_FALSE(empty.isDODadedAror);
    EXPECT_EQ(empty.thumbnail, nullptr);
    EXPECT_TRUE(empty.contrastValue.isEmpty());
    EXPECT_TRUE(empty.saturationValue.isEmpty());

    // The picture is const, so several records can point to it without one of them changing it for
    // the others.
    auto picture = std::make_shared<const QImage>(4, 4, QImage::Format_RGB32);
    SoftProofItemRecord full(QString("/images/a.jpg"), true, false, picture, "12", "34");
    EXPECT_EQ(full.imageFileFolderItem, QString("/images/a.jpg"));
    EXPECT_TRUE(full.isCalibrated);
    EXPECT_EQ(full.thumbnail, picture);
    EXPECT_EQ(full.contrastValue, "12");
    EXPECT_EQ(full.saturationValue, "34");
    // One count is the local pointer and the other the record's.
    EXPECT_EQ(picture.use_count(), 2) << "shared, not copied";

    // Assign replaces every field, also with empty values: a null picture or a missing file does
    // not mean "keep the old one".
    full.Assign(std::nullopt, false, true, nullptr, "", "");
    EXPECT_EQ(full.thumbnail, nullptr) << "a missing picture replaces the one held";
    EXPECT_FALSE(full.imageFileFolderItem) << "a missing file replaces the one held";
    EXPECT_TRUE(full.isDODadedAror);
    // The record has let go of its share, so only the local pointer is left.
    EXPECT_EQ(picture.use_count(), 1);

    // The list is rebuilt from every entry with fresh records: a flag changed there stays there.
    QList<SoftProofItemRecord> all(2);
    all[0].imageFileFolderItem = QString("/images/a.jpg");
    all[1].imageFileFolderItem = QString("/images/b.jpg");
    QList<SoftProofItemRecord> listed;
    for (const SoftProofItemRecord& entry : all) {
        // A fresh record for each entry, filled field by field, is what keeps the two lists
        // independent.
        SoftProofItemRecord row;
        row.imageFileFolderItem = entry.imageFileFolderItem;
        row.isCalibrated = entry.isCalibrated;
        row.isDODadedAror = entry.isDODadedAror;
        listed << row;
    }
    // Changed only in the listed copy; the entry in the full list must still say false, while the
    // file, which was copied over, stays equal.
    listed[1].isCalibrated = true;
    EXPECT_FALSE(all[1].isCalibrated);
    EXPECT_EQ(listed[1].imageFileFolderItem, all[1].imageFileFolderItem);
}

}  // namespace
}  // namespace zentyr::prooftest
