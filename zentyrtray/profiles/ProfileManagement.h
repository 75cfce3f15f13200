#pragma once
// The profile management window: the installed RGB display profiles with their flags, the
// display's current profile in bold and room-light set members in italic, filters, and the
// screen the window stands on, followed from drag to drag. The window holds the named mutex
// "ProfileManagement" while it is open, which the calibration program tests at its start.
//
// The code lies in files by concern: this class's state, opening and closing
// (ProfileManagement.cpp), its tables (ProfileManagementLayout.cpp), the list
// (ProfileList.cpp), the screen tracking (ScreenTracking.cpp) and the list's drawing,
// selection and actions (ProfileListView.cpp).
#include "common/ui/DialogContext.h"
#include "common/ui/WindowMovedTimer.h"
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/ControlTable.h"
#include "zentyrtray/core/ProfileTexts.h"
#include "zentyrtray/profiles/DisplayProfilePlugin.h"

#include <QColor>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPainter;
class QPushButton;

namespace zentyr::process {
class NamedMutex;
}
namespace zentyr::ui::builder {
class Canvas;
class PopupMenu;
}  // namespace zentyr::ui::builder

namespace zentyr::tray {

class UtilityApp;

// The bits of a row's flag word (the tag of its cell).
namespace row_flags {
inline constexpr uint32_t kHasLUT = 1;
inline constexpr uint32_t kOrvanta = 2;
inline constexpr uint32_t kCurrentDisplayProfile = 4;
inline constexpr uint32_t kRLS = 8;
inline constexpr uint32_t kHighlightedSet = 16;
inline constexpr uint32_t kProtected = 32;
inline constexpr uint32_t kCrossPlatform = 64;
inline constexpr uint32_t kZentyrTuned = 128;
inline constexpr uint32_t k3DLut = 256;
}  // namespace row_flags

// The domain codes of UtilityApp.DoGetSystemProfilesFolder.
inline constexpr int64_t kSystemDomain = -32766;
inline constexpr int64_t kLocalDomain = -32765;
inline constexpr int64_t kUserDomain = -32763;

struct ProfileManagementServices {
    UtilityApp* app = nullptr;
    DisplayProfilePlugin* panovex = nullptr;
    ui::builder::BuildContext build;
    ui::MouseButtonState mouseButtons;  ///< the window-moved timer's button state
    /// The computer's model text (/sys/class/dmi/id/product_name); empty when unknown.
    std::function<QString()> computerModel;
    /// UtilityApp.AllowEventsFor (ticks of 1/60 s); no wait without one.
    std::function<void(int64_t ticks)> allowEventsFor;
    /// The move to the user's Trash; QFile::moveToTrash without one.
    std::function<bool(const QString& file)> moveToTrash;
    /// The bus of the file manager; empty for the session bus.
    QString fileManagerBus;
};

// The model text the program hands in: the first line of the DMI product name.
QString computerModelFromDmi();

// ICCSupport.ICC_BuildProfileList: appends the plug-in's paths (the display's associated ones or
// all installed ones) to files, under the wait cursor.
void ICC_BuildProfileList(DisplayProfilePlugin& panovex, QStringList& files, bool associated, uint32_t displayId);

class ProfileManagement : public QDialog, public ui::WindowMovedReceiver {
    Q_OBJECT
public:
    static constexpr int kWindowMovedPeriodMs = 50;
    static constexpr int kRowHeight = 24;

    explicit ProfileManagement(ProfileManagementServices services, QWidget* parent = nullptr);
    ~ProfileManagement() override;

    // Control accessors.
    QPushButton* FinishedButton() const;
    QListWidget* ProfilesListBox() const;
    ui::builder::Canvas* IconCanvas() const;
    QLabel* PromptText() const;
    QLabel* TypeFilterLabel() const;
    ui::builder::PopupMenu* TypeFilterPopup() const;
    QLineEdit* NameFilterField() const;
    QLabel* NameFilterLabel() const;
    ui::builder::PopupMenu* DomainFilterPopup() const;
    QLabel* DomainFilterLabel() const;
    ui::builder::PopupMenu* CreatorFilterPopup() const;
    QLabel* CreatorFilterLabel() const;
    QLabel* TypeFilterLabel1() const;
    QLabel* TypeFilterLabel2() const;
    QLabel* InfoLabel() const;
    QLabel* InfoText() const;
    QPushButton* RenameButton() const;
    QPushButton* DeleteButton() const;
    ui::builder::PopupMenu* AssociatedWithDisplayFilterPopup() const;
    QLabel* FullPathName() const;
    QLabel* BoldLabel() const;
    QPushButton* SetButton() const;
    QLabel* ItalicLabel() const;
    QLabel* TypeFilterLabel21() const;
    QPushButton* ShowOnDiskButton() const;
    QPushButton* DuplicateButton() const;
    QPushButton* RefreshButton() const;
    QPushButton* ExportButton() const;
    const ui::builder::ControlTable& controls() const { return m_controls; }

    // Opening and closing, title and paint.
    void Event_Open();
    void Event_Close();
    void Event_Paint(QPainter& g);
    void Event_ScaleFactorChanged();
    void DoUpdateTitle();
    void DoUpdatePrompt();
    void FinishedButton_Action();
    // Opens the window and, unless it hid itself, runs it modally.
    void showModal();

    // The list.
    void DoFillProfilesList();
    // The info text, buttons and selection once the list is filled; a row that says so when empty.
    void ShowFilledList(bool hasRows);
    bool HasProfileFolderItems() const { return !fProfileFolderItems.isEmpty(); }
    // The file of a row; std::out_of_range outside the rows with a file.
    QString DoGetProfileFolderItemFromList(int64_t index) const;
    void InvalidateCurrentProfileList();
    void DoClearFileListDisplay();
    bool IsProtectedProfile(const QString& file) const;
    uint32_t rowFlags(int row) const;
    void TypeFilterPopup_Change();
    void NameFilterField_TextChange();
    void DomainFilterPopup_Change();
    void CreatorFilterPopup_Change();
    void AssociatedWithDisplayFilterPopup_Change();
    void RefreshButton_Action();

    // The list's drawing, hover, selection and keys.
    // Fills the cell (0, 0, cell) with the row's colour; rows past the last are striped.
    bool ProfilesListBox_CellBackgroundPaint(QPainter& g, int64_t row, int64_t column, QSize cell);
    QColor rowColour(int64_t row) const;
    bool ProfilesListBox_CompareRows(int64_t row1, int64_t row2, int64_t column, int64_t& result);
    bool ProfilesListBox_SortColumn(int64_t column);
    bool ProfilesListBox_HeaderPressed(int64_t column);
    bool Event_KeyDown(const QString& key);
    bool Event_KeyDownAt(int, const QString& key) { return Event_KeyDown(key); }
    QString GetNumProfilesText() const;
    void UpdateButtons();
    void SelectNextItem();
    void SelectPreviousItem();
    void DoToggleSpecialKeysLegend();
    void ProfilesListBox_Change();
    void ProfilesListBox_MouseEnter();
    void ProfilesListBox_MouseExit();
    void ProfilesListBox_MouseMove(int x, int y);
    void RenameButton_Action();
    void DeleteButton_Action();
    void SetButton_Action();
    void ShowOnDiskButton_Action();
    void DuplicateButton_Action();
    void ExportButton_Action();
    void DeSelect();
    void SetButtonsVisible(bool visible);
    void SetButtonsEnabled(bool enabled);
    void ShowNumProfiles();
    void DoClearMouseListTracking();
    void RefreshUIFromSelection();

    // The display profile and room-light sets.
    void DoSwitchProfileToSelection();
    void FlagAndHighlightRLSProfileSet(int64_t row);
    void FlagAndClearRLSProfileSet();
    void RescrollToDisplayProfile(bool animate);
    void UpdateDisplayProfileIndex();

    // Renaming, duplicating, deleting, showing.
    void DoRenameSelection();
    void DoDuplicateSelection();
    bool SaveRenamedProfile(QString& file, OpenedProfile& profile, const QString& newName, bool allowReplace,
                            bool& replaced);
    void DoDeleteSelection();
    bool DeleteToTrash(const QString& file);
    // A notice from the colour manager (profileFileRemoved), when there is one.
    void tellIfColordUntold(const QString& notice);
    void DoShowOnDisk();
    void DoExport();

    // Screen tracking.
    void Event_Moved();
    void DoWindowsWindowMovedMouseUp() override;
    void DoMoved();
    bool DoFindMyScreen(bool isOpening, bool refreshList);
    bool InScreenCompletely(int64_t screenIndex) const;
    bool InScreenToLeftPartial(int64_t& screenIndex) const;
    bool InScreenToRightPartial(int64_t& screenIndex) const;
    void DoCenterOnScreen(int64_t screenIndex);
    void DoFixDisplayName();
    QString DoGetDisplayProfileFolderItem(const QString& displayName, int64_t displayHandle, int64_t screenIndex);
    // The ICC bytes of the colour space of the display that shows the window; empty for none.
    QByteArray DoGetNSColorSpaceForWindow(const QWidget* window);
    ui::WindowMovedTimer* fWindowMovedTimer() const { return m_windowMovedTimer; }

    // The fields the operations read and write (a file is its absolute path, empty for none).
    uint32_t fDisplayID = 0;
    QString fDisplayName;
    QString fDisplayNameUser;
    std::unique_ptr<OpenedProfile> fDisplayProfile;
    QByteArray fDisplayProfileColorSpace;
    QString fDisplayProfileFolderItem;
    int64_t fDisplayProfileIndex = -1;
    bool fHas3DLut = false;
    bool fHasLUT = false;
    bool fIsCrossPlatformProfile = false;
    bool fIsCurrentDisplayProfile = false;
    bool fIsOrvantaProfile = false;
    bool fIsProtectedProfile = false;
    bool fIsRLSProfile = false;
    bool fIsZentyrTunedProfile = false;
    QString fLastDisplayProfileFolderItem;
    int64_t fLastIndex = 0;
    int64_t fLastLeft = 0;
    int64_t fLastMouseListIndex = 0;
    int64_t fLastMouseListX = 0;
    int64_t fLastMouseListY = 0;
    int64_t fLastProfileIndex = 0;
    int64_t fLastScreenHeight = 0;
    int64_t fLastScreenLeft = 0;
    int64_t fLastScreenTop = 0;
    int64_t fLastScreenWidth = 0;
    QString fLastSelectedProfileName;
    int64_t fLastTop = 0;
    QString fMBSDisplayName;
    int64_t fMBSHMonitor = 0;
    bool fMouseTrackingList = false;
    std::unique_ptr<process::NamedMutex> fMutexPM;
    bool fMutexPMEntered = false;
    int64_t fMyScreen = 0;
    int64_t fNumScreens = 0;
    QString fOSXLocalProfilesFolder;
    QString fOSXSystemProfilesFolder;
    QString fOSXUserProfilesFolder;
    QStringList fProfileFolderItems;
    bool fRLSSelected = false;
    QString fRLSSelectedBaseExtension;
    QString fRLSSelectedBaseName;
    bool fRLSSelectedContainsDisplayProfile = false;
    std::vector<int64_t> fRLSSelectedIndices = std::vector<int64_t>(4, 0);
    bool fShow3DLutProfiles = false;
    bool fShowCrossPlatformProfiles = false;
    bool fShowDisplayProfileName = false;
    bool fShowFullPathNames = false;
    bool fShowNoCalibrationLUTProfiles = false;
    bool fShowProtectedProfiles = false;
    bool fShowScreenNumber = false;
    bool fSpecialKeysLegendVisible = false;
    float m_currentScaleFactor = 1.0f;
    float m_lastScaleFactor = 1.0f;
    float m_MainScreenScaleFactor = 1.0f;

    // The name of the window's own colour space's profile (X11 and Wayland keep none, so it is
    // empty) and how often the screen tracking asked to replace that colour space.
    QString windowColorSpaceName() const { return {}; }
    int colorSpaceReplacements() const { return m_colorSpaceReplacements; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // Among the children: the window's and its controls' Open handlers run inside the build,
    // before its table is handed back.
    ui::builder::ControlLookup controlLookup(const ui::builder::ControlTable&) const
    {
        return ui::builder::ControlLookup::amongChildren(*this);
    }
    UtilityApp& app() const { return *m_services.app; }
    DisplayProfilePlugin& panovex() const { return *m_services.panovex; }
    struct SelectedProfile {
        int row;
        QString file;
        std::unique_ptr<OpenedProfile> profile;
        QString name;
        QString offeredName;  ///< the reply a rename or duplicate offers
    };
    // The name a row shows: the profile's own, or its file's name when it has none.
    static QString listedName(const OpenedProfile& profile);
    // The name of the window's display in the title: displays of one model share fDisplayName,
    // the user's name for each tells them apart.
    QString titleDisplayName() const;
    void showNoProfileSelected();
    // No row highlighted and the actions off, as after a fill; before rows go, so that the list
    // does not hand the selection on to a neighbour behind the panel's back.
    void leaveNoRowSelected();
    // The selected row's file opened, with its name; nothing when any of it is missing.
    std::optional<SelectedProfile> takeSelection();
    // A reply that makes no file name is refused with a word: true then.
    bool refusedName(const QString& reply);
    int selectedRow() const;
    void setRowFlags(int row, uint32_t flags);
    void installListView();
    // The display's names and id for fDisplayProfileFolderItem, then DoFixDisplayName.
    void refreshDisplayNames();
    // The display a switch gives the selected profile to; none stops the switch.
    std::optional<uint32_t> switchTarget();
    void addRow(const QString& text, uint32_t flags, bool bold, bool italic);
    void insertRow(int index, const QString& text, uint32_t flags, bool bold, bool italic);
    QRect windowRect() const;
    void setWindowTopLeft(int64_t top, int64_t left);
    void replaceWindowColorSpace();

    ProfileManagementServices m_services;
    ui::builder::ControlTable m_controls;
    ui::WindowMovedTimer* m_windowMovedTimer = nullptr;
    int m_colorSpaceReplacements = 0;
    // The screens' rectangles as the screen tracking last saw them.
    QList<QRect> m_screensSeen;
    // The prompt without its line for more than one screen, which follows the screens.
    QString m_promptAlone;
};

}  // namespace zentyr::tray
