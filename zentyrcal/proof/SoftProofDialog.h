#pragma once
// The device preview window: a list of the user's images, one of them shown in a canvas as the
// current display or a chosen output device would reproduce it, with a magnifier, hand and
// magnifier tools, working-space and intent choices, a gamut warning and a full-screen view.
//
// This header is the class: its frame, its properties at their starting values, its window
// events, its methods in the order of its method table and the handlers its controls are bound
// to. The controls themselves are tables (SoftProofDialogLayout.cpp); the behaviour lives in
// files of its own beside this one. Every method is overridable, so tests can stand in for one.
#include "common/base/AppFolders.h"
#include "common/ui/builder/ControlAccess.h"
#include "zentyrcal/proof/ColourHandles.h"
#include "zentyrcal/proof/SoftProofHost.h"
#include "zentyrcal/proof/SoftProofItemRecord.h"
#include "zentyrcal/proof/SoftProofServices.h"
#include "zentyrcal/proof/canvas/CanvasGeometry.h"
#include "zentyrcal/proof/import/ImportFrame.h"
#include "zentyrcal/proof/import/ImportProgress.h"
#include "zentyrcal/proof/import/JpegImport.h"
#include "zentyrcal/proof/import/PngImport.h"
#include "zentyrcal/proof/import/SystemDecodeWorker.h"

#include "common/ui/WindowMovedTimer.h"
#include "common/ui/builder/ControlTable.h"

#include <QByteArray>
#include <QColor>
#include <QColorSpace>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMimeData;
class QPainter;
class QProgressBar;
class QPushButton;
class QTimer;

namespace zentyr::ui {
class BetterLookingButton;
class VektToolButton;
}  // namespace zentyr::ui
namespace zentyr::ui::builder {
class BevelButton;
class Canvas;
class PopupMenu;
class RectangleShape;
}  // namespace zentyr::ui::builder

namespace zentyr::proof {

class MagnifierCanvas;
class ShiftKeyTimer;
class SoftProofCanvas;
class SoftProofListbox;

class SoftProofDialog : public QWidget,
                        public import::ImportProgress,
                        public ui::WindowMovedReceiver,
                        public ViewOwner {
    Q_OBJECT
public:
    // Builds the frame and the 62 controls; a control that cannot be made ends the construction
    // with its failure (std::runtime_error). The image folder is the one DoInitialLoad lists.
    explicit SoftProofDialog(QString imageFolder = {}, SoftProofServices services = {}, QWidget* parent = nullptr);
    ~SoftProofDialog() override;

    /// The image files listed by DoInitialLoad, by name.
    const QStringList& images() const { return m_images; }
    const SoftProofServices& services() const { return m_services; }
    const ui::builder::ControlTable& controls() const { return m_controls; }

    // Whether the class handles the named framework event (its nine window events).
    static bool IsEventImplemented(const QString& eventName);

    // Window events.
    virtual void Event_Activate();
    virtual void Event_Close();
    virtual bool Event_KeyDown(const QString& key);
    virtual void Event_MouseMove(int64_t x, int64_t y);
    virtual bool Event_MouseWheel(int64_t x, int64_t y, int64_t deltaX, int64_t deltaY);
    virtual void Event_Moved();
    virtual void Event_Open();
    virtual void Event_Paint(QPainter& g, const QList<QRect>& areas);
    virtual void Event_ScaleFactorChanged();

    // The method table, in its order.
    virtual void AddFileToRecordArray(const QString& file);
    virtual void AddFolderItem(const QString& item);
    virtual void AddFolderToRecordArray(const QString& folder);
    virtual void DeSelect();
    virtual void DoCenterOnScreen(int64_t screen);
    virtual void DoClear();
    virtual void DoClearFileListDisplay();
    virtual void DoClearMouseListTracking();
    virtual void DoColorSettings();
    virtual void DoDragAndDrop(const QMimeData& item);
    virtual void DoExtraTestFixForMenuBar(int64_t screen);
    virtual void DoFillProfilesPopup();
    virtual void DoFillWorkingSpacePopup();
    virtual void DoFilterFileList(const QString& text);
    virtual bool DoFindMyScreen(bool flag);
    virtual void DoFinished();
    virtual void DoFreeImageCrop();
    virtual void DoFullScreen();
    virtual base::Folder DoGetDisplayProfileFolderItem(const QString& displayName, int64_t monitorHandle,
                                                       int64_t screenIndex);
    virtual void DoInitialLoad();
    virtual bool DoLoadFromDefaultPath();
    virtual void DoLoadImageCrop();
    virtual void DoMakePictureUsingDisplayProfile(QImage& source, const QByteArray& embeddedProfile, QImage& result,
                                                  int64_t& elapsedTicks, bool flag1, bool flag2,
                                                  ProfileRef displayProfile, ProfileRef deviceProfile);
    virtual void DoMakePictureUsingProofingTransform(QImage& source, const QByteArray& embeddedProfile, QImage& result,
                                                     int64_t& elapsedTicks, bool flag1, bool flag2,
                                                     ProfileRef displayProfile, ProfileRef deviceProfile);
    virtual TransformRef DoMakeTransform(ProfileRef source, ProfileRef destination);
    virtual void DoMovedEvent();
    virtual void DoPromptAddListContent();
    virtual void DoPromptAddListFiles();
    virtual void DoPromptAddListFolder();
    virtual void DoRefreshPreview();
    virtual void DoResizeForLargerHeight();
    virtual void DoResizeForSmallerHeight();
    virtual void DoSaveImageCrop();
    virtual void DoSelectLastImage();
    virtual void DoSetFileListDisplay(int64_t count);
    virtual void DoSetupInitialScaling(int64_t width, int64_t height, bool restoreCrop);
    virtual void DoTestProfile(ProfileRef profile, bool& isScanner, bool& isDisplay, bool& isTablet, bool& isPrinter,
                               bool& isDeviceLink, bool& isAbstract, bool& isColorSpace, bool& isNamedColor,
                               bool& isOrvantaProfile, bool& isOrvantaTagged, bool& hasVcgt);
    virtual bool DoTestScreenSizes(int64_t& smallestHeight, int64_t& smallestWidth);
    virtual void DoUpdatePreview();
    virtual void DoUpdateSoftProofAndPreview();
    virtual void DoUpdateTitle();
    void DoWindowsWindowMovedMouseUp() override;  // the move timer's call (fWindowMovedTimer)
    virtual QString GetNameFromDesc(ProfileRef profile);
    virtual QString GetNumImagesText();
    virtual bool HasImageFolderItems();
    virtual bool HasSelection();
    virtual bool InScreenCompletely(int64_t screen);
    virtual bool InScreenToLeftPartial(int64_t& screen);
    virtual bool InScreenToRightPartial(int64_t& screen);
    virtual bool IsCropped();
    virtual bool IsDisplayProfile();
    virtual bool isHandTool();
    virtual bool IsMagnifierTool();
    virtual bool IsMagnifyLarge();
    virtual bool IsMagnifySmall();
    virtual bool IsPrinterProfile();
    virtual QImage PictureToDraw();
    virtual import::LargeImage* PictureToDrawMBS();
    void ProgressHide() override;
    bool ProgressIncrementBy(int64_t n) override;
    void ProgressSetMax(int64_t maximum, int64_t step, int64_t cancelStep) override;
    void ProgressShow() override;
    // A HEIC or RAW is decoded on a worker: the rest of the load follows once its result is in,
    // while the window turns meanwhile; selecting again supersedes a decode still running.
    virtual void RefreshUIFromSelection(bool flag);
    // A HEIC's or RAW's decode is still running.
    bool isDecoding() const { return m_coreImageDecode.pending(); }
    virtual void ResetSkippedFiles();
    virtual void SelectNextItem();
    virtual void SelectPreviousItem();
    virtual void SetMagnifyCursor(bool zoomIn);
    void SetPreviewVisibility(bool visible, bool refresh) override;
    virtual void ShowFullscreenButton(bool visible);
    virtual void ShowImageControls(bool visible);
    virtual void ShowNumImages();
    virtual void UpdateImageName();
    virtual void UpdateScaleFactor(double scaleX, double zoomScale);
    virtual void UpdateToolCluster(QAbstractButton& button);
    virtual void WarnAllSkippedFiles();
    virtual void WarnUnsupportedImages(int64_t count, const QString& formatName);
    virtual void ShowMagnifier(bool show);  // no magnifier follows the pointer

    // The view fields as the canvas's geometry works on them (SoftProofDialogView.cpp).
    ViewWindow viewWindow() const override;
    void setViewWindow(const ViewWindow& window) override;

    // The controls' handlers (control, underscore, event), in creation order. Each takes the
    // control's array index (-1: a single control); a label's MouseDown answers true when the
    // click is handled.
    virtual void SourceButton_Action();
    virtual bool FileListBox_CellBackgroundPaint(QPainter& g, int64_t row, int64_t column);
    virtual void FileListBox_Open();
    virtual void FileListBox_Change();
    virtual void FileListBox_MouseMove(int index, int x, int y);
    virtual void FileListBox_MouseExit();
    virtual void FileListBox_MouseEnter();
    virtual void MagnifierButton_Action();
    virtual void HandButton_Action();
    virtual void ShiftTimer_KeyDown();
    virtual void ShiftTimer_KeyUp();
    virtual void ShiftTimer_KeyTempHandToolUp();
    virtual void ShiftTimer_KeyTempHandToolDown();
    virtual void EmptyRect_DropObject(const QMimeData& item, int64_t action);
    virtual void EmptyRect_Open();
    virtual void ResetCropButton_Action();
    virtual void ClearButton_Action();
    virtual void SampleSizePopup_Change();
    virtual void ProfilesPopup_Change();
    virtual void IntentPopup_Change();
    virtual void BlackPointBox_Action();
    virtual bool BlackPointLabel_MouseDown(int index, int x, int y);
    virtual void SimulatePaperColorBox_Action();
    virtual bool SimulatePaperColorLabel_MouseDown(int index, int x, int y);
    virtual void SimulateBlackInkBox_Action();
    virtual bool SimulateBlackInkLabel_MouseDown(int index, int x, int y);
    virtual void PreviewBox_Action();
    virtual bool PreviewLabel_MouseDown(int index, int x, int y);
    virtual void TypeFilterPopup_Change();
    virtual void NameFilterField_TextChange();
    virtual void DomainFilterPopup_Change();
    virtual void CreatorFilterPopup_Change();
    virtual bool GamutWarningLabel_MouseDown(int index, int x, int y);
    virtual void GamutWarningBox_Action();
    virtual void WorkingSpacePopup_Change();
    virtual void ProofingIntentPopup_Change();
    virtual bool WorkingSpaceConversionLabel_MouseDown(int index, int x, int y);
    virtual bool WarnConversionLabel_MouseDown(int index, int x, int y);
    virtual bool WarnAssignLabel_MouseDown(int index, int x, int y);
    virtual void AdvancedSettingsButton_Action();
    virtual void SourceButtonFolder_Action();
    virtual void SourceButtonFiles_Action();
    virtual void PresetPopup_Change();
    virtual void CloseButton_Action();
    virtual void FullScreenB_Action();
    virtual void HelpButton_Action();

    // One accessor per control, by name; a missing control or one of another class throws
    // std::runtime_error.
    QLabel* PromptText() const;
    ui::builder::Canvas* IconCanvas() const;
    ui::BetterLookingButton* SourceButton() const;
    SoftProofCanvas* OurSoftProofCanvas() const;
    SoftProofListbox* FileListBox() const;
    QLabel* ImageName() const;
    QLabel* ListLabel() const;
    MagnifierCanvas* CursorCanvas() const;
    ui::VektToolButton* MagnifierButton() const;
    ui::VektToolButton* HandButton() const;
    ShiftKeyTimer* ShiftTimer() const;
    ui::builder::RectangleShape* EmptyRect() const;
    QPushButton* ResetCropButton() const;
    QLabel* FullName() const;
    ui::BetterLookingButton* ClearButton() const;
    QLabel* AverageText() const;
    QLabel* SampleSizeText() const;
    ui::builder::PopupMenu* SampleSizePopup() const;
    ui::builder::PopupMenu* ProfilesPopup() const;
    QLabel* ProfilesLabel() const;
    ui::builder::PopupMenu* IntentPopup() const;
    QLabel* IntentLabel() const;
    QCheckBox* BlackPointBox() const;
    QLabel* BlackPointLabel() const;
    QCheckBox* SimulatePaperColorBox() const;
    QLabel* SimulatePaperColorLabel() const;
    QCheckBox* SimulateBlackInkBox() const;
    QLabel* SimulateBlackInkLabel() const;
    QCheckBox* PreviewBox() const;
    QLabel* PreviewLabel() const;
    ui::builder::PopupMenu* TypeFilterPopup() const;
    QLineEdit* NameFilterField() const;
    QLabel* NameFilterLabel() const;
    ui::builder::PopupMenu* DomainFilterPopup() const;
    ui::builder::PopupMenu* CreatorFilterPopup() const;
    QLabel* GamutWarningLabel() const;
    QCheckBox* GamutWarningBox() const;
    QLabel* WorkingSpaceLabel() const;
    ui::builder::PopupMenu* WorkingSpacePopup() const;
    ui::builder::PopupMenu* ProofingIntentPopup() const;
    QLabel* ProofingIntentLabel() const;
    QLabel* WorkingSpaceConversionLabel() const;
    QCheckBox* WorkingSpaceConversionBox() const;
    QCheckBox* WarnConversionBox() const;
    QLabel* WarnConversionLabel() const;
    QCheckBox* WarnAssignBox() const;
    QLabel* WarnAssignLabel() const;
    ui::BetterLookingButton* AdvancedSettingsButton() const;
    QLabel* CreatorFilterLabel() const;
    QLabel* DomainFilterLabel() const;
    QLabel* TypeFilterLabel() const;
    ui::BetterLookingButton* SourceButtonFolder() const;
    ui::BetterLookingButton* SourceButtonFiles() const;
    QLabel* ScaleFactorLabel() const;
    QLabel* ScalingLabel() const;
    QLabel* PresetsLabel() const;
    ui::builder::PopupMenu* PresetPopup() const;
    ui::BetterLookingButton* CloseButton() const;
    ui::builder::BevelButton* FullScreenB() const;
    QProgressBar* ProgressBar1() const;
    QLabel* ProgressLabel() const;
    QPushButton* HelpButton() const;

    // Properties, in the order of their names. Every one starts at zero, false, empty, black
    // or none; the four arrays exist, empty, from construction.
    base::Folder fAdobeRGBFolderItem;
    ProfileRef fAdobeRGBProfile;
    bool fAllowShiftTimers = false;
    QList<SoftProofItemRecord> fAllRecordArray;
    base::Folder fAppleRGBFolderItem;
    ProfileRef fAppleRGBProfile;
    bool fApplyDisplayProfileToPreviews24 = false;
    int64_t fCancelIncr = 0;
    int64_t fCancelWell = 0;
    base::Folder fColorMatchRGBFolderItem;
    ProfileRef fColorMatchRGBProfile;
    QString fDefaultContentPath;
    QString fDefaultWorkingSpaceName;
    ProfileRef fDisplayProfile;
    QColorSpace fDisplayProfileColorSpace;  // invalid: none
    base::Folder fDisplayProfileFolderItem;
    QPointer<QTimer> fDragAndDropRefreshTimer;
    QByteArray fEmbeddedProfile;
    QPointer<QWidget> fFullScreenWindow;
    QColor fGamutWarningColor{0, 0, 0};
    bool fIgnoreConversionTransform = false;
    QString fImageDim;
    int64_t fImageHeight = 0;
    QString fImageName;
    double fImageRatio = 0;
    int64_t fImageWidth = 0;
    bool fIncludeSubfolders = false;
    bool fIsBlackingOutPreviews = false;
    bool fIsCoreImage = false;
    bool fIsHandTool = false;
    bool fIsJPEG = false;
    bool fIsMagnifierTool = false;
    bool fIsPNG = false;
    bool fIsSaving = false;
    bool fIsTIFF = false;
    std::unique_ptr<import::JpegReader> fJPEGImporter;
    base::Folder fLastDisplayProfileFolderItem;
    double fLastImageRatio = 0;
    int64_t fLastIndex = 0;
    int64_t fLastLeft = 0;
    int64_t fLastMouseListIndex = 0;
    int64_t fLastMouseListX = 0;
    int64_t fLastMouseListY = 0;
    int64_t fLastScreenHeight = 0;
    int64_t fLastScreenLeft = 0;
    int64_t fLastScreenTop = 0;
    int64_t fLastScreenWidth = 0;
    // The displays' full rectangles as the display search last saw them.
    QList<QRect> m_screensSeen;
    QString fLastSelectedProfileName;
    int64_t fLastTop = 0;
    QList<SoftProofItemRecord> fListRecordArray;
    int64_t fMagnifyMode = 0;
    QString fMBSDisplayName;
    int64_t fMBSHMonitor = 0;
    bool fMouseTrackingList = false;
    int64_t fMyScreen = 0;
    int64_t fNumCMYKSkipped = 0;
    int64_t fNumLabSkipped = 0;
    QStringList fUnnamableSkipped;  // names that are no UTF-8 text, as far as they can be shown
    QStringList m_skippedFiles;     // the files behind the counts and names above
    base::Folder fOriginalImageFolderItem;
    import::Picture fOriginalImageMBS;
    QString fOriginalImageVMFile;  // the loaders' backing-file variable; empty: none
    QImage fPictureNil;
    std::unique_ptr<import::PngReader> fPNGReader;
    QStringList fProfileFolderItems;
    int64_t fProgressBarUpdates = 0;
    int64_t fProgressIncr = 0;
    int64_t fProgressMax = 0;
    int64_t fProgressWell = 0;
    base::Folder fProPhotoRGBFolderItem;
    ProfileRef fProPhotoRGBProfile;
    bool fRefreshingUI = false;
    ProfileRef fRGBWorkingSpace;
    std::vector<ProfileRef> fRGBWorkingSpaces;
    int64_t fSampleSizeIndex = 0;
    int64_t fSavedSH = 0;
    int64_t fSavedSW = 0;
    int64_t fSavedSX = 0;
    int64_t fSavedSY = 0;
    int64_t fSH = 0;
    bool fShowDisplayProfileName = false;
    double fSImageToCanvasBestFitScale = 0;
    int64_t fSMaxX = 0;
    int64_t fSMaxY = 0;
    ProfileRef fSoftProofProfile;
    base::Folder fSRGBFolderItem;
    ProfileRef fSRGBProfile;
    int64_t fSW = 0;
    int64_t fSX = 0;
    int64_t fSY = 0;
    double fSZoomScale = 0;
    bool fTempSwitchToHand = false;
    TransformRef fTransformConversion;
    TransformRef fTransformNormal;
    bool fTransformNormalDirty = false;
    TransformRef fTransformSoftproof;
    bool fTransformSoftproofDirty = false;
    QPointer<ui::WindowMovedTimer> fWindowMovedTimer;

protected:
    // The window's bounds with its title bar (the frame); a test gives its own title bar.
    virtual QRect windowBounds() const;

    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The controls of the window's table; a missing one or one of another class throws.
    ui::builder::ControlLookup controlLookup(const ui::builder::ControlTable& table) const;
    void CreateControls();
    void bindOwnEvents();
    // The named control as a widget; throws std::runtime_error for none.
    QWidget& control(const char16_t* name) const;
    // The content area's left and top in global coordinates, its size kept.
    void placeWindow(int64_t left, int64_t top);
    // The display profile of the display under the window, reloaded when its file changed.
    void updateDisplayProfile();
    // The opening's phases, in their order.
    void fitOpeningToScreen();
    void readWorkingSpaceDefault(store::Preferences* prefs);
    void hookViewAndTools(SoftProofHost* host);
    void clearStaleBackingFile(SoftProofHost* host);
    void resetTools();
    void readContentSettings(store::Preferences& prefs);
    // Whether what the default content left out differs from what was last told of it (the
    // preferences remember it); true without preferences.
    bool skippedDefaultContentChanged();
    // The default content listed from an item that is there, its first image selected and
    // what it left out told once.
    void listDefaultContent(const QString& item);
    // The stored location is not there (gone, as an uninstalled copy's sample folder goes):
    // the program's own sample images instead, with a word naming both; false, and nothing
    // done, when they are not there or are that location.
    bool listSampleImagesInstead();
    // The load of the selected row once its pixel size is known (SoftProofRefresh.cpp), through
    // the loader of its kind or from a HEIC's or RAW's decode.
    void loadSelected(const base::Folder& file, PreviewImageKind kind, int64_t width, int64_t height,
                      int64_t colorModel, bool restoreCrop, const import::SystemDecode* decoded);
    // "Loading..." with a bar that only shows it is busy in the image line's place while a HEIC
    // or RAW decodes; and the line as it was before, also when the decode is dropped (another
    // selection, none, the window closed).
    void showDecoding();
    void endDecoding();
    void dropDecoding();

    SoftProofServices m_services;
    QString m_imageFolder;
    QStringList m_images;
    ui::builder::ControlTable m_controls;
    qreal m_lastScaleFactor = 0;
    bool m_nameShownBeforeDecoding = false;
    import::NewestSystemDecode m_coreImageDecode;
};

}  // namespace zentyr::proof
