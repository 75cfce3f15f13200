#include "zentyrcalqorvel/windows/measuring/PromptWindow.h"

#include "common/base/Utils.h"
#include "common/ui/MeasuringLayout.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/ZentyrIcon.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "zentyrcalqorvel/app/Globals.h"
#include "zentyrcalqorvel/app/QorvelIdentity.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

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

void PromptWindow::keepOffTheSensor()
{
    QRect display;
    if (!m_context.placement || !m_context.placement->displayRect(m_services.display(), display))
        return;
    const QRect clear = ui::measuring::keptClearOn(display);
    const auto clearPlace = [&] {
        return ui::measuring::clearPlaceForFramed(geometry(), ui::measuring::kFrameAllowance, display, clear);
    };
    std::optional<QPoint> at = clearPlace();
    if (!at) {
        compact();
        at = clearPlace();
    }
    if (at)
        setGeometry(QRect(*at + QPoint(ui::measuring::kFrameAllowance.left(), ui::measuring::kFrameAllowance.top()),
                          size()));
}

void PromptWindow::compact()
{
    // The picture at the left, the text beside it and the buttons under the text: low enough
    // for the band above or below the sensor on a 640 x 360 screen, wide enough for two buttons.
    constexpr int kMargin = 12, kPicture = 64, kTextLeft = kMargin + kPicture + kMargin, kWidth = 340, kRowGap = 8;
    QLabel* label = text();
    const int textWidth = kWidth - kTextLeft - kMargin;
    int textHeight = 0;
    if (label) {
        const QFontMetrics metrics = label->fontMetrics();
        const int needed =
            metrics.boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, label->text()).height();
        // Room for two lines at least, for a text set after the opening.
        textHeight = std::max(needed, std::min(label->height(), 2 * metrics.lineSpacing() + 2));
    }
    const QList<QPushButton*> found = findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    std::vector<QPushButton*> buttons(found.begin(), found.end());
    std::sort(buttons.begin(), buttons.end(), [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    const int rowTop = kMargin + textHeight + kRowGap;
    const int height = std::max(kMargin + kPicture, buttons.empty() ? kMargin + textHeight : rowTop + 22) + kMargin;
    const QSize old = size();
    // The family's windows keep their size otherwise.
    setFixedSize(kWidth, height);
    // The anchored buttons follow the new size now, before they are placed anew below.
    QResizeEvent resized(size(), old);
    QCoreApplication::sendEvent(this, &resized);
    if (ui::builder::Canvas* picture = AlertCanvas())
        picture->setGeometry(kMargin, kMargin, kPicture, kPicture);
    if (label)
        label->setGeometry(kTextLeft, kMargin, textWidth, textHeight);
    int right = kWidth - kMargin;
    for (auto b = buttons.rbegin(); b != buttons.rend(); ++b) {
        (*b)->move(right - (*b)->width(), rowTop);
        right -= (*b)->width() + kRowGap;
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
