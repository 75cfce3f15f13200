#pragma once
// The five tool windows (colorimeter, tone curves, curve editor, history, information), each
// made by its factory and shown without waiting; each deletes itself when closed, so the
// program's QPointer to it turns empty. The refresh calls, the printed look of the information
// window and the stand-ins of the information and colorimeter windows are here; the history
// window (HistoryWindow.h), the curve view (Curves.h) and the editor (CurvesEdit.h) are their own.
#include "zentyrcal/tools/Curves.h"
#include "zentyrcal/tools/CurvesEdit.h"
#include "zentyrcal/tools/HistoryWindow.h"

#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace zentyr::tools {

// The display a tool window shows: none stands for the current display.
using DisplayChoice = std::optional<uint32_t>;

// What the factories hand the windows.
struct ToolWindowKit {
    /// The information window's lines for a display.
    std::function<QStringList(DisplayChoice)> information{};
    /// Globals.gPrinting: the information window is being drawn onto a page.
    std::function<bool()> printing{};
    /// The builder's context and the program's services, for the history window.
    const ui::builder::BuildContext* build = nullptr;
    HistoryWindowServices history{};
    /// The dialogs' context and the curve windows' services (each window's `closed` is its own).
    const ui::DialogContext* dialog = nullptr;
    CurveWindowServices curves{};
    std::function<void()> curvesClosed{};      ///< Globals.gCurves back to none
    std::function<void()> curvesEditClosed{};  ///< Globals.gCurvesEdit back to none
};

class Information : public QWidget {
    Q_OBJECT
public:
    explicit Information(ToolWindowKit kit, QWidget* parent = nullptr);
    /// Refills the window with the display's values. Invokable: the pages refresh the windows
    /// the globals hold (as QWidgets) by name.
    Q_INVOKABLE void SetInfo(DisplayChoice display = std::nullopt);
    QPushButton* m_Help1() const { return m_help; }
    const QStringList& lines() const { return m_lines; }

signals:
    void infoSet();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ToolWindowKit m_kit;
    QStringList m_lines;
    QList<QLabel*> m_labels;
    QPushButton* m_help = nullptr;
};

class Colorimeter : public QWidget {
    Q_OBJECT
public:
    explicit Colorimeter(QWidget* parent = nullptr);
};

// The refresh calls on a window as the program holds it (a QWidget); a window of another kind
// is left alone. Information.SetInfo(nil), Curves.SetGraphs(nil), CurvesEdit.SetGraphs().
void refreshInformation(QWidget& window);
void refreshCurves(QWidget& window);
void refreshCurvesEdit(QWidget& window);

// One factory per window: a new window, not yet shown (the curve windows need the kit's dialog
// context: none without one).
Information* newInformation(const ToolWindowKit& kit);
Curves* newCurves(const ToolWindowKit& kit);
CurvesEdit* newCurvesEdit(const ToolWindowKit& kit);
Colorimeter* newColorimeter();
HistoryWindow* newHistoryWindow(const ui::builder::BuildContext& build, HistoryWindowServices services);

}  // namespace zentyr::tools
