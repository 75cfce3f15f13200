#pragma once
// A button whose press starts something that must happen once (a save, a report sent) takes a
// double or triple click as the one click the user meant: a press that follows the one before
// within the desktop's double-click interval is dropped. A later press is a press again.
class QAbstractButton;

namespace zentyr::ui {

void takeOneClickPerBurst(QAbstractButton& button);

}  // namespace zentyr::ui
