/*
 * Keeps the ordered tabs, the selected number and the hover state, and turns mouse positions into
 * selection changes and signals. Tabs owns the order; Rows is a grouping that TabsToRows rebuilds
 * from it at the start of each Repaint. Hit testing reads the positions the last paint left in the
 * rows and tabs, so a new tab cannot be hit before it has been painted. Selection is matched by
 * Index, which therefore has to follow the order in Tabs.
 */
#include "zentyrcalqorvel/report/controls/VuzedodeAquaTabPanelDeux.h"

#include <QMouseEvent>

#include <algorithm>

namespace zentyr::qorvel::report {

VuzedodeAquaTabPanelDeux::VuzedodeAquaTabPanelDeux(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

void VuzedodeAquaTabPanelDeux::setBorderCornerRadius(int64_t radius)
{
    mBorderCornerRadius = radius;
    update();
}

void VuzedodeAquaTabPanelDeux::setTabBorderRadius(int64_t radius)
{
    mTabBorderRadius = radius;
    update();
}

void VuzedodeAquaTabPanelDeux::setColour(QColor& field, const QColor& colour)
{
    field = colour;
    update();
}

void VuzedodeAquaTabPanelDeux::setTabNames(const QString& names)
{
    for (const QString& piece : names.trimmed().split(QLatin1Char(',')))
        if (!piece.trimmed().isEmpty())
            AddTab(std::make_shared<Tab>(piece));
    mTabNames = names;
}

void VuzedodeAquaTabPanelDeux::setTabValue(int64_t value)
{
    // Stored before the signal, so a slot that reads TabValue sees the new number; one that
    // matches no Index leaves every tab unselected.
    mValue = value;
    update();
    emit ValueChanged();
}

void VuzedodeAquaTabPanelDeux::AddTab(std::shared_ptr<Tab> tab)
{
    if (!tab)
        return;
    // The size before the push is the new position: a tab added to two others gets 2.
    tab->Index = int64_t(Tabs.size());
    Tabs.push_back(tab);
    tab->setParent(*this);
}

void VuzedodeAquaTabPanelDeux::AddTab(const QStringList& names)
{
    for (const QString& name : names)
        AddTab(std::make_shared<Tab>(name.trimmed()));
}

// The split keeps empty pieces, so "a,,b" adds three tabs, the middle one with an empty caption.
void VuzedodeAquaTabPanelDeux::AddTab(const QString& commaSeparated) { AddTab(commaSeparated.split(QLatin1Char(','))); }

void VuzedodeAquaTabPanelDeux::InsertTab(int64_t position, std::shared_ptr<Tab> tab)
{
    if (!tab)
        return;
    tab->setParent(*this);
    // Clamped before the iterator is formed: with 3 tabs, 9 becomes 3 and the tab is appended.
    position = std::clamp<int64_t>(position, 0, int64_t(Tabs.size()));
    Tabs.insert(Tabs.begin() + position, tab);
    Fix_Indices();
}

void VuzedodeAquaTabPanelDeux::RemoveTab(int64_t position)
{
    if (position < 0 || position >= int64_t(Tabs.size()))
        return;
    Tabs.erase(Tabs.begin() + position);
    Fix_Indices();
}

void VuzedodeAquaTabPanelDeux::RemoveAllTabs()
{
    while (!Tabs.empty())
        Tabs.pop_back();
}

QString VuzedodeAquaTabPanelDeux::TabName(int64_t position) const
{
    if (position < 0 || position >= int64_t(Tabs.size()))
        return {};
    return Tabs[size_t(position)]->Text();
}

void VuzedodeAquaTabPanelDeux::Fix_Indices()
{
    for (size_t i = 0; i < Tabs.size(); ++i)
        Tabs[i]->Index = int64_t(i);
}

void VuzedodeAquaTabPanelDeux::KillAllRows()
{
    while (!Rows.empty())
        Rows.pop_back();
}

void VuzedodeAquaTabPanelDeux::TabsToRows()
{
    KillAllRows();
    auto current = std::make_shared<Row>();
    const int64_t limit = width() - 10;
    int64_t s = 0;
    for (const auto& tab : Tabs) {
        const int64_t w = tab->Width();
        // At width 210 the limit is 200: tabs of 90, 80 and 60 reach 170, then 230, so the third
        // opens a new row.
        if (s + w > limit) {
            Rows.push_back(current);  // also when it holds no tab yet
            current = std::make_shared<Row>();
            s = 0;
        }
        current->Tabs.push_back(tab);
        s += w;
    }
    Rows.push_back(current);
}

int64_t VuzedodeAquaTabPanelDeux::Get_TabFromXY(int64_t x, int64_t y) const
{
    // Inclusive bounds: on a shared line the tab visited first (left, upper row) wins.
    for (const auto& row : Rows) {
        for (const auto& tab : row->Tabs) {
            const int64_t left = row->X + tab->X;
            if (row->Y <= y && y <= row->Y + tab->Height() && left <= x && x <= left + tab->Width())
                return tab->Index;
        }
    }
    return -1;
}

void VuzedodeAquaTabPanelDeux::mousePressEvent(QMouseEvent* event)
{
    event->accept();  // the press is claimed so that its release comes here
}

void VuzedodeAquaTabPanelDeux::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const int64_t t = Get_TabFromXY(at.x(), at.y());
    // setTabValue signals even for an unchanged value, so a click on the selected tab is stopped
    // here.
    if (t >= 0 && t != mValue)
        setTabValue(t);
}

void VuzedodeAquaTabPanelDeux::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const int64_t t = Get_TabFromXY(at.x(), at.y());
    if (t == LastMouseOver)
        return;
    // Leaving is reported before entering: going from tab 1 to tab 2 gives MouseExitTab(1), then
    // MouseEnterTab(2).
    if (LastMouseOver != -1)
        emit MouseExitTab(LastMouseOver);
    if (t != -1)
        emit MouseEnterTab(t);
    LastMouseOver = t;
}

void VuzedodeAquaTabPanelDeux::enterEvent(QEnterEvent*) { LastMouseOver = -1; }

void VuzedodeAquaTabPanelDeux::leaveEvent(QEvent*) { LastMouseOver = -1; }

}  // namespace zentyr::qorvel::report
