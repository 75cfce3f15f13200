#pragma once
// The device preview as the tests make it: over the shared dialogs' world (plain and shared
// kinds, the catalogue, the two test screens), with a recording stand-in for the behaviour's
// handlers and for the three operations the settings window calls.
#include "tests/common/ui/DialogFixture.h"
#include "zentyrcal/proof/SoftProofDialog.h"

#include <QDir>
#include <QStringList>

#include <ostream>

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '{' << list.join(QStringLiteral(" | ")).toStdString() << '}';
}

namespace zentyr::prooftest {

using namespace zentyr::proof;
using namespace zentyr::test;

class RecordingPreview : public proof::SoftProofDialog {
public:
    explicit RecordingPreview(SoftProofServices services) : SoftProofDialog({}, std::move(services)) {}

    QStringList calls;

    void DoSaveImageCrop() override { calls << "DoSaveImageCrop"; }
    void RefreshUIFromSelection(bool flag) override { calls << QString("RefreshUIFromSelection(%1)").arg(flag); }
    void DoUpdateSoftProofAndPreview() override { calls << "DoUpdateSoftProofAndPreview"; }
    void DoClearFileListDisplay() override { calls << "DoClearFileListDisplay"; }
    bool DoLoadFromDefaultPath() override
    {
        calls << "DoLoadFromDefaultPath:" + fDefaultContentPath;
        return true;
    }

    void SourceButton_Action() override { calls << "SourceButton_Action"; }
    bool FileListBox_CellBackgroundPaint(QPainter&, int64_t row, int64_t column) override
    {
        if (!calls.contains("FileListBox_CellBackgroundPaint"))
            calls << "FileListBox_CellBackgroundPaint";
        return row < 0 && column < 0;
    }
    void FileListBox_Change() override { calls << "FileListBox_Change"; }
    void FileListBox_MouseMove(int, int, int) override
    {
        if (!calls.contains("FileListBox_MouseMove"))
            calls << "FileListBox_MouseMove";
    }
    void FileListBox_MouseExit() override { calls << "FileListBox_MouseExit"; }
    void FileListBox_MouseEnter() override { calls << "FileListBox_MouseEnter"; }
    void MagnifierButton_Action() override { calls << "MagnifierButton_Action"; }
    void HandButton_Action() override { calls << "HandButton_Action"; }
    void ShiftTimer_KeyDown() override { calls << "ShiftTimer_KeyDown"; }
    void ShiftTimer_KeyUp() override { calls << "ShiftTimer_KeyUp"; }
    void ShiftTimer_KeyTempHandToolUp() override { calls << "ShiftTimer_KeyTempHandToolUp"; }
    void ShiftTimer_KeyTempHandToolDown() override { calls << "ShiftTimer_KeyTempHandToolDown"; }
    void EmptyRect_DropObject(const QMimeData&, int64_t) override { calls << "EmptyRect_DropObject"; }
    void ResetCropButton_Action() override { calls << "ResetCropButton_Action"; }
    void ClearButton_Action() override { calls << "ClearButton_Action"; }
    void SampleSizePopup_Change() override { calls << "SampleSizePopup_Change"; }
    void ProfilesPopup_Change() override { calls << "ProfilesPopup_Change"; }
    void IntentPopup_Change() override { calls << "IntentPopup_Change"; }
    void BlackPointBox_Action() override { calls << "BlackPointBox_Action"; }
    bool BlackPointLabel_MouseDown(int, int, int) override { return pressed("BlackPointLabel_MouseDown"); }
    void SimulatePaperColorBox_Action() override { calls << "SimulatePaperColorBox_Action"; }
    bool SimulatePaperColorLabel_MouseDown(int, int, int) override
    {
        return pressed("SimulatePaperColorLabel_MouseDown");
    }
    void SimulateBlackInkBox_Action() override { calls << "SimulateBlackInkBox_Action"; }
    bool SimulateBlackInkLabel_MouseDown(int, int, int) override { return pressed("SimulateBlackInkLabel_MouseDown"); }
    void PreviewBox_Action() override { calls << "PreviewBox_Action"; }
    bool PreviewLabel_MouseDown(int, int, int) override { return pressed("PreviewLabel_MouseDown"); }
    void TypeFilterPopup_Change() override { calls << "TypeFilterPopup_Change"; }
    void NameFilterField_TextChange() override { calls << "NameFilterField_TextChange"; }
    void DomainFilterPopup_Change() override { calls << "DomainFilterPopup_Change"; }
    void CreatorFilterPopup_Change() override { calls << "CreatorFilterPopup_Change"; }
    bool GamutWarningLabel_MouseDown(int, int, int) override { return pressed("GamutWarningLabel_MouseDown"); }
    void GamutWarningBox_Action() override { calls << "GamutWarningBox_Action"; }
    void WorkingSpacePopup_Change() override { calls << "WorkingSpacePopup_Change"; }
    void ProofingIntentPopup_Change() override { calls << "ProofingIntentPopup_Change"; }
    bool WorkingSpaceConversionLabel_MouseDown(int, int, int) override
    {
        return pressed("WorkingSpaceConversionLabel_MouseDown");
    }
    bool WarnConversionLabel_MouseDown(int, int, int) override { return pressed("WarnConversionLabel_MouseDown"); }
    bool WarnAssignLabel_MouseDown(int, int, int) override { return pressed("WarnAssignLabel_MouseDown"); }
    void AdvancedSettingsButton_Action() override { calls << "AdvancedSettingsButton_Action"; }
    void SourceButtonFolder_Action() override { calls << "SourceButtonFolder_Action"; }
    void SourceButtonFiles_Action() override { calls << "SourceButtonFiles_Action"; }
    void PresetPopup_Change() override { calls << "PresetPopup_Change"; }
    void CloseButton_Action() override { calls << "CloseButton_Action"; }
    void FullScreenB_Action() override { calls << "FullScreenB_Action"; }
    void HelpButton_Action() override { calls << "HelpButton_Action"; }
    void Event_Close() override { calls << "Event_Close"; }

private:
    bool pressed(const char* handler)
    {
        calls << handler;
        return true;
    }
};

struct PreviewWorld {
    test::DialogWorld world;
    // The window as its tables make it, before its Open event changes anything.
    SoftProofServices layoutOnly()
    {
        SoftProofServices s = services();
        s.runOpenEvent = false;
        return s;
    }
    SoftProofServices services()
    {
        SoftProofServices s;
        s.context = &world.context;
        // The shipped working spaces, so that the opening finds its list.
        s.workingSpacesFolder =
            QDir(qEnvironmentVariable("ZENTYR_TEST_DATA")).filePath("../../resources/Support/Resources/Defs");
        return s;
    }
};

}  // namespace zentyr::prooftest
