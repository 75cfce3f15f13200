#pragma once
// Gives a label whose translated text needs more room one more line of height, growing
// upwards (or, with moveDown, downwards), and moves the control it belongs to with it.
//
// A label belongs to a radio button or check box of its window through the dynamic
// properties "LinkCtl" (the control's object name, any case) and "LinkCtlIndex" (its index in
// a control array, read from the control's "controlIndex" property; negative for any index).
class QLabel;

namespace zentyr::ui {

void ExpandStaticText(QLabel* label, bool moveDown);

}  // namespace zentyr::ui
