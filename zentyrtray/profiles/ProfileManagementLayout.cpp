// The profile window's tables: the window record, the 28 controls in creation order and the
// event table, and the control accessors.
#include "zentyrtray/profiles/ProfileManagement.h"

#include "common/texts/DallowStrings.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/PopupMenu.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "platform/process/NamedMutex.h"
#include "zentyrtray/dialogs/UtilityWindow.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace zentyr::tray {
namespace {

using namespace ui::builder;
namespace strings = texts::DallowStrings;

// Describes the profile window as constant tables and builds it from them. One record gives the
// frame, one array the controls and one the events, and the constructor hands all three to the
// builder and keeps the resulting table for the accessors. Control names are the link between the
// tables and the accessors, so a rename has to be made in each place. The controls array is in
// creation order, which differs from the tab order: the association popup has tab 14 but follows
// the delete button with tab 20.
constexpr uint32_t kWhite = 0xFFFFFF;

// The popups' rows, one text with the rows separated by carriage returns.
QString joinedRows(std::initializer_list<QString> rows)
{
    // The rows "A", "B" and "C" become "A\rB\rC", with no separator at the end. A row's text must
    // not contain a carriage return itself, or it would read as two rows.
    QStringList list(rows);
    return list.join(QLatin1Char('\r'));
}
// The control table stores the address of this function and not its result, because a constexpr
// array cannot hold texts that are fetched at run time. The same goes for the other row functions.
QString typeFilterRows()
{
    return joinedRows({strings::kAllProfiles(), strings::kDisplayProfilesOnly(), strings::kPrinterProfilesOnly(),
                       strings::kTabletProfilesOnly()});
}
QString domainFilterRows()
{
    // The join keeps the order given here, so the list position is the row's index: 0 for all
    // domains, 1 for system, 2 for local and 3 for user. Inserting a row in the middle shifts the
    // indices after it.
    return joinedRows(
        {strings::kDomainsAll(), strings::kDomainSystem(), strings::kDomainLocal(), strings::kDomainUser()});
}
QString creatorFilterRows()
{
    // Row 0 is the unrestricted choice, as in the other popups' texts, so a new row is least
    // disruptive at the end.
    return joinedRows({strings::kAny(), strings::kOrvantaOnly(), strings::kNonOrvantaOnly()});
}
QString associationRows() { return joinedRows({strings::kAllDisplayProfiles(), strings::kOnlyThisDisplayProfiles()}); }

// Shared start for the window's labels: white text with no background of its own, so the dark
// window fill shows through. It sets no caption; each use in the table chains its own, and adds
// wrapping where the text may need several lines. Being constexpr, it can be used inside the
// constant control table.
constexpr ControlSpec whiteLabel(const char* name, Place place, int tabOrder, FontSpec font, Align align)
{
    return control(name, kind::Label, place).tab(tabOrder).withFont(font).aligned(align).textIn(kWhite).seeThrough();
}
// The caption is a key into the text tables and not the words to show, so passing plain text here
// would not name an entry. The result can still be refined by the caller, as the export button
// does when it adds hidden().
constexpr ControlSpec button(const char* name, Place place, int tabOrder, const char* caption)
{
    return control(name, kind::PushButton, place).tab(tabOrder).withText(key(caption)).anchoredTo(0);
}

// One column, rows of 24 that are never dragged, a selection that may be cleared, no horizontal
// scroll bar and a vertical one only when needed (the row height is the window's kRowHeight).
constexpr Property kListProperties[] = {
    {"selectionMode", int(QAbstractItemView::SingleSelection)},
    {"horizontalScrollBarPolicy", int(Qt::ScrollBarAlwaysOff)},
    {"verticalScrollBarPolicy", int(Qt::ScrollBarAsNeeded)},
    {"dragEnabled", false},
    {"uniformItemSizes", true},
};
// Turns off the clear button that QLineEdit can draw inside the field.
constexpr Property kNameFieldProperties[] = {{"clearButtonEnabled", false}};

// The height decides which controls can be seen. The close button ends at 544 + 20 = 564 and fits
// within 592, while the type, creator, domain and name filters start between 659 and 743 and so
// lie below the bottom edge, though they are still created, bound and reachable through their
// accessors. Across, the right-hand buttons end at 738 + 245 = 983, in line with the information
// text at 476 + 507. The caption given here is replaced by DoUpdateTitle when the window opens.
constexpr WindowSpec kWindowSpec = window(1000, 592)
                                       .framed(Frame::MovableModal)
                                       .boxes(true, false, false, false)
                                       .titled(key("DallowStrings.kProfileManagement"))
                                       .placed(Placement::MainScreenCentre)
                                       .backIn(0x2D2D2D)
                                       .compositing(true);

// In creation order; tab order values with their gaps.
constexpr ControlSpec kControls[] = {
    button("FinishedButton", {864, 544, 119, 20}, 0, "DallowStrings.kDallowClose"),
    control("ProfilesListBox", kind::ListBox, {20, 123, 435, 320})
        .tab(1)
        .withFont({"System", 12})
        .with(kListProperties),
    control("IconCanvas", kind::Canvas, {20, 14, 64, 64}).tab(2).seeThrough().noFocus().showing("ZentyrCUtilityIcon"),
    whiteLabel("PromptText", {96, 14, 884, 71}, 3, {"System", 14}, Align::Left)
        .wrapped()
        .withText(key("DallowStrings.kProfileManagerPrompt")),
    whiteLabel("TypeFilterLabel", {384, 659, 181, 20}, 4, {"System", 14}, Align::Right)
        .withText(key("DallowStrings.kShow")),
    control("TypeFilterPopup", kind::PopupMenu, {575, 659, 172, 20}).tab(5).rows(text(&typeFilterRows), 1),
    control("NameFilterField", kind::TextField, {576, 743, 172, 20})
        .tab(6)
        .withFont({"System", 12})
        .aligned(Align::Left)
        .textIn(0x000000)
        .backIn(kWhite)
        .with(kNameFieldProperties),
    whiteLabel("NameFilterLabel", {376, 742, 191, 20}, 7, {"System", 12}, Align::Right)
        .withText(key("DallowStrings.kName")),
    control("DomainFilterPopup", kind::PopupMenu, {576, 717, 172, 20})
        .tab(8)
        .withFont({"System", 12})
        .rows(text(&domainFilterRows), 0),
    whiteLabel("DomainFilterLabel", {384, 716, 183, 20}, 9, {"System", 12}, Align::Right)
        .withText(key("DallowStrings.kDomain")),
    control("CreatorFilterPopup", kind::PopupMenu, {576, 688, 172, 20})
        .tab(10)
        .withFont({"System", 12})
        .rows(text(&creatorFilterRows), 0),
    whiteLabel("CreatorFilterLabel", {376, 687, 192, 20}, 11, {"System", 12}, Align::Right)
        .withText(key("DallowStrings.kCreator")),
    whiteLabel("TypeFilterLabel1", {20, 91, 427, 20}, 12, {"System", 14}, Align::Centre)
        .withText(key("DallowStrings.kDisplayProfilesHeader")),
    whiteLabel("TypeFilterLabel2", {9, 496, 77, 20}, 13, {"System", 14, true}, Align::Right)
        .withText(key("DallowStrings.kShow")),
    whiteLabel("InfoLabel", {476, 97, 507, 20}, 16, {"System", 14}, Align::Centre)
        .withText(key("DallowStrings.kProfileInformation")),
    whiteLabel("InfoText", {476, 132, 507, 194}, 18, {"System", 12}, Align::Left).wrapped().withText(literal("")),
    button("RenameButton", {476, 386, 245, 20}, 19, "DallowStrings.kRename"),
    button("DeleteButton", {738, 386, 245, 20}, 20, "DallowStrings.kDelete"),
    control("AssociatedWithDisplayFilterPopup", kind::PopupMenu, {96, 496, 335, 20})
        .tab(14)
        .rows(text(&associationRows), 0),
    whiteLabel("FullPathName", {20, 453, 411, 38}, 22, {"System", 12}, Align::Left).wrapped().withText(literal("")),
    whiteLabel("BoldLabel", {96, 530, 405, 20}, 23, {"System", 13, true}, Align::Left)
        .withText(key("DallowStrings.kBoldCurrentDisplayProfile")),
    button("SetButton", {476, 353, 245, 20}, 24, "DallowStrings.kSetAsDisplayProfile"),
    whiteLabel("ItalicLabel", {96, 552, 588, 20}, 25, {"System", 13, false, true}, Align::Left)
        .withText(key("DallowStrings.kItalicRLSProfile")),
    whiteLabel("TypeFilterLabel21", {9, 530, 77, 20}, 26, {"System", 14, true}, Align::Right)
        .withText(key("DallowStrings.kKey")),
    button("ShowOnDiskButton", {738, 353, 245, 20}, 27, "DallowStrings.kShowOnDisk"),
    button("DuplicateButton", {476, 419, 245, 20}, 28, "DallowStrings.kDuplicate"),
    button("RefreshButton", {476, 496, 245, 20}, 29, "DallowStrings.kRefreshList"),
    button("ExportButton", {738, 419, 245, 20}, 30, "DallowStrings.kExport").hidden(),
};

using W = ProfileManagement;
// Ties each event to a member function by the control's name, which has to match its entry in the
// control table exactly. Keys are bound twice, on the list and on the window, and both go through
// Event_KeyDownAt, which drops the first argument and calls Event_KeyDown, so a key acts the same
// wherever the focus is.
constexpr Binding<W> kBindings[] = {
    on("FinishedButton", Event::Action, &W::FinishedButton_Action),
    on("ProfilesListBox", Event::Change, &W::ProfilesListBox_Change),
    on("ProfilesListBox", Event::MouseEnter, &W::ProfilesListBox_MouseEnter),
    on("ProfilesListBox", Event::MouseExit, &W::ProfilesListBox_MouseExit),
    on("TypeFilterPopup", Event::Change, &W::TypeFilterPopup_Change),
    on("NameFilterField", Event::TextChange, &W::NameFilterField_TextChange),
    on("DomainFilterPopup", Event::Change, &W::DomainFilterPopup_Change),
    on("CreatorFilterPopup", Event::Change, &W::CreatorFilterPopup_Change),
    on("RenameButton", Event::Action, &W::RenameButton_Action),
    on("DeleteButton", Event::Action, &W::DeleteButton_Action),
    on("AssociatedWithDisplayFilterPopup", Event::Change, &W::AssociatedWithDisplayFilterPopup_Change),
    on("SetButton", Event::Action, &W::SetButton_Action),
    on("ShowOnDiskButton", Event::Action, &W::ShowOnDiskButton_Action),
    on("DuplicateButton", Event::Action, &W::DuplicateButton_Action),
    on("RefreshButton", Event::Action, &W::RefreshButton_Action),
    on("ExportButton", Event::Action, &W::ExportButton_Action),
    // The window's keys, also while the list has the focus (it would take letters for its search).
    on("ProfilesListBox", Event::KeyDown, &W::Event_KeyDownAt),
    on(kWindow, Event::KeyDown, &W::Event_KeyDownAt),
};
// Initialised with the program's other namespace-scope objects and not when a window is made. It
// is given the same tables as the constructor's build call, so a change to a table reaches both.
// The tables have static storage, so the address passed here stays valid.
const DeclareWindow kDeclared{declare("tray.ProfileManagement", &kWindowSpec, {kControls}, kBindings)};

}  // namespace

ProfileManagement::ProfileManagement(ProfileManagementServices services, QWidget* parent)
    : QDialog(parent), m_services(std::move(services))
{
    // Reads the build context from m_services because the parameter has already been moved from.
    // Handlers may run during this call, before m_controls is assigned, so they cannot depend on
    // that member.
    m_controls = build(*this, m_services.build, kWindowSpec, {kControls}, kBindings);
    // Comes after the build, since the list box does not exist until then.
    installListView();
}

// One accessor for each of the 28 controls. The widget type has to agree with the kind in the
// table: Label with QLabel, PushButton with QPushButton, ListBox with QListWidget, TextField with
// QLineEdit, and Canvas and PopupMenu with the builder's own classes. A new control needs a table
// entry, a line here and a declaration in the class.
ZENTYR_CONTROL_OF(ProfileManagement, QPushButton, FinishedButton)
ZENTYR_CONTROL_OF(ProfileManagement, QListWidget, ProfilesListBox)
ZENTYR_CONTROL_OF(ProfileManagement, Canvas, IconCanvas)
ZENTYR_CONTROL_OF(ProfileManagement, QLabel, PromptText)
ZENTYR_CONTROL_OF(ProfileManagement, QLabel, TypeFilterLabel)
ZENTYR_CONTROL_OF(ProfileManagement, PopupMenu, TypeFilterPopup)
ZENTYR_CONTROL_OF(ProfileManagement, QLineEdit, NameFilterField)
ZENTYR_CONTROL_OF(ProfileManagement, QLabel, NameFilterLabel)
ZENTYR_CONTROL_OF(ProfileManagement, PopupMenu, DomainFilterPopup)
ZENTYR_CONTROL_OF(ProfileManagement, QLabel, DomainFilterLabel)
ZENTYR_CONTROL_OF(ProfileManagement, PopupMenu, CreatorFilterPopup)
ZENTYR_CONTROL_OF(ProfileManagement, QLabel, CreatorFilterLabel)
ZENTYR_CONTROL_OF(ProfileManagement, QLabel, TypeFilterLabel1)
ZENTYR_CONTROL_OF(ProfileManagement, QLabel, TypeFilterLabel2)
ZENTYR_CONTROL_OF(ProfileManagement, QLabel, InfoLabel)
ZENTYR_CONTROL_OF(ProfileManagement, QLabel, InfoText)
ZENTYR_CONTROL_OF(ProfileManagement, QPushButton, RenameButton)
ZENTYR_CONTROL_OF(ProfileManagement, QPushButton, DeleteButton)
ZENTYR_CONTROL_OF(ProfileManagement, PopupMenu, AssociatedWithDisplayFilterPopup)
ZENTYR_CONTROL_OF(ProfileManagement, QLabel, FullPathName)
ZENTYR_CONTROL_OF(ProfileManagement, QLabel, BoldLabel)
ZENTYR_CONTROL_OF(ProfileManagement, QPushButton, SetButton)
ZENTYR_CONTROL_OF(ProfileManagement, QLabel, ItalicLabel)
ZENTYR_CONTROL_OF(ProfileManagement, QLabel, TypeFilterLabel21)
ZENTYR_CONTROL_OF(ProfileManagement, QPushButton, ShowOnDiskButton)
ZENTYR_CONTROL_OF(ProfileManagement, QPushButton, DuplicateButton)
ZENTYR_CONTROL_OF(ProfileManagement, QPushButton, RefreshButton)
ZENTYR_CONTROL_OF(ProfileManagement, QPushButton, ExportButton)

}  // namespace zentyr::tray
