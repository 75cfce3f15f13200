#pragma once
// The utility's about window: its picture with the copyright line, the name and short version
// in the title bar; with Control held as it opens also the versions of the libraries the
// utility runs on. A mouse press, the close box or its own timer hides it; hiding is all that
// happens, the window lives on while the application holds it.
#include "zentyrtray/dialogs/ButtonPushTimer.h"
#include "zentyrtray/dialogs/UtilityWindowServices.h"

#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlAccess.h"
#include "common/ui/builder/ControlTable.h"

#include <QDialog>
#include <QPixmap>

#include <memory>

class QLabel;

namespace zentyr::tray {

class SplashScreen : public QDialog {
    Q_OBJECT
public:
    static constexpr int64_t kModuleNumber = 14;

    // Builds, opens and shows the window (non-modally); its timer hides it delaySecs later.
    SplashScreen(const ui::builder::BuildContext& context, UtilityWindowServices& app, bool onStartup,
                 bool showUserName, int64_t delaySecs);
    ~SplashScreen() override;

    // Hides the window; it neither closes it nor stops the timer.
    virtual void Dispose();

    QLabel* AppNameText() const;
    QLabel* AllVersionText() const;
    QLabel* MBS_Version() const;
    QLabel* CopyrightText() const;
    const ui::builder::ControlTable& controls() const { return m_controls; }
    const ButtonPushTimer* fDelayTimer() const { return m_delayTimer.get(); }
    const QPixmap& backdrop() const { return m_backdrop; }

    bool Event_MouseDown(int index, int x, int y);
    void Event_Open();

    int64_t fMyModuleNumber = 0;
    int64_t fDelayTimeSecs = 0;
    bool fOnStartup = false;
    bool fShowUserName = false;

protected:
    void closeEvent(QCloseEvent* event) override;  // Event_Close
    void paintEvent(QPaintEvent* event) override;

private:
    // Among the children: the window's and its controls' Open handlers run inside the build,
    // before its table is handed back.
    ui::builder::ControlLookup controlLookup(const ui::builder::ControlTable&) const
    {
        return ui::builder::ControlLookup::amongChildren(*this);
    }
    template <typename Step>
    void guarded(int64_t location, Step&& step);

    UtilityWindowServices& m_app;
    ui::builder::ControlTable m_controls;
    QPixmap m_backdrop;
    std::unique_ptr<ButtonPushTimer> m_delayTimer;
};

}  // namespace zentyr::tray
