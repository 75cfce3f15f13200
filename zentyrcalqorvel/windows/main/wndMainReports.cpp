// The main window's step list and its report buttons: reopening a saved report, and the state
// of the two hidden buttons by whether the chosen display has one.
#include "common/texts/Qorvel_Strings1.h"
#include "common/texts/Qorvel_StringsCHANGED.h"
#include "common/ui/DialogService.h"
#include "common/ui/FileType.h"
#include "zentyrcalqorvel/app/QorvelIdentity.h"
#include "zentyrcalqorvel/report/window/wndReport.h"
#include "zentyrcalqorvel/windows/main/wndMain.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace zentyr::qorvel {

namespace Strings = texts::Qorvel_Strings1;

namespace {

constexpr QRgb kStepText = 0xBCBCBC;
constexpr QRgb kCurrentStepText = 0xFFFFFF;
constexpr int kCompleted = 2;
constexpr int kCurrent = 1;

base::Result<QString> reportsFolder()
{
    return GetFolderItemForQorvelReports(QStringLiteral("Orvanta"), GetApplicationNameForQorvelPrefsFolder());
}

// The wait pointer while a report is read; the arrow again however the reading ends.
class WaitPointer {
public:
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QApplication::restoreOverrideCursor(); }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
};

}  // namespace

ui::StatusBar wndMain::SetStatusIndicatorProgress(const QString& caption, int64_t state, int64_t offsetX,
                                                  bool visible) const
{
    ui::StatusBar entry;
    entry.setCaption(caption);
    entry.CaptionOffsetX = offsetX;
    entry.setForeColor(QColor(kStepText));
    entry.setForeColorCurrent(QColor(kCurrentStepText));
    entry.setProgressBarState(state);
    entry.visible = visible;
    entry.setFontName(QStringLiteral("System"));
    const QString language = languageCode();
    if (language == QLatin1String("RUS") || language == QLatin1String("JPN")) {
        entry.setFontSize(11);
        entry.CaptionOffsetY = 1;
    } else {
        entry.setFontSize(12);
    }
    return entry;
}

void wndMain::UpdateProgressStatusBar()
{
    StatusBar1()->Clear();
    const std::vector<ui::StatusBar> entries{
        SetStatusIndicatorProgress(Strings::kWelcome(), kCompleted, 0, true),
        SetStatusIndicatorProgress(Strings::kSelectWorkflow(), kCompleted, 0, true),
        SetStatusIndicatorProgress(Strings::kCalibration(), kCompleted, 0, true),
        SetStatusIndicatorProgress(Strings::kSave(), kCompleted, 0, true),
        SetStatusIndicatorProgress(Strings::kViewResults(), kCompleted, 0, true),
        SetStatusIndicatorProgress(Strings::kOverview(), kCurrent, 0, true),
        SetStatusIndicatorProgress(texts::Qorvel_StringsCHANGED::kAdvancedAnalysis(), kCurrent, 8, true),
    };
    StatusBar1()->AddStatusBars(entries);
}

void wndMain::ToggleViewPrintReport()
{
    // A name holding a path separator names no child of the reports folder.
    const QString name = cmbDisplay()->currentText();
    const base::Result<QString> folder = reportsFolder();
    const bool saved = folder && !name.contains(QLatin1Char('/')) &&
        QFileInfo::exists(QDir(folder.value()).filePath(name + QStringLiteral(".xml")));
    ViewReportButton()->setEnabled(saved);
    PrintReportButton()->setEnabled(saved);
}

void wndMain::ShowPrevious_Action()
{
    if (!m_wiring.report || !m_wiring.dialogs)
        return;
    wndReport& report = (*m_wiring.report)();
    report.show();
    hide();
    ui::FileType xml;
    xml.Name = QStringLiteral("XML");
    xml.Extensions = QStringLiteral(".xml");
    ui::OpenFileRequest request;
    request.kind = 2;
    const base::Result<QString> folder = reportsFolder();
    request.directory = folder ? folder.value() : QString();
    request.fileTypes = ui::FileTypeRegistry::instance().dialogFilters(xml.toText());
    const ui::OpenFileAnswer answer = m_wiring.dialogs->openFile(request);
    // Back from the report window: this window again, the report window hidden.
    const auto back = [this, &report] {
        show();
        report.hide();
    };
    bool loaded = false;
    if (!answer.files.isEmpty()) {
        // A file that is not a readable report is said so by the reader, over this window (the
        // report window still holds the pages of the report shown before); then as after a cancel.
        const WaitPointer wait;
        loaded = report.LoadFromXML(answer.files.front(), [this, &back] {
            back();
            activateWindow();
        });
    }
    if (loaded) {
        report.openprev = true;
        report.ShowModal();
    }
    back();
}

}  // namespace zentyr::qorvel
