/*
 * Shows the calibration values of one display, with captions and values as labels of several lines
 * side by side. onOpen fills the display popup and the captions, widens the window for two
 * languages and ends with SetInfo(nullptr), which takes the tracker's current display. A later
 * choice in the popup passes its display to SetInfo, which rewrites the value texts and emits
 * infoSet. Program data and callbacks come through InformationServices: the dialog context is
 * required, while the display list, language, printing, help and close services may be absent.
 * Once printing has been seen, onPaint keeps the window in black on white.
 */
#include "zentyrcal/tools/Information.h"

#include "common/base/RuntimeExceptions.h"
#include "common/texts/Kzm_21_Strings.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/DialogKeys.h"
#include "common/ui/builder/PopupMenu.h"
#include "common/ui/builder/TableCheck.h"
#include "zentyrcal/tools/DisplayPopup.h"
#include "zentyrcal/tools/InformationValues.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace zentyr::tools {
namespace {

using namespace ui::builder;
using I = Information;
namespace T = texts::Vosk3_10_Strings;

constexpr Look kLabelLook{"InformationLabel", {"System", 13}, rgb(0x9A9A9A), {}};
constexpr Look kHeadingLook{"InformationHeading", {"System", 13, true}, rgb(0x9A9A9A), {}};

constexpr WindowSpec kWindowSpec = window(Information::kWidth, 544)
                                       .framed(Frame::FloatingPalette)
                                       .titled(key("Vosk3_10_Strings.IDS_Information"))
                                       .boxes(true, false, false)
                                       .backIn(0x2D2D2D);

// The places the language widening moves.
constexpr int kFirstColumn = 144, kSecondColumn = 203, kColumnWidth = 45, kHeaderLeft = 134, kHeaderRight = 193;
// The wide first column ends at 217 and the second runs from 225 to 287, past the 268 where the
// separators end, so these places go together with the wider window set in onOpen.
constexpr int kWideFirstColumn = 155, kWideSecondColumn = 225, kWideColumnWidth = 62;
// One label holds all lines of its group, at 20 pixels a line: 60 for three, 40 for two.
constexpr int kThreeLines = 60, kTwoLines = 40, kLineHeight = 18;
constexpr int kNameLeft = 5, kRussianHelpWidth = 150;
constexpr int kRussianTextSize = 12;

constexpr ControlSpec label(const char* name, Place place)
{
    return control(name, kind::Label, place).withLook(kLabelLook).seeThrough();
}
// Several lines, right-aligned.
constexpr ControlSpec lines(const char* name, Place place)
{
    return label(name, place).aligned(Align::Right).wrapped();
}
constexpr ControlSpec separator(const char* name, int y) { return line(name, {0, y, 268, y}, 1, 0x000000); }
// A group's heading stands 4 below its separator.
constexpr ControlSpec heading(const char* name, int separatorY, const char* textKey)
{
    return control(name, kind::Label, {16, separatorY + 4, 252, kLineHeight})
        .withLook(kHeadingLook)
        .seeThrough()
        .withText(key(textKey));
}
// Ends at 138, six pixels before the first value column at 144. A caption and its values need the
// same top and height, or their lines no longer stand level.
constexpr ControlSpec caption(const char* name, int top, int height) { return lines(name, {10, top, 128, height}); }
// The height is a parameter because the colour temperature group has two lines; the second column
// occurs only in groups of three.
constexpr ControlSpec firstColumn(const char* name, int top, int height)
{
    return lines(name, {kFirstColumn, top, kColumnWidth, height});
}
constexpr ControlSpec secondColumn(const char* name, int top)
{
    return lines(name, {kSecondColumn, top, kColumnWidth, kThreeLines});
}

// The popup and the name label share the top of the window, and SetInfo shows one of them. The two
// column headers are wider than the values but end at the same right edges: 134 + 55 and 144 + 45
// are both 189, 193 + 55 and 203 + 45 both 248. The gamma label, 150 + 98, ends at 248 as well.
constexpr ControlSpec kControls[] = {
    control("m_selectMonitorControl", kind::PopupMenu, {9, 5, 252, 22}).hidden(),
    label("m_TxtDisplayName", {kNameLeft, 4, 220, 22}),
    separator("Line1", 32),
    heading("m_TxtInfoLuminance", 32, "Vosk3_10_Strings.IDS_InfoWind_2"),
    label("StaticText18", {kHeaderLeft, 54, 55, kLineHeight})
        .aligned(Align::Right)
        .withText(key("Vosk3_10_Strings.IDS_Black")),
    label("StaticText19", {kHeaderRight, 54, 55, kLineHeight})
        .aligned(Align::Right)
        .withText(key("Vosk3_10_Strings.IDS_White")),
    caption("StaticText6", 72, kThreeLines),
    firstColumn("m_TxtBlackLevel", 72, kThreeLines),
    secondColumn("m_TxtLuminance", 72),
    separator("Line2", 137),
    heading("StaticText3", 137, "Vosk3_10_Strings.IDS_InfoWind_3"),
    caption("StaticText9", 165, kThreeLines),
    firstColumn("m_TxtWhitePointXCtl", 165, kThreeLines),
    secondColumn("m_TxtWhitePointYCtl", 165),
    separator("Line3", 230),
    heading("StaticText4", 230, "Vosk3_10_Strings.IDS_InfoWind_4"),
    caption("StaticText12", 258, kThreeLines),
    firstColumn("m_TxtPhosphorsXCtl", 258, kThreeLines),
    secondColumn("m_TxtPhosphorsYCtl", 258),
    separator("Line4", 324),
    heading("StaticText5", 324, "Vosk3_10_Strings.IDS_InfoWind_5"),
    caption("StaticText15", 352, kTwoLines),
    firstColumn("m_TxtColorTempDeltaCtl", 352, kTwoLines),
    separator("Line5", 397),
    heading("StaticText20", 397, "Vosk3_10_Strings.IDS_InfoWind_6"),
    caption("StaticText10", 426, kThreeLines),
    lines("m_TxtGammaCtl", {150, 426, 98, kThreeLines}),
    separator("Line6", 491),
    control("m_Help1", kind::PushButton, {20, 504, 105, 22}).withText(key("Vosk3_10_Strings.IDS_Help")),
};

constexpr Binding<I> kBindings[] = {
    on("m_selectMonitorControl", Event::Change, &I::m_selectMonitorControl_Change),
    on("m_Help1", Event::Action, &I::m_Help1_Action),
    on(kWindow, Event::KeyDown, &I::Event_KeyDown),
};
const DeclareWindow kDeclared{declare("Information", &kWindowSpec, {kControls}, kBindings)};

// A caption's lines: the table's carriage returns become line feeds, the only break a Qt
// label makes.
QString captionLines(std::initializer_list<QString> parts) { return QStringList(parts).join(QLatin1Char('\n')); }

// The base class needs a reference, so a missing context is turned into an exception here, before
// a null pointer could be followed.
const ui::DialogContext& contextOf(const InformationServices& services)
{
    if (!services.context)
        throw base::RuntimeException(base::ExceptionKind::NilObject, QStringLiteral("no dialog context"));
    return *services.context;
}

// Changes only the left edge and the width; the top and height from the table stay, so captions
// and values remain level.
void place(QWidget& control, int left, int width) { control.setGeometry(left, control.y(), width, control.height()); }

}  // namespace

// The base is initialised before m_services, so contextOf reads the parameter while it still holds
// its content; the move comes afterwards.
Information::Information(InformationServices services, QWidget* parent)
    : HackWindow(contextOf(services), parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("Information"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildFrom(*this, kWindowSpec, {kControls}, kBindings);
}

ZENTYR_CONTROL_OF(I, QLabel, m_TxtInfoLuminance)
ZENTYR_CONTROL_OF(I, QLabel, StaticText3)
ZENTYR_CONTROL_OF(I, QLabel, StaticText4)
ZENTYR_CONTROL_OF(I, QLabel, StaticText5)
ZENTYR_CONTROL_OF(I, QLabel, StaticText6)
ZENTYR_CONTROL_OF(I, QLabel, StaticText9)
ZENTYR_CONTROL_OF(I, QLabel, StaticText12)
ZENTYR_CONTROL_OF(I, QLabel, StaticText15)
ZENTYR_CONTROL_OF(I, QLabel, m_TxtDisplayName)
ZENTYR_CONTROL_OF(I, QWidget, Line1)
ZENTYR_CONTROL_OF(I, QLabel, StaticText18)
ZENTYR_CONTROL_OF(I, QLabel, StaticText19)
ZENTYR_CONTROL_OF(I, QLabel, m_TxtBlackLevel)
ZENTYR_CONTROL_OF(I, QLabel, m_TxtLuminance)
ZENTYR_CONTROL_OF(I, QWidget, Line2)
ZENTYR_CONTROL_OF(I, QWidget, Line3)
ZENTYR_CONTROL_OF(I, QWidget, Line4)
ZENTYR_CONTROL_OF(I, QLabel, m_TxtWhitePointXCtl)
ZENTYR_CONTROL_OF(I, QWidget, Line5)
ZENTYR_CONTROL_OF(I, QLabel, m_TxtWhitePointYCtl)
ZENTYR_CONTROL_OF(I, QLabel, m_TxtPhosphorsXCtl)
ZENTYR_CONTROL_OF(I, QLabel, m_TxtPhosphorsYCtl)
ZENTYR_CONTROL_OF(I, QLabel, m_TxtColorTempDeltaCtl)
ZENTYR_CONTROL_OF(I, QWidget, Line6)
ZENTYR_CONTROL_OF(I, QLabel, m_TxtGammaCtl)
ZENTYR_CONTROL_OF(I, QLabel, StaticText20)
ZENTYR_CONTROL_OF(I, QLabel, StaticText10)
ZENTYR_CONTROL_OF(I, QPushButton, m_Help1)
ZENTYR_CONTROL_OF(I, ui::builder::PopupMenu, m_selectMonitorControl)

QString Information::language() const
{
    // Upper case lets a code such as "rus" match the comparisons with "RUS" and "JPN". Without a
    // language service the code of the text tables is used.
    return (m_services.language ? m_services.language() : texts::Kzm_21_Strings::kLanguage()).toUpper();
}

void Information::onOpen()
{
    // The popup opens first, as its rows must be there for SetInfo; the builder's own Open
    // hooks run before the control table is ours.
    m_selectMonitorControl_Open();
    // The order of these lines gives the value lines their meaning: the luminance, white point and
    // gamma groups read uncalibrated, target, calibrated from top to bottom.
    const QString rowCaptions = captionLines({T::IDS_Uncalibrated(), T::IDS_Target(), T::IDS_Calibrated()});
    StaticText6()->setText(rowCaptions);
    StaticText9()->setText(rowCaptions);
    StaticText10()->setText(rowCaptions);
    StaticText12()->setText(captionLines({T::IDS_Red(), T::IDS_Green(), T::IDS_Blue()}));
    StaticText15()->setText(captionLines({T::IDS_WhitePoint(), T::IDS_FiftyPercentGray()}));

    const QString code = language();
    // Only these two languages get the wide layout. The smaller font and the wider help button are
    // for Russian alone.
    if (code == QLatin1String("RUS") || code == QLatin1String("JPN")) {
        setFixedSize(kWideWidth, height());
        for (QLabel* control :
             {StaticText18(), m_TxtBlackLevel(), m_TxtWhitePointXCtl(), m_TxtPhosphorsXCtl(), m_TxtColorTempDeltaCtl()})
            place(*control, kWideFirstColumn, kWideColumnWidth);
        // Gamma has a single wide column, so it moves with the first column but keeps its width of
        // 98 and ends at 253.
        place(*m_TxtGammaCtl(), kWideFirstColumn, m_TxtGammaCtl()->width());
        for (QLabel* control : {StaticText19(), m_TxtLuminance(), m_TxtWhitePointYCtl(), m_TxtPhosphorsYCtl()})
            place(*control, kWideSecondColumn, kWideColumnWidth);
    }
    // A null display asks for the tracker's current one. The popup is filled by now, so its index
    // can be compared with the current display.
    SetInfo(nullptr);
    m_Help1()->setEnabled(true);
}

void Information::m_selectMonitorControl_Open() { fillDisplayPopup(*m_selectMonitorControl(), m_services.displays); }

void Information::m_selectMonitorControl_Change()
{
    // The popup is built hidden and shown only when SetInfo finds several displays, so changes
    // made while it is first filled end here.
    if (m_selectMonitorControl()->isHidden() || !m_services.displays)
        return;
    // Only this window follows the choice: the current display stays.
    if (InformationGammaPtr display = m_services.displays->at(m_selectMonitorControl()->ListIndex()))
        SetInfo(display);
}

void Information::m_Help1_Action()
{
    if (m_services.displayHelpFile)
        m_services.displayHelpFile(QString::fromLatin1(kHelpPage));
}

bool Information::Event_KeyDown(int, const QString& key) { return ui::builder::ProcessKeyDown(this, key); }

// Sets a fixed pixel size instead of reducing the present one, so repeated calls from SetInfo do
// not shrink the text further.
void Information::FitTextIntoArea(QLabel& label)
{
    if (language() != QLatin1String("RUS"))
        return;
    QFont font = label.font();
    font.setPixelSize(kRussianTextSize);
    label.setFont(font);
}

// A caption and its value columns are fitted together, because labels with different fonts would
// have lines of different height and no longer match row by row.
void Information::fitGroup(std::initializer_list<QLabel*> labels)
{
    for (QLabel* label : labels)
        FitTextIntoArea(*label);
}

// Shows the given display, or the tracker's current one when given is null. Each early return
// leaves the earlier texts standing and emits no infoSet.
void Information::SetInfo(const InformationGammaPtr& given)
{
    if (!m_services.displays)
        return;
    InformationDisplays& displays = *m_services.displays;
    // With a single display the popup is hidden and its index plays no part in the test below.
    const bool several = displays.count() > 1;
    InformationGammaPtr display = given;
    if (!display) {
        // The display picked in the popup stays until the popup and the tracker agree again.
        if (several && m_selectMonitorControl()->ListIndex() != displays.currentIndex())
            return;
        display = displays.trackerCurrent();
    }
    if (!display)
        return;

    QLabel& name = *m_TxtDisplayName();
    name.setText(display->displayName());
    name.move(kNameLeft, name.y());
    // Exactly one of the two is visible: the popup with several displays, the plain name
    // otherwise. The name is set in both cases.
    m_selectMonitorControl()->setVisible(several);
    name.setVisible(!several);
    m_TxtInfoLuminance()->setText(T::IDS_InfoWind_2());

    // Taken once, so that all labels below show the same set of values.
    const InformationTexts values = informationTexts(*display);
    m_TxtLuminance()->setText(values.luminance);
    m_TxtBlackLevel()->setText(values.blackLevel);
    fitGroup({StaticText6(), m_TxtLuminance(), m_TxtBlackLevel()});
    m_TxtWhitePointXCtl()->setText(values.whitePointX);
    m_TxtWhitePointYCtl()->setText(values.whitePointY);
    fitGroup({StaticText9(), m_TxtWhitePointXCtl(), m_TxtWhitePointYCtl()});
    m_TxtPhosphorsXCtl()->setText(values.phosphorsX);
    m_TxtPhosphorsYCtl()->setText(values.phosphorsY);
    fitGroup({StaticText12(), m_TxtPhosphorsXCtl(), m_TxtPhosphorsYCtl()});
    m_TxtColorTempDeltaCtl()->setText(values.colorTempDelta);
    fitGroup({StaticText15(), m_TxtColorTempDeltaCtl()});
    m_TxtGammaCtl()->setText(values.gamma);
    fitGroup({StaticText10(), m_TxtGammaCtl()});
    // The table gives the button a width of 105; the Russian layout needs 150.
    if (language() == QLatin1String("RUS"))
        m_Help1()->resize(kRussianHelpWidth, m_Help1()->height());
    // Comes last, so a receiver finds all the labels already filled.
    emit infoSet();
}

void Information::onPaint(QPainter& g)
{
    // The flag is never cleared here, so the labels are recoloured once, at the first paint during
    // printing, and printing() is not asked again afterwards.
    if (m_services.printing && m_services.printing() && !m_printLook) {
        // Set before the loop: changing the palettes asks for further repaints, and those must not
        // start the recolouring again.
        m_printLook = true;
        // Labels are picked by the start of their names. A new label whose name begins with
        // neither prefix would keep its own colour on the white page.
        for (const ControlTable::Entry& entry : m_controls.entries()) {
            auto* label = qobject_cast<QLabel*>(entry.object);
            if (!label ||
                !(entry.name.startsWith(QLatin1String("m_Txt")) || entry.name.startsWith(QLatin1String("StaticText"))))
                continue;
            label->setAutoFillBackground(false);
            QPalette palette = label->palette();
            // The grey of the label looks is meant for the dark background; on the white fill the
            // text is drawn in black.
            palette.setColor(QPalette::WindowText, Qt::black);
            label->setPalette(palette);
        }
    }
    // Paper stays white, over the base's background and its pixel more: nothing turns the
    // print look back.
    if (m_printLook)
        g.fillRect(rect().adjusted(0, 0, 1, 1), Qt::white);
}

void Information::closeEvent(QCloseEvent* event)
{
    // The callback receives the window itself, so it has to run before the base handler; closing
    // deletes the window, and the reference must not be kept.
    if (m_services.closed)
        m_services.closed(*this);
    HackWindow::closeEvent(event);
}

}  // namespace zentyr::tools
