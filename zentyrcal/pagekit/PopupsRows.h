#pragma once
// What the popup module's files share about rows: the case-blind comparison, the selected
// text, and changes made while the popup is hidden so that no page takes them for a choice.
#include "zentyrcal/pagekit/Popups.h"

#include <QComboBox>
#include <QString>

#include <initializer_list>

namespace zentyr::pages::Popups {

inline bool same(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }

// Selected row's text, or the empty text when none is selected.
inline QString selectedText(const QComboBox& popup)
{
    return popup.currentIndex() >= 0 ? popup.currentText() : QString();
}

// Hide, select, show: the page's change handler ignores the change.
inline void selectHidden(QComboBox& popup, int row)
{
    popup.setVisible(false);
    popup.setCurrentIndex(row);
    popup.setVisible(true);
}

// The fills build their rows while the popup is hidden and give it back its own visibility;
// the first row a QComboBox gets is selected by itself, so the selection is cleared again.
template <typename Fill>
void fillHidden(QComboBox& popup, Fill fill)
{
    const bool visible = !popup.isHidden();
    popup.setVisible(false);
    popup.clear();
    fill();
    popup.setCurrentIndex(-1);
    popup.setVisible(visible);
}

// The open tool windows among these, refreshed in this order.
void refresh(const PopupsContext& context, std::initializer_list<tools::ToolWindow> windows);
// The information window, the tone-curve view and the curve editor.
void refreshAll(const PopupsContext& context);

}  // namespace zentyr::pages::Popups
