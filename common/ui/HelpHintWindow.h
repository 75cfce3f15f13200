#pragma once
// The help-hint window: which help file was looked up and whether it was found, for the
// authors of help pages: a floating window, 800 x 200, visible as it is made. Its one control
// Log is a multi-line, editable text area filling the window.
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlTable.h"

#include <QWidget>

class QTextEdit;

namespace zentyr::ui {

class HelpHintWindow : public QWidget {
    Q_OBJECT
public:
    // title: the program's text for help ("Help").
    HelpHintWindow(const builder::BuildContext& context, const QString& title, QWidget* parent = nullptr);

    QTextEdit* Log() const;

private:
    builder::ControlTable m_controls;
};

}  // namespace zentyr::ui
