#pragma once
// The profile-created pane: a check mark, "Congratulations" and where the profile the display
// now uses was saved, rebuilt from the display's profile path on every OnSetActive. The host
// sets its Visible.
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/Pane.h"

#include <QLabel>

#include <functional>

namespace zentyr::pages {

class ProfileCreatedControl : public ui::builder::Pane {
    Q_OBJECT
public:
    static constexpr const char* kKind = "ProfileCreatedControl";
    static constexpr int kWidth = 800, kHeight = 150;

    ProfileCreatedControl(const ui::builder::BuildContext& context, QWidget* parent = nullptr);

    // CMSSupport.GetProfilePath of the current display; set by the host.
    void setProfilePath(std::function<QString()> profilePath) { m_profilePath = std::move(profilePath); }

    ZENTYR_CONTROL(QLabel, m_Instructions2)
    ZENTYR_CONTROL(ui::builder::Canvas, CheckMarkCanvas)
    ZENTYR_CONTROL(QLabel, m_Path)

    // The folder separator of the interface language ("/").
    static QString kPathDelimiter();
    void Event_Open() {}
    void OnSetActive();

private:
    std::function<QString()> m_profilePath;
};

}  // namespace zentyr::pages
