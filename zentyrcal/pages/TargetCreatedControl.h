#pragma once
// The target-created pane of the display-matching track: a check mark, "Congratulations",
// where the target file was saved (the preference "otherTarget", read afresh on every
// OnSetActive) and how to use it on other computers. The host sets its Visible.
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/Pane.h"

#include <QLabel>

#include <functional>

namespace zentyr::pages {

class TargetCreatedControl : public ui::builder::Pane {
    Q_OBJECT
public:
    static constexpr const char* kKind = "TargetCreatedControl";
    static constexpr int kWidth = 800, kHeight = 200;

    TargetCreatedControl(const ui::builder::BuildContext& context, QWidget* parent = nullptr);

    // The text stored under "otherTarget", empty when there is none; set by the host.
    void setOtherTarget(std::function<QString()> otherTarget) { m_otherTarget = std::move(otherTarget); }

    ZENTYR_CONTROL(QLabel, m_Instructions1)
    ZENTYR_CONTROL(QLabel, m_Instructions2)
    ZENTYR_CONTROL(ui::builder::Canvas, CheckMarkCanvas)
    ZENTYR_CONTROL(QLabel, m_Path)

    void Event_Open() {}
    void OnSetActive();

private:
    std::function<QString()> m_otherTarget;
};

// "Your target has been saved to #1" and its line end, the first "#1" replaced by path whole.
QString targetSavedText(const QString& path);

}  // namespace zentyr::pages
