#include "zentyrcalqorvel/windows/measuring/PromptWindow.h"

#include "common/base/Utils.h"
#include "common/ui/MeasuringLayout.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/ZentyrIcon.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/FrameOnScreen.h"
#include "zentyrcalqorvel/app/Globals.h"
#include "zentyrcalqorvel/app/QorvelIdentity.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace zentyr::qorvel {

PromptWindow::PromptWindow(const TestWindowServices& services, const char* name, const char* textLabel)
    : HackWindow(*services.context), m_services(services), m_textLabel(textLabel)
{
    setObjectName(QString::fromLatin1(name));
    setAttribute(Qt::WA_DeleteOnClose);
}

ZENTYR_CONTROL_OF(PromptWindow, ui::builder::Canvas, AlertCanvas)

QLabel* PromptWindow::text() const { return controlLookup(m_controls).get<QLabel>(QString::fromLatin1(m_textLabel)); }

void PromptWindow::setText(const QString& caption)
{
    if (QLabel* label = text())
        label->setText(caption);
    if (m_compactWidth)
        compactOffTheSensor();
}

bool PromptWindow::Event_KeyDown(const QString& key) { return Globals::ProcessKeyDown(this, key); }

void PromptWindow::onOpen()
{
    if (ui::builder::Canvas* picture = AlertCanvas())
        picture->setBackdrop(ui::drawZentyrCIcon());  // App.GetZentyrIcon
    setWindowTitle(GetApplicationName() + QLatin1Char(' ') + base::Utils::GetApplicationVersion());
    if (m_context.placement)
        m_context.placement->PositionWindowOnThisDevice(this, m_services.display(), 2);
    keepOffTheSensor();
}

namespace {

constexpr int kMargin = 12, kPicture = 64, kGap = 8, kColumnLeft = kMargin + kPicture + kMargin;

}  // namespace

bool PromptWindow::placeOffTheSensor()
{
    QRect display;
    if (!m_context.placement || !m_context.placement->displayRect(m_services.display(), display))
        return true;
    return ui::keepFrameWithinClearOf(*this, display, ui::measuring::keptClearOn(display));
}

void PromptWindow::keepOffTheSensor()
{
    if (placeOffTheSensor())
        return;
    m_designWidth = width();
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        m_design.emplace_back(control, control->geometry());
    compactOffTheSensor();
}

void PromptWindow::compactOffTheSensor()
{
    QRect display;
    if (!m_context.placement || !m_context.placement->displayRect(m_services.display(), display))
        return;
    const QRect clear = ui::measuring::keptClearOn(display);
    const QMargins& frame = ui::kFrameAllowance;
    const int beside = std::max(clear.left() - display.left(), display.right() - clear.right()) -
        ui::measuring::kSpacing - frame.left() - frame.right();
    for (const int width : {m_designWidth, std::min(m_designWidth, beside)}) {
        if (width < 2 * kColumnLeft)
            continue;  // no room for a text column beside the picture
        compactTo(width);
        if (placeOffTheSensor())
            return;
    }
}

void PromptWindow::compactTo(int width)
{
    // The picture at the top left; beside it the labels and the other controls one under
    // another in their design order; the buttons in a row at the bottom right, below the
    // picture too where the row reaches under it.
    m_compactWidth = width;
    std::vector<std::pair<QWidget*, QRect>> column, buttons;
    for (const auto& [control, place] : m_design) {
        if (control == AlertCanvas())
            continue;
        (qobject_cast<QPushButton*>(control) ? buttons : column).emplace_back(control, place);
    }
    const auto byPlace = [](const auto& a, const auto& b) {
        return std::pair(a.second.y(), a.second.x()) < std::pair(b.second.y(), b.second.x());
    };
    std::sort(column.begin(), column.end(), byPlace);
    std::sort(buttons.begin(), buttons.end(), [](const auto& a, const auto& b) { return a.second.x() < b.second.x(); });

    const int columnWidth = width - kColumnLeft - kMargin;
    int bottom = kMargin - kGap;
    std::vector<QRect> columnPlaces;
    for (const auto& [control, design] : column) {
        QSize size(std::min(design.width(), columnWidth), design.height());
        if (const auto* label = qobject_cast<QLabel*>(control)) {
            const QFontMetrics metrics = label->fontMetrics();
            size.setWidth(columnWidth);
            const int needed =
                metrics.boundingRect(QRect(0, 0, columnWidth, 10000), Qt::TextWordWrap, label->text()).height();
            size.setHeight(needed);
        }
        columnPlaces.emplace_back(QPoint(kColumnLeft, bottom + kGap), size);
        bottom = columnPlaces.back().bottom() + 1;
    }
    int rowWidth = -kGap, rowHeight = 0;
    for (const auto& [control, design] : buttons) {
        rowWidth += design.width() + kGap;
        rowHeight = std::max(rowHeight, design.height());
    }
    int height = std::max(kMargin + kPicture, bottom) + kMargin;
    int rowTop = bottom + kGap;
    if (!buttons.empty()) {
        if (width - kMargin - rowWidth < kColumnLeft)
            rowTop = std::max(rowTop, kMargin + kPicture + kGap);
        height = std::max(height, rowTop + rowHeight + kMargin);
    }
    // The family's windows keep their size otherwise; anchored buttons follow it before they
    // are placed anew below.
    ui::builder::setContentSize(*this, QSize(width, height));
    if (ui::builder::Canvas* picture = AlertCanvas())
        picture->setGeometry(kMargin, kMargin, kPicture, kPicture);
    for (size_t i = 0; i < column.size(); ++i)
        column[i].first->setGeometry(columnPlaces[i]);
    int right = width - kMargin;
    for (auto b = buttons.rbegin(); b != buttons.rend(); ++b) {
        b->first->setGeometry(right - b->second.width(), rowTop, b->second.width(), b->second.height());
        right -= b->second.width() + kGap;
    }
}

void PromptWindow::closeEvent(QCloseEvent* event)
{
    if (event->spontaneous())
        closedFromOutside();
    HackWindow::closeEvent(event);
    if (event->isAccepted()) {
        m_hasClosed = true;
        emit closed();
    }
}

}  // namespace zentyr::qorvel
