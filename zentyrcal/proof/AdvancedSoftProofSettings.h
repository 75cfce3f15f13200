#pragma once
// The device preview's settings window: the default content location (a folder, an image file
// or none), whether added folders are searched through their subfolders, the RGB working space
// and the gamut-warning colour. It works on copies taken from the device preview; OK writes back
// what changed, to the device preview and to the preferences, and asks the device preview to
// redraw where a change needs it; Cancel only hides it. It shows no messages of its own.
#include "common/ui/HackWindow.h"
#include "common/ui/builder/ControlAccess.h"
#include "zentyrcal/proof/SoftProofServices.h"

#include <QPointer>
#include <QString>

#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;

namespace zentyr::ui {
class BetterLookingButton;
}
namespace zentyr::ui::builder {
class LineShape;
class PopupMenu;
class RectangleShape;
}  // namespace zentyr::ui::builder

namespace zentyr::proof {

class SoftProofDialog;

class AdvancedSoftProofSettings : public ui::HackWindow {
    Q_OBJECT
public:
    // Builds the window (its Open event runs here). The services are the device preview's.
    explicit AdvancedSoftProofSettings(const SoftProofServices& services, QWidget* parent = nullptr);

    virtual void Event_Open();
    // Of the framework's events the window handles Open; Activate, Deactivate and Paint stay HackWindow's.
    static bool IsEventImplemented(QStringView event) { return event == u"Open"; }

    QPushButton* PB_OK1() const;
    QPushButton* PB_Cancel1() const;
    QLabel* DefaultSPContentPath() const;
    ui::BetterLookingButton* Set1Button() const;
    ui::BetterLookingButton* ClearButton() const;
    ui::BetterLookingButton* Set2Button() const;
    QLabel* DefaultLabel() const;
    QCheckBox* IncludeSubfoldersBox() const;
    QLabel* IncludeSubfoldersLabel() const;
    ui::BetterLookingButton* ResetDefaultSourceButton() const;
    ui::builder::LineShape* Line1() const;
    ui::builder::LineShape* Line2() const;
    ui::builder::PopupMenu* WorkingSpacePopup() const;
    QLabel* WorkingSpaceLabel() const;
    QLabel* GamutWarningColorLabel() const;
    ui::builder::RectangleShape* GamutColorRect() const;

    virtual void PB_OK1_Action();
    virtual void PB_Cancel1_Action();
    virtual void Set1Button_Action();
    virtual void ClearButton_Action();
    virtual void Set2Button_Action();
    virtual bool IncludeSubfoldersLabel_MouseDown(int index, int x, int y);
    virtual void ResetDefaultSourceButton_Action();
    virtual bool GamutWarningColorLabel_MouseDown(int index, int x, int y);
    virtual bool GamutColorRect_MouseDown(int index, int x, int y);

    // The colour picker, starting from the device preview's colour; nothing without an owner.
    virtual void DoColorPicker();
    // Fills the window from the device preview that opened it.
    virtual void FinishInit(SoftProofDialog& owner);
    // "Location (none|????|folder|file): " and the location.
    virtual void SetLocationText();

    QString fDefaultSPContentPath;  // absolute path; empty: none
    int64_t fInitialWorkingSpaceIndex = 0;
    QString fLocationText;
    QPointer<SoftProofDialog> fOwner;
    bool fRefreshDefaultContent = false;

protected:
    void onOpen() override { Event_Open(); }

private:
    // The controls of the window's table; a missing one or one of another class throws.
    ui::builder::ControlLookup controlLookup(const ui::builder::ControlTable& table) const;
    // The chooser of both Set buttons: the location changes only to an item that exists.
    void chooseLocation(bool allowFolders, const char* titleKey);
    QString text(const char* key) const;

    SoftProofServices m_services;
};

// The device preview's Advanced Settings: the window made, filled from the preview and shown
// modally; once it has hidden, a changed default location clears the preview's file list and
// loads it again from there.
void openAdvancedSettings(SoftProofDialog& preview);

// The location as a path the device preview reads back: absolute, cleaned; empty when the text
// names no absolute path.
QString absoluteLocation(const QString& location);

}  // namespace zentyr::proof
