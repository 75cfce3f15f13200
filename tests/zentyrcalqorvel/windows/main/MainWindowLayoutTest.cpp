// The main window as built: its controls by name, class, page, place, tab index, font and
// colour; what it shows before the opening; its texts; which handler each control reaches.
#include "common/texts/TextLookup.h"
#include "common/ui/builder/DialogKeys.h"
#include "common/ui/builder/TableCheck.h"
#include "tests/support/DeclaredWindowWalks.h"
#include "tests/zentyrcalqorvel/windows/main/MainWindowFixture.h"
#include "zentyrcalqorvel/report/controls/ReportControlKinds.h"

#include <QTest>

namespace zentyr::qorvel::testing {
namespace {

// kNone has the same value as black, so a colour of 0 in a row can mean either "not set" or "black
// text". The colour check in the first test tells them apart by class: a kField row with 0x000000
// is checked, while a button row with kNone is skipped.
constexpr QRgb kWhite = 0xFFFFFF, kGrey = 0x9A9A9A, kLight = 0xD1D1D1, kNone = 0;
// Minus one is no index of a stacked widget, so it can't collide with the panel values 0 to 13 in
// the table.
constexpr int kFrame = -1;

// One expected control. The rows are compared with the window's own list in order, so a control
// added, removed or moved in the window needs the same change at the same position here.
struct ControlRow {
    const char* name;
    // A plain function pointer. The lambdas that ROW writes capture nothing, so they convert to
    // it, and the table needs no std::function.
    QObject* (*accessor)(const wndMain&);
    const char* className;
    int page;  // the panel value the control lies on; kFrame outside the panel
    // Measured from the window's corner, not from the parent widget. HelpButton stands at 837, 81
    // here, while its geometry inside its parent starts at 663, 0.
    QRect place;
    int tab;
    int pixelSize;  // 0: the default font
    QRgb colour;    // the text colour; kNone: not set
};

// Name is used twice, as the string and as the accessor call, so the two can't drift apart. Place
// is passed in its own parentheses, which keeps its commas inside one macro argument: QRect Place
// with (170, 125, 802, 495) becomes QRect(170, 125, 802, 495).
#define ROW(Name, Class, Page, Place, Tab, Size, Colour)                                                               \
    ControlRow                                                                                                         \
    {                                                                                                                  \
#Name, [](const wndMain& w) -> QObject* { return w.Name(); }, Class, Page, QRect Place, Tab, Size, Colour      \
    }

// These names are given to QObject::inherits, which compares them with the class names in the
// meta-object. A class inside a namespace must therefore be written with its full qualification,
// as kField and kRect are.
constexpr const char* kLabel = "QLabel";
constexpr const char* kButton = "QPushButton";
constexpr const char* kField = "zentyr::ui::CopyPasteTextField";
constexpr const char* kCheck = "QCheckBox";
constexpr const char* kRect = "zentyr::ui::builder::RectangleShape";
constexpr const char* kPopup = "QComboBox";

// All 103 in creation order.
const ControlRow kControls[] = {
    ROW(PagePanel1, "QStackedWidget", kFrame, (170, 125, 802, 495), 1, 0, kNone),
    ROW(StaticText7, kLabel, 4, (189, 185, 745, 45), 1, 16, kGrey),
    ROW(StaticText8, kLabel, 6, (189, 185, 745, 72), 2, 16, kGrey),
    ROW(StaticText9, kLabel, 5, (189, 185, 745, 45), 0, 16, kGrey),
    ROW(StaticText10, kLabel, 7, (189, 185, 745, 38), 0, 16, kGrey),
    ROW(StaticText11, kLabel, 7, (189, 233, 343, 72), 1, 14, kGrey),
    ROW(txtGamma, kField, 7, (544, 237, 168, 22), 0, 0, 0x000000),
    ROW(StaticText12, kLabel, 9, (182, 135, 759, 26), 0, 16, kWhite),
    ROW(StaticText19, kLabel, 8, (189, 175, 745, 64), 0, 16, kGrey),
    ROW(StaticText20, kLabel, 10, (205, 375, 729, 47), 0, 14, kGrey),
    ROW(StaticText21, kLabel, 10, (205, 185, 333, 21), 1, 14, kGrey),
    ROW(StaticText22, kLabel, 10, (205, 219, 333, 21), 2, 14, kGrey),
    ROW(StaticText23, kLabel, 10, (205, 253, 333, 21), 3, 14, kGrey),
    ROW(StaticText24, kLabel, 10, (205, 287, 333, 21), 4, 14, kGrey),
    ROW(StaticText25, kLabel, 10, (205, 319, 333, 21), 5, 14, kGrey),
    ROW(EditField1, kField, 10, (542, 184, 58, 22), 6, 0, 0x000000),
    ROW(EditField2, kField, 10, (542, 218, 58, 22), 7, 0, 0x000000),
    ROW(EditField3, kField, 10, (542, 252, 58, 22), 8, 0, 0x000000),
    ROW(EditField4, kField, 10, (542, 286, 58, 22), 9, 0, 0x000000),
    ROW(EditField5, kField, 10, (542, 318, 58, 22), 10, 0, 0x000000),
    ROW(StaticText26, kLabel, 11, (189, 175, 745, 81), 0, 16, kGrey),
    ROW(StaticText27, kLabel, 3, (189, 185, 748, 110), 0, 16, kGrey),
    ROW(lstOSDSettings, "QListWidget", 12, (542, 287, 265, 100), 2, 0, kNone),
    ROW(txtOSDSetting, kField, 12, (542, 181, 265, 22), 0, 0, 0x000000),
    ROW(lblOSDSetting, kLabel, 12, (182, 181, 341, 46), 3, 16, kGrey),
    ROW(cmdShowReport, kButton, 13, (304, 197, 87, 27), 0, 0, kNone),
    ROW(StaticText28, kLabel, 2, (189, 185, 755, 144), 6, 16, kGrey),
    ROW(StaticText3, kLabel, 1, (182, 135, 755, 26), 0, 16, kWhite),
    ROW(cmdNextForCalibration, kButton, 1, (754, 580, 180, 22), 0, 13, kNone),
    ROW(StaticText1, kLabel, 4, (182, 135, 752, 26), 2, 16, kWhite),
    ROW(StaticText29, kLabel, 5, (182, 135, 752, 26), 2, 16, kWhite),
    ROW(StaticText30, kLabel, 12, (198, 287, 325, 32), 5, 16, kGrey),
    ROW(PatchReadPromptText, kLabel, 0, (182, 135, 752, 26), 16, 16, kWhite),
    ROW(StaticText4, kLabel, 1, (189, 185, 720, 74), 1, 16, kGrey),
    ROW(StaticText32, kLabel, 2, (182, 135, 755, 26), 7, 16, kWhite),
    ROW(StaticText33, kLabel, 3, (182, 135, 755, 26), 1, 16, kWhite),
    ROW(StaticText34, kLabel, 6, (182, 135, 752, 26), 3, 16, kWhite),
    ROW(StaticText35, kLabel, 7, (182, 135, 752, 26), 2, 16, kWhite),
    ROW(StaticText36, kLabel, 8, (182, 135, 752, 26), 2, 16, kWhite),
    ROW(StaticText37, kLabel, 9, (189, 175, 745, 64), 1, 16, kGrey),
    ROW(StaticText38, kLabel, 10, (182, 135, 760, 26), 18, 16, kWhite),
    ROW(StaticText39, kLabel, 11, (182, 135, 752, 26), 2, 16, kWhite),
    ROW(StaticText40, kLabel, 12, (182, 135, 745, 26), 6, 16, kWhite),
    ROW(GamutRect, kRect, 0, (170, 165, 549, 70), 42, 0, kNone),
    ROW(GamutTextExpl, kLabel, 0, (229, 196, 482, 38), 0, 14, kGrey),
    ROW(GamutText, kLabel, 0, (229, 170, 476, 24), 2, 16, kLight),
    ROW(chkGamut, kCheck, 0, (204, 172, 18, 20), 1, 0, kNone),
    ROW(ToneResponseRect, kRect, 0, (170, 235, 549, 70), 44, 0, kNone),
    ROW(ToneResponseTextExpl, kLabel, 0, (229, 266, 482, 38), 0, 14, kGrey),
    ROW(ToneResponseText, kLabel, 0, (229, 240, 476, 24), 1, 16, kLight),
    ROW(chkToneResponse, kCheck, 0, (204, 242, 18, 20), 3, 0, kNone),
    ROW(WhiteLumAndContrastRect, kRect, 0, (170, 305, 549, 70), 45, 0, kNone),
    ROW(WhiteLumAndContrastTextExpl, kLabel, 0, (229, 336, 482, 38), 0, 14, kGrey),
    ROW(WhiteLumAndContrastText, kLabel, 0, (229, 310, 476, 24), 1, 16, kLight),
    ROW(chkWhiteLuminanceAndContrast, kCheck, 0, (204, 312, 18, 20), 4, 0, kNone),
    ROW(WhitePointOSDRect, kRect, 0, (170, 375, 549, 70), 46, 0, kNone),
    ROW(WhitePointAtOSDSettingsTextExpl, kLabel, 0, (229, 406, 482, 38), 0, 14, kGrey),
    ROW(chkWhitePointOSDsettings, kCheck, 0, (204, 382, 18, 20), 5, 0, kNone),
    ROW(WhitePointAtOSDSettingsText, kLabel, 0, (229, 381, 503, 24), 6, 16, kLight),
    ROW(Quit, kButton, 0, (822, 592, 115, 22), 13, 0, kNone),
    ROW(cmdBeginTests, kButton, 0, (222, 592, 161, 22), 7, 0, kNone),
    ROW(cmdNext_Page2, kButton, 2, (766, 579, 171, 25), 8, 0, kNone),
    ROW(cmdNextGotoMeasureWhite, kButton, 3, (763, 579, 171, 25), 2, 0, kNone),
    ROW(cmdMeasureWhite, kButton, 4, (763, 579, 171, 25), 3, 0, kNone),
    ROW(cmdMeasureBlack, kButton, 5, (763, 579, 171, 25), 3, 0, kNone),
    ROW(cmdNoGammaSetting, kButton, 6, (832, 579, 102, 25), 0, 0, kNone),
    ROW(cmdYesGammaSetting, kButton, 6, (708, 579, 102, 25), 1, 0, kNone),
    ROW(cmdMeasureGamma, kButton, 7, (778, 579, 156, 25), 1, 0, kNone),
    ROW(cmdNextForLuminance, kButton, 8, (818, 579, 116, 25), 1, 0, kNone),
    ROW(cmdNewMeasurentGamma, kButton, 8, (643, 579, 156, 25), 0, 0, kNone),
    ROW(cmdStartContrast, kButton, 9, (740, 579, 194, 25), 2, 0, kNone),
    ROW(cmdOSDpresent, kButton, 11, (708, 579, 102, 25), 0, 0, kNone),
    ROW(cmdMeasureBlack11, kButton, 11, (832, 579, 102, 25), 1, 0, kNone),
    ROW(cmdGotoOSDsettings, kButton, 10, (790, 579, 144, 25), 5, 0, kNone),
    ROW(cmdGotoOSDsettings1, kButton, 10, (663, 181, 169, 25), 0, 0, kNone),
    ROW(cmdGotoOSDsettings11, kButton, 10, (663, 215, 169, 25), 1, 0, kNone),
    ROW(cmdGotoOSDsettings12, kButton, 10, (663, 249, 169, 25), 2, 0, kNone),
    ROW(cmdGotoOSDsettings13, kButton, 10, (663, 283, 169, 25), 3, 0, kNone),
    ROW(cmdGotoOSDsettings14, kButton, 10, (663, 315, 169, 25), 4, 0, kNone),
    ROW(cmdNextGotoOSDMeasurement, kButton, 12, (790, 579, 144, 25), 2, 0, kNone),
    ROW(cmdAddOSDSetting, kButton, 12, (602, 220, 144, 25), 1, 0, kNone),
    ROW(Rectangle1, kRect, 0, (719, 165, 252, 420), 69, 0, kNone),
    ROW(cmbDisplay, kPopup, 0, (754, 221, 180, 20), 7, 0, kNone),
    ROW(ShowPrevious, kButton, 0, (754, 368, 183, 22), 9, 0, kNone),
    ROW(ViewReportButton, kButton, 0, (754, 502, 183, 22), 10, 0, kNone),
    ROW(PrintReportButton, kButton, 0, (754, 542, 183, 22), 11, 0, kNone),
    ROW(StaticText2, kLabel, 0, (754, 180, 217, 41), 5, 16, kLight),
    ROW(BacklightPopup, kPopup, 0, (754, 298, 180, 20), 12, 0, kNone),
    ROW(Label1, kLabel, 0, (754, 258, 205, 24), 13, 16, kLight),
    ROW(CalibrationAccuracyRect, kRect, 0, (170, 515, 549, 70), 71, 0, kNone),
    ROW(CalibrationAccuracyTextExpl, kLabel, 0, (229, 546, 482, 38), 0, 14, kGrey),
    ROW(CalibrationAccuracyText, kLabel, 0, (229, 520, 476, 24), 1, 16, kLight),
    ROW(chkCalibrationAccuracy, kCheck, 0, (204, 522, 18, 20), 2, 0, kNone),
    ROW(UniformityRect, kRect, 0, (170, 445, 549, 70), 72, 0, kNone),
    ROW(UniformityText, kLabel, 0, (229, 450, 476, 24), 1, 16, kLight),
    ROW(chkScreenUniformity, kCheck, 0, (204, 452, 18, 20), 2, 0, kNone),
    ROW(UniformityTextExpl, kLabel, 0, (229, 476, 482, 38), 0, 14, kGrey),
    ROW(PageTitle, kLabel, kFrame, (174, 81, 784, 32), 1, 20, kWhite),
    ROW(HelpButton, kButton, kFrame, (837, 81, 100, 22), 0, 0, kNone),
    ROW(StatusBar1, "zentyr::qorvel::report::StautsBarCanvas", kFrame, (10, 184, 160, 438), 3, 0, kNone),
    ROW(txtInteractiveHelp, kLabel, kFrame, (990, 0, 280, 56), 6, 20, kWhite),
    ROW(btn_ClickToLearn, kLabel, kFrame, (990, 637, 280, 40), 7, 16, kWhite),
    ROW(HelpViewer, "QTextBrowser", kFrame, (1000, 68, 280, 542), 5, 0, kNone),
};
#undef ROW

// Shows each page once, so that every page has taken its place in the panel.
void visitPages(wndMain& w)
{
    // Counting down from 13 ends on value 0, so the panel is left on the first page. processEvents
    // runs inside the loop because a page that has just become current may still have layout
    // events waiting, and its children's places are read afterwards.
    for (int page = 13; page >= 0; --page) {
        w.PagePanel1()->setCurrentIndex(page);
        QCoreApplication::processEvents();
    }
}

TEST_F(MainWindowTest, TheWindowHoldsExactlyItsControlsWithTheirPlacesAndLooks)
{
    // The pages are visited before anything is measured; the places of controls on a page that was
    // never shown may not be settled yet.
    wndMain& w = open();
    visitPages(w);
    EXPECT_EQ(w.size(), QSize(1280, 677));
    // The masked flags are compared with an empty WindowFlags value, so the check passes when the
    // maximize bit is clear, whatever other bits are set.
    EXPECT_EQ(w.windowFlags() & Qt::WindowMaximizeButtonHint, Qt::WindowFlags());
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "not resizable";

    // Both lists are built in full before the comparison, so one failure message shows a missing,
    // extra or misplaced name in its context.
    QStringList names, expected;
    for (const auto& entry : w.controls().entries())
        names << entry.name;
    for (const ControlRow& row : kControls)
        expected << QString::fromLatin1(row.name);
    // QStringList equality includes order and duplicates. Two controls that merely changed places
    // in the creation order fail here, even though every lookup by name below would still succeed.
    EXPECT_EQ(names, expected);

    for (const ControlRow& row : kControls) {
        SCOPED_TRACE(row.name);
        QObject* object = w.controls().object(QString::fromLatin1(row.name));
        // An assertion rather than an expectation, because the following lines dereference the
        // object. It ends the whole test, so rows after the failing one are not examined.
        ASSERT_NE(object, nullptr);
        // The typed accessor and the lookup by name have to lead to the same object.
        EXPECT_EQ(row.accessor(w), object);
        // Asking twice must give the same pointer: an accessor hands out the existing control and
        // doesn't make a new one for each call.
        EXPECT_EQ(row.accessor(w), row.accessor(w));
        // inherits accepts a subclass as well, so a control may be of a more specific class than
        // the row names. The real class is printed on failure.
        EXPECT_TRUE(object->inherits(row.className)) << object->metaObject()->className();
        auto* widget = qobject_cast<QWidget*>(object);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(windowPlace(*widget), row.place);
        // entries() is called twice, for begin and for end, so both calls have to refer to the
        // same container for the range to be valid.
        const auto entry = std::find_if(w.controls().entries().begin(), w.controls().entries().end(),
                                        [&row](const auto& e) { return e.name == QLatin1String(row.name); });
        // This compares the tab index declared in the control's table row, not Qt's focus chain.
        // Values repeat between rows, even on one page: several labels on page 0 have 0. The order
        // that Tab really follows is tested by the table walk further down.
        EXPECT_EQ(entry->row->tabIndex, row.tab);
        // PagePanel1 itself carries kFrame, so it is let through by identity. The other frame
        // controls must have no place anywhere inside the panel.
        if (row.page == kFrame) {
            EXPECT_TRUE(widget == w.PagePanel1() || !w.PagePanel1()->isAncestorOf(widget));
        } else {
            // The row's page value is used directly as the stack index. isAncestorOf looks through
            // any depth, so a control may sit inside a nested container of that page.
            EXPECT_TRUE(w.PagePanel1()->widget(row.page)->isAncestorOf(widget));
        }
        // A row with size 0 makes no claim about the font, so a changed default font doesn't fail
        // the test.
        if (row.pixelSize) {
            EXPECT_EQ(widget->font().pixelSize(), row.pixelSize);
        }
        // The class name is compared as a string_view, by its characters; comparing two const char
        // pointers would compare addresses. Text fields are always checked, since their expected
        // black is the same number as kNone.
        if (row.colour != kNone || std::string_view(row.className) == kField) {
            // QColor::rgb() sets the alpha byte, so opaque black comes back as 0xFF000000. The
            // mask removes that byte and leaves 0x000000 to compare with the row.
            EXPECT_EQ(widget->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF, row.colour);
        }
    }
    // The frame: the help pane to the right edge, the link to the bottom; the white-point
    // title lower and wider; the link underlined, cmdShowReport bold and the only cancel button.
    EXPECT_EQ(w.HelpViewer()->geometry().right() + 1, 1280);
    // QRect::bottom() is the last row inside the rectangle, y + height - 1. With y 637 and height
    // 40 it gives 676, and adding one gives the window's height of 677. The same holds for right()
    // in the check above.
    EXPECT_EQ(w.btn_ClickToLearn()->geometry().bottom() + 1, 677);
    EXPECT_TRUE(w.btn_ClickToLearn()->font().underline());
    EXPECT_TRUE(w.cmdShowReport()->font().bold());
    // Fourteen pages, numbered 0 to 13; visitPages counts down from the same last value, so a new
    // page means changing both.
    EXPECT_EQ(w.PagePanel1()->count(), 14);
    // findChildren searches all levels by default, so the buttons of every page are included, not
    // just those of the page in view.
    for (QPushButton* button : w.findChildren<QPushButton*>()) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_FALSE(button->isDefault());
        // Comparing two booleans checks both directions: cmdShowReport must have the cancel role,
        // and no other button may have it.
        EXPECT_EQ(ui::builder::hasButtonRole(*button, ui::builder::ButtonRole::Cancel), button == w.cmdShowReport());
    }
}

TEST_F(MainWindowTest, ANewWindowShowsTheFirstPageWithNothingTickedAndTheHiddenButtonsHidden)
{
    // A report of the first display does not show the hidden buttons either.
    writeFile(reportsFolder() + QStringLiteral("/Screen 0.xml"), "<Qorvel/>");
    // The saved report written above bears the first display's name, so the opening finds it and
    // enables ViewReportButton. That makes the visibility checks below meaningful: being enabled
    // and being visible are separate states, and these buttons are expected to be enabled yet
    // hidden.
    wndMain& w = open();
    EXPECT_FALSE(w.mLuminanceThread);
    EXPECT_EQ(w.PagePanel1()->currentIndex(), 0);
    for (QCheckBox* box : {w.chkGamut(), w.chkToneResponse(), w.chkWhiteLuminanceAndContrast(),
                           w.chkWhitePointOSDsettings(), w.chkCalibrationAccuracy(), w.chkScreenUniformity()})
        EXPECT_FALSE(box->isChecked());
    // The English list has four rows, and the row shown at the start is "Wide LED". A translation
    // may supply a different number of rows; the Russian one in the opening tests has five.
    EXPECT_EQ(w.BacklightPopup()->count(), 4);
    EXPECT_EQ(w.BacklightPopup()->currentText(), "Wide LED");
    EXPECT_EQ(w.BacklightPopup()->itemText(3), "GB LED");
    EXPECT_TRUE(w.ViewReportButton()->isEnabled());
    for (QWidget* hidden : {static_cast<QWidget*>(w.HelpButton()), static_cast<QWidget*>(w.ViewReportButton()),
                            static_cast<QWidget*>(w.PrintReportButton())})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_FALSE(w.StatusBar1()->PictureComplete().isNull());
    EXPECT_FALSE(w.StatusBar1()->PictureCurrent().isNull());
    EXPECT_FALSE(w.StatusBar1()->PictureIncomplete().isNull());
    // The display list is built with no rows: only the opening adds them, one per display.
    Globals noDisplays{GlobalsServices{}};
    // A copy of the fixture's wiring with just the globals replaced. noDisplays is declared before
    // it and outlives the temporary window below, which works through that pointer.
    MainWindowWiring bare = wiring();
    bare.globals = &noDisplays;
    // The temporary window is constructed but not opened, so the list is seen as the builder
    // leaves it. It is destroyed at the end of this statement.
    EXPECT_EQ(wndMain(context, bare).cmbDisplay()->count(), 0);
    // Two windows have been built by now, and the count is still three, one load for each of the
    // complete, current and incomplete pictures. Loading them per window would already give more.
    EXPECT_EQ(pictures.loads(), 3);
    open();
    EXPECT_EQ(pictures.loads(), 3) << "each step picture opened once, then kept";
}

TEST_F(MainWindowTest, EveryTextIsItsEnglishDefault)
{
    wndMain& w = open();
    // The pairs hold QLabel pointers, so btn_ClickToLearn has to remain a label despite its name;
    // its clicks arrive as mouse presses, not as button actions.
    const std::pair<QLabel*, const char*> labels[] = {
        {w.PatchReadPromptText(), "Select the tests that you wish to perform:"},
        {w.StaticText3(), "Sensor Dark Calibration"},
        {w.StaticText11(), "Enter the name or value of that Gamma preset here and click \"Measure\"."},
        {w.StaticText21(), "Luminance at 0% brightness"},
        {w.lblOSDSetting(), "Enter the name of the OSD setting:"},
        {w.GamutTextExpl(), "Graphs the display's color saturation"},
        {w.WhitePointAtOSDSettingsText(), "White Point At Different OSD Settings"},
        {w.CalibrationAccuracyText(), "Color Accuracy"},
        {w.UniformityTextExpl(), "Maps the uniformity of the display's brightness and color"},
        {w.Label1(), "Backlight:"},
        {w.PageTitle(), "Display Analysis"},
        {w.txtInteractiveHelp(), "Interactive Help"},
        {w.btn_ClickToLearn(), "Click to learn more..."},
    };
    // The expected texts are decoded as UTF-8, so a text with characters outside ASCII can be
    // added to the table as it is.
    for (const auto& [label, text] : labels)
        EXPECT_EQ(label->text(), QString::fromUtf8(text)) << label->objectName().toStdString();
    const std::pair<QPushButton*, const char*> buttons[] = {
        {w.cmdShowReport(), "Report"},
        {w.cmdNextForCalibration(), "Calibrate"},
        {w.cmdBeginTests(), "Begin Tests"},
        {w.Quit(), "Quit"},
        {w.cmdNewMeasurentGamma(), "New Measurement"},
        {w.cmdAddOSDSetting(), "Add"},
        {w.ShowPrevious(), "View Report"},
        {w.PrintReportButton(), "Print Report"},
        {w.HelpButton(), "Help"},
        {w.cmdYesGammaSetting(), "Yes"},
    };
    for (const auto& [button, text] : buttons)
        EXPECT_EQ(button->text(), QString::fromUtf8(text)) << button->objectName().toStdString();
    // The field and the list hold what the user enters, so they must start without any default
    // text or rows.
    EXPECT_TRUE(w.txtGamma()->text().isEmpty());
    EXPECT_EQ(w.lstOSDSettings()->count(), 0);
}

// Every window of the analysis program built from its tables and walked by Tab: each
// container's controls in its table's order at the container's place, every stop showing that
// it has the focus.
TEST(MainWindowTables, TabWalksEveryWindowInItsTablesOrderAndEachStopShowsItsFocus)
{
    // All three steps fill the same registry. The context below keeps a pointer to it, so the
    // registry has to be complete before the walk and must live at least as long as the context.
    ui::builder::KindRegistry kinds = ui::builder::KindRegistry::withPlainKinds();
    ui::registerSharedKinds(kinds);
    report::registerReportControlKinds(kinds);
    // The lambda gives the builder its texts by key, from the same lookup that the program's text
    // tables use, so the windows are built with real captions.
    const ui::builder::BuildContext context{&kinds, [](QStringView key) { return texts::textForKey(key); }, nullptr,
                                            nullptr};
    // The faults are joined into one string, so an empty string means none were found, and a
    // failure prints every fault on a line of its own rather than just a count.
    EXPECT_EQ(zentyr::test::tabWalkFaults(context).join("\n").toStdString(), "");
}

// Unlike the Tab walk, this hands the registry and the text lookup straight to the table check; no
// BuildContext is made here.
TEST(MainWindowTables, TheTablesCheckFindsNothingToSay)
{
    ui::builder::KindRegistry kinds = ui::builder::KindRegistry::withPlainKinds();
    ui::registerSharedKinds(kinds);
    report::registerReportControlKinds(kinds);
    QStringList problems;
    // The check covers all declared windows, but only messages that mention wndMain are kept. A
    // problem in another window's table doesn't fail this test.
    for (const QString& problem :
         ui::builder::checkDeclaredWindows(kinds, [](QStringView key) { return texts::textForKey(key); }))
        if (problem.contains(QLatin1String("wndMain")))
            problems << problem;
    EXPECT_EQ(problems, QStringList());
}

// Every handler the builder can reach, as the window hears it.
class HeardMain : public wndMain {
public:
    using wndMain::wndMain;
    // Handler names in the order they were called. Since each call is appended, a handler that
    // runs twice or a second handler that also runs makes the list longer and fails the
    // comparison.
    QStringList heard;

// The override replaces the real handler and doesn't call it, so a click is recorded without
// changing the page or starting a measurement. Because of the override keyword, renaming a handler
// in wndMain stops this class from compiling.
#define HEAR_ACTION(Name)                                                                                              \
    void Name##_Action() override { heard << QStringLiteral(#Name "_Action"); }
// A press handler takes three integers and returns a bool, so it needs a macro of its own. The
// arguments are ignored; the name alone is recorded.
#define HEAR_PRESS(Name)                                                                                               \
    bool Name##_MouseDown(int, int, int) override                                                                      \
    {                                                                                                                  \
        heard << QStringLiteral(#Name "_MouseDown");                                                                   \
        return false;                                                                                                  \
    }
    // There are 28 action lines, matching the number of buttons the test below expects. A button
    // added to the window needs a line here: without one its click runs the real handler and
    // leaves the list empty.
    HEAR_ACTION(cmdShowReport)
    HEAR_ACTION(cmdNextForCalibration)
    HEAR_ACTION(Quit)
    HEAR_ACTION(cmdBeginTests)
    HEAR_ACTION(cmdNext_Page2)
    HEAR_ACTION(cmdNextGotoMeasureWhite)
    HEAR_ACTION(cmdMeasureWhite)
    HEAR_ACTION(cmdMeasureBlack)
    HEAR_ACTION(cmdNoGammaSetting)
    HEAR_ACTION(cmdYesGammaSetting)
    HEAR_ACTION(cmdMeasureGamma)
    HEAR_ACTION(cmdNextForLuminance)
    HEAR_ACTION(cmdNewMeasurentGamma)
    HEAR_ACTION(cmdStartContrast)
    HEAR_ACTION(cmdOSDpresent)
    HEAR_ACTION(cmdMeasureBlack11)
    HEAR_ACTION(cmdGotoOSDsettings)
    HEAR_ACTION(cmdGotoOSDsettings1)
    HEAR_ACTION(cmdGotoOSDsettings11)
    HEAR_ACTION(cmdGotoOSDsettings12)
    HEAR_ACTION(cmdGotoOSDsettings13)
    HEAR_ACTION(cmdGotoOSDsettings14)
    HEAR_ACTION(cmdNextGotoOSDMeasurement)
    HEAR_ACTION(cmdAddOSDSetting)
    HEAR_ACTION(ShowPrevious)
    HEAR_ACTION(ViewReportButton)
    HEAR_ACTION(PrintReportButton)
    HEAR_ACTION(HelpButton)
    HEAR_PRESS(GamutRect)
    HEAR_PRESS(ToneResponseRect)
    HEAR_PRESS(WhiteLumAndContrastRect)
    HEAR_PRESS(WhitePointOSDRect)
    HEAR_PRESS(CalibrationAccuracyRect)
    HEAR_PRESS(UniformityRect)
    HEAR_PRESS(txtInteractiveHelp)
    HEAR_PRESS(btn_ClickToLearn)
#undef HEAR_ACTION
#undef HEAR_PRESS
    void cmbDisplay_Change() override { heard << QStringLiteral("cmbDisplay_Change"); }
    // The change, enter and leave handlers are written out by hand, as their suffixes and
    // signatures fit neither macro.
    void BacklightPopup_Change() override { heard << QStringLiteral("BacklightPopup_Change"); }
    void btn_ClickToLearn_MouseEnter() override { heard << QStringLiteral("btn_ClickToLearn_MouseEnter"); }
    void btn_ClickToLearn_MouseExit() override { heard << QStringLiteral("btn_ClickToLearn_MouseExit"); }
};

TEST_F(MainWindowTest, EachControlReachesOnlyItsOwnHandler)
{
    // The fixture opens the derived class in place of wndMain, so the builder binds the controls
    // to virtual functions that end in the overrides above.
    HeardMain& w = open<HeardMain>();
    // Enabled, as a saved report makes them: hidden, they are still bound.
    w.ViewReportButton()->setEnabled(true);
    // QAbstractButton::click() does nothing on a disabled button, so without these two lines both
    // buttons would leave the list empty. Being hidden doesn't stop click(), which is also why
    // buttons on pages not in view can be tested here.
    w.PrintReportButton()->setEnabled(true);
    for (QPushButton* button : w.findChildren<QPushButton*>()) {
        SCOPED_TRACE(button->objectName().toStdString());
        // Cleared before every click, so the comparison sees the calls of this one button and
        // nothing left from the one before.
        w.heard.clear();
        button->click();
        // The expected name is built from the object name, so this also depends on a control's
        // object name being equal to the name its handler starts with.
        EXPECT_EQ(w.heard, QStringList{button->objectName() + QStringLiteral("_Action")});
    }
    // Fixes how many buttons the loop went through. A button missing from the window would
    // otherwise just shorten the loop and pass unnoticed.
    EXPECT_EQ(w.findChildren<QPushButton*>().size(), 28);
    for (QWidget* rect :
         std::initializer_list<QWidget*>{w.GamutRect(), w.ToneResponseRect(), w.WhiteLumAndContrastRect(),
                                         w.WhitePointOSDRect(), w.CalibrationAccuracyRect(), w.UniformityRect()}) {
        w.heard.clear();
        // The point is relative to the rectangle. Each of these six frames is 549 by 70, so 540,
        // 60 lies inside, near the lower right corner.
        press(*rect, {540, 60});  // on the frame, clear of the box's controls
        EXPECT_EQ(w.heard, QStringList{rect->objectName() + QStringLiteral("_MouseDown")});
    }
    w.heard.clear();
    // A combo box reports a change only when the index really changes, so the rows chosen here
    // have to differ from the current ones. After an opening without a hand-off file the display
    // list stands on row 0, so row 1 is a change.
    w.BacklightPopup()->setCurrentIndex(2);
    w.cmbDisplay()->setCurrentIndex(1);
    EXPECT_EQ(w.heard, (QStringList{"BacklightPopup_Change", "cmbDisplay_Change"}));
    w.heard.clear();
    // sendEvent delivers at once and doesn't take ownership, so events on the stack are fine here;
    // postEvent would need them on the heap.
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QCoreApplication::sendEvent(w.btn_ClickToLearn(), &enter);
    QCoreApplication::sendEvent(w.btn_ClickToLearn(), &leave);
    press(*w.btn_ClickToLearn());
    press(*w.txtInteractiveHelp());
    // One comparison covers four events, so it also fixes their order: enter, leave, then the two
    // presses.
    EXPECT_EQ(w.heard,
              (QStringList{"btn_ClickToLearn_MouseEnter", "btn_ClickToLearn_MouseExit", "btn_ClickToLearn_MouseDown",
                           "txtInteractiveHelp_MouseDown"}));
    // Check boxes, fields, the list and the other labels reach no handler.
    w.heard.clear();
    // The press is aimed at the middle of the box. The tick below proves that it was really
    // received, so the empty list at the end isn't due to a press that missed.
    press(*w.chkGamut(), w.chkGamut()->rect().center());
    EXPECT_TRUE(w.chkGamut()->isChecked());
    for (QWidget* quiet : std::initializer_list<QWidget*>{w.txtGamma(), w.lstOSDSettings(), w.PageTitle(), w.Label1(),
                                                          w.StaticText2(), w.HelpViewer()})
        press(*quiet);
    // Typing is tried as well as pressing, because a field could report a change of its text even
    // when a click on it is ignored.
    QTest::keyClicks(w.txtOSDSetting(), QStringLiteral("Preset"));
    EXPECT_EQ(w.heard, QStringList());
}

TEST_F(MainWindowTest, DestroyingTheWindowReleasesOnlyItsReferenceToTheToneTest)
{
    wndMain& w = open();
    // The test keeps this shared pointer, so with the window's copy there are two owners. After
    // the window is gone the count must fall to 1, and the object can still be examined.
    auto tone = std::make_shared<LuminanceThread>(TestServices{});
    w.mLuminanceThread = tone;
    // Destroys the window, so the reference w is dangling from here on and must not be used below.
    window.reset();
    EXPECT_EQ(tone.use_count(), 1);
    // Dropping the reference is not the same as releasing the test object: the window's destructor
    // must leave that state untouched, since another owner may still be using it.
    EXPECT_FALSE(tone->isReleased());
}

}  // namespace
}  // namespace zentyr::qorvel::testing
