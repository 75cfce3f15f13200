#include "zentyrcal/tools/ToolWindows.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentyr::tools {
namespace {

// Closing a tool window deletes it: the program's reference to it turns empty.
void makeToolWindow(QWidget& window, const QString& name, QSize size)
{
    window.setObjectName(name);
    window.setAttribute(Qt::WA_DeleteOnClose);
    window.setWindowFlag(Qt::Tool);
    window.resize(size);
}

// A curve window over the kit's services, its closing its own.
template <class W>
W* newCurveWindow(const ToolWindowKit& kit, const std::function<void()>& closed)
{
    if (!kit.dialog)
        return nullptr;
    CurveWindowServices services = kit.curves;
    services.closed = closed;
    return new W(*kit.dialog, std::move(services));
}

}  // namespace

Information::Information(ToolWindowKit kit, QWidget* parent) : QWidget(parent), m_kit(std::move(kit))
{
    makeToolWindow(*this, QStringLiteral("Information"), {420, 520});
    setFixedSize(size());
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    m_help = new QPushButton(QStringLiteral("?"), this);
    m_help->setObjectName(QStringLiteral("m_Help1"));
    layout->addWidget(m_help, 0, Qt::AlignRight);
    SetInfo();  // as it opens: the current display's values
}

void Information::SetInfo(DisplayChoice display)
{
    m_lines = m_kit.information ? m_kit.information(display) : QStringList{};
    for (QLabel* label : m_labels)
        label->deleteLater();
    m_labels.clear();
    auto* column = static_cast<QVBoxLayout*>(layout());
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        auto* label = new QLabel(m_lines[i], this);
        label->setTextFormat(Qt::PlainText);
        column->insertWidget(int(i), label);
        m_labels << label;
    }
    emit infoSet();
}

void Information::paintEvent(QPaintEvent* event)
{
    // On a print page: white paper, black text on no background of its own.
    if (m_kit.printing && m_kit.printing()) {
        QPainter(this).fillRect(rect(), QColor(0xFFFFFF));
        for (QLabel* label : m_labels) {
            label->setAutoFillBackground(false);
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, Qt::black);
            label->setPalette(palette);
        }
        return;
    }
    QWidget::paintEvent(event);
}

Colorimeter::Colorimeter(QWidget* parent) : QWidget(parent)
{
    makeToolWindow(*this, QStringLiteral("Colorimeter"), {300, 200});
}

void refreshInformation(QWidget& window)
{
    if (auto* info = qobject_cast<Information*>(&window))
        info->SetInfo();
}

void refreshCurves(QWidget& window)
{
    if (auto* curves = qobject_cast<Curves*>(&window))
        curves->SetGraphs();
}

void refreshCurvesEdit(QWidget& window)
{
    if (auto* editor = qobject_cast<CurvesEdit*>(&window))
        editor->SetGraphs();
}

Information* newInformation(const ToolWindowKit& kit) { return new Information(kit); }
Curves* newCurves(const ToolWindowKit& kit) { return newCurveWindow<Curves>(kit, kit.curvesClosed); }
CurvesEdit* newCurvesEdit(const ToolWindowKit& kit) { return newCurveWindow<CurvesEdit>(kit, kit.curvesEditClosed); }
Colorimeter* newColorimeter() { return new Colorimeter; }
HistoryWindow* newHistoryWindow(const ui::builder::BuildContext& build, HistoryWindowServices services)
{
    return new HistoryWindow(build, std::move(services));
}

}  // namespace zentyr::tools
