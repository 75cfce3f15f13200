#pragma once
// The validation results window in its least form: its title and OK, reached through its one
// instance and shown without waiting; until the check-calibration pages arrive it holds no
// results of its own.
#include "common/ui/HackWindow.h"

class QPushButton;

namespace zentyr::pages {

class ValidationResultsDialog : public ui::HackWindow {
    Q_OBJECT
public:
    // What the single instance is made with; set before its first use.
    static void install(const ui::DialogContext* context);
    static ValidationResultsDialog& instance();
    static bool exists();
    ~ValidationResultsDialog() override;

    QPushButton* PB_OK() const;
    void PB_OK_Action() { close(); }

private:
    explicit ValidationResultsDialog(const ui::DialogContext& context);
};

}  // namespace zentyr::pages
