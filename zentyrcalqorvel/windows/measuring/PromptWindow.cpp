/*
 * Opens a prompt on the display under test, keeps it off the area the sensor needs, and reports
 * its closing. onOpen places the window first and then checks that place; if the design size does
 * not fit, the controls' design geometry is recorded and a compact form is computed from it. A
 * later setText fits the compact form again from the same record. closeEvent tells an outside
 * close from the program's own before the window goes.
 */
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
    // Set only once a compact form was taken; a window in its design form keeps its layout
    // whatever the text.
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
    // Comes after the placement, which would otherwise move the window again.
    keepOffTheSensor();
}

namespace {

constexpr int kPicture = 64;

}  // namespace

bool PromptWindow::placeOffTheSensor()
{
    QRect display;
    // A display that cannot be found counts as success, so the window stays where it is and takes
    // no compact form.
    if (!m_context.placement || !m_context.placement->displayRect(m_services.display(), display))
        return true;
    return ui::keepFrameWithinClearOf(*this, display, ui::measuring::keptClearOn(display));
}

void PromptWindow::keepOffTheSensor()
{
    if (placeOffTheSensor())
        return;
    // Recorded before compactTo first moves anything, so each refit starts from the design and not
    // from an earlier compact form.
    m_designWidth = width();
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        m_design.emplace_back(control, control->geometry());
        m_names.push_back(control->objectName().toLatin1());
    }
    compactOffTheSensor();
}

void PromptWindow::compactOffTheSensor()
{
    QRect display;
    if (!m_context.placement || !m_context.placement->displayRect(m_services.display(), display))
        return;
    const QRect clear = ui::measuring::keptClearOn(display);
    const QMargins& frame = ui::kFrameAllowance;
    // The wider side counts. On a display spanning x 0 to 1919 with the clear area at 700 to 1299,
    // the left gives 700 and the right 620, so 700 remains before spacing and frame are taken off.
    const int beside = std::max(clear.left() - display.left(), display.right() - clear.right()) -
        ui::measuring::kSpacing - frame.left() - frame.right();
    // The design width is tried first, then the narrower one. If neither finds a place, the last
    // form tried stays.
    for (const int width : {m_designWidth, std::min(m_designWidth, beside)}) {
        if (ui::measuring::compactColumnWidth(width, kPicture) < kPicture + ui::measuring::kCompactMargin)
            continue;  // no room for a text column beside the picture
        compactTo(width);
        if (placeOffTheSensor())
            return;
    }
}

void PromptWindow::compactTo(int width)
{
    using namespace ui::measuring;
    m_compactWidth = width;
    const int columnWidth = compactColumnWidth(width, kPicture);
    CompactItem picture{"AlertCanvas", QRect(0, 0, kPicture, kPicture)};
    std::vector<CompactItem> column, buttons;
    // Labels are measured anew, wrapped at the column width in a box 10000 high so the height is
    // not cut short; other controls go in with their design geometry.
    for (size_t i = 0; i < m_design.size(); ++i) {
        const auto& [control, design] = m_design[i];
        const CompactItem item{m_names[i].constData(), design};
        if (control == AlertCanvas())
            picture = item;
        else if (qobject_cast<QPushButton*>(control))
            buttons.push_back(item);
        else if (const auto* label = qobject_cast<QLabel*>(control))
            column.push_back({item.name, design,
                              label->fontMetrics()
                                  .boundingRect(QRect(0, 0, columnWidth, 10000), Qt::TextWordWrap, label->text())
                                  .height(),
                              true});
        else
            column.push_back(item);
    }
    Compact form = compactForm(width, picture, column, buttons);
    // The family's windows keep their size otherwise; anchored buttons follow it before they
    // are placed anew.
    ui::builder::setContentSize(*this, form.size);
    applyTo(*this, form.layout, EveryState);
    m_compact = std::move(form.layout);
}

void PromptWindow::closeEvent(QCloseEvent* event)
{
    if (event->spontaneous())
        closedFromOutside();
    HackWindow::closeEvent(event);
    if (event->isAccepted()) {
        // Set before the signal, so a slot asking hasClosed() already gets true; openMember and
        // showModal read it too.
        m_hasClosed = true;
        emit closed();
    }
}

}  // namespace zentyr::qorvel
