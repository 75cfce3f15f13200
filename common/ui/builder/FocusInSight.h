#pragma once
// The keys never give the focus to a control the user cannot see: one that lies wholly outside
// its window or its containers (a window's controls placed below its edge) passes a focus that
// Tab or Backtab gives it on to the next control in that direction that can be seen, so nothing
// unseen is typed into or changed from the keyboard. A control a scrolling page holds out of
// view is not unseen: the page brings it into view (withinWindow). Where it stands is judged
// when the focus comes, so a control moved into sight later takes it again.
class QWidget;

namespace zentyr::ui::builder {

// For every control under root (the root of a built window or page).
void keepKeyFocusInSight(QWidget& root);

}  // namespace zentyr::ui::builder
