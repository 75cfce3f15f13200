#pragma once
// The five tool windows (colorimeter, tone curves, curve editor, history, information), each
// made by its factory and shown without waiting; each deletes itself when closed, so the
// program's QPointer to it turns empty. Only the refresh calls and the printed look of the
// information window are here; their controls arrive with the windows' own work. The history
// window and the colorimeter window are their own (HistoryWindow.h, Colorimeter.h).
#include "zentyrcal/tools/Colorimeter.h"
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
    ColorimeterServices colorimeter{};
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

class Curves : public QWidget {
    Q_OBJECT
public:
    explicit Curves(QWidget* parent = nullptr);
    /// Redraws the tone curves of the display.
    Q_INVOKABLE void SetGraphs(DisplayChoice display = std::nullopt);
signals:
    void graphsSet();
};

class CurvesEdit : public QWidget {
    Q_OBJECT
public:
    explicit CurvesEdit(QWidget* parent = nullptr);
    /// Redraws the editor from the current target.
    Q_INVOKABLE void SetGraphs();
signals:
    void graphsSet();
};

// The refresh calls on a window as the program holds it (a QWidget); a window of another kind
// is left alone. Information.SetInfo(nil), Curves.SetGraphs(nil), CurvesEdit.SetGraphs().
void refreshInformation(QWidget& window);
void refreshCurves(QWidget& window);
void refreshCurvesEdit(QWidget& window);

// One factory per window: a new window, not yet shown.
Information* newInformation(const ToolWindowKit& kit);
Curves* newCurves();
CurvesEdit* newCurvesEdit();
Colorimeter* newColorimeter(const ToolWindowKit& kit);
HistoryWindow* newHistoryWindow(const ui::builder::BuildContext& build, HistoryWindowServices services);

}  // namespace zentyr::tools
