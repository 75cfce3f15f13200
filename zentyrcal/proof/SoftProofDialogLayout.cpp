/*
 * Describes the device preview window as constant data: row texts for its popups, three tables of
 * controls, the event bindings and the frame. The tables name controls, kinds and catalogue texts
 * by string, while popup rows that depend on the language are given as function addresses, to be
 * called with a language later. The whole description is handed on twice, once as a declaration
 * under the name SoftProofDialog and once through the exported frame and four span accessors, both
 * drawn from the same arrays. Three of the kinds' registration calls are gathered in one function,
 * which must have run on a registry before controls of those kinds can be made from it. The values
 * are only the starting state, since SoftProofDialog::Event_Open moves, hides and refills several
 * controls.
 */
#include "zentyrcal/proof/SoftProofDialogLayout.h"

#include "common/texts/DallowStrings.h"
#include "common/texts/Kzm_21_Strings.h"
#include "common/ui/builder/TableCheck.h"
#include "zentyrcal/pagekit/ShiftKeyTimer.h"
#include "zentyrcal/proof/SoftProofCanvas.h"
#include "zentyrcal/proof/SoftProofDialog.h"
#include "zentyrcal/proof/SoftProofListbox.h"

namespace zentyr::proof {

using namespace ui::builder;

namespace {

// A popup's rows are one text, the rows joined by carriage returns; rows from the catalogue
// are fetched in the current language, literal rows never change.
QString joinedRows(std::initializer_list<QString> rows)
{
    // The list is copied into a QStringList because std::initializer_list has no join of its own.
    QStringList all(rows);
    // The separator goes between rows only, so four rows carry three carriage returns and there is
    // no empty last row. An empty list gives an empty string. A carriage return inside a
    // translated text would read as a row break and shift the number of each row after it.
    return all.join(QLatin1Char('\r'));
}
// Shared by IntentPopup and ProofingIntentPopup, so a change to the rows or their order reaches
// both. The tables store this function's address instead of a finished string, which keeps them
// constexpr and lets the text be built for whichever language is passed in.
QString intentRows(const QString& language)
{
    using namespace texts::Kzm_21_Strings;
    // Counted from zero, the rows are perceptual 0, saturation 1, relative colorimetric 2 and
    // absolute colorimetric 3. IntentPopup gives 0 along with these rows and ProofingIntentPopup
    // gives 2, which is relative colorimetric, so a reordering means changing those numbers too.
    // The order is not that of the ICC profile format, where relative colorimetric is 1 and
    // saturation is 2: a row number needs mapping before it can serve as an ICC intent.
    return joinedRows({kPerceptual(language), kSaturation(language), kRelativeColorimetric(language),
                       kAbsoluteColorimetric(language)});
}
// Rows for TypeFilterPopup, which starts hidden and reports a new choice through
// TypeFilterPopup_Change.
QString typeFilterRows(const QString& language)
{
    using namespace texts::DallowStrings;
    // The unfiltered choice comes first, at row 0, which is also the number the table gives with
    // these rows. Display, printer and tablet profiles follow as 1, 2 and 3. Code that goes by the
    // row number depends on this order, whereas the wording can change with the language.
    return joinedRows({kAllProfiles(language), kDisplayProfilesOnly(language), kPrinterProfilesOnly(language),
                       kTabletProfilesOnly(language)});
}
// Rows for DomainFilterPopup. The language parameter is handed to each catalogue call, so one call
// never mixes two languages in a popup.
QString domainFilterRows(const QString& language)
{
    using namespace texts::DallowStrings;
    // All domains is row 0, then system 1, local 2 and user 3. A new domain is best added at the
    // end, which leaves the existing row numbers as they are.
    return joinedRows({kDomainsAll(language), kDomainSystem(language), kDomainLocal(language), kDomainUser(language)});
}
// Rows for CreatorFilterPopup, built in the same way as the other filters.
QString creatorFilterRows(const QString& language)
{
    using namespace texts::DallowStrings;
    // Row 0 accepts any creator, and rows 1 and 2 are opposites of each other, so swapping those
    // two would invert the meaning of a choice read by its number.
    return joinedRows({kAny(language), kOrvantaOnly(language), kNonOrvantaOnly(language)});
}
// Rows for PresetPopup. PresetPopup_Change looks at the row number and not at the text, so the
// first row can be translated freely but has to stay first: row 0 is what makes it call
// ResetWindow on the canvas.
QString presetRows(const QString& language)
{
    // In a language where the first text is "Full", the result is "Full", "1:1", "2:1", "3:1" and
    // "4:1" with a carriage return between each two. Picking "2:1" gives row 2, and
    // PresetPopup_Change then does nothing. The ratios are literals because they read the same in
    // each language.
    return joinedRows({texts::DallowStrings::kFull(language), QStringLiteral("1:1"), QStringLiteral("2:1"),
                       QStringLiteral("3:1"), QStringLiteral("4:1")});
}

// A function in spite of its constant-like name: kSystem(14) yields the System font at size 14. It
// must stay constexpr, as the control tables call it while they are themselves being evaluated at
// compile time.
constexpr FontSpec kSystem(int size) { return {"System", size}; }

// The list's design settings: one column with its heading shown, rows 24 high, no
// horizontal scroll bar.
constexpr Property kFileListSettings[] = {
    {"columnCount", 1}, {"headingVisible", true}, {"defaultRowHeight", 24}, {"horizontalScrollBar", false}};

// Controls 1 to 30: the prompt and icon, the image list with its buttons, the preview canvas and
// its tools, the magnifier's read-outs and the proofing options.
constexpr ControlSpec kFirstStep[] = {
    control("PromptText", kind::Label, {104, 15, 1115, 76})
        .tab(2)
        .withText(key("DallowStrings.kSoftProofPrompt"))
        .wrapped()
        .textIn(0xFFFEFE)
        .withFont(kSystem(14)),
    control("IconCanvas", kind::Canvas, {23, 17, 64, 64}).tab(3).showing("ZentyrCIcon").seeThrough().noFocus(),
    control("SourceButton", "BetterLookingButton", {23, 101, 273, 20})
        .tab(58)
        .withText(key("DallowStrings.kAddImagesFromFolder"))
        .withFont(kSystem(13))
        .withTip(key("DallowStrings.kToolTipAddImages")),
    control("OurSoftProofCanvas", "SoftProofCanvas", {551, 131, 667, 500}).tab(4).hidden().noFocus(),
    control("FileListBox", "SoftProofListbox", {23, 131, 380, 500})
        .tab(17)
        .withFont(kSystem(12))
        .with(kFileListSettings),
    control("ImageName", kind::Label, {551, 99, 667, 27})
        .tab(18)
        .wrapped()
        .aligned(Align::Centre)
        .textIn(0xFFFFFF)
        .withFont(kSystem(14)),
    control("ListLabel", kind::Label, {1562, 1592, 128, 20})
        .tab(19)
        .withText(key("DallowStrings.kImages"))
        .wrapped()
        .aligned(Align::Centre)
        .textIn(0x000000)
        .withFont(kSystem(14)),
    control("CursorCanvas", "MagnifierCanvas", {1580, 1451, 32, 32}).anchoredTo(0).tab(0).seeThrough().noFocus(),
    control("MagnifierButton", "VektToolButton", {463, 131, 32, 32})
        .tab(0)
        .showing("MagnifierButtonIcon")
        .backIn(0xE6E6E6)
        .withTip(key("DallowStrings.kToolTipMagnifier")),
    control("HandButton", "VektToolButton", {463, 166, 32, 32})
        .tab(0)
        .showing("HandButtonIcon")
        .backIn(0xE6E6E6)
        .withTip(key("DallowStrings.kToolTipHand")),
    control("ShiftTimer", "ShiftKeyTimer", {0, 0, 0, 0}).anchoredTo(0).noFocus().firing(200, TimerMode::Multiple),
    control("EmptyRect", kind::Rectangle, {645, 957, 100, 100}).tab(24).filled(0xFFFFFF).edged(1, 0x000000, 0x000000),
    control("ResetCropButton", kind::PushButton, {427, 284, 101, 20})
        .tab(28)
        .withText(key("Kzm_21_Strings.kReset"))
        .withFont(kSystem(13))
        .withTip(key("DallowStrings.kToolTipResetScaling")),
    control("FullName", kind::Label, {23, 640, 365, 60}).tab(30).wrapped().textIn(0xFEFFFE).withFont(kSystem(11)),
    control("ClearButton", "BetterLookingButton", {319, 101, 82, 20})
        .tab(32)
        .withText(key("DallowStrings.kDallowClear"))
        .withFont(kSystem(13))
        .withTip(key("DallowStrings.kToolTipClear")),
    control("AverageText", kind::Label, {1391, 1513, 139, 20})
        .tab(48)
        .withText(literal("avgcolor"))
        .hidden()
        .seeThrough()
        .textIn(0xFFFFFF)
        .withFont(kSystem(12)),
    control("SampleSizeText", kind::Label, {1391, 1460, 127, 20})
        .tab(50)
        .withText(literal("Magnifier grid:"))
        .seeThrough()
        .textIn(0xFFFFFF)
        .withFont(kSystem(12)),
    control("SampleSizePopup", kind::PopupMenu, {1388, 1486, 88, 20})
        .tab(51)
        .rows(literal("1x1\r3x3\r5x5\r7x7\r9x9\r11x11\r13x13"), 0)
        .withFont(kSystem(12)),
    control("ProfilesPopup", kind::PopupMenu, {634, 644, 350, 20}).tab(52).hidden(),
    control("ProfilesLabel", kind::Label, {394, 644, 233, 20})
        .tab(53)
        .withText(key("DallowStrings.kDeviceToSimulate"))
        .hidden()
        .aligned(Align::Right)
        .seeThrough()
        .textIn(0xFFFEFE)
        .withFont(kSystem(14)),
    control("IntentPopup", kind::PopupMenu, {634, 671, 350, 20})
        .tab(54)
        .hidden()
        .rows(text(&intentRows), 0)
        .withTip(key("DallowStrings.kToolTipRenderingIntent")),
    control("IntentLabel", kind::Label, {394, 671, 233, 20})
        .tab(55)
        .withText(key("Kzm_21_Strings.kRenderingIntent"))
        .hidden()
        .aligned(Align::Right)
        .seeThrough()
        .textIn(0xFFFEFE)
        .withFont(kSystem(14))
        .withTip(key("DallowStrings.kToolTipRenderingIntent")),
    control("BlackPointBox", kind::CheckBox, {698, 707, 20, 22})
        .tab(56)
        .hidden()
        .ticked()
        .withFont(kSystem(12))
        .withTip(key("DallowStrings.kToolTipBlackPointCompensation")),
    control("BlackPointLabel", kind::Label, {719, 707, 290, 20})
        .tab(57)
        .withText(key("DallowStrings.kBlackPointCompensation"))
        .hidden()
        .seeThrough()
        .textIn(0xFFFEFE)
        .withFont(kSystem(14))
        .withTip(key("DallowStrings.kToolTipBlackPointCompensation")),
    control("SimulatePaperColorBox", kind::CheckBox, {1619, 1331, 20, 22})
        .tab(58)
        .hidden()
        .ticked()
        .withFont(kSystem(12)),
    control("SimulatePaperColorLabel", kind::Label, {1641, 1332, 277, 20})
        .tab(59)
        .withText(key("DallowStrings.kSimulatePaperColor"))
        .hidden()
        .seeThrough()
        .textIn(0x000000)
        .withFont(kSystem(14)),
    control("SimulateBlackInkBox", kind::CheckBox, {1619, 1353, 20, 22})
        .tab(60)
        .hidden()
        .ticked()
        .withFont(kSystem(12)),
    control("SimulateBlackInkLabel", kind::Label, {1641, 1354, 277, 20})
        .tab(61)
        .withText(key("DallowStrings.kSimulateBlackInk"))
        .hidden()
        .seeThrough()
        .textIn(0x000000)
        .withFont(kSystem(14)),
    control("PreviewBox", kind::CheckBox, {998, 645, 20, 22})
        .tab(62)
        .hidden()
        .withFont(kSystem(12))
        .withTip(key("DallowStrings.kToolTipPreview")),
    control("PreviewLabel", kind::Label, {1019, 645, 211, 20})
        .tab(63)
        .withText(key("DallowStrings.kPreview"))
        .hidden()
        .seeThrough()
        .textIn(0xFFFEFE)
        .withFont(kSystem(14))
        .withTip(key("DallowStrings.kToolTipPreview")),
};

// Controls 31 to 60: the profile filters, the gamut warning, the working space and its options,
// the buttons, the scaling read-out and presets, the full-screen button and the progress bar.
constexpr ControlSpec kSecondStep[] = {
    control("TypeFilterPopup", kind::PopupMenu, {498, 708, 184, 20})
        .tab(64)
        .hidden()
        .rows(text(&typeFilterRows), 0)
        .withTip(key("DallowStrings.kToolTipShow")),
    control("NameFilterField", kind::TextField, {2145, 1347, 172, 20})
        .tab(65)
        .hidden()
        .backIn(0xFFFFFF)
        .withFont(kSystem(12)),
    control("NameFilterLabel", kind::Label, {1587, 1697, 72, 20})
        .tab(66)
        .withText(key("DallowStrings.kName"))
        .hidden()
        .aligned(Align::Right)
        .seeThrough()
        .withFont(kSystem(12)),
    control("DomainFilterPopup", kind::PopupMenu, {1457, 1193, 172, 20})
        .tab(69)
        .hidden()
        .rows(text(&domainFilterRows), 0)
        .withFont(kSystem(12)),
    control("CreatorFilterPopup", kind::PopupMenu, {2145, 1288, 172, 20})
        .tab(72)
        .hidden()
        .rows(text(&creatorFilterRows), 0)
        .withFont(kSystem(12)),
    control("GamutWarningLabel", kind::Label, {1019, 673, 211, 20})
        .tab(74)
        .withText(key("DallowStrings.kGamutWarning"))
        .hidden()
        .seeThrough()
        .textIn(0xFFFEFE)
        .withFont(kSystem(14))
        .withTip(key("DallowStrings.kToolTipGamutWarning")),
    control("GamutWarningBox", kind::CheckBox, {998, 672, 20, 22})
        .tab(75)
        .hidden()
        .withFont(kSystem(12))
        .withTip(key("DallowStrings.kToolTipGamutWarning")),
    control("WorkingSpaceLabel", kind::Label, {1213, 1572, 176, 20})
        .tab(76)
        .withText(key("DallowStrings.kRGBWorkingSpace"))
        .aligned(Align::Right)
        .seeThrough()
        .withFont(kSystem(11)),
    control("WorkingSpacePopup", kind::PopupMenu, {1402, 1572, 173, 20}).tab(77).withFont(kSystem(11)),
    control("ProofingIntentPopup", kind::PopupMenu, {1421, 1346, 172, 20})
        .tab(78)
        .hidden()
        .rows(text(&intentRows), 2)
        .withFont(kSystem(12)),
    control("ProofingIntentLabel", kind::Label, {1303, 1346, 111, 20})
        .tab(79)
        .withText(literal("Proof Int:"))
        .hidden()
        .aligned(Align::Right)
        .seeThrough()
        .withFont(kSystem(12)),
    control("WorkingSpaceConversionLabel", kind::Label, {1411, 1648, 159, 32})
        .tab(80)
        .withText(literal("Convert mismatched files to RGB Working Space"))
        .wrapped()
        .seeThrough()
        .withFont(kSystem(11)),
    control("WorkingSpaceConversionBox", kind::CheckBox, {1389, 1646, 18, 18}).tab(81).ticked().withFont(kSystem(10)),
    control("WarnConversionBox", kind::CheckBox, {1409, 1677, 18, 18}).tab(82).ticked().withFont(kSystem(10)),
    control("WarnConversionLabel", kind::Label, {1431, 1677, 131, 20})
        .tab(83)
        .withText(literal("and warn"))
        .seeThrough()
        .withFont(kSystem(11)),
    control("WarnAssignBox", kind::CheckBox, {1389, 1699, 18, 18}).tab(84).ticked().withFont(kSystem(10)),
    control("WarnAssignLabel", kind::Label, {1411, 1702, 183, 32})
        .tab(85)
        .withText(literal("Warn when assigning RGB Working Space to untagged files"))
        .wrapped()
        .seeThrough()
        .withFont(kSystem(11)),
    control("AdvancedSettingsButton", "BetterLookingButton", {110, 708, 195, 20})
        .tab(86)
        .withText(key("Vosk3_10_Strings.IDS_AdvancedSettings"))
        .withFont(kSystem(13))
        .withTip(key("DallowStrings.kToolTipAdvancedSettings")),
    control("CreatorFilterLabel", kind::Label, {1574, 1638, 86, 20})
        .tab(87)
        .withText(key("DallowStrings.kCreator"))
        .hidden()
        .aligned(Align::Right)
        .seeThrough()
        .withFont(kSystem(12)),
    control("DomainFilterLabel", kind::Label, {1574, 1664, 85, 20})
        .tab(88)
        .withText(key("DallowStrings.kDomain"))
        .hidden()
        .aligned(Align::Right)
        .seeThrough()
        .withFont(kSystem(12)),
    control("TypeFilterLabel", kind::Label, {389, 708, 103, 20})
        .tab(89)
        .withText(key("DallowStrings.kShow"))
        .hidden()
        .aligned(Align::Right)
        .seeThrough()
        .textIn(0xFFFEFE)
        .withFont(kSystem(14))
        .withTip(key("DallowStrings.kToolTipShow")),
    control("SourceButtonFolder", "BetterLookingButton", {23, 810, 160, 20})
        .tab(90)
        .withText(key("DallowStrings.kAddFolder"))
        .withFont(kSystem(13))
        .withTip(key("DallowStrings.kToolTipAddFolder")),
    control("SourceButtonFiles", "BetterLookingButton", {196, 810, 160, 20})
        .tab(91)
        .withText(key("DallowStrings.kAddFiles"))
        .withFont(kSystem(13))
        .withTip(key("DallowStrings.kToolTipAddFiles")),
    control("ScaleFactorLabel", kind::Label, {427, 351, 98, 20})
        .tab(94)
        .withText(literal("57.5%"))
        .aligned(Align::Centre)
        .textIn(0xFFFEFE)
        .withTip(key("DallowStrings.kToolTipScaling")),
    control("ScalingLabel", kind::Label, {409, 331, 138, 20})
        .tab(95)
        .withText(key("DallowStrings.kScaling"))
        .aligned(Align::Centre)
        .textIn(0xFFFEFE),
    control("PresetsLabel", kind::Label, {415, 561, 128, 37})
        .tab(97)
        .withText(key("DallowStrings.kPresets"))
        .hidden()
        .wrapped()
        .aligned(Align::Centre)
        .textIn(0xFFFEFE),
    control("PresetPopup", kind::PopupMenu, {425, 600, 109, 20})
        .tab(98)
        .hidden()
        .rows(text(&presetRows), 0)
        .withTip(key("DallowStrings.kToolTipPresets")),
    control("CloseButton", "BetterLookingButton", {1083, 708, 135, 20})
        .tab(99)
        .withText(key("DallowStrings.kDallowClose"))
        .withFont(kSystem(13)),
    control("FullScreenB", kind::BevelButton, {463, 219, 32, 32})
        .tab(100)
        .showing("FullScreenButtonIcon")
        .backIn(0xF0F0F0)
        .withTip(key("DallowStrings.kToolTipFullScreen")),
    control("ProgressBar1", kind::ProgressBar, {796, 792, 275, 25}).tab(101).hidden().range(0, 100).startAt(50),
};

// Controls 61 and 62: the progress label and the help button.
constexpr ControlSpec kLastStep[] = {
    control("ProgressLabel", kind::Label, {618, 792, 162, 27})
        .tab(102)
        .withText(key("DallowStrings.kLoading"))
        .hidden()
        .aligned(Align::Right)
        .seeThrough()
        .textIn(0xFFFFFF)
        .withFont(kSystem(14)),
    control("HelpButton", kind::PushButton, {427, 401, 101, 20})
        .tab(103)
        .withText(key("Kzm_21_Strings.kHelp"))
        .withFont(kSystem(13)),
};

// The events the builder raises, in the controls' order and each control's Events order. The
// list's cell painting, change and pointer moves, the drop on the rectangle, the Shift poll's
// four events and the push-kind bevel button's press are bound by the window itself.
using W = SoftProofDialog;
// Controls are matched by name, so a control renamed in a table has to be renamed here as well,
// while the handlers are member pointers and a missing one stops the build. The check boxes are
// only 18 or 20 wide and their captions are separate labels, so a click on the words lands on the
// label; that is why labels such as PreviewLabel bind MouseDown next to the Action of their box.
// The last entry belongs to the window itself, and Event_Open reaches into many controls, so these
// must exist when it runs.
constexpr Binding<W> kBindings[] = {
    on("SourceButton", Event::Action, &W::SourceButton_Action),
    on("FileListBox", Event::Open, &W::FileListBox_Open),
    on("FileListBox", Event::MouseExit, &W::FileListBox_MouseExit),
    on("FileListBox", Event::MouseEnter, &W::FileListBox_MouseEnter),
    on("MagnifierButton", Event::Action, &W::MagnifierButton_Action),
    on("HandButton", Event::Action, &W::HandButton_Action),
    on("EmptyRect", Event::Open, &W::EmptyRect_Open),
    on("ResetCropButton", Event::Action, &W::ResetCropButton_Action),
    on("ClearButton", Event::Action, &W::ClearButton_Action),
    on("SampleSizePopup", Event::Change, &W::SampleSizePopup_Change),
    on("ProfilesPopup", Event::Change, &W::ProfilesPopup_Change),
    on("IntentPopup", Event::Change, &W::IntentPopup_Change),
    on("BlackPointBox", Event::Action, &W::BlackPointBox_Action),
    on("BlackPointLabel", Event::MouseDown, &W::BlackPointLabel_MouseDown),
    on("SimulatePaperColorBox", Event::Action, &W::SimulatePaperColorBox_Action),
    on("SimulatePaperColorLabel", Event::MouseDown, &W::SimulatePaperColorLabel_MouseDown),
    on("SimulateBlackInkBox", Event::Action, &W::SimulateBlackInkBox_Action),
    on("SimulateBlackInkLabel", Event::MouseDown, &W::SimulateBlackInkLabel_MouseDown),
    on("PreviewBox", Event::Action, &W::PreviewBox_Action),
    on("PreviewLabel", Event::MouseDown, &W::PreviewLabel_MouseDown),
    on("TypeFilterPopup", Event::Change, &W::TypeFilterPopup_Change),
    on("NameFilterField", Event::TextChange, &W::NameFilterField_TextChange),
    on("DomainFilterPopup", Event::Change, &W::DomainFilterPopup_Change),
    on("CreatorFilterPopup", Event::Change, &W::CreatorFilterPopup_Change),
    on("GamutWarningLabel", Event::MouseDown, &W::GamutWarningLabel_MouseDown),
    on("GamutWarningBox", Event::Action, &W::GamutWarningBox_Action),
    on("WorkingSpacePopup", Event::Change, &W::WorkingSpacePopup_Change),
    on("ProofingIntentPopup", Event::Change, &W::ProofingIntentPopup_Change),
    on("WorkingSpaceConversionLabel", Event::MouseDown, &W::WorkingSpaceConversionLabel_MouseDown),
    on("WarnConversionLabel", Event::MouseDown, &W::WarnConversionLabel_MouseDown),
    on("WarnAssignLabel", Event::MouseDown, &W::WarnAssignLabel_MouseDown),
    on("AdvancedSettingsButton", Event::Action, &W::AdvancedSettingsButton_Action),
    on("SourceButtonFolder", Event::Action, &W::SourceButtonFolder_Action),
    on("SourceButtonFiles", Event::Action, &W::SourceButtonFiles_Action),
    on("PresetPopup", Event::Change, &W::PresetPopup_Change),
    on("CloseButton", Event::Action, &W::CloseButton_Action),
    on("HelpButton", Event::Action, &W::HelpButton_Action),
    on(kWindow, Event::Open, &W::Event_Open),
};

// The size leaves a margin of 20 at the right: the canvas starts at 551 and is 667 wide, ending at
// 1218, where CloseButton ends too (1083 + 135). Controls placed beyond 1238 across or 750 down,
// such as SampleSizePopup at 1388, 1486, lie outside this frame. The background has to match the
// 0x2F grey in Event_Paint, because Event_Open turns the automatic fill off and the painted colour
// is then the one seen. Event_Open may also resize the window for the smallest screen and has the
// host position it again.
constexpr WindowSpec kFrame = window(1238, 750)
                                  .framed(Frame::Document)
                                  .titled(key("DallowStrings.kSoftProofTitle"))
                                  .limits({64, 64}, {32000, 32000})
                                  .boxes(false, false, false, false)
                                  .placed(Placement::MainScreenCentre)
                                  .shownAtCreation()
                                  .backIn(0x2F2F2F)
                                  .menuBar(true)
                                  .compositing(true);

// A namespace-scope object, so it is initialised without any function here having to call it. It
// is given the address of kFrame along with the tables, all of which have static storage and stay
// valid for the whole run. The tables stand in the order of the three steps, and a fourth one
// would have to be added to this list as well as getting an accessor below.
const DeclareWindow kDeclared{declare("SoftProofDialog", &kFrame, {kFirstStep, kSecondStep, kLastStep}, kBindings)};

}  // namespace

// A const at namespace scope is normally private to its source file; the extern declaration in the
// included header is what makes this one visible to others. It is a separate copy of kFrame, equal
// in value but at another address, so edits belong in kFrame, from which both users get them.
const WindowSpec kSoftProofFrame = kFrame;

// The span takes its length from the array, so a control added to the table is included with no
// count to update. Some entries are overruled at opening: SampleSizePopup is given row 0 here, yet
// Event_Open selects 2, which is 5x5, and EmptyRect takes the x, width and height of the canvas
// but keeps its own y of 957.
std::span<const ControlSpec> softProofControlsFirstStep() { return kFirstStep; }
// ProgressBar1 is listed at 792 down, below the 750 high frame, and fitOpeningToScreen brings it
// up to the y of ImageName, which is 99 in the first table unless a resize has moved it.
// AdvancedSettingsButton gets "..." added to its catalogue text in resetTools, so the dots do not
// belong in the table's text.
std::span<const ControlSpec> softProofControlsSecondStep() { return kSecondStep; }
// ProgressLabel is moved up beside ImageName in the same way as the bar, and stays hidden until
// something shows it. HelpButton is visible in the table but Event_Open hides it, so changing its
// entry here is not enough to make it appear.
std::span<const ControlSpec> softProofControlsLastStep() { return kLastStep; }
// Binding is tied to SoftProofDialog, the class the W alias stands for. The header needs only a
// forward declaration of that class, whereas this source needs its full definition to take the
// handlers' addresses.
std::span<const Binding<SoftProofDialog>> softProofBindings() { return kBindings; }

// The tables refer to the window's own kinds by strings such as "SoftProofListbox", which mean
// nothing to a registry until the kind has been entered in it. This therefore belongs before any
// building of the controls from that registry. The caller keeps ownership; the registry is only
// passed on by reference.
void registerSoftProofKinds(KindRegistry& kinds)
{
    // OurSoftProofCanvas has to be of its own kind and not a plain canvas: the opening calls
    // HookInto, setServices and ResetWindow belongs to it as well.
    registerSoftProofCanvasKinds(kinds);
    // Behind FileListBox, on which hookViewAndTools calls HookInto so that files dropped on the
    // list are handed to the window.
    registerSoftProofListboxKind(kinds);
    // Behind ShiftTimer, declared to fire repeatedly at 200. Event_Open stops it first,
    // DoInitialLoad starts it if fAllowShiftTimers is set, and DoFinished stops it again so that
    // it does not go on polling behind a hidden window.
    registerShiftKeyTimerKind(kinds);
}

}  // namespace zentyr::proof
