#pragma once
// The history window: a popup of this computer's history files (one per display), the chosen
// file's records as a table and their white luminance as a graph on two tab pages, and five
// labels with the average deviations from the first record. A plain window, not a
// HackWindow: it paints its own background. Built hidden by the History command, which places
// and shows it, it loads the second file of the popup as it opens; closing it ends its life and
// empties Globals.gHistory.
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlTable.h"
#include "zentyrcal/tools/HistoryRecords.h"

#include <QStringList>
#include <QSysInfo>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QTabWidget;

namespace zentyr::ui {
class DialogService;
class MultiColumnListBox;
}  // namespace zentyr::ui

namespace zentyr::tools {

// What the window reaches of the program.
struct HistoryWindowServices {
    std::function<QString()> baseFolder;  ///< the program's preferences folder; empty when it cannot be had
    QString cpuArchitecture = QSysInfo::currentCpuArchitecture();
    std::function<void()> beep;            ///< App.DoBeep
    ui::DialogService* dialogs = nullptr;  ///< tells of a history file that cannot be read
    std::function<void()> closed;          ///< Globals.gHistory back to none
};

class HistoryWindow : public QWidget {
    Q_OBJECT
public:
    HistoryWindow(const ui::builder::BuildContext& context, HistoryWindowServices services, QWidget* parent = nullptr);

    // Properties.
    QStringList aNames;
    QString Document;  ///< the shown file, when the platform yields one for `filename`
    QString filename;
    int numRows = 0;
    std::shared_ptr<Zentyr> myRoot;
    std::shared_ptr<Phosphors> myPhosphors;
    std::shared_ptr<WhitePoint> myWhitepoint, myTargetWhitepoint;

    // Controls.
    QComboBox* ComboBox1() const;
    QLabel* StaticText5() const;
    QLabel* WhiteDeltaYAverage() const;
    QLabel* WhiteDeltaxyAverage() const;
    QLabel* BlueDeltaxyAverage() const;
    QLabel* GreenDeltaxyAverage() const;
    QLabel* RedDeltaxyAverage() const;
    QTabWidget* TabPanel1() const;
    ui::MultiColumnListBox* ListBox1() const;
    QWidget* GraphCanvas1() const;
    QLabel* ScreenTitle() const;

    // Lists the history files into the popup.
    void UpdateNow();
    // Loads the history file of the popup row; a row that stands for no file loads nothing.
    void HandleTargetsPopupHit(int index, const QString& text);
    void CalcDeltaxy(const ui::MultiColumnListBox& list, int column, QString& result) const;
    void DrawGrid(QPainter& g) const;

    // Handlers.
    void Event_Open();
    void Event_Close();
    void Event_Paint(int, QPainter& g);
    void ComboBox1_Change();
    void GraphCanvas1_Paint(int, QPainter& g);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString historyFolder() const;
    // The rows of a file, then the statistics over what the table holds; a failure on the way
    // keeps the rows read and names the file.
    void load(const QString& path);
    void readRecords(const QByteArray& bytes, bool& failed);
    void showStatistics();
    void showUnreadable();

    HistoryWindowServices m_services;
    ui::builder::ControlTable m_controls;
};

}  // namespace zentyr::tools
